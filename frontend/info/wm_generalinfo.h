// The general information page (navigation window 17): the ship's position,
// the date and the local or UTC time, the magnetic variation, a 24-hour tide
// curve interpolated between the two tide stations of the loaded charts
// nearest to the ship, and sunrise, sunset, moonrise, moonset and the moon's
// phase. The front end opens, updates and closes it as one of its
// navigation windows; it has no keys of its own.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// The date and time last shown (doubles DDMMYY and HHMMSS; the date 0.0
// while none is known). The set-date window sets them too.
extern double feDateValue;
extern double feTimeValue;

extern WD GInfoWD;
extern const WinInitInfo GInfoInfo;

// The unit setting the curve's unit comes from is not metres, feet or
// fathoms.
constexpr KtxStatus WM_GINFO_ERR_UNIT = 0x04000012u;

KtxStatus wm_OpenGeneralInfo(FrontEndDBase* db);
// One refresh; the page has no partial update, so full is not read.
KtxStatus wm_UpdateGeneralInfo(FrontEndDBase* db, int32_t full);
KtxStatus wm_CloseGeneralInfo(FrontEndDBase* db);

// The date and time to show: local with the local time reference (the
// settings' offset), else the receiver's UTC; a date whose two-digit year is
// not 01-69 is 0.
KtxStatus wm_FETimeDate(FrontEndDBase* db, double* date, double* time);

// The next update computes sunrise and sunset again (the time reference
// changed). The value is not read: the start date becomes 0.
KtxStatus wm_ResetStartDate(int32_t value);

// The coordinate rows from the record's position: bad values without a fix.
// Does nothing while the page is not shown.
KtxStatus wm_RefreshLatLon(FrontEndDBase* db);
