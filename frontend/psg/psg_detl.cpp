// The service details (dialog 99): the companion's objects of one service
// type near the site, six to a page, the highlighted one's name,
// telephone, address and distance from the site; the keys move through
// them, jump the chart to one, or go back to the type list.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/features/fe_goto.h"

#include "chart/ch2_resource.h"
#include "chart/ch2_s57.h"
#include "chart/chart_status.h"
#include "chart/popup/chart_popups.h"
#include "ui/graphics.h"
#include "ui/wex_sbar.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Collects the chart objects of a chosen service type and runs the window that browses them.
// psg_SelectOptEvent comes first, since it fills ServiceObjects and the site position;
// psg_DisplayDetails then resets the selection and opens the windows. Key events end in
// psg_SelectService, which updates the shared position and redraws only what changed. Leaving goes
// through psg_CloseDetail, either back to the type list or out of the guide before a chart jump. A
// separate close and reopen pair keeps the list and selection in between.
PsgServiceObjects ServiceObjects;
// BufferPos is the index into ServiceObjects, HighlightPos the row counted from 1, DetailPage the
// page counted from 0. With six rows, object 7 is on page 1 with HighlightPos 2.
int32_t BufferPos = 0, HighlightPos = 1, DetailPage = 0;

namespace {

// Drawing areas of the window.
constexpr int32_t kTitle = 0, kList = 1, kName = 2, kAttributes = 3;
constexpr int32_t kFont = 10, kLabelFont = 4;
constexpr int32_t kAreaWidth = 240, kLineHeight = 20;
constexpr int32_t kTopRow = 82, kRowStep = 16, kRowX = 8;
constexpr int32_t kHighlightX = 1, kHighlightTop = 98, kHighlightWidth = 220, kHighlightHeight = 16;
constexpr int32_t kFirstLine = 151, kLineStep = 16, kTextX = 8, kIndentX = 16, kDistanceGap = 48;
constexpr int32_t kBarX = 222, kBarY = 200;
constexpr uint32_t kBarFlags = WEX_SB_FROM_UPPER_LEFT | WEX_SB_VERTICAL;
constexpr uint32_t kScrollDown = 128, kScrollUp = 64;

constexpr int32_t kNameChars = 22, kTextChars = 40;
constexpr uint16_t kAttributeName = 109, kAttributeZip = 202, kAttributeTel = 221, kAttributeStreet = 223,
                   kAttributeCity = 224, kAttributeState = 226;
constexpr int kNamelessText = 2;
constexpr int32_t kTextTel = 535, kTextAdd = 515, kTextDist = 33, kTextFuel = 510, kTextRepair = 511;

// Its list pointer also tells whether the bar is in use: closeWindows clears it and moveBar does
// nothing while it is null.
ScrollBar PsgDetalSB;
// Kept at file scope because wex_SBarInit is given its address and moveBar later changes its first
// entry.
SbListState DtlInfoVertInfo;
// The type listed, the category it was chosen in, and the site's position.
int32_t DetailType = -1, DetailCategory = -1;
// Set by psg_SelectOptEvent and used as the origin of each distance shown.
NvMeterPos SitePosition{};

// The clamp keeps every index checked against count() inside the objects array.
int32_t count() { return std::clamp(ServiceObjects.count, 0, PSG_DETAIL_OBJECTS); }
// Rounds up: 13 objects at six to a page give (13 + 5) / 6 = 3 pages. An empty list gives 0, which
// must not be used as a divisor.
int32_t pages() { return (count() + PSG_DETAIL_ROWS - 1) / PSG_DETAIL_ROWS; }

// A chart text of the object's chart; empty when it has none.
std::string chartText(Psg3Object& object, uint16_t attribute, int32_t room)
{
    // These static buffers are overwritten by the next call, so the text leaves as a string of its
    // own.
    static AttributeValue value;
    static ResourceContext texts;
    if (ch2_GetSpecificAttribute(&object.map, &object.feature, &value, attribute) != KTX_SUCCESS ||
        value.kind != CH2_VALUE_TEXT_ID) {
        return {};
    }
    int32_t languages = 0;
    // The attribute holds only a text id, which has to be looked up in the resources of the chart
    // the object came from, hence its own slot.
    if (ctk2r_LoadResourceContext(&texts, object.map.header.slot, &languages) != KTX_SUCCESS) {
        return {};
    }
    uint8_t raw[kTextChars + 1] = {};
    // Goes in as the room available and comes back as the length of the text.
    int32_t length = std::min(room, kTextChars);
    // The text comes without a terminator; ids of the engine's own texts
    // give those.
    const KtxStatus read = ch2_GetResourceText(static_cast<uint16_t>(value.number), &texts, raw, &length);
    if (read != KTX_SUCCESS && read != CH2_SYSTEM_TEXT) {
        return {};
    }
    // The returned length is bounded again before it is used to read from raw.
    length = std::clamp(length, 0, std::min(room, kTextChars));
    // Going through c_str() cuts the text at its first zero byte, so padding inside the length is
    // dropped.
    return std::string(reinterpret_cast<const char*>(raw), static_cast<size_t>(length)).c_str();
}

// A text stored in the object itself; empty when it has none.
std::string storedText(Psg3Object& object, uint16_t attribute)
{
    static AttributeValue value;
    if (ch2_GetSpecificAttribute(&object.map, &object.feature, &value, attribute) != KTX_SUCCESS ||
        value.kind != CH2_VALUE_STRING) {
        return {};
    }
    // For a stored string the number is its length in bytes, not a text id as in chartText; at
    // most 40 are taken.
    const size_t length = std::min<size_t>(value.number, kTextChars);
    return std::string(reinterpret_cast<const char*>(value.bytes), length).c_str();
}

std::string langString(int32_t code)
{
    char text[kTextChars + 1];
    psg::langText(code, text, sizeof text);
    return text;
}

KtxStatus centred(int32_t area, const std::string& text)
{
    const auto width = static_cast<int32_t>(text.size()) * gr_GetFontWidth(kFont);
    // A text wider than the area starts at the left edge instead of at a negative x. Ten
    // characters of 10 pixels start at (240 - 100) / 2 = 70.
    const int32_t x = std::max(0, (kAreaWidth - width) / 2);
    const int32_t y = std::max(0, (kLineHeight - gr_GetFontHeight(kFont)) / 2);
    return fe_Chain([area] { return WN_DAClearAll(&PsgDetalWD, area, &scrfull); },
                    [&] { return psg::print(&PsgDetalWD, kFont, x, y, psg::kNavy, text.c_str(), area); });
}

// ---- The list ----

KtxStatus drawRow(int32_t object, bool highlighted)
{
    // An index outside the list draws nothing and counts as success.
    if (object < 0 || object >= count()) {
        return KTX_SUCCESS;
    }
    // Only the row within a page is worked out here; the caller must make sure the object's page
    // is the one on display.
    const int32_t row = object % PSG_DETAIL_ROWS;
    // Row 0 gets y 98 - 16 = 82, the same as its text, and row 1 gets 66: later rows have smaller
    // y values.
    const WglRect bar{kHighlightX, kHighlightTop - kHighlightHeight * (row + 1), kHighlightWidth, kHighlightHeight};
    const std::string name = psg_GiveServiceName(object);
    // The bar is filled before the name is printed, or it would cover it. The white fill also
    // wipes an earlier highlight.
    return fe_Chain(
        [&] { return psg::fill(&PsgDetalWD, bar, highlighted ? psg::kNavy : psg::kWhite, kList); },
        [&] {
            return psg::print(&PsgDetalWD, kFont, kRowX, kTopRow - kRowStep * row,
                              highlighted ? psg::kYellow : psg::kNavy, name.c_str(), kList);
        });
}

KtxStatus psg_DisplayList(int32_t page)
{
    DetailPage = page;
    KtxStatus result = WN_DAClearAll(&PsgDetalWD, kList, &scrfull);
    const int32_t first = page * PSG_DETAIL_ROWS;
    // All rows are drawn plain, so the caller highlights one afterwards. A short last page stops
    // at the count: with 8 objects, page 1 draws 6 and 7.
    for (int32_t o = first; o < std::min(first + PSG_DETAIL_ROWS, count()) && !ktx_IsFatal(result); ++o) {
        result = drawRow(o, false);
    }
    return result;
}

// The distance from the site in the user's distance unit.
std::string distance(FrontEndDBase* db, const Psg3Object& object)
{
    NvRngBrg rangeBearing{};
    const NvMeterPos at{object.feature.x, object.feature.y};
    // Without a range the text is empty and the page shows the distance label alone.
    if (nv_CalcRngBrg(&SitePosition, &at, 0.0, &rangeBearing) != KTX_SUCCESS) {
        return {};
    }
    double shown = rangeBearing.range;
    const char* unit = " Nm";
    // Units 1 and 2 both keep nautical miles, the unit the range is converted from below.
    const int32_t units = pc_GetInt(db->settings, PC_DISTANCE_UNIT);
    if (units == 3) {
        shown = nv_NMilesTMiles(shown, 0);
        unit = " Mi";
    } else if (units == 4) {
        shown = nv_NMilesKilometers(shown, 0);
        unit = " Km";
    }
    char text[kTextChars + 1];
    std::snprintf(text, sizeof text, "%10.2f%s", shown, unit);
    return text;
}

KtxStatus psg_DisplayOthers(FrontEndDBase* db)
{
    if (BufferPos < 0 || BufferPos >= count()) {
        return KTX_SUCCESS;
    }
    Psg3Object& object = ServiceObjects.objects[BufferPos];
    const std::string tel = langString(kTextTel) + " " + storedText(object, kAttributeTel);
    const std::string add = langString(kTextAdd);
    // The street follows its label after one space, both measured in the label font: a 3-character
    // label at 8 pixels puts it at 8 + 4 * 8 = 40.
    const int32_t addressX = kTextX + static_cast<int32_t>(add.size() + 1) * gr_GetFontWidth(kLabelFont);
    const std::string street = chartText(object, kAttributeStreet, kTextChars);
    const std::string city = chartText(object, kAttributeCity, kTextChars);
    const std::string state = chartText(object, kAttributeState, kTextChars);
    const std::string zip = storedText(object, kAttributeZip);
    const std::string dist = langString(kTextDist) + ":" + distance(db, object);
    const auto line = [](int32_t n) { return kFirstLine - kLineStep * n; };
    const auto text = [](int32_t font, int32_t x, int32_t y, const std::string& s) {
        return psg::print(&PsgDetalWD, font, x, y, psg::kNavy, s.c_str(), kAttributes);
    };
    return fe_Chain([&] { return centred(kName, psg_GiveServiceName(BufferPos)); },
                    [] { return WN_DAClearAll(&PsgDetalWD, kAttributes, &scrfull); },
                    [&] { return text(kFont, kTextX, line(0), tel); },
                    [&] { return text(kLabelFont, kTextX, line(1), add); },
                    [&] { return text(kFont, addressX, line(1), street); },
                    [&] { return text(kFont, kIndentX, line(2), city); },
                    [&] { return text(kFont, kTextX, line(3), state); },
                    [&] { return text(kFont, kTextX, line(4), zip); },
                    [&] { return text(kFont, kTextX, line(4) - kDistanceGap, dist); });
}

KtxStatus moveBar(bool down)
{
    if (PsgDetalSB.list == nullptr) {
        return KTX_SUCCESS;
    }
    // The bar works in objects, not pages: page 2 with six rows starts at object 12.
    DtlInfoVertInfo.first = DetailPage * PSG_DETAIL_ROWS;
    return wex_SBVScroll(&PsgDetalSB, down ? kScrollDown : kScrollUp);
}

// Object `object` highlighted, its page drawn first when it is another.
KtxStatus psg_SelectService(FrontEndDBase* db, int32_t object)
{
    const int32_t page = object / PSG_DETAIL_ROWS;
    // Direction and previous object must be taken before BufferPos changes. Indexes are compared,
    // so wrapping from the last object to the first counts as up.
    const bool down = object > BufferPos;
    const int32_t previous = BufferPos;
    // Also taken early, because psg_DisplayList overwrites DetailPage.
    const bool turned = page != DetailPage;
    BufferPos = object;
    HighlightPos = object % PSG_DETAIL_ROWS + 1;
    // A turned page is redrawn whole, which removes the old highlight; on the same page only the
    // old row is repainted plain. The bar comes last because it reads the new DetailPage.
    return fe_Chain([turned, page] { return turned ? psg_DisplayList(page) : KTX_SUCCESS; },
                    [turned, previous] { return turned ? KTX_SUCCESS : drawRow(previous, false); },
                    [object] { return drawRow(object, true); }, [db] { return psg_DisplayOthers(db); },
                    [down] { return moveBar(down); });
}

KtxStatus psg_DtailScrollMove(FrontEndDBase* db, bool down)
{
    // Adding pages() - 1 steps back without going negative: with 3 pages, page 0 goes to (0 + 2) %
    // 3 = 2. The list must not be empty, which psg_EventsOnDetail ensures. The first object of the
    // new page is selected.
    const int32_t page = down ? (DetailPage + 1) % pages() : (DetailPage + pages() - 1) % pages();
    return psg_SelectService(db, page * PSG_DETAIL_ROWS);
}

KtxStatus psg_MoveOnDetail(FrontEndDBase* db, bool down)
{
    // Single steps wrap at both ends: with 8 objects, down from 7 selects 0 and up from 0 selects
    // 7.
    const int32_t last = count() - 1;
    if (down) {
        return psg_SelectService(db, BufferPos >= last ? 0 : BufferPos + 1);
    }
    return psg_SelectService(db, BufferPos <= 0 ? last : BufferPos - 1);
}

KtxStatus openScrollBar()
{
    PsgDetalSB = ScrollBar{};
    // Starts at the page on display rather than at 0, since the window may be reopened on a later
    // page.
    DtlInfoVertInfo = SbListState{count(), PSG_DETAIL_ROWS, DetailPage * PSG_DETAIL_ROWS, 1, 1, 1};
    Widget* rectangles = &PsgDetalScrllWD.widgetArrays[win_PositionOf(WK_RECTANGLE)][0];
    Widget* arrows = &PsgDetalScrllWD.widgetArrays[win_PositionOf(WK_GBITMAP)][0];
    return fe_Chain([&] { return wex_SBAttachWidgets(&PsgDetalSB, rectangles, arrows); },
                    [] { return wex_SBarInit(&PsgDetalSB, kBarFlags, &DtlInfoVertInfo); },
                    [] { return fe_WD_OpenWin(&PsgDetalScrllWD, kBarX, kBarY); });
}

// The window drawn on the highlighted object and opened.
KtxStatus drawAndOpen(FrontEndDBase* db)
{
    // Fuel and repair have fixed titles; otherwise the directory names the type. If that fails the
    // title stays blank and the window still opens.
    std::string title;
    if (DetailCategory == PSG_CATEGORY_FUEL || DetailCategory == PSG_CATEGORY_REPAIR) {
        title = langString(DetailCategory == PSG_CATEGORY_FUEL ? kTextFuel : kTextRepair);
    } else if (DetailType >= 0 && DetailType < PSG_SERVICE_TYPES) {
        char token[kTextChars] = "";
        const PsgServiceType& type = Services_buff[DetailType];
        if (bp_GetToken(&db->portServicesContext, type.kind, type.number, token, sizeof token) == KTX_SUCCESS) {
            title = token;
        }
    }
    // Everything is drawn from the shared position, so this serves both a first opening and a
    // reopening. The plain list must precede the highlighted row, or it would erase it.
    return fe_Chain([] { return WN_WinGetGCControl(&PsgDetalWD); }, [&] { return centred(kTitle, title); },
                    [] { return psg_DisplayList(DetailPage); }, [] { return drawRow(BufferPos, true); },
                    [db] { return psg_DisplayOthers(db); }, [] { return fe_WD_OpenWin(&PsgDetalWD, 0, 0); },
                    [] { return openScrollBar(); });
}

KtxStatus closeWindows()
{
    // Cleared first, so that moveBar no longer touches the bar once its window is closing.
    PsgDetalSB.list = nullptr;
    return fe_Chain([] { return psg::closeIfShown(&PsgDetalScrllWD); },
                    [] { return psg::closeIfShown(&PsgDetalWD); });
}

} // namespace

std::string psg_GiveServiceName(int32_t object)
{
    if (object < 0 || object >= count()) {
        return {};
    }
    std::string name = chartText(ServiceObjects.objects[object], kAttributeName, kNameChars);
    if (name.empty()) {
        // Stands in for a missing name; the null test matters because a std::string cannot be
        // built from a null pointer.
        const char* system = ch2_GetResourceTextSystem(kNamelessText);
        name = system != nullptr ? system : "";
    }
    return name;
}

// Only gathers the objects and draws nothing. An unusable type or an unplaced site gives success
// with an empty list, so the count tells whether there is anything to show.
KtxStatus psg_SelectOptEvent(FrontEndDBase* db, int32_t index, int32_t category, int32_t, int32_t line)
{
    // Emptied before any early return, so objects of an earlier type cannot remain listed.
    ServiceObjects.count = 0;
    DetailCategory = category;
    // In the services category a line within OnlyInfoCount is translated to its table index
    // through Srv_OnlyInfo; in other cases the index is used directly.
    DetailType = category == PSG_CATEGORY_SERVICES && line >= 0 && line < OnlyInfoCount ? Srv_OnlyInfo[line] : index;
    if (DetailType < 0 || DetailType >= PSG_SERVICE_TYPES) {
        return KTX_SUCCESS;
    }
    uint8_t codes[PSG_SERVICE_CODES];
    std::memcpy(codes, Services_buff[DetailType].codes, sizeof codes);
    // A site the directory cannot place has no objects around it.
    if (bp_GetPortCoord(&db->portServicesContext, PortInfo.code, &SitePosition) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    psg_WalkSiteObjects(db, PSG_DETAIL_PASSES, [&codes](MapContext& map, FeatureInfo& feature, int32_t code) {
        // Unused code slots hold 0 and an object without a code comes as -1, so only positive
        // codes may match.
        const bool wanted = code > 0 && std::find(codes, codes + PSG_SERVICE_CODES, code) != codes + PSG_SERVICE_CODES;
        // Once the list is full the walk goes on, but further matches are dropped.
        if (wanted && ServiceObjects.count < PSG_DETAIL_OBJECTS) {
            // Map and feature are copied because the walk reuses its batch buffer for the next
            // objects.
            ServiceObjects.objects[ServiceObjects.count++] = Psg3Object{map, feature};
        }
    });
    return KTX_SUCCESS;
}

int32_t psg_GetTotalDetailServices() { return count(); }

KtxStatus psg_DisplayDetails(FrontEndDBase* db)
{
    // With nothing to list no window opens and the dialog id stays as it was; the caller still
    // gets success.
    if (count() == 0) {
        return KTX_SUCCESS;
    }
    DetailPage = 0;
    BufferPos = 0;
    HighlightPos = 1;
    db->optEvent.dialogId = PSG_DIALOG_DETAIL;
    return drawAndOpen(db);
}

KtxStatus psg_EventsOnDetail(FrontEndDBase* db)
{
    // With fewer than two objects there is nowhere to move.
    if (count() < 2) {
        return KTX_SUCCESS;
    }
    switch (db->optEvent.direction) {
    case psg::kUp:
    case psg::kDown: return psg_MoveOnDetail(db, db->optEvent.direction == psg::kDown);
    case psg::kPageDown:
    case psg::kPageUp:
        // Paging needs more than one page, which also keeps pages() above zero for the modulo in
        // psg_DtailScrollMove.
        return count() > PSG_DETAIL_ROWS ? psg_DtailScrollMove(db, db->optEvent.direction == psg::kPageDown)
                                         : KTX_SUCCESS;
    default: return KTX_SUCCESS;
    }
}

KtxStatus psg_GotoRIDUDASelectedService(FrontEndDBase* db)
{
    if (BufferPos < 0 || BufferPos >= count()) {
        return KTX_SUCCESS;
    }
    const FeatureInfo& feature = ServiceObjects.objects[BufferPos].feature;
    const int32_t x = feature.x, y = feature.y;
    // The guide is left: the chart gets its whole area back before the jump
    // draws it.
    KtxStatus result =
        fe_Chain([db] { return psg_CloseDetail(db, 0); },
                 [] { return fe_SelectBackEndDataMessages(FE_ST_DIALOG, FE_ST_PLAN); },
                 [db] { return fe_ShuttleRescaling(db, db->statusBarOpen != 0 ? FE_STATUS_BAR_HEIGHT : 0, 0); },
                 [db] { return fe_EnableCoordsWindows(db); });
    // After a fatal code the menu state stays untouched and no jump is made.
    if (ktx_IsFatal(result)) {
        return result;
    }
    SubMenu = 0;
    MenuLocation = 0;
    return fe_LATLON_JumpToSelectedPoint(db, x, y, 1);
}

KtxStatus psg_CloseDetail(FrontEndDBase* db, int32_t back)
{
    const KtxStatus result = closeWindows();
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Only 1 returns to the type list; any other value leaves the guide with no dialog active. If
    // closing failed above, the dialog id is unchanged.
    if (back != 1) {
        db->optEvent.dialogId = FE_DIALOG_NONE;
        return KTX_SUCCESS;
    }
    db->optEvent.dialogId = PSG_DIALOG_TYPES;
    return psg_ShowInfoWindows();
}

// Leaves the dialog id, the list and the position alone, which is what lets psg_DetailOpenforNoFix
// bring back the same page and highlight.
KtxStatus psg_DetailCloseforNoFix() { return closeWindows(); }

KtxStatus psg_DetailOpenforNoFix()
{
    FrontEndDBase* db = fe_GetFrontendDB();
    // Reopens only when the details are still the active dialog, have objects and are not already
    // on screen, so a repeated call does nothing.
    if (db->optEvent.dialogId != PSG_DIALOG_DETAIL || count() == 0 || psg::shown(PsgDetalWD)) {
        return KTX_SUCCESS;
    }
    return drawAndOpen(db);
}
