// The screen's rectangle list: entries linked by index in a fixed array,
// split when a widget is shown over them and merged again where neighbours
// show the same widgets.
#include "ui/wgl_screen.h"

#include "ui/win_drawarea.h"

namespace {

// Where a screen rectangle's pixels start in a widget's context.
GrPoint contextOffset(const Widget* widget, const WglRect& part)
{
    WinPosition at{};
    win_GetWidgetPosition(&at, widget);
    // The offset is screen position minus widget position: a part at x 30 of a widget at x 10
    // starts at column 20 of its context. A chart area adds its shuttle, so with shuttleX 5 it
    // starts at 25.
    GrPoint offset = {part.x - at.x, part.y - at.y};
    if (widget->kind == WK_CHART_AREA) {
        const auto* area = static_cast<const ChartAreaControl*>(widget->control);
        offset.x += area->shuttleX;
        offset.y += area->shuttleY;
    }
    return offset;
}

// An entry for a part of e that keeps e's owner and under widget.
ScreenRect keepWidgets(const ScreenRect& e, const WglRect& part)
{
    ScreenRect r{};
    r.rect = part;
    r.owner = e.owner;
    r.under = e.under;
    const GrPoint own = e.owner ? contextOffset(e.owner, part) : GrPoint{0, 0};
    // With no widget underneath, the under offset is the part's own screen position, and
    // wgl_CompressRectList keeps to the same convention. The links of the result don't matter
    // here, because wgl_InsRectToList sets both.
    const GrPoint under = e.under ? contextOffset(e.under, part) : GrPoint{part.x, part.y};
    r.ownerX = own.x;
    r.ownerY = own.y;
    r.underX = under.x;
    r.underY = under.y;
    return r;
}

bool isFree(const ScreenRect& r) { return r.previous == WGL_LIST_FREE && r.next == WGL_LIST_FREE; }

} // namespace

// Clearing alone doesn't free an entry: both links must hold WGL_LIST_FREE, which is what the free
// search and isFree look for.
void wgl_ResetRectangle(ScreenRect* entry)
{
    *entry = ScreenRect{};
    entry->previous = WGL_LIST_FREE;
    entry->next = WGL_LIST_FREE;
}

void wgl_ResetTessellation(ScreenRect* rects, int32_t size)
{
    for (int32_t i = 0; i < size; ++i) {
        wgl_ResetRectangle(&rects[i]);
    }
}

int32_t wgl_GetFreeListItem(const ScreenRect* rects, int32_t size)
{
    for (int32_t i = 0; i < size; ++i) {
        if (rects[i].previous == WGL_LIST_FREE) {
            return i;
        }
    }
    return -1;
}

bool wgl_InsRectToList(ScreenRect* rects, int32_t size, int32_t* count, int32_t* head, int32_t* p,
                       const ScreenRect* item)
{
    // An empty list skips the free search. The entry goes to slot *p, or to slot 0 when *p is
    // negative, and the count restarts at 1.
    if (*head == WGL_LIST_END) {
        const int32_t at = *p < 0 ? 0 : *p;
        if (at >= size) {
            return false;
        }
        rects[at] = *item;
        rects[at].previous = WGL_LIST_FIRST;
        rects[at].next = WGL_LIST_END;
        *head = at;
        *p = at;
        *count = 1;
        return true;
    }
    const int32_t at = wgl_GetFreeListItem(rects, size);
    if (at < 0) {
        return false;
    }
    rects[at] = *item;
    if (*p < 0) {
        rects[at].previous = WGL_LIST_FIRST;
        rects[at].next = *head;
        rects[*head].previous = at;
        *head = at;
    } else {
        const int32_t after = rects[*p].next;
        rects[at].previous = *p;
        rects[at].next = after;
        // The tail has no successor whose back link needs changing.
        if (after >= 0) {
            rects[after].previous = at;
        }
        rects[*p].next = at;
    }
    *p = at;
    ++*count;
    return true;
}

void wgl_DelRectFromList(ScreenRect* rects, int32_t* count, int32_t* head, int32_t* p)
{
    ScreenRect& e = rects[*p];
    // Deleting a free entry changes nothing, so the count can't drop twice for one rectangle.
    if (isFree(e)) {
        return;
    }
    // Both links are read first because the reset below wipes them. When the head goes, its
    // successor takes over the head's previous mark and so becomes a proper first entry.
    const int32_t previous = e.previous, next = e.next;
    if (previous >= 0) {
        rects[previous].next = next;
    } else {
        *head = next;
    }
    if (next >= 0) {
        rects[next].previous = previous;
    }
    wgl_ResetRectangle(&e);
    *p = previous;
    --*count;
}

void wgl_CompressRectList(ScreenRect* rects, int32_t* count, int32_t* head)
{
    int32_t steps = *count;
    for (int32_t r = *head; r >= 0 && steps > 0; r = rects[r].next, --steps) {
        ScreenRect& base = rects[r];
        int32_t s = base.next;
        // Only a run of consecutive entries with the same owner and under widget is tried. One
        // that doesn't merge is stepped over and the run goes on.
        while (s >= 0 && rects[s].owner == base.owner && rects[s].under == base.under) {
            // Read before the deletion, which resets the links of s.
            const int32_t following = rects[s].next;
            WglRect merged{};
            if (wgl_RectsMerge(&base.rect, &rects[s].rect, &merged)) {
                // The merged rectangle may start further left or lower than base, so the context
                // offsets move with it. A base at x 40 with ownerX 50 that grows to start at x 10
                // has dx -30 and ownerX 20.
                const int32_t dx = merged.x - base.rect.x, dy = merged.y - base.rect.y;
                base.rect = merged;
                if (base.owner) {
                    base.ownerX += dx;
                    base.ownerY += dy;
                }
                if (base.under) {
                    base.underX += dx;
                    base.underY += dy;
                } else {
                    base.underX = merged.x;
                    base.underY = merged.y;
                }
                int32_t absorbed = s;
                wgl_DelRectFromList(rects, count, head, &absorbed);
            }
            s = following;
        }
    }
}

bool wgl_UpdateTessellation(Widget* widget, int32_t* count, int32_t* head, ScreenRect* rects, int32_t size)
{
    if (*head < 0 || isFree(rects[*head])) {
        return true;
    }
    WglRect r{};
    win_GetRectObj(widget, &r);
    // Offset of the widget's whole rectangle. Each piece adds its distance from the corner of r,
    // so a cut 20 pixels right of r.x gets ownerX shown.x + 20.
    const GrPoint shown = contextOffset(widget, r);
    ScreenRect pieces[WGL_SCREEN_RECTS];
    int32_t recorded = 0;
    int32_t position = WGL_LIST_FIRST;
    int32_t current = *head;
    while (current >= 0 && recorded < WGL_SCREEN_RECTS) {
        // A copy, because the entry is reset below and its slot may be reused at once for one of
        // the remaining parts.
        const ScreenRect e = rects[current];
        WglRect cut{};
        if (!wgl_RectsInters(&e.rect, &r, &cut)) {
            position = current;
            current = e.next;
            continue;
        }
        ScreenRect& piece = pieces[recorded++];
        piece = ScreenRect{};
        piece.rect = cut;
        piece.owner = widget;
        piece.ownerX = shown.x + cut.x - r.x;
        piece.ownerY = shown.y + cut.y - r.y;
        // The former owner becomes the under widget, and the entry's former under widget is
        // dropped: an entry knows two layers at most.
        piece.under = e.owner;
        piece.underX = e.owner ? e.ownerX + cut.x - e.rect.x : cut.x;
        piece.underY = e.owner ? e.ownerY + cut.y - e.rect.y : cut.y;
        position = current;
        // Deleting before inserting gives the slot back first, so an entry that leaves one part
        // needs no extra slot. position moves to the previous entry, or below zero when the head
        // was removed.
        wgl_DelRectFromList(rects, count, head, &position);
        WglRect parts[4];
        const int32_t n = wgl_RectRemaining(&e.rect, &cut, parts);
        for (int32_t k = 0; k < n; ++k) {
            const ScreenRect part = keepWidgets(e, parts[k]);
            if (!wgl_InsRectToList(rects, size, count, head, &position, &part)) {
                return false;
            }
        }
        // Continues behind the last part inserted, so the new parts aren't visited. A negative
        // position means nothing is left in front, and the walk resumes at the head.
        current = position < 0 ? *head : rects[position].next;
    }
    // Stopping at the piece limit leaves the list incomplete when more of it
    // lies under the widget.
    for (int32_t rest = current; rest >= 0; rest = rects[rest].next) {
        if (wgl_RectsOverlap(&rects[rest].rect, &r)) {
            return false;
        }
    }
    // The pieces wait until the walk is over and then go in one after another. That puts them side
    // by side, where the merge below can join those that share an under widget.
    for (int32_t k = 0; k < recorded; ++k) {
        if (!wgl_InsRectToList(rects, size, count, head, &position, &pieces[k])) {
            return false;
        }
    }
    wgl_CompressRectList(rects, count, head);
    return true;
}
