// The draw request of the front end's view: its date and time, the
// chart-details mode, the plotting settings and the layers of the front
// end's own family contexts.
#include "chart/cdt.h"
#include "chart/cdt_neighbours.h"

#include "chart/ch2_choose.h"
#include "chart/ch2_layer.h"
#include "chart/cha.h"
#include "chart/drch.h"
#include "chart/plot/pl_layer.h"
#include "platform/ktx_sync.h"
#include "platform/ut_date.h"

#include <cstring>

namespace {

constexpr int32_t kLocalTime = 2;
constexpr int32_t kNoFix = FE_FIX_NONE;
// 01 01 01, the request's date for none.
constexpr double kNoDateValue = 10101.0;
// The last two digits are the year, here 01, which lies within the range allowed below.
constexpr PackedDate kNoDate = 10101;
// Years (two digits) the station predictions cover.
constexpr uint32_t kFirstYear = 1;
constexpr uint32_t kLastYear = 50;
constexpr uint8_t kPanoramicLayer = 184;
constexpr uint8_t kPortGuideLayer = 188;
constexpr int32_t kSettingCustom = 1;
constexpr int32_t kSettingFull = 2;
constexpr int32_t kPhotoLand = 0;
constexpr int32_t kPhotoFull = 1;
constexpr int32_t kPhotosFirstRedraw = 2;
constexpr int32_t kPhotosAfterFirst = 3;
constexpr int32_t kNoPhotos = 1;
constexpr int32_t kWaitForever = -1;

// The page and the request number the modes differently: 0 becomes 2, 1 becomes 3, and any other
// setting becomes 1, no photos.
int32_t photoOverlayMode(int32_t setting)
{
    switch (setting) {
    case kPhotoLand: return kPhotosFirstRedraw;
    case kPhotoFull: return kPhotosAfterFirst;
    default: return kNoPhotos;
    }
}

// The groups are consecutive 4-byte integers on the page, so group 3 is read 12 bytes after the
// first.
void detailGroups(const uint8_t* settings, int32_t groups[PL_GROUPS])
{
    for (int i = 0; i < PL_GROUPS; ++i) {
        groups[i] = pc_GetInt(settings, CDT_PC_DETAIL_GROUPS + 4 * static_cast<size_t>(i));
    }
}

} // namespace

// Both the request and cdt_SwitchLayers take the mode from here, which keeps the draw task and the
// front end's own contexts on the same details. Setting 1 becomes mode 3, while 2 stays 2.
int32_t fe_GetPLTKChartDetail(const uint8_t* settings)
{
    switch (pc_GetInt(settings, CDT_PC_CHART_DETAILS)) {
    case kSettingCustom: return CDT_DETAILS_CUSTOM;
    case kSettingFull: return CDT_DETAILS_FULL;
    default: return CDT_DETAILS_STANDARD;
    }
}

void cdt_RequestDateTime(const FrontEndDBase* db, int32_t* date, int32_t* time, int32_t* offset)
{
    double localDate = db->gpsDate;
    double localTime = db->gpsTime;
    *offset = 0;
    if (pc_GetInt(db->settings, CDT_PC_TIME_REFERENCE) == kLocalTime) {
        // The conversion uses the full offset, but the request carries it cut to a whole number.
        // With any other time reference the offset stays 0.
        const double settingsOffset = pc_GetDouble(db->settings, CDT_PC_TIME_OFFSET);
        *offset = static_cast<int32_t>(settingsOffset);
        fe_TD_CalcLocalTimeAndDate(db->gpsDate, db->gpsTime, settingsOffset, &localDate, &localTime);
    }
    PackedDate packedDate = kNoDate;
    PackedTime packedTime = 0;
    // Without a fix the date and time keep their defaults, though a local time offset set above is
    // still returned.
    if (db->fixStatus != kNoFix) {
        if (!ut_ftodate(localDate, &packedDate)) {
            ut_ftodate(kNoDateValue, &packedDate);
        }
        // A time that cannot be packed becomes 0, and the date is kept.
        if (!ut_ftotime(localTime, &packedTime)) {
            packedTime = 0;
        }
        // A packed date of 150624 gives year 24 and passes; 311299 gives 99, so date and time both
        // fall back to 10101 and 0. Year 0 is refused too.
        const uint32_t year = packedDate % 100;
        if (year < kFirstYear || year > kLastYear) {
            packedDate = kNoDate;
            packedTime = 0;
        }
    }
    *date = static_cast<int32_t>(packedDate);
    *time = static_cast<int32_t>(packedTime);
}

// The request number is not set here; cdt_DrawAll's sending step adds it just before the request
// is queued.
void cdt_FillDrawRequest(const FrontEndDBase* db, char command, DrwData* request)
{
    // Clearing must come first: any field not set below then travels as 0 instead of leftover
    // stack bytes.
    std::memset(request, 0, sizeof *request);
    const uint8_t* s = db->settings;
    drch_SetRequestField(request, DrchField::Type, 1);
    drch_SetRequestCommand(request, command);
    drch_SetRequestRange(request, wkCdtViewCtx.range);
    drch_SetRequestReference(request, wkCdtViewCtx.points[0]);
    // The rotation record travels as its first bytes; the task does not read it.
    uint8_t rotation[DRCH_ROTATION_INFO_BYTES] = {};
    // The smaller of the two sizes is copied, so neither record is overrun; when RotInfo is the
    // shorter one, the remaining bytes stay 0.
    std::memcpy(rotation, &RotInfo, sizeof RotInfo < sizeof rotation ? sizeof RotInfo : sizeof rotation);
    drch_SetRequestRotationInfo(request, rotation);
    drch_SetRequestRotation(request, &ChRotContext);
    drch_SetRequestField(request, DrchField::DepthUnit, pc_GetInt(s, CDT_PC_DEPTH_UNIT));
    // The two contour settings are single bytes on the page, so they are indexed directly;
    // pc_GetInt would take in their neighbours.
    drch_SetRequestField(request, DrchField::LineOption, s[CDT_PC_DEPTH_CONTOUR]);
    drch_SetRequestField(request, DrchField::SafetyDepth, s[CDT_PC_SAFETY_CONTOUR]);
    drch_SetRequestField(request, DrchField::Palette, pc_GetInt(s, CDT_PC_DISPLAY_MODE));
    drch_SetRequestField(request, DrchField::Presentation, pc_GetInt(s, CDT_PC_PRESENTATION));
    drch_SetRequestField(request, DrchField::LightSectors, pc_GetInt(s, CDT_PC_LIGHT_SECTORS));
    drch_SetRequestField(request, DrchField::FrontEndWord1, pc_GetInt(s, CDT_PC_SOUNDINGS));
    drch_SetRequestField(request, DrchField::FrontEndWord2, pc_GetInt(s, CDT_PC_LIGHT_SECTOR_DETAIL));
    drch_SetRequestField(request, DrchField::SymbolSize, pc_GetInt(s, CDT_PC_OLD_EYES));
    drch_SetRequestField(request, DrchField::ChartDetails, fe_GetPLTKChartDetail(s));
    int32_t groups[PL_GROUPS];
    detailGroups(s, groups);
    for (int i = 0; i < PL_GROUPS; ++i) {
        drch_SetRequestGroup(request, i, groups[i]);
    }
    drch_SetRequestField(request, DrchField::ContourLineSet, pc_GetInt(s, CDT_PC_ELEVATION_CONTOURS));
    // This limit is stored as a double with its most significant word first, hence pc_GetDouble
    // and not a plain copy.
    drch_SetRequestMaxRotationRange(request, pc_GetDouble(s, CDT_PC_ROTATION_LIMIT));
    drch_SetRequestField(request, DrchField::PhotoOverlay, photoOverlayMode(pc_GetInt(s, CDT_PC_PHOTO_OVERLAY)));
    int32_t date = 0, time = 0, offset = 0;
    // All three values come from one call, so the date, time and offset sent belong together.
    cdt_RequestDateTime(db, &date, &time, &offset);
    drch_SetRequestField(request, DrchField::Date, date);
    drch_SetRequestField(request, DrchField::Time, time);
    drch_SetRequestField(request, DrchField::TimeOffset, offset);
}

// cdt_DrawAll calls this before it fills and sends the request, so the front end's own contexts
// are already switched when the draw task gets it.
KtxStatus cdt_SwitchLayers(const FrontEndDBase* db)
{
    MapContext* chart = nullptr;
    MapContext* panoramic = nullptr;
    MapContext* portGuide = nullptr;
    fe_GetMapContext(&chart, CHA_FAMILY_CHART);
    fe_GetMapContext(&panoramic, CHA_FAMILY_PANORAMIC);
    fe_GetMapContext(&portGuide, CHA_FAMILY_PORT_GUIDE);
    int32_t groups[PL_GROUPS];
    // The settings are read before the semaphore is taken, which keeps the time it is held short.
    detailGroups(db->settings, groups);
    // The draw task reads the plotting layer's statics under this semaphore.
    KtxStatus result = Obtain_Semaphore(KTX_SEM_PLTK_SEM, kWaitForever);
    // A fatal answer means the semaphore was not obtained, so there is nothing to release.
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The result is only kept here, not tested: returning now would leave the semaphore held and
    // block the draw task.
    result = plt_SetLayerOnOff(chart, fe_GetPLTKChartDetail(db->settings), groups);
    // Switching everything off first leaves layer 184 as the only one on; in the reverse order it
    // would be switched off again. The port guide follows the same order with 188.
    ch2_SetAllLayersOff(panoramic);
    ch2_SetLayerOn(panoramic, kPanoramicLayer);
    ch2_SetAllLayersOff(portGuide);
    ch2_SetLayerOn(portGuide, kPortGuideLayer);
    const KtxStatus released = Release_Semaphore(KTX_SEM_PLTK_SEM);
    // A fatal error from the layer switching takes precedence; otherwise the caller gets the
    // status of the release.
    return ktx_IsFatal(result) ? result : released;
}
