// Finding the guide's pilot text: the site's files from the directory,
// their tag sections, and the books of numbered pages.
#include "frontend/psg/psg_pilot.h"

#include "frontend/psg/psg_internal.h"

#include "chart/cfa.h"
#include "marine/html/psg_read.h"
#include "platform/cfapi.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

PsgHtmlInfo HtmlInfo;
PsgWalkInfo WalkInfo;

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
    if (text.size() + 1 > size) {
        return false;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// Loads a page of the book's format into the walk's page record.
KtxStatus loadPage(const char* path)
{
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
    const std::string end = std::string(kEnd) + HtmlInfo.portName;
    HtkPoint start{};
    HtkPoint stop{};
    bool found = false;
    KtxStatus status = htk_getCommentPos(page, HTK_FIRST, HtmlInfo.portName, &start);
    while (status == KTX_SUCCESS && htk_getCommentPos(page, HTK_NEXT, end.c_str(), &stop) == KTX_SUCCESS) {
        found = true;
        // The table holds twenty sections; later ones are not kept.
        if (HtmlInfo.sectionCount < PSG_PILOT_SECTIONS) {
            const auto height = static_cast<int16_t>(stop.y - start.y);
            HtmlInfo.sectionHeights[HtmlInfo.sectionCount++] = height;
            HtmlInfo.totalHeight += height;
        }
        status = htk_getCommentPos(page, HTK_NEXT, HtmlInfo.portName, &start);
    }
    return found;
}

int32_t leadingNumber(const char* name) { return static_cast<int32_t>(std::strtol(name, nullptr, 10)); }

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
    htk_setHighlightFgColor(page, 0xFFFF);
    return htk_setHighlightBgColor(page, 0x0010);
}

KtxStatus psg_InitHTMLToolkit()
{
    KtxStatus result = htk_initToolKit(HTK_WRAP_ALL);
    for (int32_t level = 0; level < HTK_FONT_LEVELS && result == KTX_SUCCESS; ++level) {
        const HtkFontInfo font{kFonts[level], kZoomOne, 0};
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
    out[0] = '\0';
    std::vector<std::string> parts;
    std::string part;
    const std::string text = std::string(path) + "/";
    for (char c : text) {
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (part == "..") {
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
        std::memcpy(name, record.name, PC_NAME_CHARS);
        name[std::strcspn(name, ".")] = '\0';
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        int32_t number = leadingNumber(name);
        if (std::strcmp(name, kIndexName) == 0) {
            WalkInfo.indexPresent = 1;
            WalkInfo.pageNumber = PSG_PILOT_INDEX_PAGE;
            number = PSG_PILOT_INDEX_PAGE;
        } else if (!std::isdigit(static_cast<unsigned char>(name[0]))) {
            continue;   // not a page of the book
        }
        const auto page = static_cast<int16_t>(number);
        if (first || page < WalkInfo.lowestPage) {
            WalkInfo.lowestPage = page;
        }
        if (first || page > WalkInfo.highestPage) {
            WalkInfo.highestPage = page;
        }
        first = false;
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
    if (directory[0] != '\0') {
        joined = std::string(directory) + "/" + name;
    }
    char path[PSG_PILOT_DIR_CHARS];
    if (!psg_CardPath(joined.c_str(), path, sizeof path)) {
        return 0;
    }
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
    WalkInfo.pageNumber = static_cast<int16_t>(leadingNumber(base.c_str()));
    WalkInfo.extension[0] = '\0';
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
        if (status == KTX_SUCCESS) {
            break;
        }
    }
    if (HtmlInfo.totalHeight > 0 && HtmlInfo.totalHeight < PSG_PILOT_PAGE) {
        HtmlInfo.totalHeight = PSG_PILOT_PAGE;
    }
    if (HtmlInfo.fileCount == 0 && !last.empty()) {
        std::snprintf(HtmlInfo.files[0], PSG_PILOT_PATH_CHARS, "%s", last.c_str());
        if (psg_InitSequentialMode("", last.c_str()) == 1) {
            HtmlInfo.mode = PSG_PILOT_PAGES_MODE;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus pag_InitPilotMenu(FrontEndDBase* db) { return psg_InitPilotBook(db); }

bool psg_IsDataPresent() { return HtmlInfo.fileCount > 0 || HtmlInfo.mode != PSG_PILOT_NONE; }
