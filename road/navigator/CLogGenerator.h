// The log generator's object: a route walked along its links' shapes in
// fixed steps, into batches of positions a few links ahead (the simple
// form's LOGPOSITION, the via form's matched records) or into a log file
// of RMC-style lines. Reached through the LOGGEN functions (LOGGEN.h).
//
// Shapes come from the shape callback when one is set, else from the road
// network's ".pts" file: a table of little-endian int32 byte offsets by
// link id (entries n and n + 1 bound link n's points), then the points as
// little-endian int32 x, y pairs.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/RVXSTRING.h"
#include "road/navigator/LOGGEN.h"
#include "road/router/CStdFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

// Most records of one batch: the index of the next one is 16 bits.
constexpr size_t LOGGEN_BATCH_LIMIT = 0xFFFF;
// Links generated per batch.
constexpr int16_t LOGGEN_LINKS_PER_BATCH = 5;

// One pair the polyline walk emits: the current point and the next one,
// on segment A-B of the polyline.
struct WALKSTEP {
    tagVERTEX current;
    tagVERTEX next;
    size_t segment;   // A is point `segment`, B the one after
    bool segmentEnd;  // next is B
    int64_t move;     // to the next point: the step, or the segment's remainder
};

class CLogGenerator {
public:
    CLogGenerator() = default;
    CLogGenerator(const int32_t* linkIds, int16_t linkCount, const tagVERTEX* startPoints, int16_t startCount,
                  const tagVERTEX* endPoints, int16_t endCount);
    CLogGenerator(const int32_t* linkIds, const int32_t* linkLengths, int16_t linkCount,
                  const tagVERTEX* const* startShapes, const int16_t* startCounts,
                  const tagVERTEX* const* endShapes, const int16_t* endCounts);
    virtual ~CLogGenerator();
    CLogGenerator(const CLogGenerator&) = delete;
    CLogGenerator& operator=(const CLogGenerator&) = delete;

    // ---- Route and parameters ----

    // Both start the route afresh: speed 100, first link, empty batches,
    // first leg, no last point.
    void InitRoute(const int32_t* linkIds, int16_t linkCount, const tagVERTEX* startPoints, int16_t startCount,
                   const tagVERTEX* endPoints, int16_t endCount);
    void InitViaRoute(const int32_t* linkIds, const int32_t* linkLengths, int16_t linkCount,
                      const tagVERTEX* const* startShapes, const int16_t* startCounts,
                      const tagVERTEX* const* endShapes, const int16_t* endCounts);
    // 1; 0 for a step below 1 (nothing stored).
    int32_t SetParameters(int16_t step, int16_t param1, int16_t param2, int16_t param3, int16_t speed,
                          const char* sentence, const char* trailer, const char* networkPath);
    int32_t SetShapeProvider(SHAPECALLBACK callback);
    // The route forgotten (link ids, counts, shapes, leg), the batches
    // emptied; the lengths, the next link, the last point, the parameters,
    // texts and callback kept. 1.
    int32_t Reset();

    // ---- Shapes ----

    // The link's shape in stored order into *shape: from the callback, or
    // read from the open shape file. 1.
    int32_t GetLinkShape(int32_t linkId, std::vector<tagVERTEX>* shape);
    // From the open shape file: unchanged while it is closed or for a link
    // without shape (both offsets 0); empty for an entry or points outside
    // the file, offsets out of order, more than 32767 points or a short
    // read.
    void ReadLinkShape(int32_t linkId, std::vector<tagVERTEX>* shape);
    // The shape file opened for one generation (nothing with a callback),
    // named from the network path: false when it is needed and cannot be
    // opened, or the path is shorter than three characters.
    bool OpenShapes();
    void CloseShapes();

    // ---- The walk and the log file ----

    // Bearing in degrees clockwise from +y, pi taken as 22/7.
    static double GetCourse(tagVERTEX from, tagVERTEX to);
    // Walks the polyline: per segment the points `step` apart from its
    // start, then its end; the polyline's last point is never a current
    // point. Stops early, false, when emit answers false.
    template <typename Emit>
    bool WalkPolyline(std::span<const tagVERTEX> points, Emit emit) const;
    // 1 when the whole simple-form route was written and the file closed.
    int32_t WriteLog(const char* path);
    // One line per emitted point: 1, 0 without a file or when a write fails.
    int32_t WritePolyline(std::FILE* file, std::span<const tagVERTEX> points);
    // The line for the point (toward the next one) into *line. 1.
    int32_t FormatRmcLine(tagVERTEX point, tagVERTEX next, const char* sentence, const char* trailer,
                          RVXSTRING* line);

    // ---- Positions ----

    // 1 a record copied, LOGGEN_ROUTE_FINISHED, or 0.
    int16_t GetNextMatchedPosition(tagGPSMATCHEDINFO* matched);
    int16_t GetNextPosition(LOGPOSITION* position);
    // The batch for links first up to, not including, endLink: 1, or 0.
    int32_t GenerateMatchedPositions(int32_t firstLink, int32_t endLink);
    int32_t GeneratePositions(int32_t firstLink, int32_t endLink);
    // Append one polyline's records; false when the batch is full.
    bool AddLinkRecords(std::span<const tagVERTEX> points, int16_t reversed, int32_t linkIndex);
    bool AddPartialLinkRecords(std::span<const tagVERTEX> points, tagVERTEX referenceStart,
                               tagVERTEX referenceEnd, int16_t reversed, int32_t linkIndex);
    bool AddPolylinePositions(std::span<const tagVERTEX> points);

    // ---- Members ----

    int16_t m_sStep = 10;
    int16_t m_sParam1 = 0;
    int16_t m_sParam2 = 0;
    int16_t m_sParam3 = 0;
    float m_fSpeed = 100.0f;
    const int32_t* m_pLinkIds = nullptr;
    const int32_t* m_pLinkLengths = nullptr;
    int16_t m_sLinkCount = 0;
    const tagVERTEX* m_pStartPoints = nullptr;
    int16_t m_sStartPointCount = 0;
    const tagVERTEX* m_pEndPoints = nullptr;
    int16_t m_sEndPointCount = 0;
    const tagVERTEX* const* m_ppStartShapes = nullptr;
    const int16_t* m_pStartShapeCounts = nullptr;
    const tagVERTEX* const* m_ppEndShapes = nullptr;
    const int16_t* m_pEndShapeCounts = nullptr;
    int16_t m_sLegIndex = 0;
    // The via form's legs: 1 + the pairs of equal consecutive link ids.
    int16_t m_sLegCount = 0;
    const char* m_pszSentence = nullptr;
    const char* m_pszTrailer = nullptr;
    const char* m_pszNetworkPath = nullptr;
    // Made afresh for every generation that reads the file (a stream that
    // failed once stays failed), reset when it ends.
    std::optional<CStdFile> m_fileShapes;
    int64_t m_lShapeFileLength = 0;
    SHAPECALLBACK m_pfnShapeCallback = nullptr;
    int16_t m_sNextLink = 0;
    int16_t m_sLinksPerBatch = LOGGEN_LINKS_PER_BATCH;
    uint16_t m_sPositionIndex = 0;
    tagVERTEX m_ptLast{-1, -1};
    std::vector<LOGPOSITION> m_vecPositions;
    std::vector<tagGPSMATCHEDINFO> m_vecMatched;

private:
    struct ShapeSession;
    // The common start of a generation: a route to walk, the shapes open.
    bool BeginGeneration();
    // Leg k's partial shape of the via form; empty for a leg past the
    // arrays or without points.
    std::span<const tagVERTEX> StartShape(int32_t leg) const;
    std::span<const tagVERTEX> EndShape(int32_t leg) const;
    // Orients the shape by m_ptLast (reversing it when it ends there) and
    // moves m_ptLast to its other end: the direction flag, or -1 when
    // neither end meets it.
    int16_t OrientByLast(std::vector<tagVERTEX>* shape);
    void RestartRoute();

    // Set by a generation that walked the route's end.
    bool m_bFinalStepDone = false;
};

// ---- The walk ----

template <typename Emit>
bool CLogGenerator::WalkPolyline(std::span<const tagVERTEX> points, Emit emit) const
{
    const int64_t step = m_sStep;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const tagVERTEX a = points[i];
        const tagVERTEX b = points[i + 1];
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        // Whole units; 64 bits hold the longest segment two int32 points make.
        const int64_t length = static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
        tagVERTEX current = a;
        int64_t lastDistance = 0;
        if (step >= 1 && length > step) {
            for (int64_t d = step; d < length; d += step) {
                const auto at = [&](int32_t from, int32_t to) {
                    const double v = (static_cast<double>(length - d) * from + static_cast<double>(d) * to) /
                                     static_cast<double>(length);
                    return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
                };
                const tagVERTEX q{at(a.x, b.x), at(a.y, b.y)};
                if (!emit(WALKSTEP{current, q, i, false, step})) {
                    return false;
                }
                current = q;
                lastDistance = d;
            }
        }
        if (!emit(WALKSTEP{current, b, i, true, length - lastDistance})) {
            return false;
        }
    }
    return true;
}
