// The site's photos: the list collected from the port-guide objects of the
// panoramic companion, and the photo index, a strip of photo numbers
// (dialog 90).
#include "frontend/psg/psg_internal.h"
#include "frontend/psg/psg_photo.h"

#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"

#include "chart/ch2_find_id.h"
#include "chart/ch2_resource.h"
#include "chart/ch2_s57.h"
#include "chart/cha.h"
#include "chart/plot/pl_marks.h"
#include "marine/bp.h"
#include "ui/wgl_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Collects the names and bearings of a site's photos and lets the user choose one from a strip of
// numbers. Init_PSG3_Photo_Menu fills PPInfo when the guide opens, and drawStrip then lays out as
// many numbers as fit, recording their range and positions. The key handlers change CurPHIndex and
// use that record to decide between repainting two numbers and drawing another page. CurPHIndex
// counts from 1, with 0 for no choice, while the entries of PPInfo count from 0.
PsgPhotoList PPInfo;
int32_t CurPHIndex;

namespace {

constexpr uint32_t kPhotoClass = 215;
constexpr uint16_t kBearing = 110, kNumber = 213, kDirectory = 214;
constexpr int32_t kDirectoryChars = 256;
constexpr int32_t kTextNoPhoto = 512;
constexpr int32_t kStripX = 0, kStripY = 233;
constexpr int32_t kFont = 4;
constexpr int32_t kStep = 9;                    // a digit, and the space after a number
constexpr int32_t kStart = 5, kMarkGap = 18, kLimit = 212, kMoreX = 221, kTextY = 2, kBoxHeight = 16;
// A strip that starts at 1 holds exactly 11 numbers: 1 to 9 stand at 5 to 149, 10 at 167 and 11 at
// 194, the last place a two-digit number may start. Up to this count there is no second page.
constexpr int32_t kPagedAbove = 11;

// The strip: the first number shown, the last, and each shown number's x.
int32_t FirstShown = 1;
int32_t LastShown = 0;
// Indexed by the photo number itself, hence the extra element. Only the entries from FirstShown to
// LastShown belong to the strip as drawn; others are left from earlier pages.
int32_t ShownX[PSG_PHOTOS + 1];

int32_t digits(int32_t n) { return static_cast<int32_t>(std::to_string(n).size()); }

KtxStatus number(int32_t n, bool chosen)
{
    const std::string text = std::to_string(n);
    const int32_t x = ShownX[n];
    // One pixel of margin on each side: number 12 gets a box 2 * 9 + 2 = 20 pixels wide.
    const WglRect box{x - 1, 0, kStep * digits(n) + 2, kBoxHeight + 2};
    return fe_Chain([&] { return psg::fill(&psgPhIdxsWN, box, chosen ? psg::kNavy : psg::kLight); },
                    [&] {
                        return psg::print(&psgPhIdxsWN, kFont, x, kTextY, chosen ? psg::kYellow : psg::kNavy,
                                          text.c_str());
                    });
}

// The strip from FirstShown, "<" before it when numbers come before, ">"
// after the last that fits.
KtxStatus drawStrip()
{
    KtxStatus result = WN_DAClearAll(&psgPhIdxsWN, psg::kArea, &scrfull);
    int32_t x = kStart;
    if (FirstShown > 1 && !ktx_IsFatal(result)) {
        result = psg::print(&psgPhIdxsWN, kFont, kStart, kTextY, psg::kNavy, "<");
        x += kMarkGap;
    }
    // Starts as an empty range, so that no number counts as shown until it has been placed.
    LastShown = FirstShown - 1;
    for (int32_t n = FirstShown; n <= PPInfo.count && !ktx_IsFatal(result); ++n) {
        // The number has to end by kLimit. On a page starting at 12, numbers stand at 23, 50 and
        // so on up to 185 for 18; 19 would start at 212, above 212 - 18 = 194, so ">" is drawn
        // instead.
        if (x > kLimit - kStep * digits(n)) {
            result = psg::print(&psgPhIdxsWN, kFont, kMoreX, kTextY, psg::kNavy, ">");
            break;
        }
        ShownX[n] = x;
        LastShown = n;
        result = number(n, n == CurPHIndex);
        x += kStep * digits(n) + kStep;
    }
    return fe_Chain([result] { return result; }, [] { return psg::refreshIfShown(&psgPhIdxsWN); });
}

// The strip's page that ends at number n.
KtxStatus pageEndingAt(int32_t n)
{
    // Numbers differ in width, so the start is found by trial: each pass draws the strip one
    // number later until n is shown. It ends at the latest when n comes first, provided n is not
    // above PPInfo.count, which LastShown cannot pass.
    FirstShown = 1;
    KtxStatus result = drawStrip();
    while (!ktx_IsFatal(result) && n > LastShown) {
        ++FirstShown;
        result = drawStrip();
    }
    return result;
}

// The strip paged so that the chosen number is shown: forwards from it,
// backwards up to it.
KtxStatus showChoice(int32_t old)
{
    if (CurPHIndex >= FirstShown && CurPHIndex <= LastShown) {
        // An old choice of 0, or one on another page, has no valid place in ShownX and is not
        // repainted.
        return fe_Chain([old] { return old >= FirstShown && old <= LastShown ? number(old, false) : KTX_SUCCESS; },
                        [] { return number(CurPHIndex, true); }, [] { return psg::refreshIfShown(&psgPhIdxsWN); });
    }
    if (CurPHIndex < FirstShown) {
        return pageEndingAt(CurPHIndex);
    }
    FirstShown = CurPHIndex;
    return drawStrip();
}

// The photo list's entry from one object: its name and bearing.
void addPhoto(MapContext* map, FeatureInfo* feature, ResourceContext* texts)
{
    AttributeValue number{}, directory{}, bearing{};
    // Without both the number and the directory no name can be built, so the object is skipped. A
    // missing bearing only leaves 0 degrees.
    if (ch2_GetSpecificAttribute(map, feature, &number, kNumber) != KTX_SUCCESS ||
        ch2_GetSpecificAttribute(map, feature, &directory, kDirectory) != KTX_SUCCESS) {
        return;
    }
    uint8_t raw[kDirectoryChars + 1] = {};
    int32_t length = kDirectoryChars;
    if (ch2_GetResourceText(static_cast<uint16_t>(directory.number), texts, raw, &length) != KTX_SUCCESS) {
        return;
    }
    char text[kDirectoryChars + 1] = {};
    // The clamp keeps the copy within the buffer whatever length comes back, and the zeroed extra
    // byte ends the text.
    std::memcpy(text, raw, static_cast<size_t>(std::clamp(length, 0, kDirectoryChars)));
    psg_FormatImagesPath(text);
    const std::string name = std::string(text) + std::to_string(number.number);
    // A name that does not fit its slot is not a photo of the card.
    if (name.size() >= PSG_PHOTO_NAME_CHARS || PPInfo.count >= PSG_PHOTOS) {
        return;
    }
    for (int32_t i = 0; i < PPInfo.count; ++i) {
        // The same photo can be met through several objects; the first one keeps its place and its
        // bearing.
        if (name == PPInfo.names[i]) {
            return;
        }
    }
    double degrees = 0.0;
    if (ch2_GetSpecificAttribute(map, feature, &bearing, kBearing) == KTX_SUCCESS) {
        degrees = bearing.kind == CH2_VALUE_REAL      ? bearing.real
                  : bearing.kind == CH2_VALUE_INTEGER ? bearing.integer
                                                      : bearing.number;
    }
    // Name and bearing go into the slot at count before count is raised, so both land in the same
    // entry.
    std::memcpy(PPInfo.names[PPInfo.count], name.c_str(), name.size() + 1);
    psg_SetPhotoBearing(PPInfo.count, degrees);
    ++PPInfo.count;
}

} // namespace

double psg_PhotoBearing(int32_t index)
{
    double degrees = 0.0;
    // The entry holds the bytes of a double; copying them avoids any demand on the entry's
    // alignment. The index counts from 0, so photo number n has its bearing at n - 1.
    std::memcpy(&degrees, PPInfo.bearings[index], sizeof degrees);
    return degrees;
}

void psg_SetPhotoBearing(int32_t index, double degrees) { std::memcpy(PPInfo.bearings[index], &degrees, sizeof degrees); }

KtxStatus Init_PSG3_Photo_Menu(FrontEndDBase* db)
{
    // Cleared before anything can fail: each early return below reports success and leaves an
    // empty list, which psg_OpenPhIdxMenu answers with the message window.
    PPInfo.count = 0;
    CurPHIndex = 0;
    FirstShown = 1;
    BPContext* ctx = &db->portServicesContext;
    const int32_t chart = ctx->slot;
    if (chart < 0 || chart >= CHA_CHARTS) {
        return KTX_SUCCESS;
    }
    NvMeterPos position{}, lower{}, upper{};
    if (bp_GetPortCoord(ctx, PortInfo.code, &position) != KTX_SUCCESS ||
        nv_CenteredSquare(&position, PSG_SQUARE, &lower, &upper) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    static Psg3Charts charts;
    // The static structure keeps its contents between calls, so it is reset before being filled
    // for this chart.
    charts = Psg3Charts{};
    fe_GetMapDirectory(&charts.charts[0].directory, CHA_FAMILY_PANORAMIC);
    fe_GetMapDirectory(&charts.charts[1].directory, CHA_FAMILY_PORT_GUIDE);
    // Each chart family has its own run of CHA_CHARTS slots, and the range check on chart keeps
    // the result inside that run.
    charts.charts[0].slot = CHA_FAMILY_PANORAMIC * CHA_CHARTS + chart;
    charts.charts[1].slot = CHA_FAMILY_PORT_GUIDE * CHA_CHARTS + chart;
    std::snprintf(charts.charts[0].name, sizeof charts.charts[0].name, "%s.pp", ChartNames[chart]);
    std::snprintf(charts.charts[1].name, sizeof charts.charts[1].name, "%s.psg", ChartNames[chart]);
    charts.port = PortInfo.code;
    charts.code = kPhotoClass;
    // Loaded afresh: the slot may hold another chart since the last time.
    static ResourceContext texts;
    texts = ResourceContext{};
    int32_t languages = 0;
    if (ctk2r_LoadResourceContext(&texts, charts.charts[0].slot, &languages) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    static BPObjectList list;
    static Ch2FoundPoints found;
    // The directory's and the chart's statuses end the search with what
    // was found.
    for (int32_t first = 1;; first = 0) {
        // Reset each round so that a call that finds nothing does not leave the previous batch to
        // be added again.
        found.count = 0;
        const KtxStatus result = psg3tk_GetMultipleXF2ObjectsByPortInView(ctx, lower.x, lower.y, upper.x, upper.y,
                                                                          &charts, first, &list, &found);
        // The batch is taken before the status is looked at, so objects delivered along with the
        // ending status still count.
        for (int32_t i = 0; i < found.count && i < CH2_IDS_PER_BATCH; ++i) {
            addPhoto(&found.maps[i], &found.features[i], &texts);
        }
        if (result != KTX_SUCCESS && result != BP_MORE && result != BP_OBJECTS_FULL) {
            return KTX_SUCCESS;
        }
    }
}

bool psg_IsPhotosExist() { return PPInfo.count > 0; }

KtxStatus psg_OpenPhIdxMenu(FrontEndDBase*)
{
    CurPHIndex = 0;
    FirstShown = 1;
    if (!psg_IsPhotosExist()) {
        return fe_Chain([] { return WN_LLSetLangCode(&MessageWD, 0, kTextNoPhoto, &scrfull); },
                        [] { return fe_WD_OpenWin(&MessageWD, kStripX, kStripY); });
    }
    return fe_Chain([] { return WN_WinGetGCControl(&psgPhIdxsWN); }, [] { return drawStrip(); },
                    [] { return fe_WD_OpenWin(&psgPhIdxsWN, kStripX, kStripY); });
}

KtxStatus psg_ClosePhIdxMenu()
{
    CurPHIndex = 0;
    FirstShown = 1;
    // The message window is shared with other items, so it is closed here only when the index had
    // opened it in place of the strip.
    return fe_Chain([] { return psg::closeIfShown(&psgPhIdxsWN); },
                    [] { return psg_IsPhotosExist() ? KTX_SUCCESS : psg::closeIfShown(&MessageWD); });
}

KtxStatus psg_SetFocusOnPHIdxsMenu(FrontEndDBase* db)
{
    if (!psg_IsPhotosExist()) {
        return KTX_SUCCESS;
    }
    db->optEvent.dialogId = PSG_DIALOG_PHOTO_INDEX;
    const int32_t old = CurPHIndex;
    // Up enters at the last number and other keys at the first: with 5 photos, 5 or 1. Entering at
    // the last may page the strip forward.
    CurPHIndex = db->optEvent.direction == psg::kUp ? PPInfo.count : 1;
    return showChoice(old);
}

KtxStatus psg_PPhIdxsMoveEvent(FrontEndDBase* db)
{
    const int32_t count = PPInfo.count;
    const int32_t old = CurPHIndex;
    switch (db->optEvent.direction) {
    case psg::kUp:
    case psg::kDown:
        // Cleared before the redraw, so the strip is drawn with no number highlighted while the
        // bar has the focus again.
        CurPHIndex = 0;
        db->optEvent.dialogId = psg::kDialogBar;
        return fe_Chain([] { return drawStrip(); },
                        [] { return fe_RIDUDASetMenuItem(MenuLocation, PSG_STYLE_FOCUSED); });
    case psg::kLeft:
    case psg::kRight:
        if (count < 2) {
            return KTX_SUCCESS;
        }
        // Both directions wrap: with 5 photos, right from 5 gives 5 % 5 + 1 = 1, and left from 1
        // gives (1 + 5 - 2) % 5 + 1 = 5.
        CurPHIndex = db->optEvent.direction == psg::kRight ? old % count + 1 : (old + count - 2) % count + 1;
        return showChoice(old);
    case psg::kPageDown:
    case psg::kPageUp: {
        if (count <= kPagedAbove) {
            return KTX_SUCCESS;
        }
        if (db->optEvent.direction == psg::kPageDown) {
            // The next page begins with the first number that did not fit, or with 1 again after
            // the last page.
            CurPHIndex = LastShown < count ? LastShown + 1 : 1;
            FirstShown = CurPHIndex;
            return drawStrip();
        }
        // The page before ends just ahead of this one; from the first page it wraps to the page
        // ending at the last photo. With 20 photos and a page starting at 12, it ends at 11 and
        // starts at 1.
        const KtxStatus result = pageEndingAt(FirstShown > 1 ? FirstShown - 1 : count);
        CurPHIndex = FirstShown;
        // Drawn once more because pageEndingAt drew the strip while CurPHIndex still held the old
        // choice.
        return fe_Chain([result] { return result; }, [] { return drawStrip(); });
    }
    default: return KTX_SUCCESS;
    }
}
