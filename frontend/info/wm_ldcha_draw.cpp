// The load-chart list's drawing and paging: the title row, the rows of the
// current page shown from the horizontal scroll, the selection bar, and the
// scroll bars following the page.
#include "frontend/info/wm_ldcha.h"
#include "frontend/info/wm_ldcha_internal.h"

#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_settings.h"

#include "chart/cha_load.h"

#include <algorithm>
#include <cstring>
#include <string>

// Turns the chart list into text and draws it one page at a time. A page change runs from
// wm_LDCHA_ChangePage through wm_LDCHA_ResetPage, which counts the rows, to wm_LDCHA_PrintPage and
// the selection bar. Row text is built anew from CartInfoArray whenever a row is drawn, and title
// and rows are cut by the same shownPart, which keeps their columns aligned. LoadContext,
// SelectedRow and NrScroll hold the position these steps share; wm_LDCHA_InitContext must set the
// page count first.
LoadContextRecord LoadContext;
int32_t NrScroll = 0;
char ChartFileText[LDCHA_TEXT_CHARS + 1];
ScrollBar ChartListVertSB;
ScrollBar ChartListHorzSB;
SbListState ChartListVertInfo;
SbListState ChartListHorzInfo;

namespace {

using namespace fe_setup;

constexpr int32_t kArea = 0;
constexpr int32_t kRowFont = 10;
constexpr int32_t kTitleFont = 4;
constexpr int32_t kTitleY = 99;
constexpr int32_t kTitleLineY = 97;
constexpr int32_t kAreaWidth = 207;
constexpr int32_t kTextX = 2;
constexpr int32_t kFirstRowY = 79;
constexpr int32_t kRowStep = 19;
constexpr int32_t kBarX = 1, kBarWidth = 205, kBarHeight = 15;
constexpr uint16_t kGrey = 0x8410;
// The edition date's sixth character, a blank on some cards.
constexpr int32_t kEditionBlankAt = 5;
// Title texts.
constexpr int32_t kTextChartName = 296, kTextCode = 297, kTextEditionDate = 298, kTextCurrentDate = 299,
                  kTextDatum = 295;

WD* window() { return &LoDiChartWD; }

// A card text of a fixed field, without reading past the field.
std::string field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void padTo(std::string& text, size_t column)
{
    // Text already past the column is not cut; it pushes what follows to the right.
    if (text.size() < column) {
        text.append(column - text.size(), ' ');
    }
}

std::string datumText(uint32_t datum)
{
    switch (datum) {
    case 1: return "Local";
    case 2: return "WGS84";
    case 3: return "NAD27";
    default: return "-----";
    }
}

// The name of the chart in use, kept in the settings page.
std::string chartInUse(const FrontEndDBase* db)
{
    // Database is null until the list is first opened; the empty name returned then marks no
    // chart.
    return db && db->settings ? field(reinterpret_cast<const char*>(db->settings + PC_CARD_IDENTITY), CFA_CHART_NAME_CHARS + 1)
              : std::string();
}

// The part of a line the horizontal scroll shows.
std::string shownPart(const std::string& line)
{
    // Eight characters a step, so 40 at most. A line that ends before the start gives an empty
    // text, as substr would throw for a start beyond the end.
    const size_t from = static_cast<size_t>(LDCHA_SCROLL_CHARS * std::clamp(NrScroll, 0, LDCHA_SCROLL_STEPS));
    return from < line.size() ? line.substr(from) : std::string();
}

// Y falls as the row number rises: rows 0 to 4 lie at 79, 60, 41, 22 and 3, below the title at 99.
int32_t rowY(int32_t row) { return kFirstRowY - kRowStep * row; }

KtxStatus printRow(int32_t row, uint16_t colour)
{
    char text[LDCHA_TEXT_CHARS + 1];
    Fe_CopyChartDetailsToText(LoadContext.page * LDCHA_ROWS + row, text);
    return print(window(), kArea, kRowFont, kTextX, rowY(row), text, colour);
}

} // namespace

FrontEndDBase* wm_ldcha::Database = nullptr;
int32_t wm_ldcha::SelectedRow = 0;

int32_t wm_ldcha::chartCount() { return std::clamp(CartInfoArray.count, 0, CFA_CHART_LIST_ENTRIES); }

// `text` must hold LDCHA_TEXT_CHARS + 1 bytes. An index outside the list leaves it empty and
// ChartFileText unchanged.
void Fe_CopyChartDetailsToText(int32_t index, char* text)
{
    text[0] = '\0';
    if (index < 0 || index >= wm_ldcha::chartCount()) {
        return;
    }
    const CartInfo& chart = CartInfoArray.entries[index];
    const std::string code = field(chart.name, sizeof chart.name);
    // The star or blank takes column 0, so the title has 23 characters before the code column. An
    // empty code is never marked, as it would equal an empty settings name.
    std::string line = !code.empty() && code == chartInUse(wm_ldcha::Database) ? "*" : " ";
    line += field(chart.title, sizeof chart.title);
    padTo(line, LDCHA_CODE_COLUMN);
    line += code;
    padTo(line, LDCHA_EDITION_COLUMN);
    std::string edition = field(chart.firstDate, sizeof chart.firstDate);
    if (edition.size() > kEditionBlankAt && edition[kEditionBlankAt] == ' ') {
        edition[kEditionBlankAt] = '0';
    }
    line += edition;
    padTo(line, LDCHA_CURRENT_COLUMN);
    line += field(chart.secondDate, sizeof chart.secondDate);
    padTo(line, LDCHA_DATUM_COLUMN);
    line += datumText(chart.horizontalDatum);
    // Scrolled first and cut afterwards: at step 2 the text starts at character 16, and the code
    // from column 24 appears at column 8.
    const std::string shown = shownPart(line).substr(0, LDCHA_TEXT_CHARS);
    std::memcpy(text, shown.c_str(), shown.size() + 1);
    std::memcpy(ChartFileText, text, shown.size() + 1);
}

KtxStatus wm_LDCHA_InitContext(int32_t count)
{
    // Rounds up: 11 charts make (11 + 4) / 5 = 3 pages, and no charts make 0.
    LoadContext.pages = (std::max(count, 0) + LDCHA_ROWS - 1) / LDCHA_ROWS;
    LoadContext.page = 0;
    LoadContext.rows = std::min(std::max(count, 0), LDCHA_ROWS);
    return KTX_SUCCESS;
}

KtxStatus wm_LDCHA_ResetPage()
{
    // With 11 charts, page 2 has 11 - 10 = 1 row left, while a full page is held at 5.
    const int32_t rest = wm_ldcha::chartCount() - LoadContext.page * LDCHA_ROWS;
    LoadContext.rows = std::clamp(rest, 0, LDCHA_ROWS);
    ChartListVertInfo = {wm_ldcha::chartCount(), LoadContext.rows, LoadContext.page * LDCHA_ROWS, 0, 1, 1};
    return ScrollBar_Init(&ChartListVertSB, WEX_SB_VERTICAL | WEX_SB_FROM_UPPER_LEFT, &ChartListVertInfo);
}

KtxStatus wm_LDCHA_DrawPageTitle()
{
    std::string title = " ";
    // Each entry is the column where the next title begins; the closing 0 adds no padding after
    // the last one.
    const int32_t columns[] = {LDCHA_CODE_COLUMN, LDCHA_EDITION_COLUMN, LDCHA_CURRENT_COLUMN, LDCHA_DATUM_COLUMN, 0};
    const int32_t codes[] = {kTextChartName, kTextCode, kTextEditionDate, kTextCurrentDate, kTextDatum};
    for (size_t i = 0; i < std::size(codes); ++i) {
        char text[64];
        langText(codes[i], text, sizeof text);
        title += text;
        padTo(title, static_cast<size_t>(columns[i]));
    }
    DaLine rule{0, kTitleLineY, kAreaWidth, 0};
    return fe_Chain([&] { return print(window(), kArea, kTitleFont, kTextX, kTitleY, shownPart(title).c_str(), kNavy); },
                    [] { return ink(window(), kArea, kGrey); },
                    [&] { return WN_DADrawLine(window(), kArea, &rule, &scrfull); });
}

KtxStatus wm_LDCHA_PrintPage()
{
    KtxStatus result = fe_Chain([] { return WN_WinRefresh(window(), 0, &scrfull); },
                                [] { return WN_DAClearAll(window(), kArea, &scrfull); },
                                [] { return wm_LDCHA_DrawPageTitle(); });
    for (int32_t row = 0; row < LoadContext.rows && !ktx_IsFatal(result); ++row) {
        result = printRow(row, kNavy);
    }
    // Runs even after a failed row, so the refresh switched to 0 at the start does not stay that
    // way; the earlier fatal result is still the one returned.
    const KtxStatus refreshed = WN_WinRefresh(window(), 1, &scrfull);
    return ktx_IsFatal(result) ? result : refreshed;
}

KtxStatus wm_DrawSelectBar(int32_t row, int32_t focused)
{
    if (row < 0 || row >= LoadContext.rows) {
        return KTX_SUCCESS;
    }
    const uint16_t background = focused ? kNavy : kWhite;
    const uint16_t text = focused ? kYellow : kNavy;
    // The box covers the row's text, so the row is printed again on top in the matching colour.
    return fe_Chain([=] { return fillBox(window(), kArea, kBarX, rowY(row) + 1, kBarWidth, kBarHeight, background); },
                    [=] { return printRow(row, text); });
}

KtxStatus wm_LDCHA_ChangePage(int32_t page, int32_t row)
{
    // Without pages this settles on page 0. The rows must be counted before printing and
    // selecting, as both are limited by LoadContext.rows.
    LoadContext.page = std::clamp(page, 0, std::max(LoadContext.pages - 1, 0));
    return fe_Chain([] { return wm_LDCHA_ResetPage(); }, [] { return wm_LDCHA_PrintPage(); },
                    [=] { return wm_ldcha::selectRow(row); });
}

KtxStatus wm_ldcha::selectRow(int32_t row)
{
    // Uses the old SelectedRow, so it comes before the assignment. After a change to a shorter
    // page that row may not exist, and wm_DrawSelectBar then draws nothing; the new row is clamped
    // to the last one present.
    const KtxStatus cleared = wm_DrawSelectBar(SelectedRow, 0);
    if (ktx_IsFatal(cleared)) {
        return cleared;
    }
    SelectedRow = std::clamp(row, 0, std::max(LoadContext.rows - 1, 0));
    return wm_DrawSelectBar(SelectedRow, focused());
}

KtxStatus wm_ldcha::scrollTo(int32_t steps)
{
    NrScroll = std::clamp(steps, 0, LDCHA_SCROLL_STEPS);
    // Step 5 gives 55, and one more step of 11 reaches the range of 66, so the last position ends
    // at the end of the bar.
    ChartListHorzInfo.first = std::clamp(NrScroll * LDCHA_HORZ_STEP, 0, LDCHA_HORZ_RANGE);
    return wex_SBHScroll(&ChartListHorzSB, WEX_SB_HORIZONTAL_KEYS);
}
