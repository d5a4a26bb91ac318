// Window 0, the point-of-interest categories: the category table built at
// start-up, the travel mode's choice of categories, the window's layout,
// drawing, paging and keys, and the nearest-POI search of the chosen
// category.
#include "road/gui/PoiCategoriesWin.h"

#include "road/core/CNewRVXController.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/app/road_bitmaps.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/PageList.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/MAPDE.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace listwin;

// Shows the point-of-interest categories of the present travel mode and starts the nearest-POI
// search for the one confirmed. wm_PoiCategoriesLoad must fill categoryTable first; a row holds an
// item number, which modeItems turns into a table index, so the count and the rows both follow the
// travel mode. The page is kept in g_SharedPageList, which lives outside this window and is
// therefore set up anew whenever the window opens or takes the focus. Keys change that page, then
// the bars are moved and the rows drawn over them. A confirmed row leaves its category in
// selectedCategory, and the search closes the window before it runs.
constexpr int32_t kWidth = 240;
constexpr int32_t kFullHeight = 290;
constexpr int32_t kHelpBarHeight = 40;
// The rows that fit the list area at 20 pixels each: 13 take 260 of its 265, and with the help
// bars' 40 pixels gone 11 take 220 of 225.
constexpr int32_t kRows = 13;
constexpr int32_t kRowsWithHelpBars = 11;
constexpr int32_t kVisibleChars = 20;
constexpr int32_t kRowWidth = 215;
constexpr int32_t kRowHeight = 20;
constexpr int32_t kBarHeight = 20;
constexpr int32_t kIconX = 5;
constexpr int32_t kIconRise = 3;
constexpr int32_t kNameX = 30;
constexpr int32_t kNameRise = 1;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint8_t kIconTable = rvxbmp::kSymbolTable;
constexpr int32_t kFont = 3;


constexpr int32_t kTextSearching = 107;
constexpr int32_t kTextNotFound = 106;
constexpr int32_t kTextWithinRange = 95;
constexpr int32_t kSearchingX = 65;
constexpr int32_t kSearchingY = 160;
constexpr int32_t kSearchingWidth = 120;
constexpr int32_t kNotFoundWidth = 230;

// The travel modes' category orders: car and walking 0-57, the outdoor
// modes 58-75 and 77.
constexpr int32_t kRoadCategories = 58;
constexpr int32_t kOutdoorFirst = 58;
constexpr int32_t kOutdoorLast = 75;
// Listed after index 75, so index 76 is left out of the window.
constexpr int32_t kOutdoorExtra = 77;
// The upper bound for category ids in wm_PoiCatNamesForList, which filters by one unbroken range
// of ids and not by table index.
constexpr int32_t kOutdoorIdLast = 77;

std::vector<POICATEGORY> categoryTable;
// Entry n belongs to table record n; wm_PoiCategoriesLoad adds entries when the icons read are
// fewer than the categories.
std::vector<int32_t> iconList;

uint8_t open = 0;
// The upper end of the rows' y values: the first row lies one row height below it and each further
// row another 20 less.
int16_t listBaseLine = 0;
// The low 16 bits of the chosen category's id, not its row or table index.
int16_t selectedCategory = 0;
// The window's y as the layout set it; opening and closing both use it, so they name the same
// place.
int32_t openY = 0;

// ---- The window's descriptor, its heights set by the layout ----
uint32_t windowPixels[kWidth * kFullHeight / 2];
WnInit windowInit = panel_Window(0, 0, kWidth, kFullHeight, kPanel);
ListWidgets widgets;
WD windowFrame;

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }
int32_t helpBarHeight() { return helpBars() ? kHelpBarHeight : 0; }
int32_t rowsPerPage() { return helpBars() ? kRowsWithHelpBars : kRows; }

// The table indexes window 0 lists in the current travel mode, those the
// table holds.
std::vector<int32_t> modeItems()
{
    const auto size = static_cast<int32_t>(std::min<size_t>(categoryTable.size(), INT16_MAX));
    std::vector<int32_t> items;
    // Leaves out indexes the table does not reach: with 60 records an outdoor mode lists only 58
    // and 59.
    auto add = [&](int32_t index) {
        if (index < size) {
            items.push_back(index);
        }
    };
    // With a full table modes 5 to 7 give 19 items, 58 to 75 and then 77, so item 18 stands for
    // table index 77. A mode not named here lists the whole table.
    switch (wm_GetSetupMode()) {
    case 3:
    case 4:
        for (int32_t i = 0; i < kRoadCategories; ++i) {
            add(i);
        }
        break;
    case 5:
    case 6:
    case 7:
        for (int32_t i = kOutdoorFirst; i <= kOutdoorLast; ++i) {
            add(i);
        }
        add(kOutdoorExtra);
        break;
    default:
        for (int32_t i = 0; i < size; ++i) {
            add(i);
        }
    }
    return items;
}

const POICATEGORY* itemRecord(int32_t item)
{
    const std::vector<int32_t> items = modeItems();
    // The pointer leads into categoryTable and holds only until wm_PoiCategoriesLoad clears it. An
    // item outside the mode's list gives null.
    return item >= 0 && static_cast<size_t>(item) < items.size() ? &categoryTable[items[item]] : nullptr;
}

std::string poiTheme()
{
    RVX_MAP_VARIABLES* variables = wm_GetMapVariables();
    return variables ? variables->DefaultPoiTheme : std::string();
}

KtxStatus refresh(int32_t mode) { return WN_WinRefresh(&windowFrame, mode, &scrfull); }

KtxStatus setKey(uint16_t colour)
{
    // wm_PoiCategoriesDraw switches this colour twice in a row's drawing: grey for the icon, white
    // for the name.
    WinTransparency transparency{1, colour};
    return WN_DASetTransparency(&windowFrame, 0, &transparency);
}

KtxStatus setColour(uint16_t colour)
{
    WinColorInput input{kDrawingSlot, colour};
    return WN_DASetColor(&windowFrame, 0, &input, &scrfull);
}

void initPage()
{
    // Highlights row 1; a caller that wants no highlight sets currentRow to 0 afterwards.
    pagelist_Init(rowsPerPage(), wm_CategoryCount(), kVisibleChars, 1, 0, kRowWidth, kRowHeight, &g_SharedPageList);
}

// Both ranges from the items and the names on the page, both bars sized.
KtxStatus initBars()
{
    const int32_t count = wm_CategoryCount();
    // An empty list still gets a count of 1.
    widgets.verticalRange = {count > 0 ? count : 1, rowsPerPage(), 0, 0, 0, 1};
    // The longest name is taken from the rows on the page, so initPage has to run before this.
    widgets.horizontalRange = {wm_PoiCategoriesLongestName(), kVisibleChars, 0, 0, 0, 1};
    return widgets.AttachBars(&windowFrame);
}

// Runs the steps in order until one fails: that failure, or the last
// step's result.
template <typename... Steps>
KtxStatus chain(Steps... steps)
{
    // The steps run from left to right, and after a fatal result the rest are not called. A result
    // that is not fatal is replaced by the next step's, so only the last one survives.
    KtxStatus result = KTX_SUCCESS;
    ((result = ktx_IsFatal(result) ? result : steps()), ...);
    return result;
}

const WinInitInfo* describe(int32_t a)
{
    // a is the height given up to the help bars. With 40 the window starts at y 40, is 250 high
    // and its list area 225; the bar parts and two of the arrows move by the same 40.
    windowInit.y = a;
    windowInit.height = kFullHeight - a;
    widgets.areaInit[0] = listArea(5, 20, 216, 265 - a, kWhite);
    widgets.rectangleInits[0] = barPart(222, 3, 15, 280 - a);
    widgets.rectangleInits[1] = barPart(222, 272 - a, 15, 15);
    widgets.rectangleInits[2] = barPart(222, 3, 15, 15);
    widgets.rectangleInits[3] = barPart(222, 18, 15, 254 - a);
    widgets.rectangleInits[4] = barPart(222, 257 - a, 15, 15, true);
    widgets.rectangleInits[5] = barPart(3, 3, 213, 16);
    widgets.rectangleInits[6] = barPart(3, 3, 15, 16);
    widgets.rectangleInits[7] = barPart(206, 3, 15, 16);
    widgets.rectangleInits[8] = barPart(18, 3, 188, 16);
    widgets.rectangleInits[9] = barPart(18, 3, 15, 16, true);
    widgets.arrowInits[0] = arrow(227, 275 - a, 0);
    widgets.arrowInits[1] = arrow(227, 7, 1);
    widgets.arrowInits[2] = arrow(6, 7, 2);
    widgets.arrowInits[3] = arrow(210, 7, 3);
    return widgets.Describe(&windowInit, windowPixels);
}

// One row up or down; past the page's ends the previous or next page,
// wrapping; up on the list's first row hands the focus back to the goto
// menu.
KtxStatus moveRow(int32_t direction)
{
    PAGELIST& page = g_SharedPageList;
    if (direction < 0) {
        // Row 0 stands for no highlight, so the redraw after the menu has reopened shows the list
        // without its bar.
        if (page.currentRow == 1 && page.itemIndex[0] == 0) {
            page.currentRow = 0;
            return chain([] { return wm_GotoMenuReopen(); }, [] { return wm_PoiCategoriesDraw(); });
        }
        if (page.currentRow > 1) {
            --page.currentRow;
            return wm_PoiCategoriesDraw();
        }
        return wm_PoiCategoriesPage(-1);
    }
    // visibleRows and not the page size is the limit, so on a short last page the move goes on
    // from the last filled row.
    if (page.currentRow < page.visibleRows) {
        ++page.currentRow;
        return wm_PoiCategoriesDraw();
    }
    return wm_PoiCategoriesPage(1);
}

KtxStatus scrollSideways(int32_t right)
{
    // At the end of the text neither the bar nor the rows are touched. Otherwise the bar steps
    // first, because a moving thumb clears the rows.
    if (!pagelist_ScrollText(&g_SharedPageList, nullptr, right, PAGELIST_CATEGORIES)) {
        return KTX_SUCCESS;
    }
    return chain([right] { return scrollbar_Step(&widgets.horizontalBar, &widgets.horizontalRange, right); },
                 [] { return wm_PoiCategoriesDraw(); });
}

} // namespace

const std::vector<POICATEGORY>& wm_PoiCategoryTable() { return categoryTable; }
const std::vector<int32_t>& wm_CategoryIconList() { return iconList; }
bool wm_PoiCategoriesIsOpen() { return open != 0; }
int16_t wm_PoiCategoriesSelected() { return selectedCategory; }

const char* wm_PoiCategoryNameAt(int32_t item)
{
    // item is a place in the present mode's list, so the same number may name another category
    // after the mode changes.
    const POICATEGORY* record = itemRecord(item);
    return record ? record->categoryName : nullptr;
}

RVX_MAP_VARIABLES* wm_GetMapVariables()
{
    CNewRVXController* controller = GetController();
    return controller ? controller->GetMapVariables() : nullptr;
}

std::string* wm_GetMapVariableText()
{
    RVX_MAP_VARIABLES* variables = wm_GetMapVariables();
    // Points at the controller's own DefaultTownsTheme, not at a copy: writing through it changes
    // the map variables.
    return variables ? &variables->DefaultTownsTheme : nullptr;
}

uint32_t wm_PoiCategoriesLoad(const std::string& dataFolder)
{
    // Cleared before the reading, so a failed reading leaves an empty table and not the old one.
    categoryTable.clear();
    const std::string theme = poiTheme();
    std::vector<MYSTRING> names;
    std::vector<int32_t> ids;
    // The -1 stands where wm_PoiCatNamesForList passes its city.
    const ERRORCODE listed = MAPDATAREADER_GetPoiCategoryList(-1, theme, &names, &ids);
    if (listed != 1) {
        return static_cast<uint32_t>(listed);
    }
    // The icons have to be there before the loop, which takes each record's icon number from them.
    wm_ReadCategoryIcons(dataFolder, &iconList);
    // The shorter of the two lists decides, so that a record has both a name and an id; the cap
    // matches the one in modeItems.
    const size_t count = std::min({names.size(), ids.size(), size_t{INT16_MAX}});
    for (size_t n = 0; n < count; ++n) {
        POICATEGORY record{};
        // record{} has zeroed the name and the copy stops one character short, so a name that is
        // cut still ends in a null.
        std::strncpy(record.categoryName, names[n].c_str(), POICATEGORY_NAME_CHARS - 1);
        record.categoryId = ids[n];
        if (n < iconList.size()) {
            record.iconNumber = iconList[n];
        } else {
            // Without an icon of its own a category takes its index as the number: with 50 icons
            // and 60 names, records 50 to 59 get 50 to 59.
            record.iconNumber = static_cast<int32_t>(n);
            iconList.push_back(record.iconNumber);
        }
        categoryTable.push_back(record);
    }
    // After the loop, so that the numbers added there are published too.
    wm_PublishCategoryIcons();
    return static_cast<uint32_t>(listed);
}

uint32_t wm_PublishCategoryIcons()
{
    return static_cast<uint32_t>(MAPDE_SetThemeSymbols(poiTheme(), &iconList));
}

// Counts what the present travel mode lists, not the whole table. The list is built again on every
// call, so a change of mode shows at once.
int32_t wm_CategoryCount() { return static_cast<int32_t>(modeItems().size()); }

int32_t wm_PoiCategoriesLongestName()
{
    // Starts at 1, so that an empty page still gives the horizontal bar a length. Only the names
    // on the page are measured, and the answer changes from page to page.
    int32_t longest = 1;
    const int32_t rows = std::clamp(g_SharedPageList.visibleRows, 0, PAGELIST_MAX_ROWS);
    for (int32_t i = 0; i < rows; ++i) {
        if (const char* name = wm_PoiCategoryNameAt(g_SharedPageList.itemIndex[i])) {
            longest = std::max(longest, static_cast<int32_t>(std::strlen(name)));
        }
    }
    return longest;
}

uint32_t wm_Win0Create() { return WN_WinCreate(&windowFrame, describe(helpBarHeight())); }

uint32_t wm_PoiCategoriesLayout(int32_t a)
{
    // Also fills widgets.info, which wm_PoiCategoriesOpen hands to WN_WinCreate right after the
    // layout.
    describe(a);
    openY = a;
    // With a = 0 the first row is drawn at 244 and the thirteenth at 244 - 240 = 4; with a = 40
    // the first is at 204 and the eleventh again at 4.
    listBaseLine = static_cast<int16_t>(264 - a);
    // Only when a strip is left for the help bars; closing the window makes the matching call with
    // 1.
    return a > 0 ? wm_ListLegendBarShowHide(0) : KTX_SUCCESS;
}

uint32_t wm_PoiCategoriesDraw()
{
    const PAGELIST& page = g_SharedPageList;
    // Taken once for all the rows; itemRecord would build the list again for each of them.
    const std::vector<int32_t> items = modeItems();
    KtxStatus result = chain([] { return refresh(0); }, [] { return WN_DAClearAll(&windowFrame, 0, &scrfull); });
    int32_t y = listBaseLine - page.rowHeight;
    const int32_t rows = std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS);
    for (int32_t i = 0; i < rows && !ktx_IsFatal(result); ++i, y -= page.rowHeight) {
        const int32_t item = page.itemIndex[i];
        // The shared page may hold items the present mode does not list. Such a row stays empty,
        // but y still moves on, so the rows after it keep their places.
        if (item < 0 || static_cast<size_t>(item) >= items.size()) {
            continue;
        }
        const POICATEGORY& record = categoryTable[items[item]];
        // currentRow counts from 1, so with 0 no row matches and none is highlighted.
        const bool highlighted = i == page.currentRow - 1;
        DaBitmap icon{kIconTable, rvxbmp::CategorySymbol(record.iconNumber), 1, 1};
        FontSpec font{kFont, 1, 1, {0, 0}, 0};
        // A named string that lasts through the printing, since pagelist_TextFrom returns a
        // pointer into it.
        const std::string name = record.categoryName;
        result = chain(
            [&] {
                if (!highlighted) {
                    return KTX_SUCCESS;
                }
                // The bar is painted before the icon and the name, which would otherwise vanish
                // beneath it.
                WglRect bar{1, y, page.rowWidth, kBarHeight};
                return chain([] { return setColour(kNavy); },
                             [&] { return WN_DADrawRectangle(&windowFrame, 0, &bar, &scrfull); });
            },
            [&] { return setColour(highlighted ? kYellow : kNavy); }, [] { return setKey(kGrey); },
            [&] { return WN_DADrawBitmap(&windowFrame, 0, kIconX, y + kIconRise, &icon, &scrfull); },
            [] { return setKey(kWhite); },
            [&] {
                return WN_DAPrintString(&windowFrame, 0, &font, kNameX, y + kNameRise,
                                        pagelist_TextFrom(name, page.textOffset), &scrfull);
            });
    }
    // Starting from the loop's result keeps a failed row's status and skips the last refresh in
    // that case.
    return chain([result] { return result; }, [] { return refresh(0); });
}

uint32_t wm_PoiCategoriesPage(int32_t direction)
{
    const int32_t count = wm_CategoryCount();
    if (direction > 0) {
        // No further page: start again from the first item, with row 1 highlighted.
        if (!pagelist_NextPage(&g_SharedPageList, count)) {
            setKey(kWhite);
            initPage();
        }
    } else if (!pagelist_PrevPage(&g_SharedPageList, count)) {
        // Before the first page comes the last one, with its last row highlighted.
        pagelist_LastPage(&g_SharedPageList, count);
    }
    // A thumb that moves redraws the window's DrawArea empty: the bars
    // first, the rows over them.
    return chain(
        [] { return scrollbar_SetPos(g_SharedPageList.itemIndex[0], &widgets.verticalBar, &widgets.verticalRange); },
        [] {
            // The new page has other names, so the horizontal range is made anew with its thumb at
            // the start.
            widgets.horizontalRange = {wm_PoiCategoriesLongestName(), kVisibleChars, 0, 0, 0, 1};
            return ScrollBar_Init(&widgets.horizontalBar, PAGELIST_HORIZONTAL_BAR, &widgets.horizontalRange);
        },
        [] { return wm_PoiCategoriesDraw(); });
}

uint32_t wm_PoiCategoriesOpen(int32_t mode)
{
    // Mode 0 opens the window and 1 closes it; 2 and 3 give the focus to the open window, 2 with
    // the first row highlighted and 3 with none. A mode that does not fit the present state does
    // nothing and succeeds.
    switch (mode) {
    case 0:
        if (open) {
            return KTX_SUCCESS;
        }
        open = 1;
        // The order matters: the layout fills the description WN_WinCreate reads, the page must
        // exist before the bars are sized from it, and the rows are drawn after the bars. The
        // window opens last, already filled.
        return chain([] { return wm_PoiCategoriesLayout(helpBarHeight()); },
                     [] { return WN_WinCreate(&windowFrame, &widgets.info); }, [] { return setKey(kWhite); },
                     [] {
                         initPage();
                         // The window opens without a highlight; mode 2 gives it one.
                         g_SharedPageList.currentRow = 0;
                         return initBars();
                     },
                     [] { return wm_PoiCategoriesDraw(); },
                     [] { return WN_WinOpen(&windowFrame, 0, openY, &scrfull); });
    case 1:
        if (!open) {
            return KTX_SUCCESS;
        }
        open = 0;
        return chain([] { return WN_WinClose(&windowFrame, 0, openY, &scrfull); },
                     [] { return helpBars() ? wm_ListLegendBarShowHide(1) : KTX_SUCCESS; });
    case 2:
    case 3:
        if (!open) {
            return KTX_SUCCESS;
        }
        return chain([] { return refresh(0); },
                     [] {
                         initPage();
                         return initBars();
                     },
                     [] { return setKey(kWhite); },
                     [mode] {
                         initPage();
                         if (mode == 3) {
                             // After initPage, which has just highlighted row 1.
                             g_SharedPageList.currentRow = 0;
                         }
                         return wm_PoiCategoriesDraw();
                     },
                     [] { return refresh(1); },
                     [] {
                         // Last in the chain, so a fatal result before it leaves the current
                         // window as it was.
                         wm_SetCurrentWindow(WINID_POI_CATEGORIES);
                         return KTX_SUCCESS;
                     });
    default:
        return KTX_SUCCESS;
    }
}

uint32_t wm_PoiCategoriesProcessKey(int32_t key)
{
    switch (key) {
    case kKeyConfirm: {
        const PAGELIST& page = g_SharedPageList;
        // The index currentRow - 1 is used only when this holds; with row 0, or on an empty page,
        // confirm does nothing.
        const bool highlighted = page.currentRow >= 1 && page.currentRow <= page.visibleRows;
        const POICATEGORY* record = highlighted ? itemRecord(page.itemIndex[page.currentRow - 1]) : nullptr;
        if (!record) {
            return KTX_SUCCESS;
        }
        selectedCategory = static_cast<int16_t>(record->categoryId & 0xFFFF);
        return wm_PoiCategoriesSearch();
    }
    case kKeyCancel:
        return chain([] { return wm_PoiCategoriesOpen(1); }, [] { return wm_GotoMenuClose(); });
    case kKeyUp:
    case kKeyDown:
        // The three movement cases share one shape: a refresh with 0 before the drawing and one
        // with 1 after it, the latter skipped on a fatal result.
        return chain([] { return refresh(0); }, [key] { return moveRow(key == kKeyUp ? -1 : 1); },
                     [] { return refresh(1); });
    case kKeyPreviousPage:
    case kKeyNextPage:
        return chain([] { return refresh(0); },
                     [key] { return wm_PoiCategoriesPage(key == kKeyNextPage ? 1 : -1); },
                     [] { return refresh(1); });
    case kKeyLeft:
    case kKeyRight:
        return chain([] { return refresh(0); }, [key] { return scrollSideways(key == kKeyRight ? 1 : 0); },
                     [] { return refresh(1); });
    default:
        return KTX_SUCCESS;
    }
}

uint32_t wm_PoiCategoriesSearch()
{
    // The list and then the goto menu go first, and a failure there ends the search before it has
    // begun.
    KtxStatus result = chain([] { return wm_PoiCategoriesOpen(1); }, [] { return wm_GotoMenuClose(); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    wm_MsgBoxShowText(kTextSearching, kSearchingX, kSearchingY, kSearchingWidth, 0);
    CNewRVXController* controller = GetController();
    // Without a controller the search counts as having found nothing, so the user still gets the
    // message.
    const bool found = controller && controller->ShowNearestPOIs(selectedCategory);
    // Takes the searching text away before the not-found message can come up.
    result = wm_MsgBoxShowHide(1);
    if (!found) {
        MSGBOXREQUEST request{2, {kTextNotFound, kTextWithinRange, 0, 0, 0}, kNotFoundWidth};
        result = wm_MsgBoxShowRequest(&request, 1);
    }
    return result;
}

int32_t wm_PoiCatNamesForList(int32_t city, std::vector<MYSTRING>* names, std::vector<int32_t>* ids)
{
    names->clear();
    ids->clear();
    MAPDATAREADER_GetPoiCategoryList(city, poiTheme(), names, ids);
    const int32_t mode = wm_GetSetupMode();
    int32_t low = 0;
    // high below 0 means no filter: in the other modes the names stay as the reader gave them.
    int32_t high = -1;
    if (mode == 3 || mode == 4) {
        high = kRoadCategories - 1;
    } else if (mode >= 5 && mode <= 7) {
        low = kOutdoorFirst;
        high = kOutdoorIdLast;
    }
    if (high >= 0) {
        // Names and ids are cut to one length first, so that one index is valid for both in the
        // loop.
        const size_t both = std::min(names->size(), ids->size());
        names->resize(both);
        ids->resize(both);
        // Kept pairs move to the front in their old order. kept never passes i, so no pair is
        // overwritten before it is read: in mode 3 the ids 12, 60, 30 become 12, 30.
        size_t kept = 0;
        for (size_t i = 0; i < ids->size(); ++i) {
            const int32_t id = (*ids)[i];
            if (id >= low && id <= high) {
                (*names)[kept] = (*names)[i];
                (*ids)[kept] = id;
                ++kept;
            }
        }
        names->resize(kept);
        ids->resize(kept);
    }
    return static_cast<int32_t>(ids->size());
}

int32_t wm_PoiCatNamesForNameWin(int32_t city, int32_t category, std::vector<MYSTRING>* names,
                                 std::vector<int32_t>* ids)
{
    // Both lists are emptied first, so nothing from an earlier call is counted. The travel mode
    // plays no part here, as the caller has named the category.
    names->clear();
    ids->clear();
    MAPDATAREADER_GetPoiSubCategoryList(city, poiTheme(), category, names, ids);
    return static_cast<int32_t>(names->size());
}

int32_t wm_FindNameId(int32_t city, const MYSTRING& name)
{
    std::vector<int32_t> ids;
    MAPDATAREADER_GetIdsForName(city, poiTheme(), name, &ids);
    // When several ids share the name the first one is taken; -1 says that there was none.
    return ids.empty() ? -1 : ids.front();
}
