/*
 * Puts a single open CMapData behind free functions and lets one thread at a time query it. The
 * first successful Initialise opens the map, later ones only add a reference, and the UnInitialise
 * that drops the last reference deletes it. Queries go through a locked frame that answers 0 while
 * the map is closed, or, for many theme queries, when the use case is not registered, and then
 * forward to the theme set or the countries. The city calls may come back in from a theme on the
 * thread that already holds the mutex, so the owning thread is recorded beside it.
 */
#include "road/mapreader/MapDataReader.h"

#include "road/mapreader/CMapData.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

// The mutex is not recursive. Code that runs inside a query must not call a function here that
// uses ReaderLock; the city calls, the version query and OpenMapData are usable there.
std::mutex g_readerMutex;
// The thread inside the reader mutex, so that the city calls the themes
// make from a locked query go on without it.
std::atomic<std::thread::id> g_readerOwner{};
// Atomic because some functions read it without the mutex. It is set while the map is still
// opening and while it is closing, so a non-null value alone does not mean that the opening
// succeeded.
std::atomic<CMapData*> g_mapData{nullptr};
// Successful Initialise calls not yet matched by UnInitialise; changed under the mutex.
int32_t g_references = 0;
// The list is independent of the map: closing the map does not clear it, and registrations made
// before opening count afterwards.
std::vector<int32_t> g_useCases;
// Only counts up, so a number given back by unregistering is not handed out again.
int32_t g_nextUseCase = 0;
// The open map's version byte, for the unlocked version query.
std::atomic<uint8_t> g_version{0};

// Index queries hand the indexes these use cases.
constexpr int32_t kIndexUseCase = 1;
// Passed to the countries by the street, attribute and id-by-name queries in place of
// kIndexUseCase.
constexpr int32_t kSharedUseCase = -1;

// Holds the mutex for a scope and keeps the owner id in step with it. The id is stored after
// locking and cleared before unlocking, so a thread finds its own id there only while it holds the
// mutex.
class ReaderLock {
public:
    ReaderLock()
    {
        g_readerMutex.lock();
        g_readerOwner.store(std::this_thread::get_id());
    }
    ~ReaderLock()
    {
        // This has to come before the unlock: afterwards another thread may already have stored
        // its id, and clearing it would make that thread's nested city calls lock a mutex it
        // holds.
        g_readerOwner.store(std::thread::id());
        g_readerMutex.unlock();
    }
    ReaderLock(const ReaderLock&) = delete;
    ReaderLock& operator=(const ReaderLock&) = delete;
};

// The reader mutex unless this thread holds it already.
class CityCallLock {
public:
    // The owner can be compared without holding the mutex, because only this thread ever stores
    // this thread's id. Another thread's change in the meantime cannot turn the answer from
    // different to equal.
    CityCallLock() : m_taken(g_readerOwner.load() != std::this_thread::get_id())
    {
        if (m_taken) {
            g_readerMutex.lock();
            g_readerOwner.store(std::this_thread::get_id());
        }
    }
    ~CityCallLock()
    {
        // A nested call took nothing and must leave both the mutex and the owner id to the query
        // around it.
        if (m_taken) {
            g_readerOwner.store(std::thread::id());
            g_readerMutex.unlock();
        }
    }
    CityCallLock(const CityCallLock&) = delete;
    CityCallLock& operator=(const CityCallLock&) = delete;

private:
    bool m_taken;
};

bool registered(int32_t useCase)
{
    return std::find(g_useCases.begin(), g_useCases.end(), useCase) != g_useCases.end();
}

// The locked query frame: 0 while closed, else the work's result.
template <typename Work>
ERRORCODE locked(Work work)
{
    // The lock comes before the pointer is read and lasts until the work returns, so the last
    // UnInitialise cannot delete the map under a running query.
    ReaderLock lock;
    CMapData* data = g_mapData.load();
    return data == nullptr ? 0 : work(*data);
}

// The same for the theme queries that need a registered use case.
template <typename Work>
ERRORCODE locked_for(int32_t useCase, Work work)
{
    ReaderLock lock;
    CMapData* data = g_mapData.load();
    // A closed map and an unregistered use case both give 0, the same value as a failed query, so
    // the caller cannot tell them apart.
    return data == nullptr || !registered(useCase) ? 0 : work(*data);
}

// Room for the ids of one code of a cell, as large as a rebuilt cell can
// list; used under the reader mutex.
std::vector<int32_t>& cell_ids()
{
    // 3145728 / 4 = 786432 ids, allocated at the first use and kept for the rest of the run. The
    // buffer is shared, so its content lasts only until the next query that fills it.
    static std::vector<int32_t> ids(MapWorkBuffer5Size / sizeof(int32_t));
    return ids;
}

}  // namespace

ERRORCODE MAPDATAREADER_Initialise(const MYSTRING& projectFile)
{
    ReaderLock lock;
    // With a map already open the project file is not looked at; the caller shares the open map
    // and owes one UnInitialise of its own.
    if (g_mapData.load() != nullptr) {
        ++g_references;
        return 1;
    }
    const MYSTRING path = projectFile;
    auto* data = new CMapData();
    // The pointer is published before Open so that code running during the opening can reach the
    // map through it, as the city calls and OpenMapData do.
    g_mapData.store(data);
    if (data->Open(path) == 1) {
        ++g_references;
        // The version is published only once the opening succeeded; until then the version query
        // still answers 0.
        g_version.store(data->Countries().GetMapDataVersion());
        return 1;
    }
    // A failed opening adds no reference, so it needs no matching UnInitialise. As in the closing,
    // the pointer is cleared only after the deletion.
    delete data;
    g_mapData.store(nullptr);
    return 0;
}

ERRORCODE MAPDATAREADER_UnInitialise()
{
    ReaderLock lock;
    // One close too many changes nothing: the count never goes below 0.
    if (g_references > 0) {
        --g_references;
    }
    // The deletion below runs with the mutex held by this thread, so city releases made by the
    // closing themes pass CityCallLock without locking again.
    CMapData* data = g_mapData.load();
    if (g_references == 0 && data != nullptr) {
        // From here the version query reports a closed map, even while the deletion is still
        // running.
        g_version.store(0);
        // The pointer stays set while the themes close, so that their
        // cells hand their cities back to the (still whole) name indexes.
        delete data;
        g_mapData.store(nullptr);
    }
    // Success is reported also when other references keep the map open or when nothing was open.
    return 1;
}

CIniFile* MAPDATAREADER_GetMapHandle()
{
    ReaderLock lock;
    CMapData* data = g_mapData.load();
    // The mutex is released on return and does not guard what the caller then does with the
    // project.
    return data == nullptr ? nullptr : data->Project();
}

ERRORCODE MAPDATAREADER_RegisterUseCase(int32_t* useCase)
{
    ReaderLock lock;
    // Tested before the list grows, so a call without an output leaves no registration that nobody
    // knows the number of.
    if (useCase == nullptr) {
        return 0;
    }
    g_useCases.push_back(g_nextUseCase);
    *useCase = g_nextUseCase++;
    return 1;
}

ERRORCODE MAPDATAREADER_UnRegisterUseCase(int32_t useCase)
{
    ReaderLock lock;
    const auto found = std::find(g_useCases.begin(), g_useCases.end(), useCase);
    if (found != g_useCases.end()) {
        g_useCases.erase(found);
    }
    // The release is passed to the themes even for a number that was not in the list. With the map
    // closed there is no theme set to tell, and the call still returns 1.
    if (CMapData* data = g_mapData.load()) {
        data->ThemeSet().ReleaseUseCase(useCase);
    }
    return 1;
}

ERRORCODE MAPDATAREADER_IsUseCaseRegistered(int32_t useCase)
{
    return registered(useCase) ? 1 : 0;
}

// Reads the atomic copy instead of asking the countries, so it also works on a thread that is
// inside a locked query.
uint8_t MAPDATAREADER_GetMapDataVersion()
{
    return g_version.load();
}

ERRORCODE MAPDATAREADER_GetCellObjects(int32_t useCase, const MYSTRING& theme, const tagMAPRECT& rect, int32_t level,
                                       std::vector<int32_t>* cells, uint8_t flag)
{
    return locked_for(useCase, [&](CMapData& d) {
        const MYSTRING name = theme;
        return d.ThemeSet().GetCellObjects(useCase, name, rect, level, cells, flag);
    });
}

ERRORCODE MAPDATAREADER_GetCellPartObjectIds(int32_t useCase, const MYSTRING& theme, int32_t cell, int32_t code,
                                             int32_t* count, int32_t* ids)
{
    return locked_for(useCase, [&](CMapData& d) {
        const MYSTRING name = theme;
        // An unknown theme counts as success, with count and ids left as the caller set them.
        if (d.ThemeSet().FindTheme(name) == nullptr) {
            return 1;
        }
        // The theme writes into room of its own; the caller gets at most
        // kMostCellObjects of the ids.
        std::vector<int32_t>& all = cell_ids();
        // The -1 shows whether the theme reported a count at all. If it is still negative
        // afterwards, the outputs stay untouched and only the result is passed on.
        int32_t n = -1;
        const int32_t result = d.ThemeSet().GetCellCodeObjectIds(name, cell, code, &n, all.data());
        if (n < 0) {
            return result;
        }
        // Ids beyond the limit are dropped without a sign, and count gives the shortened number.
        // The caller's array therefore needs room for kMostCellObjects ids, whatever the cell
        // holds.
        n = std::min(n, kMostCellObjects);
        if (count != nullptr) {
            *count = n;
        }
        // Both outputs are optional and independent: a caller may ask for the count alone.
        if (ids != nullptr) {
            std::copy(all.begin(), all.begin() + n, ids);
        }
        return result;
    });
}

ERRORCODE MAPDATAREADER_GetCellObjectRecords(int32_t useCase, const MYSTRING& theme, int32_t cell, uint8_t* kind,
                                             int32_t count, const int32_t* ids, const uint8_t** records)
{
    return locked_for(useCase, [&](CMapData& d) {
        const MYSTRING name = theme;
        // The cap equals that of the id query, so a count obtained there passes through unchanged.
        return d.ThemeSet().GetCellObjectRecords(name, cell, kind, std::min(count, kMostCellObjects), ids, records);
    });
}

ERRORCODE MAPDATAREADER_SearchObjects(int32_t useCase, const MYSTRING& theme, const tagVERTEX& point, int32_t radius,
                                      std::vector<int32_t>* ids, uint8_t classLimit, std::vector<int32_t>* distances)
{
    return locked_for(useCase, [&](CMapData& d) {
        const MYSTRING name = theme;
        // The limit is handed on as a signed byte, so values above 127 arrive negative: 255
        // becomes -1. The nearest-object query converts it the same way.
        return d.ThemeSet().SearchObjects(useCase, name, &point, radius, ids, static_cast<int8_t>(classLimit),
                                          distances);
    });
}

ERRORCODE MAPDATAREADER_FindNearestObject(int32_t useCase, const MYSTRING& theme, const tagVERTEX& point,
                                          std::vector<int32_t>* ids, uint8_t classLimit)
{
    return locked_for(useCase, [&](CMapData& d) {
        const MYSTRING name = theme;
        return d.ThemeSet().FindNearestObject(useCase, name, &point, ids, static_cast<int8_t>(classLimit));
    });
}

ERRORCODE MAPDATAREADER_SearchObjectsInRadius(int32_t useCase, const MYSTRING& theme, const tagVERTEX& point,
                                              int32_t maxCount, int32_t code, int32_t radius,
                                              std::vector<int32_t>* ids)
{
    return locked_for(useCase, [&](CMapData& d) {
        const MYSTRING name = theme;
        return d.ThemeSet().SearchObjectsInRadius(useCase, name, &point, maxCount, code, radius, ids);
    });
}

// The id stands before the theme here and in the feature code query, unlike in the searches above.
ERRORCODE MAPDATAREADER_GetObjectById(int32_t useCase, int32_t id, const MYSTRING& theme, uint8_t* kind,
                                      const uint8_t** record)
{
    return locked_for(useCase, [&](CMapData& d) {
        const MYSTRING name = theme;
        return d.ThemeSet().GetObjectById(useCase, id, name, kind, record);
    });
}

ERRORCODE MAPDATAREADER_GetObjectFeatureCode(int32_t useCase, int32_t id, const MYSTRING& theme, int32_t* code)
{
    return locked_for(useCase, [&](CMapData& d) {
        const MYSTRING name = theme;
        return d.ThemeSet().GetObjectFeatureCode(useCase, id, name, code);
    });
}

ERRORCODE MAPDATAREADER_GetLineAttributes(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& ids,
                                          std::vector<uint8_t>* attributes)
{
    // This uses the plain frame: the use case is handed to the theme set without a look at the
    // registered list.
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        const std::vector<int32_t> copy = ids;
        return d.ThemeSet().GetLineAttributes(useCase, name, copy, attributes);
    });
}

ERRORCODE MAPDATAREADER_GetThemeLayerCodes(const MYSTRING& theme, uint8_t* kind, std::vector<uint8_t>* codes)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        return d.ThemeSet().GetLayerCodes(name, kind, codes);
    });
}

ERRORCODE MAPDATAREADER_GetObjectCount(const MYSTRING& theme, int32_t* count)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        return d.ThemeSet().GetObjectCount(name, count);
    });
}

ERRORCODE MAPDATAREADER_GetRoadNetworkInfo(tagMAPRECT* extent)
{
    const CMapData* data = g_mapData.load();
    return data == nullptr ? 0 : data->ThemeSet().GetDefaultRoutingThemeExtent(extent);
}

ERRORCODE MAPDATAREADER_FindCityByName(const MYSTRING& displayName)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = displayName;
        return d.Countries().FindCityByName(name);
    });
}

ERRORCODE MAPDATAREADER_GetPoiCategoryList(int32_t cityId, const MYSTRING& theme, std::vector<MYSTRING>* names,
                                           std::vector<int32_t>* numbers)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        // The countries take these lists by reference, so a null pointer has to be turned away
        // before it is dereferenced. The name queries below guard their lists for the same reason
        // and also answer 0.
        if (names == nullptr || numbers == nullptr) {
            return 0;
        }
        return d.Countries().GetPoiCategoryList(cityId, name, *names, *numbers);
    });
}

ERRORCODE MAPDATAREADER_GetPoiSubCategoryList(int32_t cityId, const MYSTRING& theme, int32_t category,
                                              std::vector<MYSTRING>* names, std::vector<int32_t>* numbers)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        if (names == nullptr || numbers == nullptr) {
            return 0;
        }
        return d.Countries().GetPoiSubCategoryList(kIndexUseCase, cityId, name, category, *names, *numbers);
    });
}

ERRORCODE MAPDATAREADER_SearchNames(int32_t cityId, const MYSTRING& theme, const MYSTRING& /*key*/,
                                    std::vector<int32_t>* numbers, std::vector<MYSTRING>* names)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        // Only the numbers are required; the names go on as a pointer, null included.
        if (numbers == nullptr) {
            return 0;
        }
        return d.Countries().SearchNames(kIndexUseCase, cityId, name, *numbers, names);
    });
}

ERRORCODE MAPDATAREADER_GetNamesForIds(int32_t cityId, const MYSTRING& theme, const std::vector<int32_t>& ids,
                                       std::vector<MYSTRING>* names)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        if (names == nullptr) {
            return 0;
        }
        return d.Countries().GetNamesForIds(kIndexUseCase, cityId, name, ids, *names);
    });
}

ERRORCODE MAPDATAREADER_GetCityStreets(int32_t cityId, const MYSTRING& theme, const std::vector<int32_t>& ids,
                                       std::vector<MYSTRING>* names, std::vector<StreetInfo>* streets)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        if (names == nullptr || streets == nullptr) {
            return 0;
        }
        return d.Countries().GetCityStreets(kSharedUseCase, cityId, name, ids, *names, *streets);
    });
}

ERRORCODE MAPDATAREADER_GetAttributeValues(int32_t cityId, const MYSTRING& theme, uint32_t attribute,
                                           const std::vector<int32_t>& ids, std::vector<PoiAttribute>* values)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        if (values == nullptr) {
            return 0;
        }
        return d.Countries().GetAttributeValues(kSharedUseCase, cityId, name, attribute, ids, *values);
    });
}

ERRORCODE MAPDATAREADER_GetIdsForName(int32_t cityId, const MYSTRING& theme, const MYSTRING& name,
                                      std::vector<int32_t>* ids)
{
    return locked([&](CMapData& d) {
        const MYSTRING themeName = theme;
        const MYSTRING wanted = name;
        if (ids == nullptr) {
            return 0;
        }
        return d.Countries().GetIdsForName(kSharedUseCase, cityId, themeName, wanted, *ids);
    });
}

ERRORCODE MAPDATAREADER_GetPartitionNames(const MYSTRING& theme, const std::vector<int32_t>& ids,
                                          std::vector<int32_t>* cityIds, std::vector<MYSTRING>* cityNames,
                                          std::vector<MYSTRING>* countryNames)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = theme;
        // All three lists are required, even from a caller that wants only one of them.
        if (cityIds == nullptr || cityNames == nullptr || countryNames == nullptr) {
            return 0;
        }
        return d.Countries().GetPartitionNames(kIndexUseCase, name, ids, *cityIds, *cityNames, *countryNames);
    });
}

ERRORCODE MAPDATAREADER_GetCitiesOfPartition(const MYSTRING& country, std::vector<int32_t>*,
                                             std::vector<MYSTRING>* names)
{
    return locked([&](CMapData& d) {
        const MYSTRING name = country;
        if (names == nullptr) {
            return 0;
        }
        return d.Countries().GetCitiesOfPartition(name, *names);
    });
}

ERRORCODE MAPDATAREADER_ReadCountries(std::vector<MYSTRING>* names, std::vector<int32_t>* firstIds0,
                                      std::vector<int32_t>* firstIds1)
{
    return locked([&](CMapData& d) {
        if (names == nullptr || firstIds0 == nullptr || firstIds1 == nullptr) {
            return 0;
        }
        return d.Countries().ReadCountries(*names, *firstIds0, *firstIds1);
    });
}

ERRORCODE MAPDATAREADER_AddCities(int32_t useCase, const MYSTRING& themeName, const std::vector<int32_t>& cityIds)
{
    const MYSTRING name = themeName;
    // The copy is made before the lock is taken and keeps the list fixed for the whole call, even
    // if the caller's vector changes while the cities are loaded.
    const std::vector<int32_t> ids = cityIds;
    // Takes the mutex only when this thread does not hold it, since a theme may call this from the
    // middle of a locked query.
    CityCallLock lock;
    CMapData* data = g_mapData.load();
    return data == nullptr ? 0 : data->Countries().LoadCities(useCase, name, ids);
}

ERRORCODE MAPDATAREADER_RemoveCities(int32_t useCase, const MYSTRING& themeName, const std::vector<int32_t>& cityIds)
{
    const MYSTRING name = themeName;
    const std::vector<int32_t> ids = cityIds;
    CityCallLock lock;
    CMapData* data = g_mapData.load();
    // While the last UnInitialise deletes the map the pointer is still set, so releases from the
    // closing themes reach the countries; once it is cleared the call answers 0.
    return data == nullptr ? 0 : data->Countries().RemoveCities(useCase, name, ids);
}

// Hands out the bare pointer, without a lock or a reference, and null while the map is closed.
// UnInitialise keeps the ownership: the pointer is good only until the last reference is dropped,
// and the caller must not delete it.
CMapData* OpenMapData()
{
    return g_mapData.load();
}
