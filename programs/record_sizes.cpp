// The sizes of the records that are stored or sent, as the system gives
// them: compiled in every build, so that the 64-bit PC and the 32-bit device
// agree on each (stored records keep fixed-size fields; none holds a pointer,
// a long, an off_t or a time_t).
#include "backend/nd_navdata.h"
#include "backend/nm_nmea.h"
#include "backend/nmea_page.h"
#include "backend/sb_sensor.h"
#include "backend/txi_input.h"
#include "chart/ch2_map.h"
#include "chart/drch.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_task.h"
#include "platform/ktx_queue.h"
#include "platform/ut_date.h"

#include <linux/input.h>

#include <cstddef>

// Messages on the System V queues: the type word, then the queue's body.
static_assert(sizeof(KtxMessageOf<KTX_BODY_COMMAND>) == 44);
static_assert(sizeof(KtxMessageOf<KTX_BODY_KBD>) == 8);
static_assert(sizeof(KtxMessageOf<KTX_BODY_ANSWER>) == 568);
static_assert(sizeof(KtxMessageOf<KTX_BODY_BACKUP>) == 8);
static_assert(sizeof(KtxMessageOf<KTX_BODY_MERGE>) == 12);
static_assert(sizeof(KtxAlarmMessage) == 16);
static_assert(sizeof(KtxFeqBuffer) == 572);

// The chart-draw task's reply and its station tables. The request's size
// and layout are the edition's, asserted where each edition's layout is
// defined (chart/drch_layout.cpp, editions/marine/drch_layout.cpp).
static_assert(sizeof(MergeMsg) == sizeof(KtxMessageOf<KTX_BODY_MERGE>));
static_assert(sizeof(TCTideStationTable) == 4008);
static_assert(sizeof(TCCurrentStationTable) == 3208);

// Dates and times inside stored records.
static_assert(sizeof(UtGpDate) == 3);
static_assert(sizeof(UtHmsTime) == 8);

// The database pages the tasks share and the back end reads.
static_assert(sizeof(NmSatellitesInView) == 256);
static_assert(sizeof(NmeaDatabase) == 6120);
static_assert(sizeof(SensorBlock) == 2024);
static_assert(sizeof(NmeaDatabasePage) == 8156);
static_assert(sizeof(TxiInputItem) == 64);

// The navigation engine's route and navigation-data pages.
static_assert(sizeof(RouteBackendPage) == 984);
static_assert(sizeof(NavDataPage) == 160);
static_assert(offsetof(NavDataPage, targetLat) == 120);

// The front end's map view, which the chart engine reads.
static_assert(sizeof(MapView) == 88);

// The front end's settings page's block, stored raw (each edition's layout
// asserts its own size), and the station lists copied from the chart-draw
// task word for word.
static_assert(PCONST_MAX_SIZE == 4036);
static_assert(sizeof(FeTideInfoList) == 100 * 40 + 4);
static_assert(sizeof(FeCurrInfoList) == 100 * 32 + 4);

// The kernel's input event as the keypad and encoder drivers read it: its
// time is two longs, so it is the one record whose size follows the word
// size (16 bytes on the device, 24 on a 64-bit PC).
static_assert(sizeof(input_event) == 2 * sizeof(long) + 8);
static_assert(sizeof(void*) == 8 || sizeof(input_event) == 16);
