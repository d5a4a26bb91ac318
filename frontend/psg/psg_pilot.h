// The guide's pilot book: the site's pilot text found in the card's
// port-guide pages, either as tag sections (a comment starting with the
// site's name up to "END " and the name) in one or several files, or as a
// book of numbered pages with an optional index page.
#pragma once

#include "frontend/core/fe_windows.h"
#include "marine/html/htk.h"

#include <cstdint>

struct GrContext;

constexpr int PSG_PILOT_FILES = 100;
constexpr int PSG_PILOT_PATH_CHARS = 129;
constexpr int PSG_PILOT_SECTIONS = 20;
constexpr int PSG_PILOT_NAME_CHARS = 50;
constexpr int PSG_PILOT_DIR_CHARS = 256;
constexpr int PSG_PILOT_EXT_CHARS = 5;

// How the text was found.
constexpr int32_t PSG_PILOT_NONE = 0;
constexpr int32_t PSG_PILOT_SECTIONS_MODE = 1;
constexpr int32_t PSG_PILOT_PAGES_MODE = 2;

// The page view: the page window's drawing area less the scroll bar.
constexpr int32_t PSG_PILOT_VIEW_WIDTH = 225;
constexpr int32_t PSG_PILOT_VIEW_HEIGHT = 233;
constexpr int32_t PSG_PILOT_PAGE = 234;
// The index page's number.
constexpr int16_t PSG_PILOT_INDEX_PAGE = -1;

struct PsgHtmlInfo {
    int32_t viewWidth;
    int32_t viewHeight;
    GrContext* context;
    char files[PSG_PILOT_FILES][PSG_PILOT_PATH_CHARS];
    char bookDirectory[PSG_PILOT_DIR_CHARS];
    int32_t mode;
    int16_t fileCount;        // files holding a section
    int16_t pageCount;        // the highest page, one more with an index page
    int16_t sectionCount;
    int32_t totalHeight;      // of all sections, 0 or at least 234
    int16_t sectionHeights[PSG_PILOT_SECTIONS];
    char portName[PSG_PILOT_NAME_CHARS];
};
extern PsgHtmlInfo HtmlInfo;

struct PsgWalkInfo {
    char pagePath[PSG_PILOT_DIR_CHARS];
    Html_Page_Info page;
    HtkHyperLink link;
    HtkPoint scroll;
    int32_t pageShown;
    HtkPoint sectionStart;
    HtkPoint sectionEnd;
    int16_t section;
    int16_t pageNumber;
    int32_t mode;
    char extension[PSG_PILOT_EXT_CHARS];
    int32_t indexPresent;
    int16_t lowestPage;
    int16_t highestPage;
};
extern PsgWalkInfo WalkInfo;

// The file (index in HtmlInfo.files) of each section.
extern int16_t PsgSectionFiles[PSG_PILOT_SECTIONS];

// The buttons under the page.
constexpr int32_t PSG_PILOT_INDEX = 0;
constexpr int32_t PSG_PILOT_NEXT = 1;
constexpr int32_t PSG_PILOT_PREVIOUS = 2;
constexpr int PSG_PILOT_BUTTONS = 3;
// Button states.
constexpr int32_t PSG_BUTTON_NORMAL = 0;
constexpr int32_t PSG_BUTTON_FOCUSED = 1;
constexpr int32_t PSG_BUTTON_UNUSED = 2;
constexpr int32_t PSG_BUTTON_UNAVAILABLE = 3;
// Dialogs of the pilot book.
constexpr int32_t PSG_DIALOG_PILOT_BAR = 91;
constexpr int32_t PSG_DIALOG_PILOT_INDEX = 95;
constexpr int32_t PSG_DIALOG_PILOT_PAGE = 97;

struct PsgPilotButtons {
    int32_t labelX[PSG_PILOT_BUTTONS];
    int32_t focused;
};
extern PsgPilotButtons PilotInfo;
// 1 while the Index button is usable.
extern int32_t NextIndexStatus;
// The page, its page-shown flag and the mode kept while the index is open.
extern char Seq_FileName[PSG_PILOT_DIR_CHARS];
extern int32_t Seq_FileStatus;
extern int32_t Mode;

// Margins, colours and line spacing of every pilot page.
KtxStatus psg_HtmlPageFormat(Html_Page_Info* page);
// Starts the page toolkit with the pilot book's fonts.
KtxStatus psg_InitHTMLToolkit();
// Finds the pilot text of the guide's site.
KtxStatus pag_InitPilotMenu(FrontEndDBase* db);
KtxStatus psg_InitPilotBook(FrontEndDBase* db);
// True when files were found or a mode is set.
bool psg_IsDataPresent();
// Opens the book of numbered pages that holds `name`, relative to
// `directory` (empty when name is a full path): fixes the book directory,
// the page number and extension, and lists the book. 1 when the book has
// pages, else 0.
int32_t psg_InitSequentialMode(const char* directory, const char* name);
// Lists the book's directory for its pages; the requested page name.
KtxStatus psg_StoreSeqFiles(const char* requested);

// Shows the current section (mode 1: WalkInfo.section; HTK_PREVIOUS shows
// it at its end) or page (mode 2: WalkInfo.pageNumber, a missing one
// passed over towards the focused button's end), or "Unable to Open file".
KtxStatus psg_DisplayPage(int32_t how);
// Draws the shown page at the scroll position into the page window.
KtxStatus psg_DisplayHTMLPage();
// The file shown as a page from its top, or "Unable to Open file".
KtxStatus psg_DisplayFile(const char* path);
// "Unable to Open file" in the page window.
KtxStatus psg_PrintMessage();
// The page window cleared and the first section or page shown.
KtxStatus psg_OpenHTMLPage();
// The content height the scroll bar runs over: the sections' total (mode
// 1) or the page's height, 234 when nothing is shown.
int32_t psg_PilotContentHeight();
// The scroll bar's position over that height.
int32_t psg_PilotBarPosition();

// The pilot book's windows and keys (opening, closing and entering: the
// guide's sub-window calls; the dialogs' handlers: the front end's dialog
// calls).
// A button's label drawn in a state into its window's drawing area.
KtxStatus fe_PrintMenuItem(WD* window, int32_t button, int32_t state);
// Next (PSG_PILOT_NEXT) or Previous: the following section or page shown.
KtxStatus psg_NavigateProcess(FrontEndDBase* db, int32_t button);
// The focused button.
int32_t psg_GetPilotIndex();

// The path with '/' separators, "." and ".." resolved, when it lies on the
// card and fits `size` with its terminator; else false and `out` empty.
bool psg_CardPath(const char* path, char* out, int32_t size);
