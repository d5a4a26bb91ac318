// What the goto-nearest functions share: the column's geometry, the
// nearest-places record kept in the front-end record, the database
// contexts set aside around a walk over the charts, and small window
// helpers.
#pragma once

#include "frontend/features/fe_nearest.h"

#include "chart/bp_context.h"
#include "ui/win_types.h"

#include <cstdint>
#include <memory>
#include <span>

namespace fe_gn {

// ---- The edition's built-in services ----
// A service the edition lists itself instead of reading it from a chart's
// database: its label, its column picture, its search and the picture of
// its results on the chart.
struct BuiltIn {
    int32_t code;
    int32_t label;        // language code of the column's label
    bool fixedName;       // its entry name is never read again from a database
    bool ownRow;          // on a premium-line chart its last row is not the other services'
    int32_t picture;      // the column's 21 x 21 picture, its key and normal colour
    int32_t key;
    int32_t normal;
    WinPosition offset;   // of the picture in the cell
    bool tides;           // searched in the tide/current database
    int32_t qualifier;    // the site filter of the search, 0 none
    int32_t iconCode;     // the icon code of its results
    bool station;         // results drawn with the 18 x 18 station pictures, else the 21 x 21 ones
    int32_t chartPicture; // the picture number of its results
    uint16_t colour;      // of a highlighted result
};
// The edition's table (a link-time choice).
std::span<const BuiltIn> builtIns();
// The built-in service of a code, of a results' icon code; nullptr for none.
const BuiltIn* builtIn(int32_t code);
const BuiltIn* builtInOfIcon(int32_t iconCode);
// The corner a result's picture of `side` pixels is drawn at, for its
// place's pixel (the edition's).
WinPosition highlightCorner(const WinPosition& place, int32_t side);

// ---- The column ----
constexpr int32_t kColumnX = 52;
constexpr int32_t kColumnWidth = 48;
constexpr int32_t kColumnWideX = 38;
constexpr int32_t kColumnWideWidth = 63;
constexpr int32_t kColumnTop = 253;
constexpr int32_t kColumnMargin = 5;
constexpr int32_t kColumnAreaWidth = 38;
constexpr int32_t kColumnAreaHeight = GN_ROW_PIXELS * GN_MAX_VISIBLE_ROWS;
constexpr int32_t kColumnScrolledHeight = kColumnAreaHeight + 2 * kColumnMargin;
// A cell's 24 x 24 field in the draw area, the top one of v rows at
// y 35 v - 30.
constexpr int32_t kCellX = 5;
constexpr int32_t kCellSide = 24;
// The label beside the highlighted row.
constexpr int32_t kLabelX = 100;
constexpr int32_t kLabelTop = 226;
constexpr int32_t kLabelChars = 19;

// ---- The other services ----
constexpr int32_t kOtherRows = 14;
constexpr int32_t kOtherRowPixels = 18;
constexpr int32_t kOtherTopRow = 242;
constexpr int32_t kOtherHeight = 262;
constexpr int32_t kOtherBarHeight = 259;
constexpr int32_t kOtherBarX = 225;
constexpr int32_t kOtherBarY = 1;

// Builds GotoNearMenuObjWD afresh for `listed` services.
KtxStatus createColumn(int32_t listed);
// The column's scroll bar (more than four services).
KtxStatus attachColumnBar(int32_t listed);
KtxStatus scrollColumnBar();

// ---- The nearest-places record ----
// The record's results in display order, the selected one, the origin of
// the distances and the status to return to (FE_GN_NO_RESULT: no result
// is shown), mirrored into every field of the front-end record that the
// chart view, the view following and the cursors read.
struct Record {
    int32_t returnStatus;
    int32_t iconCode;
    int32_t selected;
    NvMeterPos origin;
    int32_t count;
    NvMeterPos positions[GN_RESULTS];
    PortCode codes[GN_RESULTS];
};
Record record(const FrontEndDBase* db);
void publish(FrontEndDBase* db, const Record& record);
// No result shown.
void clearRecord(FrontEndDBase* db);
// No result shown and no search kind: the goto-nearest state inactive.
void endSearch(FrontEndDBase* db);
bool resultShown(const FrontEndDBase* db);
// The selected place's name and position; false when none.
bool selectedPlace(const FrontEndDBase* db, char* name, NvMeterPos* position);

// The selected place's name in the result window.
KtxStatus showSelectedName(FrontEndDBase* db);

// ---- Blinking ----
constexpr int32_t kBlinkNormal = 0;
constexpr int32_t kBlinkHighlighted = 1;
constexpr int32_t kBlinkOff = 2;
void setBlinkState(int32_t state);

// ---- Databases ----
// Sets the two database contexts and their statuses aside and puts them
// back when it goes out of scope: the current chart's context is restored
// whatever happens in between.
class ContextGuard {
public:
    explicit ContextGuard(FrontEndDBase* db);
    ~ContextGuard();
    ContextGuard(const ContextGuard&) = delete;
    ContextGuard& operator=(const ContextGuard&) = delete;

private:
    FrontEndDBase* db_;
    std::unique_ptr<BPContext[]> saved_;   // port services, tides and currents
    int32_t portStatus_;
    int32_t tideStatus_;
    int32_t language_;
};
// Binds both contexts to the chart of a provider's slot; false when the
// chart's database cannot be used (it is then skipped).
bool bindChart(FrontEndDBase* db, int32_t slot);
// A database answer that lets the work on a chart go on.
inline bool usable(KtxStatus status) { return status == KTX_SUCCESS; }
// A Mercator position the distances and the chart drawing accept.
bool convertible(const NvMeterPos& position);

// ---- Leaving the results ----
constexpr int32_t kViewMode = 4;
// The result windows closed, the chart area and the window ids back as the
// chart view had them; status and dialog untouched.
KtxStatus closeResults(FrontEndDBase* db);
// The plan cursor back where the search started, the plan window open;
// *inside 1 when it lies in the view of a card's chart, which is then
// centred on it with the manual cursor.
KtxStatus backToPlan(FrontEndDBase* db, int32_t* inside);
// The route of the settings page back, navigation again (PLAN without a
// fix); *mode the navigation mode.
KtxStatus backToNav(FrontEndDBase* db, int32_t* mode);
// Outside the view (inside 0) the range saved at the search zoomed to
// (doubled or halved when unchanged); the spot search asked again; a
// redraw in `mode` when the view stays or the point is inside.
KtxStatus zoomBack(FrontEndDBase* db, int32_t inside, int32_t mode);

// ---- Windows ----
bool shown(const WD& frame);
KtxStatus closeIfShown(WD* frame);
// The service list's name of entry `index` in the current language or the
// database's (title case, at most kLabelChars).
void serviceLabel(int32_t index, char* text);
// Whether a premium-line chart is loaded.
bool premium();

} // namespace fe_gn
