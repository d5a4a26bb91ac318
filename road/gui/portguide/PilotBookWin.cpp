// Window 28, the pilot book page of the guide's Info tab: the object's own
// sections of a page (section mode) or a folder of numbered pages with an
// index (sequential mode), scrolled, with hyperlinks followed; the scroll
// bar beside it and the no-info notice.
#include "marine/html/htk.h"
#include "platform/cfapi.h"
#include "platform/cfapi_road.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/app/startup_config.h"
#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/portguide/PortGuideParts.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/ChartFiles.h"
#include "ui/graphics.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace listwin;

// The pixel buffers below hold two pixels to a 32-bit word, so the page takes 224 * 228 / 2 =
// 25536 words. A change of width or height here resizes the buffer with the window.
constexpr int32_t kPageWidth = 224;
constexpr int32_t kPageHeight = 228;
constexpr int32_t kAreaWidth = 223;
constexpr int32_t kAreaHeight = 227;
constexpr int32_t kVisible = 228;
// One more than the visible height, for a less-than test: a section of 228 still counts as short,
// one of 229 does not.
constexpr int32_t kShortSection = 229;
constexpr int32_t kBarWidth = 16;
// Equal to the page width, so the bar starts where the page ends and the two fill 224 + 16 = 240
// across.
constexpr int16_t kBarX = 224;
constexpr int32_t kNoticeHeight = 25;
constexpr int16_t kNoticeBottom = 230;
constexpr int32_t kNoInfoText = 312;
constexpr int32_t kMaxLoadedPages = 100;
constexpr int32_t kKeptHeights = 20;
constexpr size_t kTagChars = 51;
constexpr int32_t kLinesPerStep = 5;
constexpr int32_t kModeNone = 0;
constexpr int32_t kModeSections = 1;
constexpr int32_t kModePages = 2;
constexpr int32_t kBackwards = 1;
constexpr int32_t kForwards = 2;
constexpr int kExistsMode = 0x100;
constexpr KtxStatus kNotFound = 0x1000811Bu;
constexpr const char* kBookFolder = "/Quillare/Charts/PB/Book4/CHP11/";
constexpr const char* kTopFolder = "/Quillare/Charts/PB/";
constexpr const char* kUnableToOpen = "Unable to Open file";
// Indexed by font level and registered in the PilotBook constructor: levels 0 to 2 share font 0,
// level 5 gets font 3.
constexpr int32_t kProgramFonts[HTK_FONT_LEVELS] = {0, 0, 0, 1, 2, 3};

// ---- The page window: a white draw area over the page's pixels ----
uint32_t pagePixels[kPageWidth * kPageHeight / 2];
const WnInit pageWindow = panel_Window(0, 0, kPageWidth, kPageHeight, kWhite);
const DrawAreaInit pageArea = listArea(1, 1, kAreaWidth, kAreaHeight, kWhite);
Widget pageAreaWidget;
DrawAreaControl pageAreaControl;
WinInitInfo pageInfo;
WD pageFrame;

// ---- The scroll bar window: outer, upper and lower button, track, thumb ----
uint32_t barPixels[kBarWidth * kPageHeight / 2];
const WnInit barWindow = panel_Window(0, 0, kBarWidth, kPageHeight, kPanel);
// The parts tile the 228 of the bar: one button from 0 to 16, the track from 16 to 212, the other
// button from 212 to 228. The order matters, because initScroll attaches the widgets from index 1
// and barColour recolours index 4, the thumb.
RectangleInit barParts[5] = {barPart(0, 0, 16, 228), barPart(0, 212, 16, 16), barPart(0, 0, 16, 16),
                             barPart(0, 16, 16, 196), barPart(0, 180, 16, 28, true)};
const BitmapInit barArrows[2] = {
    {{4, 216, 8, 8, WIN_BITMAP_DEFAULT_ATTRIB, kPanel, kBlack}, kArrowTable, rvxbmp::kArrowUp, {0, 0}, 1, kPanel},
    {{4, 4, 8, 8, WIN_BITMAP_DEFAULT_ATTRIB, kPanel, kBlack}, kArrowTable, rvxbmp::kArrowDown, {0, 0}, 1,
     kPanel}};
Widget barWidgets[5];
RectangleControl barControls[5];
Widget arrowWidgets[2];
BitmapControl arrowControls[2];
WinInitInfo barInfo;
WD barFrame;

// ---- The no-info notice ----
uint32_t noticePixels[240 * kNoticeHeight / 2];
const WnInit noticeWindow = panel_Window(0, 0, 240, kNoticeHeight, kPanel);
const DrawAreaInit noticeArea = listArea(6, 4, 228, 17, kWhite);
Widget noticeWidget;
DrawAreaControl noticeControl;
WinInitInfo noticeInfo;
WD noticeFrame;

const WinInitInfo* describeBar()
{
    barInfo = WinInitInfo{};
    barInfo.pixelArea = barPixels;
    barInfo.windowInit = &barWindow;
    panel_Place(&barInfo, WK_RECTANGLE, 5, barParts, barWidgets, barControls);
    panel_Place(&barInfo, WK_GBITMAP, 2, barArrows, arrowWidgets, arrowControls);
    return &barInfo;
}

// Statuses fall into three groups here: KTX_SUCCESS, fatal ones, and non-fatal ones such as a
// comment that was not found. Callers that test only for fatal let the last group through on
// purpose.
bool fatal(KtxStatus status) { return ktx_IsFatal(status); }

bool exists(const std::string& path)
{
    // The file is opened just to see whether it can be, and closed at once so that no descriptor
    // is left behind by the repeated probing in openPage and scan.
    const int fd = po_open(path.c_str(), 0, kExistsMode);
    if (fd < 0) {
        return false;
    }
    po_close(fd);
    return true;
}

std::string lower(std::string text)
{
    for (char& c : text) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold for accented letters.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The path with its "." and ".." components resolved; empty when a ".."
// would climb above the path's start.
std::string resolved(const std::string& path)
{
    std::vector<std::string> parts;
    size_t at = 0;
    const bool absolute = !path.empty() && path[0] == '/';
    // The bound is inclusive so that the component after the last slash is seen too; with no slash
    // left, end is the path's size and the next start lies past it, which ends the loop. For
    // example "/a/b/../c/" leaves the parts a and c and gives "/a/c/".
    while (at <= path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, end - at);
        if (part == "..") {
            if (parts.empty()) {
                // The empty result is the refusal signal: insideTop turns an empty path down.
                return {};
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        out += (i ? "/" : "") + parts[i];
    }
    // A closing slash is kept because folders are joined with file names and compared as prefixes
    // elsewhere. The size test keeps "/" from becoming "//".
    if (path.size() > 1 && path.back() == '/') {
        out += '/';
    }
    return out;
}

class PilotBook {
public:
    PilotBook()
        : page(std::make_unique<Html_Page_Info>()),
          window(&pageFrame,
                 portguide_Describe(&pageInfo, pagePixels, &pageWindow, 1, &pageArea, &pageAreaWidget,
                                    &pageAreaControl),
                 0, 0),
          bar(&barFrame, describeBar(), kBarX, 0),
          notice(&noticeFrame,
                 portguide_Describe(&noticeInfo, noticePixels, &noticeWindow, 1, &noticeArea, &noticeWidget,
                                    &noticeControl),
                 0, kNoticeBottom)
    {
        htk_initToolKit(HTK_WRAP_ALL);
        for (int32_t level = 0; level < HTK_FONT_LEVELS; ++level) {
            const HtkFontInfo font{kProgramFonts[level], 0x0101u, 0};
            // Both styles of a level are given the same font, so the style makes no difference to
            // the typeface.
            for (int32_t style = 0; style < 2; ++style) {
                htk_AddFontInfo(&font, level, style);
            }
        }
    }

    ~PilotBook()
    {
        // The document is released only when the page structure carries the initialised mark;
        // without it the document is left alone.
        if (page->initialised == HTK_INITIALISED) {
            htk_releaseToolKit(&page->document);
        }
    }
    // The windows are built on this file's static frames, widgets and pixel buffers, so a copy
    // would share them with the original.
    PilotBook(const PilotBook&) = delete;
    PilotBook& operator=(const PilotBook&) = delete;

    std::unique_ptr<Html_Page_Info> page;
    PortGuideWin window;
    PortGuideWin bar;
    PortGuideWin notice;
    ScrollBar scroll{};
    ScrollRange range{};
    const OBJECTINFO* object = nullptr;
    std::vector<std::string> pagePaths;
    uint16_t sectionHeights[kKeptHeights] = {};
    std::string tag;
    std::string root;
    HtkPoint start{};
    HtkPoint end{};
    int32_t currentLoaded = 0;
    bool linkSelected = false;
    HtkHyperLink link{};
    PILOTBOOKSTATE s{};

    // Runs before each load, because it initialises the whole page structure and with it the
    // margins and colours. The highlight swaps the link colours: links are 0x0010 on 0xFFFF, the
    // selected one 0xFFFF on 0x0010.
    void setUpPage()
    {
        Html_Page_Info* p = page.get();
        htk_initHtml_Page_Info(p);
        htk_setLMargin(&p->settings, 5);
        htk_setRMargin(&p->settings, 5);
        htk_setTMargin(&p->settings, 5);
        htk_setBMargin(&p->settings, 5);
        htk_setFgColor(p, 0x0000);
        htk_setBgColor(p, 0xFFFF);
        htk_setHyperLinkColor(p, 0x0010);
        htk_setHighlightFgColor(p, 0xFFFF);
        htk_setHighlightBgColor(p, 0x0010);
    }
    KtxStatus load(const std::string& path)
    {
        setUpPage();
        const HtkSize view{kAreaWidth, kAreaHeight};
        // The remembered link belongs to the page being replaced, so follow must not act on it
        // until a link of the new page is activated.
        linkSelected = false;
        return htk_loadPage(&view, path.c_str(), page.get());
    }
    int32_t contentHeight() const { return page->settings.contentHeight; }
    int32_t lineStep() const
    {
        // Five text lines to a key press: with a character height of 12 and a spacing of 2 the
        // step would be 5 * 14 = 70.
        return kLinesPerStep * (font_details[0][0].charHeight + page->settings.lineSpacing);
    }

    // Paints the loaded page from s.offset down. Refresh(0) and Refresh(1) bracket the painting,
    // and the second is reached on failure too, so the window is not left with its refresh held.
    KtxStatus draw()
    {
        window.Refresh(0);
        KtxStatus result = WN_WinGetGCControl(&pageFrame);
        GrContext* context = pageFrame.windowControl.context;
        if (!fatal(result) && context) {
            gr_SetClipArea(context, 0, 0, kAreaWidth, kAreaHeight);
            const HtkPoint origin{0, s.offset};
            // A section no taller than the window would have the text after it showing below, so
            // its end is passed as a limit. With start 300 and end 400 the height 100 is under 229
            // and the drawing is bounded; a taller section gets no limit.
            const bool bounded = s.displayMode == kModeSections && end.y - start.y < kShortSection;
            result = htk_drawPage(page.get(), context, &origin, bounded ? &end : nullptr, HTK_DRAW_PLAIN);
        }
        window.Refresh(1);
        return result;
    }
    KtxStatus unableToOpen()
    {
        // Besides marking the folder as unusable, this keeps wm_PilotBookProcessKey from drawing
        // over the message in page mode. The status returned is that of the painting, so callers
        // can get success although the file did not open.
        s.hasPages = false;
        window.Refresh(0);
        AreaSteps paint(&pageFrame, 0);
        paint.colour(9, kWhite);
        paint.step([&] { return WN_DAClearAll(&pageFrame, 0, &scrfull); });
        WinTransparency transparency{1, 0x0000};
        paint.step([&] { return WN_DASetTransparency(&pageFrame, 0, &transparency); });
        paint.colour(10, kNavy);
        paint.print(0, 5, 204, kUnableToOpen);
        window.Refresh(1);
        return paint.done();
    }

    // The section in that direction: its start, its end and the current
    // comment back on its start.
    KtxStatus displaySection(int32_t direction)
    {
        // Each search moves the toolkit's position in the page. The first finds the section's
        // start, the second its end, and the third steps back to the start, so that the next call
        // in either direction leaves from this section and not from its end.
        HtkPoint found{};
        KtxStatus status = htk_getCommentPos(page.get(), direction == kBackwards ? HTK_PREVIOUS : HTK_NEXT,
                                             tag.c_str(), &found);
        if (status != KTX_SUCCESS) {
            return status;
        }
        HtkPoint last{};
        status = htk_getCommentPos(page.get(), HTK_NEXT, ("End " + tag).c_str(), &last);
        if (status != KTX_SUCCESS) {
            return status;
        }
        HtkPoint back{};
        status = htk_getCommentPos(page.get(), HTK_PREVIOUS, tag.c_str(), &back);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // The members change only after all three searches succeeded, so a failed step leaves the
        // bounds and the offset of the section on screen as they were.
        start = found;
        end = last;
        start.x = std::min(start.x, 0);
        s.offset = std::max(start.y, 0);
        return draw();
    }
    KtxStatus displayPage(const std::string& path, int32_t mode, int32_t direction)
    {
        KtxStatus status = load(path);
        if (fatal(status)) {
            return status;
        }
        // The first link is selected at once, so that the confirm key works without stepping
        // first. A page without links leaves linkSelected false, and follow then does nothing.
        linkSelected = htk_activateHyperLink(page.get(), HTK_FIRST, &link) == KTX_SUCCESS;
        if (mode == kModeSections) {
            return displaySection(direction);
        }
        s.offset = 0;
        return draw();
    }

    // Builds the file name from the state: page 7 with ".htm" gives the folder plus "7.htm", and
    // -1 gives "index.htm".
    std::string numberedPath() const
    {
        return s.pageFolder + (s.currentPage == -1 ? std::string("index") : std::to_string(s.currentPage)) +
               s.extension;
    }
    // A page of the folder: the current one, else the next that exists in
    // the focused button's direction.
    KtxStatus openPage(int32_t mode, int32_t number)
    {
        // In section mode the number is an index into pagePaths. In page mode it is ignored and
        // s.currentPage decides, so callers set that first.
        if (mode == kModeSections) {
            if (number < 0 || static_cast<size_t>(number) >= pagePaths.size()) {
                return kNotFound;
            }
            s.currentPagePath = pagePaths[static_cast<size_t>(number)];
        } else {
            std::string path = numberedPath();
            const int8_t focus = wm_PilotBarFocus();
            // Numbers may have gaps. With pages 1, 2 and 5, Next focused and the current page at
            // 3, the loop passes 3 and 4 and stops at 5. The highest and lowest page from scan
            // bound the search; with neither button focused a missing page is reported at once.
            // s.currentPage moves along during the search, even when nothing is found.
            while (!exists(path)) {
                if (focus == 1 && s.currentPage < s.highestPage) {
                    ++s.currentPage;
                } else if (focus == 2 && s.currentPage > s.lowestPage) {
                    --s.currentPage;
                } else {
                    return kNotFound;
                }
                path = numberedPath();
            }
            s.currentPagePath = path;
        }
        // Page paths may come with backslashes, while the file calls and the folder splitting work
        // with forward slashes.
        std::replace(s.currentPagePath.begin(), s.currentPagePath.end(), '\\', '/');
        if (!exists(s.currentPagePath)) {
            return unableToOpen();
        }
        // The mode has to change before displayPage, since draw would otherwise cut the page off
        // at the bounds of the last section.
        if (mode == kModePages) {
            s.displayMode = kModePages;
        }
        return displayPage(s.currentPagePath, mode, kForwards);
    }

    bool insideTop(const std::string& path) const
    {
        // Cutting the book folder off the root gives back the data path: a root of
        // "/data/Quillare/Charts/PB/Book4/CHP11/" gives "/data/Quillare/Charts/PB/" as top. The
        // closing slash stops a sibling such as "PB2/" from matching. The comparison is textual,
        // so the path must already be resolved; with ".." left in it the prefix would prove
        // nothing.
        const std::string top = resolved(root.substr(0, root.size() - std::string(kBookFolder).size()) + kTopFolder);
        return !path.empty() && path.compare(0, top.size(), top) == 0;
    }

    // The folder and the page number of a page path, or of a link target
    // taken from the current folder; then the folder's pages. False when
    // the path climbs out of the books.
    bool split(const std::string& path, const std::string* target)
    {
        std::string full = path;
        std::replace(full.begin(), full.end(), '\\', '/');
        std::string folder = full.substr(0, full.find_last_of('/') + 1);
        std::string name = full.substr(folder.size());
        if (target) {
            std::string t = *target;
            std::replace(t.begin(), t.end(), '\\', '/');
            folder = s.pageFolder;
            // The target is joined to the current folder and then split again, so it may name a
            // folder itself: from ".../Book4/CHP11/" the target "../CHP12/3.htm" ends as folder
            // ".../Book4/CHP12/" and page 3.
            full = folder + t;
            folder = full.substr(0, full.find_last_of('/') + 1);
            name = full.substr(folder.size());
        }
        folder = resolved(folder);
        // The test comes before the state is written, so a refused target leaves the folder and
        // the page number as they were.
        if (!insideTop(folder)) {
            return false;
        }
        s.pageFolder = folder;
        const std::string stem = lower(name.substr(0, name.find('.')));
        s.currentPage = static_cast<int16_t>(std::atoi(stem.c_str()));
        scan(stem);
        return true;
    }

    void scan(const std::string& stem)
    {
        s.hasPages = false;
        const std::string base = s.pageFolder + stem;
        // The extension of the wanted page fixes that of the whole folder, with ".htm" tried
        // first; files with the other extension are not counted. If neither exists, hasPages stays
        // false and the old page range is left in place.
        if (exists(base + ".htm")) {
            s.extension = ".htm";
        } else if (exists(base + ".pbp")) {
            s.extension = ".pbp";
        } else {
            s.currentPagePath = base + ".htm";
            return;
        }
        s.hasPages = true;
        // The limits start the wrong way round so that the first page found replaces them: pages 2
        // and 5 take 100 and 0 to 2 and 5.
        s.lowestPage = 100;
        s.highestPage = 0;
        s.indexPresent = false;
        s.pageCount = 0;
        const std::string folder = s.pageFolder.substr(0, s.pageFolder.size() - 1);
        PcRoadSearchRecord record{};
        for (int more = pc_gfirst(&record, (folder + "/*" + s.extension).c_str()); more == 1;
             more = pc_gnext(&record)) {
            const std::string name = lower(record.name);
            int32_t value = std::atoi(name.c_str());
            // The index is given -1 so that it sorts below the numbered pages; numberedPath turns
            // that value back into the name.
            if (value == 0 && name == "index") {
                s.indexPresent = true;
                s.lowestPage = -1;
                s.currentPage = -1;
                value = -1;
            } else {
                // This is the highest number and not a count of files: pages 1, 2 and 5 give 5,
                // and an index adds one after the loop. wm_PilotBookUpdateButtons only asks
                // whether it reaches 2.
                s.pageCount = static_cast<uint16_t>(std::max<int32_t>(s.pageCount, value));
            }
            s.lowestPage = static_cast<int16_t>(std::min<int32_t>(s.lowestPage, value));
            s.highestPage = static_cast<int16_t>(std::max<int32_t>(s.highestPage, value));
            if (value == s.currentPage && name == stem) {
                s.currentPagePath = s.pageFolder + record.name + s.extension;
            }
        }
        pc_gdone(&record);
        if (s.indexPresent) {
            ++s.pageCount;
        }
    }

    KtxStatus initScroll(int32_t total)
    {
        range = {total, kVisible, 0, 0, 1, 1};
        // Attaching starts at index 1, because index 0 is the outer frame and takes no part in the
        // scrolling.
        wex_SBAttachWidgets(&scroll, &barWidgets[1], &arrowWidgets[0]);
        return wex_SBarInit(&scroll, PAGELIST_VERTICAL_BAR, &range);
    }
    KtxStatus setUpScroll()
    {
        // Section mode uses the sum made by wm_PilotBookLoad, so it works before a page is opened.
        // Page mode reads the loaded page, so this must run again after each load of another page.
        return initScroll(s.displayMode == kModeSections ? s.totalSectionHeight : contentHeight());
    }
    KtxStatus barColour(uint16_t colour)
    {
        barControls[4].core.color2 = colour;
        return setUpScroll();
    }

    bool inSection(const HtkHyperLink& l) const
    {
        // Both ends count as inside: in a section from 300 to 520 a link at 520 can be chosen, one
        // at 521 cannot. In page mode there is no limit.
        return s.displayMode != kModeSections || (l.y >= start.y && l.y <= end.y);
    }
    void clampOffset()
    {
        if (s.displayMode == kModeSections) {
            // A section from 300 to 700 allows offsets 300 to 472. For one from 300 to 400 the
            // upper bound would be 172, below the lower one, which std::clamp does not permit; the
            // max raises it to 300.
            s.offset = std::clamp(s.offset, start.y, std::max(start.y, end.y - kVisible));
        } else if (contentHeight() > kVisible) {
            // The height test guarantees an upper bound of at least 1, so the range is valid: a
            // content height of 1000 allows 1 to 772.
            s.offset = std::clamp(s.offset, 1, contentHeight() - kVisible);
        }
        s.offset = std::max(s.offset, 0);
    }
    void linkIntoView()
    {
        const int32_t h = font_details[0][0].charHeight;
        if (link.y < s.offset) {
            s.offset = link.y - 10;
        } else if (link.y > s.offset + kVisible - 2 * h) {
            // Leaves about three lines below the link. With a character height of 12, offset 0 and
            // a link at 300, the limit is 228 - 24 = 204, so the offset becomes 300 + 36 + 5 - 228
            // = 113 and the link appears at 187.
            s.offset = link.y + 3 * h + 5 - kVisible;
        }
        s.offset = std::max(s.offset, 0);
    }
    void stepLink(int32_t how)
    {
        const int32_t before = page->settings.focusedLink;
        const HtkHyperLink old = link;
        HtkHyperLink next{};
        if (htk_activateHyperLink(page.get(), how, &next) != KTX_SUCCESS) {
            return;
        }
        if (!inSection(next)) {
            // The toolkit has already moved its own focus to the link it found. Without putting it
            // back, the highlight would sit on a link outside the section while the confirm key
            // followed the old one.
            page->settings.focusedLink = before;
            link = old;
            return;
        }
        link = next;
        linkSelected = true;
        linkIntoView();
    }
    KtxStatus follow()
    {
        if (!linkSelected || !inSection(link)) {
            return KTX_SUCCESS;
        }
        const std::string target = link.target;
        KtxStatus result = KTX_SUCCESS;
        if (!split(s.currentPagePath, &target) || !s.hasPages) {
            result = unableToOpen();
        } else {
            result = openPage(kModePages, 0);
        }
        const std::string folder = s.pageFolder.empty() ? "" : s.pageFolder.substr(0, s.pageFolder.size() - 1);
        const std::string last = folder.substr(folder.find_last_of('/') + 1);
        // The index button stays on unless the folder reached is "PB" itself, compared without
        // regard to case: the index is looked up one folder higher, and above "PB" that would
        // leave the books.
        const KtxStatus buttons = wm_PilotBookUpdateButtons(strcasecmp(last.c_str(), "PB") != 0);
        const KtxStatus scrolled = setUpScroll();
        return fatal(result) ? result : (fatal(buttons) ? buttons : scrolled);
    }

    KtxStatus showNotice()
    {
        notice.Show();
        notice.Refresh(0);
        AreaSteps paint(&noticeFrame, 0);
        paint.clear(kWhite);
        paint.colour(10, kNavy);
        paint.print(2, 3, 1, get_lang_string(kNoInfoText));
        notice.Refresh(1);
        return paint.done();
    }

    // Forwards: the following loaded pages until one shows a section;
    // backwards: the earlier page's last section.
    KtxStatus otherLoadedPage(int32_t direction)
    {
        if (direction == kForwards) {
            // currentLoaded moves only when a page showed a section, so a failed search can be
            // repeated from the same place. wm_PilotBookLoad puts at most one path in the list;
            // with that, both directions end in kNotFound.
            for (int32_t i = currentLoaded + 1; i < static_cast<int32_t>(pagePaths.size()); ++i) {
                const KtxStatus status = openPage(kModeSections, i);
                if (status == KTX_SUCCESS) {
                    currentLoaded = i;
                    return status;
                }
            }
            return kNotFound;
        }
        if (currentLoaded == 0) {
            return kNotFound;
        }
        --currentLoaded;
        s.currentPagePath = pagePaths[static_cast<size_t>(currentLoaded)];
        KtxStatus status = load(s.currentPagePath);
        HtkPoint found{};
        // The empty loop runs the search to the last start tag in the page. The step back after it
        // lets the forward search in displaySection find that last section again.
        while (!fatal(status) && htk_getCommentPos(page.get(), HTK_NEXT, tag.c_str(), &found) == KTX_SUCCESS) {
        }
        HtkPoint back{};
        htk_getCommentPos(page.get(), HTK_PREVIOUS, tag.c_str(), &back);
        return displaySection(kForwards);
    }
    KtxStatus navigate(int32_t direction)
    {
        KtxStatus status = KTX_SUCCESS;
        if (s.displayMode == kModePages) {
            const int16_t before = s.currentPage;
            const std::string shown = s.currentPagePath;
            std::string path = numberedPath();
            status = openPage(kModePages, 0);
            if (status == kNotFound) {
                s.currentPage = before;
                s.currentPagePath = shown;
                return status;
            }
        } else {
            status = displaySection(direction);
            // These results mean that the page has no more sections that way, so the other loaded
            // pages are tried. Other failures go back to the caller as they are.
            const bool noFurther = status == kNotFound || status == 0x1000811Eu || status == HTK_NO_PREVIOUS_COMMENT ||
                                   status == HTK_AT_LAST_COMMENT || status == HTK_COMMENT_NOT_FOUND;
            if (noFurther) {
                status = otherLoadedPage(direction);
            }
        }
        if (status == KTX_SUCCESS) {
            s.hasPages = true;
        }
        return status;
    }
};

PilotBook& book()
{
    // Built on the first call, so the toolkit and the windows are set up only once the book is
    // used; the reference then stays valid until the program ends.
    static PilotBook object;
    return object;
}

} // namespace

std::string wm_PilotBookRoot(const std::string& dataPath) { return dataPath + kBookFolder; }

CWin* wm_PilotBookGet() { return &book().window; }

const PILOTBOOKSTATE& wm_PilotBookState() { return book().s; }

const uint16_t* wm_PilotBookSectionHeights() { return book().sectionHeights; }

uint32_t wm_PilotBookLoad(const OBJECTINFO* object)
{
    PilotBook& b = book();
    b.object = object;
    b.root = wm_PilotBookRoot(get_data_path());
    const std::string path = b.root + (object ? object->htmlPage : std::string());
    reset_chart_cache();
    b.s = PILOTBOOKSTATE{};
    b.s.currentPagePath = path;
    std::fill(std::begin(b.sectionHeights), std::end(b.sectionHeights), 0);
    b.currentLoaded = 0;
    b.pagePaths.assign(1, path);
    b.s.loadedPageCount = 1;
    // A null object, an object without a page, a page outside the books or a missing file is not
    // an error: the list is emptied and success returned, and wm_PilotBookShow then puts up the
    // notice. The null test must come first, as the others read the object.
    if (!object || object->htmlPage.empty() || !b.insideTop(resolved(path)) || !exists(path)) {
        b.pagePaths.clear();
        b.s.loadedPageCount = 0;
        return KTX_SUCCESS;
    }
    KtxStatus status = b.load(path);
    if (fatal(status)) {
        return status;
    }
    // The tag is cut to 51 characters before any search, so the page's comments have to carry the
    // name cut the same way.
    b.tag = object->name.substr(0, kTagChars);
    HtkPoint start{};
    status = htk_getCommentPos(b.page.get(), HTK_FIRST, b.tag.c_str(), &start);
    b.s.displayMode = kModeSections;
    if (fatal(status)) {
        return status;
    }
    const std::string endTag = "END " + b.tag;
    // Walks the pairs of start and end tags. A start without an end stops the walk and is not
    // counted. Sections past the twentieth still add to the count and the total, only their
    // heights are not kept.
    while (status == KTX_SUCCESS) {
        HtkPoint end{};
        status = htk_getCommentPos(b.page.get(), HTK_NEXT, endTag.c_str(), &end);
        if (status != KTX_SUCCESS) {
            break;
        }
        const uint16_t height = static_cast<uint16_t>(end.y - start.y);
        if (b.s.sectionCount < kKeptHeights) {
            b.sectionHeights[b.s.sectionCount] = height;
        }
        b.s.totalSectionHeight += height;
        b.s.sectionCount = static_cast<uint16_t>(b.s.sectionCount + 1);
        status = htk_getCommentPos(b.page.get(), HTK_NEXT, b.tag.c_str(), &start);
    }
    // Sections of 100 and 60 total 160 and are raised to 228, so the bar is not given a total
    // smaller than what it shows. Zero stays zero.
    if (b.s.totalSectionHeight >= 1 && b.s.totalSectionHeight < kVisible) {
        b.s.totalSectionHeight = kVisible;
    }
    // The walk ends on a search that found nothing, which is expected, so only a fatal status is
    // passed on. A page without the object's tag thus loads with no sections.
    return fatal(status) ? status : KTX_SUCCESS;
}

bool wm_PilotBookHasContent()
{
    const PilotBook& b = book();
    return b.s.loadedPageCount > 0 || b.s.displayMode != kModeNone;
}

uint32_t wm_PilotBookShow()
{
    PilotBook& b = book();
    if (!wm_PilotBookHasContent()) {
        return b.showNotice();
    }
    pageFrame.owner = 0;
    KtxStatus result = b.window.Show();
    // Set before setUpScroll, which picks the total height by the mode.
    b.s.displayMode = kModeSections;
    if (!fatal(result)) {
        result = b.setUpScroll();
    }
    const KtxStatus barShown = b.bar.Show();
    const KtxStatus buttons = wm_PilotBarShow();
    if (fatal(result) || fatal(barShown) || fatal(buttons)) {
        return fatal(result) ? result : (fatal(barShown) ? barShown : buttons);
    }
    // Starting from not found means that an empty list falls through to the numbered pages below.
    KtxStatus status = kNotFound;
    for (int32_t i = 0; i < b.s.loadedPageCount; ++i) {
        status = b.openPage(kModeSections, i);
        if (fatal(status)) {
            return status;
        }
        if (status == KTX_SUCCESS) {
            b.currentLoaded = i;
            b.s.currentSection = 0;
            b.s.displayMode = kModeSections;
            break;
        }
    }
    // None of the loaded pages has a section for the object, so its page is shown as one of a
    // numbered folder. split fills in the folder, number and range that openPage needs in page
    // mode.
    if (status == kNotFound || status == HTK_COMMENT_NOT_FOUND || status == HTK_AT_LAST_COMMENT ||
        b.s.displayMode == kModePages) {
        if (!b.split(b.s.currentPagePath, nullptr)) {
            return b.unableToOpen();
        }
        status = b.openPage(kModePages, 0);
        if (status == kNotFound) {
            return b.unableToOpen();
        }
        // The bar was first set up with the section total; the height of this page is known only
        // now that it is loaded.
        const KtxStatus scrolled = b.setUpScroll();
        return fatal(status) ? status : scrolled;
    }
    return status;
}

uint32_t wm_PilotBookHide()
{
    PilotBook& b = book();
    // All four windows are hidden before any status is looked at, so one failure does not leave
    // the others on screen.
    const KtxStatus notice = b.notice.Hide();
    const KtxStatus page = b.window.Hide();
    const KtxStatus bar = b.bar.Hide();
    const KtxStatus buttons = wm_PilotBarHide();
    for (KtxStatus status : {notice, page, bar}) {
        if (fatal(status)) {
            return status;
        }
    }
    return buttons;
}

uint32_t wm_PilotBookNext()
{
    PilotBook& b = book();
    if (b.s.displayMode == kModePages) {
        // The number moves first because openPage starts its search at s.currentPage. In section
        // mode the counter serves the buttons, while the toolkit's position finds the section.
        ++b.s.currentPage;
    } else {
        ++b.s.currentSection;
    }
    return b.navigate(kForwards);
}

uint32_t wm_PilotBookPrevious()
{
    PilotBook& b = book();
    if (b.s.displayMode == kModePages) {
        --b.s.currentPage;
    } else {
        --b.s.currentSection;
    }
    return b.navigate(kBackwards);
}

uint32_t wm_PilotBookShowIndex()
{
    PilotBook& b = book();
    std::string folder = b.s.pageFolder;
    // No folder has been split off while only sections were shown, so it is taken from the page's
    // path.
    if (folder.empty()) {
        const std::string path = b.s.currentPagePath;
        folder = path.substr(0, path.find_last_of('/') + 1);
    }
    // The index wanted is that of the parent: from ".../Book4/CHP11/" it is ".../Book4/index.htm".
    // The closing slash survives resolved, so the file name can be appended directly.
    const std::string above = resolved(folder + "../");
    if (!b.insideTop(above)) {
        return b.unableToOpen();
    }
    std::string path = above + "index.htm";
    if (!exists(path)) {
        path = above + "index.pbp";
    }
    if (!exists(path)) {
        return b.unableToOpen();
    }
    b.s.currentPagePath = path;
    b.s.displayMode = kModePages;
    return b.displayPage(path, kModePages, kForwards);
}

uint32_t wm_PilotBookUpdateButtons(bool indexEnabled)
{
    const PILOTBOOKSTATE& s = book().s;
    uint8_t enabled = indexEnabled ? PILOTBAR_INDEX : 0;
    if (s.displayMode == kModePages) {
        if (s.currentPage != s.highestPage && s.pageCount >= 2) {
            enabled |= PILOTBAR_NEXT;
        }
        if (s.currentPage != s.lowestPage && s.pageCount >= 2) {
            enabled |= PILOTBAR_PREVIOUS;
        }
    } else {
        // With three sections and the first one shown, 0 + 1 differs from 3 and Next is on, while
        // Previous is off; with the index allowed the mask is 1 + 2 = 3.
        if (s.currentSection + 1 != s.sectionCount && s.sectionCount >= 2) {
            enabled |= PILOTBAR_NEXT;
        }
        if (s.currentSection != 0 && s.sectionCount >= 2) {
            enabled |= PILOTBAR_PREVIOUS;
        }
    }
    return wm_PilotBarSetButtons(enabled);
}

uint32_t wm_PilotBookFocusPage()
{
    // The thumb's colour shows which part has the focus: navy while the page has it, the panel
    // colour once it is lost.
    const KtxStatus coloured = book().barColour(kNavy);
    wm_SetCurrentWindow(WINID_PILOT_BOOK);
    return coloured;
}

uint32_t wm_PilotBookUnfocusPage() { return book().barColour(kPanel); }

uint32_t wm_PilotBookUpdateScroll() { return book().setUpScroll(); }

uint32_t wm_PilotBookProcessKey(int32_t key)
{
    PilotBook& b = book();
    b.window.Refresh(0);
    KtxStatus result = KTX_SUCCESS;
    switch (key) {
    case kKeyUp:
        b.s.offset -= b.lineStep();
        break;
    case kKeyDown:
        // With a content height of 1000, offset 760 and a step of 70 the result is 772, the last
        // full view. On content shorter than the window the inner max keeps the present offset, so
        // the key does not scroll back.
        b.s.offset = std::min(b.s.offset + b.lineStep(), std::max(b.contentHeight() - kVisible, b.s.offset));
        break;
    case kKeyPreviousPage:
        b.s.offset = std::max(b.s.offset - kAreaHeight, 1);
        break;
    case kKeyNextPage:
        // Goes negative when the content is shorter than the area; clampOffset below brings it
        // back to a valid value.
        b.s.offset = std::min(b.s.offset + kAreaHeight, b.contentHeight() - kAreaHeight);
        break;
    case kKeyLeft:
        b.stepLink(HTK_PREVIOUS);
        break;
    case kKeyRight:
        b.stepLink(HTK_NEXT);
        break;
    case kKeyConfirm:
        result = b.follow();
        break;
    case kKeyCancel:
    case kKeyMenu:
        // The thumb loses its colour before the bar takes the focus, and a fatal status keeps the
        // focus from moving.
        result = wm_PilotBookUnfocusPage();
        if (!fatal(result)) {
            result = wm_PilotBarEnter();
        }
        break;
    default:
        break;
    }
    // One clamp after the switch serves all the keys, so the cases may overshoot. It must come
    // before the drawing and the bar's position, as both use the offset.
    b.clampOffset();
    if (b.s.hasPages || b.s.displayMode == kModeSections) {
        const KtxStatus drawn = b.draw();
        result = fatal(result) ? result : drawn;
    }
    scrollbar_SetPos(b.s.offset, &b.scroll, &b.range);
    b.window.Refresh(1);
    return result;
}
