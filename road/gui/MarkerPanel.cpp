// Window 34's marker panel: the favourite under the resting map cursor, its
// symbol and name, with the choice bar under it.
#include "road/gui/MarkerPanel.h"

#include "road/core/devices.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/FavouriteName.h"
#include "road/gui/FavouriteParts.h"
#include "road/gui/MarkerList.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"
#include "ui/win_textfield.h"

#include <vector>

namespace {

// Draws one favourite in a small framed window and acts on the keys that concern it.
// wm_Win34CreatePanelFrame has to run first, because the drawing functions work on panelFrame;
// wm_Win34SetFavourite then fills in the symbol and name and records the favourite in
// selectedFavourite. wm_Win34KeyAction closes the panel before it acts: ENTER passes the selection
// to the name window, and the delete key raises a question whose answer comes back through
// wm_Win34DeleteCallback. The selection outlives the close, so that callback can still read it.
constexpr int32_t kLeft = 30;
constexpr int32_t kBottom = 156;
constexpr int32_t kWidth = 190;
constexpr int32_t kHeight = 50;
constexpr int32_t kSymbolArea = 0;
constexpr int32_t kNameField = 0;
constexpr int32_t kSymbolX = 8;
constexpr int32_t kSymbolY = 5;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyDelete = 83;
constexpr int32_t kEditMode = 2;


constexpr RectangleInit frameRectangle(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return RectangleInit{{x, y, width, height, WIN_RECT_DEFAULT_ATTRIB, kBlack, kFace},
                         0, {1, 1}, 0, 8, {1, 1}, 0, kBlack, kBlack, kFace, kFace};
}

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const DrawAreaInit kSymbolInit{{8, 5, 40, 35, 0x01000001u, kWhite, kNavy}, kWhite, kWhite, kWhite, kWhite, kWhite,
                               kNavy};
// Each frame leaves two pixels round its content: the symbol area starts at 8, 5 and measures 40
// by 35, so its frame starts at 6, 3 and measures 44 by 39. Move or resize the two together.
const RectangleInit kFrames[2] = {frameRectangle(6, 3, 44, 39), frameRectangle(53, 4, 132, 37)};
const TextFieldInit kNameInit[1] = {
    {{55, 6, 128, 33, WIN_TF_DEFAULT_ATTRIB, kWhite, kBlack}, {2, 1, 1, {0, 0}, 0}, 0, WIN_TF_NAME, 15, 0, kWhite,
     kBlack}};

// Two 16-bit pixels share a word, so 190 by 50 pixels take 4750 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget symbolWidget;
DrawAreaControl symbolControl;
Widget frameWidgets[2];
RectangleControl frameControls[2];
Widget nameWidget;
TextFieldControl nameControl;
WinInitInfo panelInfo;
WD panelFrame;
uint8_t shown = 0;
FAVOURITE selectedFavourite;

// The delete question.
const MSGBOXREQUEST kDeleteQuestion{2, {79, 72, 0, 0, 0}, 140};

// The descriptor points at the static pixels, widgets and controls above, so they must live as
// long as the window.
const WinInitInfo* describe()
{
    panelInfo = WinInitInfo{};
    panelInfo.pixelArea = pixels;
    panelInfo.windowInit = &kWindow;
    panel_Place(&panelInfo, WK_DRAW_AREA, 1, &kSymbolInit, &symbolWidget, &symbolControl);
    panel_Place(&panelInfo, WK_RECTANGLE, 2, kFrames, frameWidgets, frameControls);
    panel_Place(&panelInfo, WK_TEXT_FIELD, 1, kNameInit, &nameWidget, &nameControl);
    return &panelInfo;
}

using favourites::Chain;

KtxStatus drawSymbol(int32_t symbol)
{
    return favourites::DrawSymbol(&panelFrame, kSymbolArea, symbol, kSymbolX, kSymbolY);
}

} // namespace

// Hands out the live cell: a caller's write changes what the next edit or delete acts on.
FAVOURITE& wm_SelectedFavourite() { return selectedFavourite; }
bool wm_Win34IsShown() { return shown != 0; }

uint32_t wm_Win34CreatePanelFrame() { return WN_WinCreate(&panelFrame, describe()); }

// A negative symbol or an empty name returns 0 and leaves both the panel and the selection as they
// were.
uint32_t wm_Win34SetFavourite(const FAVOURITE& favourite)
{
    if (favourite.type < 0 || favourite.name.empty()) {
        return 0;
    }
    // The argument may be selectedFavourite itself, which a step below assigns, so the steps read
    // this copy.
    const FAVOURITE copy = favourite;
    return Chain([] { return WN_WinRefresh(&panelFrame, 0, &scrfull); },
                 [&] {
                     selectedFavourite = copy;
                     return WN_DAClearAll(&panelFrame, kSymbolArea, &scrfull);
                 },
                 [&] { return drawSymbol(copy.type); },
                 [] { return WN_TFSelectAtInit(&panelFrame, kNameField, 0, &scrfull); },
                 [&] { return WN_TFSetTextString(&panelFrame, kNameField, copy.name.c_str(), &scrfull); },
                 [] { return WN_TFSetElem(&panelFrame, kNameField, 0, &scrfull); },
                 [] { return WN_TFSelectAtInit(&panelFrame, kNameField, 1, &scrfull); },
                 [] { return WN_WinRefresh(&panelFrame, 1, &scrfull); },
                 [] { return static_cast<KtxStatus>(1); });
}

uint32_t wm_Win34ShowHide(int32_t op)
{
    switch (op) {
    case 0:
        if (shown) {
            return KTX_SUCCESS;
        }
        // Set ahead of the window calls, so wm_Win34IsShown already answers true while the choice
        // bar is drawn.
        shown = 1;
        return Chain([] { return WN_WinOpen(&panelFrame, kLeft, kBottom, &scrfull); },
                     [] { return wm_Win34ShowUnselected(wm_Win34Get()); });
    case 1: {
        if (!shown) {
            return KTX_SUCCESS;
        }
        shown = 0;
        // The result is kept aside because the map screen becomes the current window again whether
        // or not the close succeeded.
        const KtxStatus result = Chain([] { return WN_WinClose(&panelFrame, kLeft, kBottom, &scrfull); },
                                       [] { return wm_Win34Get()->Hide(); });
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        return result;
    }
    default:
        return KTX_SUCCESS;
    }
}

// Only hands the favourite over; opening the name window is a separate step, which
// wm_Win34KeyAction takes.
int32_t wm_Win34EditFavourite(const FAVOURITE& favourite)
{
    if (favourite.type < 0 || favourite.name.empty()) {
        return 0;
    }
    wm_LocNameSetFavourite(favourite);
    return 1;
}

uint32_t wm_Win34KeyAction(int32_t key)
{
    if (key != kKeyEnter && key != kKeyDelete && key != kKeyPage) {
        return KTX_SUCCESS;
    }
    keypad_set_keymap(favourites::kNormalRepeat, favourites::kRepeatDelay, favourites::kRepeatKeys);
    // For PAGE this close is the whole action, so the switch below has no case for it.
    wm_Win34ShowHide(1);
    switch (key) {
    case kKeyEnter: {
        const FAVOURITE copy = selectedFavourite;
        wm_Win34EditFavourite(copy);
        return wm_LocNameShowHide(1, kEditMode);
    }
    case kKeyDelete:
        // The confirm box answers to whichever callback is stored, so it is set before the
        // question appears.
        wm_ConfirmSetCallback(wm_Win34DeleteCallback);
        return wm_ConfirmShowRequest(&kDeleteQuestion);
    default:
        return KTX_SUCCESS;
    }
}

// Gets the key that answered the question. ENTER removes the favourite from the store, the list
// and the map, which must stay in step; PAGE only makes sure the panel is closed.
uint32_t wm_Win34DeleteCallback(int32_t key)
{
    if (key == kKeyEnter) {
        wm_Win34ShowHide(1);
        const FAVOURITE copy = selectedFavourite;
        // Without a store the list and the map layer are still updated.
        if (CMarkerStore* s = favourites::Store()) {
            s->DeleteMarker(copy);
        }
        wm_MarkerListRemove(copy);
        favourites::ShowOnMap(copy, false);
    } else if (key == kKeyPage) {
        wm_Win34ShowHide(1);
    }
    return KTX_SUCCESS;
}
