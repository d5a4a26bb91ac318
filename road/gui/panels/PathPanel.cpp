// The route summary panel at the bottom of the map screen: from where to
// where, how long and how far, and the kind of route. Each opening starts a
// detached timer thread that posts {2, 401} after the delay stored by the
// update before it; the controller then switches the route summary off.
#include "road/core/CNewRVXController.h"
#include "road/core/app_threads.h"
#include "road/core/lang_string.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/NameLists.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/panels/PanelText.h"
#include "road/gui/wm_windows.h"
#include "ui/wgl_screen.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textarea.h"
#include "ui/wn_api.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace {

// Describes a 240 by 85 window of labels, text areas and rectangles, then opens, fills and closes
// it on request. wm_PathPanelCreate has to come first, because the other toolkit calls work on the
// PathPanelWD it creates. wm_PathPanelShow uses PathPanelShown to ignore repeated requests and
// starts the timer thread before the window opens. wm_PathPanelUpdate writes the texts one after
// another, stops at a fatal result and refreshes the window last. It also stores the delay that
// the next opening reads, so the two calls are linked through PathPanelDelay.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 85;
constexpr uint16_t kLight = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;

constexpr int32_t kLabels = 5;
constexpr int32_t kAreas = 5;
constexpr int32_t kRectangles = 5;
constexpr int32_t kUnitLabel = 3;
// Area numbers are positions in kAreaInits, as kUnitLabel is one in kLabelInits; reordering either
// table means changing these too.
constexpr int32_t kDestinationArea = 0;
constexpr int32_t kStartArea = 1;
constexpr int32_t kTimeArea = 2;
constexpr int32_t kDistanceArea = 3;
constexpr int32_t kTypeArea = 4;
// Indexed by unit code. The unit label starts with text 18, the entry of code 0, and keeps its
// text when a code lies outside 0 to 3.
constexpr int32_t kUnitTexts[4] = {18, 114, 115, 218};
constexpr int32_t kTimerSlot = 9;
constexpr int32_t kTimerPriority = 80;
constexpr int32_t kPanelElapsed = 401;
constexpr const char* kNoTime = "--:--";

const WnInit kWindow{0,      0,     kWidth, kHeight, 3,      0,     0,     3,     {257, 0}, 0,
                     kLight, kBlack, kLight, kBlack, kBlack, kGrey, kLight, kWhite};

constexpr LabelInit label(int32_t x, int32_t y, int32_t w, int32_t text)
{
    return LabelInit{{x, y, w, 15, 0x02000004u, kLight, kBlack}, panel_Font(1, 0), text};
}
const LabelInit kLabelInits[kLabels] = {label(5, 32, 15, 44), label(5, 56, 28, 45), label(201, 32, 35, 166),
                                        label(201, 56, 34, 18), label(5, 8, 90, 56)};
constexpr TextAreaInit area(int32_t x, int32_t y, int32_t w)
{
    return TextAreaInit{{x, y, w, 20, 0x02200011u, kWhite, kBlack}, kBlack, kGrey, kLight, kLight, kWhite, kBlack};
}
const TextAreaInit kAreaInits[kAreas] = {area(37, 32, 98), area(37, 56, 98), area(139, 32, 59), area(139, 56, 59),
                                         area(100, 8, 122)};
// Each rectangle lies one pixel outside its text area on every side: the area at (37, 32), 98 by
// 20, gets the rectangle at (36, 31), 100 by 22. Move or resize both together.
constexpr RectangleInit rectangle(int32_t x, int32_t y, int32_t w)
{
    return RectangleInit{{x, y, w, 22, 0x02000414u, kBlack, kBlack}, 0, {1, 1}, 0, 0, {8, 1}, 1,
                         kWhite, kGrey, kGrey, kGrey};
}
const RectangleInit kRectangleInits[kRectangles] = {rectangle(36, 31, 100), rectangle(36, 55, 100),
                                                    rectangle(138, 31, 61), rectangle(138, 55, 61),
                                                    rectangle(99, 7, 124)};

// Two bytes for each pixel: 240 x 85 / 2 = 10200 words, or 40800 bytes.
uint32_t pixels[kWidth * kHeight / 2];
Widget labelWidgets[kLabels];
LabelControl labelControls[kLabels];
Widget areaWidgets[kAreas];
TextAreaControl areaControls[kAreas];
Widget rectangleWidgets[kRectangles];
RectangleControl rectangleControls[kRectangles];
WinInitInfo info;

// The description points at the arrays above, which is why they have static storage and not the
// lifetime of this call. Clearing info first lets a repeated call start from an empty description.
const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_LANG_LABEL, kLabels, kLabelInits, labelWidgets, labelControls);
    panel_Place(&info, WK_TEXT_AREA, kAreas, kAreaInits, areaWidgets, areaControls);
    panel_Place(&info, WK_RECTANGLE, kRectangles, kRectangleInits, rectangleWidgets, rectangleControls);
    return &info;
}

// A placeholder name in the current language, without its marker.
std::string shownName(const char* name)
{
    // A null name arrives here as an empty string; building a std::string from a null pointer
    // would be undefined.
    std::string text = panel_PlaceholderName(name);
    // Trims the copy, so the caller's text stays as it was.
    str_TrimAfterChar(text);
    return text;
}

// The path type's language text by route type; 0 for none.
int32_t routeTypeText(int16_t routeType)
{
    switch (routeType) {
    case 1: return 7;
    case 2: return 6;
    case 5: return 13;
    // The update turns this 0 into a null text, which empties the type area.
    default: return 0;
    }
}

} // namespace

WD PathPanelWD;
uint8_t PathPanelShown = 0;
int32_t PathPanelPos[2] = {0, 0};
// Stored by each update; an opening hands it to its timer thread.
std::atomic<int32_t> PathPanelDelay{2};

uint32_t wm_PathPanelCreate() { return WN_WinCreate(&PathPanelWD, describe()); }

uint32_t wm_PathPanelShow(int32_t hide)
{
    // 1 closes and 0 opens; any other value changes nothing and reports success.
    if (hide == 1) {
        if (!PathPanelShown) {
            return KTX_SUCCESS;
        }
        const KtxStatus result = WN_WinClose(&PathPanelWD, PathPanelPos[0], PathPanelPos[1], &scrfull);
        // After a failed close the flag stays set, so a later call can try again.
        if (!ktx_IsFatal(result)) {
            PathPanelShown = 0;
        }
        return result;
    }
    // An open panel returns here, before a second timer is started for it.
    if (hide != 0 || PathPanelShown) {
        return KTX_SUCCESS;
    }
    PathPanelWD.owner = 0;
    if (CNewRVXController* controller = GetController()) {
        controller->ActivateMapViewIfIdle();
    }
    // The delay goes with the thread: the update after the opening stores
    // the next one before a thread that is not scheduled first reads it.
    void* delay = reinterpret_cast<void*>(static_cast<intptr_t>(PathPanelDelay.load()));
    // Without the thread nothing here would post the event that ends the display, so the window is
    // not opened. The caller gets success all the same.
    if (create_thread_in_slot(kTimerSlot, kTimerPriority, wm_PathPanelTimer, delay) != 0) {
        return KTX_SUCCESS;
    }
    detach_thread_in_slot(kTimerSlot);
    WinTransparency transparency{1, kWhite};
    KtxStatus result = WN_TASetTransparency(&PathPanelWD, kDestinationArea, &transparency);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_WinOpen(&PathPanelWD, PathPanelPos[0], PathPanelPos[1], &scrfull);
    PathPanelShown = 1;
    return result;
}

void* wm_PathPanelTimer(void* argument)
{
    // The argument carries the number of seconds in the pointer value itself; it is no address and
    // must not be read through or freed.
    const auto delay = static_cast<int32_t>(reinterpret_cast<intptr_t>(argument));
    // Zero and negative delays post at once. The check also keeps a negative value from the
    // unsigned cast, where -1 would become a sleep of 4294967295 seconds.
    if (delay > 0) {
        sleep(static_cast<unsigned int>(delay));
    }
    post_app_message(APP_TYPE_EVENT, kPanelElapsed);
    return nullptr;
}

uint32_t wm_PathPanelUpdate(const char* start, const char* destination, const char* distance, int16_t unit,
                            const char* time, int32_t delay, int16_t routeType)
{
    // Stored before the texts are written, so it counts even if one of them fails. An opening
    // before the first update uses the initial 2 seconds.
    PathPanelDelay = delay;
    const std::string from = shownName(start);
    const std::string to = shownName(destination);
    WD* frame = &PathPanelWD;
    KtxStatus result = KTX_SUCCESS;
    // Captures result by reference, so after one fatal write the later ones do nothing and that
    // first failure is what the function returns.
    auto write = [&result, frame](int32_t area, const char* text) {
        if (!ktx_IsFatal(result)) {
            result = panel_WriteText(frame, area, panel_Font(1, 1), 4, 2, text);
        }
    };
    write(kStartArea, from.c_str());
    write(kDestinationArea, to.c_str());
    // The time argument is used in modes 3 and 4 only. Modes 5 to 7 show dashes, and in any other
    // mode the null text empties the area, so no earlier time remains.
    switch (wm_GetSetupMode()) {
    case 3:
    case 4: write(kTimeArea, time); break;
    case 5:
    case 6:
    case 7: write(kTimeArea, kNoTime); break;
    default: write(kTimeArea, nullptr); break;
    }
    write(kDistanceArea, distance);
    const int32_t type = routeTypeText(routeType);
    write(kTypeArea, type == 0 ? nullptr : get_lang_string(type));
    if (!ktx_IsFatal(result)) {
        result = wm_PathPanelUnitLabel(kUnitLabel, unit);
    }
    return ktx_IsFatal(result) ? result : WN_WinRefresh(frame, 1, &scrfull);
}

// The label is a position in kLabelInits. Only the label changes here; the refresh is left to the
// caller, as in wm_PathPanelUpdate.
uint32_t wm_PathPanelUnitLabel(int32_t label, int32_t unit)
{
    return panel_SetUnitLabel(&PathPanelWD, label, kUnitTexts, unit);
}

// Set this while the panel is closed: wm_PathPanelShow passes the same pair to the opening and to
// the closing call.
void wm_PathPanelSetPos(int32_t x, int32_t y)
{
    PathPanelPos[0] = x;
    PathPanelPos[1] = y;
}

void wm_PathPanelGetPos(int32_t* x, int32_t* y)
{
    *x = PathPanelPos[0];
    *y = PathPanelPos[1];
}
