/*
 * Turns a computed route into way-description records, one for the step between two neighbouring
 * composite edges. Open comes first, then Build, then GetDescCount and GetDescriptions in turn for
 * a chunk of the route; the first fills m_edges, the second consumes it. A record takes length,
 * time and link range from the edge being left and its names from the edge being entered, while
 * the kinds of both choose direction, manoeuvre and qualifier. m_mergePending notes that the
 * record just written is to absorb the next section. A via point or the route's end closes the
 * list.
 */
#include "road/router/CWayDescLib.h"

#include <algorithm>
#include <cstdio>

// "Main Street (B27)" has "(" at 12 and ")" at 16, so the number is the 16 - 12 - 1 = 3 characters
// "B27"; the name keeps its trailing space. A ")" before the "(" is ignored, and a name without
// "(" gets an empty number.
void SplitRoadName(const std::string& name, std::string* roadName, std::string* roadNumber)
{
    const size_t open = name.find('(');
    if (open == std::string::npos) {
        *roadName = name;
        roadNumber->clear();
        return;
    }
    *roadName = name.substr(0, open);
    const size_t close = name.find(')', open + 1);
    *roadNumber = name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

namespace {

void setNames(ROUTESECTION& record, const std::string& name)
{
    std::string roadName;
    std::string roadNumber;
    SplitRoadName(name, &roadName, &roadNumber);
    record.roadName.Set(roadName.c_str());
    record.roadNumber.Set(roadNumber.c_str());
}

// Adds the record's links into the one before it: its length, time, last
// link and texts.
void addInto(ROUTESECTION& to, const ROUTESECTION& from)
{
    // firstLinkIndex stays, so the range grows at its end: links 0..4 of length 300 plus links
    // 5..9 of length 200 become 0..9 of length 500. Direction, manoeuvre and qualifier are left to
    // the caller.
    to.length += from.length;
    to.time += from.time;
    to.lastLinkIndex = from.lastLinkIndex;
    to.roadName.Assign(from.roadName);
    to.signpostText.Assign(from.signpostText);
    to.roadNumber.Assign(from.roadNumber);
}

}  // namespace

CWayDescLib::CWayDescLib() { SetDefaultAngles(); }

CWayDescLib::~CWayDescLib()
{
    m_files.CloseAll();
    m_edgeBuilder.reset();
}

int32_t CWayDescLib::Open(const char* basePath, CWayDescRouter* router)
{
    m_signpostBlocks.Forget();
    m_files.OpenAll(basePath);
    // Build hands this router and the address of m_files to the edge builder, so Open has to come
    // before it.
    m_router = router;
    return 1;
}

// Keeps the class copies and m_edges, which Reset empties; Reset in turn keeps the array pointers
// and the via counter.
void CWayDescLib::Clear()
{
    // The edge builder holds the same arrays: it goes with them, so that no
    // later call reads arrays the caller has released.
    m_edgeBuilder.reset();
    m_links = nullptr;
    m_lengths = nullptr;
    m_times = nullptr;
    m_kinds = nullptr;
    m_successorLinks = nullptr;
    m_successorCounts = nullptr;
    m_linkCount = 0;
    m_edgeCount = 0;
    m_chunkFirst = 0;
    m_chunkReached = 0;
    m_nextFirst = 0;
    m_mergePending = 0;
    m_viaCounter = 0;
    m_lastDirection = 0;
}

int32_t CWayDescLib::Reset()
{
    m_roadClasses.clear();
    m_successorClasses.clear();
    m_edges.clear();
    m_lastDirection = 0;
    m_edgeCount = 0;
    m_nextFirst = 0;
    m_mergePending = 0;
    m_edgeBuilder.reset();
    return 1;
}

int32_t CWayDescLib::Build(int16_t linkCount, int32_t* links, int32_t* lengths, int32_t* times, uint8_t* kinds,
                           int32_t** successorLinks, uint8_t* successorCounts, uint8_t* roadClasses,
                           uint8_t** successorClasses)
{
    m_viaCounter = 0;
    m_edgeBuilder.reset();
    // A count that arrived negative (a route past 32,767 links) or 0 sizes
    // nothing and describes nothing.
    if (linkCount <= 0 || links == nullptr || lengths == nullptr || times == nullptr || kinds == nullptr ||
        successorLinks == nullptr || successorCounts == nullptr || roadClasses == nullptr ||
        successorClasses == nullptr) {
        Clear();
        m_roadClasses.clear();
        m_successorClasses.clear();
        return 1;
    }
    m_linkCount = linkCount;
    m_links = links;
    m_lengths = lengths;
    m_times = times;
    m_kinds = kinds;
    m_successorLinks = successorLinks;
    m_successorCounts = successorCounts;
    m_edgeBuilder = std::make_unique<CCompositeEdge>(m_router);
    m_edgeBuilder->Init(&m_files, linkCount, links, lengths, times, kinds, successorCounts);
    m_edgeBuilder->SetSplitAngles(static_cast<int16_t>(m_splitAngles[0]), m_splitAngles[1]);
    m_roadClasses.assign(roadClasses, roadClasses + linkCount);
    m_successorClasses.assign(static_cast<size_t>(linkCount), {});
    for (int32_t i = 0; i < linkCount; ++i) {
        if (successorClasses[i] != nullptr) {
            m_successorClasses[i].assign(successorClasses[i], successorClasses[i] + successorCounts[i]);
        }
    }
    // The builder receives the addresses of these two members, so they are filled first and must
    // not change while it is in use.
    m_edgeBuilder->SetClassLists(&m_roadClasses, &m_successorClasses);
    return 1;
}

int32_t CWayDescLib::GetDescCount(int16_t first, int16_t last, int16_t* reached, int16_t* count)
{
    if (count != nullptr) {
        *count = 0;
    }
    if (!m_edgeBuilder) {
        return 0;
    }
    m_edges.clear();
    m_chunkFirst = first;
    m_chunkReached = last;
    m_nextFirst = first;
    int16_t r = 0;
    const int32_t built = m_edgeBuilder->BuildEdges(first, last, m_edges, &r);
    if (reached != nullptr) {
        *reached = r;
    }
    if (built == 0) {
        return 0;
    }
    m_chunkReached = r;
    // n edges give at most n - 1 records between them, plus a start record when the chunk begins
    // at link 0 and a closing one: four edges need room for 3 + 2 = 5.
    m_edgeCount = static_cast<int16_t>(m_edges.size() + 1);
    if (count != nullptr) {
        *count = m_edgeCount;
    }
    return 1;
}

void CWayDescLib::Dump() const
{
    std::printf(" *********** composite edges ************ \n");
    for (size_t i = 0; i < m_edges.size(); ++i) {
        std::printf("[%ld] ", static_cast<long>(i));
        for (int32_t link : m_edges[i].links) {
            std::printf("\t %ld ", static_cast<long>(link));
        }
        std::printf(" attribute - %d \n", m_edges[i].kind);
    }
    std::printf(" *********** composite edges ************ \n");
}

// Outside the route the answer 0xFF fails the "<= 1" tests and counts as neither 0 nor 10, so
// callers may ask for the link after the last one.
uint8_t CWayDescLib::ClassAt(int32_t p) const
{
    return p >= 0 && static_cast<size_t>(p) < m_roadClasses.size() ? m_roadClasses[p] : 0xFF;
}

void CWayDescLib::FillEndRecord(ROUTESECTION& target, bool via, bool accumulating)
{
    const std::vector<COMPOSITEEDGE>& e = m_edges;
    const size_t n = e.size();
    target.dirClass = 2;
    if (n == 1) {
        target.length = e[0].length;
        target.time = e[0].time;
        target.firstLinkIndex = static_cast<uint16_t>(std::min<int32_t>(m_chunkFirst, e[0].lastIndex));
    } else if (accumulating) {
        // The target already holds the sections before, so only the last edge is added and its
        // first link stays.
        target.length += e[n - 1].length;
        target.time += e[n - 1].time;
    } else if (e[n - 1].length > 0) {
        // With last indexes 4, 9 and 15, a last edge that has length gives links 10..15. If its
        // length is 0, the edge before it supplies length and time, and the range becomes 5..15.
        target.length = e[n - 1].length;
        target.time = e[n - 1].time;
        target.firstLinkIndex = static_cast<uint16_t>(e[n - 2].lastIndex + 1);
    } else {
        target.length = e[n - 2].length;
        target.time = e[n - 2].time;
        target.firstLinkIndex = static_cast<uint16_t>(n == 2 ? 0 : e[n - 3].lastIndex + 1);
    }
    target.lastLinkIndex = e[n - 1].lastIndex;
    target.qualifier = 0;
    if (via) {
        target.manoeuvre = WAYMAN_VIA_POINT;
        // Counted up before use, so via points are numbered from 1, and on across the chunks until
        // Build starts again at 0.
        ++m_viaCounter;
        target.direction = m_viaCounter;
    } else {
        target.manoeuvre = 0;
        target.direction = WAYDIR_END;
    }
    setNames(target, e[n - 1].name);
    target.signpostText.Set("");
}

void CWayDescLib::SetNextEdgeQualifier(int32_t j, ROUTESECTION& record)
{
    std::vector<COMPOSITEEDGE>& e = m_edges;
    const int32_t n = static_cast<int32_t>(e.size());
    const bool another = j + 1 < n;
    switch (e[j].kind) {
    case 1:
        record.qualifier = WAYQUAL_NEXT_KIND1;
        break;
    case 2:
        record.qualifier = WAYQUAL_NEXT_KIND2;
        break;
    case 3:
        if (another) {
            // The exit is the first link of the edge after e[j], hence the test for another edge.
            CountRoundaboutExits(e[j], e[j + 1].links.front(), record);
        }
        break;
    case 5:
        if (another) {
            record.qualifier = WAYQUAL_NEXT_KIND5;
        }
        break;
    case 18:
    case 21: {
        if (!another) {
            break;
        }
        // l is the last link before edge j, f the first link on it and a the first link after it.
        // Classes 0 at l and 3 at f set the qualifier; classes 3 at l, 3 at f and 0 at a set the
        // manoeuvre instead. An edge of kind 18 or 21 before it rules out both.
        const int32_t l = record.lastLinkIndex;
        const int32_t f = l + 1;
        const uint8_t before = e[j - 1].kind;
        const bool beforeOther = before != 18 && before != 21;
        const bool toMinor = ClassAt(f) != 0 && ClassAt(f) != 10;
        const int32_t a = e[j].lastIndex + 1;
        if ((ClassAt(l) == 0 || ClassAt(l) == 10) && beforeOther && toMinor) {
            record.qualifier = WAYQUAL_CLASS_CHANGE;
        } else if (a < m_linkCount && ClassAt(a) == 0 && beforeOther && toMinor) {
            record.manoeuvre = WAYMAN_CLASS_CHANGE;
        }
        break;
    }
    case 19:
        DecideForkInRange(e[j - 1].links.back(), e[j].links.front(), record);
        break;
    default:
        break;
    }
}

int32_t CWayDescLib::GetDescriptions(ROUTESECTION* records, int16_t* filled)
{
    std::vector<COMPOSITEEDGE>& e = m_edges;
    const int32_t n = static_cast<int32_t>(e.size());
    if (n == 0 || records == nullptr) {
        return 0;
    }
    ROUTESECTION r;
    r.roadName.Set("");
    r.signpostText.Set("");
    r.roadNumber.Set("");
    int32_t w = 0;
    if (m_chunkFirst == 0) {
        r.dirClass = 2;
        setNames(r, e[0].name);
        records[0] = r;
        records[0].sectionLinkCount = 0;
        w = 1;
    }
    Dump();
    for (int32_t i = 0; i < n - 1; ++i) {
        COMPOSITEEDGE& cur = e[i];
        COMPOSITEEDGE& next = e[i + 1];
        r.length = cur.length;
        // An empty edge at the route's end has no step worth a record; FillEndRecord deals with it
        // after the loop.
        if (next.length <= 0 && next.lastIndex == m_linkCount - 1) {
            continue;
        }
        r.time = cur.time;
        r.firstLinkIndex = static_cast<uint16_t>(i == 0 ? m_nextFirst : e[i - 1].lastIndex + 1);
        r.lastLinkIndex = cur.lastIndex;
        r.manoeuvre = 0;
        r.qualifier = 0;
        setNames(r, next.name);
        std::string signpost;
        if (cur.signpostIndex >= 0) {
            GetSignpostText(cur.links.back(), next.links.front(), cur.signpostIndex, &signpost);
        }
        r.signpostText.Set(signpost.c_str());
        // The kind is changed in m_edges itself, so the next pass also sees this edge as kind 0
        // and gives it no sectionLinkCount.
        if (ClassAt(r.lastLinkIndex) <= 1 && ClassAt(r.lastLinkIndex + 1) <= 1 && next.kind == 6) {
            next.kind = 0;
        }
        r.direction = GetDirection(i, &r.dirClass);
        m_lastDirection = r.direction;
        r.sectionLinkCount = cur.kind == 6 ? cur.linkCount : 0;
        const int32_t arriving = cur.links.back();
        const int32_t leaving = next.links.front();
        if (cur.kind == 18 || cur.kind == 21 || next.kind == 18 || next.kind == 21) {
            DecideFork(arriving, leaving, r);
        }
        // Must run before the switch below, where kinds 7, 10, 11 and 15 give way to a
        // class-change qualifier set here.
        SetNextEdgeQualifier(i + 1, r);
        int32_t competing = 0;
        switch (cur.kind) {
        case 0:
            if (next.kind != 6 && next.kind != 3 && r.direction != WAYDIR_STRAIGHT &&
                CountCompetingBranches(arriving, leaving, &competing, cur.lastIndex, nullptr) == 1 &&
                competing > 1) {
                DecideForkInRange(arriving, leaving, r);
            }
            break;
        case 1:
            r.manoeuvre = WAYMAN_KIND1;
            break;
        case 2:
            r.manoeuvre = WAYMAN_KIND2;
            break;
        case 3:
            // The section on a kind-3 edge joins the record that leads to it, which keeps its
            // manoeuvre and qualifier but takes the direction found on leaving. Only a chunk that
            // starts with such an edge has no record to join. Clearing the mark makes the
            // following section start its own record.
            if (w > 0) {
                records[w - 1].direction = r.direction;
                addInto(records[w - 1], r);
            } else {
                records[0] = r;
                w = 1;
            }
            m_mergePending = 0;
            continue;
        case 5:
            // In a run of kind-5 edges only the last one reports the end.
            if (next.kind != 5) {
                r.manoeuvre = WAYMAN_KIND5_END;
            }
            break;
        case 6:
            // A kind-6 section may join a straight record only; a turn before it stays separate.
            if (w > 0 && records[w - 1].direction != WAYDIR_STRAIGHT) {
                m_mergePending = 0;
            }
            break;
        case 7:
        case 11:
        case 15:
            if (r.qualifier != WAYQUAL_CLASS_CHANGE) {
                r.manoeuvre = WAYMAN_BRANCH;
                DecideBranchTurn(arriving, leaving, r, i);
            }
            break;
        case 9:
            r.manoeuvre = WAYMAN_T_JUNCTION;
            break;
        case 10:
            if (r.qualifier != WAYQUAL_CLASS_CHANGE) {
                r.manoeuvre = WAYMAN_RIGHTMOST;
                DecideRightmostBranch(arriving, leaving, r, i);
            }
            break;
        case 18:
            // Marks the change from another class into class 0 or 10, for example 3 at the
            // section's first link and 0 after its last. It is left out when the record before
            // already says so, or when another kind-18 edge follows.
            if ((w == 0 || records[w - 1].manoeuvre != WAYMAN_CLASS_CHANGE) && next.kind != 18 &&
                (ClassAt(cur.lastIndex + 1) == 0 || ClassAt(cur.lastIndex + 1) == 10) &&
                ClassAt(r.firstLinkIndex) != 0 && ClassAt(r.firstLinkIndex) != 10) {
                r.manoeuvre = WAYMAN_CLASS_CHANGE;
            }
            break;
        default:
            break;
        }
        // The later section's direction and manoeuvre win, as they belong to the end of the joined
        // range. The test of w matters because the mark can outlast a chunk, and a later chunk
        // starts with no record.
        if (m_mergePending == 1 && w > 0) {
            ROUTESECTION& p = records[w - 1];
            p.dirClass = r.dirClass;
            p.manoeuvre = r.manoeuvre;
            p.qualifier = r.qualifier;
            p.direction = r.direction;
            addInto(p, r);
        } else {
            records[w] = r;
            ++w;
        }
        const ROUTESECTION& p = records[w - 1];
        m_mergePending = p.direction == WAYDIR_STRAIGHT && p.manoeuvre != WAYMAN_ROUNDABOUT ? 1 : 0;
        // With a count of exactly one, even a turn is absorbed: a turn after links 5..7 followed
        // by a section 8..12 leaves one record 5..12 with the second section's direction.
        if (CountCompetingBranches(arriving, leaving, &competing, cur.lastIndex, nullptr) == 1 && competing == 1 &&
            p.manoeuvre != WAYMAN_ROUNDABOUT && next.kind != 6) {
            m_mergePending = 1;
        }
    }

    if (e[n - 1].kind == 4) {
        // Only a straight record without manoeuvre or qualifier may become the via point, since
        // FillEndRecord overwrites all three.
        if (w > 0 && records[w - 1].manoeuvre == 0 && records[w - 1].qualifier == 0 &&
            records[w - 1].direction == WAYDIR_STRAIGHT) {
            FillEndRecord(records[w - 1], true, true);
        } else {
            FillEndRecord(r, true, false);
            records[w] = r;
            records[w].sectionLinkCount = 0;
            ++w;
        }
    } else if (m_chunkReached == m_linkCount) {
        // A last junction with at most one successor needs no instruction either, so its record
        // becomes the destination. A chunk that stops before the route's end gets no closing
        // record here.
        if (w > 0 && records[w - 1].manoeuvre != WAYMAN_ROUNDABOUT &&
            (records[w - 1].direction == WAYDIR_STRAIGHT || m_successorCounts[records[w - 1].lastLinkIndex] <= 1)) {
            FillEndRecord(records[w - 1], false, true);
        } else {
            // When the last two edges are both of kind 18, the last is added to the section still
            // held in r: 120 and 80 give 200.
            FillEndRecord(r, false, n >= 3 && e[n - 1].kind == 18 && e[n - 2].kind == 18);
            records[w] = r;
            records[w].sectionLinkCount = 0;
            ++w;
        }
    }
    // The edges serve once; another call returns 0 until GetDescCount builds the next chunk.
    m_edges.clear();
    if (filled != nullptr) {
        *filled = static_cast<int16_t>(w);
    }
    return 1;
}
