/*
 * Turns a route's parallel arrays into grouped edges in two stages: BuildEdges walks the links and
 * collects records in a work list, then Emit folds connector records together and appends the
 * result. Init has to supply the arrays first; SetClassLists is optional, and without it no
 * junction counts as branching. MapLinkKind yields a link's edge kind, and name, length,
 * JoinByKind and the junction tests decide whether the link extends the last record or opens a new
 * one. m_previousKind and m_signpostIndex carry state from link to link, so the links have to be
 * visited in route order.
 */
#include "road/router/CCompositeEdge.h"

#include "road/router/WayGeometry.h"
#include "road/router/utilities.h"

namespace {

// The plain rule: 0 for a kind-0 edge longer than 20.
uint8_t plainFlag(const COMPOSITEEDGE& e) { return e.kind == 0 && e.length > 20 ? 0 : 1; }

}  // namespace

CCompositeEdge::CCompositeEdge(CWayDescRouter* router) : m_router(router) {}

CCompositeEdge::~CCompositeEdge()
{
    m_roadClasses = nullptr;
    m_successorClasses = nullptr;
}

int32_t CCompositeEdge::Init(CWayDescFiles* files, int16_t linkCount, const int32_t* ids, const int32_t* lengths,
                             const int32_t* times, const uint8_t* kinds, const uint8_t* successorCounts)
{
    if (linkCount <= 0) {
        return -7;
    }
    m_files = files;
    m_linkCount = linkCount;
    // The arrays are kept as pointers, not copied, so they must stay alive and hold linkCount
    // entries while edges are built.
    m_ids = ids;
    m_lengths = lengths;
    m_times = times;
    m_kinds = kinds;
    m_successorCounts = successorCounts;
    m_signposts.SetFile(files != nullptr ? files->GetEntry(WAYDESCFILE_SPI) : nullptr);
    m_signposts.Load();
    return 1;
}

int32_t CCompositeEdge::SetSplitAngles(int16_t first, int16_t second)
{
    if (static_cast<uint16_t>(first) > 180 || second < 180 || second > 360) {
        return 0;
    }
    m_splitAngles[0] = first;
    m_splitAngles[1] = second;
    return 1;
}

void CCompositeEdge::SetClassLists(const std::vector<uint8_t>* roadClasses,
                                   const std::vector<std::vector<uint8_t>>* successorClasses)
{
    // The lists are borrowed and must outlive their use here. A call with either pointer null
    // keeps the earlier pair, because the junction tests need both.
    if (roadClasses != nullptr && successorClasses != nullptr) {
        m_roadClasses = roadClasses;
        m_successorClasses = successorClasses;
    }
}

int32_t CCompositeEdge::SuccessorCount(int32_t p) const
{
    return p >= 0 && p < m_linkCount && m_successorCounts != nullptr ? m_successorCounts[p] : 0;
}

int32_t CCompositeEdge::CappedSuccessorCount(int32_t p) const
{
    const int32_t count = SuccessorCount(p);
    // More than 12 successors count as none, so for link kinds 1 and 2 a count of 13 gives edge
    // kind 0.
    return count <= 12 ? count : 0;
}

uint8_t CCompositeEdge::ClassAt(int32_t p) const
{
    return p >= 0 && static_cast<size_t>(p) < m_roadClasses->size() ? (*m_roadClasses)[p] : 0xFF;
}

int32_t CCompositeEdge::IsBranchingJunction(int32_t p) const
{
    if (m_roadClasses == nullptr || m_successorClasses == nullptr || SuccessorCount(p) == 0 || p < 0 ||
        p >= m_linkCount - 1 || static_cast<size_t>(p) >= m_successorClasses->size()) {
        return 0;
    }
    const std::vector<uint8_t>& successors = (*m_successorClasses)[p];
    const uint8_t own = ClassAt(p);
    int32_t atMost = 0;
    for (uint8_t c : successors) {
        atMost += c <= own ? 1 : 0;
    }
    if (atMost > 1) {
        return 1;
    }
    // With own class 3, successors {2, 3, 5} give atMost 2 and return above; {3, 5} give 1 and
    // count as branching here only if the next route link is not of class 3.
    if (successors.size() > 1 && (own == 5 || own == 6 || own == 7 || ClassAt(p + 1) != own)) {
        return 1;
    }
    return 0;
}

int32_t CCompositeEdge::IsMajorBranching(int32_t p) const
{
    const int32_t count = SuccessorCount(p);
    if (m_roadClasses == nullptr || m_successorClasses == nullptr || count == 0 ||
        static_cast<size_t>(p) >= m_successorClasses->size()) {
        return 0;
    }
    const uint8_t own = ClassAt(p);
    if (own != 0 && own != 1 && own != 2 && own != 10) {
        return 0;
    }
    const std::vector<uint8_t>& successors = (*m_successorClasses)[p];
    int32_t atMost = 0;
    for (size_t k = 0; k < successors.size() && k < static_cast<size_t>(count); ++k) {
        atMost += successors[k] <= own ? 1 : 0;
    }
    return atMost > 1 ? 1 : 0;
}

// The default case hands m_signpostIndex to the signpost lookup, and NewRecord copies that member
// into the record, so this has to run before the link's record is made.
uint8_t CCompositeEdge::MapLinkKind(int32_t link, uint8_t linkKind, int32_t p)
{
    switch (linkKind) {
    case 0:
        return 0;
    case 1:
        return CappedSuccessorCount(p) >= 2 && IsMajorBranching(p) ? 1 : 0;
    case 2:
        return CappedSuccessorCount(p) >= 2 ? 2 : 0;
    case 3:
        return 3;
    case 4:
        return 5;
    case 5:
        return 10;
    case 6:
        return SuccessorCount(p) >= 2 ? 7 : 0;
    case 7:
        return 8;
    case 8:
        return 6;
    case 9:
        return SuccessorCount(p) >= 2 ? 11 : 0;
    case 10:
        return 12;
    case 11:
        return 13;
    case 12:
        return 14;
    case 13:
        return SuccessorCount(p) >= 2 ? 15 : 0;
    case 14:
        return 16;
    case 15:
        if (p == m_linkCount - 1) {
            return 18;
        }
        return IsBranchingJunction(p) ? 21 : 18;
    case 16:
        return 17;
    default:
        // Kind 18 is carried on to a link whose own link kind has no case above, as long as it has
        // at most one successor; the signposts are then not searched.
        if (m_previousKind == 18 && SuccessorCount(p) <= 1) {
            return 18;
        }
        return m_signposts.Find(link, &m_signpostIndex) == 1 ? 20 : 0;
    }
}

// p is the link before the junction, so single means that the route had no alternative there.
// After kind 7, for example, a link of kind 11 joins if single and one of kind 8 does not,
// whatever their names. Kinds without a case, such as 0 and 20, keep the decision already made by
// name and length.
uint8_t CCompositeEdge::JoinByKind(uint8_t q, uint8_t k, int32_t p, uint8_t join) const
{
    const bool single = SuccessorCount(p) <= 1;
    switch (q) {
    case 15:
    case 19:
    case 21:
        return 0;
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
        return k == q ? 1 : 0;
    case 10:
        return k == 10 && single ? 1 : 0;
    case 7:
    case 11:
        return (k == 7 || k == 11 || k == 17) && single ? 1 : 0;
    case 8:
    case 12:
    case 14:
    case 16:
    case 17:
        return (k == 8 || k == 12 || k == 14 || k == 16 || k == 17) && single ? 1 : 0;
    case 18:
        return k == 18 || k == 21 ? 1 : 0;
    default:
        return join;
    }
}

// A missing shape, or a link whose ends lie at most 1 apart, gives 0. BuildEdges takes 0 as leave
// to end the chunk, so a failed lookup shortens the chunk instead of extending it.
int32_t CCompositeEdge::IsStraightContinuation(const std::vector<COMPOSITEEDGE>& work)
{
    const size_t m = work.size();
    if (m < 2 || work[m - 2].links.empty() || work[m - 1].links.empty()) {
        return 0;
    }
    WAYSHAPE a;
    WAYSHAPE b;
    if (m_router->GetOwnerLinkShape(work[m - 2].links.back(), &a) == 0 ||
        m_router->GetOwnerLinkShape(work[m - 1].links.front(), &b) == 0 || a.size() < 2 || b.size() < 2) {
        return 0;
    }
    const uint8_t g = m_router->IsGeographic();
    for (const WAYSHAPE* s : {&a, &b}) {
        if (PointDistance(POINT{s->front().x, s->front().y}, POINT{s->back().x, s->back().y}, g) <= 1) {
            return 0;
        }
    }
    // Links with no shared end point are no continuation.
    const int32_t d = WayJunctionAngle(a, b, g);
    return d >= 159 && d <= 190 ? 1 : 0;
}

std::string CCompositeEdge::NameOf(int32_t link)
{
    RVXSTRING text;
    text.Set("");
    RVXSTRING* texts = &text;
    if (m_router->GetLinkNames(1, &link, &texts) == 0) {
        return "";
    }
    return text.c_str();
}

COMPOSITEEDGE CCompositeEdge::NewRecord(int32_t i, const std::string& name, uint8_t kind) const
{
    COMPOSITEEDGE e;
    e.length = m_lengths[i];
    e.time = m_times[i];
    e.name = name;
    e.links.push_back(m_ids[i]);
    e.lastIndex = static_cast<int16_t>(i);
    e.kind = kind;
    e.linkCount = 0;
    e.notPlain = plainFlag(e);
    e.signpostIndex = m_signpostIndex;
    return e;
}

void CCompositeEdge::Emit(const std::vector<COMPOSITEEDGE>& work, size_t count, bool via,
                          std::vector<COMPOSITEEDGE>& edges) const
{
    if (count == 0) {
        return;
    }
    edges.push_back(work[0]);
    for (size_t j = 1; j + 1 < count; ++j) {
        // Record j is folded into the edge before it when the link that ends record j - 1 is a
        // connector. Record 1 is folded into record 0 only in a chunk that ends at a via point.
        // The last record lies outside the loop and is appended unchanged.
        if (IsConnectorLinkKind(m_kinds[work[j - 1].lastIndex]) && (via || j >= 2)) {
            COMPOSITEEDGE& t = edges.back();
            t.linkCount = static_cast<uint8_t>(t.links.size());
            t.length += work[j].length;
            t.time += work[j].time;
            t.links.insert(t.links.end(), work[j].links.begin(), work[j].links.end());
            t.lastIndex = work[j].lastIndex;
            t.kind = 6;
            if (!via) {
                t.name = work[j].name;
            }
        } else {
            edges.push_back(work[j]);
        }
    }
    if (count > 1) {
        edges.push_back(work[count - 1]);
    }
}

int32_t CCompositeEdge::BuildEdges(int16_t f, int16_t l, std::vector<COMPOSITEEDGE>& edges, int16_t* reached)
{
    int16_t r = 0;
    if (reached != nullptr) {
        *reached = 0;
    }
    const int32_t n = m_linkCount;
    // Negative indexes would read before the route's arrays.
    if (!(l < n && n != 0 && (f == 0 || l >= f)) || f < 0 || l < 0 || m_ids == nullptr) {
        return 0;
    }
    m_signpostIndex = -1;
    if (f == 0 && l == 0) {
        const int32_t link = m_ids[0];
        RVXSTRING text;
        text.Set("");
        const std::string name = m_router->GetLinkName(link, &text) != 0 ? text.c_str() : "";
        edges.push_back(NewRecord(0, name, 0));
        if (reached != nullptr) {
            *reached = 1;
        }
        return 1;
    }

    std::vector<COMPOSITEEDGE> work;
    uint8_t join = 0;
    uint8_t breakAfter = 0;
    uint8_t pastLast = 0;
    std::string name = NameOf(m_ids[f]);
    int32_t start = f;
    uint8_t startKind = 0;
    // The first link gets a record of its own, unless index 1 repeats it, which the loop handles
    // as a via point. Kinds 3 and 6 are recorded as 0 but still go into m_previousKind for the
    // next link's join.
    if (f == 0 && n >= 2 && m_ids[0] != m_ids[1]) {
        startKind = MapLinkKind(m_ids[0], m_kinds[0], 0);
        work.push_back(NewRecord(0, name, startKind == 3 || startKind == 6 ? 0 : startKind));
        start = 1;
    }
    std::string previousName = name;
    m_previousKind = startKind;
    // The names of the requested range in one lookup.
    const int32_t fetched = l - start + 1;
    std::vector<RVXSTRING> names(static_cast<size_t>(fetched > 0 ? fetched : 0));
    for (RVXSTRING& t : names) {
        t.Set("");
    }
    if (fetched > 0) {
        RVXSTRING* texts = names.data();
        m_router->GetLinkNames(static_cast<int16_t>(fetched), const_cast<int32_t*>(m_ids + start), &texts);
    }

    bool reachedEnd = true;
    // The route's last link is left out: it gets its own record after the loop, and m_ids[i + 1]
    // stays in range.
    for (int32_t i = start; i < n - 1; ++i) {
        const int32_t link = m_ids[i];
        uint8_t k = 0;
        // The batch covers start to l; links visited past l in search of a stopping place are
        // looked up singly.
        name = i <= l ? std::string(names[static_cast<size_t>(i - start)].c_str()) : NameOf(link);
        if (name == previousName || m_lengths[i] <= 1) {
            join = 1;
            name = previousName;
        }
        // Set by the preceding link when it became kind 20 after a plain one; this link then opens
        // a new edge even under the same name.
        if (breakAfter == 1) {
            join = 0;
            breakAfter = 0;
        }
        // Two equal ids in a row mark a via point. Kind 4 ends the chunk at the first of them, and
        // the next chunk starts at the second.
        if (m_ids[i + 1] == link) {
            k = 4;
            join = 0;
        } else {
            k = MapLinkKind(link, m_kinds[i], i);
            if (k == 6 && i == n - 2) {
                k = 0;
            }
            const uint8_t q = m_previousKind;
            if (k != 0 && q == 0) {
                join = 0;
                if (k == 20) {
                    breakAfter = 1;
                }
            } else if (q != 0) {
                join = JoinByKind(q, k, i - 1, join);
            }
            // A branching junction before link i splits the run even if the name stays the same,
            // unless both links share a nonzero kind.
            if ((k == 0 || k != q) && IsBranchingJunction(i - 1)) {
                join = 0;
                if (k != 6 && k != 18 && k != 21 && IsMajorBranching(i - 1)) {
                    k = 19;
                }
            }
        }
        m_previousKind = k;
        if (join == 1) {
            if (work.empty()) {
                work.push_back(NewRecord(i, name, k));
            } else {
                COMPOSITEEDGE& e = work.back();
                e.length += m_lengths[i];
                e.time += m_times[i];
                e.links.push_back(link);
                // The edge takes the kind of its newest link, and notPlain is derived again below
                // because both kind and length may have changed.
                e.kind = k;
                e.linkCount = 0;
                e.lastIndex = static_cast<int16_t>(i);
                e.signpostIndex = m_signpostIndex;
                e.notPlain = plainFlag(e);
            }
        } else {
            // work is not empty here, since pastLast is set only where a record is pushed. Once l
            // is reached, the chunk ends before link i if the last record is plain, longer than 20
            // and not a straight continuation of the one before it.
            if (pastLast == 1 && k == 0 && work.back().notPlain == 0 && IsStraightContinuation(work) == 0) {
                reachedEnd = false;
                break;
            }
            if (i >= l) {
                pastLast = 1;
            }
            work.push_back(NewRecord(i, name, k));
        }
        previousName = name;
        join = 0;
        if (k == 4) {
            r = static_cast<int16_t>(work.back().lastIndex + 1);
            Emit(work, work.size(), true, edges);
            if (reached != nullptr) {
                *reached = r;
            }
            return 1;
        }
    }

    const size_t m = work.size();
    size_t count = 0;
    if (m != 0) {
        if (work.back().notPlain == 0 || m <= 2) {
            count = m;
            // Records ending at links 4, 7 and 9 give r = 8: the third record is emitted, and its
            // links 8 and 9 also open the next chunk. A lone record ending at 4 gives 5.
            r = static_cast<int16_t>((m == 1 ? work[0].lastIndex : work[m - 2].lastIndex) + 1);
        } else {
            count = m - 1;
            r = static_cast<int16_t>(work[m - 3].lastIndex + 1);
        }
    }
    if (l == n - 1 || r == n - 1 || reachedEnd) {
        const int32_t last = n - 1;
        const std::string destination = NameOf(m_ids[last]);
        const uint8_t k = MapLinkKind(m_ids[last], m_kinds[last], last);
        // Cleared after the mapping, which may have set it, so that the destination's record
        // carries no signpost.
        m_signpostIndex = -1;
        work.push_back(NewRecord(last, destination, k == 5 || k == 18 ? k : 0));
        r = static_cast<int16_t>(n);
        count = work.size();
    }
    Emit(work, count, false, edges);
    if (reached != nullptr) {
        *reached = r;
    }
    return 1;
}
