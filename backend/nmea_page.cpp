// The NMEA database pages.
#include "backend/nmea_page.h"

NmeaDatabasePage KTXPage_NmeaInput1;
NmeaDatabasePage KTXPage_PrivateInput1;
NmeaDatabasePage KTXPage_NmeaOutput;
NmeaDatabasePage KTXPage_NmeaBkendDB;

// The index must belong to a database page (0, 3, 4 or 5); the cast checks nothing.
NmeaDatabasePage* nmea_PageData(int index) { return static_cast<NmeaDatabasePage*>(KTX_Pages_Table[index].data); }
