// Link names and shapes of the map's routing theme, through the map data
// reader.
#include "road/advice/CAdviceGenerator.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/NameText.h"
#include "road/mapreader/ShapeBlob.h"

#include <cstring>

namespace {

// Names are asked for each id's own city: no registered use case.
constexpr int32_t kAnyCity = -1;
constexpr int32_t kLinkNotFound = -3;

static_assert(sizeof(POINT) == sizeof(tagVERTEX), "shape points are copied as they are stored");

} // namespace

void CAdviceGenerator::GetLinkName(int32_t linkId, std::string& name)
{
    const std::vector<int32_t> ids{linkId};
    std::vector<MYSTRING> names;
    MAPDATAREADER_GetNamesForIds(kAnyCity, routingTheme, ids, &names);
    if (names.empty()) {
        return;
    }
    std::string trimmed = names.front();
    if (trim_blanks(trimmed) > 0) {
        name = trimmed;
    }
}

int32_t CAdviceGenerator::GetLinkShape(int32_t linkId, std::vector<POINT>& points)
{
    int32_t useCase = 0;
    if (MAPDATAREADER_RegisterUseCase(&useCase) != 1) {
        return kLinkNotFound;
    }
    uint8_t kind = 0;
    const uint8_t* record = nullptr;
    if (MAPDATAREADER_GetObjectById(useCase, linkId, routingTheme, &kind, &record) != 1 || record == nullptr) {
        MAPDATAREADER_UnRegisterUseCase(useCase);
        return kLinkNotFound;
    }
    uint8_t parts = 0;
    int32_t total = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* vertices = nullptr;
    decode_shape(record, &parts, &total, &counts, &vertices);
    // The points live in the reader's cell, which the use case holds: they
    // are copied before it goes.
    points.assign(total > 0 ? static_cast<size_t>(total) : 0, POINT{0, 0});
    if (!points.empty()) {
        std::memcpy(points.data(), vertices, points.size() * sizeof(POINT));
    }
    MAPDATAREADER_UnRegisterUseCase(useCase);
    return 1;
}
