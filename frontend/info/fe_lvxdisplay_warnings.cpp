// The answers of the outdoor display setup's warnings: ENTER switches the
// conflicting settings off, any other press only closes the warning.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/core/fe_alarm_calls.h"
#include "frontend/core/fe_settings.h"

using namespace fe_display;

namespace {

// Answers the warnings that a refused setting raises. Each handler lets closeOutdoorWarning deal
// with the key and acts only when it returns true; then the conflicting setting is switched off
// and the wanted one applied, in the settings and on the page. consumedAfter turns the final
// status into the handler's return value.
WD* page() { return &LVXSetupDisplayMainWD; }
ScrollList* contours() { return &LVXSetupDisplayMainElevationContoursScrollList; }
ScrollList* photos() { return &LVXSetupDisplayMainPhotoOverlayScrollList; }

KtxStatus showContours(FrontEndDBase* db, int32_t entry)
{
    pc_SetInt(db->settings, PC_ELEVATION_CONTOURS, contourWord(entry));
    return showEntry(page(), kLvxContoursArea, contours(), entry);
}

// Warnings 70, 92, 93 confirmed: dynamic contours and photos off, rotation on.
KtxStatus rotateAlone(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    // Static contours can stay, since only the dynamic ones conflict with rotation.
    if (entryOf(*contours()) == kContoursDynamic) {
        result = showContours(db, kContoursOff);
    }
    const int32_t photo = entryOf(*photos());
    // The list may show no entry at all; its negative value matches neither case and leaves the
    // stored photo setting alone.
    if (!ktx_IsFatal(result) && (photo == PC_PHOTO_LAND || photo == PC_PHOTO_FULL)) {
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_OFF);
        result = showEntry(page(), kLvxPhotosArea, photos(), PC_PHOTO_OFF);
    }
    // Passing the earlier status in as the first step lets the chain judge it before rotation is
    // switched on.
    result = fe_Chain([&] { return result; }, [db] { return applyLvxRotation(db, kChoiceOn); });
    db->chartSettingsChanged = 1;
    return result;
}

} // namespace

KtxStatus fe_HandleChartRotation(const FeKeyEvent* key, FrontEndDBase* db, int32_t*)
{
    KtxStatus result = KTX_SUCCESS;
    if (closeOutdoorWarning(key, &result)) {
        result = rotateAlone(db);
    }
    return consumedAfter(result);
}

KtxStatus fe_HandleElevContoursOnChartRotation(const FeKeyEvent* key, FrontEndDBase* db, int32_t*)
{
    KtxStatus result = KTX_SUCCESS;
    if (closeOutdoorWarning(key, &result)) {
        result = fe_Chain([db] { return applyLvxRotation(db, kChoiceOff); },
                          [db] { return showContours(db, kContoursDynamic); });
        db->chartSettingsChanged = 1;
    }
    return consumedAfter(result);
}

KtxStatus fe_HandleAerialPhotosOnChartRotation(const FeKeyEvent* key, FrontEndDBase* db, int32_t*)
{
    KtxStatus result = KTX_SUCCESS;
    if (closeOutdoorWarning(key, &result)) {
        // Rotation has to go off first: the photo step reads it from the settings and would raise
        // the warning again while it is on and no photos are shown.
        result = fe_Chain([db] { return applyLvxRotation(db, kChoiceOff); },
                          [db] { return fe_ProcessPhotoOverlayOnLVXSetupDisplayMainWin(db, iglLVXPhotoOverlayDirection); });
    }
    return consumedAfter(result);
}
