// The blue-pages start-up's shared steps, for the editions' start-ups.
#pragma once

#include "chart/chart_frontend.h"
#include "marine/bp.h"
#include "marine/tc_records.h"

#include <cstdint>

// The draw context's site filter, edition data (fe_bpdrawfilter.cpp).
extern const int32_t fe_BPDrawFilter;

namespace fe_bp {

// Directory states (1 none, 2 loaded) and the site summaries (1 some
// site, 2 none).
constexpr int32_t kNotAvailable = 1;
constexpr int32_t kLoaded = 2;
constexpr int32_t kSomeSite = 1;
constexpr int32_t kNoSite = 2;
// Site codes are read in blocks: the first, then the following ones.
constexpr int32_t kBlock = 512;
constexpr int32_t kFirstBlock = 0;
constexpr int32_t kNextBlock = 2;
constexpr int32_t kNameChars = 50;

int32_t companionSlot(int32_t chart);
// Both directory states 1.
void notAvailable(FrontEndDBase* db);
// Binds a context to the blue pages of chart n: its companion file, else
// the directory inside the chart. *found = false when there are none.
KtxStatus bind(BPContext* ctx, int32_t chart, bool* found);
// The integer part of the settings' local time offset.
TimeOffset settingsOffset(const FrontEndDBase* db);
// The contexts' language, largest site range and graphic mode; *usable
// false when graphic mode 1 is not offered.
KtxStatus prepare(FrontEndDBase* db, bool* usable);
// The start-up of a chart's blue pages: the three goto-port lists emptied,
// then `attach`; a fatal code of the card's data leaves the chart without
// blue pages (printed) rather than halting the device.
KtxStatus startUp(FrontEndDBase* db, int32_t chart, KtxStatus (*attach)(FrontEndDBase*, int32_t));
// Binds the tide/current context to the directory inside chart n (the
// tide directory state 2 and the local time offset, *bound), else the
// state 1.
KtxStatus bindTideContext(FrontEndDBase* db, int32_t chart, bool* bound);

} // namespace fe_bp
