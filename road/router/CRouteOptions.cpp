/*
 * Answers, for one set of route options, whether a link may be used, what it costs and which
 * targets its connection entries name. SetTravelMode fills the road types and flags from a fixed
 * table and the other setters adjust them; the checks and costs only read that state, so it has to
 * be complete before links are judged. UnpackConnections splits a link word, after the link check
 * when the search is restricted, and its count, offset and width tell a caller which raw entries
 * to hand to the decode functions.
 */
#include "road/router/CRouteOptions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int32_t kSpeedCount = 33;

struct TravelMode {
    uint8_t mode;
    std::vector<uint8_t> roadTypes;
    uint8_t modeKind, firstClass, lastClass, trailMode, walkTimes, honourFlags;
    double speedFactor;  // 0: unchanged
};

const TravelMode kModes[] = {
    {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 20}, MODEKIND_ROAD, 0, 2, 0, 0, 1, 0.0},
    {4, {1, 2, 3, 4, 5, 6, 7, 8, 19, 20, 21}, MODEKIND_ROAD, 0, 2, 0, 1, 0, 1.1111},
    {5, {10, 16, 17, 18, 23}, MODEKIND_TRAIL, 3, 5, 1, 0, 1, 0.0},
    {6, {11, 12, 13, 14, 15, 31}, MODEKIND_TRAIL, 3, 5, 1, 0, 1, 0.0},
    {7, {22, 29, 30}, MODEKIND_TRAIL, 3, 5, 1, 0, 1, 0.0},
};

// The trail grades of route levels 1, 2 and 3.
constexpr uint8_t kGrades[3] = {1, 4, 7};

}  // namespace

// Speed 1 for road types 0 to 32 makes the fastest cost equal the length until SetSpeeds is
// called, except for link kind 15 with its reduced speed.
CRouteOptions::CRouteOptions() : m_speeds(kSpeedCount, 1) {}

void CRouteOptions::SetTravelMode(uint8_t mode)
{
    m_allowedRoadTypes.clear();
    for (const TravelMode& m : kModes) {
        if (m.mode != mode) {
            continue;
        }
        m_allowedRoadTypes = m.roadTypes;
        m_modeKind = m.modeKind;
        m_firstClass = m.firstClass;
        m_lastClass = m.lastClass;
        m_trailMode = m.trailMode;
        m_walkTimes = m.walkTimes;
        m_honourFlags = m.honourFlags;
        if (m.speedFactor != 0.0) {
            m_speedFactor = m.speedFactor;
        }
    }
}

void CRouteOptions::SetSpeeds(const uint8_t* speeds, int32_t count)
{
    // A null pointer or a count of 0 or less leaves the list empty; GetCost then finds no speed
    // and returns ROUTE_MAX_COST on fastest routes.
    m_speeds.assign(speeds, speeds + (speeds != nullptr ? std::max(count, 0) : 0));
}

void CRouteOptions::SetAllowedRoadTypes(const uint8_t* text)
{
    m_allowedRoadTypes.clear();
    if (text == nullptr) {
        return;
    }
    m_allowedRoadTypes.push_back(text[0]);
    for (const uint8_t* p = text + 1; *p != 0; ++p) {
        m_allowedRoadTypes.push_back(*p);
    }
}

int32_t CRouteOptions::GetAllowedRoadTypes(uint8_t* text, int32_t capacity) const
{
    if (text == nullptr || capacity <= 0) {
        return 0;
    }
    // One byte stays reserved for the terminator: ten road types with capacity 5 give four types,
    // a zero byte and the return value 5.
    const int32_t n = std::min(static_cast<int32_t>(m_allowedRoadTypes.size()), capacity - 1);
    std::copy_n(m_allowedRoadTypes.begin(), n, text);
    text[n] = 0;
    return n + 1;
}

int32_t CRouteOptions::GetCost(uint8_t linkKind, int32_t length, uint8_t roadType) const
{
    if (m_routeType != ROUTETYPE_FASTEST) {
        return length;
    }
    double speed = roadType < m_speeds.size() ? static_cast<double>(m_speeds[roadType]) : 0.0;
    if (speed == 0.0) {
        return ROUTE_MAX_COST;
    }
    if (linkKind == 15) {
        speed *= 0.9;
    }
    // Length 1000 at speed 50 costs 20; with link kind 15 the speed is 45 and 22.2 becomes 22.
    const double cost = static_cast<double>(length) / speed;
    // Converting a double outside the int32_t range is undefined, and a speed of 0.9 can lift a
    // very large length beyond it, so the cap comes first.
    return cost >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(cost);
}

uint8_t CRouteOptions::IsRoadTypeAllowed(uint8_t roadType, uint8_t restricted, uint8_t difficulty) const
{
    if (std::find(m_allowedRoadTypes.begin(), m_allowedRoadTypes.end(), roadType) == m_allowedRoadTypes.end()) {
        return 0;
    }
    if (m_modeKind == MODEKIND_ROAD) {
        return m_routeLevel == 1 && restricted != 0 ? 0 : 1;
    }
    if (m_modeKind == MODEKIND_TRAIL) {
        if (m_routeLevel < 1 || m_routeLevel > 3) {
            return 0;
        }
        // At route level 2 the grade is 4: difficulties 1 and 4 pass and 7 is refused. Difficulty
        // 0 counts as 7 and therefore needs level 3.
        const uint8_t graded = difficulty == 1 || difficulty == 4 || difficulty == 7 ? difficulty : 7;
        return kGrades[m_routeLevel - 1] >= graded ? 1 : 0;
    }
    return 1;
}

uint8_t CRouteOptions::IsLinkAllowed(uint32_t linkWord, uint8_t difficulty) const
{
    // The road type sits in bits 27 to 31 and the restricted flag in bit 17.
    return IsRoadTypeAllowed(static_cast<uint8_t>(linkWord >> 27), static_cast<uint8_t>((linkWord >> 17) & 1),
                             difficulty);
}

// Link word 0x08140010 splits into road type 1, count 2, width 4 (bit 18 set) and offset 16.
// Callers must test the width before using count and offset, which a refusal leaves as they were.
void CRouteOptions::UnpackConnections(uint32_t linkWord, int32_t* count, int32_t* offset, int32_t* width,
                                      uint8_t difficulty) const
{
    if (m_restrictedSearch == 1 && IsLinkAllowed(linkWord, difficulty) == 0) {
        *width = CONNECTION_WIDTH_REFUSED;
        return;
    }
    *count = static_cast<int32_t>((linkWord >> 19) & 0xF);
    *offset = static_cast<int32_t>(linkWord & 0x1FFFF);
    *width = ((linkWord >> 18) & 1) != 0 ? 4 : 2;
}

namespace {

// One pass over the entries; keepFlagged 0 drops the flagged ones.
void decodeEntries(const uint16_t* entries, int32_t width, int32_t first, int32_t n, bool keepFlagged,
                   int32_t* targets, uint8_t* targetCount, int32_t capacity)
{
    *targetCount = 0;
    if (entries == nullptr || width == 0 || n <= 0) {
        return;
    }
    int32_t written = 0;
    for (int32_t i = 0; i < n && written < capacity; ++i) {
        bool flagged = false;
        int32_t target = 0;
        // Narrow entries are relative: with first 1000, entry 0x8005 is flagged and means target
        // 1005. Wide entries hold the target itself in 31 bits, and first plays no part.
        if (width == 2) {
            const uint16_t e = entries[i];
            flagged = (e & 0x8000) != 0;
            target = static_cast<int32_t>(static_cast<uint32_t>(first) + (e & 0x7FFFu));
        } else {
            // Two halves, low first, on any even byte.
            uint32_t e = 0;
            std::memcpy(&e, entries + 2 * static_cast<size_t>(i), sizeof e);
            flagged = (e & 0x80000000u) != 0;
            target = static_cast<int32_t>(e & 0x7FFFFFFFu);
        }
        // A dropped entry takes no room, so capacity limits the targets written and not the
        // entries examined.
        if (flagged && !keepFlagged) {
            continue;
        }
        targets[written++] = target;
    }
    *targetCount = static_cast<uint8_t>(written);
}

}  // namespace

void CRouteOptions::DecodeConnections(const uint16_t* entries, int32_t width, int32_t first, int32_t n,
                                      int32_t* targets, uint8_t* targetCount, int32_t capacity) const
{
    // Only the flag value 1 drops flagged entries. The cap of 16 also keeps the number written
    // within the one-byte targetCount.
    decodeEntries(entries, width, first, n, m_honourFlags != 1, targets, targetCount,
                  std::min(capacity, ROUTE_MAX_CONNECTIONS));
}

void CRouteOptions::DecodeAllConnections(const uint16_t* entries, int32_t width, int32_t first, int32_t n,
                                         int32_t* targets, uint8_t* targetCount, int32_t capacity)
{
    decodeEntries(entries, width, first, n, true, targets, targetCount, std::min(capacity, ROUTE_MAX_CONNECTIONS));
}
