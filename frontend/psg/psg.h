// The port-services guide: the site it shows, its table of service types
// filled when it opens (the site's service tree matched against the
// table's English keys, and the kinds of listed chart objects near the
// site), the directory language, and the image toolkit's start and stop
// for the whole program.
#pragma once

#include "chart/chart_frontend.h"
#include "chart/ch2_find_id.h"
#include "marine/bp.h"
#include "platform/nv.h"
#include "platform/ktx_status.h"

#include <cstdint>

// ---- The site shown ----
constexpr int PSG_PORT_NAME_BYTES = 26;
struct PsgPortInfo {
    int32_t code;
    char name[PSG_PORT_NAME_BYTES];
};
extern PsgPortInfo PortInfo;
KtxStatus psg_GetPortInfo(PsgPortInfo* record);

// ---- Service types ----
constexpr int PSG_SERVICE_TYPES = 79;
constexpr int PSG_SERVICE_KEY_BYTES = 50;
constexpr int PSG_SERVICE_CODES = 5;
// States of a type.
constexpr uint8_t PSG_TYPE_ABSENT = 0;
constexpr uint8_t PSG_TYPE_OFFERED = 1;
constexpr uint8_t PSG_TYPE_LISTABLE = 2;   // offered, with chart objects to list
constexpr uint8_t PSG_TYPE_VALUE = 3;      // shown with an attribute's value
struct PsgServiceType {
    char name[PSG_SERVICE_KEY_BYTES];
    uint8_t state;
    uint8_t codes[PSG_SERVICE_CODES];      // chart object codes, 0 for none
    int32_t kind;                          // the directory service naming the type
    int32_t number;
};
static_assert(sizeof(PsgServiceType) == 64);
extern PsgServiceType Services_buff[PSG_SERVICE_TYPES];

// One flag per chart object code 0..61: the site has such an object in its
// square.
constexpr int PSG_OBJECT_CODES = 62;
extern uint8_t CatserPresence[PSG_OBJECT_CODES];

// The port-guide companion's objects and the attribute giving their kind.
constexpr uint32_t PSG_OBJECT_CLASS = 214;
constexpr uint16_t PSG_ATTRIBUTE_OBJECT_CODE = 204;
// Half the side of the square searched around the site.
constexpr double PSG_SQUARE = 4.0;

// Walks the port-guide companion's listed objects of the site of PortInfo
// within its square, batch by batch while the reader answers success or
// that more remain, at most `passes` batches (0 no limit): `visit` gets
// each object and its object code (-1 without one). Nothing is walked
// when the chart has no companion loaded. The directory's code when the
// site cannot be placed, else success.
template <typename Visit> KtxStatus psg_WalkSiteObjects(FrontEndDBase* db, int32_t passes, Visit visit);
// What the walk needs: the chart pair and the square, false when the chart
// has no companion loaded; one batch of objects.
KtxStatus psg_SiteSquare(FrontEndDBase* db, Psg3Charts* charts, NvMeterPos* lower, NvMeterPos* upper, bool* loaded);
KtxStatus psg_SiteBatch(FrontEndDBase* db, const Psg3Charts& charts, const NvMeterPos& lower,
                        const NvMeterPos& upper, int32_t first, Ch2FoundPoints* found);
bool psg_BatchContinues(KtxStatus result);
int32_t psg_ObjectCode(MapContext* map, FeatureInfo* feature);

template <typename Visit> KtxStatus psg_WalkSiteObjects(FrontEndDBase* db, int32_t passes, Visit visit)
{
    static Psg3Charts charts;
    static Ch2FoundPoints found;
    NvMeterPos lower{}, upper{};
    bool loaded = false;
    const KtxStatus placed = psg_SiteSquare(db, &charts, &lower, &upper, &loaded);
    if (placed != KTX_SUCCESS || !loaded) {
        return placed;
    }
    for (int32_t pass = 0; passes == 0 || pass < passes; ++pass) {
        const KtxStatus result = psg_SiteBatch(db, charts, lower, upper, pass == 0 ? 1 : 0, &found);
        // The objects of a batch count also when some listed ones lie
        // outside the square (the batch then ends the walk).
        for (int32_t i = 0; i < found.count && i < CH2_IDS_PER_BATCH; ++i) {
            visit(found.maps[i], found.features[i], psg_ObjectCode(&found.maps[i], &found.features[i]));
        }
        if (!psg_BatchContinues(result)) {
            break;
        }
    }
    return KTX_SUCCESS;
}

// Fills the table for the site of PortInfo: the first failing directory or
// chart call's code (what was filled so far kept), else success.
KtxStatus Init_PSG3_Info(FrontEndDBase* db);
// The directory's code of the user's language (the English one when it has
// none) and of English.
KtxStatus fe_FindLanguageCode(FrontEndDBase* db, int32_t* language, int32_t* english);
// Forgets the service whose objects were listed last.
KtxStatus psg_ResetPrevService();

// ---- Image toolkit ----
// A 3 MB work area and tile caches of 256, 128, 64 and 32 pixels; a
// failure is reported on the console and the program goes on. Success.
KtxStatus InitializeIIToolkit();
// Frees the work area and every tile cache.
void ShutdownIIT();
