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

// The path with '/' separators, "." and ".." resolved, when it lies on the
// card and fits `size` with its terminator; else false and `out` empty.
bool psg_CardPath(const char* path, char* out, int32_t size);
