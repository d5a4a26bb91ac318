// Window 11: its description, the entries' geometry, drawing and paging.
#include "road/gui/portguide/ObjectInfoWin.h"

#include "road/core/app/road_bitmaps.h"
#include "road/core/devices.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/wm_windows.h"
#include "ui/win_label.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace listwin;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 160;
constexpr int16_t kBottom = 160;
constexpr int32_t kTitleText = 250;
constexpr int32_t kNoObjectText = 290;
constexpr int32_t kMessageWidth = 160;
constexpr int32_t kAreaWidth = 215;
constexpr int32_t kAreaHeight = 132;
// Characters a line holds. EntryHeight counts lines with it and Draw cuts the text by it, so both
// must use the same number.
constexpr uint32_t kLineChars = 24;
constexpr int32_t kLineStep = 18;
constexpr uint32_t kMinHeight = 45;
// The two divider lines that Draw puts under an entry take up exactly this space.
constexpr uint32_t kGap = 2;
// Whole lines in the area, 132 / 18 = 7; it is the page size of the scroll bar.
constexpr int32_t kVisibleLines = kAreaHeight / kLineStep;
constexpr int32_t kTextX = 35;
constexpr int32_t kIconX = 7;
constexpr int32_t kDividerX = 30;
constexpr int32_t kTextFont = 1;
constexpr uint8_t kIconTable = rvxbmp::kSymbolTable;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kFace = 0xBDD7;

// The list ends at -1, so a new key has to go before it.
const int kRepeatKeys[] = {78, 74, 77, 75, 72, 80, 28, 45, 45, 49, 50, 22, 23, -1};
constexpr unsigned kRepeatDelay = 300;
// In force while the window is open; Close puts kNormalRepeat back.
constexpr unsigned kOpenRepeat = 240;
constexpr unsigned kNormalRepeat = 60;

uint32_t windowPixels[kWidth * kHeight / 2];
const WnInit windowInit = panel_Window(0, 0, kWidth, kHeight, kPanel);
const LabelInit titleInit{{3, 142, 234, 15, WIN_LABEL_DEFAULT_ATTRIB, kYellow, kNavy}, {2, 1, 1, {0, 0}, 0},
                          kTitleText};
const DrawAreaInit areaInit = listArea(5, 5, kAreaWidth, kAreaHeight, kWhite);
// The bar's frame, its upper and lower buttons, track and thumb.
const RectangleInit barInits[5] = {barPart(220, 5, 15, 132), barPart(220, 122, 15, 15), barPart(220, 5, 15, 15),
                                   barPart(220, 20, 15, 102), barPart(220, 94, 15, 28, true)};
const BitmapInit arrowInits[2] = {
    {{224, 126, 8, 8, WIN_BITMAP_DEFAULT_ATTRIB, kPanel, kBlack}, kArrowTable, rvxbmp::kArrowUp, {0, 0}, 1, kPanel},
    {{224, 8, 8, 8, WIN_BITMAP_DEFAULT_ATTRIB, kPanel, kBlack}, kArrowTable, rvxbmp::kArrowDown, {0, 0}, 1,
     kPanel}};
Widget titleWidget;
LabelControl titleControl;
Widget areaWidget;
DrawAreaControl areaControl;
Widget barWidgets[5];
RectangleControl barControls[5];
Widget arrowWidgets[2];
BitmapControl arrowControls[2];
WinInitInfo info;
WD windowFrame;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = windowPixels;
    info.windowInit = &windowInit;
    panel_Place(&info, WK_LANG_LABEL, 1, &titleInit, &titleWidget, &titleControl);
    panel_Place(&info, WK_DRAW_AREA, 1, &areaInit, &areaWidget, &areaControl);
    panel_Place(&info, WK_RECTANGLE, 5, barInits, barWidgets, barControls);
    panel_Place(&info, WK_GBITMAP, 2, arrowInits, arrowWidgets, arrowControls);
    return &info;
}

// The kind's icon: a kind beyond the category table draws icon 0, an icon
// beyond the installed images nothing.
KtxStatus drawIcon(AreaSteps& paint, uint32_t kind, int32_t y)
{
    const std::vector<int32_t>& icons = wm_CategoryIconList();
    // Only the low byte of the list's value is used, which is also what fits the bitmap's index.
    const int32_t icon = kind < icons.size() ? icons[kind] & 0xFF : 0;
    if (icon >= map_symbol_count(kIconTable)) {
        return KTX_SUCCESS;
    }
    DaBitmap bitmap{kIconTable, static_cast<uint8_t>(icon), 1, 1};
    paint.step([&] { return WN_DADrawBitmap(paint.frame, paint.area, kIconX, y, &bitmap, &scrfull); });
    return paint.result;
}

// Sets the drawing colour and leaves it changed, so a caller that draws afterwards has to choose
// its own again.
void line(AreaSteps& paint, int32_t x, int32_t y, int32_t dx, int32_t dy, uint16_t colour)
{
    paint.colour(10, colour);
    DaLine segment{x, y, dx, dy};
    paint.step([&] { return WN_DADrawLine(paint.frame, paint.area, &segment, &scrfull); });
}

// Null until wm_ObjectInfoGet has run once, which is why opening and key handling call that first.
CVirtualObjectInfo* window = nullptr;

} // namespace

// Lines are rounded up, then 5 pixels added, with a minimum of 45: 24 characters need 1 line and
// 23 pixels, 48 need 2 and 41, so both get 45; 49 characters need 3 lines and 59 pixels. The gap
// is not included.
uint32_t objectinfo_EntryHeight(size_t length)
{
    const uint32_t lines = static_cast<uint32_t>((length + kLineChars - 1) / kLineChars);
    return std::max<uint32_t>(kLineStep * lines + 5, kMinHeight);
}

CVirtualObjectInfo::CVirtualObjectInfo()
{
    Init(&windowFrame, describe(), 0, kBottom, &scrfull);
    Create();
}

// Builds each entry's text and the running sum of the heights. Positions count downwards from the
// top of the list: texts of 30 and 60 characters take 47 and 61 pixels with the gap, so their ends
// are 47 and 108. The selection and the view are not touched; the caller sets them.
void CVirtualObjectInfo::SetObjects(const std::vector<OBJECTINFO>& objects)
{
    m_ObjectEndPositions.clear();
    m_Objects.clear();
    uint32_t end = 0;
    for (const OBJECTINFO& object : objects) {
        std::string text;
        for (const MYSTRING* piece : {&object.name, &object.heightText, &object.telephone, &object.city}) {
            // Empty pieces are left out together with their separator, so a name and a city alone
            // give "name - city".
            if (piece->empty()) {
                continue;
            }
            if (!text.empty()) {
                text += " - ";
            }
            text += *piece;
        }
        // Must stay the same sum as in GetObjectHeight, because Start subtracts that height from
        // the end stored here.
        end += objectinfo_EntryHeight(text.size()) + kGap;
        m_Objects.push_back({static_cast<uint32_t>(object.objectId), static_cast<uint32_t>(object.featureCode),
                             std::move(text)});
        m_ObjectEndPositions.push_back(end);
    }
}

uint32_t CVirtualObjectInfo::GetObjectHeight(uint32_t index) const
{
    return index < m_Objects.size() ? objectinfo_EntryHeight(m_Objects[index].text.size()) + kGap : 0;
}

// An index past the list is reported on stderr and answered with the end of the last entry, or 0
// for an empty list.
uint32_t CVirtualObjectInfo::GetObjectEndPosition(uint32_t index) const
{
    if (index >= m_ObjectEndPositions.size()) {
        std::fprintf(stderr, "index < m_ObjectEndPositions.size()\n");
        return m_ObjectEndPositions.empty() ? 0 : m_ObjectEndPositions.back();
    }
    return m_ObjectEndPositions[index];
}

// Equals the end of the entry before: with ends 47 and 108, entry 1 starts at 108 - 61 = 47.
uint32_t CVirtualObjectInfo::Start(uint32_t index) const
{
    return GetObjectEndPosition(index) - GetObjectHeight(index);
}

// True when the whole list is no taller than the view, an empty one included. Moving the selection
// then needs no scrolling.
bool CVirtualObjectInfo::Fits() const
{
    return m_ObjectEndPositions.empty() || m_ObjectEndPositions.back() <= m_ViewHeight;
}

// Paints the entries that touch the view, which ends at m_ViewBottom and is m_ViewHeight tall.
// List positions grow downwards while y in the area grows upwards, so top starts high and falls
// from entry to entry. An empty list returns before the area is cleared.
uint32_t CVirtualObjectInfo::Draw()
{
    const size_t n = m_Objects.size();
    if (n == 0) {
        return KTX_SUCCESS;
    }
    AreaSteps paint(frame, 0);
    paint.colour(9, kWhite);
    paint.colour(10, kNavy);
    paint.step([&] { return WN_DAClearAll(frame, 0, screen); });
    WinTransparency transparency{1, kGrey};
    paint.step([&] { return WN_DASetTransparency(frame, 0, &transparency); });
    paint.step([&] { return WN_DASetGMode(frame, 0, 0, screen); });

    // Signed and wider, because an entry may end below the view and the differences below then
    // become negative.
    const int64_t bottom = m_ViewBottom;
    size_t first = 0;
    // Skips entries that end at or above the upper edge of the view. With a bottom of 200 and a
    // height of 132 that edge is at 68: an entry ending at 47 is skipped, one ending at 108 is the
    // first drawn.
    while (first + 1 < n && bottom - int64_t{m_ObjectEndPositions[first]} >= int64_t{m_ViewHeight}) {
        ++first;
    }
    size_t last = first;
    // Stops at the first entry that reaches the bottom of the view, so one that is cut off there
    // is still drawn.
    while (last + 1 < n && bottom - int64_t{m_ObjectEndPositions[last]} > 0) {
        ++last;
    }
    // Normally the first entry starts at the area's upper edge. If the last one ends exactly at
    // the view's bottom, top is chosen so that it ends at y 0 and the first may be cut instead:
    // with a bottom of 200 and the previous entry ending at 47, top is 153, 21 pixels above the
    // area.
    int32_t top = kAreaHeight;
    if (m_ObjectEndPositions[last] == m_ViewBottom) {
        top = static_cast<int32_t>(first == 0 ? bottom : bottom - m_ObjectEndPositions[first - 1]);
    }
    for (size_t j = first; j <= last && !paint.failed(); ++j) {
        const Entry& entry = m_Objects[j];
        const int32_t e = static_cast<int32_t>(objectinfo_EntryHeight(entry.text.size()));
        const bool selected = j == m_Selected;
        if (selected) {
            paint.colour(10, kNavy);
            paint.rectangle(1, top - e + 1, 213, e - 2);
        }
        // Centres an icon 16 pixels high: for an entry of 45 pixels it starts 30 below the top,
        // with 14 pixels above it and 15 below.
        drawIcon(paint, entry.kind, top - (e + 16) / 2);
        // Chosen again for every entry, as the dividers of the one before changed the colour.
        paint.colour(10, selected ? kYellow : kNavy);
        int32_t y = top - kLineStep;
        // Cuts after 24 characters without regard to words, which gives exactly the number of
        // lines that the entry's height was computed from.
        for (size_t at = 0; at < entry.text.size() && !paint.failed(); at += kLineChars, y -= kLineStep) {
            const std::string piece = entry.text.substr(at, kLineChars);
            paint.print(kTextFont, kTextX, y, piece.c_str());
        }
        const int32_t divider = top - e - 2;
        line(paint, 0, divider, kAreaWidth, 0, kGrey);
        line(paint, 0, divider + 1, kAreaWidth, 0, kFace);
        top = divider;
    }
    // The vertical divider reaches down as far as the list does: a list of 108 pixels gives a line
    // from y 24 upwards, a longer one than the area fills its height.
    const int32_t d = static_cast<int32_t>(std::min<uint32_t>(m_ObjectEndPositions.back(), kAreaHeight));
    line(paint, kDividerX, kAreaHeight - d, 0, d, kGrey);
    line(paint, kDividerX + 1, kAreaHeight - d, 0, d, kFace);
    return paint.done();
}

uint32_t CVirtualObjectInfo::InitScrollBar()
{
    const uint32_t end = m_ObjectEndPositions.empty() ? 0 : m_ObjectEndPositions.back();
    const int32_t lines = static_cast<int32_t>(end / kLineStep);
    // The bar counts in text lines of 18 pixels, not in entries: a list of 400 pixels makes 22
    // lines, 7 of them visible.
    m_Range = {std::max(lines, 1), kVisibleLines, 0, 0, 1, 1};
    // Starts at index 1 because index 0 of barWidgets is the bar's frame.
    wex_SBAttachWidgets(&m_Bar, &barWidgets[1], &arrowWidgets[0]);
    return wex_SBarInit(&m_Bar, PAGELIST_VERTICAL_BAR, &m_Range);
}

uint32_t CVirtualObjectInfo::UpdateScrollBar()
{
    return scrollbar_SetPos(static_cast<int32_t>((m_ViewBottom - m_ViewHeight) / kLineStep), &m_Bar, &m_Range);
}

// Moves one entry up while that entry lies wholly below the view's upper edge or on it; otherwise
// PageUp moves the view and picks the selection. On the first entry nothing happens.
uint32_t CVirtualObjectInfo::Previous()
{
    if (m_Selected == 0) {
        return KTX_SUCCESS;
    }
    if (!Fits() && Start(m_Selected - 1) < m_ViewBottom - m_ViewHeight) {
        return PageUp();
    }
    --m_Selected;
    return Draw();
}

// The mirror of Previous: an entry that would end below the view is left to PageDown, and on the
// last entry nothing happens.
uint32_t CVirtualObjectInfo::Next()
{
    if (m_Selected + 1 >= m_Objects.size()) {
        return KTX_SUCCESS;
    }
    if (!Fits() && GetObjectEndPosition(m_Selected + 1) > m_ViewBottom) {
        return PageDown();
    }
    ++m_Selected;
    return Draw();
}

// Looks for the entry that reaches the bottom of the view. With ends 47, 108, 155, 202 and 249, a
// view of 132 and its bottom at 132, entry 2 is cut off: it becomes selected and the bottom moves
// to 155, which shows it whole. A list that fits just moves the selection by one.
uint32_t CVirtualObjectInfo::PageDown()
{
    const uint32_t n = static_cast<uint32_t>(m_Objects.size());
    if (m_Selected + 1 >= n) {
        return KTX_SUCCESS;
    }
    if (Fits()) {
        ++m_Selected;
        return Draw();
    }
    uint32_t q = m_Selected;
    while (q < n - 1 && GetObjectEndPosition(q) < m_ViewBottom) {
        ++q;
    }
    if (GetObjectEndPosition(q) == m_ViewBottom) {
        m_Selected = q == m_Selected ? q + 1 : q;
        // The view moves by its own height, but not past the end of the list: from 155 it would
        // reach 287 and is held at 249.
        m_ViewBottom = std::min(GetObjectEndPosition(n - 1), m_ViewBottom + m_ViewHeight);
    } else {
        m_Selected = q;
        m_ViewBottom = GetObjectEndPosition(q);
    }
    const uint32_t moved = UpdateScrollBar();
    return ktx_IsFatal(moved) ? moved : Draw();
}

// Goes back to the entry at the view's upper edge. With the ends used in PageDown, the bottom at
// 249 and entry 4 selected, the edge is at 117; entry 2 starts at 108 and is selected, and the
// bottom becomes 108 + 132 = 240, which puts it at the top of the view.
uint32_t CVirtualObjectInfo::PageUp()
{
    if (m_Selected == 0) {
        return KTX_SUCCESS;
    }
    if (Fits()) {
        --m_Selected;
        return Draw();
    }
    const int64_t viewTop = int64_t{m_ViewBottom} - m_ViewHeight;
    uint32_t k = m_Selected - 1;
    while (k > 0 && int64_t{Start(k)} > viewTop) {
        --k;
    }
    m_Selected = k;
    if (int64_t{GetObjectEndPosition(k)} == viewTop) {
        // Entry k ends right at the old upper edge, so it becomes the last in the new view. The
        // maximum keeps the view from starting above the list: an end of 108 gives a bottom of
        // 132.
        m_ViewBottom = std::max(GetObjectEndPosition(k), m_ViewHeight);
    } else {
        m_ViewBottom = Start(k) + m_ViewHeight;
    }
    const uint32_t moved = UpdateScrollBar();
    return ktx_IsFatal(moved) ? moved : Draw();
}

void CVirtualObjectInfo::Close()
{
    keypad_set_keymap(kNormalRepeat, kRepeatDelay, kRepeatKeys);
    Hide();
    m_ObjectEndPositions.clear();
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
}

// The selected entry's object id goes to window 12 on confirm; cancel and menu both close. The
// closing Refresh(1) runs after those keys as well.
uint32_t CVirtualObjectInfo::ProcessKey(int32_t key)
{
    Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyConfirm:
        // Guards the access when there are no entries, for which 0 is not a valid selection
        // either.
        if (m_Selected < m_Objects.size()) {
            result = wm_Win12Open(wm_Win12Get(), static_cast<int32_t>(m_Objects[m_Selected].objectId));
        }
        break;
    case kKeyCancel:
    case kKeyMenu:
        Close();
        break;
    case kKeyUp:
        result = Previous();
        break;
    case kKeyDown:
        result = Next();
        break;
    case kKeyPreviousPage:
        result = PageUp();
        break;
    case kKeyNextPage:
        result = PageDown();
        break;
    default:
        break;
    }
    Refresh(1);
    return result;
}

// Builds the window on the first call and points window at it; later calls return the same object.
CWin* wm_ObjectInfoGet()
{
    static CVirtualObjectInfo object;
    window = &object;
    return &object;
}

// The first object alone decides what opens. None at all, or a photo point without images, gives a
// message box; a photo point with images the photo window; another object with images or a page
// the port services window. What remains is listed here, with the keymap, entries, selection and
// view set before the scroll bar and the drawing use them.
uint32_t wm_ObjectInfoOpen(CWin*, const std::vector<OBJECTINFO>& objects)
{
    if (objects.empty()) {
        MSGBOXREQUEST request{1, {kNoObjectText}, kMessageWidth};
        return wm_MsgBoxShowRequest(&request, 1);
    }
    const OBJECTINFO& first = objects.front();
    if (first.featureCode == OBJECTKIND_PHOTO_POINT) {
        if (first.imageNames.empty()) {
            MSGBOXREQUEST request{1, {kNoObjectText}, kMessageWidth};
            return wm_MsgBoxShowRequest(&request, 1);
        }
        return wm_PhotoOpen(&first, 0);
    }
    if (!first.imageNames.empty() || !first.htmlPage.empty()) {
        return wm_PortServicesOpen(&first);
    }
    wm_ObjectInfoGet();
    keypad_set_keymap(kOpenRepeat, kRepeatDelay, kRepeatKeys);
    window->SetObjects(objects);
    window->Select(0);
    // A bottom equal to the area's height puts the start of the list at the upper edge, also for a
    // list shorter than that.
    window->SetViewBottom(kAreaHeight);
    windowFrame.owner = 0;
    // Opening a window clears its areas: drawn once it is shown.
    const uint32_t shown = window->Show();
    window->Refresh(0);
    uint32_t result = window->InitScrollBar();
    if (!ktx_IsFatal(result)) {
        result = window->Draw();
    }
    window->Refresh(1);
    wm_SetCurrentWindow(WINID_OBJECT_INFO);
    // Here a fatal status from Show comes first, then one from the scroll bar or the drawing.
    return ktx_IsFatal(shown) ? shown : (ktx_IsFatal(result) ? result : KTX_SUCCESS);
}

uint32_t wm_ObjectInfoProcessKey(int32_t key)
{
    wm_ObjectInfoGet();
    return window->ProcessKey(key);
}
