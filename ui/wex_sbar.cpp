// The scroll bar: attaching its widgets, sizing the thumb from the list's
// counts, and moving the thumb and the bar.
#include "ui/wex_sbar.h"

#include <algorithm>

namespace {

// The null last argument means each event goes out without a screen, so these helpers also work on
// widgets not tied to one.
KtxStatus send(Widget* widget, int32_t code, void* input, void* output = nullptr)
{
    return win_SendToWidget(widget, code, input, output, nullptr);
}

KtxStatus positionOf(Widget* widget, WinPosition* at) { return send(widget, WEV_GetPosition, nullptr, at); }

KtxStatus moveTo(Widget* widget, int32_t x, int32_t y)
{
    WinPosition to = {x, y};
    return send(widget, WEV_SetPosition, &to);
}

KtxStatus resize(Widget* widget, WinDimension size) { return send(widget, WEV_SetDimension, &size); }

// Runs two steps; a fatal first one is returned, else the second's result.
template <typename A, typename B>
KtxStatus both(A a, B b)
{
    // A first status that is not fatal is dropped in favour of the second one.
    const KtxStatus first = a();
    return ktx_IsFatal(first) ? first : b();
}

// A bit test, so orientation 3 counts as vertical here as well as 2.
bool isVertical(const ScrollBar* bar) { return (bar->orientation & WEX_SB_VERTICAL) != 0; }

// The list pointer is set by wex_SBSizeThumb, so with a null list, or one that needs no bar, the
// scrolls return before reading the thumb.
bool needed(const ScrollBar* bar) { return bar->list && bar->list->barNeeded != 0; }

// Where the thumb's end nearest the list's start goes along the track.
int32_t thumbOffset(const ScrollBar* bar)
{
    const SbListState* list = bar->list;
    // The room is what the thumb can travel. With a track of 100, a thumb of 20, 50 items, 10
    // visible and first item 20, the offset is 20 * 80 / 40 = 40; first item 40 gives 80, the far
    // end. The product is taken in 64 bits. Callers must rule out count equal to visible, which
    // would divide by zero.
    const int64_t room = int64_t{bar->trackEnd} - bar->trackStart - bar->thumbLength;
    return static_cast<int32_t>(list->first * room / (int64_t{list->count} - list->visible));
}

} // namespace

KtxStatus wex_SBAttachWidgets(ScrollBar* bar, Widget* firstRectangle, Widget* firstBitmap)
{
    Widget* w = firstRectangle;
    // Walks the sibling links; if the list ends early, the remaining slots become null instead of
    // following a null pointer.
    for (Widget*& rectangle : bar->rectangles) {
        rectangle = w;
        w = w ? w->next : nullptr;
    }
    bar->arrows[0] = firstBitmap;
    bar->arrows[1] = firstBitmap ? firstBitmap->next : nullptr;
    return KTX_SUCCESS;
}

void wex_SBHideAll(ScrollBar* bar)
{
    // The statuses are ignored so that one failed hide does not keep the other widgets on the
    // screen.
    for (Widget* w : bar->rectangles) {
        send(w, WEV_Hide, nullptr);
    }
    for (Widget* w : bar->arrows) {
        send(w, WEV_Hide, nullptr);
    }
}

KtxStatus wex_SBSizeThumb(ScrollBar* bar, uint32_t flags, SbListState* list, bool second)
{
    bar->orientation = static_cast<int32_t>(flags & WEX_SB_ORIENTATION_MASK);
    // The pointer is kept, not a copy: the scrolls later read the current first item through it,
    // so the list state must outlive its use by the bar.
    bar->list = list;
    if (list->barNeeded == 0) {
        second ? static_cast<void>(ScrollBar_Close(bar)) : wex_SBHideAll(bar);
        return KTX_SUCCESS;
    }
    // From here the widgets must be attached, since the track's own position and size supply the
    // geometry for the thumb.
    Widget* track = bar->rectangles[WEX_SB_TRACK];
    Widget* thumb = bar->rectangles[WEX_SB_THUMB];
    WinPosition at{};
    WinDimension size{};
    KtxStatus result = both([&] { return positionOf(track, &at); },
                            [&] { return send(track, WEV_GetDimension, nullptr, &size); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const bool vertical = isVertical(bar);
    bar->trackStart = vertical ? at.y : at.x;
    bar->trackEnd = bar->trackStart + (vertical ? size.height : size.width);
    // Written into the caller's state, this keeps the division below from being by zero.
    if (list->count == 0) {
        list->count = 1;
    }
    const int32_t span = bar->trackEnd - bar->trackStart;
    // The thumb takes the visible share of the track: 10 of 50 items on a track of 200 give 40.
    // The product is 64-bit so that long lists do not overflow it.
    int32_t length = second && bar->fullThumb == 1
                         ? span
                         : static_cast<int32_t>(int64_t{list->visible} * span / list->count);
    // 5 of 500 items on a track of 200 would give 2 pixels, which is raised to 8.
    length = std::max(length, WEX_SB_MIN_THUMB);
    const bool allVisible = list->count - list->visible < 1;
    WinDimension thumbSize{};
    if (vertical) {
        if (allVisible) {
            length = size.height;
        }
        thumbSize = {size.width, length};
        int32_t y = 0;
        // y counts upwards, so the upper end is trackEnd less the thumb's length and the lower end
        // is trackStart. The upper flag is tested first and wins if both are set.
        if (flags & WEX_SB_FROM_UPPER_LEFT) {
            y = bar->trackEnd - length;
        } else if (flags & WEX_SB_FROM_LOWER_RIGHT) {
            y = bar->trackStart;
        } else {
            return WIN_ERR_KIND;
        }
        bar->thumbLength = length;
        if (bar->orientation == WEX_SB_VERTICAL) {
            // wex_SBarInit first parks the thumb at the lower end, from where a resize to a length
            // that fits the track stays inside it. The move below then sets the final place.
            if (!second) {
                moveTo(thumb, at.x, bar->trackStart);
            }
            return both([&] { return resize(thumb, thumbSize); }, [&] { return moveTo(thumb, at.x, y); });
        }
        // Orientation 3 goes on with the horizontal ending.
    } else if (bar->orientation != WEX_SB_HORIZONTAL) {
        // Orientation 0 ends here. The list and track ends are already stored, but the thumb and
        // its length are untouched.
        return WIN_ERR_KIND;
    } else {
        if (allVisible) {
            length = size.width;
        }
        thumbSize = {length, size.height};
    }
    int32_t x = 0;
    if (flags & WEX_SB_FROM_UPPER_LEFT) {
        x = bar->trackStart;
    } else if (flags & WEX_SB_FROM_LOWER_RIGHT) {
        x = bar->trackEnd - length;
    } else {
        return WIN_ERR_KIND;
    }
    bar->thumbLength = length;
    // The order differs between the initialisers only in this ending; the purely vertical one
    // resizes before its final move for both.
    if (second) {
        return both([&] { return resize(thumb, thumbSize); }, [&] { return moveTo(thumb, x, at.y); });
    }
    return both([&] { return moveTo(thumb, x, at.y); }, [&] { return resize(thumb, thumbSize); });
}

KtxStatus wex_SBarInit(ScrollBar* bar, uint32_t flags, SbListState* list)
{
    return wex_SBSizeThumb(bar, flags, list, false);
}

KtxStatus wex_SBVScroll(ScrollBar* bar, uint32_t keyMask)
{
    if (!needed(bar) || !isVertical(bar)) {
        return KTX_SUCCESS;
    }
    Widget* thumb = bar->rectangles[WEX_SB_THUMB];
    WinPosition at{};
    const KtxStatus read = positionOf(thumb, &at);
    // A mask without a vertical key bit leaves the thumb where it is and returns the status of the
    // read.
    if (ktx_IsFatal(read) || !(keyMask & WEX_SB_VERTICAL_KEYS)) {
        return read;
    }
    // The guard keeps thumbOffset from dividing by zero; with equal counts the thumb is sent back
    // to its present place. The offset is taken down from the top because y counts upwards: on a
    // track from 0 to 100 with a thumb of 20, offset 0 gives y 80 and offset 40 gives y 40.
    if (bar->list->count != bar->list->visible) {
        at.y = bar->trackEnd - bar->thumbLength - thumbOffset(bar);
    }
    return moveTo(thumb, at.x, at.y);
}

KtxStatus wex_SBHScroll(ScrollBar* bar, uint32_t keyMask)
{
    if (!needed(bar) || isVertical(bar)) {
        return KTX_SUCCESS;
    }
    Widget* thumb = bar->rectangles[WEX_SB_THUMB];
    WinPosition at{};
    const KtxStatus read = positionOf(thumb, &at);
    if (ktx_IsFatal(read) || !(keyMask & WEX_SB_HORIZONTAL_KEYS)) {
        return read;
    }
    // x grows in the same direction as the list, so the offset is simply added: a track starting
    // at 10 with offset 40 puts the thumb at 50.
    if (bar->list->count != bar->list->visible) {
        at.x = bar->trackStart + thumbOffset(bar);
    }
    return moveTo(thumb, at.x, at.y);
}

KtxStatus wex_SBChangePos(ScrollBar* bar, int32_t delta)
{
    // The stored track ends must move with the widgets, or the next scroll would place the thumb
    // by the old track. They change even if a widget then fails to move.
    bar->trackStart += delta;
    bar->trackEnd += delta;
    const bool vertical = isVertical(bar);
    KtxStatus result = KTX_SUCCESS;
    // Returns false on a fatal status so that all_of stops there, and leaves that status in result
    // for the caller.
    auto shift = [&](Widget* w) {
        WinPosition at{};
        result = positionOf(w, &at);
        if (ktx_IsFatal(result)) {
            return false;
        }
        result = vertical ? moveTo(w, at.x, at.y + delta) : moveTo(w, at.x + delta, at.y);
        return !ktx_IsFatal(result);
    };
    // The arrows move only if all four rectangles did; widgets moved before a failure keep their
    // new places.
    if (std::all_of(std::begin(bar->rectangles), std::end(bar->rectangles), shift)) {
        std::all_of(std::begin(bar->arrows), std::end(bar->arrows), shift);
    }
    return result;
}

KtxStatus wex_SBGetPos(const ScrollBar* bar, WinPosition* out) { return positionOf(bar->rectangles[0], out); }

KtxStatus wex_SBGetDim(const ScrollBar* bar, WinDimension* out)
{
    const bool vertical = isVertical(bar);
    WinDimension total = {0, 0};
    for (int i = 0; i <= WEX_SB_TRACK; ++i) {
        WinDimension piece{};
        const KtxStatus read = send(bar->rectangles[i], WEV_GetDimension, nullptr, &piece);
        if (ktx_IsFatal(read)) {
            return read;
        }
        // Lengths add up along the axis while the thickness is overwritten, so the track's
        // remains. Vertical pieces of 16 x 16, 16 x 16 and 16 x 100 give 16 x 132. The caller's
        // record is written only after all three reads succeed.
        if (vertical) {
            total = {piece.width, total.height + piece.height};
        } else {
            total = {total.width + piece.width, piece.height};
        }
    }
    *out = total;
    return KTX_SUCCESS;
}
