// The tide and current prediction interface: for a port of the bound
// port-services directory, named by code or by name, one height or current
// value, a series at a step of 3-minute units, or the day's events, by the
// method the station's type word names, on the caller's local clock.
// Current directions are in degrees with the magnetic variation added.
//
// The port-code forms leave the site filter at 5 (tides) or 6 (currents);
// the name forms look the name up and take the first match. Nothing is
// cached: each request loads its station afresh. Every status below
// 0x10000000 is a prediction failure (no data), never fatal.
#pragma once

#include "chart/bp_context.h"
#include "marine/bp.h"
#include "marine/tc_records.h"
#include "marine/tc_status.h"

#include <cstdint>

void tc_SetMagneticVariation(BPContext* ctx, double variation);
// The context's local offset in seconds, for a port with tide (current 0)
// or current (1) data; a site-type mismatch is accepted.
KtxStatus tc_GetTimeMeridian(BPContext* ctx, PortCode port, int32_t current, int32_t* offset);

KtxStatus tc_GetTideByPortCode(BPContext* ctx, PortCode port, PackedDate date, PackedTime time, TCSample* out);
KtxStatus tc_GetTidesByPortCode(BPContext* ctx, PortCode port, PackedDate date, PackedTime time, int32_t hours,
                                uint16_t step, TCSample* out);
KtxStatus tc_DailyTidesByPortCode(BPContext* ctx, PortCode port, PackedDate date, TCSample* out);
KtxStatus tc_GetCurrentByPortCode(BPContext* ctx, PortCode port, PackedDate date, PackedTime time,
                                  TCCurrentSample* out);
KtxStatus tc_GetCurrentsByPortCode(BPContext* ctx, PortCode port, PackedDate date, PackedTime time, int32_t hours,
                                   uint16_t step, TCCurrentSample* out);
KtxStatus tc_DailyCurrentsByPortCode(BPContext* ctx, PortCode port, PackedDate date, TCCurrentSample* out);

KtxStatus tc_GetTideByPortName(BPContext* ctx, const char* name, PackedDate date, PackedTime time, TCSample* out);
KtxStatus tc_GetTidesByPortName(BPContext* ctx, const char* name, PackedDate date, PackedTime time, int32_t hours,
                                uint16_t step, TCSample* out);
KtxStatus tc_DailyTidesByPortName(BPContext* ctx, const char* name, PackedDate date, TCSample* out);
KtxStatus tc_GetCurrentByPortName(BPContext* ctx, const char* name, PackedDate date, PackedTime time,
                                  TCCurrentSample* out);
KtxStatus tc_GetCurrentsByPortName(BPContext* ctx, const char* name, PackedDate date, PackedTime time,
                                   int32_t hours, uint16_t step, TCCurrentSample* out);
KtxStatus tc_DailyCurrentsByPortName(BPContext* ctx, const char* name, PackedDate date, TCCurrentSample* out);
