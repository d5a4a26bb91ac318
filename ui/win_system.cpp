// The System class: table installation, the language change of a screen,
// the video mode and the polygon commands.
#include "ui/win_system.h"

#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/win_control.h"
#include "ui/win_drawarea.h"

// Handles the events that concern no single widget. Handlers cast the untyped input to the record
// of their event and pass it on: fonts, languages and code tables to the gr_ and cl_ functions,
// bitmap and pattern tables into BitmapInfo and PatternInfo after a common index check. A language
// change first switches the language and then walks the screen's show list to tell the widgets
// concerned. Polygons are built vertex by vertex inside the caller's own command record.
constinit const WinEventTable SystemProcessEventTable = win_MakeEventTable({
    {WEV_AddFont, win_SystemAddFont},
    {WEV_AddGBitmapTable, win_SystemAddGBitmapTable},
    {WEV_AddLangTable, win_SystemAddLangTable},
    {WEV_AddPatternTable, win_SystemAddPatternTable},
    {WEV_LangChange, win_SystemLangChange},
    {WEV_PolygonOp, win_SystemPolygonOp},
    {WEV_RefreshReq, win_GenCtrlRefreshReq},
    {WEV_ResetVideoMode, win_SystemResetVideoMode},
    {WEV_SetCodeTable, win_SystemSetCodeTable},
    {WEV_SetVideoMode, win_SystemSetVideoMode},
});

KtxStatus win_ProcessEventOnSystem(Widget*, int32_t code, void* input, void* output, Screen* screen)
{
    // The widget is replaced by null, so no handler in the table may rely on one.
    return win_ProcessEventInTable(SystemProcessEventTable, nullptr, code, input, output, screen);
}

namespace {

// Table indexes are one byte; the byte must still name an entry.
bool tableIndex(int32_t index, int32_t size, int32_t* entry)
{
    *entry = index & 0xFF;
    // The mask leaves 0 to 255, so the upper bound is the one test needed: 258 becomes 2, and -1
    // becomes 255.
    return *entry < size;
}

} // namespace

KtxStatus win_AddFont(const GrFont* font, int32_t index) { return gr_AddFont(font, index); }

KtxStatus win_AddBitmap(const WinAddBitmap* table)
{
    int32_t entry = 0;
    if (!tableIndex(table->index, GR_BITMAP_TYPES, &entry)) {
        return GR_ERR_TABLE_INDEX;
    }
    // Overwrites whatever the entry held. The image bytes are not copied, so table->data must
    // outlive the use of the entry.
    GrBitmapInfo& info = BitmapInfo[entry];
    info.data = table->data;
    info.width = table->width;
    info.height = table->height;
    info.bytesPerImage = table->bytesPerImage;
    info.bytesPerRow = table->bytesPerRow;
    return KTX_SUCCESS;
}

KtxStatus win_AddPattern(const WinAddPattern* table)
{
    int32_t entry = 0;
    if (!tableIndex(table->index, GR_PATTERN_TYPES, &entry)) {
        return GR_ERR_TABLE_INDEX;
    }
    PatternInfo[entry] = {table->data, table->width, table->height, table->bytesPerPattern};
    return KTX_SUCCESS;
}

KtxStatus win_ProcessPolygonCmd(Widget* widget, WinPolygonCommand* command, Screen* screen)
{
    switch (command->command) {
    case WIN_POLYGON_RESET:
        // Reset and add-vertex change the polygon inside the command, so the caller keeps one
        // record through the whole sequence and passes it again to fill or border the shape.
        return gr_PolygonReset(&command->polygon);
    case WIN_POLYGON_ADD_VERTEX:
        return gr_PolygonAddVertex(&command->polygon, command->vertex);
    case WIN_POLYGON_FILL:
        return win_UpdRefreshWithData(widget, screen, wgl_DrawPolygonOnDACH, command);
    case WIN_POLYGON_BORDER:
        return win_UpdRefreshWithData(widget, screen, wgl_DrawPolygonBorderOnDACH, command);
    default:
        return WIN_ERR_POLYGON_CMD;
    }
}

KtxStatus win_SystemAddFont(Widget*, void* input, void*, Screen*)
{
    const WinAddFont* add = static_cast<const WinAddFont*>(input);
    return win_AddFont(add->font, add->index);
}

KtxStatus win_SystemAddGBitmapTable(Widget*, void* input, void*, Screen*)
{
    return win_AddBitmap(static_cast<const WinAddBitmap*>(input));
}

KtxStatus win_SystemAddPatternTable(Widget*, void* input, void*, Screen*)
{
    return win_AddPattern(static_cast<const WinAddPattern*>(input));
}

KtxStatus win_SystemAddLangTable(Widget*, void* input, void*, Screen*)
{
    const WinStringTable* table = static_cast<const WinStringTable*>(input);
    const KtxStatus added = cl_AddLanguage(table->strings, table->count);
    // The first language installed becomes the active one; later ones are added and the choice
    // stays as it is.
    if (added == KTX_SUCCESS && cl_GetInstalledLangs() == 1) {
        cl_SetLanguage(0);
    }
    return added;
}

KtxStatus win_SystemSetCodeTable(Widget*, void* input, void*, Screen*)
{
    const WinStringTable* table = static_cast<const WinStringTable*>(input);
    return cl_SetCodePointer(table->strings, table->count);
}

KtxStatus win_SystemLangChange(Widget*, void* input, void*, Screen* screen)
{
    const uint8_t language = *static_cast<const uint8_t*>(input);
    if (language == cl_GetLanguage()) {
        return KTX_SUCCESS;
    }
    // Switched before the walk, so that the widgets find the new language when their event
    // arrives.
    const KtxStatus set = cl_SetLanguage(language);
    if (ktx_IsFatal(set)) {
        return set;
    }
    // With no screen the language still changes and no widget is told. next is read after the
    // event was handled, so a handler must leave its widget in the list.
    for (Widget* w = screen ? screen->showList : nullptr; w; w = w->next) {
        const bool follows = w->kind == WK_WINDOW || w->kind == WK_LANG_LABEL || w->kind == WK_TEXT_LIST ||
                             w->kind == WK_CHOICE_LIST || w->kind == WK_MENU_LIST;
        if (follows) {
            const KtxStatus changed = win_SendToWidget(w, WEV_LangChange, nullptr, nullptr, screen);
            // The walk stops at the first fatal status: the language stays changed, and widgets
            // further down the list are not told.
            if (ktx_IsFatal(changed)) {
                return changed;
            }
        }
    }
    return KTX_SUCCESS;
}

KtxStatus win_SystemPolygonOp(Widget*, void* input, void*, Screen* screen)
{
    WinPolygonCommand* command = static_cast<WinPolygonCommand*>(input);
    // Fill and border draw on a widget, and System has none. An unknown command is refused here
    // too, with WIN_ERR_SYSTEM_POLYGON and not the WIN_ERR_POLYGON_CMD of win_ProcessPolygonCmd.
    if (command->command != WIN_POLYGON_RESET && command->command != WIN_POLYGON_ADD_VERTEX) {
        return WIN_ERR_SYSTEM_POLYGON;
    }
    return win_ProcessPolygonCmd(nullptr, command, screen);
}

KtxStatus win_SystemSetVideoMode(Widget*, void* input, void*, Screen* screen)
{
    const WinVideoMode* mode = static_cast<const WinVideoMode*>(input);
    return win_SetVideoGraphMode(screen, mode->width, mode->height, mode->buffer);
}

KtxStatus win_SystemResetVideoMode(Widget*, void* input, void*, Screen* screen)
{
    return win_ResetVideoGraphMode(screen, input);
}
