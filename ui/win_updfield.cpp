// The update field's events: a new value, the dashes of a missing value,
// and the change between the date formats.
#include "ui/win_updfield.h"

#include "ui/wgl_screen.h"
#include "ui/win_control.h"
#include "ui/win_internal.h"

#include <cstring>

// Keeps one formatted value on screen and reacts to the events that change it. A new value, a bad
// value or a format change becomes text in a local buffer, which is copied into the control and
// drawn through wgl_UpdateOnUF. Draw, Refresh and the attribute events go through the shared
// control helpers with wgl_DrawOnUF instead. win_UpdFieldInit has to run before any event, because
// the handlers reach the field through the widget's control pointer.
constinit const WinEventTable UpdFieldProcessEventTable =
    win_ControlEventTable(win_UFDraw, win_UFRefresh, win_UFResetAttrib, win_UFSetAttrib, win_UFSetColor,
                          {
                              {WEV_AppendFont, win_UFAppendFont},
                              {WEV_ChangeFormat, win_UFChangeFormat},
                              {WEV_SetBadValue, win_UFSetBadValue},
                              {WEV_UpdateField, win_UFUpdateField},
                          });

KtxStatus win_ProcessEventOnUpdField(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(UpdFieldProcessEventTable, widget, code, input, output, screen);
}

namespace {

UpdFieldControl* fieldOf(const Widget* widget) { return static_cast<UpdFieldControl*>(widget->control); }

bool isDateFormat(int32_t code)
{
    return code == WIN_UF_DATE_MONTH_NAME || code == WIN_UF_DATE_DMY || code == WIN_UF_DATE_MDY;
}

// A new text and its redraw: the redraw's failure, else the status of the text.
KtxStatus showText(Widget* widget, Screen* screen, const char* text, KtxStatus status)
{
    // Copies all 16 bytes whatever the text's length, so callers must pass a full
    // WIN_UF_TEXT_CHARS + 1 buffer. Only text changes here: drawn must still hold what is on
    // screen, since the update prints it again to remove it.
    std::memcpy(fieldOf(widget)->text, text, sizeof fieldOf(widget)->text);
    const KtxStatus redrawn = win_UpdRefreshNoData(widget, screen, wgl_UpdateOnUF);
    return redrawn != KTX_SUCCESS ? redrawn : status;
}

KtxStatus formatAndShow(Widget* widget, Screen* screen, const WinValue& value)
{
    UpdFieldControl* field = fieldOf(widget);
    field->badValue = 0;
    char text[WIN_UF_TEXT_CHARS + 1];
    const KtxStatus formatted = win_UFFormatValue(field, value, text);
    // A fatal status means no text was produced, so the buffer must not be shown. WIN_BOUNDED
    // still comes with a text, which is shown, and the caller gets that status back.
    if (ktx_IsFatal(formatted)) {
        return formatted;
    }
    return showText(widget, screen, text, formatted);
}

} // namespace

KtxStatus win_UpdFieldReset(Widget* widget, void* control)
{
    UpdFieldControl* field = static_cast<UpdFieldControl*>(control);
    widget->control = control;
    widget->next = nullptr;
    field->format = 0;
    field->font = FontSpec{0, 1, 1, {0, 0}, 0};
    field->length = 0;
    field->decimals = 0;
    field->langBase = 0;
    field->badValue = 0;
    field->text[0] = '\0';
    field->drawn[0] = '\0';
    // No alternate font until WEV_AppendFont supplies an index; 0 could not mark this, being an
    // ordinary font index.
    field->alternateFont = -1;
    return win_ControlCoreReset(&field->core);
}

KtxStatus win_UpdFieldInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const UpdFieldInit* from = static_cast<const UpdFieldInit*>(init);
    widget->kind = WK_UPD_FIELD;
    // Has to come before fieldOf, which reads the control pointer set here, and before the fields
    // are filled, since it clears them.
    win_UpdFieldReset(widget, control);
    UpdFieldControl* field = fieldOf(widget);
    const KtxStatus core = win_ControlCoreInit(&field->core, WK_UPD_FIELD, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    field->length = from->length;
    field->decimals = from->decimals;
    field->font = from->font;
    // Keeps the low byte only, fill bits included: a word of 0x0159 gives 0x59, which is code 25
    // with zero fill.
    field->format = static_cast<uint8_t>(from->formatWord & 0xFF);
    field->langBase = from->langBase;
    field->badValue = 0;
    // Attached last, so a field whose core failed to initialise never reaches the parent.
    return win_AttachToParent(widget, parent, &field->core);
}

KtxStatus win_UFDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnUF);
}

KtxStatus win_UFRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnUF);
}

KtxStatus win_UFResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, WIN_UF_DEFAULT_ATTRIB, wgl_DrawOnUF, screen);
}

KtxStatus win_UFSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnUF, screen);
}

KtxStatus win_UFSetColor(Widget* widget, void* input, void*, Screen*)
{
    return win_SetTwoColors(win_CoreOf(widget), static_cast<const WinColorInput*>(input));
}

KtxStatus win_UFAppendFont(Widget* widget, void* input, void*, Screen*)
{
    fieldOf(widget)->alternateFont = *static_cast<const int32_t*>(input);
    return KTX_SUCCESS;
}

KtxStatus win_UFUpdateField(Widget* widget, void* input, void*, Screen* screen)
{
    return formatAndShow(widget, screen, *static_cast<const WinValue*>(input));
}

KtxStatus win_UFSetBadValue(Widget* widget, void*, void*, Screen* screen)
{
    UpdFieldControl* field = fieldOf(widget);
    char text[WIN_UF_TEXT_CHARS + 1];
    const KtxStatus dashes = win_UFBadValueText(field, text);
    if (ktx_IsFatal(dashes)) {
        return dashes;
    }
    // Set only once the dashes exist, so a failed format leaves both the flag and the old text
    // alone. The next formatted value clears it.
    field->badValue = 1;
    return showText(widget, screen, text, KTX_SUCCESS);
}

KtxStatus win_UFChangeFormat(Widget* widget, void* input, void*, Screen* screen)
{
    const UfChangeFormat* change = static_cast<const UfChangeFormat*>(input);
    UpdFieldControl* field = fieldOf(widget);
    const int32_t from = field->format & WIN_UF_CODE_MASK;
    const int32_t to = change->format;
    // Only a change from one date format to a different one is accepted; asking for the current
    // format is an error too, and nothing is redrawn.
    if (!isDateFormat(from) || !isDateFormat(to) || from == to) {
        return WIN_ERR_CHANGE_FORMAT;
    }
    // The fill bits survive the change: 0x4C (zero fill, code 12) changed to 25 gives 0x40 | 0x19
    // = 0x59. The new format must be stored before formatAndShow, which formats by it.
    field->format = static_cast<uint8_t>((field->format & WIN_UF_FILL_MASK) | to);
    return formatAndShow(widget, screen, change->value);
}
