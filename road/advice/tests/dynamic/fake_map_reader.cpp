/*
 * Answers the map data reader's calls from one in-memory map, keyed by theme and link id, that a
 * test clears and fills beforehand. Code under test then registers a use case, fetches a link's
 * record under it and releases it; a fetch under a number that is not held fails. Name queries
 * need no use case. Registrations, held numbers and queried cities are noted on the way, so a test
 * can check that nothing stays held.
 */
#include "road/advice/tests/dynamic/fake_map_reader.h"

#include "road/mapreader/MapDataReader.h"

#include <cstring>
#include <map>
#include <set>

namespace {

struct Link {
    std::string name;
    std::vector<uint8_t> record;  // part count, 3 reserved bytes, the counts, the points
};

struct FakeMap {
    std::map<std::pair<std::string, int32_t>, Link> links;
    std::set<int32_t> held;
    int32_t nextUseCase = 0;
    int32_t registrations = 0;
    std::vector<int32_t> nameCities;
};

FakeMap& fake()
{
    static FakeMap map;
    return map;
}

void append32(std::vector<uint8_t>& bytes, int32_t value)
{
    uint8_t word[4];
    std::memcpy(word, &value, sizeof word);
    bytes.insert(bytes.end(), word, word + 4);
}

} // namespace

void fakemap_Clear()
{
    // The next use case number is not reset, so a number from before the clear cannot turn valid
    // again.
    fake().links.clear();
    fake().held.clear();
    fake().registrations = 0;
    fake().nameCities.clear();
}

void fakemap_AddLink(const std::string& theme, int32_t id, const std::string& name,
                     const std::vector<std::vector<POINT>>& parts)
{
    Link link;
    link.name = name;
    // Parts of 3 and 4 points give 4 + 2 * 4 + 7 * 8 = 68 bytes. The part count is one byte, so at
    // most 255 parts fit.
    link.record = {static_cast<uint8_t>(parts.size()), 0, 0, 0};
    for (const auto& part : parts) {
        append32(link.record, static_cast<int32_t>(part.size()));
    }
    for (const auto& part : parts) {
        for (const POINT& p : part) {
            append32(link.record, p.x);
            append32(link.record, p.y);
        }
    }
    fake().links[{theme, id}] = link;
}

int32_t fakemap_HeldUseCases()
{
    return static_cast<int32_t>(fake().held.size());
}

int32_t fakemap_Registrations()
{
    return fake().registrations;
}

const std::vector<int32_t>& fakemap_NameQueryCities()
{
    return fake().nameCities;
}

ERRORCODE MAPDATAREADER_RegisterUseCase(int32_t* useCase)
{
    if (useCase == nullptr) {
        return 0;
    }
    *useCase = fake().nextUseCase++;
    fake().held.insert(*useCase);
    ++fake().registrations;
    return 1;
}

ERRORCODE MAPDATAREADER_UnRegisterUseCase(int32_t useCase)
{
    fake().held.erase(useCase);
    return 1;
}

ERRORCODE MAPDATAREADER_GetObjectById(int32_t useCase, int32_t id, const MYSTRING& theme, uint8_t* kind,
                                      const uint8_t** record)
{
    if (fake().held.count(useCase) == 0) {
        return 0;
    }
    const auto it = fake().links.find({theme, id});
    // An unknown link still counts as success: callers must test the record for null, and the kind
    // stays unset.
    if (it == fake().links.end()) {
        *record = nullptr;
        return 1;
    }
    *kind = 2;
    *record = it->second.record.data();
    return 1;
}

ERRORCODE MAPDATAREADER_GetNamesForIds(int32_t cityId, const MYSTRING& theme, const std::vector<int32_t>& ids,
                                       std::vector<MYSTRING>* names)
{
    fake().nameCities.push_back(cityId);
    for (const int32_t id : ids) {
        const auto it = fake().links.find({theme, id});
        names->push_back(it == fake().links.end() ? std::string(" ") : it->second.name);
    }
    return 1;
}
