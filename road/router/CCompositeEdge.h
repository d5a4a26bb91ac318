// Groups the links of a computed route into composite edges: runs of
// consecutive route links that one instruction covers, by road name and by
// link kind, each with an edge kind for the manoeuvre rules. Asked chunk
// by chunk; past the chunk's last index it goes on to a junction where the
// route does not continue nearly straight, and it stops at a via point or
// at the route's end.
#pragma once

#include "road/router/CSignpostReader.h"
#include "road/router/CWayDescFiles.h"
#include "road/router/CWayDescRouter.h"

#include <cstdint>
#include <string>
#include <vector>

struct COMPOSITEEDGE {
    int32_t length = 0;          // sum of the links' lengths
    int32_t time = 0;            // sum of the links' times
    std::string name;            // road name current when the edge was started
    std::vector<int32_t> links;  // link ids in driving order
    int16_t lastIndex = 0;       // route link index of the last link
    uint8_t kind = 0;            // edge kind 0..21
    uint8_t linkCount = 0;       // links before the connector merge, else 0
    uint8_t notPlain = 1;        // 0 when kind 0 and longer than 20
    int16_t signpostIndex = -1;  // signpost table position, -1 for none
};

class CCompositeEdge {
public:
    explicit CCompositeEdge(CWayDescRouter* router);
    virtual ~CCompositeEdge();
    CCompositeEdge(const CCompositeEdge&) = delete;
    CCompositeEdge& operator=(const CCompositeEdge&) = delete;

    // -7 when the count is not positive (nothing stored); else stores the
    // route, loads the signpost table of the set's ".spi" and returns 1.
    int32_t Init(CWayDescFiles* files, int16_t linkCount, const int32_t* ids, const int32_t* lengths,
                 const int32_t* times, const uint8_t* kinds, const uint8_t* successorCounts);
    // 1 and both stored when first (unsigned) <= 180 and 180 <= second <= 360.
    int32_t SetSplitAngles(int16_t first, int16_t second);
    void SetClassLists(const std::vector<uint8_t>* roadClasses,
                       const std::vector<std::vector<uint8_t>>* successorClasses);
    // The composite edges from route link index f on, appended to edges,
    // and the index where the next chunk starts; 0 (nothing appended,
    // reached 0) for a range outside the route or reversed.
    int32_t BuildEdges(int16_t f, int16_t l, std::vector<COMPOSITEEDGE>& edges, int16_t* reached);

    // The edge kind of route link p with link id and link kind.
    uint8_t MapLinkKind(int32_t link, uint8_t linkKind, int32_t p);
    int32_t IsBranchingJunction(int32_t p) const;
    int32_t IsMajorBranching(int32_t p) const;
    // The join flag after previous kind q and kind k at position p.
    uint8_t JoinByKind(uint8_t q, uint8_t k, int32_t p, uint8_t join) const;
    static bool IsConnectorLinkKind(uint8_t linkKind) { return linkKind == 8 || linkKind == 11; }
    // 1 when the route runs on nearly straight (159..190) from the last
    // link of the second-to-last record to the first of the last.
    int32_t IsStraightContinuation(const std::vector<COMPOSITEEDGE>& work);

    const CSignpostReader& GetSignpostReader() const { return m_signposts; }
    const int16_t* GetSplitAngles() const { return m_splitAngles; }
    uint8_t GetPreviousKind() const { return m_previousKind; }

private:
    int32_t SuccessorCount(int32_t p) const;
    int32_t CappedSuccessorCount(int32_t p) const;
    uint8_t ClassAt(int32_t p) const;
    std::string NameOf(int32_t link);
    COMPOSITEEDGE NewRecord(int32_t i, const std::string& name, uint8_t kind) const;
    void Emit(const std::vector<COMPOSITEEDGE>& work, size_t count, bool via, std::vector<COMPOSITEEDGE>& edges) const;

    CWayDescFiles* m_files = nullptr;
    CWayDescRouter* m_router;
    int16_t m_linkCount = 0;
    const int32_t* m_ids = nullptr;
    const int32_t* m_lengths = nullptr;
    const int32_t* m_times = nullptr;
    const uint8_t* m_kinds = nullptr;
    const uint8_t* m_successorCounts = nullptr;
    int16_t m_splitAngles[2] = {113, 248};
    uint8_t m_previousKind = 0;
    const std::vector<uint8_t>* m_roadClasses = nullptr;
    const std::vector<std::vector<uint8_t>>* m_successorClasses = nullptr;
    CSignpostReader m_signposts;
    int16_t m_signpostIndex = -1;  // the current signpost index of a request
};
