// The router's and the map matcher's map-data callbacks over the map data
// reader.
#include "road/navigator/RouterCallbacks.h"

#include "road/datamodel/ObjectNames.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/navigator/CRoutePlan.h"
#include "road/render/MAPDE.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace {

// The map reader's shared use case, which the name look-ups take.
constexpr int32_t kSharedUseCase = -1;
// The class filter of the area search: every class.
constexpr uint8_t kEveryClass = 255;


// The points of the last shape handed out on this thread.
thread_local std::vector<tagVERTEX> shapeBuffer;

int32_t distanceTo(int32_t x, int32_t y, const tagVERTEX& p)
{
    const float d = point_distance(x, p.x, y, p.y);
    return d < static_cast<float>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(d)
                                                                         : std::numeric_limits<int32_t>::max();
}

void setText(RVXSTRING& text, const MYSTRING& value) { text.Set(value.c_str()); }

} // namespace

void router_ReleaseUseCase()
{
    // 0 is no use case. The reader's first id is 0 too, held by another
    // client (the display engine): only a use case of the callbacks' own
    // is released.
    if (g_callbackUseCase != 0) {
        MAPDATAREADER_UnRegisterUseCase(g_callbackUseCase);
    }
    g_callbackUseCase = 0;
    g_callbackRequests = 0;
}

void router_RenewUseCase()
{
    static bool exitHook = false;
    if (g_callbackRequests > CALLBACK_REQUESTS_PER_USE_CASE || g_callbackUseCase == 0) {
        router_ReleaseUseCase();
        MAPDATAREADER_RegisterUseCase(&g_callbackUseCase);
        if (!exitHook) {
            exitHook = true;
            std::atexit(router_ReleaseUseCase);
        }
    }
    ++g_callbackRequests;
}

int32_t router_shape_callback(int32_t link, int16_t* count, tagVERTEX** points)
{
    router_RenewUseCase();
    uint8_t kind = 0;
    const uint8_t* record = nullptr;
    if (MAPDATAREADER_GetObjectById(g_callbackUseCase, link, g_routingTheme, &kind, &record) == 0 ||
        record == nullptr) {
        return 0;
    }
    uint8_t parts = 0;
    int32_t total = 0;
    const int32_t* partCounts = nullptr;
    const tagVERTEX* vertices = nullptr;
    decode_shape(record, &parts, &total, &partCounts, &vertices);
    // The record lives in the reader's cell cache, which the next renewal
    // drops: the router gets a copy of its own.
    const int32_t n = vertices == nullptr ? 0 : std::clamp<int32_t>(total, 0, std::numeric_limits<int16_t>::max());
    shapeBuffer.resize(static_cast<size_t>(n));
    if (n > 0) {
        std::memcpy(shapeBuffer.data(), vertices, static_cast<size_t>(n) * sizeof(tagVERTEX));
    }
    *count = static_cast<int16_t>(n);
    *points = shapeBuffer.data();
    return 1;
}

int32_t router_name_callback(int16_t count, int32_t* links, RVXSTRING** texts)
{
    if (texts == nullptr || *texts == nullptr || links == nullptr || count <= 0) {
        return 1;
    }
    RVXSTRING* out = *texts;
    out[0].Set("");
    const std::vector<int32_t> ids(links, links + count);
    std::vector<MYSTRING> names;
    MAPDATAREADER_GetNamesForIds(kSharedUseCase, g_routingTheme, ids, &names);
    if (names.size() >= ids.size()) {
        for (size_t k = 0; k < ids.size(); ++k) {
            setText(out[k], names[k]);
        }
        return 1;
    }
    if (names.empty()) {
        for (size_t k = 0; k < ids.size(); ++k) {
            out[k].Set("");
        }
        return 1;
    }
    // The reader leaves out the ids without a name, so the names no longer
    // line up with the links: ask each link alone.
    for (size_t k = 0; k < ids.size(); ++k) {
        std::vector<MYSTRING> one;
        MAPDATAREADER_GetNamesForIds(kSharedUseCase, g_routingTheme, {ids[k]}, &one);
        setText(out[k], one.empty() ? MYSTRING() : one.front());
    }
    return 1;
}

int16_t router_link_attribute_callback(int link, int16_t* value)
{
    router_RenewUseCase();
    std::vector<uint8_t> attributes;
    MAPDATAREADER_GetLineAttributes(g_callbackUseCase, g_routingTheme, {link}, &attributes);
    *value = attributes.empty() ? 0 : static_cast<int16_t>(attributes.front());
    return 1;
}

int16_t router_area_query_callback(int x, int y, int16_t radius, int* count, int* links)
{
    router_RenewUseCase();
    std::vector<int32_t> found;
    if (MAPDATAREADER_SearchObjects(g_callbackUseCase, g_routingTheme, tagVERTEX{x, y}, radius, &found, kEveryClass,
                                    nullptr) != 1) {
        return 0;
    }
    std::vector<int32_t> candidates;
    for (const int32_t id : found) {
        if (IsRoadAllowedForMode(id, g_routingTheme) == 1) {
            candidates.push_back(id);
        }
    }
    if (candidates.empty()) {
        for (const int32_t id : found) {
            router_RenewUseCase();
            int32_t code = -1;
            if (MAPDATAREADER_GetObjectFeatureCode(g_callbackUseCase, id, g_routingTheme, &code) != 0 &&
                MAPDE_IsLayerEnabled(g_routingTheme, code) == 1) {
                candidates.push_back(id);
            }
        }
    }
    // Equal distances keep the candidates' order (a multimap inserts at the
    // end of an equal range).
    std::multimap<int32_t, int32_t> byDistance;
    for (const int32_t id : candidates) {
        int16_t n = 0;
        tagVERTEX* points = nullptr;
        if (router_shape_callback(id, &n, &points) == 1 && n > 0) {
            byDistance.emplace(std::min(distanceTo(x, y, points[0]), distanceTo(x, y, points[n - 1])), id);
        }
    }
    const int16_t capacity = static_cast<int16_t>(*count);
    const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;
    int16_t written = 0;
    for (auto it = byDistance.begin(); it != byDistance.end() && static_cast<size_t>(written) < room; ++it) {
        links[written++] = it->second;
    }
    *count = written;
    return 1;
}

int16_t router_mm_shape_callback(int32_t link, int16_t* count, tagVERTEX*& vertices)
{
    return static_cast<int16_t>(router_shape_callback(link, count, &vertices));
}

int16_t router_mm_segments_callback(uint32_t x, uint32_t y, uint32_t radius, int16_t* count, uint32_t* ids)
{
    const int capacity = std::max<int>(*count, 0);
    std::vector<int> found(static_cast<size_t>(capacity));
    int n = capacity;
    const int16_t r = static_cast<int16_t>(std::min<uint32_t>(radius, std::numeric_limits<int16_t>::max()));
    const int16_t result = router_area_query_callback(static_cast<int32_t>(x), static_cast<int32_t>(y), r, &n,
                                                      found.data());
    if (result != 1) {
        return result;
    }
    for (int k = 0; k < n; ++k) {
        ids[k] = static_cast<uint32_t>(found[static_cast<size_t>(k)]);
    }
    *count = static_cast<int16_t>(n);
    return 1;
}
