// The chart information page (dialog 87) over the load-chart list: the
// chart's name and product and its source charts, two a page, a page of
// more than eight lines in two halves; a cursor is kept for every page
// reached so that paging back reads the source data from there again.
#include "frontend/info/wm_ldcha.h"
#include "frontend/info/wm_ldcha_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_utils.h"

#include "chart/ch2_resource.h"
#include "chart/cha_load.h"
#include "chart/chart_status.h"
#include "chart/popup/chart_popups.h"
#include "chart/xp/xp_s57cd.h"

#include <algorithm>
#include <cstring>
#include <string>

// Pages through the source charts behind one entry of the load-chart list. Opening remembers the
// caller's dialog, loads the chart's source data and texts, reads the first page and then puts the
// window up. A page is read by following a cursor through the source data, and the point where it
// stops is stored as the start of the next page, so only pages already reached can be read
// directly. Reading fills the shared entry table, and drawing flattens that table into lines and
// shows one half of them at a time. Paging moves through the halves first and changes the page
// after that.
int32_t LoadChartInfoOpen = 0;
int32_t SelChrtIndex = 0;
CurrPageInfoRecord CurrPageInfo;
SourceDataCtxInfoRecord SourceDataCtxInfo;
SourceEntryLines ChartInfoEntries[CHINFO_PAGE_ENTRIES];
int32_t ChartInfoEntryCount = 0;

namespace {

using namespace fe_setup;

constexpr int32_t kArea = 0;
constexpr int32_t kNameArea = 0, kProductArea = 1;
constexpr int32_t kLineFont = 10;
// A chart title of 20 characters fits its 140-pixel area in this font,
// clear of the product's area that starts 137 pixels along.
constexpr int32_t kTextFont = 2;
constexpr int32_t kHeadingX = 12, kHeadingY = 185;
// Lines go downwards from 170 in steps of 18, so the eighth one lies at 170 - 126 = 44.
constexpr int32_t kLineX = 12, kFirstLineY = 170, kLineStep = 18;
// The directions a caller may pass. Within this page kReset has a second use:
// fe_UpdateLoadChartInfo then keeps the half already chosen.
constexpr int32_t kReset = 0, kPageDown = 1, kPageUp = 2;
constexpr int32_t kFirstHalf = 1, kSecondHalf = 2, kNoHalf = 0;
constexpr const char* kHeading = "SOURCE NAUTICAL CHARTS";
constexpr const char* kIdentifierPrefix = "ID.: ";
constexpr const char* kAuthorityPrefix = "ISSUING AUTHORITY: ";
constexpr const char* kEditionPrefix = "EDI.DATE - NUM.: ";

// The chart's texts, in its language directory.
ResourceContext ChartTexts;
// Set when the chart's texts could be loaded. Without them no source entries are read, even if the
// source data itself is there.
int32_t TextsLoaded = 0;
// The dialog the list had when the page opened, given back on its close.
int32_t ReturnDialog = FE_DIALOG_LOAD_CONFIRM;
// Where the last page's reading stopped.
SourceDataCtx Reading{0, -1, 0, 0, 0, 0};

WD* window() { return &ChartInfoWD; }

// Gives null for an index outside the list, which the callers turn into empty texts or a page
// without entries.
const CartInfo* selectedChart()
{
    return SelChrtIndex >= 0 && SelChrtIndex < wm_ldcha::chartCount() ? &CartInfoArray.entries[SelChrtIndex]
                                                                        : nullptr;
}

// A source text in title case behind its prefix, cut into the entry's lines.
KtxStatus sourceText(uint16_t id, int32_t room, const char* prefix, SourceLines* lines, int32_t lineRoom)
{
    // One buffer size serves the three kinds of text, so the room passed in must not exceed
    // CHINFO_AUTHORITY_CHARS. The extra zeroed byte keeps the text terminated.
    uint8_t raw[CHINFO_AUTHORITY_CHARS + 1] = {};
    int32_t length = room;
    const KtxStatus read = ch2_GetResourceText(id, &ChartTexts, raw, &length);
    if (ktx_IsFatal(read)) {
        return read;
    }
    // A text that could not be read, short of a fatal error, counts as empty and leaves the prefix
    // alone. The clamp holds the copy below within the buffer, whatever length was returned.
    length = read == KTX_SUCCESS ? std::clamp(length, 0, room) : 0;
    char text[CHINFO_AUTHORITY_CHARS + 1] = {};
    std::memcpy(text, raw, static_cast<size_t>(length));
    char titled[CHINFO_AUTHORITY_CHARS + 1] = {};
    fe_ConvertToLowerString(text, titled);
    const std::string line = std::string(prefix) + titled;
    lines->count = fe_SplitInWord(line.c_str(), CHINFO_LINE_CHARS, lines->lines, lineRoom);
    return KTX_SUCCESS;
}

// Clears the entry first, so no lines of an earlier page remain in it. The three text ids are
// taken in a fixed order: identifier, authority, edition.
KtxStatus entryLines(const SourceDataEntry& entry, SourceEntryLines* lines)
{
    *lines = SourceEntryLines{};
    return fe_Chain(
        [&] { return sourceText(entry.texts[0], CHINFO_ID_CHARS, kIdentifierPrefix, &lines->identifier, CHINFO_ID_LINES); },
        [&] {
            return sourceText(entry.texts[1], CHINFO_AUTHORITY_CHARS, kAuthorityPrefix, &lines->authority,
                              CHINFO_AUTHORITY_LINES);
        },
        [&] {
            return sourceText(entry.texts[2], CHINFO_EDITION_CHARS, kEditionPrefix, &lines->edition,
                              CHINFO_EDITION_LINES);
        });
}

// The lines of the page's entries, in order.
int32_t pageLines(const char* out[CHINFO_PAGE_ENTRIES * (CHINFO_ID_LINES * 2 + CHINFO_EDITION_LINES)])
{
    int32_t n = 0;
    // The collected pointers lead into the entry table itself, so they hold only until the next
    // page is loaded.
    for (int32_t e = 0; e < ChartInfoEntryCount; ++e) {
        for (const SourceLines* text :
             {&ChartInfoEntries[e].identifier, &ChartInfoEntries[e].authority, &ChartInfoEntries[e].edition}) {
            for (int32_t i = 0; i < text->count; ++i) {
                out[n++] = text->lines[i];
            }
        }
    }
    return n;
}

// A text on a cleared area, the glyphs' cells left transparent.
KtxStatus printInArea(int32_t area, const char* text)
{
    FontSpec font{kTextFont, 1, 1, {0, 0}, 0};
    WinTransparency on{1, 0}, off{0, 0};
    return fe_Chain([&] { return WN_TAClearAll(window(), area, &scrfull); },
                    [&] { return WN_TASetTransparency(window(), area, &on); },
                    [&] { return WN_TAPrintString(window(), area, &font, 0, 2, text, &scrfull); },
                    [&] { return WN_TASetTransparency(window(), area, &off); });
}

KtxStatus drawNameAndProduct()
{
    const CartInfo* chart = selectedChart();
    // The title may fill its field without a terminating zero, so the length is bounded by the
    // size of the field. The product code is handled the same way.
    const std::string name = chart ? std::string(chart->title, strnlen(chart->title, sizeof chart->title)) : "";
    const std::string product = chart ? std::string(chart->code, strnlen(chart->code, sizeof chart->code)) : "";
    return fe_Chain([&] { return printInArea(kNameArea, name.c_str()); },
                    [&] { return printInArea(kProductArea, product.c_str()); });
}

// The slot's source data and texts from the first page on.
void startSourceData()
{
    SourceDataCtxInfo.page = 0;
    // The number of pages is not known yet. This upper limit stands until paging down meets an
    // empty page.
    SourceDataCtxInfo.lastPage = CHINFO_MAX_PAGES;
    const CartInfo* chart = selectedChart();
    // A slot of -1 marks a cursor that leads nowhere, so a page not yet reached reads no entries.
    std::fill(std::begin(SourceDataCtxInfo.cursors), std::end(SourceDataCtxInfo.cursors),
              SourceDataCtx{0, -1, 0, 0, 0, 0});
    SourceDataCtx& first = SourceDataCtxInfo.cursors[0];
    // Done before the early return, so the texts are in a defined state even when no chart is
    // selected.
    ctk2r_InitResourceContext(&ChartTexts);
    TextsLoaded = 0;
    if (!chart) {
        return;
    }
    // A chart without source data or texts shows its name alone.
    if (ch2_LoadSourceDataContext(chart->slot, &first) != KTX_SUCCESS) {
        first.slot = -1;
    }
    int32_t languages = 0;
    TextsLoaded = ctk2r_LoadResourceContext(&ChartTexts, chart->slot, &languages) == KTX_SUCCESS ? 1 : 0;
}

} // namespace

int32_t fe_GetLoadChartInfoStatus() { return LoadChartInfoOpen; }

KtxStatus fe_LoadSourceDataInfo(int32_t reload, int32_t* wrapped, int32_t* entries)
{
    *wrapped = 0;
    *entries = 0;
    ChartInfoEntryCount = 0;
    const int32_t page = std::clamp(SourceDataCtxInfo.page, 0, CHINFO_MAX_PAGES - 1);
    // With reload the reading starts at the cursor kept for the page; without it, it goes on from
    // where the last call stopped.
    if (reload) {
        Reading = SourceDataCtxInfo.cursors[page];
    }
    SourceDataCtx& cursor = Reading;
    for (int32_t e = 0; e < CHINFO_PAGE_ENTRIES && cursor.slot >= 0 && TextsLoaded; ++e) {
        SourceDataEntry entry{};
        // The last argument is 1 for the very first entry of the first page only, and 0 for the
        // entries that follow.
        const KtxStatus read = ch2_GetSourceData(&cursor, &entry, page == 0 && e == 0 ? 1 : 0);
        // The end of the source data, and a chart the reader finds damaged,
        // end the page.
        if (read != KTX_SUCCESS || ktx_IsFatal(entryLines(entry, &ChartInfoEntries[e]))) {
            break;
        }
        // Counted only after both the entry and its texts were read, so a half-read entry is not
        // shown.
        ++ChartInfoEntryCount;
    }
    *entries = ChartInfoEntryCount;
    *wrapped = ChartInfoEntryCount == 0 ? 1 : 0;
    // An empty page stores nothing, and the last possible page has no successor to store for.
    if (page + 1 < CHINFO_MAX_PAGES && ChartInfoEntryCount > 0) {
        SourceDataCtxInfo.cursors[page + 1] = cursor;
    }
    // Reports success even at the end of the data. Callers learn of an empty page from the wrapped
    // flag.
    return KTX_SUCCESS;
}

KtxStatus fe_UpdateLoadChartInfo(int32_t direction, int32_t entries)
{
    (void)entries;
    // The size counts the identifier's lines twice, the second time for the authority, so it is
    // enough only while CHINFO_AUTHORITY_LINES is no greater than CHINFO_ID_LINES.
    const char* lines[CHINFO_PAGE_ENTRIES * (CHINFO_ID_LINES * 2 + CHINFO_EDITION_LINES)];
    const int32_t count = pageLines(lines);
    CurrPageInfo.twoHalves = count > CHINFO_PAGE_LINES ? 1 : 0;
    // Paging up enters a page at its second half, so that the lines come in reverse order of
    // paging down. Otherwise the first half is taken, except on a reset with a half already chosen
    // on a page that has two.
    if (direction == kPageUp && CurrPageInfo.twoHalves) {
        CurrPageInfo.half = kSecondHalf;
    } else if (direction != kReset || CurrPageInfo.half == kNoHalf || !CurrPageInfo.twoHalves) {
        CurrPageInfo.half = kFirstHalf;
    }
    // With twelve lines the first half shows 0 to 7 and the second 8 to 11.
    const int32_t first = CurrPageInfo.half == kSecondHalf ? CHINFO_PAGE_LINES : 0;
    KtxStatus result = fe_Chain([] { return WN_WinRefresh(window(), 0, &scrfull); },
                                [] { return WN_DAClearAll(window(), kArea, &scrfull); },
                                [] { return print(window(), kArea, kLineFont, kHeadingX, kHeadingY, kHeading, kNavy); });
    for (int32_t i = 0; i < CHINFO_PAGE_LINES && first + i < count && !ktx_IsFatal(result); ++i) {
        result = print(window(), kArea, kLineFont, kLineX, kFirstLineY - kLineStep * i, lines[first + i], kNavy);
    }
    // The window is refreshed even if drawing failed, but the drawing error is the one returned.
    const KtxStatus refreshed = WN_WinRefresh(window(), 1, &scrfull);
    return ktx_IsFatal(result) ? result : refreshed;
}

KtxStatus fe_LoadChartInfoMoveOptEvent(FrontEndDBase* db, int32_t direction)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    int32_t wrapped = 0;
    int32_t entries = 0;
    switch (direction) {
    case kPageDown:
        // The second half is already in the entry table, so it is drawn without reading anything.
        if (CurrPageInfo.twoHalves && CurrPageInfo.half == kFirstHalf) {
            CurrPageInfo.half = kSecondHalf;
            return fe_UpdateLoadChartInfo(kReset, ChartInfoEntryCount);
        }
        if (SourceDataCtxInfo.page + 1 < std::min(SourceDataCtxInfo.lastPage, CHINFO_MAX_PAGES)) {
            ++SourceDataCtxInfo.page;
            fe_LoadSourceDataInfo(1, &wrapped, &entries);
            if (!wrapped) {
                return fe_UpdateLoadChartInfo(kPageDown, entries);
            }
            // The page just tried was empty, so it becomes the limit. With three filled pages,
            // going down from page 2 finds page 3 empty and sets the limit to 3; from then on page
            // 2 leads straight back to page 0.
            SourceDataCtxInfo.lastPage = SourceDataCtxInfo.page;
        }
        // After the last page: the first again.
        SourceDataCtxInfo.page = 0;
        // The empty page has wiped the entry table, so the first page has to be read again and not
        // just redrawn.
        fe_LoadSourceDataInfo(1, &wrapped, &entries);
        return fe_UpdateLoadChartInfo(kPageDown, entries);
    case kPageUp:
        if (CurrPageInfo.twoHalves && CurrPageInfo.half == kSecondHalf) {
            CurrPageInfo.half = kFirstHalf;
            return fe_UpdateLoadChartInfo(kReset, ChartInfoEntryCount);
        }
        // Paging up stops at the first page and does not go round to the last.
        if (SourceDataCtxInfo.page == 0) {
            return KTX_SUCCESS;
        }
        --SourceDataCtxInfo.page;
        fe_LoadSourceDataInfo(1, &wrapped, &entries);
        return fe_UpdateLoadChartInfo(kPageUp, entries);
    default:
        // Any other direction starts afresh at the first page. Clearing the half afterwards makes
        // the drawing begin with the first one.
        SourceDataCtxInfo.page = 0;
        fe_LoadSourceDataInfo(1, &wrapped, &entries);
        CurrPageInfo.half = kNoHalf;
        return fe_UpdateLoadChartInfo(kReset, entries);
    }
}

KtxStatus fe_OpenLoadChartInfo(FrontEndDBase* db, int32_t chart)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Refused before anything is changed; otherwise the page would store its own dialog as the one
    // to return to.
    if (LoadChartInfoOpen) {
        return LDCHA_ALREADY_OPEN;
    }
    ReturnDialog = db->optEvent.dialogId;
    db->optEvent.dialogId = FE_DIALOG_LOAD_CHART_INFO;
    SelChrtIndex = chart;
    CurrPageInfo = {kNoHalf, 0};
    KtxStatus result = OperationInProgress_OpenInCenter();
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Must come before the first move, which reads from the cursor and texts set up here.
    startSourceData();
    result = fe_Chain([db] { return fe_LoadChartInfoMoveOptEvent(db, kReset); },
                      [] { return drawNameAndProduct(); });
    // The progress notice is closed whether or not loading worked, and before the page's own
    // window goes up. The loading status is put first in the chain that follows.
    const KtxStatus closed = OperationInProgress_Close();
    result = fe_Chain([&] { return result; }, [&] { return closed; }, [] { return openAt(window(), 0, 0); });
    // The page counts as open only when its window is really up, so after a failure it can be
    // opened again.
    if (!ktx_IsFatal(result)) {
        LoadChartInfoOpen = 1;
        // The list below gives the keys away.
        wm_DrawSelectBar(wm_ldcha::SelectedRow, 0);
    }
    return result;
}

KtxStatus fe_CloseLoadChartInfo(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (!LoadChartInfoOpen) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = closeIfShown(window());
    // If the window could not be taken away, the page stays marked as open and closing can be
    // tried again.
    if (ktx_IsFatal(result)) {
        return result;
    }
    LoadChartInfoOpen = 0;
    // Back to the dialog the list had: 51 from the setup, 50 without it.
    db->optEvent.dialogId = ReturnDialog == FE_DIALOG_LOAD_CHART ? FE_DIALOG_LOAD_CHART : FE_DIALOG_LOAD_CONFIRM;
    // Gives the list its select bar back, undoing the call with 0 made on opening.
    return wm_DrawSelectBar(wm_ldcha::SelectedRow, 1);
}
