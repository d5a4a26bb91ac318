// The goto-nearest state: the services list, the icon list and the search
// results; the nearest-places record in the front-end record; the database
// contexts set aside around the walks over the charts; the labels of the
// services and the small window helpers.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_init.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_windows.h"

#include "chart/cha.h"
#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// The -1 starts the list without a selection, the same state GN_InitServicesList sets up.
GnServicesList GN_ServicesList{0, 0, -1, 0, 0, {}};
GnIconList GN_IconList;
GnSearchCtx GN_SearchCtx;
// Set by GN_LoadAllServiceNames once a chart's database lacks the user's language. From then until
// GN_InitServicesList, serviceLabel takes its language strings in English, to match the English
// database names.
int32_t EnglishOnly;
uint8_t GN_MenuLanguage;
double GNRange;
// Written by a search started in PLAN and read by backToPlan; a search started in NAV leaves it
// alone.
NvMeterPos GNCursPos;

namespace {

// Largest absolute x and y that convertible accepts, the limits themselves included.
constexpr int32_t kLimitX = 20038300;
constexpr int32_t kLimitY = 15433198;
constexpr int32_t kPortDataPresent = 2;
constexpr uint8_t kEnglish = 0;
constexpr int32_t kNameFont = 4;
constexpr uint16_t kNavy = 0x0010;

int32_t BlinkState = fe_gn::kBlinkOff;

// The language strings are counted, not terminated: the first byte is the length, so 3 'H' 'u' 't'
// gives "Hut". A null string gives an empty one.
std::string textOf(int32_t code)
{
    const uint8_t* counted = cl_GetLangString(code);
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]) : std::string();
}

// The language code of a service's label, 0 for its entry name.
int32_t labelCode(int32_t code, bool premium)
{
    // A built-in service has its own label whether or not the premium chart is loaded, so this
    // test comes first.
    if (const fe_gn::BuiltIn* builtIn = fe_gn::builtIn(code)) {
        return builtIn->label;
    }
    // With a premium chart, five codes return 0 and so show the name from the database; other
    // codes share label 502.
    if (premium) {
        return code == 2 || code == 5 || code == 7 || code == 27 || code == 28 ? 0 : 502;
    }
    switch (code) {
    case 2: return 560;
    case 3: return 561;
    case 4: return 562;
    case 5:
    case 27: return 563;
    case 6: return 564;
    case 7: return 565;
    case 8: return 566;
    default: return 0;
    }
}

} // namespace

// ---- The services list ----

const fe_gn::BuiltIn* fe_gn::builtIn(int32_t code)
{
    const std::span<const BuiltIn> all = builtIns();
    const auto found = std::find_if(all.begin(), all.end(), [code](const BuiltIn& b) { return b.code == code; });
    return found != all.end() ? &*found : nullptr;
}

// The reverse of builtIn, from the icon code kept in the record. Should several entries share an
// icon code, the first one is returned.
const fe_gn::BuiltIn* fe_gn::builtInOfIcon(int32_t iconCode)
{
    const std::span<const BuiltIn> all = builtIns();
    const auto found =
        std::find_if(all.begin(), all.end(), [iconCode](const BuiltIn& b) { return b.iconCode == iconCode; });
    return found != all.end() ? &*found : nullptr;
}

// Zeroing the counts is enough to empty both lists: the old entries stay in memory, but readers
// stop at the count and GN_AddServiceToList clears a slot before reuse.
KtxStatus GN_InitServicesList()
{
    GN_ServicesList.firstVisible = 0;
    GN_ServicesList.barShown = 0;
    GN_ServicesList.selected = -1;
    GN_ServicesList.listed = 0;
    GN_ServicesList.entries = 0;
    GN_IconList.count = 0;
    EnglishOnly = 0;
    return KTX_SUCCESS;
}

// Merges by code: if two charts offer code 5, the list holds one entry with two providers and the
// name given first. A new code for a full list, or a provider for a full entry, is dropped and
// still returns success.
KtxStatus GN_AddServiceToList(GnServicesList* list, int32_t code, const char* name, const GnProvider& provider)
{
    const int32_t entries = std::clamp(list->entries, 0, GN_SERVICES);
    GnService* entry = std::find_if(list->services, list->services + entries,
                                    [code](const GnService& s) { return s.code == code; });
    // A failed search leaves entry at the first free slot, which is filled below. The full-list
    // test must precede that write, since the slot would then lie past the array.
    if (entry == list->services + entries) {
        if (entries == GN_SERVICES) {
            return KTX_SUCCESS;
        }
        *entry = GnService{};
        entry->code = code;
        // A longer name is cut at GN_NAME_CHARS without a terminator being written by strncpy;
        // serviceLabel limits its read to the same length.
        std::strncpy(entry->name, name, GN_NAME_CHARS);
        list->entries = entries + 1;
    }
    if (entry->providers >= 0 && entry->providers < GN_PROVIDERS) {
        entry->provider[entry->providers++] = provider;
    }
    return KTX_SUCCESS;
}

void GN_SetMenuLanguage(uint8_t language)
{
    GN_MenuLanguage = language;
    // The names follow at once; a chart whose database cannot give them
    // keeps the names there are.
    FrontEndDBase* db = fe_GetFrontendDB();
    // GN_LoadAllServiceNames reads the user's language from the settings, so it must not run
    // before they exist.
    if (GN_ServicesList.entries > 0 && db->settings) {
        GN_LoadAllServiceNames(db);
    }
}

// Returns an index into the entries, not a visible row, or -1 when no entry has the code.
int32_t fe_GNFirstServiceOfKind(int32_t code)
{
    const int32_t entries = std::clamp(GN_ServicesList.entries, 0, GN_SERVICES);
    for (int32_t i = 0; i < entries; ++i) {
        if (GN_ServicesList.services[i].code == code) {
            return i;
        }
    }
    return -1;
}

int32_t fe_GNServicesListed(FrontEndDBase* db)
{
    // Without port data the list counts as empty, whatever it still holds.
    return db->portData == kPortDataPresent ? std::clamp(GN_ServicesList.listed, 0, GN_SERVICES) : 0;
}

int32_t fe_GNBlinkState() { return BlinkState; }

void fe_gn::setBlinkState(int32_t state) { BlinkState = state; }

// ---- The nearest-places record ----

fe_gn::Record fe_gn::record(const FrontEndDBase* db)
{
    Record r{};
    r.returnStatus = db->gnSearch.mode;
    r.iconCode = db->gnSearch.kind;
    r.selected = db->gnSearch.current;
    r.origin = {db->gotoNearestOriginX, db->gotoNearestOriginY};
    // The clamp keeps the copy within the arrays; positions and codes past the count stay zero
    // from the initialisation.
    r.count = std::clamp(db->gnSearch.found, 0, GN_RESULTS);
    for (int32_t i = 0; i < r.count; ++i) {
        r.positions[i] = db->gnSearch.positions[i];
        r.codes[i] = db->gnSearch.portCodes[i];
    }
    return r;
}

// The record lives twice in the front-end record, in gnSearch and in the gotoNearest fields.
// Writing both here keeps them in step, so changes should go through this function.
void fe_gn::publish(FrontEndDBase* db, const Record& r)
{
    db->gnSearch.mode = db->gotoNearestOrigin = r.returnStatus;
    db->gnSearch.kind = r.iconCode;
    db->gnSearch.found = db->gotoNearestCount = r.count;
    db->gnSearch.current = db->gotoNearestSelected = r.selected;
    db->gotoNearestOriginX = r.origin.x;
    db->gotoNearestOriginY = r.origin.y;
    // The loop runs over the full array, not just r.count, to wipe an earlier search: with a count
    // of 1, the slots from index 1 on become zero.
    for (int32_t i = 0; i < GN_RESULTS; ++i) {
        const bool used = i < r.count;
        db->gnSearch.positions[i] = used ? r.positions[i] : NvMeterPos{};
        db->gnSearch.portCodes[i] = used ? r.codes[i] : 0;
        db->gotoNearestPositions[i][0] = db->gnSearch.positions[i].x;
        db->gotoNearestPositions[i][1] = db->gnSearch.positions[i].y;
    }
    static_assert(sizeof db->gnSearch.serviceIcon == sizeof GN_SearchCtx.icon);
    // The icon comes from GN_SearchCtx rather than from the record passed in, so it has to be
    // loaded before publishing.
    std::memcpy(db->gnSearch.serviceIcon, &GN_SearchCtx.icon, sizeof GN_SearchCtx.icon);
}

// Only the return status is replaced; the places, the selection and the icon code survive for
// later readers.
void fe_gn::clearRecord(FrontEndDBase* db)
{
    Record r = record(db);
    r.returnStatus = FE_GN_NO_RESULT;
    publish(db, r);
}

// Goes further than clearRecord by dropping the icon code too, though the count and places remain.
void fe_gn::endSearch(FrontEndDBase* db)
{
    Record r = record(db);
    r.returnStatus = FE_GN_NO_RESULT;
    r.iconCode = 0;
    publish(db, r);
}

// A result is shown while the record holds the status to return to.
bool fe_gn::resultShown(const FrontEndDBase* db)
{
    return db->gnSearch.mode == FE_ST_PLAN || db->gnSearch.mode == FE_ST_NAV;
}

bool fe_gn::selectedPlace(const FrontEndDBase* db, char* name, NvMeterPos* position)
{
    const int32_t i = db->gnSearch.current;
    // The index comes from the record but the name from GN_SearchCtx, so it must be within both
    // counts. On false, name and position are untouched.
    if (i < 0 || i >= std::clamp(GN_SearchCtx.count, 0, GN_RESULTS) || i >= db->gnSearch.found) {
        return false;
    }
    const GnResult& result = GN_SearchCtx.results[i];
    // Copies the whole array, so the caller's buffer needs GN_RESULT_NAME_CHARS + 1 bytes.
    std::memcpy(name, result.name, sizeof result.name);
    name[GN_RESULT_NAME_CHARS] = '\0';
    *position = result.position;
    return true;
}

// Draws the name into the result window without opening it; the search opens the window
// afterwards. With no valid selection the old contents stay.
KtxStatus fe_gn::showSelectedName(FrontEndDBase* db)
{
    char name[GN_RESULT_NAME_CHARS + 1] = "";
    NvMeterPos position{};
    if (!selectedPlace(db, name, &position)) {
        return KTX_SUCCESS;
    }
    FontSpec font{kNameFont, 1, 1, {0, 0}, 0};
    WinColorInput ink{10, kNavy};
    WinTransparency cells{1, 0x0000};
    KtxStatus result = WN_DAClearAll(&GotoNearObjWD, 0, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = WN_DASetTransparency(&GotoNearObjWD, 0, &cells);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DASetColor(&GotoNearObjWD, 0, &ink, &scrfull);
    }
    return ktx_IsFatal(result) ? result : WN_DAPrintString(&GotoNearObjWD, 0, &font, 2, 8, name, &scrfull);
}

// ---- Databases ----

fe_gn::ContextGuard::ContextGuard(FrontEndDBase* db)
    : db_(db), saved_(std::make_unique<BPContext[]>(2)), portStatus_(db->portServicesStatus),
      tideStatus_(db->tideCurrentStatus), language_(db->bluePagesLanguage)
{
    // Full copies are taken, because bindChart and the language choice change the live contexts
    // during a walk.
    saved_[0] = db->portServicesContext;
    saved_[1] = db->tideCurrentContext;
}

// Runs on each way out of the guarded scope, so a walk that skips charts or returns early still
// gives back the contexts, statuses and language it found. The db must outlive the guard.
fe_gn::ContextGuard::~ContextGuard()
{
    db_->portServicesContext = saved_[0];
    db_->tideCurrentContext = saved_[1];
    db_->portServicesStatus = portStatus_;
    db_->tideCurrentStatus = tideStatus_;
    db_->bluePagesLanguage = language_;
}

// Points the port context at the chart of a slot. Callers hold a ContextGuard, since the earlier
// binding is lost here.
bool fe_gn::bindChart(FrontEndDBase* db, int32_t slot)
{
    if (slot < 0) {
        return false;
    }
    const int32_t chart = slot % CHA_CHARTS;
    if (fe_initDrawBPContext(db, chart) != KTX_SUCCESS) {
        return false;
    }
    // A successful call is not proof enough: the bound slot must be the chart itself or its
    // counterpart in the port database family. Slot CHA_CHARTS + 1, for example, reduces to chart
    // 1, and a context bound to another chart is refused.
    const int32_t bound = db->portServicesContext.slot;
    return bound == chart || bound == CHA_FAMILY_PORT_DATABASE * CHA_CHARTS + chart;
}

bool fe_gn::convertible(const NvMeterPos& position)
{
    // Widened to 64 bits first, because the absolute value of the lowest 32-bit integer does not
    // fit in 32 bits.
    return std::abs(static_cast<int64_t>(position.x)) <= kLimitX && std::abs(static_cast<int64_t>(position.y)) <= kLimitY;
}

// ---- Windows ----

bool fe_gn::shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

// A window that is not shown counts as closed, so callers need not test first.
KtxStatus fe_gn::closeIfShown(WD* frame) { return shown(*frame) ? fe_WD_CloseWin(frame, -1, -1) : KTX_SUCCESS; }

bool fe_gn::premium() { return cha_IsVellumaChartLoaded() != 0; }

// The caller's buffer needs kLabelChars + 1 characters. An index outside the entries leaves it an
// empty string.
void fe_gn::serviceLabel(int32_t index, char* text)
{
    text[0] = '\0';
    if (index < 0 || index >= std::clamp(GN_ServicesList.entries, 0, GN_SERVICES)) {
        return;
    }
    const GnService& service = GN_ServicesList.services[index];
    const int32_t code = labelCode(service.code, premium());
    std::string name;
    if (code != 0) {
        const uint8_t language = cl_GetLanguage();
        // The language setting is shared, so it is switched just for this lookup and put back at
        // once. textOf returns its own copy, which stays valid after the switch back.
        if (EnglishOnly) {
            cl_SetLanguage(kEnglish);
        }
        name = textOf(code);
        if (EnglishOnly) {
            cl_SetLanguage(language);
        }
    } else {
        name.assign(service.name, strnlen(service.name, GN_NAME_CHARS));
    }
    // Cut before the copy so that the zeroed source buffer keeps at least one final zero.
    name.resize(std::min<size_t>(name.size(), kLabelChars));
    char source[kLabelChars + 1] = {};
    std::memcpy(source, name.data(), name.size());
    fe_ConvertToLowerString(source, text);
}
