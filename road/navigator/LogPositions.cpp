// The log generator's positions: batches of a few links walked along their
// shapes, handed out one record at a time.
#include "road/navigator/CLogGenerator.h"

#include <algorithm>
#include <bit>

namespace {

bool samePoint(tagVERTEX a, tagVERTEX b) { return a.x == b.x && a.y == b.y; }

int16_t wholeDegrees(double course) { return static_cast<int16_t>(course); }

// A partial shape's reference ends inside its link's shape (at least two
// points each, the link's direction settled): the link segment that ends
// at the shape's second point and the one that starts at its second-last.
struct ReferenceEnds {
    tagVERTEX start;
    tagVERTEX end;
};

ReferenceEnds referenceEnds(const std::vector<tagVERTEX>& link, std::span<const tagVERTEX> shape)
{
    const size_t n = link.size();
    ReferenceEnds ends{link[n - 2], link[n - 1]};
    for (size_t j = 1; j + 1 < n; ++j) {
        if (samePoint(link[j], shape[1])) {
            ends.start = link[j - 1];
            break;
        }
    }
    for (size_t j = 1; j + 1 < n; ++j) {
        if (samePoint(link[j], shape[shape.size() - 2])) {
            ends.end = link[j + 1];
            break;
        }
    }
    return ends;
}

// The via form's direction flag where the link runs against the partial
// shape: the link reversed in place, 1; else 0.
int16_t reverseWhen(bool against, std::vector<tagVERTEX>* link)
{
    if (against) {
        std::reverse(link->begin(), link->end());
        return 1;
    }
    return 0;
}

// Hands out the next record of the batch, or generates the next batch of
// links and hands out its first. A batch that fails or comes out empty
// leaves no records and the walk where it was (last point and leg).
template <typename Record, typename Generate>
int16_t handOut(CLogGenerator& g, std::vector<Record>& batch, Record* out, Generate generate, bool* finalDone)
{
    if (out == nullptr) {
        return 0;
    }
    if (g.m_sPositionIndex < batch.size()) {
        *out = batch[g.m_sPositionIndex++];
        return 1;
    }
    if (g.m_sNextLink >= g.m_sLinkCount) {
        g.Reset();
        return LOGGEN_ROUTE_FINISHED;
    }
    batch.clear();
    const tagVERTEX last = g.m_ptLast;
    const int16_t leg = g.m_sLegIndex;
    *finalDone = false;
    const int32_t first = g.m_sNextLink;
    if (generate(first, first + g.m_sLinksPerBatch) == 0 || batch.empty()) {
        batch.clear();
        g.m_ptLast = last;
        g.m_sLegIndex = leg;
        return 0;
    }
    g.m_sPositionIndex = 0;
    g.m_sNextLink = *finalDone ? g.m_sLinkCount
                               : static_cast<int16_t>(std::min<int32_t>(first + g.m_sLinksPerBatch, g.m_sLinkCount));
    *out = batch[g.m_sPositionIndex++];
    return 1;
}

}  // namespace

// ---- Handing out ----

int16_t CLogGenerator::GetNextMatchedPosition(tagGPSMATCHEDINFO* matched)
{
    return handOut(
        *this, m_vecMatched, matched, [this](int32_t first, int32_t end) { return GenerateMatchedPositions(first, end); },
        &m_bFinalStepDone);
}

int16_t CLogGenerator::GetNextPosition(LOGPOSITION* position)
{
    return handOut(
        *this, m_vecPositions, position, [this](int32_t first, int32_t end) { return GeneratePositions(first, end); },
        &m_bFinalStepDone);
}

// ---- Shapes of the route ----

std::span<const tagVERTEX> CLogGenerator::StartShape(int32_t leg) const
{
    if (m_ppStartShapes == nullptr || m_pStartShapeCounts == nullptr || leg < 0 || leg >= m_sLegCount ||
        m_ppStartShapes[leg] == nullptr || m_pStartShapeCounts[leg] <= 0) {
        return {};
    }
    return {m_ppStartShapes[leg], static_cast<size_t>(m_pStartShapeCounts[leg])};
}

std::span<const tagVERTEX> CLogGenerator::EndShape(int32_t leg) const
{
    if (m_ppEndShapes == nullptr || m_pEndShapeCounts == nullptr || leg < 0 || leg >= m_sLegCount ||
        m_ppEndShapes[leg] == nullptr || m_pEndShapeCounts[leg] <= 0) {
        return {};
    }
    return {m_ppEndShapes[leg], static_cast<size_t>(m_pEndShapeCounts[leg])};
}

int16_t CLogGenerator::OrientByLast(std::vector<tagVERTEX>* shape)
{
    if (samePoint(shape->front(), m_ptLast)) {
        m_ptLast = shape->back();
        return 0;
    }
    if (samePoint(shape->back(), m_ptLast)) {
        m_ptLast = shape->front();
        std::reverse(shape->begin(), shape->end());
        return 1;
    }
    return -1;
}

// ---- Records ----

bool CLogGenerator::AddLinkRecords(std::span<const tagVERTEX> points, int16_t reversed, int32_t linkIndex)
{
    // The distance left on the link, 16 bits, never below 0.
    int16_t left = m_pLinkLengths != nullptr ? static_cast<int16_t>(m_pLinkLengths[linkIndex] & 0xFFFF) : 0;
    const float speed = static_cast<float>(static_cast<int16_t>(m_fSpeed));
    return WalkPolyline(points, [&](const WALKSTEP& step) {
        if (m_vecMatched.size() >= LOGGEN_BATCH_LIMIT) {
            return false;
        }
        const tagVERTEX a = points[step.segment];
        const tagVERTEX b = points[step.segment + 1];
        left = static_cast<int16_t>(static_cast<int64_t>(left) - step.move);
        left = std::max<int16_t>(left, 0);
        int16_t course = wholeDegrees(GetCourse(step.segmentEnd ? step.current : a, b));
        if (step.segmentEnd && step.move <= 2 && !m_vecMatched.empty()) {
            course = m_vecMatched.back().heading;  // too short a piece for a course of its own
        }
        m_vecMatched.push_back({m_pLinkIds[linkIndex], step.current.x, step.current.y, a, b,
                                std::bit_cast<int32_t>(speed), course, course, reversed, static_cast<float>(left)});
        return true;
    });
}

bool CLogGenerator::AddPartialLinkRecords(std::span<const tagVERTEX> points, tagVERTEX referenceStart,
                                          tagVERTEX referenceEnd, int16_t reversed, int32_t linkIndex)
{
    const float speed = static_cast<float>(static_cast<int16_t>(m_fSpeed));
    const size_t segments = points.size() - 1;
    return WalkPolyline(points, [&](const WALKSTEP& step) {
        if (step.segmentEnd && step.move <= 2) {
            return true;  // no record for so short a piece
        }
        if (m_vecMatched.size() >= LOGGEN_BATCH_LIMIT) {
            return false;
        }
        const tagVERTEX a = step.segment == 0 ? referenceStart : points[step.segment];
        const tagVERTEX b = step.segment + 1 == segments ? referenceEnd : points[step.segment + 1];
        const int16_t course =
            wholeDegrees(step.segmentEnd ? GetCourse(step.current, points[step.segment + 1]) : GetCourse(a, b));
        m_vecMatched.push_back({m_pLinkIds[linkIndex], step.current.x, step.current.y, a, b,
                                std::bit_cast<int32_t>(speed), course, course, reversed, 0.0f});
        return true;
    });
}

bool CLogGenerator::AddPolylinePositions(std::span<const tagVERTEX> points)
{
    const int16_t speed = static_cast<int16_t>(m_fSpeed);
    return WalkPolyline(points, [&](const WALKSTEP& step) {
        if (m_vecPositions.size() >= LOGGEN_BATCH_LIMIT) {
            return false;
        }
        m_vecPositions.push_back(
            {step.current.x, step.current.y, wholeDegrees(GetCourse(step.current, step.next)), speed});
        return true;
    });
}

// ---- Batches ----

// A generation's hold on its shapes, the file closed on every way out.
struct CLogGenerator::ShapeSession {
    explicit ShapeSession(CLogGenerator& generator) : g(generator), open(generator.BeginGeneration()) {}
    ~ShapeSession() { g.CloseShapes(); }
    ShapeSession(const ShapeSession&) = delete;
    ShapeSession& operator=(const ShapeSession&) = delete;
    CLogGenerator& g;
    const bool open;
};

int32_t CLogGenerator::GenerateMatchedPositions(int32_t firstLink, int32_t endLink)
{
    const ShapeSession shapes(*this);
    if (!shapes.open) {
        return 0;
    }
    const int32_t count = m_sLinkCount;
    const int32_t end = std::min(endLink, count - 1);
    const int32_t* ids = m_pLinkIds;
    std::vector<tagVERTEX> link;
    const auto shapeOf = [&](int32_t index) {
        link.clear();
        GetLinkShape(ids[index], &link);
        return !link.empty();
    };

    if (count == 1) {
        const std::span<const tagVERTEX> start = StartShape(0);
        if (start.size() < 2 || !shapeOf(0)) {
            return 0;
        }
        const int16_t reversed = samePoint(link.front(), start.back()) ? 1 : 0;
        if (!AddLinkRecords(start, reversed, 0)) {
            return 0;
        }
        m_bFinalStepDone = true;
        return 1;
    }

    int32_t i = firstLink;
    if (firstLink == 0 && ids[0] != ids[1]) {
        // The route's start: from the start position to the end of link 0.
        const std::span<const tagVERTEX> start = StartShape(0);
        if (m_pStartShapeCounts != nullptr && m_pStartShapeCounts[0] > 0) {
            if (start.size() < 2 || !shapeOf(0) || link.size() < 2) {
                return 0;
            }
            const int16_t reversed = reverseWhen(samePoint(start.back(), link.front()), &link);
            const ReferenceEnds ends = referenceEnds(link, start);
            if (!AddPartialLinkRecords(start, ends.start, ends.end, reversed, 0)) {
                return 0;
            }
            m_ptLast = start.back();
        }
        i = 1;
    }

    for (; i < end; ++i) {
        const int32_t leg = m_sLegIndex;
        const bool arrival = ids[i + 1] == ids[i];
        const bool departure = !arrival && i >= 1 && ids[i - 1] == ids[i];
        if ((arrival || departure) && leg >= m_sLegCount) {
            return 0;  // more via points than legs
        }
        if (!shapeOf(i)) {
            return 0;
        }
        const bool arrivalShape = arrival && m_pEndShapeCounts != nullptr && m_pEndShapeCounts[leg] > 0;
        if (arrivalShape || departure) {
            // To the via point, or from it to the end of the link.
            const std::span<const tagVERTEX> part = arrivalShape ? EndShape(leg) : StartShape(leg);
            if (part.size() < 2 || link.size() < 2) {
                return 0;
            }
            const int16_t reversed = reverseWhen(
                arrivalShape ? samePoint(link.back(), part.front()) : samePoint(link.front(), part.back()), &link);
            const ReferenceEnds ends = referenceEnds(link, part);
            if (!AddPartialLinkRecords(part, ends.start, ends.end, reversed, i)) {
                return 0;
            }
            m_ptLast = part.back();
        } else {
            // A whole link, also a via arrival that has no shape of its own.
            const int16_t reversed = OrientByLast(&link);
            if (reversed < 0 || !AddLinkRecords(link, reversed, i)) {
                return 0;
            }
        }
        if (arrival) {
            ++m_sLegIndex;
        }
    }

    if (end == count - 1) {
        // The route's end, once: from the last link's beginning to the
        // destination, or the last leg's start shape on a via link.
        const int32_t leg = m_sLegIndex;
        if (leg >= m_sLegCount) {
            return 0;
        }
        const bool hasEnd = m_pEndShapeCounts != nullptr && m_pEndShapeCounts[leg] > 0;
        const bool onViaLink = ids[count - 2] == ids[count - 1] && m_pStartShapeCounts != nullptr &&
                               m_pStartShapeCounts[leg] > 0;
        if (hasEnd || onViaLink) {
            const std::span<const tagVERTEX> part = hasEnd ? EndShape(leg) : StartShape(leg);
            if (part.size() < 2) {
                return 0;
            }
            const int16_t reversed = samePoint(part.front(), m_ptLast)  ? 0
                                     : samePoint(part.back(), m_ptLast) ? 1
                                                                        : -1;
            if (reversed < 0 || !AddLinkRecords(part, reversed, count - 1)) {
                return 0;
            }
        }
        m_bFinalStepDone = true;
    }
    return 1;
}

int32_t CLogGenerator::GeneratePositions(int32_t firstLink, int32_t endLink)
{
    const ShapeSession shapes(*this);
    if (!shapes.open) {
        return 0;
    }
    const int32_t count = m_sLinkCount;
    const int32_t end = std::min(endLink, count - 1);
    int32_t i = firstLink;
    if (firstLink == 0) {
        if (m_sStartPointCount >= 1 && m_pStartPoints != nullptr) {
            if (!AddPolylinePositions({m_pStartPoints, static_cast<size_t>(m_sStartPointCount)})) {
                return 0;
            }
            m_ptLast = m_pStartPoints[m_sStartPointCount - 1];
        }
        i = 1;
    }
    std::vector<tagVERTEX> link;
    for (; i < end; ++i) {
        link.clear();
        GetLinkShape(m_pLinkIds[i], &link);
        if (link.empty() || (!samePoint(link.front(), m_ptLast) && !samePoint(link.back(), m_ptLast))) {
            return 0;
        }
        if (m_pLinkIds[i] == m_pLinkIds[i - 1] && samePoint(link.front(), m_ptLast)) {
            continue;  // the via point's second pass over its link
        }
        OrientByLast(&link);
        if (!AddPolylinePositions(link)) {
            return 0;
        }
    }
    if (end == count - 1) {
        if (m_sEndPointCount >= 1 && m_pEndPoints != nullptr &&
            !AddPolylinePositions({m_pEndPoints, static_cast<size_t>(m_sEndPointCount)})) {
            return 0;
        }
        m_bFinalStepDone = true;
    }
    return 1;
}
