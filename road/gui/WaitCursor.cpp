// The wait cursor: a 32 x 32 symbol in the middle of the screen that fills
// clockwise with twelve pieces, drawn by its own thread.
#include "road/gui/WaitCursor.h"

#include "road/core/app/road_bitmaps.h"
#include "road/core/app_threads.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

#include <semaphore.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Animates a small symbol on a separate thread, so that it keeps moving while the caller works.
// wm_WaitCursorStart must come first, as it sets up the semaphores, the thread and the frame;
// wm_WaitCursorInit then registers the cursor object and starts the first run. A run posts
// runRequest, the thread shows the cursor and redraws it until running is cleared, then hides it
// and posts runDone, for which wm_WaitCursorStop waits.
constexpr int16_t kCursorX = 104;
// On a 240 x 320 screen the symbol is centred: (240 - 32) / 2 = 104 and (320 - 32) / 2 = 144.
constexpr int16_t kCursorY = 144;
constexpr int32_t kSide = 32;
constexpr uint16_t kWhite = 0xFFFF;
constexpr int16_t kPieces = rvxbmp::kWaitPieces;
constexpr int32_t kFirstBitmap = rvxbmp::kWaitFirstPiece;
constexpr int kPiecesPerQuadrant = 3;
constexpr useconds_t kStep = 100000;
// The corners of the four 16 x 16 quadrants, clockwise from the upper right with y counted
// upwards. Twelve pieces at three a quadrant use indexes 0 to 3.
constexpr int32_t kQuadrants[4][2] = {{16, 16}, {16, 0}, {0, 0}, {0, 16}};

const WnInit kWindow = panel_Window(0, 0, kSide, kSide, kWhite);
const DrawAreaInit kArea{{0, 0, kSide, kSide, 0x01000001u, kWhite, 0x0000}, kWhite, kWhite, kWhite, kWhite, kWhite,
                         0x0000};
uint32_t pixels[kSide * kSide / 2];
Widget areaWidget;
DrawAreaControl areaControl;
WinInitInfo info;
WD frame;

sem_t runRequest;
sem_t runDone;
// Guards running and current, which the cursor thread and the callers share.
std::mutex runningLock;
int running = 0;
// Null until wm_WaitCursorInit. The object belongs to the caller and must outlive its use by the
// thread.
CWaitCursorWin* current = nullptr;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_DRAW_AREA, 1, &kArea, &areaWidget, &areaControl);
    return &info;
}

int isRunning()
{
    std::lock_guard<std::mutex> lock(runningLock);
    return running;
}

[[gnu::noinline]] CWaitCursorWin* currentCursor()
{
    std::lock_guard<std::mutex> lock(runningLock);
    return current;
}

void waitOn(sem_t* semaphore)
{
    // A signal can interrupt sem_wait with EINTR; without the retry that would pass for a post.
    while (sem_wait(semaphore) != 0 && errno == EINTR) {
    }
}

[[gnu::noinline]] void animate(CWaitCursorWin* cursor)
{
    // When the cursor cannot be shown the drawing is skipped, but the post below is still made, so
    // wm_WaitCursorStop is not left waiting.
    if (!ktx_IsFatal(cursor->Show()) && cursor->IsShown()) {
        cursor->frames = 1;
        for (;;) {
            // A fatal step ends the loop with running still 1, so wm_WaitCursorRun posts no new
            // request until wm_WaitCursorStop has cleared it.
            if (ktx_IsFatal(wm_WaitCursorDrawStep(cursor))) {
                break;
            }
            usleep(kStep);
            // Looked at only after the sleep, so a stop can take about one 100 ms step to be
            // noticed.
            if (isRunning() != 1) {
                break;
            }
        }
    }
    // Hidden before the post, so that the cursor has been taken down when wm_WaitCursorStop
    // returns.
    cursor->Hide();
    sem_post(&runDone);
}

// The thread is cancelled while it waits for a request: the objects of the
// steps live in frames of their own (never inlined), so that the cancelled
// frames hold none.
void* waitCursorThread(void*)
{
    for (;;) {
        waitOn(&runRequest);
        CWaitCursorWin* cursor = currentCursor();
        if (cursor != nullptr) {
            animate(cursor);
        } else {
            sem_post(&runDone);
        }
    }
    return nullptr;
}

} // namespace

uint32_t wm_WaitCursorStart()
{
    // Both start at 0 and must exist before the thread, which waits on runRequest at once.
    sem_init(&runRequest, 0, 0);
    sem_init(&runDone, 0, 0);
    if (create_thread_in_slot(SLOT_WAIT_CURSOR, PRIORITY_OTHER, waitCursorThread, nullptr) != 0) {
        std::printf("failed creating wait cursor thread \n");
        std::exit(0);
    }
    return WN_WinCreate(&frame, describe());
}

bool wm_WaitCursorIsShown()
{
    const CWaitCursorWin* cursor = currentCursor();
    return cursor != nullptr && cursor->IsShown();
}

uint32_t wm_WaitCursorInit(CWaitCursorWin* cursor)
{
    *cursor = CWaitCursorWin{};
    cursor->Init(&frame, &info, kCursorX, kCursorY, &scrfull);
    const KtxStatus result = cursor->Create();
    {
        // Set after Create and before the run is requested, so that the woken thread finds a
        // finished cursor.
        std::lock_guard<std::mutex> lock(runningLock);
        current = cursor;
    }
    wm_WaitCursorRun();
    return result;
}

uint32_t wm_WaitCursorRun()
{
    {
        // Testing and setting under one lock lets only one of two simultaneous callers post a
        // request.
        std::lock_guard<std::mutex> lock(runningLock);
        if (running == 1) {
            return KTX_SUCCESS;
        }
        running = 1;
    }
    sem_post(&runRequest);
    return KTX_SUCCESS;
}

uint32_t wm_WaitCursorStop()
{
    int requested = 0;
    {
        std::lock_guard<std::mutex> lock(runningLock);
        // Reading and clearing together means that only one caller sees the 1 and waits for the
        // single post; a second stop returns at once.
        requested = running;
        running = 0;
    }
    // Every request gets its one post; without one there is nothing to wait
    // for.
    if (requested == 1) {
        waitOn(&runDone);
    }
    return KTX_SUCCESS;
}

uint32_t wm_WaitCursorCancel()
{
    cancel_thread_in_slot(SLOT_WAIT_CURSOR);
    return KTX_SUCCESS;
}

uint32_t wm_WaitCursorDrawStep(CWaitCursorWin* cursor)
{
    WD* area = cursor->Frame();
    KtxStatus result = cursor->Refresh(0);
    if (!ktx_IsFatal(result)) {
        result = WN_DASetGMode(area, 0, 0, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DAClearAll(area, 0, &scrfull);
    }
    WinTransparency transparent{1, kWhite};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetTransparency(area, 0, &transparent);
    }
    // With frames at 7, pieces 0 to 2 go to (16, 16), 3 to 5 to (16, 0) and piece 6 to (0, 0).
    for (int16_t i = 0; i < cursor->frames && !ktx_IsFatal(result); ++i) {
        const int32_t* at = kQuadrants[i / kPiecesPerQuadrant];
        DaBitmap bitmap{rvxbmp::kFlagTable, static_cast<uint8_t>(kFirstBitmap + i), 1, 1};
        result = WN_DADrawBitmap(area, 0, at[0], at[1], &bitmap, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        // Refresh(1) follows the Refresh(0) above on failure too; the first error is returned and
        // frames stays as it was.
        cursor->Refresh(1);
        return result;
    }
    result = cursor->Refresh(1);
    if (!ktx_IsFatal(result)) {
        // Runs from 1 to 12 and round again: 11 gives 12, and 12 % 12 + 1 gives 1.
        cursor->frames = static_cast<int16_t>(cursor->frames % kPieces + 1);
    }
    return result;
}
