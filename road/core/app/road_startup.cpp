// Start-up steps of the road program and its fatal-signal handler.
#include "road/core/app/road_startup.h"
#include "road/mapreader/ChartFiles.h"

#include "platform/host.h"
#include "road/core/devices.h"
#include "road/core/keypad_thread.h"
#include "road/core/rvx_langtables.h"
#include "road/gui/CPopupMenuWin.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/wm_windows.h"
#include "road/render/render_neighbours.h"
#include "ui/fonts.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/win_drawarea.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

#include <execinfo.h>
#include <sys/reboot.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Brings up the devices, the window toolkit and the windows in separate steps, each stopping at
// its first fatal result and returning it. The map window is described by file-level structures,
// built over them in create_windows and shown by open_map_window, so those two must run in that
// order, after init_window_libraries. The signal handler prints a backtrace, shows a message box
// and restarts the device; it uses the box that create_windows makes.
constexpr uint32_t kSuccess = 0x80000000u;
constexpr int32_t kScreenWidth = 240;
constexpr int32_t kScreenHeight = 320;
constexpr uint32_t kChartAreaAttributes = 0x02000004;
constexpr int kSerialFailed = 15;
// Also handed back by init_nav_libs as its own result, where it counts as fatal because its top
// four bits are zero.
constexpr int kKeypadFailed = 3;
constexpr int kGpsPort = 1;
constexpr int kBacktraceDepth = 1024;
constexpr unsigned kRestartSeconds = 2;
// One second longer than the box is held, so the ordinary restart comes first unless showing the
// box takes too long.
constexpr unsigned kRestartGuardSeconds = 3;

// A result is fatal when its top four bits are zero: 0 and 3 are, 0x80000000 is not. This is the
// same bound as kFailureLimit in the key dispatch.
bool fatal(uint32_t result) { return (result & 0xF0000000u) == 0; }

// ---- The map window frame ----

WnInit mapWindowInit()
{
    WnInit wn{};
    wn.width = kScreenWidth;
    wn.height = kScreenHeight;
    wn.plain[0] = 257;
    wn.usePattern = 1;
    return wn;
}
const WnInit kMapWindowScreen = mapWindowInit();
// Two 16-bit pixels to a word: 240 * 320 / 2 = 38400 words for the whole screen.
uint32_t mapWindowPixels[kScreenWidth * kScreenHeight / 2];
// This and the next three objects are static because mapWindowInfo holds their addresses, which
// must outlive the call that fills it in.
DrawAreaInit mapChartInit;
Widget mapChartWidget;
ChartAreaControl mapChartControl;
WinInitInfo mapWindowInfo;

void describeMapWindow()
{
    mapChartInit = DrawAreaInit{{0, 0, MAP_RASTER_SIZE, MAP_RASTER_SIZE, kChartAreaAttributes, 0, 0xFFFF}, 0, 0, 0, 0,
                                0xFFFE, 0};
    mapWindowInfo = WinInitInfo{};
    // The counts and the three arrays are parallel, indexed by the position of the widget kind;
    // all of them need the same p. The other kinds keep the zero count set by the reset above.
    const int p = win_PositionOf(WK_CHART_AREA);
    mapWindowInfo.counts[p] = 1;
    mapWindowInfo.pixelArea = mapWindowPixels;
    mapWindowInfo.windowInit = &kMapWindowScreen;
    mapWindowInfo.initArrays[p] = &mapChartInit;
    mapWindowInfo.widgetArrays[p] = &mapChartWidget;
    mapWindowInfo.controlArrays[p] = &mapChartControl;
}

// ---- Fatal signals ----

const char* signalName(int signal)
{
    // Names exactly the signals that install_signal_handlers hooks; a signal added there needs a
    // case here, or the handler prints no name for it.
    switch (signal) {
    case SIGHUP: return "SIGHUP";
    case SIGTRAP: return "SIGTRAP";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGSEGV: return "SIGSEGV";
    default: return nullptr;
    }
}

// Writes straight to the descriptor, without the buffering of stdio; the result is dropped, as the
// handler could do nothing about a failure.
void writeText(int fd, const char* text) { (void)!write(fd, text, std::strlen(text)); }

// Runs when the alarm set by fatal_signal_handler goes off; unlike the ordinary path it does not
// call sync first.
void restartNow(int) { host_RebootFromSignal(RB_AUTOBOOT); }

} // namespace

WD g_MapWindow;
GrContext g_MapRasterGC;
// Holds the map picture as 16-bit pixels, two to a word; g_MapRasterGC draws into it and is
// attached to the chart area.
uint32_t g_MapRaster[MAP_RASTER_SIZE * MAP_RASTER_SIZE / 2];

KtxStatus map_window_event(int32_t code, void* input)
{
    return wfr_ProcessEvent(&g_MapWindow, code, input, nullptr, &scrfull);
}

// Returns 0 when the copy library or the serial port fails and 3 when the keypad does, all fatal
// by the test above, so a caller can treat them alike. The keymaps are set only once the keypad is
// open.
uint32_t init_nav_libs()
{
    if (Smartcpy_Init() != 0) {
        std::printf("failed initializing smart cpy");
        return 0;
    }
    if (sys_SD_Open(kGpsPort, SdSerialParameters{4800, 48, 0, 0, 0, 1, '\n'}) == kSerialFailed) {
        std::fprintf(stderr, "SD_Initialize fail: %s\n", std::strerror(errno));
        return 0;
    }
    if (sys_KB_Open() == kKeypadFailed) {
        std::printf("failed initializing keyboard");
        return kKeypadFailed;
    }
    // Both lists end with -1 and begin with the same thirteen codes. Keys 47 and 71, which the
    // window key dispatch treats specially, are in listA only.
    static const int listA[] = {78, 74, 77, 75, 72, 80, 28, 45, 45, 49, 50, 22, 23, 47, 71, -1};
    static const int listB[] = {78, 74, 77, 75, 72, 80, 28, 45, 45, 49, 50, 22, 23, -1};
    keypad_set_keymap(0, 0, listA);
    keypad_set_keymap(60, 300, listB);
    sys_Set_LCD_mode(1);
    switch_display_on();
    return kSuccess;
}

uint32_t init_window_libraries()
{
    // Called without a window here, to start the library itself; create_windows calls it again
    // with the map window.
    uint32_t result = WN_WinInit(nullptr, nullptr);
    static const uint8_t* const tables[] = {RvxEnglishTable, RvxItalianTable, RvxFrenchTable, RvxGermanTable,
                                            RvxSpanishTable, RvxDanishTable,  RvxDutchTable,  RvxFinnishTable,
                                            RvxSwedishTable, RvxNorwegianTable};
    for (const uint8_t* strings : tables) {
        // Tested before each table is added, so the result of the last one is left to the checks
        // after the loop.
        if (fatal(result)) {
            return result;
        }
        WinStringTable table{strings, 405};
        result = WN_AddLangTable(&table);
    }
    if (!fatal(result)) {
        WinStringTable codes{RvxCodeTable, RVX_CODE_TEXTS};
        result = WN_SetCodeTable(&codes);
    }
    if (!fatal(result)) {
        result = install_fonts();
    }
    if (!fatal(result)) {
        WinVideoMode mode{kScreenWidth, kScreenHeight, nullptr};
        result = WN_SetVideoMode(&mode, &scrfull);
    }
    if (!fatal(result)) {
        result = install_bitmaps();
    }
    if (!fatal(result)) {
        result = install_patterns();
    }
    if (!fatal(result)) {
        result = InitializeIIToolkit();
    }
    return result;
}

// Builds the map window, then all the others, hidden or not, so that later code finds them made.
// The order of the calls matters where one window shares or opens another.
uint32_t create_windows()
{
    describeMapWindow();
    WN_WinInit(&g_MapWindow, &mapWindowInfo);
    uint32_t result = gr_InitGC(&g_MapRasterGC, MAP_RASTER_SIZE, MAP_RASTER_SIZE, g_MapRaster);
    if (!fatal(result)) {
        // The attach and detach events below name no widget; the focus set here directs them to
        // the chart area.
        result = WN_SetFocus(&g_MapWindow, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0);
    }
    if (!fatal(result)) {
        result = wfr_ProcessEvent(&g_MapWindow, WEV_AttachGC, &g_MapRasterGC, nullptr, &scrfull);
    }
    // Taken out of the frame, so that the area's picture is shown on the
    // screen itself: in the frame, an area with a context of its own never
    // reaches the screen.
    if (!fatal(result)) {
        result = wfr_ProcessEvent(&g_MapWindow, WEV_DetachWin, nullptr, nullptr, &scrfull);
    }
    if (!fatal(result)) {
        result = WN_WinGetGCControl(&g_MapWindow);
    }
    if (!fatal(result)) {
        // A view of 240 x 320 at the origin of the raster, the size of the screen.
        ChShuttle shuttle{0, 0, kScreenWidth, kScreenHeight, {0, 0}, 0};
        result = WN_CHSetShuttle(&g_MapWindow, &shuttle, &scrfull);
    }
    if (fatal(result)) {
        return result;
    }
    // The windows of the window layer; the results of the calls marked "not
    // examined" are dropped.
    auto step = [&result](uint32_t value) {
        if (!fatal(result)) {
            result = value;
        }
    };
    auto unexamined = [](uint32_t) {};
    // The five popup menus share one toolkit window, which each one creates
    // as it is built: all are built now, before any is shown. One built
    // while another is shown would create the window again under it, and
    // the shown one's hiding would then leave it on the screen.
    for (int32_t popup = WINID_POPUP_MENU_1; popup <= WINID_POPUP_MENU_5; ++popup) {
        wm_PopupMenu(popup - WINID_POPUP_MENU_1);
    }
    // Fetched here, but initialised only after the panels; its Init must come before wm_Win3Create
    // in sequence1.
    CWin* win3 = wm_WindowObject(WINOBJ_WIN3);
    unexamined(wm_Win36Create());
    step(wm_Win25Create());
    if (fatal(result)) return result;
    unexamined(wm_GotoMenuCreate());
    step(wm_CursorPanelCreate());
    if (!fatal(result)) step(wm_TripSummaryPanelCreate());
    if (!fatal(result)) step(wm_ToolTipPanelCreate());
    if (!fatal(result)) step(wm_SatellitePageCreate());
    if (fatal(result)) return result;
    win3->Init(nullptr, nullptr, 0, 133, &scrfull);
    // The display page is created with the setup menu that opens it: no
    // other step creates its frame.
    uint32_t (*const sequence1[])() = {wm_Win3Create, wm_Win10Create, wm_Win4CreatePanel, wm_Win5Create};
    // No test in this loop: all four are created even if one fails, and the first fatal result
    // then stops what follows.
    for (auto create : sequence1) {
        step(create());
    }
    for (enumWINOBJECT which : {WINOBJ_SEARCH1, WINOBJ_SEARCH2, WINOBJ_SEARCH3}) {
        if (!fatal(result)) step(wm_WindowObject(which)->Create());
    }
    uint32_t (*const sequence2[])() = {wm_Win6Create, wm_Win8CreatePanel, wm_Win7Create};
    for (auto create : sequence2) {
        if (!fatal(result)) step(create());
    }
    if (!fatal(result)) step(wm_WindowObject(WINOBJ_CITY)->Create());
    if (!fatal(result)) step(wm_Win19Create());
    for (enumWINOBJECT which : {WINOBJ_WIN33, WINOBJ_WIN41, WINOBJ_MSGBOX}) {
        if (!fatal(result)) step(wm_WindowObject(which)->Create());
    }
    uint32_t (*const sequence3[])() = {wm_Win4Create,  wm_Win8Create,     wm_DateTimeCreate,   wm_Win0Create,
                                       wm_Win34Create, wm_NavNoDestPanelCreate, wm_NearPoiPanelCreate, wm_NoticeCreate, wm_MsgBoxInit,
                                       wm_Win32Create, wm_Win27Create,    wm_FixedPanelCreate, wm_Win31Create,
                                       wm_PointPanelCreate, wm_MapScaleCreate, wm_ProgressCreate, wm_SafePanelCreate,
                                       wm_SchematicPanelCreate, wm_PathPanelCreate, wm_Win7PanelCreate,
                                       wm_NoFixMsgCreate, wm_BatteryPanelCreate, wm_KeyLockPanelCreate};
    // After a fatal result the loop runs on without calling anything, so windows later in the list
    // are not created.
    for (auto create : sequence3) {
        if (!fatal(result)) step(create());
    }
    for (enumWINFRAME frame : {WINFRAME_GOTO_ADDRESS, WINFRAME_COUNTRY, WINFRAME_WIN43}) {
        if (!fatal(result)) step(wm_CreateFrame(frame));
    }
    if (!fatal(result)) step(wm_Win49Create());
    if (!fatal(result)) step(wm_WindowObject(WINOBJ_WIN48)->Create());
    if (!fatal(result)) step(wm_CompassCreate());
    if (!fatal(result)) step(wm_WindowObject(WINOBJ_WIN44)->Create());
    if (!fatal(result)) step(wm_Win45Create());
    if (!fatal(result)) step(wm_Win34CreatePanel());
    if (fatal(result)) return result;
    unexamined(wm_RouteInfoPanelCreate());
    // Five instances, one for each of the modes 3 to 7 that the key dispatch passes as mode - 3.
    // Init comes before Create and only the result of Create can end the loop.
    for (int instance = 0; instance < 5 && !fatal(result); ++instance) {
        unexamined(wm_Win47Init(instance, 190));
        result = wm_Win47Create(instance);
    }
    // Two instances: the key dispatch uses 0 for mode 4 and 1 for modes 5 to 7.
    for (int instance = 0; instance < 2 && !fatal(result); ++instance) {
        unexamined(wm_Win46Init(instance, 230));
        result = wm_Win46Create(instance);
    }
    if (!fatal(result)) {
        result = wm_ShutdownWinCreate();
    }
    return result;
}

uint32_t open_map_window()
{
    // Needs the window that create_windows has initialised. The focus is set again because the
    // show event, too, names no widget.
    uint32_t result = WN_WinOpen(&g_MapWindow, 0, 0, &scrfull);
    if (!fatal(result)) {
        result = WN_SetFocus(&g_MapWindow, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0);
    }
    if (!fatal(result)) {
        // The chart area stands on the screen on its own with the picture
        // as its context (a second opening finds it shown already).
        static_cast<void>(wfr_ProcessEvent(&g_MapWindow, WEV_Show, nullptr, nullptr, &scrfull));
        result = WN_CHSetShowInvFlag(&g_MapWindow, 1);
    }
    return result;
}

void fatal_signal_handler(int signal, siginfo_t*, void*)
{
    // Only async-signal-safe calls: the signal may have come from inside the
    // allocator or the buffered output.
    void* addresses[kBacktraceDepth];
    // The address array, 1024 pointers, lies on the stack of the thread that took the signal,
    // since no alternate stack is asked for; a greater depth costs that thread's stack.
    const int depth = backtrace(addresses, kBacktraceDepth);
    if (const char* name = signalName(signal)) {
        writeText(STDOUT_FILENO, name);
        writeText(STDOUT_FILENO, "\n");
    }
    // Chosen over backtrace_symbols because it writes to the descriptor and does not allocate its
    // text with malloc.
    backtrace_symbols_fd(addresses, depth, STDOUT_FILENO);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGSEGV, SIG_DFL);
    // The box may block inside the toolkit: the alarm restarts the device
    // in any case.
    ::signal(SIGALRM, restartNow);
    // Must be armed before the box is shown. If showing takes half a second, the sleep ends at
    // about 2.5 seconds and the restart below wins; if it hangs, the alarm restarts at 3.
    alarm(kRestartGuardSeconds);
    wm_MsgBoxShowHide(1);
    const MSGBOXREQUEST box{2, {173, 176, 0, 0, 0}, 180};
    wm_MsgBoxShowRequest(&box, 0);
    sleep(kRestartSeconds);
    // Flushes file data to the card or disk before the restart, which would otherwise lose what is
    // still in memory.
    sync();
    host_RebootFromSignal(RB_AUTOBOOT);
}

void install_signal_handlers()
{
    struct sigaction action{};
    // Only a warning: the structure was zeroed above. With the empty mask, no signal but the one
    // being handled is blocked during the handler.
    if (sigemptyset(&action.sa_mask) != 0) {
        writeText(STDERR_FILENO, "Warning, sigemptyset failed.\n");
    }
    action.sa_sigaction = fatal_signal_handler;
    // SA_SIGINFO is what selects the three-argument handler stored in sa_sigaction; without it the
    // system would use the one-argument form.
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    static const struct {
        int signal;
        const char* message;
    } kSignals[] = {
        {SIGHUP, "Couldn't install SIG handler1.\n"},  {SIGTRAP, "Couldn't install SIG handler5.\n"},
        {SIGABRT, "Couldn't install SIG handler6.\n"}, {SIGFPE, "Couldn't install SIG handler8.\n"},
        {SIGSEGV, "Couldn't install SIG handler11.\n"},
    };
    for (const auto& entry : kSignals) {
        // One handler that cannot be installed ends the program with status 1, so start-up never
        // goes on with only some of them in place.
        if (sigaction(entry.signal, &action, nullptr) != 0) {
            writeText(STDERR_FILENO, entry.message);
            writeText(STDERR_FILENO, "Exiting.\n");
            std::exit(1);
        }
    }
}
