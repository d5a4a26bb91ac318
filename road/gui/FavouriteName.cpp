// Window 30, the favourite name window: the symbol on the left, the name in
// a one-line text field, the caption under them, and its key-help bar.
#include "road/gui/FavouriteName.h"

#include "road/core/app/road_bitmaps.h"
#include "road/core/devices.h"
#include "road/core/CNewRVXController.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/CursorInfo.h"
#include "road/gui/FavouriteParts.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/MarkerList.h"
#include "road/gui/MarkerPanel.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CMarkerStore.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/userdata_neighbours.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textfield.h"

#include <cstdio>
#include <cstring>

namespace {

// Lets the driver pick a symbol and type a name for a favourite, then writes the result to the
// marker store, the marker list and the map. Opening fills the shared entry state from a preset
// favourite or from defaults; the arrow keys then change the symbol or the text, depending on
// which has the focus. ENTER, once armed, commits the text and either saves directly or goes
// through the home rules, which may wait for an answer delivered to a callback. Closing empties
// the edited favourite, so a save has to read the entry before it closes the window.
constexpr int16_t kLeft = 30;
constexpr int16_t kBottom = 156;
constexpr int32_t kWidth = 190;
constexpr int32_t kHeight = 55;
// The bar's position is the window's less the bar's height, 156 - 35 = 121, so the two stay
// adjacent. Changing one of these numbers means changing the others.
constexpr int16_t kBarBottom = 121;
constexpr int32_t kBarHeight = 35;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
// The colour slot that is loaded before a shape is drawn; each drawing step that needs another
// colour reloads it.
constexpr int32_t kDrawingSlot = 10;
constexpr int32_t kSymbolSize = 16;
constexpr uint8_t kKeyTable = rvxbmp::kKeyTable;
constexpr int32_t kNameChars = 14;
constexpr int32_t kHomeSymbol = 0;
constexpr int32_t kEditMode = 2;
constexpr int32_t kTextInsert = 104;
constexpr int32_t kTextEdit = 223;
constexpr int32_t kTextDuplicate = 103;
// Right moves the cursor while its position is 0 to 6; from position 7, the eighth character, it
// returns to the symbol. This matches the eight-character texts below.
constexpr int32_t kLastTextPosition = 6;
constexpr const char* kHomeName = "HOME    ";
constexpr const char* kBlankName = "        ";

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyGoto = 71;
constexpr int32_t kKeyUp = 72;
constexpr int32_t kKeyLeft = 75;
constexpr int32_t kKeyRight = 77;
constexpr int32_t kKeyDown = 80;
constexpr int32_t kKeyDelete = 83;

using favourites::kNormalRepeat;
using favourites::kOpenRepeat;
using favourites::kRepeatDelay;
using favourites::kRepeatKeys;

// ---- Window 30's description ----
const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const DrawAreaInit kSymbolArea{{8, 5, 40, 30, 0x01000001u, kWhite, kBlack}, kWhite, kWhite, kWhite, kWhite, kWhite,
                               kBlack};
const TextFieldInit kNameInit[1] = {
    {{55, 7, 128, 26, WIN_TF_DEFAULT_ATTRIB, kWhite, kBlack}, {2, 1, 1, {0, 0}, 0}, 0, WIN_TF_NAME, 15, 0, kBlack,
     kWhite}};
// The outline lies two pixels outside the text field on each side: 53 against 55 on the left, 53 +
// 132 = 185 against 55 + 128 = 183 on the right.
const RectangleInit kTextFrame = panel_Outline(53, 5, 132, 30, kBlack, kWhite);
const BitmapInit kKeyImage{{18, 10, 25, 40, WIN_BITMAP_DEFAULT_ATTRIB, kFace, kBlack}, kKeyTable, rvxbmp::kKeySymbolStep, {0, 0},
                            1, kFace};
const LabelInit kCaption{{25, 35, 140, 15, WIN_LABEL_DEFAULT_ATTRIB | WGL_ALIGN_CENTER, kFace, kBlack},
                         {1, 1, 1, {0, 0}, 0}, kTextInsert};
// Two 16-bit pixels share one 32-bit word: 190 * 55 = 10450 pixels need 5225 words. The buffer,
// widgets and controls are static because the window keeps using them after its creation.
uint32_t pixels[kWidth * kHeight / 2];
Widget areaWidget;
DrawAreaControl areaControl;
Widget nameWidget;
TextFieldControl nameControl;
Widget frameWidget;
RectangleControl frameControl;
Widget keyWidget;
BitmapControl keyControl;
Widget captionWidget;
LabelControl captionControl;
WinInitInfo windowInfo;
WD windowFrame;

// ---- The key-help bar above it: four columns ----
const WnInit kBarWindow = panel_FramedWindow(kWidth, kBarHeight, kPanelColours);
constexpr LabelInit barLabel(int32_t x, int32_t y, int32_t width, int32_t code)
{
    return LabelInit{{x, y, width, 13, WIN_LABEL_DEFAULT_ATTRIB | WGL_ALIGN_CENTER, kFace, kBlack},
                     {0, 1, 1, {0, 0}, 0}, code};
}
constexpr BitmapInit barKey(int32_t x, uint8_t image)
{
    return BitmapInit{{x, 18, 16, 16, WIN_BITMAP_DEFAULT_ATTRIB, kFace, kBlack}, kKeyTable, image, {0, 0}, 1, kFace};
}
constexpr RectangleInit barLine(int32_t x)
{
    // A rectangle one pixel wide serves as the vertical line between two columns.
    return RectangleInit{{x, 3, 1, 29, WIN_RECT_DEFAULT_ATTRIB, kBlack, kBlack}, 0, {1, 1}, 0, 0, {1, 1}, 0,
                         kBlack, kBlack, kBlack, kBlack};
}
// The lines at 47, 100 and 142 bound the columns. The last label sits on the second row of the
// second column, the one column without a key image.
const LabelInit kBarLabels[5] = {barLabel(3, 3, 42, 51), barLabel(50, 3, 48, 50), barLabel(103, 3, 38, 105),
                                 barLabel(145, 3, 42, 47), barLabel(50, 17, 48, 29)};
const BitmapInit kBarKeys[3] = {barKey(16, rvxbmp::kKeyExit), barKey(114, rvxbmp::kKeyLeftRight),
                                barKey(158, rvxbmp::kKeyUpDown)};
const RectangleInit kBarLines[3] = {barLine(47), barLine(100), barLine(142)};
uint32_t barPixels[kWidth * kBarHeight / 2];
Widget barLabelWidgets[5];
LabelControl barLabelControls[5];
Widget barKeyWidgets[3];
BitmapControl barKeyControls[3];
Widget barLineWidgets[3];
RectangleControl barLineControls[3];
WinInitInfo barInfo;
WD barFrame;

// What the window is editing. The chosen symbol and name are kept apart from the favourite, which
// holds the values from before the edit until the window closes; its position and description are
// carried into the saved result.
struct LocNameEntry {
    FAVOURITE favourite;
    // Set once the driver has worked in the text. Until then a symbol step replaces the name with
    // that symbol's default, and the first Up or Down on the text blanks it.
    bool edited = false;
    // Decides whether Up and Down step the symbol or turn a character, and whether the symbol is
    // drawn with its black marking.
    bool symbolFocus = true;
    WD* window = nullptr;
    int32_t symbol = 0;
    int32_t drawArea = 0;
    int32_t textField = 0;
    char name[kNameChars + 1] = {};
    int32_t symbolX = 12;
    int32_t symbolY = 7;
};
LocNameEntry entry;
LocNameMode mode = 0;
bool shown = false;
// ENTER is ignored until a key code without a case of its own has arrived, so an ENTER still
// repeating from the opening does not save at once.
bool enterArmed = false;
FAVOURITE appliedFavourite;
// The new home, copied here while the question is open, because the answer comes in a later call
// and the name window is closed before the home is stored.
FAVOURITE pendingHome;
// Makes the callback close the question and the name window once for each question asked.
int32_t homeConfirmPending = 0;
const MSGBOXREQUEST kHomeQuestion{2, {71, 72, 0, 0, 0}, 200};

bool helpBars() { return g_SetupDisplay.HelpBars() != 0; }

using favourites::Chain;
using favourites::ShowOnMap;
using favourites::Store;

void setName(const char* text)
{
    // Cuts the text at 14 characters and terminates it. The text must not point into entry.name
    // itself, since snprintf does not allow source and target to overlap.
    std::snprintf(entry.name, sizeof entry.name, "%.*s", kNameChars, text);
}

KtxStatus showName()
{
    // The field is confirmed right after it is given the new text; the confirmed copy is not used,
    // because entry.name already holds that text.
    char confirmed[kNameChars + 1] = {};
    return Chain([] { return WN_TFSetTextString(entry.window, entry.textField, entry.name, &scrfull); },
                 [&] { return WN_TFKbdConfirm(entry.window, entry.textField, confirmed, sizeof confirmed, &scrfull); });
}

// The name a symbol brings while the driver has not typed: the home's or
// the first free marker name.
void defaultName(int32_t symbol)
{
    if (symbol == kHomeSymbol) {
        setName(kHomeName);
    } else {
        wm_MarkerDefaultName(entry.name, kNameChars);
    }
}

void editOnMap(const FAVOURITE& previous, const FAVOURITE& replacement)
{
    if (CNewRVXController* controller = GetController()) {
        controller->EditFavourite(previous, replacement);
    }
}

void forgetSelection(bool clearSymbol)
{
    // An empty name is what marks "nothing selected", so clearing it is enough; the type is reset
    // only where the caller asks for it.
    wm_SelectedFavourite().name.clear();
    if (clearSymbol) {
        wm_SelectedFavourite().type = kHomeSymbol;
    }
}

KtxStatus textKey(KtxStatus (*key)(WD*, int32_t, KeyAnswer*, Screen*))
{
    // Passes one key to the text field through the given library function. The field's answer is
    // dropped; only the status goes back to the caller.
    KeyAnswer answer{};
    return key(entry.window, entry.textField, &answer, &scrfull);
}

KtxStatus focusSymbol()
{
    // The flag has to change before the drawing step, which reads it to choose the marking's
    // colour.
    entry.symbolFocus = true;
    return Chain([] { return WN_TFSelect(entry.window, entry.textField, 0, &scrfull); },
                 [] { return wm_LocNameDrawSymbol(); });
}

} // namespace

bool wm_LocNameIsShown() { return shown; }
int32_t wm_LocNameSymbol() { return entry.symbol; }
bool wm_LocNameSymbolFocus() { return entry.symbolFocus; }
bool wm_LocNameEnterArmed() { return enterArmed; }

uint32_t wm_LocNameCreateFrame(int32_t frame)
{
    // Frame 0 builds the name window, any other number the key-help bar. Both must exist before
    // the first opening, which only opens the frames.
    if (frame == 0) {
        windowInfo = WinInitInfo{};
        windowInfo.pixelArea = pixels;
        windowInfo.windowInit = &kWindow;
        panel_Place(&windowInfo, WK_DRAW_AREA, 1, &kSymbolArea, &areaWidget, &areaControl);
        panel_Place(&windowInfo, WK_TEXT_FIELD, 1, kNameInit, &nameWidget, &nameControl);
        panel_Place(&windowInfo, WK_RECTANGLE, 1, &kTextFrame, &frameWidget, &frameControl);
        panel_Place(&windowInfo, WK_GBITMAP, 1, &kKeyImage, &keyWidget, &keyControl);
        panel_Place(&windowInfo, WK_LANG_LABEL, 1, &kCaption, &captionWidget, &captionControl);
        return WN_WinCreate(&windowFrame, &windowInfo);
    }
    barInfo = WinInitInfo{};
    barInfo.pixelArea = barPixels;
    barInfo.windowInit = &kBarWindow;
    panel_Place(&barInfo, WK_LANG_LABEL, 5, kBarLabels, barLabelWidgets, barLabelControls);
    panel_Place(&barInfo, WK_GBITMAP, 3, kBarKeys, barKeyWidgets, barKeyControls);
    panel_Place(&barInfo, WK_RECTANGLE, 3, kBarLines, barLineWidgets, barLineControls);
    return WN_WinCreate(&barFrame, &barInfo);
}

void wm_LocNameSetFavourite(const FAVOURITE& favourite)
{
    // The symbol is set here too, but opening derives it again from this copy. A favourite with an
    // empty name is treated as a new one at that point.
    entry.favourite = favourite;
    entry.symbol = favourite.type;
}

void wm_LocNameClear() { entry.favourite = FAVOURITE(); }

int32_t wm_LocNameNextSymbol(int32_t symbol, bool forward)
{
    int32_t next = 0;
    if (forward) {
        // Steps by one and then jumps over 2 and 4, which are not offered. Up from 1 gives 2,
        // turned into 3; Down from 5 gives 4, turned into 3. The ends wrap: Up from 7 gives 0 and
        // Down from 0 gives 7.
        next = symbol <= 6 ? symbol + 1 : 0;
        next = next == 2 ? 3 : next == 4 ? 5 : next;
    } else {
        next = symbol > 0 ? symbol - 1 : 7;
        next = next == 2 ? 1 : next == 4 ? 3 : next;
    }
    return next;
}

uint32_t wm_LocNameSetRefresh(int32_t refresh) { return WN_WinRefresh(entry.window, refresh, &scrfull); }

uint32_t wm_LocNameDrawSymbol()
{
    AreaSteps paint(entry.window, entry.drawArea);
    paint.step([] { return WN_DAClearAll(entry.window, entry.drawArea, &scrfull); });
    // The marking is drawn under the symbol: black when the symbol has the focus, white otherwise,
    // which disappears against the white area.
    paint.colour(kDrawingSlot, entry.symbolFocus ? kBlack : kWhite);
    paint.rectangle(entry.symbolX, entry.symbolY, kSymbolSize, kSymbolSize);
    paint.step([] {
        return favourites::DrawSymbol(entry.window, entry.drawArea, entry.symbol, entry.symbolX, entry.symbolY);
    });
    return paint.done();
}

uint32_t wm_LocNameInit(WD* window, int32_t drawArea, int32_t textField, int32_t symbolX, int32_t symbolY)
{
    // Resets the entry for one opening, with the focus on the symbol and the text unselected. The
    // favourite itself is not reset here, because it tells an edit from a new entry.
    entry.window = window;
    entry.drawArea = drawArea;
    entry.textField = textField;
    entry.symbolX = symbolX;
    entry.symbolY = symbolY;
    entry.edited = false;
    entry.symbolFocus = true;
    // A preset favourite brings its own symbol and name. Otherwise the entry starts as a home when
    // the store has none, or as symbol 1 with a default marker name when a home exists or there is
    // no store.
    if (!entry.favourite.name.empty()) {
        entry.symbol = entry.favourite.type;
        setName(entry.favourite.name.c_str());
    } else {
        CMarkerStore* s = Store();
        if (s && s->IsHomeFree(false)) {
            entry.symbol = kHomeSymbol;
            setName(kHomeName);
        } else {
            entry.symbol = 1;
            wm_MarkerDefaultName(entry.name, kNameChars);
        }
        // A new favourite must not be taken for an edit of an earlier selection: the home rules
        // read an empty selected name as a plain addition.
        wm_SelectedFavourite().name.clear();
    }
    return Chain(
        [] {
            WinTransparency transparency{1, kWhite};
            return WN_DASetTransparency(entry.window, entry.drawArea, &transparency);
        },
        [] { return wm_LocNameDrawSymbol(); },
        [] { return WN_TFSelect(entry.window, entry.textField, 0, &scrfull); },
        [] { return WN_TFSetTextString(entry.window, entry.textField, entry.name, &scrfull); });
}

uint32_t wm_LocNameShowHide(int32_t show, int32_t openMode)
{
    // A show value of 1 opens, anything else closes. Opening an open window or closing a closed
    // one succeeds and changes nothing, so the mode of the first opening stays in force.
    if (show == 1) {
        if (shown) {
            return KTX_SUCCESS;
        }
        keypad_set_keymap(kOpenRepeat, kRepeatDelay, kRepeatKeys);
        KtxStatus result = Chain([] { return WN_WinOpen(&windowFrame, kLeft, kBottom, &scrfull); },
                                 [] { return WN_WinRefresh(&windowFrame, 0, &scrfull); });
        if (ktx_IsFatal(result)) {
            return result;
        }
        wm_LocNameInit(&windowFrame, 0, 0, 12, 7);
        WN_LLSetLangCode(&windowFrame, 0, openMode == kEditMode ? kTextEdit : kTextInsert, &scrfull);
        result = WN_WinRefresh(&windowFrame, 1, &scrfull);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (helpBars()) {
            result = WN_WinOpen(&barFrame, kLeft, kBarBottom, &scrfull);
        }
        mode = openMode;
        wm_SetCurrentWindow(WINID_SAVED_LOCATION_NAME);
        shown = true;
        return result;
    }
    if (!shown) {
        return KTX_SUCCESS;
    }
    keypad_set_keymap(kNormalRepeat, kRepeatDelay, kRepeatKeys);
    const KtxStatus closed = WN_WinClose(&windowFrame, kLeft, kBottom, &scrfull);
    if (ktx_IsFatal(closed)) {
        return closed;
    }
    if (helpBars()) {
        WN_WinClose(&barFrame, kLeft, kBarBottom, &scrfull);
    }
    // The next opening without a preset must find an empty favourite. Callers that need the old
    // values have to copy them before closing.
    wm_LocNameClear();
    shown = false;
    // The map becomes the current window on closing; a caller that wants another one has to set it
    // afterwards.
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    return closed;
}

uint32_t wm_LocNameCommitText(char* buffer)
{
    // The field is read into a slightly larger buffer and cut to 14 characters by setName. If the
    // confirmation fails, entry.name keeps its earlier text and the caller receives that.
    char committed[kNameChars + 2] = {};
    const KtxStatus result =
        WN_TFKbdConfirm(entry.window, entry.textField, committed, static_cast<int32_t>(sizeof committed), &scrfull);
    if (!ktx_IsFatal(result)) {
        setName(committed);
    }
    std::snprintf(buffer, kNameChars + 1, "%s", entry.name);
    return result;
}

void wm_LocNameDescribe(FAVOURITE* favourite)
{
    char name[kNameChars + 1] = {};
    // Committing first makes the name include the last character turned. Position and description
    // come from the preset favourite, so this must run before the window is closed.
    wm_LocNameCommitText(name);
    favourite->type = entry.symbol;
    favourite->x = entry.favourite.x;
    favourite->y = entry.favourite.y;
    favourite->description = entry.favourite.description;
    favourite->name = name;
}

void wm_LocNameGetFavourite(FAVOURITE* favourite) { *favourite = entry.favourite; }

uint32_t wm_LocNameKeyLeft()
{
    int32_t position = 0;
    WN_TFGetElem(entry.window, entry.textField, &position, &scrfull);
    if (entry.symbolFocus) {
        return KTX_SUCCESS;
    }
    // Moving within the text counts as editing, even when no character changes: later symbol steps
    // leave the name alone and Up or Down no longer blank it.
    entry.edited = true;
    if (position > 0) {
        return textKey(WN_TFKbdLeft);
    }
    // Left from the first character leaves the text for the symbol.
    return focusSymbol();
}

uint32_t wm_LocNameKeyRight()
{
    if (entry.symbolFocus) {
        // Entering the text does not mark it as edited, so the next Up or Down still starts from a
        // blank name.
        entry.symbolFocus = false;
        return Chain([] { return wm_LocNameDrawSymbol(); },
                     [] { return WN_TFSetElem(entry.window, entry.textField, 0, &scrfull); },
                     [] { return WN_TFSelect(entry.window, entry.textField, 1, &scrfull); });
    }
    entry.edited = true;
    int32_t position = 0;
    WN_TFGetElem(entry.window, entry.textField, &position, &scrfull);
    if (position > kLastTextPosition) {
        return focusSymbol();
    }
    return textKey(WN_TFKbdRight);
}

namespace {

// Up and Down: the first on an untouched text blanks it (Down stops
// there); on the text they turn the character, on the symbol they step it.
uint32_t turn(bool forward)
{
    // The first turn swaps the proposed name for eight spaces. Up then goes on to turn the first
    // blank, while Down ends with the blank text.
    if (!entry.edited && !entry.symbolFocus) {
        entry.edited = true;
        setName(kBlankName);
        const KtxStatus blanked = showName();
        if (ktx_IsFatal(blanked) || !forward) {
            return blanked;
        }
    }
    if (!entry.symbolFocus) {
        return textKey(forward ? WN_TFKbdUp : WN_TFKbdDown);
    }
    entry.symbol = wm_LocNameNextSymbol(entry.symbol, forward);
    KtxStatus result = KTX_SUCCESS;
    // An untouched name follows the symbol: Up from home, symbol 0, gives symbol 1 and replaces
    // "HOME" with a default marker name. A preset favourite's name is replaced in the same way.
    if (!entry.edited) {
        defaultName(entry.symbol);
        result = showName();
    }
    // Feeds the earlier status in as the first step, so the symbol is not redrawn after a failed
    // text update and that failure is returned.
    return Chain([result] { return result; }, [] { return wm_LocNameDrawSymbol(); });
}

} // namespace

uint32_t wm_LocNameKeyUp() { return turn(true); }
uint32_t wm_LocNameKeyDown() { return turn(false); }

uint32_t wm_LocNameProcessKey(int32_t key)
{
    switch (key) {
    case kKeyEnter:
        if (!enterArmed) {
            std::printf("returning from fav ins \n");
            return KTX_SUCCESS;
        }
        return wm_LocNameConfirm();
    case kKeyPage: {
        const KtxStatus closed = wm_LocNameShowHide(0, 0);
        // Closing without saving leaves the store, list and map as they were, and ENTER has to be
        // armed again at the next opening.
        if (wm_Win34IsShown()) {
            wm_Win34ShowHide(1);
        }
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        enterArmed = false;
        return closed;
    }
    case kKeyUp:
    case kKeyLeft:
    case kKeyRight:
    case kKeyDown: {
        // Refresh is off while the key changes the text and symbol, and on again afterwards
        // whatever the result was.
        wm_LocNameSetRefresh(0);
        const KtxStatus result = key == kKeyUp     ? wm_LocNameKeyUp()
                                 : key == kKeyLeft  ? wm_LocNameKeyLeft()
                                 : key == kKeyRight ? wm_LocNameKeyRight()
                                                    : wm_LocNameKeyDown();
        wm_LocNameSetRefresh(1);
        return result;
    }
    default:
        // Codes without a case of their own do nothing but arm ENTER.
        enterArmed = true;
        return KTX_SUCCESS;
    }
}

// ---- Saving ----

uint32_t wm_LocNameConfirm()
{
    CMarkerStore* s = Store();
    char name[kNameChars + 1] = {};
    wm_LocNameCommitText(name);
    KtxStatus result = KTX_SUCCESS;
    // The store checks the symbol and name for this mode and fills appliedFavourite. A result of
    // 0, or no store, shows the message and leaves the window open with ENTER still armed, so the
    // driver can change the name and try again.
    if (!s || s->FillFavourite(mode, entry.symbol, name, appliedFavourite) == 0) {
        result = wm_MsgBoxShowText(kTextDuplicate, 35, 215, 180, 1);
    } else {
        enterArmed = false;
        if (entry.symbol == kHomeSymbol) {
            return wm_LocNameSaveHome(appliedFavourite);
        }
        if (mode == kEditMode) {
            FAVOURITE edited;
            FAVOURITE previous;
            // Both copies are taken while the window still holds its entry: the new values from
            // the symbol and text, the old ones from the preset favourite.
            wm_LocNameDescribe(&edited);
            wm_LocNameGetFavourite(&previous);
            // The home symbol was handled above, so a previous home has become an ordinary
            // favourite here and no home is set any longer.
            if (previous.type == kHomeSymbol) {
                g_bHomeSet = 0;
            }
            // The store is given the old favourite and reads the new values back through
            // wm_LocNameGet, so the rename has to come before the window closes.
            s->RenameMarker(previous);
            wm_MarkerListUpdate(edited, true);
            editOnMap(previous, edited);
            forgetSelection(false);
            result = wm_LocNameShowHide(0, 0);
        } else {
            // A file that cannot be written leaves the favourite in the
            // store's list: the marker list and the map show it too.
            const bool written = s->AddMarker(appliedFavourite) == 1;
            wm_MarkerListUpdate(appliedFavourite, false);
            ShowOnMap(appliedFavourite, true);
            forgetSelection(true);
            result = wm_LocNameShowHide(0, 0);
            // A fatal failure to close takes precedence over the report that the file was not
            // written.
            if (!written && !ktx_IsFatal(result)) {
                result = LOCNAME_NOT_WRITTEN;
            }
        }
    }
    wm_CursorInfoMarkShown();
    return result;
}

// ---- The home rules ----

uint32_t wm_FavouriteAddAsHome(const FAVOURITE& favourite)
{
    // The home takes the first place in both the list and the store. An earlier home is not
    // removed here, nor is the map changed; callers do both.
    std::vector<FAVOURITE>& list = wm_MarkerListVector();
    list.insert(list.begin(), favourite);
    if (CMarkerStore* s = Store()) {
        // The recent count grows with the insertion but stops at 9: 8 becomes 9, and 9 stays.
        if (s->GetRecentCount() < 9) {
            s->SetRecentCount(s->GetRecentCount() + 1);
        }
        s->InsertMarkerAt(favourite, 0);
    }
    g_bHomeSet = 1;
    return KTX_SUCCESS;
}

namespace {

void makeHome(const FAVOURITE& home)
{
    wm_FavouriteAddAsHome(home);
    if (CMarkerStore* s = Store()) {
        s->SetHome(home);
    }
    ShowOnMap(home, true);
}

void removeEverywhere(const FAVOURITE& favourite)
{
    // Covers the store and the list but not the map, because callers either take the favourite off
    // the map or replace it there in one edit.
    if (CMarkerStore* s = Store()) {
        s->DeleteMarker(favourite);
    }
    wm_MarkerListRemove(favourite);
}

} // namespace

// Sorts the save into cases: another home is stored, so ask first; nothing is selected, so add a
// new home; the selected home keeps its name, so just close; otherwise the selected favourite is
// replaced by the new home. Each case reads the selection before clearing it.
uint32_t wm_LocNameSaveHome(FAVOURITE& favourite)
{
    CMarkerStore* s = Store();
    char unused[kNameChars + 1] = {};
    wm_LocNameCommitText(unused);
    const FAVOURITE& selected = wm_SelectedFavourite();
    // An empty name: no favourite is selected.
    const bool anySelected = !selected.name.empty();
    // Having the home symbol is not enough: the selected favourite must also be in the store to
    // count as the stored home and skip the question.
    const bool selectedIsHome = anySelected && selected.type == kHomeSymbol && s && s->Contains(selected);
    const bool homeStored = s && s->IsHomeFree(false) == 0;
    if (homeStored && !selectedIsHome) {
        homeConfirmPending = 1;
        if (anySelected && selected.name == favourite.name && selected.type == kHomeSymbol) {
            const KtxStatus closed = wm_LocNameShowHide(0, 0);
            wm_Win34ShowHide(0);
            return closed;
        }
        // The callback and the copy are set before the question is shown. This call returns at
        // once, and nothing is stored until the driver answers.
        wm_ConfirmSetCallback(wm_HomeReplaceCallback);
        pendingHome = favourite;
        return wm_ConfirmShowRequest(&kHomeQuestion);
    }
    if (!anySelected) {
        makeHome(favourite);
        const KtxStatus closed = wm_LocNameShowHide(0, 0);
        forgetSelection(false);
        return closed;
    }
    if (selected.name == favourite.name && selected.type == kHomeSymbol) {
        const KtxStatus closed = wm_LocNameShowHide(0, 0);
        wm_Win34ShowHide(0);
        return closed;
    }
    FAVOURITE home;
    // Read before anything is removed or closed. It combines the edited symbol and name with the
    // old position and description.
    wm_LocNameDescribe(&home);
    const bool renamedHome = selected.type == kHomeSymbol && g_bHomeSet;
    if (renamedHome) {
        // A copy, because selected refers to the shared selection and the old value is needed
        // through both removals.
        const FAVOURITE previous = selected;
        removeEverywhere(previous);
        ShowOnMap(previous, false);
    } else {
        FAVOURITE previous;
        wm_LocNameGetFavourite(&previous);
        removeEverywhere(previous);
        editOnMap(previous, home);
    }
    wm_FavouriteAddAsHome(home);
    if (s) {
        s->SetHome(home);
    }
    // In the other case editOnMap has already put the new home on the map.
    if (renamedHome) {
        ShowOnMap(home, true);
    }
    const KtxStatus closed = wm_LocNameShowHide(0, 0);
    forgetSelection(true);
    return closed;
}

uint32_t wm_HomeReplaceCallback(int32_t key)
{
    // ENTER accepts the replacement, the three keys below refuse it and return to the name window,
    // and other keys leave the question as it is.
    switch (key) {
    case kKeyEnter: {
        if (homeConfirmPending == 1) {
            homeConfirmPending = 0;
            wm_ConfirmShowHide(1);
            wm_LocNameShowHide(0, 0);
            wm_Win34ShowHide(1);
        }
        CMarkerStore* s = Store();
        // The old home is copied out of the store, then taken from the list, the map and the store
        // before the new one goes in at the front.
        const FAVOURITE previous = s ? s->GetHome() : FAVOURITE();
        wm_MarkerListRemove(previous);
        ShowOnMap(previous, false);
        if (s) {
            s->DeleteMarker(previous);
        }
        FAVOURITE& selected = wm_SelectedFavourite();
        // A favourite counts as selected only by its name.
        if (!selected.name.empty() && selected.type != kHomeSymbol && selected.type != -1) {
            // An ordinary favourite is becoming the home: the new home takes its position and
            // description but keeps the name and symbol chosen in the window. The old entry is
            // then removed, or the same place would be held twice.
            pendingHome.x = selected.x;
            pendingHome.y = selected.y;
            pendingHome.description = selected.description;
            const FAVOURITE becoming = selected;
            removeEverywhere(becoming);
            ShowOnMap(becoming, false);
        }
        makeHome(pendingHome);
        wm_Win34ShowHide(1);
        selected.name.clear();
        return KTX_SUCCESS;
    }
    case kKeyPage:
    case kKeyGoto:
    case kKeyDelete:
        wm_Win34ShowHide(1);
        // Gives the keys back to the name window, whose entry is still intact because refusing
        // does not close it.
        wm_SetCurrentWindow(WINID_SAVED_LOCATION_NAME);
        return KTX_SUCCESS;
    default:
        return KTX_SUCCESS;
    }
}
