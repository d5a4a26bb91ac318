// The windows behind the object information window: the object details
// (12), the port services guide strip (13) with its photo list (14), the
// photo window (29), the pilot book page (28) and its bar (15). The key
// handlers are declared in wm_windows.h (window 14's is
// wm_PortInfoProcessKey).
#pragma once

#include "road/datamodel/PoiInfo.h"
#include "road/gui/CWin.h"

#include <cstdint>
#include <string>

// ---- Object details (window 12) ----
CWin* wm_Win12Get();
// Lists the object's attributes; an object without any opens nothing.
uint32_t wm_Win12Open(CWin* window, int32_t objectId);

// ---- The guide strip (13) and the photo list (14) ----
CWin* wm_Win13Get();
// The object must outlive the guide (the caller's vector holds it).
uint32_t wm_PortServicesOpen(const OBJECTINFO* object);
uint32_t wm_PortServicesReopen();
// The photo list: shown with min(photos, 9) buttons; entered with button 0
// selected (window 14 current); stepped from the photo window (2 or more
// buttons only).
CWin* wm_Win14Get();
uint32_t wm_PhotoListShow(uint32_t photos);
uint32_t wm_PhotoListHide();
uint32_t wm_PhotoListEnter();
uint32_t wm_PhotoListSelectPrevious();
uint32_t wm_PhotoListSelectNext();
int32_t wm_PhotoListSelected();
uint32_t wm_PhotoListCount();
int32_t wm_PortServicesTab();
const OBJECTINFO* wm_PortServicesObject();

// ---- The photo window (29) ----
CWin* wm_PortPhotoGet();
// 0 (nothing done) for a missing object or an index outside its photos.
uint32_t wm_PhotoOpen(const OBJECTINFO* object, int32_t index);
uint32_t wm_PhotoClose();
uint32_t wm_PhotoDrawCaption(const OBJECTINFO* object);
// The picture view's state: 0 never opened, 1 whole, 2 zoomed in.
int32_t wm_PhotoState();
// The photo file for a name: the data path + "/Quillare/Charts/Image/" +
// the name with its extension replaced by G1, G2, JPG or JP2, the first
// that exists; empty when none does, when the name has no '.', is
// absolute or has a ".." component.
std::string wm_PhotoFindFile(const std::string& dataPath, const std::string& name);
// The compass point a bearing looks from: "N" for 338-22 degrees, "NE"
// for 23-67, ... (any bearing, normalised to 0-359).
const char* wm_PhotoCompassPoint(int32_t bearing);

// ---- The pilot book behind the Info tab ----
uint32_t wm_PilotBookLoad(const OBJECTINFO* object);
uint32_t wm_PilotBookShow();
uint32_t wm_PilotBookHide();
bool wm_PilotBookHasContent();
// The bar between the page and the strip takes the focus.
uint32_t wm_PilotBarEnter();

// Window 12's page and attribute count.
struct PAGELIST;
const PAGELIST& wm_Win12Rows();
size_t wm_Win12AttributeCount();

// ---- The pilot book page (28) and its bar (15) ----
// The book's root under a data path (ending with '/').
std::string wm_PilotBookRoot(const std::string& dataPath);
CWin* wm_PilotBookGet();
uint32_t wm_PilotBookNext();
uint32_t wm_PilotBookPrevious();
uint32_t wm_PilotBookShowIndex();
uint32_t wm_PilotBookUpdateButtons(bool indexEnabled);
uint32_t wm_PilotBookFocusPage();
uint32_t wm_PilotBookUnfocusPage();
// The page's scroll bar set up again for what the page shows.
uint32_t wm_PilotBookUpdateScroll();
// Where the book stands, for the bar's position tests.
struct PILOTBOOKSTATE {
    int32_t displayMode;        // 0 none, 1 sections, 2 numbered pages
    bool hasPages;
    uint16_t loadedPageCount;
    uint16_t pageCount;
    uint16_t sectionCount;
    int32_t totalSectionHeight;
    int16_t currentSection;
    int16_t currentPage;        // -1 the index page
    int16_t lowestPage;
    int16_t highestPage;
    bool indexPresent;
    std::string extension;
    std::string currentPagePath;
    std::string pageFolder;
    int32_t offset;             // the page's vertical scroll
};
const PILOTBOOKSTATE& wm_PilotBookState();
// The first 20 sections' heights.
const uint16_t* wm_PilotBookSectionHeights();

CWin* wm_Win15Get();
uint32_t wm_PilotBarShow();
uint32_t wm_PilotBarHide();
// Bits: 1 Index, 2 Next, 4 Previous.
uint32_t wm_PilotBarSetButtons(uint8_t enabled);
uint8_t wm_PilotBarEnabled();
// 0 Index, 1 Next, 2 Previous, -1 none.
int8_t wm_PilotBarFocus();
constexpr uint8_t PILOTBAR_INDEX = 1;
constexpr uint8_t PILOTBAR_NEXT = 2;
constexpr uint8_t PILOTBAR_PREVIOUS = 4;
