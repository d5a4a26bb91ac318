// The Info item's icon row (dialog 92) and type list (dialog 98): the lines
// of a category with their groups, the details page, the highlight, pages
// and the scroll bar, the keys of both, and closing and reopening them.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"

#include "chart/chart_neighbours.h"
#include "chart/popup/chart_popups.h"
#include "platform/nv.h"
#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/wex_sbar.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Draws the icon row and the list under it, and moves the highlight through both on direction
// keys. A change of icon makes psg_DrawAllServiceTypes refill Lines with the category's types,
// count the pages and draw the first one; the list keys then work on line numbers in that array.
// Each key handler sets dialogId when the focus passes between bar, row and list. Choosing a
// listable line runs psg_CheckService, which selects the service and swaps these windows for its
// details. CatValue, CurrentPage and NumOfDisplayable outlive the closing of the windows, so they
// can be reopened as they were.
int32_t CurrentPage = 0, TotalPages = 0;
// The type at the top of each page, or -1 past the last page.
int32_t SrvIndexPos[PSG_TYPE_PAGES];
// LineNum counts through all pages, Highlight is the row on the page and LastPos the type on that
// line. The three are set and cleared together, with -1 for no highlight.
int32_t LineNum = -1, LastPos = -1, Highlight = -1, NumOfDisplayable = 0;
int32_t OnlyInfoCount = 0;
int32_t Srv_OnlyInfo[PSG_SERVICE_TYPES];

namespace {

// ---- Icon row ----
constexpr uint8_t kIconTable = 8;                  // the 24 x 24 set
constexpr uint8_t kWorkTable = 7, kWorkImage = 4;  // the recoloured copy
// A step of 25 leaves one pixel between icons 24 wide.
constexpr int32_t kIconStep = 25, kIconY = 3, kIconSize = 24;
constexpr int32_t kBoxWidth = 83, kLabelFont = 4, kLabelChars = 11;
constexpr int32_t kHighlightedIndex = 15, kInk = 11, kPaper = 4;

// ---- Type list ----
constexpr int32_t kTopLine = 203, kLineStep = 18, kTextX = 4;
constexpr int32_t kBarX = 224, kBarY = 0;
constexpr uint16_t kBlue = 0x001F;
constexpr uint32_t kBarFlags = WEX_SB_FROM_UPPER_LEFT | WEX_SB_VERTICAL;
constexpr uint32_t kScrollDown = 128, kScrollUp = 64;

// ---- Details ----
constexpr int32_t kDetailChars = 26, kValueChars = 39;
// The attribute numbers index DockageInfo and follow the order of DockageToken.
constexpr int32_t kAddressX = 2, kIndentX = 10;
constexpr int32_t kAddress = 1, kStreet = 2, kCity = 3, kState = 4, kZip = 5, kOpening = 10,
                  kMaxLength = 11, kDocksiteDepth = 13, kElevation = 19;

ScrollBar PsgSrvTypeSB;
SbListState PsgSrvTypeVertInfo;
// Types in the order drawn; a line number is an index here, valid below NumOfDisplayable.
int32_t Lines[PSG_SERVICE_TYPES];

// An empty row has IconCount -1, so no CatValue passes the test and the result is -1.
int32_t category() { return CatValue >= 0 && CatValue <= IconCount ? InfoCategory[CatValue] : -1; }
bool scrolled() { return NumOfDisplayable > PSG_TYPE_LINES; }

// A run of types within a category, both ends included.
struct Group {
    int32_t category, first, last;
};
constexpr Group kGroups[] = {
    {PSG_CATEGORY_SERVICES, 15, 19}, {PSG_CATEGORY_SERVICES, 20, 27}, {PSG_CATEGORY_SERVICES, 28, 30},
    {PSG_CATEGORY_SUPPLIES, 35, 37}, {PSG_CATEGORY_SUPPLIES, 38, 38}, {PSG_CATEGORY_SUPPLIES, 39, 39},
    {PSG_CATEGORY_SUPPLIES, 40, 40}, {PSG_CATEGORY_OTHER, 42, 42},    {PSG_CATEGORY_OTHER, 43, 45},
    {PSG_CATEGORY_OTHER, 46, 46},    {PSG_CATEGORY_SKI, 75, 78},
};

// Counts in a group: in "services" only its types without chart objects.
bool counted(int32_t category, int32_t type)
{
    // The listable services are left out because psg_CategoryLines puts them in a block of their
    // own ahead of the groups.
    return psg_IsTypeDisplayable(type) &&
           (category != PSG_CATEGORY_SERVICES || Services_buff[type].state != PSG_TYPE_LISTABLE);
}

// ---- Drawing ----

KtxStatus drawIcon(int32_t k, int32_t x, bool highlighted)
{
    const int32_t image = InfoBmp[k];
    // An image outside the set draws nothing, but the caller still moves on by one step, so the
    // place stays blank.
    if (image < 0 || image >= FE_CS_ICONS) {
        return KTX_SUCCESS;
    }
    DaBitmap bitmap{kIconTable, static_cast<uint8_t>(image), 1, 1};
    if (highlighted) {
        // The recolouring goes into a work slot so that the icon set keeps its own colours. The
        // second pass works in place on the result of the first, so their order matters.
        uint8_t* work = Bitmap_24x24R + kWorkImage * FE_ICON24_BYTES;
        const uint8_t* icon = Bitmap_24x24CS + image * FE_SHIP_ICON_BYTES;
        KtxStatus recoloured =
            fe_Chain([&] { return COL_ChangeBitmapColor(icon, work, FE_ICON24_BYTES, kHighlightedIndex, kInk); },
                     [&] { return COL_ChangeBitmapColor(work, work, FE_ICON24_BYTES, kHighlightedIndex, kPaper); });
        if (ktx_IsFatal(recoloured)) {
            return recoloured;
        }
        bitmap = DaBitmap{kWorkTable, kWorkImage, 1, 1};
    }
    return WN_DADrawBitmap(&PsgMCatBmpsWD, psg::kArea, x, kIconY, &bitmap, &scrfull);
}

KtxStatus drawLabelBox(int32_t x, bool focused)
{
    char label[kLabelChars + 1];
    // The text is that of CatValue, so the box belongs beside that icon and nowhere else.
    psg::langText(CatLangs[CatValue], label, sizeof label);
    const WglRect box{x, kIconY, kBoxWidth, kIconSize};
    return fe_Chain([&] { return psg::fill(&PsgMCatBmpsWD, box, focused ? psg::kNavy : psg::kGrey); },
                    [&] {
                        return psg::print(&PsgMCatBmpsWD, kLabelFont, x + 2, kIconY + 4,
                                          focused ? psg::kYellow : psg::kWhite, label);
                    });
}

// A line drawn plain or highlighted at its row.
KtxStatus drawLine(FrontEndDBase* db, int32_t line, bool highlighted)
{
    // This lets a highlight be removed when there is none: line -1 simply draws nothing.
    if (line < 0 || line >= NumOfDisplayable) {
        return KTX_SUCCESS;
    }
    const int32_t type = Lines[line];
    const int32_t row = line % PSG_TYPE_LINES;
    // Rows run downwards as y falls: row 0 is at 203 and row 2 at 203 - 36 = 167.
    const int32_t y = kTopLine - kLineStep * row;
    const bool listable = Services_buff[type].state == PSG_TYPE_LISTABLE;
    // Colours tell the two kinds apart: a listable type is blue on white, or yellow on navy when
    // highlighted; the others are navy on white, or white on grey.
    const uint16_t background = highlighted ? (listable ? psg::kNavy : psg::kGrey) : psg::kWhite;
    const uint16_t ink = highlighted ? (listable ? psg::kYellow : psg::kWhite) : (listable ? kBlue : psg::kNavy);
    // At 15 high in steps of 18, the bar leaves the neighbouring rows untouched.
    const WglRect bar{2, y - 2, 234, 15};
    return fe_Chain([&] { return psg::fill(&PsgMCatInfoWD, bar, background); },
                    [&] { return psg_PrintToken(db, type, kTextX, y, ink); });
}

// The line must lie within the list, since Lines is read here before drawLine checks the range.
KtxStatus psg_DrwHighlighter(FrontEndDBase* db, int32_t line)
{
    LineNum = line;
    Highlight = line % PSG_TYPE_LINES;
    LastPos = Lines[line];
    return drawLine(db, line, true);
}

KtxStatus psg_FindSrvToRemoveHighlight(FrontEndDBase* db)
{
    // The line is kept aside because the state is cleared before the plain redraw needs it.
    const int32_t line = LineNum;
    LineNum = Highlight = LastPos = -1;
    return drawLine(db, line, false);
}

KtxStatus closeScrollBar()
{
    // A null list tells psg_CallToDrawServices that there is no bar to scroll.
    PsgSrvTypeSB.list = nullptr;
    return psg::closeIfShown(&PsgSrvTypeScrllWD);
}

KtxStatus openScrollBar()
{
    PsgSrvTypeSB = ScrollBar{};
    // Total lines, lines per page and first visible line; the bar is built from the current page,
    // so CurrentPage must be set before.
    PsgSrvTypeVertInfo = SbListState{NumOfDisplayable, PSG_TYPE_LINES, CurrentPage * PSG_TYPE_LINES, 1, 1, 1};
    Widget* rectangles = &PsgSrvTypeScrllWD.widgetArrays[win_PositionOf(WK_RECTANGLE)][0];
    Widget* arrows = &PsgSrvTypeScrllWD.widgetArrays[win_PositionOf(WK_GBITMAP)][0];
    return fe_Chain([&] { return wex_SBAttachWidgets(&PsgSrvTypeSB, rectangles, arrows); },
                    [] { return wex_SBarInit(&PsgSrvTypeSB, kBarFlags, &PsgSrvTypeVertInfo); },
                    [] { return fe_WD_OpenWin(&PsgSrvTypeScrllWD, kBarX, kBarY); });
}

// Page `page` drawn; the scroll bar follows it.
KtxStatus psg_CallToDrawServices(FrontEndDBase* db, int32_t page)
{
    // Both comparisons need the old page, so they come before CurrentPage is overwritten.
    const bool down = page > CurrentPage;
    const bool moved = page != CurrentPage;
    CurrentPage = page;
    // Redrawing the page wipes the highlight, so callers that want one draw it afterwards.
    LineNum = Highlight = LastPos = -1;
    KtxStatus result = psg_DrawServiceTypes(db, page);
    if (ktx_IsFatal(result) || !moved || PsgSrvTypeSB.list == nullptr) {
        return result;
    }
    // The new position is stored before the scroll call. The direction only compares page numbers,
    // so wrapping from the last page to page 0 is sent as a scroll up.
    PsgSrvTypeVertInfo.first = page * PSG_TYPE_LINES;
    return wex_SBVScroll(&PsgSrvTypeSB, down ? kScrollDown : kScrollUp);
}

// The highlighted category's list from its first page, with the scroll bar
// when it has more than one.
KtxStatus psg_DrawAllServiceTypes(FrontEndDBase* db)
{
    // The old bar goes first, as the new category may fit on one page and need none.
    KtxStatus result = closeScrollBar();
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t c = category();
    NumOfDisplayable = c > PSG_CATEGORY_DETAILS ? psg_CategoryLines(c, Lines) : 0;
    // Rounds up: if a page held 10 lines, 21 lines would give (21 + 9) / 10 = 3 pages, and no
    // lines give 0.
    TotalPages = (NumOfDisplayable + PSG_TYPE_LINES - 1) / PSG_TYPE_LINES;
    for (int32_t p = 0; p < PSG_TYPE_PAGES; ++p) {
        SrvIndexPos[p] = p < TotalPages ? Lines[p * PSG_TYPE_LINES] : -1;
    }
    CurrentPage = 0;
    LineNum = Highlight = LastPos = -1;
    return fe_Chain([db] { return psg_DrawServiceTypes(db, 0); },
                    [] { return scrolled() ? openScrollBar() : KTX_SUCCESS; });
}

KtxStatus clearList()
{
    // With the count at 0, scrolled() is false, so a later reopening of the windows leaves the
    // scroll bar out.
    NumOfDisplayable = TotalPages = CurrentPage = 0;
    LineNum = Highlight = LastPos = -1;
    return fe_Chain([] { return closeScrollBar(); },
                    [] { return WN_DAClearAll(&PsgMCatInfoWD, psg::kArea, &scrfull); });
}

// Back to the bar from the icon row.
KtxStatus psg_LeaveFrmPsgIconMenu(FrontEndDBase* db)
{
    db->optEvent.dialogId = psg::kDialogBar;
    return fe_Chain([] { return psg_DrawServiceIcons(false, false); }, [] { return clearList(); },
                    [] { return fe_RIDUDASetMenuItem(MenuLocation, PSG_STYLE_FOCUSED); });
}

// Back to the icon row from the list.
KtxStatus psg_LeaveFromServiceTypes(FrontEndDBase* db)
{
    db->optEvent.dialogId = PSG_DIALOG_ICONS;
    return fe_Chain([db] { return psg_FindSrvToRemoveHighlight(db); },
                    [] { return psg_DrawServiceIcons(true, true); });
}

KtxStatus psg_MoveOnServiceIcons(FrontEndDBase* db, int32_t direction)
{
    // The number of icons is the divisor below, so the row must not be empty;
    // psg_InfoProcessEnterEvent does not enter an empty one. With 5 icons, left from 0 gives (0 +
    // 4) % 5 = 4 and right from 4 gives 0.
    const int32_t icons = IconCount + 1;
    CatValue = direction == psg::kLeft ? (CatValue + icons - 1) % icons : (CatValue + 1) % icons;
    return fe_Chain([] { return psg_DrawServiceIcons(true, true); }, [db] { return psg_DrawAllServiceTypes(db); });
}

std::string trimmed(const char* text)
{
    std::string s(text);
    // Only leading spaces go. In a text of nothing but spaces the search finds no position, and
    // the erase then empties the string.
    s.erase(0, s.find_first_not_of(' '));
    return s.substr(0, kValueChars);
}

// Label and value cut to the line; the unit only when it still fits.
void compose(PsgDetailLine& line, int32_t x, const std::string& label, const std::string& value,
             const std::string& unit = "")
{
    line.x = x;
    // Label and value share 26 characters, so a long value loses its end. A text of 25 leaves no
    // room for "ft", which is then dropped whole rather than cut.
    std::string text = (label + value).substr(0, kDetailChars);
    if (!unit.empty() && text.size() + unit.size() <= static_cast<size_t>(kDetailChars)) {
        text += unit;
    }
    std::snprintf(line.text, sizeof line.text, "%s", text.c_str());
}

// A length in feet in the depth unit.
std::string depth(FrontEndDBase* db, const char* value, std::string* unit)
{
    // Text that is not a number reads as 0.
    const double stored = std::strtod(value, nullptr);
    char text[32];
    // Setting 1 is metres, 3 is fathoms and anything else stays in feet. Fathoms are reached by
    // way of metres: 12 feet show as 3.7 m or 2.0 fa.
    const int32_t units = pc_GetInt(db->settings, PC_DEPTH_UNIT);
    const double metres = nv_FeetMeters(stored, 1);
    double shown = stored;
    *unit = "ft";
    if (units == 1) {
        shown = metres;
        *unit = "m";
    } else if (units == 3) {
        shown = nv_FathomsMeters(metres, 0);
        *unit = "fa";
    }
    std::snprintf(text, sizeof text, "%02.1f", shown);
    return text;
}

} // namespace

std::string psg_NamedLabel(int32_t attribute)
{
    // A number outside the table gives an empty name rather than a read past TokenInfo.
    std::string name = attribute >= 0 && attribute < PSG_ATTRIBUTES ? TokenInfo[attribute] : "";
    if (attribute == 0) {
        // The telephone's name ends in a full stop: a colon in its place.
        if (!name.empty()) {
            // "Tel." becomes "Tel:", and the space is added below.
            name.back() = ':';
        }
        return name.empty() ? name : name + " ";
    }
    return name + ": ";
}

bool psg_IsTypeDisplayable(int32_t type)
{
    if (type < 0 || type >= PSG_SERVICE_TYPES || Services_buff[type].state == PSG_TYPE_ABSENT) {
        return false;
    }
    // A type without a value of its own shows by its state alone; one that has a value shows only
    // when that is not empty.
    const char* value = psg_TypeValue(type);
    return value == nullptr || value[0] != '\0';
}

// True for the last counted type of its group. If only 15 and 17 count in the group 15 to 19, the
// answer is false for 15 and true for 17. Types outside the groups give false.
bool psg_FindLinePos(int32_t category, int32_t type)
{
    for (const Group& g : kGroups) {
        if (g.category != category || type < g.first || type > g.last || !counted(category, type)) {
            continue;
        }
        for (int32_t later = type + 1; later <= g.last; ++later) {
            if (counted(category, later)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

int32_t psg_CategoryLines(int32_t category, int32_t* types)
{
    const int32_t first = psg_GiveStartIndex(category), last = psg_GiveEndIndex(category);
    int32_t count = 0;
    // Services take two passes, so that the listable types come first and each block stays in type
    // order: with 15 to 18 displayable and only 17 listable, the lines are 17, 15, 16, 18.
    // Srv_OnlyInfo keeps a copy of the listable block.
    if (category == PSG_CATEGORY_SERVICES) {
        OnlyInfoCount = 0;
        for (int32_t type = first; type <= last; ++type) {
            if (psg_IsTypeDisplayable(type) && Services_buff[type].state == PSG_TYPE_LISTABLE) {
                Srv_OnlyInfo[OnlyInfoCount++] = type;
                types[count++] = type;
            }
        }
    }
    // A category without types has first -1 and yields no lines.
    for (int32_t type = first; first >= 0 && type <= last; ++type) {
        if (psg_IsTypeDisplayable(type) &&
            (category != PSG_CATEGORY_SERVICES || Services_buff[type].state != PSG_TYPE_LISTABLE)) {
            types[count++] = type;
        }
    }
    return count;
}

// The caller's array needs room for PSG_ATTRIBUTES lines, as each attribute adds at most one.
// Empty attributes add none, so the lines close up.
int32_t psg_DetailLines(FrontEndDBase* db, PsgDetailLine* lines)
{
    int32_t count = 0;
    // Street, city, state and zip code are shown only when this attribute is exactly "Yes".
    const bool address = std::strcmp(DockageInfo[kAddress], "Yes") == 0;
    for (int32_t a = 0; a < PSG_ATTRIBUTES; ++a) {
        const char* value = DockageInfo[a];
        const bool addressLine = a >= kStreet && a <= kZip;
        // The address flag is a switch and the monitored channel joins the VHF line, so neither
        // gets a line of its own.
        if (a == kAddress || a == PSG_ATTRIBUTE_MONITOR_VHF || (addressLine && !address)) {
            continue;
        }
        if (a == kZip) {
            // The zip code goes on the state's line when there is one.
            if (value[0] != '\0' && DockageInfo[kState][0] == '\0') {
                compose(lines[count++], kIndentX, "", trimmed(value));
            }
            continue;
        }
        if (value[0] == '\0') {
            continue;
        }
        // The slot is taken here, so every branch below has to fill it.
        PsgDetailLine& line = lines[count++];
        if (addressLine) {
            std::string text = trimmed(value);
            if (a == kState && DockageInfo[kZip][0] != '\0') {
                // State "OR" and zip code "97201" give "OR ,97201".
                text += " ," + trimmed(DockageInfo[kZip]);
            }
            // The street starts at the margin; city and state are indented under it.
            compose(line, a == kStreet ? kAddressX : kIndentX, "", text);
        } else if (a == kOpening) {
            compose(line, kAddressX, "", trimmed(value));
        } else if (a == PSG_ATTRIBUTE_VHF) {
            std::string text = trimmed(value);
            if (DockageInfo[PSG_ATTRIBUTE_MONITOR_VHF][0] != '\0') {
                // Channel 16 with monitored channel 9 reads "16-9".
                text += "-" + trimmed(DockageInfo[PSG_ATTRIBUTE_MONITOR_VHF]);
            }
            compose(line, kAddressX, psg_DetailLabel(a), text);
        } else if (a >= kMaxLength && a <= kDocksiteDepth) {
            std::string unit;
            const std::string number = depth(db, value, &unit);
            compose(line, kAddressX, psg_DetailLabel(a), number, unit);
        } else if (a == kElevation) {
            std::string unit;
            const std::string number = psg_ElevationText(db, value, &unit);
            compose(line, kAddressX, psg_DetailLabel(a), number, unit);
        } else {
            compose(line, kAddressX, psg_DetailLabel(a), trimmed(value));
        }
    }
    return count;
}

KtxStatus psg_DrawServiceIcons(bool highlight, bool focused)
{
    // The label box shifts the icons after it, so the whole row is redrawn on each move.
    KtxStatus result = WN_DAClearAll(&PsgMCatBmpsWD, psg::kArea, &scrfull);
    int32_t x = 1;
    for (int32_t k = 0; k <= IconCount && !ktx_IsFatal(result); ++k) {
        const bool highlighted = highlight && k == CatValue;
        result = drawIcon(k, x, highlighted);
        if (highlighted && !ktx_IsFatal(result)) {
            result = drawLabelBox(x + kIconStep, focused);
            // The box takes its width on top of the icon's step. With icon 1 highlighted, icon 0
            // is at 1, icon 1 at 26, the box at 51 and icon 2 at 134, just where the box ends.
            x += kBoxWidth;
        }
        x += kIconStep;
    }
    return result;
}

KtxStatus psg_CloseInfoWindows()
{
    // The shared message window is the guide's while the site shows nothing.
    const bool message = !psg_IsServicesPresent();
    // Clearing the list here keeps later page changes from scrolling a bar whose window is closed.
    PsgSrvTypeSB.list = nullptr;
    return fe_Chain([] { return psg::closeIfShown(&PsgSrvTypeScrllWD); },
                    [] { return psg::closeIfShown(&PsgMCatInfoWD); },
                    [] { return psg::closeIfShown(&PsgMCatBmpsWD); },
                    [message] { return message ? psg::closeIfShown(&MessageWD) : KTX_SUCCESS; });
}

KtxStatus psg_ShowInfoWindows()
{
    // The windows are only opened again; categories, lines and page are used as they were left.
    return fe_Chain([] { return fe_WD_OpenWin(&PSG3PortInfoWD, psg::kHeaderX, psg::kHeaderY); },
                    [] { return fe_WD_OpenWin(&PSG3MenuWD, psg::kBarX, psg::kBarY); },
                    [] { return fe_WD_OpenWin(&PsgMCatBmpsWD, 0, 223); },
                    [] { return fe_WD_OpenWin(&PsgMCatInfoWD, 0, 0); },
                    [] { return scrolled() ? fe_WD_OpenWin(&PsgSrvTypeScrllWD, kBarX, kBarY) : KTX_SUCCESS; });
}

KtxStatus psg_InfoProcessEnterEvent(FrontEndDBase* db)
{
    const int32_t direction = db->optEvent.direction;
    if (!psg_IsServicesPresent() || (direction != psg::kUp && direction != psg::kDown)) {
        return KTX_SUCCESS;
    }
    // Coming in upwards lands on the last icon, downwards on the first.
    CatValue = direction == psg::kUp ? IconCount : 0;
    db->optEvent.dialogId = PSG_DIALOG_ICONS;
    return fe_Chain([] { return psg_DrawServiceIcons(true, true); }, [db] { return psg_DrawAllServiceTypes(db); });
}

KtxStatus psg_EventsOnServiceBmps(FrontEndDBase* db)
{
    switch (db->optEvent.direction) {
    case psg::kLeft:
    case psg::kRight: return psg_MoveOnServiceIcons(db, db->optEvent.direction);
    case psg::kDown:
        // The details page and an empty list have no line to highlight, so down goes on to the
        // bar.
        if (category() == PSG_CATEGORY_DETAILS || NumOfDisplayable == 0) {
            return psg_LeaveFrmPsgIconMenu(db);
        }
        db->optEvent.dialogId = PSG_DIALOG_TYPES;
        // The icon stays highlighted but loses the focus colours, and the first line of the
        // current page takes the highlight.
        return fe_Chain([] { return psg_DrawServiceIcons(true, false); },
                        [db] { return psg_DrwHighlighter(db, CurrentPage * PSG_TYPE_LINES); });
    case psg::kUp: return psg_LeaveFrmPsgIconMenu(db);
    default: return KTX_SUCCESS;
    }
}

KtxStatus psg_EventsOnServiceTypes(FrontEndDBase* db)
{
    // The line is copied because the first step of each move resets LineNum to -1 before the
    // second step uses it.
    const int32_t line = LineNum, last = NumOfDisplayable - 1;
    if (line < 0 || last < 0) {
        return KTX_SUCCESS;
    }
    switch (db->optEvent.direction) {
    case psg::kUp:
        if (line == 0) {
            return psg_LeaveFromServiceTypes(db);
        }
        // From the top line of a page the highlight goes to the bottom line of the page before.
        // The old one needs no removing, as the page is redrawn.
        if (line % PSG_TYPE_LINES == 0) {
            return fe_Chain([db] { return psg_CallToDrawServices(db, CurrentPage - 1); },
                            [db, line] { return psg_DrwHighlighter(db, line - 1); });
        }
        return fe_Chain([db] { return psg_FindSrvToRemoveHighlight(db); },
                        [db, line] { return psg_DrwHighlighter(db, line - 1); });
    case psg::kDown:
        if (line == last) {
            // Past the last line the focus returns to the icons with the list at its first page.
            // On page 0 no redraw is needed, so only the highlight is taken off.
            return CurrentPage != 0 ? fe_Chain([db] { return psg_CallToDrawServices(db, 0); },
                                               [db] {
                                                   db->optEvent.dialogId = PSG_DIALOG_ICONS;
                                                   return psg_DrawServiceIcons(true, true);
                                               })
                                    : psg_LeaveFromServiceTypes(db);
        }
        // The last line was dealt with above, so a following page exists here.
        if ((line + 1) % PSG_TYPE_LINES == 0) {
            return fe_Chain([db] { return psg_CallToDrawServices(db, CurrentPage + 1); },
                            [db, line] { return psg_DrwHighlighter(db, line + 1); });
        }
        return fe_Chain([db] { return psg_FindSrvToRemoveHighlight(db); },
                        [db, line] { return psg_DrwHighlighter(db, line + 1); });
    case psg::kPageDown:
    case psg::kPageUp: {
        if (!scrolled()) {
            return KTX_SUCCESS;
        }
        // Pages wrap both ways: of 3 pages, down from 2 gives 0 and up from 0 gives (0 + 2) % 3 =
        // 2. More than one page is certain here, so the divisor is not 0.
        const int32_t page = db->optEvent.direction == psg::kPageDown ? (CurrentPage + 1) % TotalPages
                                                                     : (CurrentPage + TotalPages - 1) % TotalPages;
        return fe_Chain([db, page] { return psg_CallToDrawServices(db, page); },
                        [db, page] { return psg_DrwHighlighter(db, page * PSG_TYPE_LINES); });
    }
    default: return KTX_SUCCESS;
    }
}

KtxStatus psg_CheckService(FrontEndDBase* db)
{
    const int32_t type = LastPos;
    // Only a highlighted listable type has anything to open; other lines ignore the key.
    if (LineNum < 0 || type < 0 || type >= PSG_SERVICE_TYPES || Services_buff[type].state != PSG_TYPE_LISTABLE) {
        return KTX_SUCCESS;
    }
    // The list of the service opened last is still there.
    if (type != PrivServCode || type == 0 || type == 4) {
        const int32_t c = category(), page = CurrentPage, line = LineNum;
        KtxStatus result = fe_Chain([] { return OperationInProgress_OpenInCenter(); },
                                    [db, type, c, page, line] { return psg_SelectOptEvent(db, type, c, page, line); },
                                    [] { return OperationInProgress_Close(); });
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Stored only after a selection that did not fail fatally, so a failed one is tried again
        // next time.
        PrivServCode = type;
    }
    // With nothing found, the list and its highlight stay on the screen.
    if (psg_GetTotalDetailServices() == 0) {
        return KTX_SUCCESS;
    }
    // Only the windows close. The scroll bar keeps its list, so it still follows the pages once
    // psg_ShowInfoWindows has opened it again.
    return fe_Chain([] { return psg::closeIfShown(&PSG3PortInfoWD); }, [] { return psg::closeIfShown(&PSG3MenuWD); },
                    [] { return psg::closeIfShown(&PsgMCatBmpsWD); },
                    [] { return psg::closeIfShown(&PsgSrvTypeScrllWD); },
                    [] { return psg::closeIfShown(&PsgMCatInfoWD); }, [db] { return psg_DisplayDetails(db); });
}

KtxStatus psg_InfoCloseforNoFix()
{
    // The icon row stays open, and psg_InfoOpenforNoFix takes that as the sign that the list may
    // come back.
    return fe_Chain([] { return psg::closeIfShown(&PsgSrvTypeScrllWD); },
                    [] { return psg::closeIfShown(&PsgMCatInfoWD); });
}

KtxStatus psg_InfoOpenforNoFix()
{
    // While a service's details are up the icon row is closed, and the list must not open over
    // them.
    if (!psg_IsServicesPresent() || !psg::shown(PsgMCatBmpsWD)) {
        return KTX_SUCCESS;
    }
    return fe_Chain([] { return fe_WD_OpenWin(&PsgMCatInfoWD, 0, 0); },
                    [] { return scrolled() ? fe_WD_OpenWin(&PsgSrvTypeScrllWD, kBarX, kBarY) : KTX_SUCCESS; });
}
