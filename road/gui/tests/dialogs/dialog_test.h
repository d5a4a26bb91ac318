// The dialogs' tests: the sub-view fixture's toolkit, fonts and recording
// controller, the application queue, and a tick clock for the time-out
// thread that lets through only the ticks a test grants.
#pragma once

#include "road/core/app_threads.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/tests/subviews/subview_test.h"

#include <sys/msg.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// What the dialogs ask outside themselves: window 8's page shown.
struct DialogCalls {
    bool win8Shown = false;
    // The refresh modes asked of any window.
    std::vector<int32_t> refreshes;
    // When not 0, what every text field's new text answers instead of the
    // toolkit.
    uint32_t textFieldFailure = 0;
};
DialogCalls& Dialogs();

// The time-out thread's clock: each tick waits until a test grants it.
class TickClock {
public:
    static void Install();
    // Lets n more ticks pass and waits until they have been taken, or for
    // the time given; those not taken by then are withdrawn.
    static void Advance(int32_t ticks, std::chrono::milliseconds wait = std::chrono::seconds(5));
    // Waits until a thread has dealt with the ticks it took and asks for
    // the next one.
    static bool AwaitNextTickAsked(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // Lets every waiting and later tick pass at once (the end of a test).
    static void Release();
    static int32_t Taken();
};

struct BoxRect {
    int x;
    int y;
    int width;
    int height;
};

class DialogTest : public SubViewTest {
protected:
    // The box's rectangle on the screen: drawn at its corners, black around.
    static void ExpectBoxAt(const BoxRect& r)
    {
        EXPECT_TRUE(Fb(r.x, r.y) != kBlack && Fb(r.x + r.width - 1, r.y + r.height - 1) != kBlack)
            << "corners of " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_EQ(Fb(r.x - 1, r.y), kBlack) << "left of the box";
        EXPECT_EQ(Fb(r.x + r.width, r.y), kBlack) << "right of the box";
        EXPECT_EQ(Fb(r.x, r.y - 1), kBlack) << "below the box";
        EXPECT_EQ(Fb(r.x, r.y + r.height), kBlack) << "above the box";
    }
    void SetUp() override;
    void TearDown() override;
    // The next message of the application queue, if one comes within the
    // wait.
    static std::optional<APP_MESSAGE> Posted(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
};
