/*
 * Feeds the satellite page with the GPS fix (position, speed, altitude, course, quality, date and
 * time) and with the table of satellites. SetActiveStatus shows or hides the page and mirrors the
 * state in the GPS status byte. Update works only while the view is active: between two page
 * refresh calls it writes the fix data and then, for some changes, the satellites. A fatal status
 * from one of these steps ends the update and is returned. Without a model no data is written.
 */
#include "platform/ktx_status.h"
#include "road/core/CNewRVXController.h"
#include "road/core/UnitFormat.h"
#include "road/core/gps_state.h"
#include "road/core/trace_log.h"
#include "road/gui/SatellitePage.h"
#include "road/navigator/CNavigator.h"
#include "road/views/RoadViews.h"

CSatelliteView::CSatelliteView() = default;

CSatelliteView::~CSatelliteView() = default;

void CSatelliteView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CSatelliteView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_pModel = model;
    m_pController = controller;
}

void CSatelliteView::SetActiveStatus(bool active)
{
    trace_function("void CSatelliteView::SetActiveStatus(bool)");
    // Has to be set before the Update below, which returns at once while the view is inactive.
    m_active = active;
    set_gps_status_byte(active ? 1 : 0);
    if (active) {
        wm_SatellitePageShow(0);
        Update(REDRAW);
    } else {
        wm_SatellitePageShow(1);
    }
}

bool CSatelliteView::GetActiveStatus() { return m_active; }

uint32_t CSatelliteView::Update(enumWHATCHANGED what)
{
    trace_function("UINT32 CSatelliteView::Update(enumWHATCHANGED)");
    if (!m_active) {
        return KTX_SUCCESS;
    }
    // A new position or signal redraws the fix data alone; the satellite table is drawn again only
    // on a full redraw or when the satellites changed. Other changes are answered with success and
    // no drawing.
    const bool fixOnly = what == POSITION_UPDATED || what == GPS_SIGNAL_UPDATED;
    const bool withSatellites = what == REDRAW || what == SATELLITES_CHANGED;
    if (!fixOnly && !withSatellites) {
        return KTX_SUCCESS;
    }
    uint32_t result = wm_SatellitePageRefresh(0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = ShowFixData();
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (withSatellites && m_pModel != nullptr) {
        result = wm_SatellitePageSatellites(m_pModel->GetGpsFixInfo()->GetSatelliteTable());
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return wm_SatellitePageRefresh(1);
}

uint32_t CSatelliteView::ShowFixData()
{
    trace_function("UINT32 CSatelliteView::ShowFixData()");
    if (m_pModel == nullptr) {
        return KTX_SUCCESS;
    }
    CGpsFixInfo* fix = m_pModel->GetGpsFixInfo();
    const auto units = static_cast<uint16_t>(m_pModel->GetDistanceUnits());
    float speed = 0, course = 0, x = 0, y = 0, latitude = 0, longitude = 0;
    int32_t altitude = 0;
    fix->GetMotionData(&speed, &altitude, &course, &x, &y);
    fix->GetPosition(&latitude, &longitude);
    int16_t unit = 4;
    char speedText[32] = "";
    fmt_Speed(speed, units, unit, speedText, sizeof speedText);
    const char fixCharacter = fix->GetFixQuality();
    char date[20] = "", time[20] = "";
    fix->FormatTime(date, time);
    float variation = 0;
    // Any answer but 1 counts as no known variation. It is set to 0 again because the call may
    // have written to it before failing.
    if (m_pController == nullptr || m_pController->GetMagneticVariation(&variation) != 1) {
        variation = 0;
    }
    const uint32_t result = wm_SatellitePageFixData(latitude, longitude, speedText, unit, altitude, course,
                                                    fixCharacter, fix->GetGgaQuality(), variation);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return wm_SatellitePageDateTime(date, time);
}
