/*
 * Answers whether a map class may be used by turning its number into an option category and asking
 * the travel mode's setup about that category. The constructor expands two short run lists into
 * flat arrays, one for roads and one for points of interest. GetValue then needs just a bounds
 * check and one array read before the setup call, which it makes afresh each time, so no setup
 * answer is kept here.
 */
#include "road/core/CRoadClassTable.h"

#include "road/core/core_neighbours.h"

#include <algorithm>

namespace {

constexpr int32_t kRoadClassCount = 32;
constexpr int32_t kPoiClassCount = 78;
// Map data up to this format version predates the class coding.
constexpr uint8_t kLastUncodedVersion = 3;

// First class of each run of the road class table and its category.
struct Run {
    int32_t first;
    int32_t category;
};
constexpr Run kRoadClassRuns[] = {{0, 4},  {9, 6},  {10, 3}, {11, 5}, {16, 3},
                                  {19, 4}, {22, 3}, {24, 6}, {28, 3}, {31, 5}};
constexpr Run kPoiClassRuns[] = {{0, 2}, {58, 1}};

// Runs must ascend and start at 0, since each ends where the next begins and the last at the
// table's size: {11, 5} before {16, 3} gives classes 11 to 15 category 5.
template <size_t N>
void fill(int32_t* table, int32_t size, const Run (&runs)[N])
{
    for (size_t r = 0; r < N; ++r) {
        const int32_t end = r + 1 < N ? runs[r + 1].first : size;
        std::fill(table + runs[r].first, table + end, runs[r].category);
    }
}

} // namespace

CRoadClassTable::CRoadClassTable()
    : m_pRoadClasses(std::make_unique<int32_t[]>(kRoadClassCount)),
      m_pPoiClasses(std::make_unique<int32_t[]>(kPoiClassCount)),
      m_nRoadClasses(kRoadClassCount),
      m_nPoiClasses(kPoiClassCount)
{
    fill(m_pRoadClasses.get(), m_nRoadClasses, kRoadClassRuns);
    fill(m_pPoiClasses.get(), m_nPoiClasses, kPoiClassRuns);
}

CRoadClassTable::~CRoadClassTable() = default;
// The pointers leave the source but its counts are copied, so GetValue has to test the pointer as
// well as the size.
CRoadClassTable::CRoadClassTable(CRoadClassTable&&) noexcept = default;
CRoadClassTable& CRoadClassTable::operator=(CRoadClassTable&&) noexcept = default;

int CRoadClassTable::GetValue(int kind, unsigned int index) const
{
    if (MAPDATAREADER_GetMapDataVersion() <= kLastUncodedVersion) {
        return 1;
    }
    const int32_t* table = nullptr;
    int32_t size = 0;
    switch (kind) {
    case kRoadClass:
        table = m_pRoadClasses.get();
        size = m_nRoadClasses;
        break;
    case kPoiClass:
        table = m_pPoiClasses.get();
        size = m_nPoiClasses;
        break;
    case kContours:
        return static_cast<uint8_t>(wm_SetupModeTable(0));
    default:
        return 1;
    }
    // A moved-from table holds no classes.
    if (!table || index >= static_cast<unsigned int>(size)) {
        // A negative class converted to unsigned is huge and also ends here.
        return 1;
    }
    const int32_t category = table[index];
    if (category == kAlwaysAllowed) {
        return 1;
    }
    return static_cast<uint8_t>(wm_SetupModeTable(category));
}
