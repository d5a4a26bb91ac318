// Building every window frame at start-up in its fixed order, the chains of
// frames that share a screen area, the first contents of a few windows,
// and the small window helpers.
#include "frontend/core/fe_windows.h"
#include "frontend/core/fe_windowset.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/info/fe_setupwin.h"

#include "chart/popup/chart_popups.h"
#include "platform/handle_error.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/win_system.h"
#include "ui/win_textfield.h"
#include "ui/wn_api.h"

#include <iterator>

namespace {

// Builds the front end's windows from tables of frame and descriptor pairs and joins frames into
// doubly linked chains. fe_InitializeGraphicItems drives the start-up: video mode, background and
// pop-ups, key pictures, then the main, dialog and service tables through buildAll, first
// contents, and last the chains. Most sequences pass a KtxStatus from step to step and skip the
// rest once it is fatal. The order matters, because later steps address frames and bitmap tables
// that earlier ones set up. The remaining helpers work on single windows afterwards.
constexpr int32_t kCreated = FE_WINDOW_CREATED;
constexpr int32_t kInitOnly = FE_WINDOW_INIT_ONLY;
// Must match the literal in fe_SUB_DrawAllObjects: raising this number alone adds terminators, not
// spaces, and a longer literal does not compile.
constexpr int32_t kMarkerNameSpaces = 8;
constexpr double kLatLonLimitHigh = 75.0;
constexpr double kLatLonLimitLow = 60.0;

// The prompts' keys: PAGE and GOTO, in 3 x 5 letters on a light key cap.
constexpr uint8_t kCapColour = 7;     // 0xBDF7 of the bitmap colour table
constexpr uint8_t kInkColour = 0;     // black
constexpr uint8_t kBackColour = 15;   // white
// Two 4-bit pixels share a byte, so 26 pixels take 13 bytes; the width must stay even. A picture
// of 15 rows is then 195 bytes.
constexpr int kKeyBytesPerRow = FE_KEY_PICTURE_WIDTH / 2;
constexpr int kKeyBytes = kKeyBytesPerRow * FE_KEY_PICTURE_HEIGHT;
// Both pictures back to back, PAGE at 0 and GOTO at 195. Static storage keeps the address given to
// WN_AddBitMapTable valid for the whole run.
uint8_t KeyPictures[2 * kKeyBytes];

// Rows top first, bit 2 the leftmost column.
struct Glyph {
    char letter;
    // Only the low three bits of a row count: the A begins 2, 5, 7, which is 010, 101, 111.
    uint8_t rows[5];
};
// Covers just the letters of the two words; a new word needs its missing letters added here or
// they come out blank.
constexpr Glyph kGlyphs[] = {
    {'P', {7, 5, 7, 4, 4}}, {'A', {2, 5, 7, 5, 5}}, {'G', {7, 4, 5, 5, 7}},
    {'E', {7, 4, 7, 4, 7}}, {'O', {7, 5, 5, 5, 7}}, {'T', {7, 2, 2, 2, 2}},
};

// Expects column 0 to 2 and row 0 to 4, which drawKey ensures; a larger column would make the
// shift negative. For P in row 3 the bits are 4, so column 0 gives 1 and column 1 gives 0.
bool glyphPixel(char letter, int column, int row)
{
    for (const Glyph& g : kGlyphs) {
        if (g.letter == letter) {
            return (g.rows[row] >> (2 - column)) & 1;
        }
    }
    return false;
}

// Paints one key cap pixel by pixel: corners in the back colour so that the cap looks rounded, the
// other edge pixels in ink, and the word inside. The word must have four characters, as indexes 0
// to 3 are read, and image must have room for kKeyBytes.
void drawKey(uint8_t* image, const char* word)
{
    constexpr int w = FE_KEY_PICTURE_WIDTH, h = FE_KEY_PICTURE_HEIGHT;
    // Four letters of 3 columns and three gaps of 1 make 15 columns. Both offsets come to 5, so
    // the text covers columns 5 to 19 and rows 5 to 9.
    constexpr int textX = (w - 15) / 2, textY = (h - 5) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edgeX = x == 0 || x == w - 1, edgeY = y == 0 || y == h - 1;
            uint8_t colour = kCapColour;
            if (edgeX && edgeY) {
                colour = kBackColour;
            } else if (edgeX || edgeY) {
                colour = kInkColour;
            } else {
                const int cx = x - textX, cy = y - textY;
                // The range tests come first so that word and the glyph rows are never indexed
                // outside their bounds. Each letter takes a cell of four columns whose last is the
                // gap: x = 10 gives cx = 5, which is letter 1, column 1.
                if (cx >= 0 && cx < 15 && cy >= 0 && cy < 5 && cx % 4 < 3 && glyphPixel(word[cx / 4], cx % 4, cy)) {
                    colour = kInkColour;
                }
            }
            // Stored bottom row first, the left pixel in the high nibble.
            uint8_t& byte = image[(h - 1 - y) * kKeyBytesPerRow + x / 2];
            // Each write keeps the neighbour's nibble, so any earlier content of the buffer is
            // fully replaced after both pixels are drawn. The top left pixel lands in the high
            // nibble of byte 182, the bottom right one in the low nibble of byte 12.
            byte = x % 2 == 0 ? static_cast<uint8_t>((byte & 0x0F) | colour << 4)
                              : static_cast<uint8_t>((byte & 0xF0) | colour);
        }
    }
}

// Any non-zero created selects WN_WinCreate, zero selects WN_WinInit.
KtxStatus build(const FeWindowEntry& entry)
{
    return entry.created ? WN_WinCreate(entry.frame, entry.info) : WN_WinInit(entry.frame, entry.info);
}

// Builds the entries in order, stopping at the first fatal result; after
// the frame `after`, `then` runs.
template <typename Then>
KtxStatus buildAll(const FeWindowEntry* entries, int32_t count, WD* after, Then then)
{
    // Frames built before a fatal result stay built; nothing is undone here. Non-fatal results are
    // dropped, so the caller sees either the fatal status or KTX_SUCCESS.
    for (int32_t i = 0; i < count; ++i) {
        KtxStatus result = build(entries[i]);
        // The follow-up runs only when its frame was built without a fatal result, and its own
        // status replaces the build's, so it can stop the loop too. If `after` matches no entry,
        // the follow-up silently never runs.
        if (!ktx_IsFatal(result) && entries[i].frame == after) {
            result = then();
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

// A frame has a single pair of links, chain2 forward and chain1 back. A frame listed in two chains
// would therefore have links of the first overwritten by the second.
void link(WD* first, WD* second)
{
    first->chain2 = second;
    second->chain1 = first;
}

// Links a null-ended chain; a ring also links its last frame to its first.
void linkChain(WD* const* chain, bool ring)
{
    // The chain needs at least one frame, because at[1] is read before anything is tested; a list
    // with only the null would be read past its end. In an open chain the outer links of the two
    // end frames are not written.
    WD* const* at = chain;
    for (; at[1]; ++at) {
        link(at[0], at[1]);
    }
    if (ring) {
        // After the loop `at` stands on the last frame, not on the null, so it can be joined to
        // the first.
        link(*at, chain[0]);
    }
}

// Passed to buildAll as the follow-up for SetNameWD, since the character set belongs to a text
// field that must first be initialised.
KtxStatus setUpSetName() { return WN_TFSetCharSet(&SetNameWD, 0, Dos_CharSet, &scrfull); }

// ---- The chains ----

WD* const Chain2[] = {&LoDiChartWD, &SetNameWD, &Wait_WD, &SetDateWD, nullptr};
WD* const Chain3[] = {&SetupModePreviewWD, &SetupNavigationPreviewWD, &SetupUnitsLangPreviewWD,
                      &SetupWindowsPreviewWD, &SetupOthersPreviewWD, &DistanceUnitsWD, &SetupWindowsBmpWD,
                      &Setup_3D_DisplayPreviewWD, &SetupDisplayPreviewWD, nullptr};
// The chains also name frames from outside the main and dialog tables, such as LogSubMenuWD here;
// a chain's frames need not come from one table.
WD* const Chain4[] = {&LogSubMenuWD, &TrackSubMenuWD, &MarkerSubMenuWD, &RouteSubMenuWD, nullptr};
WD* const Chain5[] = {&LogSaveWD, &TrackAutoSaveNameWD, &TrackSaveWD, &RouteFuelWD, &MarkerSaveAllWD, &RouteSaveWD,
                      nullptr};
WD* const Chain6[] = {&SetAltitudeHelpWD, &TrackSaveHelpWD, &RouteSpeedFuelHelpWD, &MarkerSaveAllHelpWD,
                      &RouteSaveHelpWD, nullptr};
// fe_InitializeGraphicItems recognises this array by its address and closes it to a ring:
// RouteCurrentHelpWD leads on to MarkerCurrentHelpWD.
WD* const Chain7[] = {&MarkerCurrentHelpWD, &SetupHelpMainWD, &CarNavigMenuItemWD, &RouteCurrentHelpWD, nullptr};
WD* const Chain8[] = {&LoadChartHelpWD, &RouteSpeedFuelWD, &MarkersUsedAvailableWD, nullptr};
WD* const Chain9[] = {&PLServWD, &PSG3PortWD, &PSG3PilotBook, &PsgDetalWD, &PortNamesWD, &GInfoWD, nullptr};
// Both frames come from the dialog table, and this chain is linked straight after that table is
// built instead of with the others.
WD* const Chain10[] = {&LocTimeWD, &SetZoomWD, nullptr};

} // namespace

// ---- The build order ----

const FeWindowEntry fe_MainWindows[] = {
    {&Battery_Saving_WD, &Battery_Saving_Info, kInitOnly}, {&Battery_Saving_HelpWD, &Battery_Saving_HelpInfo, kCreated},
    {&Battery_Icons_WD, &Battery_Icons_Info, kCreated}, {&Wait_WD, &Wait_Info, kInitOnly},
    {&Wait_HelpWD, &Wait_HelpInfo, kCreated}, {&KBLOCK_WD, &KBLOCK_Info, kCreated},
    {&DemoWD, &DemoInfo, kCreated}, {&FixStatusBarWD, &FixStatusBarInfo, kCreated},
    {&ShutDownWD, &ShutDownWinInitInfo, kCreated}, {&SetChartModeWD, &SetChartModeInfo, kInitOnly},
    {&WarningWD, &WarningInfo, kInitOnly}, {&LoDiChartWD, &LoDiChartInfo, kInitOnly},
    {&LdChartHlpWD, &LdChartHlpInfo, kCreated}, {&SatellitesWD, &SatellitesInfo, kInitOnly},
    {&GInfoWD, &GInfoInfo, kInitOnly}, {&LATInfoWD, &LATInfoInfo, kInitOnly},
    {&MainMenuWD, &MainMenuInfo, kCreated}, {&NewPortsWD, &NewPortsInfo, kCreated},
    {&PortNamesWD, &PortNamesInfo, kInitOnly}, {&SetupMainWD, &SetupMainInfo, kCreated},
    {&SetupMainHelpWD, &SetupMainHelpInfo, kCreated}, {&CarNavigMenuItemWD, &CarNavigMenuItemInfo, kCreated},
    {&SetupDisplayPreviewWD, &SetupDisplayPreviewInfo, kCreated},
    {&Setup_3D_DisplayPreviewWD, &Setup_3D_DisplayPreviewWinInitInfo, kCreated},
    {&SetupNavigationPreviewWD, &SetupNavigationPreviewInfo, kCreated},
    {&SetupUnitsLangPreviewWD, &SetupUnitsLangPreviewInfo, kCreated},
    {&SetupWindowsPreviewWD, &SetupWindowsPreviewInfo, kCreated},
    {&SetupOthersPreviewWD, &SetupOthersPreviewInfo, kCreated},
    {&Setup_3D_DisplayMainWD, &Setup_3D_DisplayMainWinInitInfo, kInitOnly},
    {&SetupNavigationMainWD, &SetupNavigationMainInfo, kInitOnly},
    {&SetupUnitsLangMainWD, &SetupUnitsLangMainInfo, kInitOnly},
    {&SetupWindowsMainWD, &SetupWindowsMainInfo, kInitOnly}, {&SetupWindowsBmpWD, &SetupWindowsBmpInfo, kCreated},
    {&SetupOthersMainWD, &SetupOthersMainInfo, kCreated}, {&SetupHelpMainWD, &SetupHelpMainInfo, kCreated},
    {&LoadChartHelpWD, &LoadChartHelpInfo, kCreated}, {&ChartInfoWD, &ChartInfoInfo, kCreated},
    {&DistanceUnitsWD, &DistanceUnitsWinInitInfo, kCreated}, {&RouteMenuWD, &RouteMenuInfo, kCreated},
    {&RouteSubMenuWD, &RouteSubMenuInfo, kCreated}, {&RouteCurrentListWD, &RouteCurrentListInfo, kInitOnly},
    {&RouteCurrentHelpWD, &RouteCurrentHelpInfo, kCreated}, {&RouteOldListWD, &RouteOldListInfo, kCreated},
    {&RouteSpeedWD, &RouteSpeedInfo, kCreated}, {&RouteFuelWD, &RouteFuelInfo, kCreated},
    {&RouteSpeedFuelWD, &RouteSpeedFuelInfo, kCreated}, {&RouteSpeedFuelHelpWD, &RouteSpeedFuelHelpInfo, kCreated},
    {&RouteSaveWD, &RouteSaveInfo, kCreated}, {&RouteSaveHelpWD, &RouteSaveHelpInfo, kCreated},
    {&MarkerMenuWD, &MarkerMenuInfo, kCreated}, {&MarkerSubMenuWD, &MarkerSubMenuInfo, kCreated},
    {&MarkersUsedAvailableWD, &MarkersUsedAvailableInfo, kCreated},
    {&MarkerCurrentListWD, &MarkerCurrentListInfo, kInitOnly},
    {&MarkerCurrentHelpWD, &MarkerCurrentHelpInfo, kCreated}, {&MarkerOldListWD, &MarkerOldListInfo, kCreated},
    {&MarkerSaveAllWD, &MarkerSaveAllInfo, kCreated}, {&MarkerSaveAllHelpWD, &MarkerSaveAllHelpInfo, kCreated},
    {&TrackMenuWD, &TrackMenuInfo, kCreated}, {&TrackSubMenuWD, &TrackSubMenuInfo, kCreated},
    {&TrackOldListWD, &TrackOldListInfo, kCreated}, {&TrackSaveWD, &TrackSaveInfo, kCreated},
    {&TrackSaveHelpWD, &TrackSaveHelpInfo, kCreated}, {&RTMOldListHelpWD, &RTMOldListHelpInfo, kCreated},
    {&OverZoomWD, &OverZoomInfo, kCreated}, {&EasyViewRangeWD, &EasyViewRangeInfo, kCreated},
    {&RangeWD, &RangeInfo, kCreated}, {&StoreRecallWD, &StoreRecallInfo, kInitOnly},
    {&SetNameWD, &SetNameInfo, kInitOnly}, {&StRecallHlpWD, &StRecallHlpInfo, kCreated},
    {&DynamicTCSpotWD, &DynamicTCSpotInfo, kCreated}, {&NavaidRoadWD, &NavaidRoadInfo, kCreated},
    {&MessageWD, &MessageInfo, kCreated}, {&LatitudeWD, &LatitudeInfo, kCreated},
    {&LongitudeWD, &LongitudeInfo, kCreated}, {&CalibDataWD, &CalibDataInfo, kInitOnly},
    {&HelpWpWD, &HelpWpInfo, kCreated}, {&HelpInsertWpWD, &HelpInsertWpInfo, kCreated},
    {&HelpDelMoveWpWD, &HelpDelMoveWpInfo, kCreated}, {&MarkSpotWD, &MarkSpotInfo, kCreated},
    {&MarkerWD, &MarkerWinInfo, kCreated}, {&HelpSetMarkWinWD, &HelpSetmarkWinInfo, kCreated},
    {&HlpPortWD, &HlpPortInfo, kCreated}, {&GotoNearObjWD, &GotoNearObjInfo, kCreated},
    {&GNHelpObjWD, &GNHelpObjInfo, kCreated},
};
// Taken here because the header declares the array without a size; other files can only learn its
// length through this count.
const int32_t fe_MainWindowCount = static_cast<int32_t>(std::size(fe_MainWindows));

// LocTimeWD must stay in this table: its entry triggers the WN_TFSelectAtInit call in
// fe_InitializeGraphicItems.
const FeWindowEntry fe_DialogWindows[] = {
    {&LocTimeWD, &LocTimeInfo, kInitOnly}, {&SetZoomWD, &SetZoomInfo, kInitOnly}, {&SetGpsWD, &SetGpsInfo, kCreated},
    {&GotoLatLonObjWD, &GotoLatLonObjInfo, kInitOnly}, {&HlpGotoLatLonObjWD, &HlpGotoLatLonObjInfo, kCreated},
    {&BackLightWD, &BackLightInfo, kCreated}, {&BackLightBarWD, &BackLightBarInfo, kCreated},
};
const int32_t fe_DialogWindowCount = static_cast<int32_t>(std::size(fe_DialogWindows));


// Chain n sits at index n - 1. Chain10 must remain last, since the final linking loop stops one
// short of the end to leave it out.
WD* const* const fe_WindowChains[FE_CHAINS] = {fe_WindowChain1, Chain2, Chain3, Chain4, Chain5,
                                               Chain6, Chain7, Chain8, Chain9, Chain10};

// Searches the three tables by frame address and then the frames that have no table entry. It
// reads only static data, so an answer does not show that the frame has already been built.
const WinInitInfo* fe_WindowDescriptor(const WD* frame)
{
    using Step = std::pair<const FeWindowEntry*, int32_t>;
    for (const auto& [entries, count] : {Step{fe_MainWindows, fe_MainWindowCount},
                                         Step{fe_DialogWindows, fe_DialogWindowCount},
                                         Step{fe_ServiceWindows, fe_ServiceWindowCount}}) {
        for (int32_t i = 0; i < count; ++i) {
            if (entries[i].frame == frame) {
                return entries[i].info;
            }
        }
    }
    // LabGotoNearWD and GotoWptWD are built directly in fe_SUB_DrawAllObjects, so the tables do
    // not list them. A frame built outside the tables needs its own case here.
    if (frame == &LabGotoNearWD) {
        return &LabGotoNearInfo;
    }
    if (frame == &GotoWptWD) {
        return &GotoWptInfo;
    }
    if (frame == &ManShipCurWD) {
        return &ManShipCurInfo;
    }
    return nullptr;
}

// ---- Building ----

void fe_DescribeWidgets(WinInitInfo* info, int32_t kind, int32_t count, const void* init, Widget* widgets,
                        void* controls)
{
    // Leaves the kind's slot as it was, so the descriptor should start out zeroed, as describe
    // makes it.
    if (count == 0) {
        return;
    }
    // The four arrays are parallel and share this position. It is used unchecked, so kind must be
    // one that win_PositionOf can place. A second call for the same kind replaces the first.
    const int p = win_PositionOf(kind);
    info->counts[p] = count;
    info->initArrays[p] = init;
    info->widgetArrays[p] = widgets;
    info->controlArrays[p] = controls;
}

// Draws both pictures before handing over their address, so the table never refers to unfinished
// pixels.
KtxStatus fe_InstallKeyPictures()
{
    drawKey(KeyPictures, "PAGE");
    drawKey(KeyPictures + kKeyBytes, "GOTO");
    WinAddBitmap table{FE_KEY_PICTURE_TABLE, KeyPictures, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, kKeyBytes,
                       kKeyBytesPerRow};
    const KtxStatus added = WN_AddBitMapTable(&table);
    if (ktx_IsFatal(added)) {
        return added;
    }
    // The depth is set for the table just added and must match drawKey's packing of two pixels to
    // a byte.
    return gr_SetBmpColorDepth(FE_KEY_PICTURE_TABLE, 4);
}

// Gives a context its starting state: font, pattern and bitmap types, zooms of 1 and replace mode.
KtxStatus fe_InitGC(GrContext* context, int32_t width, int32_t height, uint32_t* pixels)
{
    KtxStatus result = gr_InitGC(context, width, height, pixels);
    // Each call runs only while no fatal status has occurred. The status of the last call made is
    // returned, so an earlier non-fatal warning is overwritten by the next result.
    auto step = [&result](auto call) {
        if (!ktx_IsFatal(result)) {
            result = call();
        }
    };
    step([&] { return gr_SetFontType(context, 2); });
    step([&] { return gr_SetFontDirection(context, 0); });
    step([&] { return gr_SetFontZoom(context, 1, 1); });
    step([&] { return gr_SetPatternType(context, 0); });
    step([&] { return gr_SetPatternZoom(context, 1, 1); });
    step([&] { return gr_SetPatternIndex(context, 0); });
    step([&] { return gr_SetBitmapType(context, 0); });
    step([&] { return gr_SetBitmapZoom(context, 1, 1); });
    step([&] { return gr_SetGMode(context, GR_MODE_REPLACE); });
    step([&] { return gr_SetPatternStatus(context, 0); });
    return result;
}

// Does nothing, but its success is the starting status for fe_InitializeGraphicItems.
KtxStatus fd_InitAllGraphicsContext() { return KTX_SUCCESS; }

KtxStatus fd_AttachAllGraphicsContext() { return KTX_SUCCESS; }

KtxStatus fe_SUB_AttachAllGraphicsContext() { return KTX_SUCCESS; }

// Needs MarkerWD and GotoLatLonObjWD from the tables, so it has to run after both tables are
// built. It also builds two further frames itself.
KtxStatus fe_SUB_DrawAllObjects()
{
    const char spaces[kMarkerNameSpaces + 1] = "        ";
    KtxStatus result = WN_TFSetTextString(&MarkerWD, 0, spaces, &scrfull);
    auto step = [&result](auto call) {
        if (!ktx_IsFatal(result)) {
            result = call();
        }
    };
    step([] { return WN_DASetGMode(&MarkerWD, 0, GR_MODE_XOR, &scrfull); });
    step([] { return WN_WinCreate(&LabGotoNearWD, &LabGotoNearInfo); });
    step([] { return WN_WinInit(&GotoWptWD, &GotoWptInfo); });
    // Acts on a field of GotoWptWD, hence directly after that window's initialisation.
    step([] { return WN_TFSelectAtInit(&GotoWptWD, 0, 1, &scrfull); });
    // The dialog table only initialises GotoLatLonObjWD, so its graphics control is obtained here,
    // ahead of the calls that fill its fields.
    step([] { return WN_WinGetGCControl(&GotoLatLonObjWD); });
    step([] {
        WinValue zero{.number = 0.0};
        return WN_TFSetValue(&GotoLatLonObjWD, 0, &zero, &scrfull);
    });
    step([] {
        WinLimits limits{kLatLonLimitHigh, kLatLonLimitLow};
        return WN_TFSetLimitValue(&GotoLatLonObjWD, 0, &limits, &scrfull);
    });
    step([] {
        WinValue zero{.number = 0.0};
        return WN_TFSetValue(&GotoLatLonObjWD, 1, &zero, &scrfull);
    });
    return result;
}

// Returns at the first fatal status of a checked step and leaves what was already built in place.
// In that case chains 1 to 9 stay unlinked.
KtxStatus fe_InitializeGraphicItems()
{
    KtxStatus result = fd_InitAllGraphicsContext();
    auto step = [&result](auto call) {
        if (!ktx_IsFatal(result)) {
            result = call();
        }
    };
    step([] {
        WinVideoMode mode{FE_SCREEN_WIDTH, FE_SCREEN_HEIGHT, nullptr};
        return WN_SetVideoMode(&mode, &scrfull);
    });
    step(fe_InitBkgndWin);
    step(fe_InitChartRotateWin);
    // The calls below are not wrapped in step and would run even after a failure, so the status
    // has to be tested here.
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The pop-ups' results go to Handle_Error and not into result, so the steps that follow do not
    // depend on them.
    Handle_Error(ObjInfo_Init());
    Handle_Error(Details_Init());
    Handle_Error(AbbrvStingWin_Init());
    Handle_Error(OperationInProgress_Init());
    Handle_Error(Ports_PopUPWin_Init());

    step(fe_InstallKeyPictures);
    step(fe_InstallSetupKeyIcons);
    step([] { return buildAll(fe_MainWindows, fe_MainWindowCount, &SetNameWD, setUpSetName); });
    step(fe_InitWinESGraph);
    // buildAll for the dialog windows is called outside step, so an earlier fatal status must
    // leave the function before it.
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The dialog windows' results are not examined.
    buildAll(fe_DialogWindows, fe_DialogWindowCount, &LocTimeWD,
             [] { return WN_TFSelectAtInit(&LocTimeWD, 0, 1, &scrfull); });
    // Runs whatever became of the dialog windows, since linking only writes pointers in the frames
    // themselves.
    linkChain(Chain10, false);

    // With a null `after` no frame is singled out; the lambda is there only because buildAll
    // requires a follow-up.
    step([] { return buildAll(fe_ServiceWindows, fe_ServiceWindowCount, nullptr, [] { return KTX_SUCCESS; }); });
    step(fe_SUB_AttachAllGraphicsContext);
    step(fe_SUB_DrawAllObjects);
    step(tca_InitAllObjects);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Covers indexes 0 to 8. Linking is left until every step that can return early has passed.
    for (int chain = 0; chain < FE_CHAINS - 1; ++chain) {
        linkChain(fe_WindowChains[chain], fe_WindowChains[chain] == Chain7);
    }
    return result;
}

// ---- Helpers ----

KtxStatus fe_RefreshWindow(WD* window)
{
    // Refreshes twice, first with WIN_REFRESH_AT_ONCE and then without flags. The second pass is
    // skipped after a fatal first one, whose milder results are otherwise dropped.
    const KtxStatus result = WN_WinRefresh(window, WIN_REFRESH_AT_ONCE, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_WinRefresh(window, 0, &scrfull);
}

KtxStatus fe_WD_OpenWin(WD* window, int32_t x, int32_t y) { return WN_WinOpen(window, x, y, &scrfull); }

// Sets the focus on the window itself before closing it. If that fails fatally, WN_WinClose is not
// called.
KtxStatus fe_WD_CloseWin(WD* window, int32_t x, int32_t y)
{
    const KtxStatus focused = WN_SetFocus(window, WFR_FOCUS_WINDOW, WK_WINDOW, 0);
    if (ktx_IsFatal(focused)) {
        return focused;
    }
    return WN_WinClose(window, x, y, &scrfull);
}

// Writes the unit first and the value second, so a fatal error on the label leaves the field
// unchanged. With unitLabel 2, field 0 and bad 1, label 2 receives unitCode and field 0 is marked
// bad.
KtxStatus fe_WD_UpdateValAndUnit(WD* window, double value, int32_t field, int32_t unitCode, int32_t unitLabel,
                                 int32_t labelKind, int32_t bad)
{
    KtxStatus result = KTX_SUCCESS;
    // A negative unitLabel means that there is no unit to write. Any labelKind other than
    // WK_LANG_LABEL is treated as a text label.
    if (unitLabel >= 0) {
        result = labelKind == WK_LANG_LABEL ? WN_LLSetLangCode(window, unitLabel, unitCode, &scrfull)
                                            : WN_TLSetTextCode(window, unitLabel, unitCode, &scrfull);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // With neither label nor field there is nothing to show, and the initial success is returned.
    if (unitLabel < 0 && field < 0) {
        return result;
    }
    // Only the exact value 1 marks the field as bad, and value is then ignored; any other number
    // shows the value.
    if (bad == 1) {
        return WN_UFBadValue(window, field, &scrfull);
    }
    WinValue shown{.number = value};
    return WN_UFUpdate(window, field, &shown, &scrfull);
}
