// The answers of the display setup with safety depth's warnings: the
// setting in the way is switched off, then the step that raised the
// warning runs again.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/core/fe_alarm_calls.h"
#include "frontend/core/fe_settings.h"

using namespace fe_display;

namespace {

// Answers the safety-depth warnings: the warning is closed, the setting in its way is switched
// off, and the interrupted step runs again. Each handler gives its work to answer() as a lambda,
// which runs only when closeSafetyWarning returns true. The switching off is listed before the
// repeated step, and the repeated moves take their direction from db->optEvent, which must still
// hold the move that raised the warning.
WD* page() { return &SetupDisplayMainWD; }
ScrollList* photos() { return &SetupDisplayMainPhotoOverlayScrollList; }

// The direction of the move the warning answers.
int32_t direction(const FrontEndDBase* db) { return db->optEvent.direction; }

// The photos "Off": the list on its last entry, the word 2.
KtxStatus switchPhotosOff(FrontEndDBase* db)
{
    // One constant serves as stored value and as list entry, so the order of the photo list must
    // match the values of the setting.
    pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_OFF);
    return showEntry(page(), kSdPhotosArea, photos(), PC_PHOTO_OFF);
}

template <typename Answer>
KtxStatus answer(const FeKeyEvent* key, Answer act)
{
    KtxStatus result = KTX_SUCCESS;
    // When this returns false the act is skipped, and consumedAfter gets the result as the closing
    // left it, KTX_SUCCESS if it was not written.
    if (closeSafetyWarning(key, &result)) {
        result = act();
    }
    return consumedAfter(result);
}

} // namespace

KtxStatus fe_display::switchSdRotationOff(FrontEndDBase* db)
{
    return fe_Chain([] { return setChoice(page(), kSdRotationChoice, kChoiceOff); },
                    [db] { return fe_SetChartRot(db, kChoiceOff); });
}

KtxStatus fe_display::switchSafetyDepthOff(FrontEndDBase* db)
{
    // showDepthLists is handed only db and not the new value, so the position is stored before the
    // chain starts.
    db->settings[PC_SAFETY_POSITION] = kDepthOff;
    return fe_Chain([db] { return fe_SetSafetyContour(db, kDepthOff); }, [db] { return showDepthLists(db); });
}

KtxStatus fe_HandleSafetyContOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t*)
{
    return answer(key, [db] {
        return fe_Chain([db] { return switchPhotosOff(db); },
                        [db] { return fe_ProcessSafetyDepthOnSetupDisplayMainWin(db, direction(db)); });
    });
}

KtxStatus fe_HandleAPOnSafetyContOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t*)
{
    // The mirror of fe_HandleSafetyContOn: here the safety depth gives way and the photo overlay's
    // move is repeated.
    return answer(key, [db] {
        return fe_Chain([db] { return switchSafetyDepthOff(db); },
                        [db] { return fe_ProcessPhotoOverlayOnSetupDisplayMainWin(db, direction(db)); });
    });
}

KtxStatus fe_HandleAPOnBothOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t*)
{
    // Two settings stand in the way here, so both are switched off before the photo overlay's move
    // is repeated.
    return answer(key, [db] {
        return fe_Chain([db] { return switchSdRotationOff(db); }, [db] { return switchSafetyDepthOff(db); },
                        [db] { return fe_ProcessPhotoOverlayOnSetupDisplayMainWin(db, direction(db)); });
    });
}

KtxStatus fe_HandleChartRotOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t*)
{
    return answer(key, [db] {
        // Read before the chain stores PC_PHOTO_OFF; afterwards PC_PHOTO_FULL could no longer be
        // told from the other values and the list would step the wrong way.
        const int32_t step = pc_GetInt(db->settings, PC_PHOTO_OVERLAY) == PC_PHOTO_FULL ? kRight : kLeft;
        int32_t entry = 0;
        return fe_Chain([&] { return stepEntry(page(), kSdPhotosArea, photos(), step, &entry); },
                        [db] {
                            // The stored value comes from the constant, not from the entry the
                            // list reports. The rotation step below takes no direction, unlike the
                            // steps the other handlers repeat.
                            pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_OFF);
                            return fe_ProcessChartRotOnSetupDisplayMainWin(db);
                        });
    });
}

KtxStatus fe_HandleAPOnChartRotOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t*)
{
    return answer(key, [db] {
        return fe_Chain([db] { return switchSdRotationOff(db); },
                        [db] { return fe_ProcessPhotoOverlayOnSetupDisplayMainWin(db, direction(db)); });
    });
}
