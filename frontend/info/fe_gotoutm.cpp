// The goto-UTM window (dialog 114): the cursor's or the ship's position as
// zone, hemisphere, easting and northing, edited field by field and jumped
// to. The event record's item kind holds the field, its item index the
// cursor within it.
#include "frontend/info/fe_findmenu.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/utm.h"

#include "frontend/features/fe_goto.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"

#include "platform/nv.h"
#include "ui/win_textfield.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Turns a chart position into four editable UTM text fields and turns the edited fields back into
// a chart jump. Opening converts chart metres to degrees and then to UTM, fills the fields and
// sets their limits before the two windows appear. The move key edits the fields in place, with
// db->optEvent holding the field and cursor position between key presses. No copy of the
// coordinates is kept: the select key reads them back from the field texts, so it must do so
// before closing the windows.
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
constexpr int32_t kFields = 4;
// The last cursor position of each field.
constexpr int32_t kLastPosition[kFields] = {1, 0, 5, 6};

// Taken off an S northing before the conversion back to degrees, so 9999999 becomes -1, one metre
// south of the equator.
constexpr double kFalseNorthingSouth = 10000000.0;
constexpr double kLastMeridian = 180.0;
// In these limits the maximum comes first and the minimum second: zones run from 1 to 60.
constexpr WinLimits kZoneLimits{60.0, 1.0};
constexpr WinLimits kEastingLimits{833000.0, 167000.0};
constexpr WinLimits kNorthLimits{9328000.0, 0.0};
constexpr WinLimits kSouthLimits{9999999.0, 72000.0};

WD* const window = &GotoUTMWD;

// The field's text as it stands.
void readField(int32_t field, char (&text)[WIN_TF_TEXT_CHARS + 1])
{
    // The status of the confirm call is dropped, so the text starts empty: if nothing is written,
    // fieldNumber gives 0 and hemisphere gives N.
    text[0] = '\0';
    WN_TFKbdConfirm(window, field, text, sizeof text, &scrfull);
}

// Base 10 is given explicitly so that leading zeros do not turn the text into octal: "0500000"
// reads as 500000.
long fieldNumber(int32_t field)
{
    char text[WIN_TF_TEXT_CHARS + 1];
    readField(field, text);
    return std::strtol(text, nullptr, 10);
}

// Any text that does not start with S counts as N, so callers only have two cases to handle.
char hemisphere()
{
    char text[WIN_TF_TEXT_CHARS + 1];
    readField(FE_UTM_HEMISPHERE, text);
    return text[0] == 'S' ? 'S' : 'N';
}

KtxStatus setLimits(int32_t field, WinLimits limits) { return WN_TFSetLimitValue(window, field, &limits, &scrfull); }

KtxStatus setNumber(int32_t field, int32_t value)
{
    WinValue number{.integer = value};
    return WN_TFSetValue(window, field, &number, &scrfull);
}

// Moves the highlight from the field in the event record to the given one and puts the cursor at
// position. The record changes only when the window calls did not fail fatally; an old field
// outside 0-3 is simply not deselected.
KtxStatus focusOn(FrontEndDBase* db, int32_t field, int32_t position)
{
    const int32_t from = db->optEvent.itemKind;
    const KtxStatus result =
        fe_Chain([from] { return from >= 0 && from < kFields ? WN_TFSelect(window, from, 0, &scrfull) : KTX_SUCCESS; },
                 [field] { return WN_TFSelect(window, field, 1, &scrfull); },
                 [field, position] { return WN_TFSetElem(window, field, position, &scrfull); });
    if (!ktx_IsFatal(result)) {
        db->optEvent.itemKind = field;
        db->optEvent.itemIndex = position;
    }
    return result;
}

// The hemisphere turned: refused when the northing does not fit the other
// hemisphere's limits, else the northing takes them.
KtxStatus turnHemisphere(bool up)
{
    const char now = hemisphere();
    const long northing = fieldNumber(FE_UTM_NORTHING);
    // The two ranges overlap only from 72000 to 9328000. A northing of 9500000 therefore keeps the
    // field on S, and one of 50000 keeps it on N; the refusal is silent and reports success.
    if (now == 'S' && northing > kNorthLimits.maximum) {
        return KTX_SUCCESS;
    }
    if (now == 'N' && (northing < kSouthLimits.minimum || northing > kSouthLimits.maximum)) {
        return KTX_SUCCESS;
    }
    KeyAnswer answer{};
    return fe_Chain(
        [&] {
            // The letter turns first, because the next step reads the field again to pick the
            // limits of the new hemisphere.
            return up ? WN_TFKbdUp(window, FE_UTM_HEMISPHERE, &answer, &scrfull)
                      : WN_TFKbdDown(window, FE_UTM_HEMISPHERE, &answer, &scrfull);
        },
        [] { return setLimits(FE_UTM_NORTHING, hemisphere() == 'S' ? kSouthLimits : kNorthLimits); });
}

KtxStatus closeWindows()
{
    // Either of the two shown states counts as open; a frame in another state is skipped and
    // reports success, so closing twice does no harm.
    auto closeShown = [](WD* frame) {
        const bool shown = frame->windowControl.state == WST_SHOWN || frame->windowControl.state == WST_SHOWN_GC;
        return shown ? fe_WD_CloseWin(frame, -1, -1) : KTX_SUCCESS;
    };
    return fe_Chain([&] { return closeShown(&HlpGotoUTMObjWD); }, [&] { return closeShown(&GotoUTMWD); });
}

} // namespace

KtxStatus fe_OpenUTMWindow(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // In PLAN the window starts from the cursor, in every other state from the ship.
    const FePointingDevice& at = db->previousStatus == FE_ST_PLAN ? db->cursor : db->ship;
    NvMeterPos meters{at.x, at.y};
    NvGeoPos geo{};
    // A failed conversion returns here, before the event record or any field has been changed.
    KtxStatus result = nv_MeterToDegr(&meters, &geo);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The meridian of 180 degrees counts to zone 60 from the east and to
    // zone 1 from the west; the zones' count stops there.
    const double lon = std::clamp(geo.lon, std::nextafter(-kLastMeridian, 0.0), std::nextafter(kLastMeridian, 0.0));
    int32_t zone = 0;
    char band = 0;
    double easting = 0.0, northing = 0.0;
    LatLonToUtmWGS84(&zone, &band, &easting, &northing, geo.lat, lon);
    // UTM latitude bands run northwards in alphabetical order, with M the last south of the
    // equator and N the first north of it.
    const bool north = band > 'M';
    // Near the equator the last kilometre of a zone lies beyond the eastings
    // the field takes: it shows the nearest it takes.
    easting = std::clamp(easting, kEastingLimits.minimum, kEastingLimits.maximum);
    db->optEvent.dialogId = FE_DIALOG_GOTO_UTM;
    db->optEvent.itemKind = FE_UTM_ZONE;
    db->optEvent.itemIndex = 0;
    // The casts to integer drop the fraction of a metre: an easting of 500123.9 is shown as
    // 500123. The northing's limits must match the letter set here, as later edits rely on the
    // pair agreeing.
    return fe_Chain([&] { return setNumber(FE_UTM_ZONE, zone); },
                    [] { return WN_TFSetCharSet(window, FE_UTM_HEMISPHERE, HsprCharSet, &scrfull); },
                    [&] { return WN_TFSetTextString(window, FE_UTM_HEMISPHERE, north ? "N" : "S", &scrfull); },
                    [&] { return setNumber(FE_UTM_EASTING, static_cast<int32_t>(easting)); },
                    [&] { return setNumber(FE_UTM_NORTHING, static_cast<int32_t>(northing)); },
                    [] { return setLimits(FE_UTM_ZONE, kZoneLimits); },
                    [] { return setLimits(FE_UTM_EASTING, kEastingLimits); },
                    [&] { return setLimits(FE_UTM_NORTHING, north ? kNorthLimits : kSouthLimits); },
                    [] {
                        // The frame outlives each opening, so a field left selected last time is
                        // deselected here before the zone takes the focus.
                        for (int32_t field = 1; field < kFields; ++field) {
                            const KtxStatus off = WN_TFSelect(window, field, 0, &scrfull);
                            if (ktx_IsFatal(off)) {
                                return off;
                            }
                        }
                        return WN_TFSelect(window, FE_UTM_ZONE, 1, &scrfull);
                    },
                    [] { return WN_TFSetElem(window, FE_UTM_ZONE, 0, &scrfull); },
                    [] { return fe_WD_OpenWin(&GotoUTMWD, FE_GOTO_UTM_X, FE_GOTO_UTM_Y); },
                    [] { return fe_WD_OpenWin(&HlpGotoUTMObjWD, FE_GOTO_UTM_HELP_X, FE_GOTO_UTM_HELP_Y); });
}

KtxStatus fe_CloseUTMWindow(FrontEndDBase* db) { return db ? closeWindows() : FE_INFO_NO_DATABASE; }

KtxStatus fe_MoveOptOnGotoUTMWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Both values are clamped before use, the field first because it indexes kLastPosition. The
    // hemisphere has a single position, 0.
    const int32_t field = std::clamp(db->optEvent.itemKind, 0, kFields - 1);
    const int32_t position = std::clamp(db->optEvent.itemIndex, 0, kLastPosition[field]);
    KeyAnswer answer{};
    switch (option->direction) {
    case kLeft:
        // Moving left off the first position enters the previous field at its last position and
        // wraps round: from field 0, (0 + 4 - 1) % 4 gives field 3, position 6.
        if (position == 0) {
            const int32_t previous = (field + kFields - 1) % kFields;
            return focusOn(db, previous, kLastPosition[previous]);
        }
        return focusOn(db, field, position - 1);
    case kRight:
        // The mirror of the left key: from field 3, position 6, the cursor goes to field 0,
        // position 0.
        if (position == kLastPosition[field]) {
            return focusOn(db, (field + 1) % kFields, 0);
        }
        return focusOn(db, field, position + 1);
    case kUp:
    case kDown:
        // The hemisphere cannot take the plain up and down calls, since its change must also check
        // and replace the northing's limits.
        if (field == FE_UTM_HEMISPHERE) {
            return turnHemisphere(option->direction == kUp);
        }
        return option->direction == kUp ? WN_TFKbdUp(window, field, &answer, &scrfull)
                                        : WN_TFKbdDown(window, field, &answer, &scrfull);
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_SelectOptOnGotoUTMWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t zone = static_cast<int32_t>(fieldNumber(FE_UTM_ZONE));
    const char letter = hemisphere();
    const double easting = static_cast<double>(fieldNumber(FE_UTM_EASTING));
    double northing = static_cast<double>(fieldNumber(FE_UTM_NORTHING));
    if (letter == 'S') {
        northing -= kFalseNorthingSouth;
    }
    NvGeoPos geo{};
    UtmToLatLonWGS84(zone, letter, easting, northing, &geo.lat, &geo.lon);
    // Near the outer edges of the zones and far south the series leaves
    // -180..180 (zone 61 lies wholly beyond it): the longitude is taken
    // round the globe.
    geo.lon = std::remainder(geo.lon, 360.0);
    KtxStatus result = fe_Chain([] { return closeWindows(); }, [db] { return fe_CloseDialogGotoMenu(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Reached only once the windows and the dialog have closed without a fatal error; the jump
    // then runs with no dialog active.
    db->optEvent.dialogId = FE_DIALOG_NONE;
    // Clamped before the conversion to metres, so the jump stays within the latitudes that goto
    // accepts.
    geo.lat = std::clamp(geo.lat, FE_GOTO_LATITUDE_SOUTH, FE_GOTO_LATITUDE_NORTH);
    NvMeterPos at{};
    result = nv_DegrToMeter(&geo, &at);
    return ktx_IsFatal(result) ? result : fe_SUB_JumpToSelectedPoint(db, at.x, at.y);
}

KtxStatus fe_LeaveOptOnGotoUTMWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The find menu becomes the active dialog again only if the windows closed; after a fatal
    // error the record still names the old dialog.
    const KtxStatus result = closeWindows();
    if (!ktx_IsFatal(result)) {
        db->optEvent.dialogId = FE_DIALOG_FIND_MENU;
    }
    return result;
}
