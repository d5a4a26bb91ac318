// The marine generic data set (navigation window 9): the speed, the course
// over ground in place of the altitude, and the time of day.
#include "frontend/info/fe_infowin.h"
#include "frontend/info/wm_instruments.h"
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_navdata_internal.h"
#include "frontend/info/wm_navgeneric.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windesc.h"

namespace {

using namespace fe_windesc;

constexpr int32_t kBorderRaised = 2;
constexpr int32_t kTextCourse = 413;
constexpr int32_t kTextTrue = 31;
constexpr int32_t kTextMagnetic = 32;
constexpr int32_t kCourseField = 0;
constexpr int32_t kReferenceLabel = 1;

// Two 16-bit pixels share a word, so 78 x 58 pixels take 2262 words. The size must follow the one
// in CourseWn.
uint32_t CoursePixels[78 * 58 / 2];
const WnInit CourseWn = window(0, 0, 78, 58, kBorderRaised, kLight);
// The order counts: kReferenceLabel (1) is the index of the second entry, whose text changes
// between true and magnetic.
const LabelInit CourseLLi[] = {
    label(3, 38, 60, 13, kLeft, kLight, kNavy, 2, kTextCourse),
    label(63, 7, 13, 13, kLeft, kLight, kNavy, 2, kTextTrue),
};
const UpdFieldInit CourseUFi[] = {
    {{5, 9, 76, 25, kField, kLight, kBlack}, font(7), WIN_UF_ANGLE_2, 0, 3, 0},
};
// The 2 and the 1 are the lengths of CourseLLi and CourseUFi and must change with them.
Widgets<0, 2, 0, 0, 0, 0, 1, 0, 0, 0> CourseWidgets;
const WinInitInfo CourseInfo = describe(CoursePixels, &CourseWn, {.ll = CourseLLi, .uf = CourseUFi}, CourseWidgets);

// The course with a valid fix only.
bool courseValid(const FrontEndDBase* db) { return db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME; }

} // namespace

// The middle box keeps the window WindcorsWD but is described by CourseInfo, so the update below
// must write the course to WindcorsWD.
const wm_navdata::Box wm_navdata::kGenericSet[kBoxes] = {
    {&VmgSogWD, &VmgSogInfo}, {&WindcorsWD, &CourseInfo}, {&WindtimeWD, &WindtimeInfo}};

KtxStatus wm_OpenNavGenericData(FrontEndDBase* db)
{
    return wm_navdata::openSet(db, FE_WIN_NAV_GENERIC, wm_navdata::kGenericSet, wm_UpdateNavGenericData);
}

// Updates the boxes in the order speed, course, time. A fatal status ends the update at once; a
// non-fatal one from the speed or the course is dropped, and the time's status is returned.
KtxStatus wm_UpdateNavGenericData(FrontEndDBase* db, int32_t force)
{
    KtxStatus result = wm_navdata::showNewSpeed(db, force);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (force || db->courseChanged) {
        const WuAngle angle{&WindcorsWD,    db->courseOverGround, db->magVariation.value,
                            pc_GetInt(db->settings, PC_MAGVAR), kCourseField, kTextMagnetic,
                            kTextTrue,      kReferenceLabel,      WU_LANG_LABEL};
        result = wu_UpdateAngle(&angle, courseValid(db) ? 0 : 1);
        // Cleared before the fatal test, so that a course without a valid fix can't keep the time
        // from being updated.
        if (result == FE_BAD_VALUE_SHOWN) {
            result = KTX_SUCCESS;
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return wm_navdata::showTime(db, force);
}
