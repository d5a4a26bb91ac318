// The geometry the way description measures at a junction: where two
// links meet and the point of a link about 50 units from that junction.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <vector>

using WAYSHAPE = std::vector<tagVERTEX>;

bool WayPointsEqual(const tagVERTEX& a, const tagVERTEX& b);
// The junction of a and b: a's first point when it equals an end point of
// b, then a's last point when it does (the later test wins). False when
// the two share no end point.
bool WayJunction(const WAYSHAPE& a, const WAYSHAPE& b, tagVERTEX* junction);
// The far point of a shape of at least 2 points: walking forward from the
// first point (else backward from the last), the first point after which
// the distances summed in 16 bits exceed 50, or the other end.
tagVERTEX WayFarPoint(const WAYSHAPE& shape, bool forward, uint8_t geographic);
// The angle counter-clockwise from the x axis of the line from a to b, in
// whole degrees (truncated).
int32_t WayLineAngle(const tagVERTEX& a, const tagVERTEX& b);
// The angle at the junction of two links, counter-clockwise from the far
// point of `from` to the far point of `to`, 0..359; -1 when either shape
// has fewer than 2 points or they share no end point.
int32_t WayJunctionAngle(const WAYSHAPE& from, const WAYSHAPE& to, uint8_t geographic);
