// Window 29: one photo of an object over the whole screen, its caption strip
// below and, with the key help on, a key legend bar above; zoom, pan and
// stepping through the object's photos.
#include "platform/host.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/app/startup_config.h"
#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/NameLists.h"
#include "road/gui/panels/KeyLegend.h"
#include "road/gui/portguide/ObjectInfoWin.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/portguide/PortGuideParts.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/CPictureView.h"
#include "road/userdata/SetupDisplay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace listwin;

// Shows one picture through a single static CPortPhotoWin, with two companion windows for the
// caption and the key legend. wm_PhotoOpen picks the layout for the help setting, finds the file,
// shows the window, loads the picture, fills the strips and becomes the current window.
// wm_PortPhotoProcessKey reads the view's state to choose between stepping, panning and zooming.
// wm_PhotoClose hides the three windows and hands the keys to the window in returnWindow, a field
// that also selects the legend and decides whether arrows step.
constexpr int32_t kWidth = 240;
constexpr int32_t kFullHeight = 280;
// Both layouts end where the caption strip begins: 35 + 245 = 280 with the key help, 0 + 280
// without it. Change these heights and offsets together.
constexpr int32_t kHelpHeight = 245;
constexpr int16_t kHelpBottom = 35;
constexpr int32_t kCaptionHeight = 40;
constexpr int16_t kCaptionBottom = 280;
constexpr int32_t kLegendHeight = 35;
constexpr int32_t kMenuFont = 2;
constexpr int32_t kSmallFont = 1;
constexpr int32_t kLegendFont = 0;
constexpr int32_t kNotFoundText = 57;
constexpr int32_t kMessageWidth = 160;
constexpr int32_t kWhole = 1;
constexpr int32_t kZoomed = 2;
constexpr const char* kImageFolder = "/Quillare/Charts/Image/";
// Tried in this order, so a G1 file wins over a JPG with the same stem.
constexpr const char* kExtensions[] = {"G1", "G2", "JPG", "JP2"};
constexpr const char* kCompass[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// Not const, unlike the descriptions of the two strips, because Place() changes its height.
WnInit photoWindow = panel_Window(0, 0, kWidth, kFullHeight, kBlack);
// Two 16-bit pixels share a word, so 240 x 280 / 2 = 33600 words. The size is that of the full
// height, and the shorter help layout uses the same buffer.
uint32_t photoPixels[kWidth * kFullHeight / 2];
WinInitInfo photoInfo;
WD photoFrame;

uint32_t captionPixels[kWidth * kCaptionHeight / 2];
const WnInit captionWindow = panel_Window(0, 0, kWidth, kCaptionHeight, kPanel);
// The width of 228 is repeated as a literal in wm_PhotoDrawCaption, which centres the title in it.
const DrawAreaInit captionArea = listArea(6, 4, 228, 32, kWhite);
Widget captionWidget;
DrawAreaControl captionControl;
WinInitInfo captionInfo;
WD captionFrame;

uint32_t legendPixels[kWidth * kLegendHeight / 2];
const WnInit legendWindow = panel_Window(0, 0, kWidth, kLegendHeight, kPanel);
const DrawAreaInit legendArea = listArea(3, 3, 234, 29, kPanel);
Widget legendWidget;
DrawAreaControl legendControl;
WinInitInfo legendInfo;
WD legendFrame;

class CPortPhotoWin : public CWin {
public:
    CPortPhotoWin() : view(this)
    {
        Init(&photoFrame, portguide_Describe(&photoInfo, photoPixels, &photoWindow), 0, 0, &scrfull);
        Create();
    }
    // Builds the window again for one of the two layouts. The height has to be in photoWindow
    // before Init and Create run, and wm_PhotoOpen hides the window before calling this.
    void Place(bool help)
    {
        photoWindow.height = help ? kHelpHeight : kFullHeight;
        Init(&photoFrame, portguide_Describe(&photoInfo, photoPixels, &photoWindow), 0,
             help ? kHelpBottom : 0, &scrfull);
        Create();
    }

    // The layout last built; 0 agrees with the full height set up by the constructor. A new value
    // must follow each Place(), or wm_PhotoOpen would rebuild at the wrong times.
    uint8_t appliedHelp = 0;
    int32_t returnWindow = WINID_MAP_SCREEN;
    CPictureView view;
};

// Built on first use, so even a plain query such as wm_PhotoState() creates the window if no photo
// was opened before.
CPortPhotoWin& photo()
{
    static CPortPhotoWin object;
    return object;
}

PortGuideWin& caption()
{
    static PortGuideWin object(&captionFrame,
                           portguide_Describe(&captionInfo, captionPixels, &captionWindow, 1, &captionArea,
                                              &captionWidget, &captionControl),
                           0, kCaptionBottom);
    return object;
}

PortGuideWin& legend()
{
    static PortGuideWin object(&legendFrame,
                           portguide_Describe(&legendInfo, legendPixels, &legendWindow, 1, &legendArea,
                                              &legendWidget, &legendControl),
                           0, 0);
    return object;
}

bool helpOn() { return g_SetupDisplay.HelpBars() == 1; }

// Tests by opening for reading, so a file that is there but cannot be opened counts as missing.
bool fileExists(const std::string& path)
{
    const int fd = host_Open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

// A name the folder may hold: relative, without a ".." component.
bool plainName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') {
        return false;
    }
    size_t start = 0;
    // The bound includes size() so that an empty last component, as in "a/", is handled too;
    // compare() accepts that position, and start then becomes size() + 1 and ends the loop.
    while (start <= name.size()) {
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        // Whole components are compared: "a/../b" is refused, while "a..b/c" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The legend's icons, texts and separators.
struct LegendIcon {
    int32_t x;
    uint8_t bitmap;
};
struct LegendText {
    int32_t x;
    int32_t text;
};
// One legend layout. Array entries past a count are zero-filled, and drawLegend relies on the
// counts to leave them out.
struct LegendVariant {
    LegendIcon icons[4];
    int32_t iconCount;
    LegendText texts[3];
    int32_t textCount;
    int32_t separators[2];
    int32_t separatorCount;
};
constexpr uint8_t kPhotoExitKey = rvxbmp::kKeyExit;
constexpr uint8_t kPhotoZoomInKey = rvxbmp::kKeyZoomIn;
constexpr uint8_t kPhotoZoomOutKey = rvxbmp::kKeyZoomOut;
constexpr uint8_t kPhotoSelectKey = rvxbmp::kKeyUpDown;
constexpr uint8_t kPhotoPanKey = rvxbmp::kKeyLeftRight;
constexpr LegendVariant kWindowWhole{{{32, kPhotoExitKey}, {109, kPhotoZoomInKey}, {197, kPhotoSelectKey}},
                                     3,
                                     {{2, 255}, {98, 281}, {182, 47}},
                                     3,
                                     {88, 156},
                                     2};
// Four icons share three texts: the icons at 181 and 197 both lie in the last column, right of the
// separator at 156, with the text at 182.
constexpr LegendVariant kWindowZoomed{
    {{32, kPhotoExitKey}, {109, kPhotoZoomOutKey}, {181, kPhotoSelectKey}, {197, kPhotoPanKey}},
    4,
    {{2, 255}, {98, 256}, {182, 254}},
    3,
    {88, 156},
    2};
constexpr LegendVariant kMapWhole{{{50, kPhotoExitKey}, {167, kPhotoZoomInKey}}, 2, {{40, 282}, {154, 281}}, 2,
                                  {117}, 1};
constexpr LegendVariant kMapZoomed{
    {{32, kPhotoExitKey}, {109, kPhotoZoomOutKey}, {181, kPhotoSelectKey}, {197, kPhotoPanKey}},
    4,
    {{32, 282}, {98, 256}, {182, 254}},
    3,
    {88, 156},
    2};

// Repaints the whole legend for the given zoom state. The state is passed in, not read from the
// view, so callers must pass the one they have just set. returnWindow must already be up to date.
uint32_t drawLegend(bool zoomed)
{
    const bool fromMap = photo().returnWindow == WINID_MAP_SCREEN;
    const LegendVariant& v = fromMap ? (zoomed ? kMapZoomed : kMapWhole) : (zoomed ? kWindowZoomed : kWindowWhole);
    PortGuideWin& bar = legend();
    bar.Refresh(0);
    AreaSteps paint(&legendFrame, 0);
    paint.clear(kGrey);
    paint.colour(10, kBlack);
    for (int32_t i = 0; i < v.iconCount; ++i) {
        DaBitmap key{keylegend::kKeyTable, v.icons[i].bitmap, 1, 1};
        paint.step([&] { return WN_DADrawBitmap(&legendFrame, 0, v.icons[i].x, 13, &key, &scrfull); });
    }
    for (int32_t i = 0; i < v.textCount; ++i) {
        paint.print(kLegendFont, v.texts[i].x, 2, get_lang_string(v.texts[i].text));
    }
    for (int32_t i = 0; i < v.separatorCount; ++i) {
        // Each separator is two lines side by side, grey at x and panel-coloured at x + 1, for
        // example 88 and 89. Their length of 29 is the height of legendArea.
        for (int32_t dx = 0; dx < 2; ++dx) {
            paint.colour(10, dx == 0 ? kGrey : kPanel);
            DaLine line{v.separators[i] + dx, 0, 0, 29};
            paint.step([&] { return WN_DADrawLine(&legendFrame, 0, &line, &scrfull); });
        }
    }
    bar.Refresh(1);
    return paint.done();
}

bool fromList() { return photo().returnWindow == WINID_PORT_INFO; }

// Arrow keys: another photo while the whole picture shows and the photo
// came from the list, else a pan.
uint32_t arrow(uint32_t (*step)(), int32_t (CPictureView::*scroll)())
{
    CPortPhotoWin& p = photo();
    if (p.view.GetState() == kWhole && fromList()) {
        return step();
    }
    (p.view.*scroll)();
    return KTX_SUCCESS;
}

} // namespace

// Each point covers 45 degrees around its centre. The double modulo brings negative bearings into
// 0 to 359: -90 becomes 270, and (270 + 22) / 45 = 6 gives W. The last modulo wraps the top of the
// circle: 338 gives 360 / 45 = 8, which becomes 0, N, while 337 still gives 7, NW.
const char* wm_PhotoCompassPoint(int32_t bearing)
{
    const int32_t normal = ((bearing % 360) + 360) % 360;
    return kCompass[((normal + 22) / 45) % 8];
}

// Keeps the name's folder and stem but replaces its extension: "A/B.TIF" is looked up as A/B.G1,
// then A/B.G2 and so on. The result is empty when the name is refused, has no extension or matches
// no file.
std::string wm_PhotoFindFile(const std::string& dataPath, const std::string& name)
{
    if (!plainName(name)) {
        return {};
    }
    const size_t fileStart = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    // A dot before the last separator belongs to a folder, as in "a.b/c", so such a name has no
    // extension to replace.
    if (dot == std::string::npos || (fileStart != std::string::npos && dot < fileStart)) {
        return {};
    }
    const std::string stem = dataPath + kImageFolder + name.substr(0, dot + 1);
    for (const char* extension : kExtensions) {
        const std::string path = stem + extension;
        if (fileExists(path)) {
            return path;
        }
    }
    return {};
}

CWin* wm_PortPhotoGet() { return &photo(); }

int32_t wm_PhotoState() { return photo().view.GetState(); }

// Opens the object's photo at index. A null object or an index outside imageNames returns 0 before
// any window is touched. It can be called again while a photo is showing, since returnWindow and a
// visible legend are then left as they are.
uint32_t wm_PhotoOpen(const OBJECTINFO* object, int32_t index)
{
    if (!object || index < 0 || static_cast<size_t>(index) >= object->imageNames.size()) {
        return 0;
    }
    CPortPhotoWin& p = photo();
    const uint8_t help = helpOn() ? 1 : 0;
    // The layout is rebuilt just when the help setting has changed since the last build, and with
    // the window hidden.
    if (help != p.appliedHelp) {
        p.Hide();
        p.Place(help == 1);
        p.appliedHelp = help;
    }
    MYSTRING path = wm_PhotoFindFile(get_data_path(), object->imageNames[static_cast<size_t>(index)]);
    // Opening the window clears it, so the picture is drawn once it is
    // shown; a picture that does not open closes it again.
    photoFrame.owner = 0;
    const uint32_t shown = path.empty() ? KTX_SUCCESS : p.Show();
    // The empty test comes first so that Open() is not tried without a file. In that case Show()
    // was skipped as well, so the window may be hidden and is closed only if it is up.
    if (path.empty() || p.view.Open(path) < 0) {
        const uint32_t closed = p.IsShown() ? wm_PhotoClose() : KTX_SUCCESS;
        MSGBOXREQUEST request{1, {kNotFoundText}, kMessageWidth};
        return portguide_FirstFailure({closed, wm_MsgBoxShowRequest(&request, 1)});
    }
    p.Refresh(0);
    p.Refresh(1);
    const uint32_t strip = caption().Show();
    const uint32_t drawn = wm_PhotoDrawCaption(object);
    const int32_t from = wm_GetCurrentWindow();
    // When the photo window is already current, the earlier return window is kept; otherwise
    // closing would lead back to the photo itself. This has to come before drawLegend, which reads
    // the field.
    if (from != WINID_PORT_PHOTO) {
        p.returnWindow = from;
    }
    wm_SetCurrentWindow(WINID_PORT_PHOTO);
    uint32_t bar = KTX_SUCCESS;
    if (help == 1 && !legend().IsShown()) {
        const uint32_t legendShown = legend().Show();
        bar = portguide_FirstFailure({legendShown, drawLegend(false)});
    }
    return portguide_FirstFailure({shown, strip, drawn, bar});
}

// The object must not be null; wm_PhotoOpen has checked it. The title is the city, and the line
// above it holds the telephone number or, for a photo point, the direction of view.
uint32_t wm_PhotoDrawCaption(const OBJECTINFO* object)
{
    PortGuideWin& strip = caption();
    strip.Refresh(0);
    AreaSteps paint(&captionFrame, 0);
    paint.clear(kWhite);
    paint.colour(10, kBlack);
    // A copy, because the trimming changes it and the object is const. The trimming must come
    // before the length is used for centring.
    std::string title = object->city;
    str_TrimAfterChar(title);
    // Centres at 9 pixels a character: 10 characters start at (228 - 90) / 2 = 69. From 26
    // characters on the result would be negative, so it is held at 0. The cast keeps the
    // subtraction signed.
    paint.print(kMenuFont, std::max((228 - 9 * static_cast<int32_t>(title.size())) / 2, 0), 17, title.c_str());
    if (object->featureCode != OBJECTKIND_PHOTO_POINT) {
        if (!object->telephone.empty()) {
            const std::string text = "Tel:" + object->telephone;
            // Right-aligned at 7 pixels a character. The four characters of "Tel:" add 28, so the
            // text ends at 188 + 28 = 216 whatever the number's length, until more than 26
            // characters pin the start at 0.
            paint.print(kSmallFont, std::max(188 - 7 * static_cast<int32_t>(object->telephone.size()), 0), 0,
                        text.c_str());
        }
    } else {
        std::printf("Sbearing %d\n", object->viewBearing);
        std::fflush(stdout);
        const std::string text = std::string("Looking From:") + wm_PhotoCompassPoint(object->viewBearing);
        paint.print(kSmallFont, 102, 0, text.c_str());
    }
    strip.Refresh(1);
    return paint.done();
}

uint32_t wm_PhotoClose()
{
    CPortPhotoWin& p = photo();
    // The braced list is evaluated from left to right and in full, so all three windows are hidden
    // even if one call fails.
    const uint32_t hidden = portguide_FirstFailure({p.Hide(), legend().Hide(), caption().Hide()});
    wm_SetCurrentWindow(p.returnWindow);
    return hidden;
}

// Refresh(0) and Refresh(1) enclose the handling of each key. Up and Left share the previous
// photo, Down and Right the next one, but each pans in its own direction.
uint32_t wm_PortPhotoProcessKey(int32_t key)
{
    CPortPhotoWin& p = photo();
    p.Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyConfirm:
    case kKeyCancel:
        result = wm_PhotoClose();
        break;
    case kKeyUp:
        result = arrow(wm_PhotoListSelectPrevious, &CPictureView::ScrollUp);
        break;
    case kKeyDown:
        result = arrow(wm_PhotoListSelectNext, &CPictureView::ScrollDown);
        break;
    case kKeyLeft:
        result = arrow(wm_PhotoListSelectPrevious, &CPictureView::ScrollLeft);
        break;
    case kKeyRight:
        result = arrow(wm_PhotoListSelectNext, &CPictureView::ScrollRight);
        break;
    case kKeyNextPage:
        // The state test makes a repeated key harmless: zooming in starts from the whole picture
        // alone, and the legend is repainted just when a zoom was requested.
        if (p.view.GetState() == kWhole) {
            p.view.ZoomIn();
            if (helpOn()) {
                result = drawLegend(true);
            }
        }
        break;
    case kKeyPreviousPage:
        if (p.view.GetState() == kZoomed) {
            p.view.ZoomOut();
            if (helpOn()) {
                result = drawLegend(false);
            }
        }
        break;
    default:
        break;
    }
    p.Refresh(1);
    return result;
}
