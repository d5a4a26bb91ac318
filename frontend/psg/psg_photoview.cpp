// The photo window (dialog 93): a photo of the index or of the chart's photo
// icon, fitted or at full size with panning, the key help bar above it and
// the port names with the viewing direction below it.
#include "frontend/psg/psg_internal.h"
#include "frontend/psg/psg_photo.h"
#include "frontend/psg/psg_pilot.h"

#include "chart/cfa.h"
#include "chart/plot/pl_marks.h"
#include "chart/popup/chart_popups.h"
#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_view.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_spot.h"
#include "frontend/info/fe_setupdesc.h"

#include "platform/cfapi.h"
#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <span>
#include <string>
#include <vector>

// Runs the photo dialog from opening to leaving. psg_OpenPhotoInMode finds the photo's source, has
// it decoded into the window and only then rearranges the windows around it; key events come back
// through it to change mode or photo, while panning decodes directly. FromChart, the port names,
// Bearing and HelpMode carry the source and layout between calls. CurPhotoMode is PSG_PHOTO_NONE
// while closed, which is how an opening call tells a first opening from a change to the photo on
// view.
int32_t CurPhotoMode;

namespace {

constexpr int32_t kPhotoDirectory = 7;
constexpr const char* kSuffixes[] = {".jpg", ".jp2", ".g1", ".g2"};
constexpr int32_t kWarningNoImage = 75;
constexpr int32_t kPhotoX = 0, kPhotoY = 30;
constexpr int32_t kHelpX = 0, kHelpY = 0, kHelpWidth = 240, kHelpHeight = 30;
constexpr int32_t kHelpFont = 2;
constexpr int32_t kPan = 10;
constexpr int32_t kAreaMargin = 3;
constexpr int32_t kNameWidth = 234;
constexpr int32_t kDirectionRight = 231;
constexpr int32_t kOneNameFont = 4, kNamesFont = 8;
constexpr int32_t kTextSelect = 77, kTextZoomIn = 507, kTextReturn = 506, kTextPan = 509, kTextZoomOut = 508;

// Photo window height and port window place by the number of names.
struct Layout {
    int32_t photoHeight;
    int32_t portY;
    int32_t portHeight;
};
// The three windows fill the screen's height without overlap: the photo starts at 30 under the
// help bar, the port window where the photo ends. For two names, 30 + 247 = 277 and 277 + 43 =
// 320; each row adds up to 320, so change the three values together.
constexpr Layout kLayouts[] = {{255, 285, 35}, {247, 277, 43}, {235, 265, 55}};

// The photo being shown and where it came from.
bool FromChart;
int32_t NumOfPortNames = 1;
char PortNames[PL_PHOTO_NAMES][PL_PHOTO_NAME_CHARS];
double Bearing;
int32_t HelpMode;

// The clamp keeps the index within the table for no names or for more than three.
const Layout& layout() { return kLayouts[std::clamp(NumOfPortNames, 1, 3) - 1]; }

// The characters start one byte into the string. A null or zero-length text gives an empty string,
// so callers can measure and print the result without a check.
std::string langText(int32_t code)
{
    const uint8_t* text = cl_GetLangString(code);
    const int32_t length = text != nullptr ? cl_LangStringLen(text) : 0;
    return length > 0 ? std::string(reinterpret_cast<const char*>(text + 1), static_cast<size_t>(length))
                      : std::string();
}

// The photo's name and port names from the chart's photo icon or the index.
bool takeSource(FrontEndDBase* db, char* name, size_t size)
{
    std::memset(PortNames, 0, sizeof PortNames);
    if (FromChart) {
        const int32_t record = db->selectedPhoto;
        if (record < 0 || record >= PL_PHOTOS || presentDrawingIndex < 0 || presentDrawingIndex >= PL_DRAWING_INDEXES) {
            return false;
        }
        const PhotoInfo& icon = pl_PhotoInfoArray[presentDrawingIndex][record];
        NumOfPortNames = 0;
        while (NumOfPortNames < PL_PHOTO_NAMES && icon.names[NumOfPortNames][0] != '\0') {
            // One byte less than the field is copied, so the zero from the memset above always
            // ends the name, even when the icon's field is full.
            std::memcpy(PortNames[NumOfPortNames], icon.names[NumOfPortNames], PL_PHOTO_NAME_CHARS - 1);
            ++NumOfPortNames;
        }
        // An icon without names still counts as one blank name, which keeps a line for it in the
        // port window and selects the one-name font.
        NumOfPortNames = std::max(NumOfPortNames, 1);
        Bearing = icon.direction;
        std::snprintf(name, size, "%.*s", PL_PHOTO_PATH_CHARS - 1, icon.path);
        return true;
    }
    // CurPHIndex runs from 1 and 0 means no choice, hence the - 1 for the name and the bearing
    // below.
    if (CurPHIndex < 1 || CurPHIndex > PPInfo.count) {
        return false;
    }
    NumOfPortNames = 1;
    std::snprintf(PortNames[0], sizeof PortNames[0], "%s", PortInfo.name);
    Bearing = psg_PhotoBearing(CurPHIndex - 1);
    std::snprintf(name, size, "%s", PPInfo.names[CurPHIndex - 1]);
    return true;
}

// The photo's file in the card's photo directory: the first suffix that
// opens, else the last tried. False when no path lies on the card.
bool photoPath(const char* name, char* out)
{
    char directory[PSG_PHOTO_PATH_CHARS] = {};
    cfa_GetPath(kPhotoDirectory, directory);
    bool any = false;
    for (const char* suffix : kSuffixes) {
        const std::string full = std::string(directory) + "/" + name + suffix;
        char path[PSG_PHOTO_PATH_CHARS];
        if (full.size() >= sizeof path || !psg_CardPath(full.c_str(), path, sizeof path)) {
            continue;
        }
        std::memcpy(out, path, sizeof path);
        any = true;
        // The file is opened only to see whether it is there and closed at once; the decoder is
        // given the path, not this handle.
        if (const int file = po_open(path, O_RDONLY, 0); file >= 0) {
            po_close(file);
            return true;
        }
    }
    return any;
}

// The text after "Looking From:" for a bearing in degrees.
const char* direction(double degrees)
{
    struct Sector {
        double from;
        const char* text;
    };
    static constexpr Sector kSectors[] = {{22.5, "SW"}, {67.5, "W"},   {112.5, "NW"}, {157.5, "N"},
                                          {202.5, "NE"}, {247.5, "E"}, {292.5, "SE"}, {337.5, "S"}};
    if (degrees < 0.0 || degrees > 360.0) {
        return "";
    }
    const char* text = "S";
    for (const Sector& s : kSectors) {
        if (degrees >= s.from) {
            text = s.text;
        }
    }
    return text;
}

KtxStatus portInformation()
{
    WD* window = &PSG3PortInfoWD;
    const int32_t font = NumOfPortNames == 1 ? kOneNameFont : kNamesFont;
    const int32_t width = gr_GetFontWidth(font), height = gr_GetFontHeight(font);
    KtxStatus result = WN_DAClearAll(window, psg::kArea, &scrfull);
    // Lines from the top; the area's y runs upwards.
    int32_t y = layout().portHeight - 2 * kAreaMargin - height;
    for (int32_t i = 0; i < NumOfPortNames && !ktx_IsFatal(result); ++i, y -= height) {
        char name[PL_PHOTO_NAME_CHARS];
        fe_ConvertToLowerString(PortNames[i], name);
        // A name is cut to whole characters and then centred: a font 10 wide fits 234 / 10 = 23
        // characters, and a name of 12 starts at (234 - 120) / 2 = 57. The minimum of 1 avoids a
        // division by zero if the font reports no width.
        const auto fits = static_cast<size_t>(kNameWidth / std::max(width, 1));
        std::string line(name);
        line = line.substr(0, fits);
        const auto x = static_cast<int32_t>((kNameWidth - static_cast<int32_t>(line.size()) * width) / 2);
        result = psg::print(window, font, x, y, psg::kNavy, line.c_str());
    }
    const std::string looking = std::string("Looking From: ") + direction(Bearing);
    const int32_t small = gr_GetFontWidth(kNamesFont);
    // The loop stepped down by the name font's height, but this line uses kNamesFont. Adding the
    // difference puts its top directly under the last name. It matters for a single name, which
    // has its own font; with more names the difference is 0.
    y += height - gr_GetFontHeight(kNamesFont);
    // Set from the right edge: "Looking From: SW" has 16 characters, so at 6 pixels each it starts
    // at 231 - 3 - 96 = 132. The clamps in the print call keep a wide or low line from starting
    // outside the area.
    const int32_t x = kDirectionRight - kAreaMargin - static_cast<int32_t>(looking.size()) * small;
    return fe_Chain([result] { return result; },
                    [&] {
                        return psg::print(window, kNamesFont, std::max(x, 0), std::max(y, 0), psg::kNavy,
                                          looking.c_str());
                    },
                    [window] { return psg::refreshIfShown(window); });
}

// A key of the help bar: its text and the pictures of its keys (table,
// image).
struct KeyPicture {
    int32_t table;
    int32_t image;
};
constexpr KeyPicture kArrowKeys[] = {{FE_SETUP_KEY_TABLE, FE_SETUP_KEY_UP_DOWN},
                                     {FE_SETUP_KEY_TABLE, FE_SETUP_KEY_LEFT_RIGHT}};
constexpr KeyPicture kZoomInKey[] = {{FE_SETUP_KEY_TABLE, FE_SETUP_KEY_ZOOM_IN}};
constexpr KeyPicture kZoomOutKey[] = {{FE_SETUP_KEY_TABLE, FE_SETUP_KEY_ZOOM_OUT}};
constexpr KeyPicture kPageKey[] = {{FE_KEY_PICTURE_TABLE, 0}};
struct HelpKey {
    int32_t text;
    std::span<const KeyPicture> pictures;
};
constexpr HelpKey kIndexKeys[] = {{kTextSelect, kArrowKeys}, {kTextZoomIn, kZoomInKey}, {kTextReturn, kPageKey}};
constexpr HelpKey kChartKeys[] = {{kTextZoomIn, kZoomInKey}};
constexpr HelpKey kFullSizeKeys[] = {{kTextPan, kArrowKeys}, {kTextZoomOut, kZoomOutKey}, {kTextReturn, kPageKey}};
constexpr int32_t kPictureY = 1, kPictureGap = 2;

// The pictures of a bar, which its descriptor must hold.
constexpr size_t pictureCount(std::span<const HelpKey> keys)
{
    size_t count = 0;
    for (const HelpKey& key : keys) {
        count += key.pictures.size();
    }
    return count;
}
// helpBar fills the picture and separator arrays by a running index without a bounds check, and
// the descriptors have a fixed number of places. These equalities keep the writes inside the
// arrays and leave no place unfilled, so a key added to a table needs the sizes in the header
// changed too.
static_assert(pictureCount(kIndexKeys) == PSG_HELP_PICTURES && pictureCount(kFullSizeKeys) == PSG_HELP_PICTURES &&
              std::size(kIndexKeys) == PSG_HELP_SEPARATORS + 1 && std::size(kFullSizeKeys) == PSG_HELP_SEPARATORS + 1 &&
              pictureCount(kChartKeys) == 1);

// The help bar for the mode: each key in a cell as wide as its text or its
// pictures, the room left shared between the cells, the text above its
// pictures and separators between the cells. The bar is created again with its
// pictures placed, and reopened when it was shown.
KtxStatus helpBar(int32_t mode)
{
    // Remembered so that psg_OpenPhotoInMode can leave the bar alone when a new photo is shown in
    // the same mode.
    HelpMode = mode;
    const std::span<const HelpKey> keys = mode == PSG_PHOTO_FULL_SIZE ? std::span<const HelpKey>(kFullSizeKeys)
                                          : FromChart                 ? std::span<const HelpKey>(kChartKeys)
                                                                      : std::span<const HelpKey>(kIndexKeys);
    // A single key selects the one-key array here and the matching descriptor below; the two
    // choices must agree, or the bar would be created with pictures that were not placed.
    const bool oneKey = keys.size() == 1;
    BitmapInit* pictures = oneKey ? psgPhhelpOneKey : psgPhhelpPictures;
    const int32_t width = gr_GetFontWidth(kHelpFont);
    const auto count = static_cast<int32_t>(keys.size());
    std::vector<std::string> lines;
    std::vector<int32_t> cells;
    int32_t used = 0;
    for (const HelpKey& key : keys) {
        lines.push_back(langText(key.text));
        const auto shown = static_cast<int32_t>(key.pictures.size());
        cells.push_back(std::max(static_cast<int32_t>(lines.back().size()) * width,
                                 shown * FE_KEY_PICTURE_WIDTH + (shown - 1) * kPictureGap));
        used += cells.back();
    }
    // Cells of 60, 50 and 40 use 150 of the 234 pixels, so each gets (234 - 150) / 3 = 28 more.
    // They then start at 0, 88 and 166, and the separators stand at 91 and 169 once the margin is
    // added. Cells too wide for the bar get no extra room, never a negative gap.
    const int32_t gap = std::max((kHelpWidth - 2 * kAreaMargin - used) / count, 0);
    std::vector<int32_t> textX;
    int32_t left = 0;
    int32_t picture = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            psgPhhelpSeparators[i - 1] = fe_setupdesc::line(kAreaMargin + left, 2, 1, kHelpHeight - 4);
        }
        const int32_t centre = left + (cells[i] + gap) / 2;
        const auto shown = static_cast<int32_t>(keys[i].pictures.size());
        // Pictures and separators are placed in window coordinates, so they add kAreaMargin. The
        // texts are printed inside the drawing area, which already starts 3 pixels in, so textX
        // leaves it out.
        int32_t x = kAreaMargin + centre - (shown * FE_KEY_PICTURE_WIDTH + (shown - 1) * kPictureGap) / 2;
        for (const KeyPicture& key : keys[i].pictures) {
            pictures[picture++] = fe_setupdesc::keyCap(x, kPictureY, key.table, key.image);
            x += FE_KEY_PICTURE_WIDTH + kPictureGap;
        }
        textX.push_back(centre - static_cast<int32_t>(lines[i].size()) * width / 2);
        left += cells[i] + gap;
    }
    WD* window = &psgPhhelpWN;
    // Read before the chain closes the window, since afterwards the answer would be lost. On a
    // first opening it is false, and psg_OpenPhotoInMode opens the bar itself as its last step.
    const bool reopen = psg::shown(*window);
    KtxStatus result = fe_Chain([window] { return psg::closeIfShown(window); },
                                [window, oneKey] {
                                    return WN_WinCreate(window, oneKey ? &psgPhhelpOneKeyInfo : &psgPhhelpInfo);
                                },
                                [window] { return WN_WinGetGCControl(window); },
                                [window] { return WN_DAClearAll(window, psg::kArea, &scrfull); });
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        result = psg::print(window, kHelpFont, std::max(textX[i], 0), 0, psg::kNavy, lines[i].c_str());
    }
    return fe_Chain([result] { return result; },
                    [window, reopen] { return reopen ? fe_WD_OpenWin(window, kHelpX, kHelpY) : KTX_SUCCESS; });
}

KtxStatus closePhoto()
{
    // The state is cleared before the windows are closed, so the photo counts as closed even if
    // closing one of them fails. Resetting ImageData also makes the next opening measure its photo
    // again instead of reusing imgRect.
    CurPhotoMode = PSG_PHOTO_NONE;
    CurPHIndex = 0;
    ImageData = PsgImageData{};
    return fe_Chain([] { return psg::closeIfShown(&psgPhotoWN); }, [] { return psg::closeIfShown(&psgPhhelpWN); });
}

} // namespace

const char* psg_LookingFrom(double degrees) { return direction(degrees); }

KtxStatus psg_OpenPhotoInMode(FrontEndDBase* db, FeOptEvent* option, int32_t mode)
{
    const int32_t previous = option->dialogId;
    // Coming from the index dialog settles it. Otherwise a first opening is from the chart, and a
    // photo already open is recognised by previousId, which the end of this method sets to
    // FE_DIALOG_NONE for a chart photo and to the calling dialog for one of the index. Changing
    // mode or photo therefore keeps the source.
    FromChart = previous != PSG_DIALOG_PHOTO_INDEX &&
                (CurPhotoMode == PSG_PHOTO_NONE || option->previousId == FE_DIALOG_NONE || previous == FE_DIALOG_NONE);
    // takeSource overwrites the count, and FromChart has just been set anew; both old values are
    // kept because a photo already on view stays there if the new one fails.
    const int32_t names = NumOfPortNames;
    const bool chart = FromChart;
    char name[PSG_PHOTO_PATH_CHARS] = {};
    char path[PSG_PHOTO_PATH_CHARS] = {};
    const bool found = takeSource(db, name, sizeof name);
    KtxStatus result = OperationInProgress_OpenInCenter();
    if (ktx_IsFatal(result)) {
        return result;
    }
    const bool fresh = CurPhotoMode == PSG_PHOTO_NONE;
    // The height must be set before decoding, because show limits the photo to the window's
    // current size: with two names it decodes 247 rows, not 255.
    if (mode == PSG_PHOTO_FITTED && fresh) {
        // The window takes its pixels before the photo goes in: taking them
        // draws the window.
        result = fe_Chain([] { return WN_WinSetDim(&psgPhotoWN, PSG_PHOTO_WIDTH, layout().photoHeight, nullptr); },
                          [] { return WN_WinGetGCControl(&psgPhotoWN); });
    }
    if (!ktx_IsFatal(result)) {
        result = found && photoPath(name, path) ? psg_OpenPanoramicPhoto(mode, path) : PSG_IMAGE_ERROR;
    }
    // A photo that cannot be shown is not fatal: the progress window is closed, the warning raised
    // and the error still returned, so that the caller can undo its own change, as
    // psg_ProcessEventOnPhotoWin does with CurPHIndex.
    if (result != KTX_SUCCESS) {
        if (!fresh) {
            NumOfPortNames = names;
            FromChart = chart;
        }
        OperationInProgress_Close();
        if (ktx_IsFatal(result)) {
            return result;
        }
        const KtxStatus warned = fe_SetAlarmToShow(kWarningNoImage);
        return ktx_IsFatal(warned) ? warned : result;
    }
    result = OperationInProgress_Close();
    // With the photo window already open, the dialog ids and window places stay as they are. Only
    // the port text, the picture and, if the mode changed, the help bar are renewed.
    if (!fresh) {
        const bool changed = HelpMode != mode;
        CurPhotoMode = mode;
        return fe_Chain([result] { return result; }, [] { return portInformation(); },
                        [] { return psg::refreshIfShown(&psgPhotoWN); },
                        [changed, mode] { return changed ? helpBar(mode) : KTX_SUCCESS; });
    }
    const Layout& at = layout();
    // Reached only once the photo is decoded, so a bad photo leaves the previous windows standing.
    // The port window is created anew because its descriptor depends on the number of names, and
    // it is filled before it is opened.
    result = fe_Chain(
        [result] { return result; },
        [db] {
            return FromChart ? fe_Chain([db] { return fe_DisableCoordsWindows(db); },
                                        [db] { return fe_CloseSpotWindow(db); },
                                        [db] { return fe_CloseCurrentPlanWindow(db); })
                             : fe_Chain([] { return psg::closeIfShown(&PSG3MenuWD); },
                                        [] { return psg::closeIfShown(&psgPhIdxsWN); });
        },
        [] { return psg::closeIfShown(&PSG3PortInfoWD); },
        [] { return WN_WinCreate(&PSG3PortInfoWD, &PSG3PortInfoByNames[std::clamp(NumOfPortNames, 1, 3) - 1]); },
        [] { return portInformation(); },
        [&at] { return fe_WD_OpenWin(&PSG3PortInfoWD, 0, at.portY); },
        [mode] { return helpBar(mode); },
        [] { return fe_WD_OpenWin(&psgPhotoWN, kPhotoX, kPhotoY); },
        [] { return fe_WD_OpenWin(&psgPhhelpWN, kHelpX, kHelpY); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Set last, after the windows are open: a fatal error above leaves the dialog ids alone and
    // CurPhotoMode at PSG_PHOTO_NONE. previousId also records the source for the next call.
    option->previousId = FromChart ? FE_DIALOG_NONE : previous;
    option->dialogId = PSG_DIALOG_PHOTO;
    CurPhotoMode = mode;
    return result;
}

// Fitted, page down goes to full size and the arrows step through the index; at full size, page up
// goes back and the arrows pan. Other keys do nothing and report success.
KtxStatus psg_ProcessEventOnPhotoWin(FrontEndDBase* db)
{
    const int32_t direction = db->optEvent.direction;
    if (CurPhotoMode == PSG_PHOTO_FITTED) {
        if (direction == psg::kPageDown) {
            return psg_OpenPhotoInMode(db, &db->optEvent, PSG_PHOTO_FULL_SIZE);
        }
        const int32_t count = PPInfo.count;
        // A chart photo has no neighbours to step to, and a list of one would only decode the same
        // photo again.
        if (FromChart || count < 2 || direction < psg::kUp || direction > psg::kRight) {
            return KTX_SUCCESS;
        }
        const int32_t old = CurPHIndex;
        const bool next = direction == psg::kDown || direction == psg::kRight;
        // Steps round a list numbered from 1. With 5 photos, next from 5 gives 5 % 5 + 1 = 1, and
        // previous from 1 gives (1 + 5 - 2) % 5 + 1 = 5. The number must change before the call,
        // since takeSource reads it, and goes back if the photo cannot be shown.
        CurPHIndex = next ? old % count + 1 : (old + count - 2) % count + 1;
        const KtxStatus result = psg_OpenPhotoInMode(db, &db->optEvent, PSG_PHOTO_FITTED);
        if (result != KTX_SUCCESS) {
            CurPHIndex = old;
        }
        return result;
    }
    if (CurPhotoMode != PSG_PHOTO_FULL_SIZE) {
        return KTX_SUCCESS;
    }
    if (direction == psg::kPageUp) {
        return psg_OpenPhotoInMode(db, &db->optEvent, PSG_PHOTO_FITTED);
    }
    const itlRect shown = imgRect;
    // The furthest the view may move: a photo 640 wide seen through 240 pixels stops at 400, so a
    // press at 395 moves by 5. A photo no larger than the window gets a limit of 0 and does not
    // pan.
    const int32_t right = std::max(imgInfo.width - imgRect.width, 0);
    const int32_t bottom = std::max(imgInfo.height - imgRect.height, 0);
    switch (direction) {
    case psg::kUp: imgRect.y = std::max(imgRect.y - kPan, 0); break;
    case psg::kDown: imgRect.y = std::min(imgRect.y + kPan, bottom); break;
    case psg::kLeft: imgRect.x = std::max(imgRect.x - kPan, 0); break;
    case psg::kRight: imgRect.x = std::min(imgRect.x + kPan, right); break;
    default: return KTX_SUCCESS;
    }
    // At an edge nothing has moved, so the costly decoding is skipped.
    if (imgRect.x == shown.x && imgRect.y == shown.y) {
        return KTX_SUCCESS;
    }
    // show replaces ImageData, so it is given a copy of the path and not a pointer into it. With
    // path and mode unchanged it takes the moved imgRect as the part to decode.
    const std::string path = ImageData.path;
    KtxStatus result = psg_OpenPanoramicPhoto(PSG_PHOTO_FULL_SIZE, path.c_str());
    if (result != KTX_SUCCESS) {
        // The old picture is still in the window, so imgRect returns to it; otherwise the next
        // press would pan from a place that was never shown.
        imgRect = shown;
        if (ktx_IsFatal(result)) {
            return result;
        }
        const KtxStatus warned = fe_SetAlarmToShow(kWarningNoImage);
        return ktx_IsFatal(warned) ? warned : result;
    }
    return psg::refreshIfShown(&psgPhotoWN);
}

// Returns from the photo to the guide's menu. The port window was built for the photo's layout, so
// it is closed, created again from its usual descriptor and loaded before it opens at the header's
// place. The index strip and the focus on the menu entry come after the menu is open.
KtxStatus psg_GotoRIDUDAMainMenu(FrontEndDBase* db)
{
    db->optEvent.dialogId = psg::kDialogBar;
    return fe_Chain([] { return closePhoto(); }, [] { return psg::closeIfShown(&PSG3PortInfoWD); },
                    [] { return WN_WinCreate(&PSG3PortInfoWD, &PSG3PortInfoInfo); },
                    [db] { return fe_RIDUDALoadPortInfo(db); },
                    [] { return fe_WD_OpenWin(&PSG3PortInfoWD, psg::kHeaderX, psg::kHeaderY); },
                    [] { return fe_WD_OpenWin(&PSG3MenuWD, psg::kBarX, psg::kBarY); },
                    [db] { return psg_OpenPhIdxMenu(db); },
                    [] { return fe_RIDUDASetMenuItem(MenuLocation, PSG_STYLE_FOCUSED); });
}

// The port window is created again with its usual descriptor but not opened, so that it no longer
// has the photo's layout when next used. The guide's menu position is reset only for a photo of
// the index and only on success; a chart photo leaves it alone.
KtxStatus psg_ProcLeaveEvOnPhoto(FrontEndDBase* db)
{
    // A photo of the index leaves the guide with it (a chart event).
    const bool fromIndex = !FromChart;
    const KtxStatus result = psg::backToChart(db, [] {
        return fe_Chain([] { return closePhoto(); }, [] { return psg::closeIfShown(&PSG3PortInfoWD); },
                        [] { return WN_WinCreate(&PSG3PortInfoWD, &PSG3PortInfoInfo); });
    });
    if (result == KTX_SUCCESS && fromIndex) {
        SubMenu = 0;
        MenuLocation = 0;
    }
    return result;
}

// Only the help bar gives way to the message; the photo and its state stay, so the bar can be
// opened again without being rebuilt.
KtxStatus psg_PhotoCloseforNoFix() { return psg::closeIfShown(&psgPhhelpWN); }

KtxStatus psg_PhotoOpenforNoFix()
{
    // If the photo was closed while the message stood, there is no bar to bring back.
    return CurPhotoMode == PSG_PHOTO_NONE ? KTX_SUCCESS : fe_WD_OpenWin(&psgPhhelpWN, kHelpX, kHelpY);
}
