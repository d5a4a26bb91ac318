// Finding the guide's pilot text: the site's files from the directory,
// their tag sections, and the books of numbered pages.
#include "frontend/psg/psg_pilot.h"

#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_navplan.h"

#include "chart/cfa.h"
#include "marine/html/psg_read.h"
#include "platform/cfapi.h"
#include "ui/graphics.h"
#include "ui/wgl_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Finds the pilot text of the current site and shows it in one of two modes: tagged sections cut
// from the site's files, or a directory of numbered pages. HtmlInfo holds what was found, WalkInfo
// the page and position on view, and PsgSectionFiles the file of each section. psg_InitPilotBook
// must fill these before psg_OpenHTMLPage copies the mode and shows the first page.
// psg_DisplayPage then turns the current section or page number into a loaded file, and
// psg_DisplayHTMLPage draws it. The height and bar functions read the same state.
PsgHtmlInfo HtmlInfo;
PsgWalkInfo WalkInfo;
int16_t PsgSectionFiles[PSG_PILOT_SECTIONS];

namespace {

constexpr int32_t kFonts[HTK_FONT_LEVELS] = {8, 8, 8, 9, 10, 11};
constexpr uint32_t kZoomOne = 0x0101;
constexpr const char* kEnd = "END ";
constexpr const char* kIndexName = "index";
constexpr const char* kExtensions[] = {".htm", ".pbp"};

bool exists(const char* path)
{
    PcFileInfo info{};
    return pc_stat(path, &info) == 0;
}

// Copies text when it fits size with its terminator.
bool fits(const std::string& text, char* out, size_t size)
{
    // A text that does not fit leaves out as it was, so a caller that needs the new path must test
    // the result.
    if (text.size() + 1 > size) {
        return false;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// Loads a page of the book's format into the walk's page record.
KtxStatus loadPage(const char* path)
{
    // There is a single page record, so each load replaces the page in which a section or
    // hyperlink was last found.
    Html_Page_Info* page = &WalkInfo.page;
    htk_initHtml_Page_Info(page);
    psg_HtmlPageFormat(page);
    const HtkSize view{HtmlInfo.viewWidth, HtmlInfo.viewHeight};
    return htk_loadPage(&view, path, page);
}

// The sections of the loaded page added to the table: true when it has one.
bool addSections()
{
    Html_Page_Info* page = &WalkInfo.page;
    // A section runs from a comment with the port's name to one with "END " before that name, for
    // example "Genova" to "END Genova". A start without its END ends the search and is not
    // counted.
    const std::string end = std::string(kEnd) + HtmlInfo.portName;
    HtkPoint start{};
    HtkPoint stop{};
    bool found = false;
    KtxStatus status = htk_getCommentPos(page, HTK_FIRST, HtmlInfo.portName, &start);
    while (status == KTX_SUCCESS && htk_getCommentPos(page, HTK_NEXT, end.c_str(), &stop) == KTX_SUCCESS) {
        // Set even when the table is full, so the caller still keeps the file although no table
        // entry refers to it.
        found = true;
        // The table holds twenty sections; later ones are not kept.
        if (HtmlInfo.sectionCount < PSG_PILOT_SECTIONS) {
            const auto height = static_cast<int16_t>(stop.y - start.y);
            // fileCount is still the slot of the file being read, as psg_InitPilotBook raises it
            // only after this function returns true. A section from y 120 to 560 adds 440 to the
            // total.
            PsgSectionFiles[HtmlInfo.sectionCount] = HtmlInfo.fileCount;
            HtmlInfo.sectionHeights[HtmlInfo.sectionCount++] = height;
            HtmlInfo.totalHeight += height;
        }
        status = htk_getCommentPos(page, HTK_NEXT, HtmlInfo.portName, &start);
    }
    return found;
}

int32_t leadingNumber(const char* name) { return static_cast<int32_t>(std::strtol(name, nullptr, 10)); }

// Section `within` of the loaded page, found as the search for the
// sections finds it: its start and its END comment.
bool sectionOf(int32_t within, HtkPoint* start, HtkPoint* stop)
{
    Html_Page_Info* page = &WalkInfo.page;
    const std::string end = std::string(kEnd) + HtmlInfo.portName;
    KtxStatus status = htk_getCommentPos(page, HTK_FIRST, HtmlInfo.portName, start);
    // n counts start and END pairs from 0, so within 1 is the second pair. Both points are
    // overwritten on the way and belong to the wanted section only when true is returned.
    for (int32_t n = 0; status == KTX_SUCCESS; ++n) {
        if (htk_getCommentPos(page, HTK_NEXT, end.c_str(), stop) != KTX_SUCCESS) {
            return false;
        }
        if (n == within) {
            return true;
        }
        status = htk_getCommentPos(page, HTK_NEXT, HtmlInfo.portName, start);
    }
    return false;
}

// The path of the book's page `number` (-1 the index page).
std::string bookPage(int32_t number)
{
    const std::string name = number == PSG_PILOT_INDEX_PAGE ? std::string(kIndexName) : std::to_string(number);
    // Page 12 of a book with the extension ".htm" is "12.htm" in the book's directory; the
    // extension is the one psg_InitSequentialMode settled on.
    return std::string(HtmlInfo.bookDirectory) + "/" + name + WalkInfo.extension;
}

// The file of the current section, loaded and positioned.
bool showSection(int32_t how)
{
    const int32_t section = WalkInfo.section;
    if (section < 0 || section >= HtmlInfo.sectionCount) {
        return false;
    }
    const int16_t file = PsgSectionFiles[section];
    int32_t within = 0;
    // Sections are stored file by file in page order, so the number of earlier entries with the
    // same file is the section's place within that file. With files 0, 0, 1, 1 section 3 gives 1.
    for (int32_t s = 0; s < section; ++s) {
        within += PsgSectionFiles[s] == file ? 1 : 0;
    }
    const char* path = HtmlInfo.files[file];
    // In this mode pageNumber is the file's slot in HtmlInfo.files, not the number of a book page.
    WalkInfo.pageNumber = file;
    if (!fits(path, WalkInfo.pagePath, sizeof WalkInfo.pagePath) || !exists(path)) {
        return false;
    }
    // The load has to come first: the hyperlink and the section search both read the page record.
    loadPage(path);
    htk_activateHyperLink(&WalkInfo.page, HTK_FIRST, &WalkInfo.link);
    if (!sectionOf(within, &WalkInfo.sectionStart, &WalkInfo.sectionEnd)) {
        return false;
    }
    WalkInfo.scroll.x = 0;
    WalkInfo.scroll.y = WalkInfo.sectionStart.y;
    // Moving back enters the section at its last screenful, one PSG_PILOT_PAGE above the END
    // comment. A section shorter than that is shown from its start.
    if (how == HTK_PREVIOUS) {
        WalkInfo.scroll.y = std::max(WalkInfo.sectionStart.y, WalkInfo.sectionEnd.y - PSG_PILOT_PAGE);
    }
    WalkInfo.scroll.y = std::max(WalkInfo.scroll.y, 0);
    return true;
}

// The current page of the book, or the next one that exists towards the
// focused button's end of the book: its path the current page.
bool findBookPage()
{
    std::string path = bookPage(WalkInfo.pageNumber);
    // Gaps in the numbering are stepped over: with pages 3 and 6 on the card, NEXT arriving at 4
    // passes 5 and stops at 6. The walk ends with false at the lowest or highest page, or at once
    // when neither button has the focus.
    while (!exists(path.c_str())) {
        if (PilotInfo.focused == PSG_PILOT_NEXT && WalkInfo.pageNumber < WalkInfo.highestPage) {
            ++WalkInfo.pageNumber;
        } else if (PilotInfo.focused == PSG_PILOT_PREVIOUS && WalkInfo.pageNumber > WalkInfo.lowestPage) {
            --WalkInfo.pageNumber;
        } else {
            return false;
        }
        path = bookPage(WalkInfo.pageNumber);
    }
    return fits(path, WalkInfo.pagePath, sizeof WalkInfo.pagePath);
}

} // namespace

KtxStatus psg_HtmlPageFormat(Html_Page_Info* page)
{
    HtkLayoutSettings* settings = &page->settings;
    htk_setLMargin(settings, 10);
    htk_setRMargin(settings, 5);
    htk_setTMargin(settings, 5);
    htk_setBMargin(settings, 8);
    htk_setFgColor(page, 0x0000);
    htk_setBgColor(page, 0xFFFF);
    htk_setHyperLinkColor(page, 0x0010);
    // A highlighted link swaps the colours: the text takes the page's background colour and the
    // background takes the link's.
    htk_setHighlightFgColor(page, 0xFFFF);
    return htk_setHighlightBgColor(page, 0x0010);
}

KtxStatus psg_InitHTMLToolkit()
{
    KtxStatus result = htk_initToolKit(HTK_WRAP_ALL);
    for (int32_t level = 0; level < HTK_FONT_LEVELS && result == KTX_SUCCESS; ++level) {
        const HtkFontInfo font{kFonts[level], kZoomOne, 0};
        // Each level is registered with the same font for both styles; the inner test keeps a
        // failure on style 0 from being overwritten by style 1.
        for (int32_t style : {0, 1}) {
            if (result == KTX_SUCCESS) {
                result = htk_AddFontInfo(&font, level, style);
            }
        }
    }
    return result;
}

bool psg_CardPath(const char* path, char* out, int32_t size)
{
    // out is emptied before path is read, so the two must not share a buffer. Every false return
    // leaves it empty.
    out[0] = '\0';
    std::vector<std::string> parts;
    std::string part;
    // The added slash closes the last part, so the loop stores it like the others. "/a/b/../c.htm"
    // leaves the parts a and c.htm.
    const std::string text = std::string(path) + "/";
    for (char c : text) {
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (part == "..") {
            // A ".." with nothing left to remove would climb above the root, so the whole path is
            // refused.
            if (parts.empty()) {
                return false;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    std::string resolved;
    for (const std::string& p : parts) {
        resolved += "/" + p;
    }
    const std::string root = PC_CARD_ROOT;
    // The slash is part of the comparison, so a directory whose name merely begins like the card's
    // root does not match, and neither does the root by itself. A path that passes therefore has a
    // slash before its file name.
    if (resolved.compare(0, root.size() + 1, root + "/") != 0) {
        return false;
    }
    return fits(resolved, out, static_cast<size_t>(size));
}

KtxStatus psg_StoreSeqFiles(const char* requested)
{
    const std::string search = std::string(HtmlInfo.bookDirectory) + "/*" + WalkInfo.extension;
    PcSearchRecord record{};
    WalkInfo.indexPresent = 0;
    bool first = true;
    for (int found = pc_gfirst(&record, search.c_str()); found == 1; found = pc_gnext(&record)) {
        char name[PC_NAME_CHARS + 1] = {};
        // The buffer has one zeroed byte more than PC_NAME_CHARS, so a name that fills its field
        // is still terminated.
        std::memcpy(name, record.name, PC_NAME_CHARS);
        name[std::strcspn(name, ".")] = '\0';
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // strtol stops at the first other character, so a file "12a" also counts as number 12 when
        // the range is worked out.
        int32_t number = leadingNumber(name);
        if (std::strcmp(name, kIndexName) == 0) {
            WalkInfo.indexPresent = 1;
            // An index page becomes the current page, so a book that has one opens on it whichever
            // file was requested.
            WalkInfo.pageNumber = PSG_PILOT_INDEX_PAGE;
            number = PSG_PILOT_INDEX_PAGE;
        } else if (!std::isdigit(static_cast<unsigned char>(name[0]))) {
            continue;   // not a page of the book
        }
        const auto page = static_cast<int16_t>(number);
        // The first page found sets both limits, which makes any values left from an earlier book
        // harmless.
        if (first || page < WalkInfo.lowestPage) {
            WalkInfo.lowestPage = page;
        }
        if (first || page > WalkInfo.highestPage) {
            WalkInfo.highestPage = page;
        }
        first = false;
        // Only the requested file itself sets the path; another file with the same leading number
        // does not.
        if (number == WalkInfo.pageNumber && std::strcmp(name, requested) == 0) {
            fits(std::string(HtmlInfo.bookDirectory) + "/" + name + WalkInfo.extension, WalkInfo.pagePath,
                 sizeof WalkInfo.pagePath);
        }
    }
    pc_gdone(&record);
    if (first) {
        WalkInfo.lowestPage = 0;
        WalkInfo.highestPage = 0;
    }
    // The count comes from the highest number, not from the files found: highest page 12 plus an
    // index gives 13, gaps included. A book with nothing but an index gives -1 + 1 = 0.
    HtmlInfo.pageCount = static_cast<int16_t>(WalkInfo.highestPage + (WalkInfo.indexPresent != 0 ? 1 : 0));
    return KTX_SUCCESS;
}

int32_t psg_InitSequentialMode(const char* directory, const char* name)
{
    WalkInfo.pageShown = 0;
    HtmlInfo.pageCount = 0;
    HtmlInfo.bookDirectory[0] = '\0';
    WalkInfo.pagePath[0] = '\0';
    std::string joined = name;
    // An empty directory means that name already holds the whole path.
    if (directory[0] != '\0') {
        joined = std::string(directory) + "/" + name;
    }
    char path[PSG_PILOT_DIR_CHARS];
    if (!psg_CardPath(joined.c_str(), path, sizeof path)) {
        return 0;
    }
    // psg_CardPath accepts only paths below the card's root, so there is a slash to find. Cutting
    // there leaves the directory in path and the file name after it.
    char* slash = std::strrchr(path, '/');
    *slash = '\0';
    std::string file = slash + 1;
    for (char& c : file) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string base = file.substr(0, file.find('.'));
    if (!fits(path, HtmlInfo.bookDirectory, sizeof HtmlInfo.bookDirectory)) {
        return 0;
    }
    // Has to be set before the scan, as psg_StoreSeqFiles compares each file's number with it and
    // replaces it when it meets an index.
    WalkInfo.pageNumber = static_cast<int16_t>(leadingNumber(base.c_str()));
    WalkInfo.extension[0] = '\0';
    // The first extension under which the requested page exists is used for the whole book, so
    // ".htm" wins when both are present.
    for (const char* extension : kExtensions) {
        const std::string page = std::string(path) + "/" + base + extension;
        if (exists(page.c_str())) {
            std::snprintf(WalkInfo.extension, sizeof WalkInfo.extension, "%s", extension);
            break;
        }
    }
    if (WalkInfo.extension[0] == '\0') {
        fits(std::string(path) + "/" + base + kExtensions[0], WalkInfo.pagePath, sizeof WalkInfo.pagePath);
        return 0;
    }
    psg_StoreSeqFiles(base.c_str());
    // indexPresent is tested as well because a book of only an index page has a pageCount of 0.
    return HtmlInfo.pageCount > 0 || WalkInfo.indexPresent != 0 ? 1 : 0;
}

KtxStatus psg_InitPilotBook(FrontEndDBase* db)
{
    HtmlInfo.fileCount = 0;
    HtmlInfo.sectionCount = 0;
    HtmlInfo.totalHeight = 0;
    HtmlInfo.mode = PSG_PILOT_NONE;
    HtmlInfo.pageCount = 0;
    PsgPortInfo port{};
    psg_GetPortInfo(&port);
    if (bp_GetPortName(&db->portServicesContext, port.code, HtmlInfo.portName, PSG_PILOT_NAME_CHARS) !=
        KTX_SUCCESS) {
        HtmlInfo.portName[0] = '\0';
        return KTX_SUCCESS;
    }
    Init_Files();
    // loadPage takes its view size from these fields, so they must be set before the first file is
    // loaded.
    HtmlInfo.viewWidth = PSG_PILOT_VIEW_WIDTH;
    HtmlInfo.viewHeight = PSG_PILOT_VIEW_HEIGHT;

    char directory[CFA_PATH_CHARS];
    cfa_GetPath(CFA_DIR_PILOT_BOOKS, directory);
    BPExternalName external{};
    std::string last;   // the last file asked, when it exists
    int32_t asked = 0;
    // The directory's status ends the search with what was found.
    for (KtxStatus status = bp_GetExternFileName(&db->portServicesContext, port.code, 1, &external);
         (status == KTX_SUCCESS || status == BP_MORE) && asked < PSG_PILOT_FILES;
         status = bp_GetExternFileName(&db->portServicesContext, port.code, 0, &external)) {
        ++asked;
        last.clear();
        // The path is written straight into the next free slot. A file without sections does not
        // raise fileCount, so the following file overwrites it.
        char* slot = HtmlInfo.files[HtmlInfo.fileCount];
        // A path outside the card, or too long for its slot, is a missing file.
        if (psg_CardPath((std::string(directory) + external.name).c_str(), slot, PSG_PILOT_PATH_CHARS) &&
            exists(slot)) {
            last = slot;
            loadPage(slot);
            if (addSections()) {
                HtmlInfo.mode = PSG_PILOT_SECTIONS_MODE;
                ++HtmlInfo.fileCount;
            }
        }
        // BP_MORE means another name follows; plain success marks this one as the last.
        if (status == KTX_SUCCESS) {
            break;
        }
    }
    // Sections shorter than one view in total are counted as a full view; a total of 0 is left
    // alone.
    if (HtmlInfo.totalHeight > 0 && HtmlInfo.totalHeight < PSG_PILOT_PAGE) {
        HtmlInfo.totalHeight = PSG_PILOT_PAGE;
    }
    // Without any tagged section, the last file asked is tried as a page of a numbered book. Its
    // path goes to slot 0, where psg_OpenHTMLPage looks for it, while fileCount stays 0.
    if (HtmlInfo.fileCount == 0 && !last.empty()) {
        std::snprintf(HtmlInfo.files[0], PSG_PILOT_PATH_CHARS, "%s", last.c_str());
        if (psg_InitSequentialMode("", last.c_str()) == 1) {
            HtmlInfo.mode = PSG_PILOT_PAGES_MODE;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus pag_InitPilotMenu(FrontEndDBase* db) { return psg_InitPilotBook(db); }

// A numbered book leaves fileCount at 0, so the mode has to be tested too.
bool psg_IsDataPresent() { return HtmlInfo.fileCount > 0 || HtmlInfo.mode != PSG_PILOT_NONE; }

KtxStatus psg_PrintMessage()
{
    static constexpr int32_t kFont = 8, kX = 5, kY = 210;
    // With pageShown at 0 psg_DisplayHTMLPage does not draw, and the bar functions report a single
    // page at position 0.
    WalkInfo.pageShown = 0;
    return fe_Chain([] { return WN_DAClearAll(&PSG3PilotBook, psg::kArea, &scrfull); },
                    [] { return psg::print(&PSG3PilotBook, kFont, kX, kY, psg::kNavy, "Unable to Open file"); },
                    [] { return psg::refreshIfShown(&PSG3PilotBook); });
}

KtxStatus psg_DisplayHTMLPage()
{
    GrContext* context = HtmlInfo.context;
    if (WalkInfo.pageShown == 0 || context == nullptr) {
        return KTX_SUCCESS;
    }
    gr_SetClipArea(context, 0, 0, PSG_PILOT_VIEW_WIDTH + 1, PSG_PILOT_PAGE);
    // A section that ends within the view is drawn up to its END comment.
    HtkPoint end{WalkInfo.sectionStart.x + PSG_PILOT_VIEW_WIDTH, WalkInfo.sectionEnd.y};
    // The END comment may lie exactly PSG_PILOT_PAGE below the scroll position and still stop the
    // drawing. Numbered pages do not set sectionEnd, so the mode is tested first.
    const bool stop = WalkInfo.mode == PSG_PILOT_SECTIONS_MODE &&
                      WalkInfo.sectionEnd.y - WalkInfo.scroll.y < PSG_PILOT_PAGE + 1;
    const KtxStatus result =
        htk_drawPage(&WalkInfo.page, context, &WalkInfo.scroll, stop ? &end : nullptr, HTK_DRAW_HIGHLIGHTS);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return psg::refreshIfShown(&PSG3PilotBook);
}

KtxStatus psg_DisplayFile(const char* path)
{
    WalkInfo.pageShown = 0;
    if (!exists(path) || !fits(path, WalkInfo.pagePath, sizeof WalkInfo.pagePath)) {
        return psg_PrintMessage();
    }
    loadPage(path);
    htk_activateHyperLink(&WalkInfo.page, HTK_FIRST, &WalkInfo.link);
    WalkInfo.scroll = HtkPoint{0, 1};
    // Raised only once the page is loaded and positioned, since psg_DisplayHTMLPage returns
    // without drawing while it is 0.
    WalkInfo.pageShown = 1;
    return psg_DisplayHTMLPage();
}

KtxStatus psg_DisplayPage(int32_t how)
{
    WalkInfo.pageShown = 0;
    // The direction in `how` matters only for sections; for numbered pages findBookPage takes it
    // from the focused button.
    if (WalkInfo.mode == PSG_PILOT_PAGES_MODE) {
        if (!findBookPage()) {
            return psg_PrintMessage();
        }
        char path[PSG_PILOT_DIR_CHARS];
        std::memcpy(path, WalkInfo.pagePath, sizeof path);
        return psg_DisplayFile(path);
    }
    if (WalkInfo.mode != PSG_PILOT_SECTIONS_MODE || !showSection(how)) {
        return psg_PrintMessage();
    }
    WalkInfo.pageShown = 1;
    return psg_DisplayHTMLPage();
}

KtxStatus psg_OpenHTMLPage()
{
    KtxStatus result = WN_DAClearAll(&PSG3PilotBook, psg::kArea, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WalkInfo.mode = HtmlInfo.mode;
    if (WalkInfo.mode == PSG_PILOT_SECTIONS_MODE) {
        WalkInfo.section = 0;
        return psg_DisplayPage(HTK_FIRST);
    }
    char first[PSG_PILOT_PATH_CHARS];
    std::memcpy(first, HtmlInfo.files[0], sizeof first);
    // Running the setup again resets the page number, so each opening starts the book afresh
    // rather than where it was left.
    if (psg_InitSequentialMode("", first) == 0) {
        return psg_PrintMessage();
    }
    return psg_DisplayPage(HTK_FIRST);
}

int32_t psg_PilotContentHeight()
{
    if (WalkInfo.pageShown == 0) {
        return PSG_PILOT_PAGE;
    }
    if (WalkInfo.mode == PSG_PILOT_SECTIONS_MODE) {
        // The bar covers all the site's sections together, not just the one on view, and
        // psg_PilotBarPosition measures on the same scale.
        return std::max(HtmlInfo.totalHeight, PSG_PILOT_PAGE);
    }
    return std::max(WalkInfo.page.settings.contentHeight, PSG_PILOT_PAGE);
}

int32_t psg_PilotBarPosition()
{
    if (WalkInfo.pageShown == 0) {
        return 0;
    }
    if (WalkInfo.mode != PSG_PILOT_SECTIONS_MODE) {
        return WalkInfo.scroll.y;
    }
    int32_t before = 0;
    // Adds the heights of the sections before the current one: after sections of 400 and 300, a
    // view 50 below the start of the third gives 750.
    for (int32_t s = 0; s < WalkInfo.section && s < HtmlInfo.sectionCount; ++s) {
        before += HtmlInfo.sectionHeights[s];
    }
    return before + std::max(WalkInfo.scroll.y - WalkInfo.sectionStart.y, 0);
}
