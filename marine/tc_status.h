// Result codes of the tide and current module.
#pragma once

#include "platform/ktx_status.h"

// A date or time could not be converted.
constexpr KtxStatus TC_ERR_DATE_CONVERSION = 0x00010021u;
// A date before 1 February 2000, or a moment beyond the end of the tide
// engine's tables (the last tabulated phase of the Moon, 5 January 2051).
constexpr KtxStatus TC_DATE_OUT_OF_RANGE = 0x1001001Eu;

// Station-data results: they come from chart content and lie below
// 0x10000000, so no caller passes them to Handle_Error; callers show "no
// data".
// A harmonic record holds more than 150 constituent pairs.
constexpr KtxStatus TC_TOO_MANY_CONSTITUENTS = 0x0001001Eu;
// A secondary station's reference is of the wrong method or kind.
constexpr KtxStatus TC_WRONG_REFERENCE = 0x00010023u;
// An event or current kind the operation does not handle.
constexpr KtxStatus TC_UNHANDLED_KIND = 0x0001001Du;
// A data type the method does not support (method nibble or current kind).
constexpr KtxStatus TC_UNSUPPORTED_TYPE = 0x0001001Fu;
// A value the method needs is missing from the station record.
constexpr KtxStatus TC_MISSING_VALUE = 0x10010017u;

// ---- Sun and moon, admiralty tides and streams, the prediction interface ----
// Every status below 0x10000000 is a prediction failure from chart content:
// callers show no data and never pass it to Handle_Error.

// The altitude search did not converge.
constexpr KtxStatus TC_ALTITUDE_NOT_FOUND = 0x0001001Cu;
// A secondary time difference: the standard time fits no interval.
constexpr KtxStatus TC_NO_TIME_INTERVAL = 0x00010018u;
// Daily currents: the port does not list the current service.
constexpr KtxStatus TC_NO_CURRENT_SERVICE = 0x00010011u;
// A step or an hour count an array request cannot serve.
constexpr KtxStatus TC_BAD_STEP = 0x00010024u;
constexpr KtxStatus TC_NO_SUNRISE = 0x10010018u;
constexpr KtxStatus TC_NO_SUNSET = 0x10010019u;
constexpr KtxStatus TC_NO_SUN_EVENTS = 0x1001001Au;
constexpr KtxStatus TC_NO_MOONRISE = 0x1001001Bu;
constexpr KtxStatus TC_NO_MOONSET = 0x1001001Cu;
constexpr KtxStatus TC_NO_MOON_EVENTS = 0x1001001Du;
// A stream's event offsets are not distinct.
constexpr KtxStatus TC_STREAM_OFFSETS_SHARED = 0x1001001Fu;
// A stream's thirteen spring rates are equal.
constexpr KtxStatus TC_STREAM_RATES_EQUAL = 0x10010021u;
