// The admiralty tidal-stream method: thirteen hourly rows (six hours
// before to six after high water at the reference standard port) of
// direction, spring rate and neap rate, scaled between springs and neaps.
//
// Dates and times are on the caller's clock (the context's local offset);
// directions in degrees as stored, rates in knots. Sample kinds run -6 ... 6
// (a row's hour offset) until classified.
#pragma once

#include "marine/tc_records.h"
#include "marine/tc_station.h"

#include <cstdint>

// The thirteen directions must not be negative (else TC_MISSING_VALUE);
// equal spring rates throughout give TC_STREAM_RATES_EQUAL.
KtxStatus tc_CheckBACurrent(const AdmiraltyStreamStation* stream);
// Between the previous and the next moon phase: ratio = dn / (dn + dp) in
// days, phaseKind the next phase's.
KtxStatus tc_DaySpringNeapRatio(const AdmiraltyStreamStation* stream, PackedDate date, PackedTime time,
                                uint32_t* phaseKind, double* ratio);
// Row offset (-6 ... 6) at the ratio: kind offset, direction, rate.
void tc_BADayCurrent(const AdmiraltyStreamStation* stream, int32_t offset, uint32_t phaseKind, double ratio,
                     TCCurrentSample* sample);
// The hour offsets of the slack before flood, the maximum flood, the slack
// before ebb and the maximum ebb; TC_STREAM_OFFSETS_SHARED when two
// neighbours coincide (the offsets still given).
KtxStatus tc_FindBACurrentOffsets(const AdmiraltyStreamStation* stream, uint32_t phaseKind, double ratio,
                                  int32_t* slack1, int32_t* max1, int32_t* slack2, int32_t* max2);
// Classifies a sample by its hour offset; previous (may be null) gives up
// or keeps a kind it shares with the sample at the ends of the table.
void tc_BACurrentType(TCCurrentSample* sample, TCCurrentSample* previous, int32_t slack1, int32_t max1,
                      int32_t slack2, int32_t max2);

KtxStatus tc_BACurrent(AdmiraltyTideStation* tide, AdmiraltyStreamStation* stream, PackedDate date, PackedTime time,
                       TCCurrentSample* sample);
// hours x 20 / step samples; steps that do not divide 20 (or hours below
// 0) give TC_BAD_STEP.
KtxStatus tc_BACurrents(AdmiraltyTideStation* tide, AdmiraltyStreamStation* stream, PackedDate date,
                        PackedTime time, int32_t hours, uint32_t step, TCCurrentSample* samples);
// The day's maxima and slacks in the 11 slots, kind 8 after the listed.
KtxStatus tc_BADailyCurrents(AdmiraltyTideStation* tide, AdmiraltyStreamStation* stream, PackedDate date,
                             TCCurrentSample* events);
