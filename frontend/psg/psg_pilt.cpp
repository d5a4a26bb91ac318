// The pilot book's windows and keys: the page with its scroll bar, the bar
// of buttons Index, Next and Previous (dialog 91), the page (dialog 97) and
// the index page (dialog 95).
#include "frontend/psg/psg_internal.h"
#include "frontend/psg/psg_pilot.h"

#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"

#include "platform/cfapi.h"

#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/wex_sbar.h"
#include "ui/wgl_screen.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

// Runs the pilot book as three dialogs that hand over to each other through optEvent.dialogId: the
// button bar, the page and the index page. WalkInfo holds the current section or page, the scroll
// position and the focused link; key handlers change it, have the page drawn, and then redraw the
// buttons and rebuild the scroll bar from it. Opening the index first saves the page's path, shown
// flag, mode and scroll, and leaving the index puts them back. Following a link instead switches
// to the book of numbered pages that the link names.
PsgPilotButtons PilotInfo;
// Opening the book sets this to 1; followLink() sets it to 0 for a book in a "PB" directory.
int32_t NextIndexStatus = 1;
char Seq_FileName[PSG_PILOT_DIR_CHARS];
int32_t Seq_FileStatus;
int32_t Mode;

namespace {

constexpr int32_t kLabelFont = 4;
constexpr int32_t kLabelChars = 9;
constexpr int32_t kButtonWidth = 74, kButtonHeight = 17;
// Language string numbers, indexed by button number like kButtonX and kButtons.
constexpr int32_t kLabels[PSG_PILOT_BUTTONS] = {503, 504, 505};
constexpr int32_t kStepFont = 8;
constexpr int32_t kStepLines = 5;
constexpr int32_t kButtonY = 234;
constexpr int32_t kButtonX[PSG_PILOT_BUTTONS] = {0, 80, 160};
constexpr int32_t kBarX = 225, kBarY = 1;
constexpr int32_t kMessageX = 0, kMessageY = 233;
constexpr uint32_t kBarFlags = WEX_SB_FROM_UPPER_LEFT | WEX_SB_VERTICAL;
constexpr uint32_t kScrollDown = 128;

struct Colours {
    uint16_t background;
    uint16_t text;
};
// Indexed by the PSG_BUTTON_ state values, so the order must be normal, focused, unused,
// unavailable.
constexpr Colours kStates[] = {
    {psg::kLight, psg::kNavy}, {psg::kNavy, psg::kYellow}, {psg::kGrey, psg::kWhite}, {psg::kLight, psg::kWhite}};

WD* const kButtons[PSG_PILOT_BUTTONS] = {&PSG3PilotIdx, &PSG3PilotNxt, &PSG3PilotPrv};

ScrollBar PSG3PilotBookSB;
SbListState PSG3PilotBookVert;
// The scroll position kept while the index page is open.
HtkPoint SeqScroll;

// Any mode other than sections is handled as numbered pages throughout.
bool sections() { return WalkInfo.mode == PSG_PILOT_SECTIONS_MODE; }
int32_t count() { return sections() ? HtmlInfo.sectionCount : HtmlInfo.pageCount; }
bool atLast()
{
    return sections() ? WalkInfo.section >= HtmlInfo.sectionCount - 1 : WalkInfo.pageNumber >= WalkInfo.highestPage;
}
bool atFirst() { return sections() ? WalkInfo.section <= 0 : WalkInfo.pageNumber <= WalkInfo.lowestPage; }

// With three sections, section 0 allows Next but not Previous, and section 2 the reverse. A book
// of one section or page allows neither.
bool usable(int32_t button)
{
    switch (button) {
    case PSG_PILOT_INDEX: return NextIndexStatus == 1;
    case PSG_PILOT_NEXT: return count() >= 2 && !atLast();
    default: return count() >= 2 && !atFirst();
    }
}

// Focus outranks availability: a focused button is drawn as focused even when it cannot be used.
int32_t stateOf(int32_t button, bool barFocused)
{
    if (barFocused && button == PilotInfo.focused) {
        return PSG_BUTTON_FOCUSED;
    }
    return usable(button) ? PSG_BUTTON_NORMAL : PSG_BUTTON_UNAVAILABLE;
}

// States are worked out afresh from WalkInfo, so this must run after the section, page or mode has
// changed. Pass false while the keys belong to another dialog.
KtxStatus drawButtons(bool barFocused)
{
    KtxStatus result = KTX_SUCCESS;
    for (int32_t b = 0; b < PSG_PILOT_BUTTONS && !ktx_IsFatal(result); ++b) {
        result = fe_PrintMenuItem(kButtons[b], b, stateOf(b, barFocused));
    }
    return result;
}

// The scroll bar over the content: the sections' total or the page.
KtxStatus setBar()
{
    // Both structures are rebuilt on each call because the content height changes with the page
    // and the mode. The position is already in the list state, so the same scroll command serves
    // for either direction.
    PSG3PilotBookSB = ScrollBar{};
    PSG3PilotBookVert = SbListState{psg_PilotContentHeight(), PSG_PILOT_PAGE, psg_PilotBarPosition(), 0, 1, 1};
    // The bar's parts follow the outline.
    Widget* rectangles = &PSG3PBScrl.widgetArrays[win_PositionOf(WK_RECTANGLE)][1];
    Widget* arrows = &PSG3PBScrl.widgetArrays[win_PositionOf(WK_GBITMAP)][0];
    return fe_Chain([&] { return wex_SBAttachWidgets(&PSG3PilotBookSB, rectangles, arrows); },
                    [] { return wex_SBarInit(&PSG3PilotBookSB, kBarFlags, &PSG3PilotBookVert); },
                    [] { return wex_SBVScroll(&PSG3PilotBookSB, kScrollDown); },
                    [] { return psg::refreshIfShown(&PSG3PBScrl); });
}

// The page and the bar after the view moved.
KtxStatus redraw()
{
    return fe_Chain([] { return psg_DisplayHTMLPage(); }, [] { return setBar(); });
}

// Back to the guide's bar with its "Pilots" entry highlighted.
KtxStatus toGuideMenu(FrontEndDBase* db)
{
    db->optEvent.dialogId = psg::kDialogBar;
    return fe_Chain([] { return drawButtons(false); },
                    [] { return fe_RIDUDASetMenuItem(MenuLocation, PSG_STYLE_FOCUSED); });
}

KtxStatus toBar(FrontEndDBase* db)
{
    db->optEvent.dialogId = PSG_DIALOG_PILOT_BAR;
    return drawButtons(true);
}

// "/a/b/3.htm" gives "/a/b". A path without a slash gives an empty string.
std::string directoryOf(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? std::string(path, static_cast<size_t>(slash - path)) : std::string();
}

// One file can hold several sections, so in sections mode a link counts only when its y lies
// within the current section, both ends included.
bool linkInSection()
{
    return !sections() ||
           (WalkInfo.link.y >= WalkInfo.sectionStart.y && WalkInfo.link.y <= WalkInfo.sectionEnd.y);
}

bool linkFocused() { return WalkInfo.page.settings.focusedLink >= 0 && linkInSection(); }

// The focused link's target opened as a book of numbered pages; Index is
// usable unless the new page lies in a directory named "PB".
KtxStatus followLink()
{
    // The directory and the target are copied first because psg_InitSequentialMode changes
    // WalkInfo while it still reads its arguments.
    const std::string directory = directoryOf(WalkInfo.pagePath);
    char target[HTK_LINK_TARGET_CHARS];
    std::memcpy(target, WalkInfo.link.target, sizeof target);
    const int32_t pages = psg_InitSequentialMode(directory.c_str(), target);
    WalkInfo.mode = PSG_PILOT_PAGES_MODE;
    const std::string own = HtmlInfo.bookDirectory;
    const size_t slash = own.rfind('/');
    // Only the last component of the book directory is compared, and without regard to case:
    // "/x/pb" turns Index off, "/x/pb2" leaves it on.
    std::string name = slash == std::string::npos ? own : own.substr(slash + 1);
    for (char& c : name) {
        // toupper needs a value in the unsigned char range; a negative char would be undefined
        // behaviour.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    NextIndexStatus = name == "PB" ? 0 : 1;
    KtxStatus result = pages == 1 ? psg_DisplayPage(HTK_FIRST) : psg_PrintMessage();
    return fe_Chain([result] { return result; }, [] { return setBar(); },
                    [] { return psg::refreshIfShown(&PSG3PilotBook); });
}

// The index page, in the directory above the page's own.
KtxStatus showIndex()
{
    char parent[PSG_PILOT_DIR_CHARS];
    // For "/g/b/3.htm" this is "/g/b/..", which psg_CardPath resolves to "/g". A parent that is
    // off the card or too long leads to the message.
    const std::string above = directoryOf(WalkInfo.pagePath) + "/..";
    // Set before anything is shown so that the bar measures the index page and its links are not
    // tested against a section.
    WalkInfo.mode = PSG_PILOT_PAGES_MODE;
    if (psg_CardPath(above.c_str(), parent, sizeof parent)) {
        // index.htm is preferred; index.pbp is tried only when pc_stat does not find the first.
        for (const char* extension : {".htm", ".pbp"}) {
            const std::string path = std::string(parent) + "/index" + extension;
            PcFileInfo info{};
            if (pc_stat(path.c_str(), &info) == 0) {
                return psg_DisplayFile(path.c_str());
            }
        }
    }
    return psg_PrintMessage();
}

// The Index button back in place of its stand-in.
KtxStatus closeStandIn()
{
    return fe_Chain([] { return psg::closeIfShown(&PSG3PilotGen); },
                    [] { return psg::shown(PSG3PilotIdx) ? KTX_SUCCESS
                                                         : fe_WD_OpenWin(&PSG3PilotIdx, kButtonX[0], kButtonY); });
}

// The scroll step of the up and down keys.
int32_t step() { return kStepLines * (gr_GetFontHeight(kStepFont) + WalkInfo.page.settings.lineSpacing); }

// The scroll y kept within the page or the section.
void clampScroll()
{
    int32_t& y = WalkInfo.scroll.y;
    if (sections()) {
        // The lower limit is applied last, so a section shorter than the page stays at its start:
        // from 500 to 600, y first becomes 366 and then 500.
        y = std::min(y, WalkInfo.sectionEnd.y - PSG_PILOT_PAGE);
        y = std::max(y, WalkInfo.sectionStart.y);
    } else if (WalkInfo.page.settings.contentHeight > PSG_PILOT_PAGE) {
        // std::clamp needs its low bound not above the high one, which the height test ensures: a
        // height of 235 gives 1 to 1.
        y = std::clamp(y, 1, WalkInfo.page.settings.contentHeight - PSG_PILOT_PAGE);
    }
    y = std::max(y, 0);
}

// Another section: the bar's focus back on Index.
KtxStatus toSection(int32_t section, int32_t how)
{
    WalkInfo.section = static_cast<int16_t>(section);
    PilotInfo.focused = PSG_PILOT_INDEX;
    return fe_Chain([how] { return psg_DisplayPage(how); }, [] { return drawButtons(false); },
                    [] { return setBar(); });
}

// Moves by a signed number of pixels. A step that overshoots stops at the edge, and only a further
// step from the edge opens the neighbouring section: in a section from 500 to 1000 the bottom is
// 766, so 750 plus 70 stops at 766 and the next press moves on. Numbered pages stay at the edge.
KtxStatus scroll(int32_t amount)
{
    int32_t& y = WalkInfo.scroll.y;
    if (amount < 0) {
        const int32_t top = sections() ? WalkInfo.sectionStart.y : 1;
        if (y <= top) {
            return sections() && WalkInfo.section > 0 ? toSection(WalkInfo.section - 1, HTK_PREVIOUS)
                                                      : KTX_SUCCESS;
        }
    } else {
        // A section shorter than the page has its bottom above its start, so one step down goes
        // straight to the next section.
        const int32_t bottom = (sections() ? WalkInfo.sectionEnd.y : WalkInfo.page.settings.contentHeight) -
                               PSG_PILOT_PAGE;
        if (y >= bottom) {
            return sections() && WalkInfo.section < HtmlInfo.sectionCount - 1
                       ? toSection(WalkInfo.section + 1, HTK_FIRST)
                       : KTX_SUCCESS;
        }
    }
    y += amount;
    clampScroll();
    return redraw();
}

// The hyperlink focus moved; the view follows the link.
KtxStatus moveLink(int32_t how)
{
    Html_Page_Info* page = &WalkInfo.page;
    // Kept because htk_activateHyperLink overwrites both the focus and the link; they are put back
    // when the new link belongs to another section.
    const int32_t focus = page->settings.focusedLink;
    const HtkHyperLink link = WalkInfo.link;
    if (htk_activateHyperLink(page, how, &WalkInfo.link) != KTX_SUCCESS || page->settings.focusedLink < 0) {
        return KTX_SUCCESS;
    }
    if (!linkInSection()) {
        page->settings.focusedLink = focus;
        WalkInfo.link = link;
        return KTX_SUCCESS;
    }
    const int32_t height = gr_GetFontHeight(kStepFont);
    const int32_t top = WalkInfo.link.y;
    int32_t& y = WalkInfo.scroll.y;
    if (top < y) {
        // A link above the view is placed 10 pixels below its top edge.
        y = top - 10;
    } else if (top > y + PSG_PILOT_PAGE - 2 * height) {
        // With a font height of 12 and y at 0, a link at 220 is past the limit of 210, so y
        // becomes 220 + 36 - 229 = 27 and the link appears 193 pixels down.
        y = top + 3 * height - 229;
    }
    clampScroll();
    // Drawn even when y did not change, since the focus has moved to another link.
    return redraw();
}

} // namespace

// Draws into the window's own area and refreshes only a window that is shown, so a button can be
// prepared before it is opened. A button or state out of range draws nothing and reports success,
// which also protects the table lookups.
KtxStatus fe_PrintMenuItem(WD* window, int32_t button, int32_t state)
{
    if (button < 0 || button >= PSG_PILOT_BUTTONS || state < PSG_BUTTON_NORMAL || state > PSG_BUTTON_UNAVAILABLE) {
        return KTX_SUCCESS;
    }
    char text[kLabelChars + 1] = {};
    const uint8_t* label = cl_GetLangString(kLabels[button]);
    // A missing string gives length 0 and an empty label. Longer text is cut to nine characters,
    // which leaves the terminator in the zeroed buffer.
    const int32_t length = label != nullptr ? std::min<int32_t>(cl_LangStringLen(label), kLabelChars) : 0;
    if (length > 0) {
        // The characters start after the string's first byte.
        std::memcpy(text, label + 1, static_cast<size_t>(length));
    }
    // Centres the label at 9 pixels a character: five characters give (72 - 45) / 2 = 13.
    const int32_t x = (72 - 9 * length) / 2;
    PilotInfo.labelX[button] = x;
    const int32_t y = (kButtonHeight - gr_GetFontHeight(kLabelFont)) / 2;
    return fe_Chain([window] { return WN_DAClearAll(window, psg::kArea, &scrfull); },
                    [window, state] {
                        return psg::fill(window, {0, 0, kButtonWidth, kButtonHeight}, kStates[state].background);
                    },
                    [&] { return psg::print(window, kLabelFont, x, y, kStates[state].text, text); },
                    [window] { return psg::refreshIfShown(window); });
}

int32_t psg_GetPilotIndex() { return PilotInfo.focused; }

// Without pilot text only the message window opens. Otherwise the walk is reset, the page, buttons
// and bar are drawn, and the windows open last with their contents ready.
KtxStatus psg_RIDUDAOpenPilotWin(FrontEndDBase*)
{
    if (!psg_IsDataPresent()) {
        return fe_WD_OpenWin(&PSG3PilotMsg, kMessageX, kMessageY);
    }
    // psg_OpenHTMLPage starts from these values, so the reset has to come before it.
    WalkInfo.scroll = HtkPoint{0, 0};
    WalkInfo.sectionStart = WalkInfo.sectionEnd = HtkPoint{0, 0};
    WalkInfo.pageShown = 0;
    WalkInfo.section = 0;
    WalkInfo.pageNumber = 0;
    NextIndexStatus = 1;
    PilotInfo.focused = PSG_PILOT_INDEX;
    KtxStatus result = WN_WinGetGCControl(&PSG3PilotBook);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The context is read only after WN_WinGetGCControl has succeeded on the window.
    HtmlInfo.context = PSG3PilotBook.windowControl.context;
    HtmlInfo.viewWidth = PSG_PILOT_VIEW_WIDTH;
    HtmlInfo.viewHeight = PSG_PILOT_VIEW_HEIGHT;
    return fe_Chain([] { return psg_OpenHTMLPage(); }, [] { return drawButtons(false); }, [] { return setBar(); },
                    [] { return fe_WD_OpenWin(&PSG3PilotIdx, kButtonX[0], kButtonY); },
                    [] { return fe_WD_OpenWin(&PSG3PilotNxt, kButtonX[1], kButtonY); },
                    [] { return fe_WD_OpenWin(&PSG3PilotPrv, kButtonX[2], kButtonY); },
                    [] { return fe_WD_OpenWin(&PSG3PilotBook, 0, 0); },
                    [] { return fe_WD_OpenWin(&PSG3PBScrl, kBarX, kBarY); });
}

KtxStatus psg_RIDUDAClosePilotWin()
{
    WalkInfo.section = 0;
    WalkInfo.pageNumber = 0;
    // Detaches the bar from its list state; setBar() builds both again at the next opening.
    PSG3PilotBookSB.list = nullptr;
    return fe_Chain([] { return psg::closeIfShown(&PSG3PilotMsg); }, [] { return psg::closeIfShown(&PSG3PBScrl); },
                    [] { return psg::closeIfShown(&PSG3PilotBook); },
                    [] { return psg::closeIfShown(&PSG3PilotIdx); }, [] { return psg::closeIfShown(&PSG3PilotNxt); },
                    [] { return psg::closeIfShown(&PSG3PilotPrv); },
                    [] { return psg::closeIfShown(&PSG3PilotGen); });
}

// Takes away just the page and its bar. The buttons and the reading position stay, so
// psg_PilotOpenforNoFix can bring the same view back.
KtxStatus psg_PilotCloseforNoFix()
{
    return fe_Chain([] { return psg::closeIfShown(&PSG3PilotBook); }, [] { return psg::closeIfShown(&PSG3PBScrl); });
}

KtxStatus psg_PilotOpenforNoFix()
{
    if (!psg_IsDataPresent()) {
        return KTX_SUCCESS;
    }
    return fe_Chain([] { return fe_WD_OpenWin(&PSG3PilotBook, 0, 0); },
                    [] { return fe_WD_OpenWin(&PSG3PBScrl, kBarX, kBarY); });
}

// Entry from the guide's menu. When Index is not usable the bar is skipped and the keys go
// straight to the page.
KtxStatus psg_RIDUDAPilotProcessEvent(FrontEndDBase* db)
{
    PilotInfo.focused = PSG_PILOT_INDEX;
    if (NextIndexStatus != 1) {
        db->optEvent.dialogId = PSG_DIALOG_PILOT_PAGE;
        return drawButtons(false);
    }
    return toBar(db);
}

KtxStatus psg_RIDUDAPilotMoveEvt(FrontEndDBase* db)
{
    const int32_t direction = db->optEvent.direction;
    if (direction == psg::kUp) {
        return toGuideMenu(db);
    }
    if (direction == psg::kDown) {
        if (WalkInfo.pageShown == 0) {
            return KTX_SUCCESS;
        }
        db->optEvent.dialogId = PSG_DIALOG_PILOT_PAGE;
        return drawButtons(false);
    }
    if ((direction != psg::kLeft && direction != psg::kRight) || count() < 2) {
        return KTX_SUCCESS;
    }
    // Left adds 2 modulo 3, which is one step back without a negative remainder.
    const int32_t turn = direction == psg::kRight ? 1 : PSG_PILOT_BUTTONS - 1;
    const int32_t old = PilotInfo.focused;
    int32_t next = (old + turn) % PSG_PILOT_BUTTONS;
    // Index always ends the search, usable or not, so the loop cannot run forever. On the first
    // section, Right from Next passes over Previous and lands on Index.
    while (next != PSG_PILOT_INDEX && !usable(next)) {
        next = (next + turn) % PSG_PILOT_BUTTONS;
    }
    PilotInfo.focused = next;
    // The focus has already moved, so stateOf() now gives the old button its unfocused state.
    return fe_Chain([old] { return fe_PrintMenuItem(kButtons[old], old, stateOf(old, true)); },
                    [next] { return fe_PrintMenuItem(kButtons[next], next, PSG_BUTTON_FOCUSED); });
}

// The new section or page is not checked against the book's ends; callers must have found the
// button usable. Any button but Next counts as Previous.
KtxStatus psg_NavigateProcess(FrontEndDBase*, int32_t button)
{
    const int32_t delta = button == PSG_PILOT_NEXT ? 1 : -1;
    KtxStatus result = KTX_SUCCESS;
    if (sections()) {
        WalkInfo.section = static_cast<int16_t>(WalkInfo.section + delta);
        // Both directions show the section from its start, unlike scrolling back, which shows its
        // end.
        result = psg_DisplayPage(HTK_FIRST);
    } else {
        WalkInfo.pageNumber = static_cast<int16_t>(WalkInfo.pageNumber + delta);
        // The direction tells psg_DisplayPage which way to pass over a missing page number.
        result = psg_DisplayPage(delta > 0 ? HTK_NEXT : HTK_PREVIOUS);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // At the end of the book the focus goes to the other button.
    if (!usable(PilotInfo.focused)) {
        PilotInfo.focused = button == PSG_PILOT_NEXT ? PSG_PILOT_PREVIOUS : PSG_PILOT_NEXT;
    }
    return fe_Chain([] { return drawButtons(true); }, [] { return setBar(); });
}

KtxStatus psg_RIDUDAPilotMenuSelect(FrontEndDBase* db)
{
    const int32_t button = PilotInfo.focused;
    if (!usable(button)) {
        return KTX_SUCCESS;
    }
    if (button != PSG_PILOT_INDEX) {
        return psg_NavigateProcess(db, button);
    }
    // Saved before showIndex() changes WalkInfo. The section and page number are not saved;
    // psg_PilotIndexLeave relies on WalkInfo still holding them.
    std::memcpy(Seq_FileName, WalkInfo.pagePath, sizeof Seq_FileName);
    Seq_FileStatus = WalkInfo.pageShown;
    Mode = WalkInfo.mode;
    SeqScroll = WalkInfo.scroll;
    db->optEvent.dialogId = PSG_DIALOG_PILOT_INDEX;
    return fe_Chain([] { return fe_PrintMenuItem(&PSG3PilotGen, PSG_PILOT_INDEX, PSG_BUTTON_NORMAL); },
                    [] { return fe_WD_OpenWin(&PSG3PilotGen, kButtonX[0], kButtonY); },
                    [] { return psg::closeIfShown(&PSG3PilotIdx); },
                    [] { return fe_PrintMenuItem(&PSG3PilotNxt, PSG_PILOT_NEXT, PSG_BUTTON_UNAVAILABLE); },
                    [] { return fe_PrintMenuItem(&PSG3PilotPrv, PSG_PILOT_PREVIOUS, PSG_BUTTON_UNAVAILABLE); },
                    [] { return showIndex(); }, [] { return setBar(); });
}

KtxStatus psg_RIDUDAPilotBookMoveEvt(FrontEndDBase* db)
{
    if (WalkInfo.pageShown == 0) {
        return KTX_SUCCESS;
    }
    switch (db->optEvent.direction) {
    case psg::kUp: return scroll(-step());
    case psg::kDown: return scroll(step());
    // A page step is 233 pixels, one less than the height used for the scroll limits.
    case psg::kPageUp: return scroll(-HtmlInfo.viewHeight);
    case psg::kPageDown: return scroll(HtmlInfo.viewHeight);
    case psg::kLeft: return moveLink(HTK_PREVIOUS);
    case psg::kRight: return moveLink(HTK_NEXT);
    default: return KTX_SUCCESS;
    }
}

// The keys stay with the page. The buttons are redrawn because the new book can change whether
// Index, Next and Previous are usable.
KtxStatus psg_GotoSelectedHyperLink(FrontEndDBase*)
{
    if (WalkInfo.pageShown == 0 || !linkFocused()) {
        return KTX_SUCCESS;
    }
    return fe_Chain([] { return followLink(); }, [] { return drawButtons(false); });
}

// Choosing a link on the index page moves on to the book it names; the view saved when the index
// opened is not restored.
KtxStatus psg_PilotIndexItemSelect(FrontEndDBase* db)
{
    if (WalkInfo.pageShown == 0 || !linkFocused()) {
        return KTX_SUCCESS;
    }
    db->optEvent.dialogId = PSG_DIALOG_PILOT_PAGE;
    return fe_Chain([] { return followLink(); }, [] { return closeStandIn(); }, [] { return drawButtons(false); });
}

KtxStatus psg_PilotIndexLeave(FrontEndDBase* db)
{
    // The mode comes first, since both psg_DisplayPage and the scroll bar depend on it.
    WalkInfo.mode = Mode;
    KtxStatus result = KTX_SUCCESS;
    if (Seq_FileStatus != 0) {
        result = psg_DisplayPage(HTK_FIRST);
        if (WalkInfo.pageShown != 0) {
            // The page is first shown from its start and then drawn again at the saved position.
            WalkInfo.scroll = SeqScroll;
            result = psg_DisplayHTMLPage();
        }
    } else {
        // Restores the path even though no page was shown, so the index is looked for from the
        // same directory next time.
        std::memcpy(WalkInfo.pagePath, Seq_FileName, sizeof WalkInfo.pagePath);
        result = psg_PrintMessage();
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_Chain([] { return setBar(); }, [] { return closeStandIn(); }, [db] { return toBar(db); });
}

KtxStatus psg_PilotBookProcessLeaveEvt(FrontEndDBase* db)
{
    if (PilotInfo.focused != PSG_PILOT_INDEX && !usable(PilotInfo.focused)) {
        PilotInfo.focused = PSG_PILOT_INDEX;
    }
    // Matches the entry, which skips the bar when Index is not usable. If Next or Previous has the
    // focus and is usable, the bar is still the way back.
    if (PilotInfo.focused == PSG_PILOT_INDEX && NextIndexStatus == 0) {
        return toGuideMenu(db);
    }
    return toBar(db);
}

KtxStatus psg_PilotSubDlgProcessLeave(FrontEndDBase* db)
{
    // Read before the leave calls, which write a new dialog number. The index or page is left
    // first, then the whole menu closes.
    const int32_t dialog = db->optEvent.dialogId;
    KtxStatus result = KTX_SUCCESS;
    if (dialog == PSG_DIALOG_PILOT_INDEX) {
        result = psg_PilotIndexLeave(db);
    } else if (dialog == PSG_DIALOG_PILOT_PAGE) {
        result = psg_PilotBookProcessLeaveEvt(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    return psg_CloseRIDUDAMenu(db);
}
