// The compass calibration window (dialog 107): the instructions of the
// current step, the picture with the blinking LED, and the calibration
// commands to the sensor board.
#include "frontend/info/fe_compasscalib.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/wm_instruments.h"
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"

#include "backend/ne_messages.h"
#include "platform/ktx_task.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cstring>

// Leads the user through two calibration steps, using CalibInfo for the progress and
// fe_CompassCalibStatus for the board's latest report. Opening resets both, and select sends the
// start command of the current step. fe_UpdateCompassCalibWin has to be called repeatedly: it
// turns reports into running and done flags, blinks the LED, moves on to step 2 and at the end
// closes the window. Leaving sends an abort first if a step has started and is not done.
CompassCalibState CalibInfo{};
int32_t fe_CompassCalibStatus = 0;

namespace {

constexpr int32_t kPictureArea = 0, kTextArea = 1;
constexpr int32_t kTextX = 3;
constexpr int32_t kHeadingFont = 5, kLineFont = 4;
constexpr uint16_t kTextColour = 0x0010;
constexpr int32_t kCharWidth = 9, kKeyGap = 4, kAbortGap = 20;
constexpr uint8_t kKeyTable = 2, kKeyImage = 20;
constexpr uint16_t kKeyTransparent = 0x8410;
constexpr uint8_t kPictureTable = 39, kLedTable = 40;
constexpr int32_t kPictureX = 20, kPictureY = 5;
constexpr int32_t kLedX = 180, kLedY = 5;
constexpr uint32_t kLedPeriod = 101;
constexpr int32_t kCalibrationCommand = 12;
constexpr int32_t kTextLength = 40;

// One line of instructions: its height in the text area and the text code to show there in each
// step.
struct Line {
    int32_t y;
    int32_t step1;
    int32_t step2;
};
constexpr Line kLines[] = {{110, 558, 603}, {85, 559, 662}, {70, 600, 663}, {45, 601, 664}, {30, 602, 665}};
constexpr int32_t kPressY = 5, kTextPress = 666, kTextAbort = 667;

KtxStatus print(int32_t font, int32_t x, int32_t y, int32_t code)
{
    char text[kTextLength + 1];
    fe_setup::langText(code, text, sizeof text);
    return fe_setup::print(&CompassCalibWD, kTextArea, font, x, y, text, kTextColour);
}

// The instructions of a step, with the abort key's line.
KtxStatus drawTexts(int32_t step)
{
    KtxStatus result = WN_DAClearAll(&CompassCalibWD, kTextArea, &scrfull);
    for (const Line& line : kLines) {
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Only the first entry has the address kLines, so it alone gets the heading font. A step
        // other than 1 takes the step2 texts.
        result = print(&line == kLines ? kHeadingFont : kLineFont, kTextX, line.y, step == 1 ? line.step1 : line.step2);
    }
    char press[kTextLength + 1];
    fe_setup::langText(kTextPress, press, sizeof press);
    // The key image follows the text, assuming 9 pixels per character: a text of 5 characters puts
    // it at 3 + 45 + 4 = 52, and the abort text 20 further on at 72.
    const int32_t keyX = kTextX + kCharWidth * static_cast<int32_t>(std::strlen(press)) + kKeyGap;
    WinTransparency keyed{1, kKeyTransparent};
    DaBitmap key{kKeyTable, kKeyImage, 1, 1};
    // Transparency has to be set before the bitmap is drawn, so that it applies to the key image.
    return fe_Chain([&] { return result; }, [&] { return print(kLineFont, kTextX, kPressY, kTextPress); },
                    [&] { return WN_DASetTransparency(&CompassCalibWD, kTextArea, &keyed); },
                    [&] { return WN_DADrawBitmap(&CompassCalibWD, kTextArea, keyX, kPressY, &key, &scrfull); },
                    [&] { return print(kLineFont, keyX + kAbortGap, kPressY, kTextAbort); });
}

KtxStatus drawPicture()
{
    // The picture is drawn with transparency switched off, unlike the key image in the text area.
    WinTransparency opaque{0, 0};
    DaBitmap picture{kPictureTable, 0, 1, 1};
    return fe_Chain([] { return WN_DAClearAll(&CompassCalibWD, kPictureArea, &scrfull); },
                    [&] { return WN_DASetTransparency(&CompassCalibWD, kPictureArea, &opaque); },
                    [&] {
                        return WN_DADrawBitmap(&CompassCalibWD, kPictureArea, kPictureX, kPictureY, &picture,
                                               &scrfull);
                    });
}

// True only while a step is under way: sent, but not yet reported finished.
bool startedAndNotDone(int32_t sent, int32_t done) { return sent == 1 && done != 1; }

} // namespace

KtxStatus fe_SendCompassCalibCommand(int32_t subCommand)
{
    if (subCommand == FE_CALIB_START_STEP1) {
        CalibInfo.step1Sent = 1;
    } else {
        CalibInfo.step2Sent = 1;
    }
    uint8_t parameters[sizeof(int32_t)];
    ne_Write<int32_t>(parameters, 0, subCommand);
    return fe_SendCommand(kCalibrationCommand, parameters, sizeof parameters);
}

KtxStatus ToggleGreenLED()
{
    const uint32_t now = KTX_Retrieve_Clock();
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x00000060 it
    // is 112, enough for a flip.
    if (now - CalibInfo.ledToggled < kLedPeriod) {
        return KTX_SUCCESS;
    }
    CalibInfo.ledState = CalibInfo.ledState == 0 ? 1 : 0;
    // The new state doubles as the image number in the LED table, so it must stay 0 or 1.
    DaBitmap led{kLedTable, static_cast<uint8_t>(CalibInfo.ledState), 1, 1};
    const KtxStatus result =
        fe_Chain([&] { return WN_DADrawBitmap(&CompassCalibWD, kPictureArea, kLedX, kLedY, &led, &scrfull); },
                 [] { return WN_DARefresh(&CompassCalibWD, kPictureArea, &scrfull); });
    // Stores the time read at the start, so the next period counts from the check and not from the
    // end of the drawing.
    CalibInfo.ledToggled = now;
    return result;
}

KtxStatus fe_OpenCompassCalibWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    FeOptEvent& option = db->optEvent;
    // The current dialog has to be saved before its id is overwritten, as closing goes back to it.
    option.previousId = option.dialogId;
    option.dialogId = FE_DIALOG_COMPASS_CALIB;
    CalibInfo = CompassCalibState{};
    CalibInfo.step = 1;
    // Drops the report of an earlier run; a leftover FE_CALIB_RUNNING would mark step 1 as running
    // as soon as it was sent.
    fe_CompassCalibStatus = 0;
    return fe_Chain([] { return fe_WD_OpenWin(&CompassCalibWD, 0, 0); }, [] { return drawTexts(1); },
                    [] { return drawPicture(); }, [] { return WN_WinRefresh(&CompassCalibWD, WIN_REFRESH_AT_ONCE, &scrfull); });
}

KtxStatus fe_SelectOptOnCompassCalibWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KtxStatus result = KTX_SUCCESS;
    // The sent flag lets each step start once, so further presses of the key during a step send
    // nothing.
    if (CalibInfo.step == 1 && CalibInfo.step1Sent != 1) {
        result = fe_SendCompassCalibCommand(FE_CALIB_START_STEP1);
    } else if (CalibInfo.step == 2 && CalibInfo.step2Sent != 1) {
        result = fe_SendCompassCalibCommand(FE_CALIB_START_STEP2);
    }
    // Results that are not fatal are reported as plain success.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus fe_LeaveOptOnCompassCalibWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Before step 1 is sent, or between the end of step 1 and the start of step 2, there is
    // nothing to abort and the window just closes.
    if (startedAndNotDone(CalibInfo.step1Sent, CalibInfo.step1Done) ||
        startedAndNotDone(CalibInfo.step2Sent, CalibInfo.step2Done)) {
        const KtxStatus result = fe_SendCompassCalibCommand(FE_CALIB_ABORT);
        // A fatal send result keeps the window open.
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return fe_CloseCompassCalibWin(db);
}

KtxStatus fe_UpdateCompassCalibWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    KtxStatus result = KTX_SUCCESS;
    CompassCalibState& state = CalibInfo;
    if (fe_CompassCalibStatus == FE_CALIB_RUNNING) {
        // Step 1 is tested first; once it is done, the same report counts for step 2.
        if (state.step1Sent == 1 && state.step1Done != 1) {
            state.step1Running = 1;
            result = ToggleGreenLED();
        } else if (state.step2Sent == 1 && state.step2Done != 1) {
            state.step2Running = 1;
            result = ToggleGreenLED();
        }
    } else if (fe_CompassCalibStatus == FE_CALIB_FINISHED) {
        // A finish counts only after the step was seen running. When step 2 is sent, the status
        // may still read finished from step 1, and without this check the next update would end
        // step 2 at once.
        if (state.step1Sent == 1 && state.step1Running == 1 && state.step1Done != 1) {
            state.step1Done = 1;
            state.step = 2;
            // drawPicture clears the area, LED included, so the state goes back to 0 and the next
            // flip shows image 1.
            state.ledState = 0;
            result = fe_Chain([] { return drawTexts(2); }, [] { return drawPicture(); },
                              [] { return WN_WinRefresh(&CompassCalibWD, WIN_REFRESH_AT_ONCE, &scrfull); });
        } else if (state.step2Sent == 1 && state.step2Running == 1 && state.step2Done != 1) {
            state.step2Done = 1;
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Reached in the same call that sets step2Done, so the window closes without waiting for
    // another update. The window is closed before the alarm is set.
    if (state.step1Done == 1 && state.step2Done == 1 && state.step == 2) {
        result = fe_Chain([db] { return fe_CloseCompassCalibWin(db); },
                          [] { return fe_SetAlarmToShow(FE_WARNING_COMPASS_CALIBRATED); });
    }
    return result;
}

KtxStatus fe_CloseCompassCalibWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The navigation setup page has one choice list: the row the close
    // would select there does not exist, so none is selected.
    FeOptEvent& option = db->optEvent;
    // Swaps the ids back: the dialog that was open before becomes current, and this one is noted
    // as the previous.
    option.dialogId = option.previousId;
    option.previousId = FE_DIALOG_COMPASS_CALIB;
    return wm_instruments::hide(&CompassCalibWD);
}
