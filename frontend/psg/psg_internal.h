// What the guide's modules share: geometry, colours, the bar's state, the
// port list, and the operations of one module another calls.
#pragma once

#include "frontend/psg/psg.h"

#include "frontend/core/fe_windows.h"
#include "marine/bp.h"

#include "ui/wn_api.h"

#include <cstdint>
#include <functional>
#include <string>

extern WD PSG3PortInfoWD, PSG3MenuWD, PSG3PortWD, ScrlBarWD, PsgDetalWD, PsgDetalScrllWD;
// The header made for one to three port names under a photo.
extern const WinInitInfo PSG3PortInfoByNames[3];

namespace psg {

constexpr int32_t kArea = 0;
constexpr int32_t kInk = 10;
constexpr uint16_t kLight = 0xBDF7, kNavy = 0x0010, kYellow = 0xFFE0, kGrey = 0x8410, kWhite = 0xFFFF;

// Dialogs of the guide.
constexpr int32_t kDialogBar = 88;
constexpr int32_t kDialogPorts = 89;

// Directions of the move keys.
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4, kPageDown = 5, kPageUp = 6;

// Windows' places.
constexpr int32_t kHeaderX = 0, kHeaderY = 285;
constexpr int32_t kBarX = 0, kBarY = 257;
constexpr int32_t kPortsX = 0, kPortsY = 157;
constexpr int32_t kPortBarX = 220, kPortBarY = 161, kPortBarHeight = 92;

bool shown(const WD& frame);
KtxStatus closeIfShown(WD* frame);
KtxStatus refreshIfShown(WD* frame);
// A text drawn in a drawing area with a colour and font.
KtxStatus print(WD* frame, int32_t font, int32_t x, int32_t y, uint16_t colour, const char* text,
                int32_t area = kArea);
KtxStatus fill(WD* frame, const WglRect& rect, uint16_t colour, int32_t area = kArea);
// A text of the language tables, cut to the buffer ("" for an unknown code).
void langText(int32_t code, char* out, size_t size);
// PLAN again: `close` takes the guide's or the photo's windows away, then
// the chart gets its plan, spot and coordinate windows back and the spot
// search runs.
KtxStatus backToChart(FrontEndDBase* db, const std::function<KtxStatus()>& close);

} // namespace psg

// ---- Menu bar ----
constexpr int PSG_MENU_ITEMS = 4;
constexpr int32_t PSG_STYLE_NORMAL = 0;
constexpr int32_t PSG_STYLE_FOCUSED = 1;
constexpr int32_t PSG_STYLE_IN_SUB_WINDOW = 2;
extern int32_t MenuLocation;
extern int32_t SubMenu;
extern int32_t LangIdx[PSG_MENU_ITEMS];
extern int32_t StringMinLen[PSG_MENU_ITEMS];
extern int32_t StringPos[PSG_MENU_ITEMS];
extern int32_t Gap;
extern int32_t AvailSapce;
// mode 0: the minimum lengths {5, 6, 6, 4}; otherwise all 4.
KtxStatus fe_InitStringMinLen(int32_t mode);
KtxStatus psg_UpdateRIDUDAMenu(FrontEndDBase* db, int32_t previous);
KtxStatus fe_RIDUDASetMenuItem(int32_t item, int32_t style);
int32_t psg_GetMenuLocation();
KtxStatus fe_RIDUDALoadPortInfo(FrontEndDBase* db);
KtxStatus fe_OpenSubWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWin(FrontEndDBase* db, int32_t key, int32_t item);
KtxStatus psg_OpenRIDUDAMenu(FrontEndDBase* db, FeOptEvent* event);
KtxStatus psg_RIDUDAMenuMove(FrontEndDBase* db);
// The shared message window with one text, opened at x, y.
KtxStatus psg_OpenMsgWindow(int32_t code, int32_t x, int32_t y);
KtxStatus psg_MenuCloseforNoFix();
KtxStatus psg_MenuOpenforNoFix();

// ---- Sub-windows of items 1 to 3 ----
// The photo index.
KtxStatus psg_OpenPhIdxMenu(FrontEndDBase* db);
KtxStatus psg_ClosePhIdxMenu();
bool psg_IsPhotosExist();
KtxStatus psg_SetFocusOnPHIdxsMenu(FrontEndDBase* db);
// The pilot book.
KtxStatus psg_RIDUDAOpenPilotWin(FrontEndDBase* db);
KtxStatus psg_RIDUDAClosePilotWin();
bool psg_IsDataPresent();
KtxStatus psg_RIDUDAPilotProcessEvent(FrontEndDBase* db);
KtxStatus psg_PilotCloseforNoFix();
KtxStatus psg_PilotOpenforNoFix();
// The service categories and types.
KtxStatus psg_OpenInfoWindows(FrontEndDBase* db);
KtxStatus psg_CloseInfoWindows();
bool psg_IsServicesPresent();
KtxStatus psg_InfoProcessEnterEvent(FrontEndDBase* db);
KtxStatus psg_InfoCloseforNoFix();
KtxStatus psg_InfoOpenforNoFix();
// The site's descriptive attributes, by name: the name in the current
// language and the value as text, empty when the site gives none.
constexpr int PSG_ATTRIBUTES = 20;
constexpr int PSG_INFO_BYTES = 50;
constexpr int PSG_ATTRIBUTE_VHF = 6, PSG_ATTRIBUTE_MONITOR_VHF = 7;
extern const char DockageToken[PSG_ATTRIBUTES][PSG_INFO_BYTES];
extern char DockageInfo[PSG_ATTRIBUTES][PSG_INFO_BYTES];
extern char TokenInfo[PSG_ATTRIBUTES][PSG_INFO_BYTES];
// `buffer` holds the attribute's name and receives its value (integers in
// decimal, doubles with "%f", texts; cut to PSG_INFO_BYTES); `name`, when
// given, the name in the current language. The directory's code.
KtxStatus psg_GetOtherData(FrontEndDBase* db, char* buffer, char* name);
// Categories in the order of the icon row; the row holds those with
// something to show: bitmaps, label codes and categories, IconCount the
// last one's place (-1 none), CatValue the highlighted one.
constexpr int32_t PSG_CATEGORY_DETAILS = 0, PSG_CATEGORY_FUEL = 1, PSG_CATEGORY_REPAIR = 2,
                  PSG_CATEGORY_SERVICES = 3, PSG_CATEGORY_SUPPLIES = 4, PSG_CATEGORY_SKI = 5,
                  PSG_CATEGORY_OTHER = 6;
constexpr int PSG_CATEGORIES = 7;
extern int32_t InfoBmp[PSG_CATEGORIES];
extern int32_t CatLangs[PSG_CATEGORIES];
extern int32_t InfoCategory[PSG_CATEGORIES];
extern int32_t IconCount;
extern int32_t CatValue;
extern int32_t PrivServCode;
// Reads the attributes and the values of the types shown with one, and
// fills the row.
KtxStatus psg_LoadCategories(FrontEndDBase* db);
// A category's first and last type (-1 for "Details"), its lines.
int32_t psg_GiveStartIndex(int32_t category);
int32_t psg_GiveEndIndex(int32_t category);
int32_t psg_CalcNumOfDisplayable(int32_t category);
// The site's value for a type shown with one ("" none), nullptr for others.
const char* psg_TypeValue(int32_t type);
int32_t psg_GetIconCount();

// ---- Port list ----
constexpr int PSG_PORT_LIST_WORDS = 203;
constexpr int PSG_PORT_ENTRIES = 200;         // the main port and 199 secondary sites
constexpr int PSG_PORT_ROWS = 5;
// Words of the list: selected index, count, the codes, the page (1-based).
constexpr int PSG_PORT_SELECTED = 0, PSG_PORT_COUNT = 1, PSG_PORT_CODES = 2, PSG_PORT_PAGE = 202;
extern int32_t SubPortsInfo[PSG_PORT_LIST_WORDS];
// The place list the guide was opened from (0 resorts, 1 huts, 2 parks).
extern int32_t PsgPlaceList;
KtxStatus psg_GetPortCodes(FrontEndDBase* db, BPContext* ctx);
// The edition's place of the guide (each edition builds its own):
// the code of the site the spot search chose, and what the opening sets for
// the kind of place (the directory's site filter, the menu texts).
PortCode psg_GuidePortCode(const FrontEndDBase* db);
void psg_SetPlaceKind(FrontEndDBase* db);
KtxStatus psg_OpenRIDUDAPort(FrontEndDBase* db);
KtxStatus psg_CloseRIDUDAPorts();
KtxStatus psg_RIDUDAPortProcessEvent(FrontEndDBase* db);
KtxStatus psg_RIDUDAPortMoveOptEvent(FrontEndDBase* db);
KtxStatus psg_RIDUDAPortProcessLeave(FrontEndDBase* db);
KtxStatus psg_GotoRIDUDAPort(FrontEndDBase* db);
KtxStatus psg_GotoSelectedPort(FrontEndDBase* db, PortCode code);
KtxStatus psg_CloseRIDUDAMenu(FrontEndDBase* db);
KtxStatus psg_ProcessLeaveRIDUDAMenu(FrontEndDBase* db);

// ---- Info item: the icon row (dialog 92) and the type list (dialog 98) ----
constexpr int32_t PSG_DIALOG_ICONS = 92, PSG_DIALOG_TYPES = 98;
constexpr int32_t PSG_TYPE_LINES = 12;       // lines of a page
constexpr int32_t PSG_TYPE_PAGES = 10;
// The list of the highlighted category: page shown and pages, the first
// type of each page, the highlighted line (-1 none) with its type and row,
// the category's lines, and for "services" its types with chart objects.
extern int32_t CurrentPage, TotalPages;
extern int32_t SrvIndexPos[PSG_TYPE_PAGES];
extern int32_t LineNum, LastPos, Highlight, NumOfDisplayable;
extern int32_t OnlyInfoCount;
extern int32_t Srv_OnlyInfo[PSG_SERVICE_TYPES];
KtxStatus psg_ShowInfoWindows();
// A type's line shows something: present, with its attribute if it needs one.
bool psg_IsTypeDisplayable(int32_t type);
// A separator follows this type's line in its category.
bool psg_FindLinePos(int32_t category, int32_t type);
// The category's types in the order of its lines; their number.
int32_t psg_CategoryLines(int32_t category, int32_t* types);
// Page `page` of the highlighted category, or the details page.
KtxStatus psg_DrawServiceTypes(FrontEndDBase* db, int32_t page);
// A type's text (its directory token, the value of a type shown with one,
// "Details... " for types 0 and 4) at x, y of the type list.
KtxStatus psg_PrintToken(FrontEndDBase* db, int32_t type, int32_t x, int32_t y, uint16_t colour);
// The details page's lines, at most PSG_ATTRIBUTES of 27 bytes, with their x.
struct PsgDetailLine {
    int32_t x;
    char text[27];
};
int32_t psg_DetailLines(FrontEndDBase* db, PsgDetailLine* lines);
// The edition's forms of the details page (each edition builds its own):
// the category's title, the label before an attribute's value ("" for
// none), and the elevation's text with its unit ("" for none).
int32_t psg_DetailsTitle();
// The attribute's directory name as a label (the telephone's "Tel:").
std::string psg_NamedLabel(int32_t attribute);
std::string psg_DetailLabel(int32_t attribute);
std::string psg_ElevationText(FrontEndDBase* db, const char* value, std::string* unit);
// The icon row drawn, the highlighted category with its label box
// (`focused`: the row has the focus) unless `highlight` is false.
KtxStatus psg_DrawServiceIcons(bool highlight, bool focused);

// ---- Service details: the objects of a type near the site (dialog 99) ----
constexpr int32_t PSG_DIALOG_DETAIL = 99;
constexpr int PSG_DETAIL_OBJECTS = 60;
constexpr int32_t PSG_DETAIL_ROWS = 6;
constexpr int32_t PSG_DETAIL_PASSES = 60;
struct PsgServiceObjects {
    Psg3Object objects[PSG_DETAIL_OBJECTS];
    int32_t count;
};
extern PsgServiceObjects ServiceObjects;
// The highlighted object, its row on the page (1-6) and the page.
extern int32_t BufferPos, HighlightPos, DetailPage;
// The list of type `index` (a type of the category; in "services" a line
// among its listed types takes its type from Srv_OnlyInfo) built from the
// companion's objects of its codes in the site's square.
KtxStatus psg_SelectOptEvent(FrontEndDBase* db, int32_t index, int32_t category, int32_t page, int32_t line);
int32_t psg_GetTotalDetailServices();
// An object's name: its chart text, the chart engine's text for a nameless
// one.
std::string psg_GiveServiceName(int32_t object);
KtxStatus psg_DisplayDetails(FrontEndDBase* db);
KtxStatus psg_DetailCloseforNoFix();
KtxStatus psg_DetailOpenforNoFix();
