// The move key of the outdoor display setup: up and down over the six rows,
// left and right change the current row's setting; a change the chart
// cannot show together with rotation is refused with its warning.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_goto_windows.h"

using namespace fe_display;

namespace {

WD* page() { return &LVXSetupDisplayMainWD; }
ScrollList* contours() { return &LVXSetupDisplayMainElevationContoursScrollList; }
ScrollList* photos() { return &LVXSetupDisplayMainPhotoOverlayScrollList; }

bool rotationOn(const FrontEndDBase* db) { return pc_GetInt(db->settings, PC_CHART_ROTATION) == PCONST_ON; }
// No entry shown (a damaged page) draws no photos, as "Off".
bool photosOff() { return entryOf(*photos()) == PC_PHOTO_OFF || entryOf(*photos()) < 0; }

KtxStatus moveRow(int32_t direction)
{
    const int32_t row = currentFlag(LVXSetupDisplayRowFlags, kLvxRows);
    const int32_t next = direction == kUp ? (row + kLvxRows - 1) % kLvxRows : (row + 1) % kLvxRows;
    setFlag(LVXSetupDisplayRowFlags, kLvxRows, next);
    return fe_Chain([=] { return WN_TXSelect(page(), row, 0, &scrfull); },
                    [=] { return WN_TXSelect(page(), next, 1, &scrfull); });
}

// Row 0: "Dyn" is refused while the chart rotates.
KtxStatus changeContours(FrontEndDBase* db, int32_t direction)
{
    const int32_t entry = entryOf(*contours());
    const int32_t target = direction == kRight ? (entry + 1) % 3 : (entry + 2) % 3;
    if (rotationOn(db) && target == kContoursDynamic) {
        return fe_SetAlarmToShow(FE_WARNING_CONTOURS_ROTATION);
    }
    return stepAndStore(db, page(), kLvxContoursArea, contours(), direction, [db](int32_t entry) {
        pc_SetInt(db->settings, PC_ELEVATION_CONTOURS, contourWord(entry));
        return KTX_SUCCESS;
    });
}

// Row 2: the chart cannot rotate photos or dynamic contours.
KtxStatus changeRotation(FrontEndDBase* db)
{
    const int32_t choice = choiceAt(page(), kLvxRotationChoice) == kChoiceOn ? kChoiceOff : kChoiceOn;
    const bool dynamic = entryOf(*contours()) == kContoursDynamic;
    if (!photosOff()) {
        return fe_SetAlarmToShow(dynamic ? FE_WARNING_ROTATE_BOTH : FE_WARNING_ROTATE_PHOTOS);
    }
    if (dynamic && choice == kChoiceOn) {
        return fe_SetAlarmToShow(FE_WARNING_ROTATE_CONTOURS);
    }
    return markChanged(db, applyLvxRotation(db, choice));
}

// Left or right on the current row.
KtxStatus change(FrontEndDBase* db, int32_t direction);

KtxStatus changeOverZoom(FrontEndDBase* db)
{
    int32_t choice = 0;
    return markChanged(db, fe_Chain([&] { return toggleChoice(page(), kLvxOverZoomChoice, &choice); },
                                    [&] { return fe_SetOverZoom(db, choice); }));
}

} // namespace

KtxStatus fe_ProcessPhotoOverlayOnLVXSetupDisplayMainWin(FrontEndDBase* db, int32_t direction)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (rotationOn(db) && photosOff()) {
        iglLVXPhotoOverlayDirection = direction;
        return fe_SetAlarmToShow(FE_WARNING_PHOTOS_ROTATION);
    }
    return stepAndStore(db, page(), kLvxPhotosArea, photos(), direction, [db](int32_t entry) {
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, entry);
        return KTX_SUCCESS;
    });
}

KtxStatus fe_MoveOptOnLVXSetupDisplayMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    return pageMove(db, option, moveRow, [db](int32_t direction) { return change(db, direction); });
}

namespace {

KtxStatus change(FrontEndDBase* db, int32_t direction)
{
    switch (currentFlag(LVXSetupDisplayRowFlags, kLvxRows)) {
    case kLvxRowContours: return changeContours(db, direction);
    case kLvxRowPhotos: return fe_ProcessPhotoOverlayOnLVXSetupDisplayMainWin(db, direction);
    case kLvxRowRotation: return changeRotation(db);
    case kLvxRowDetails: return fe_OpenLVXChartDetailsWin(db);
    case kLvxRowOverZoom: return changeOverZoom(db);
    case kLvxRowIcon: return stepIcon(db, page(), kLvxIconArea, direction);
    default: return KTX_SUCCESS;
    }
}

} // namespace
