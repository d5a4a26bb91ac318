// The map matcher's engine: the single object behind the library's
// interface. It keeps what carries one fix's match over to the next and
// matches each fix freely (use case 0) or along the installed route (use
// case 1).
//
// The outdoor program's build (k5_mapmatch) and the road program's build
// (k5_mapmatch_road) share this class; the functions in which they differ
// live in map_matcher_outdoor.cpp and map_matcher_road.cpp.
#pragma once

#include "mapmatch/mm_records.h"
#include "mapmatch/mm_result.h"
#include "mapmatch/road_map.h"
#include "mapmatch/road_segment.h"
#include "mapmatch/signal_validator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CMapMatcher {
public:
    CMapMatcher() = default;
    virtual ~CMapMatcher() = default;
    CMapMatcher(const CMapMatcher&) = delete;
    CMapMatcher& operator=(const CMapMatcher&) = delete;

    // Stores the extent, scale, geographic flag and the two buffer distances
    // and sets SEARCH_BUFFER_RADIUS; 1.
    int32_t Initialize(tagMAPRECT extent, double scale, bool geographic, int32_t bufferDistance,
                       int32_t highwayBufferDistance, int32_t searchRadius);
    // Stores the factors; the outdoor build also sets MIN_WEIGHT and
    // CONFIRM_WEIGHT to 0.25 and 0.85 of their sum. 1.
    int32_t SetRelativeWeights(int16_t heading, int16_t proximity, int16_t relProximity);
    // 0 for a negative use case; 0 clears the match but keeps the current
    // segment. 1.
    int32_t SetUseCase(int16_t useCase);
    int16_t GetUseCase() const { return m_useCase; }

    int32_t SetShapeFunctionPtr(MMShapeCallback callback) { return m_roadMap.SetShapeFunctionPtr(callback); }
    int32_t SetConnectivityFunctionPtr(MMConnectivityCallback callback)
    {
        return m_roadMap.SetConnectivityFunctionPtr(callback);
    }
    int32_t SetSegmentsInRectFunctionPtr(MMSegmentsInRectCallback callback)
    {
        return m_roadMap.SetSegmentsInRectFunctionPtr(callback);
    }
    void SetOneWayFunctionPtr(MMOneWayCallback query) { m_roadMap.SetOneWayCallBackFunctionPtr(query); }
    // Outdoor program's build only.
    void SetTypeRoadFunctionPtr(MMTypeRoadCallback query);

    // Clears the match and installs the route (arrays borrowed); 0 for a
    // negative count or when the ids, the pointer table or the bytes are
    // null (the previous route stays).
    int32_t SetRouteInformation(int16_t count, const int32_t* ids, const int32_t* values,
                                uint32_t* const* pointerTable, const uint8_t* bytes, const uint8_t* roadClasses);
    // As SetRouteInformation, and the vertices become the shape of the part
    // of the route's first segment that the route uses; 0 also for a
    // negative vertex count or vertices missing.
    int32_t SetRouteInformation2(int16_t count, const int32_t* ids, const int32_t* values,
                                 uint32_t* const* pointerTable, const uint8_t* bytes, const uint8_t* roadClasses,
                                 int16_t vertexCount, const tagVERTEX* vertices);

    // Matches one fix: 1 matched, 0 rejected or not matched (also for a null
    // record), 3 in use case 1 without a route.
    int32_t MatchGPSPosition(tagGPSSIGNAL fix, tagGPSMATCHEDINFO* info);
    // Current segment none, last accepted fix zeroed, direction false,
    // MAX_PERP_LENGTH the buffer distance.
    void Clear();
    // Sets MAX_PERP_LENGTH for a candidate test of the segment.
    void SetCurrentBufferDistance(const tagGPSSIGNAL& fix, int32_t segmentId);

    // Free matching.
    int32_t GetMatchPosition(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info);
    int32_t IsCurrentEdgeValid(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info);
    int32_t InitialiseMapMatching(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info);
    int32_t SelectCandidateEdge(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info);
    // Makes `candidate` start at the vertex it shares with `current`.
    void GetPointsDirectionInOrder(const std::vector<tagVERTEX>& current, std::vector<tagVERTEX>& candidate,
                                   bool& reversed) const;

    // Matching along the route.
    int32_t GetMatchPositionFromRoute(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info);
    int32_t InitialiseMapMatchingForRoute(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info);
    int32_t SelectCandidateEdgeInRoute(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info);
    int32_t RecoverRoute(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info);
    void CreateRouteChain(CRoadSegment& candidate, int32_t currentSegment);
    int32_t GetSegPointsInRouteDirection(int32_t segmentId, std::vector<tagVERTEX>& shape, bool& reversed);
    int32_t CheckIfPosLiesOnBrokenSeg(const tagGPSSIGNAL& fix, tagGPSMATCHEDINFO* info);

    // The state, for the host's tests.
    int32_t GetCurrentSegment() const { return m_currentSegment; }
    bool GetDirection() const { return m_direction; }
    int32_t GetMissCounter() const { return m_missCounter; }
    const std::vector<tagVERTEX>& GetCurrentShape() const { return m_currentShape; }
    const std::vector<tagVERTEX>& GetFirstSegmentShape() const { return m_firstSegmentShape; }
    const tagGPSSIGNAL& GetLastFix() const { return m_lastFix; }
    const CSignalValidator& GetValidator() const { return m_validator; }
    const CRoadMap& GetRoadMap() const { return m_roadMap; }

    // A segment the road program's build has left, with its shape in travel
    // order.
    struct PastSegment {
        int32_t id = MM_NO_SEGMENT;
        std::vector<tagVERTEX> shape;
    };
    // The road program's build: the segment before the current one, and the
    // one before that.
    const PastSegment& GetPreviousSegment() const { return m_previous; }
    const PastSegment& GetEarlierSegment() const { return m_earlier; }

private:
    using Candidate = std::unique_ptr<CRoadSegment>;
    // Candidates by total weight; among equal weights the later listed sits
    // later, so a walk from the end meets it first.
    using CandidateList = std::multimap<float, Candidate>;
    // How the search takes a candidate found in digitised order.
    enum class SearchTake { Skip, Digitised, Reversed };

    // A candidate of the segment for the fix, null when it is none.
    Candidate MakeCandidate(int32_t id, const std::vector<tagVERTEX>& shape, const tagGPSSIGNAL& fix, bool reversed,
                            bool innerOnly = false) const;
    // Sets the factors (the relative-proximity one as given), computes the
    // weight and lists the candidate when it counts.
    void Weigh(CandidateList& list, Candidate candidate, int16_t relProximityFactor);
    int16_t CourseDifference(CRoadSegment& candidate, const tagGPSSIGNAL& fix) const;
    // Writes the candidate's position and makes it the current segment;
    // the write's answer.
    int32_t TakeOver(CRoadSegment& candidate, tagGPSMATCHEDINFO* info);
    // SelectCandidateEdge's answer when no candidate won.
    int32_t MissCandidates(bool listed);
    // The route's first segment, -1 without one.
    int32_t FirstRouteSegment() const;

    // What the builds decide differently (map_matcher_outdoor.cpp,
    // map_matcher_road.cpp).
    // Sets the weight thresholds from the sum of the factors.
    void SetThresholds(double factorSum);
    // Makes the segment current with its shape in travel order.
    void AdoptSegment(int32_t id, std::vector<tagVERTEX> shape, bool direction);
    // Whether a candidate weighs fully (the road-type query) or half.
    bool IsFullWeight(int32_t id);
    SearchTake ClassifySearchCandidate(CRoadSegment& candidate, const tagGPSSIGNAL& fix);
    // The ids SelectCandidateEdge weighs: the callback's, then the current
    // segment's.
    void CollectNeighbourIds(std::vector<int32_t>& ids) const;
    // False when the candidate's travel breaks a one-way restriction.
    bool IsTravelAllowed(CRoadSegment& candidate, const tagGPSSIGNAL& fix);
    // Whether a weighted candidate wins SelectCandidateEdge.
    bool IsNeighbourAccepted(CRoadSegment& candidate, const tagGPSSIGNAL& fix);
    // Whether a weighted candidate wins SelectCandidateEdgeInRoute.
    bool IsRouteSuccessorAccepted(CRoadSegment& candidate, const tagGPSSIGNAL& fix);

    CRoadMap m_roadMap;
    CSignalValidator m_validator;
    int16_t m_useCase = MM_USE_FREE;
    int16_t m_headingFactor = 0;
    int16_t m_proximityFactor = 0;
    int16_t m_relProximityFactor = 0;
    tagMAPRECT m_extent{};
    double m_scale = 1.0;
    bool m_geographic = false;
    tagGPSSIGNAL m_lastFix{};
    const int32_t* m_routeIds = nullptr;
    int32_t m_currentSegment = MM_NO_SEGMENT;
    bool m_direction = false;
    int32_t m_missCounter = 0;
    std::vector<tagVERTEX> m_currentShape;
    std::vector<tagVERTEX> m_firstSegmentShape;
    int32_t m_bufferDistance = 0;
    int32_t m_highwayBufferDistance = 0;
    // The road program's build: the sub-segment index of the current
    // segment's last confirmation (-1 after a change of segment) and the two
    // segments left before it.
    int16_t m_confirmedIndex = -1;
    PastSegment m_previous;
    PastSegment m_earlier;
};
