// The map-data callbacks through which the router and the map matcher read
// the road network's map objects in the routing theme (g_routingTheme):
// link shapes, road names, link attributes and the roads near a point. The
// shape, attribute and area callbacks share the map-reader use case
// g_callbackUseCase, renewed every 51 requests so that the reader drops the
// cells the requests gathered; the names go through the shared use case -1.
//
// The callbacks run on whichever thread calls the router or the matcher and
// take no lock; inside the matcher they run under its lock and never call it.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/RVXSTRING.h"

#include <cstdint>

// Requests made under one use case before it is renewed.
constexpr int32_t CALLBACK_REQUESTS_PER_USE_CASE = 50;

// Releases the callbacks' use case, when they hold one (not 0), and
// leaves none: 0, no request counted.
void router_ReleaseUseCase();
// Renews the callbacks' use case when it has served more than
// CALLBACK_REQUESTS_PER_USE_CASE requests or is 0 (none), then counts one
// request; the use case left at exit is released.
void router_RenewUseCase();

// The link's shape: 1 with *count points at *points, 0 (outputs untouched)
// when the routing theme holds no object of that id. The points lie in a
// buffer of the calling thread, valid until its next shape request.
int32_t router_shape_callback(int32_t link, int16_t* count, tagVERTEX** points);
// The names of the count links into (*texts)[0 .. count-1]; a link without
// a name gets the empty text. 1.
int32_t router_name_callback(int16_t count, int32_t* links, RVXSTRING** texts);
// The first attribute of the link's line record into *value, 0 without one.
// 1.
int16_t router_link_attribute_callback(int link, int16_t* value);
// The roads nearest to (x, y) within the radius, by the nearer distance of
// their end points: at most *count (read as 16 bits) ids into links and
// *count their number. 1 when the search ran, else 0.
int16_t router_area_query_callback(int x, int y, int16_t radius, int* count, int* links);

// The same two for the map matcher's signatures.
int16_t router_mm_shape_callback(int32_t link, int16_t* count, tagVERTEX*& vertices);
int16_t router_mm_segments_callback(uint32_t x, uint32_t y, uint32_t radius, int16_t* count, uint32_t* ids);
