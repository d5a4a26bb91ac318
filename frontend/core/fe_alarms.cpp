// Raising and withdrawing alarms, the alarm manager with its time-outs and
// queue, and the alarm window sized to the text of the shown alarm.
#include "frontend/core/fe_alarms.h"

#include "frontend/core/fe_windows.h"

#include "platform/ktx_task.h"
#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kLight = 0xBDF7;
constexpr int32_t kTextArea = 0;
constexpr int32_t kBorderX = 3;          // each side: width = text + 6
constexpr int32_t kBorderY = 4;          // each side: height = lines + 8
constexpr int32_t kForeground = 10;
constexpr uint32_t kAreaAttributes = 0x02000005u;  // no border, no patterns
// The tallest window: five lines of the largest font.
constexpr int32_t kMaxHeight = 5 * 18 + 2 * kBorderY;

uint32_t AlarmPixels[FE_SCREEN_WIDTH * kMaxHeight / 2];
WnInit AlarmWn = {0, 0, FE_SCREEN_WIDTH, kMaxHeight, 3, 0, 0, 0, {257, 0}, 1,
                  kWhite, kWhite, kNavy, kWhite, kBlack, kGrey, kLight, kWhite};
DrawAreaInit AlarmDAi[1];
Widget AlarmDAWidgets[1];
DrawAreaControl AlarmDAControls[1];
int32_t alarmFont = FE_ALARM_FONTS[0];

AlarmEntry& entryOf(int32_t alarm) { return AlarmDescr.entries[alarm - 1]; }
bool known(int32_t alarm) { return alarm >= 1 && alarm <= FE_ALARM_ENTRIES; }
bool modalKind(int32_t kind) { return kind >= 2 && kind <= 5; }
bool modal(int32_t alarm) { return known(alarm) && modalKind(entryOf(alarm).kind); }

void countDown()
{
    if (AlarmDescr.pending > 0) {
        --AlarmDescr.pending;
    }
}

// An entry goes back to idle with its times cleared.
void retire(AlarmEntry& e)
{
    e.state = FE_ALARM_IDLE;
    countDown();
    e.startTicks = 0;
    e.shownTicks = 0;
}

void buzzerOff() { fe_BuzzerAlarmSet(FE_BUZZER_ALARM, 0); }

// The text of a line: its language string, at most FE_ALARM_LINE_CHARS
// characters and never more than the screen holds in the smallest font.
int32_t lineText(int32_t code, int32_t maxChars, char* text)
{
    const uint8_t* string = cl_GetLangString(code);
    int32_t n = string ? cl_LangStringLen(string) : 0;
    n = std::min(n, maxChars);
    if (n > 0) {
        std::memcpy(text, string + 1, static_cast<size_t>(n));
    }
    text[n] = '\0';
    return n;
}

WinInitInfo alarmInfo()
{
    WinInitInfo info{};
    info.pixelArea = AlarmPixels;
    info.windowInit = &AlarmWn;
    fe_DescribeWidgets(&info, WK_DRAW_AREA, 1, AlarmDAi, AlarmDAWidgets, AlarmDAControls);
    return info;
}

KtxStatus closeAndClear()
{
    KtxStatus result = WN_WinClose(&AlarmWD, -1, -1, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_SUB_CancelAlarmMessage();
}

KtxStatus openShown()
{
    const int32_t alarm = AlarmDescr.shown;
    if (alarm == FE_WARNING_ANCHOR) {
        buzzerOff();
        fe_BuzzerAlarmSet(FE_BUZZER_ALARM, 1);
    }
    const KtxStatus result = fe_SUB_PrintAlarmMessage(alarm);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_WinOpen(&AlarmWD, (FE_SCREEN_WIDTH - AlarmWn.width) / 2, FE_SCREEN_HEIGHT - AlarmWn.height,
                      &scrfull);
}

KtxStatus closeShown()
{
    const KtxStatus result = closeAndClear();
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (AlarmDescr.shown == FE_WARNING_ANCHOR) {
        buzzerOff();
    }
    AlarmDescr.shown = FE_ALARM_NONE;
    return result;
}

} // namespace

WD AlarmWD;

int32_t fe_AlarmFont() { return alarmFont; }

KtxStatus fe_SetAlarmToShow(int alarm)
{
    if (!known(alarm)) {
        return KTX_SUCCESS;
    }
    AlarmEntry& e = entryOf(alarm);
    if (e.kind == FE_ALARM_KIND_DISMISS) {
        buzzerOff();
        const int32_t shown = AlarmDescr.shown;
        if (known(shown) && entryOf(shown).state == FE_ALARM_SHOWN) {
            retire(entryOf(shown));
        }
        return KTX_SUCCESS;
    }
    if (modalKind(e.kind) && fe_GetShownModalWarning() != FE_ALARM_NONE) {
        return KTX_SUCCESS;  // modal warnings do not queue behind each other
    }
    if (e.state == FE_ALARM_IDLE) {
        e.state = FE_ALARM_PENDING;
        ++AlarmDescr.pending;
    }
    e.shownTicks = 0;
    return KTX_SUCCESS;
}

KtxStatus fe_RemAlarm(int32_t alarm)
{
    if (!known(alarm)) {
        return KTX_SUCCESS;
    }
    AlarmEntry& e = entryOf(alarm);
    if (e.state == FE_ALARM_IDLE) {
        return KTX_SUCCESS;
    }
    if (e.state == FE_ALARM_SHOWN) {
        buzzerOff();
    }
    e.state = FE_ALARM_IDLE;
    countDown();
    return KTX_SUCCESS;
}

int32_t fe_GetShownModalWarning()
{
    const int32_t shown = AlarmDescr.shown;
    return modal(shown) ? shown : FE_ALARM_NONE;
}

void fe_SUB_CheckTimeElapsed()
{
    const uint32_t now = KTX_Retrieve_Clock();
    for (AlarmEntry& e : AlarmDescr.entries) {
        if (e.state == FE_ALARM_SHOWN) {
            e.shownTicks += static_cast<int32_t>(now - e.startTicks);
            e.startTicks = now;
        }
    }
    for (AlarmEntry& e : AlarmDescr.entries) {
        if (e.displayTicks != 0 && e.shownTicks >= e.displayTicks && e.state == FE_ALARM_SHOWN) {
            retire(e);
        }
    }
}

int32_t fe_SUB_SearchNewMessage(int32_t start)
{
    if (AlarmDescr.pending == 0) {
        return FE_ALARM_ACTION_CLOSE;
    }
    for (int32_t step = 1; step < FE_ALARM_ENTRIES; ++step) {
        const int32_t alarm = (start - 1 + step) % FE_ALARM_ENTRIES + 1;
        AlarmEntry& e = entryOf(alarm);
        if (e.state != FE_ALARM_PENDING && e.state != FE_ALARM_SHOWN) {
            continue;
        }
        if (e.state == FE_ALARM_PENDING) {
            e.state = FE_ALARM_SHOWN;
            e.startTicks = KTX_Retrieve_Clock();
        }
        const bool none = AlarmDescr.shown == FE_ALARM_NONE;
        AlarmDescr.shown = alarm;
        return none ? FE_ALARM_ACTION_OPEN : FE_ALARM_ACTION_REPLACE;
    }
    return FE_ALARM_ACTION_CLOSE;
}

KtxStatus fe_AlarmManager()
{
    int32_t action = FE_ALARM_ACTION_NONE;
    if (AlarmDescr.pending > 0) {
        fe_SUB_CheckTimeElapsed();
        const int32_t shown = AlarmDescr.shown;
        if (!known(shown) || entryOf(shown).state != FE_ALARM_SHOWN) {
            const int32_t start = known(shown) && !modal(shown) ? shown : FE_ALARM_NONE;
            action = fe_SUB_SearchNewMessage(start);
        }
    } else if (AlarmDescr.shown != FE_ALARM_NONE) {
        action = FE_ALARM_ACTION_CLOSE;
    }
    switch (action) {
    case FE_ALARM_ACTION_CLOSE:
        return closeShown();
    case FE_ALARM_ACTION_REPLACE: {
        const KtxStatus result = closeAndClear();
        return ktx_IsFatal(result) ? result : openShown();
    }
    case FE_ALARM_ACTION_OPEN:
        return openShown();
    default:
        return KTX_SUCCESS;
    }
}

KtxStatus fe_CloseAlarmWindow(FrontEndDBase*)
{
    if (AlarmDescr.shown == FE_ALARM_NONE) {
        return KTX_SUCCESS;
    }
    return closeShown();
}

KtxStatus fe_RefreshAlarmWindow()
{
    if (AlarmDescr.shown == FE_ALARM_NONE) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = WN_WinClose(&AlarmWD, -1, -1, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_WinOpen(&AlarmWD, -1, -1, &scrfull);
}

KtxStatus fe_SUB_CancelAlarmMessage() { return WN_DAClearAll(&AlarmWD, kTextArea, &scrfull); }

KtxStatus fe_SUB_PrintAlarmMessage(int32_t alarm)
{
    const AlarmEntry& e = entryOf(alarm);
    const int32_t lines = std::clamp(e.lines, 0, FE_ALARM_MAX_LINES);
    constexpr int32_t smallest = FE_ALARM_FONTS[std::size(FE_ALARM_FONTS) - 1];
    // No line wider than the screen, even in the smallest font.
    const int32_t maxChars =
        std::min(FE_ALARM_LINE_CHARS, (FE_SCREEN_WIDTH - 2 * kBorderX) / std::max(gr_GetFontWidth(smallest), 1));
    char texts[FE_ALARM_MAX_LINES][FE_ALARM_LINE_CHARS + 1];
    int32_t lengths[FE_ALARM_MAX_LINES] = {};
    int32_t longest = 0;
    for (int32_t i = 0; i < lines; ++i) {
        lengths[i] = lineText(e.codes[i], maxChars, texts[i]);
        longest = std::max(longest, lengths[i]);
    }
    alarmFont = smallest;
    for (int32_t font : FE_ALARM_FONTS) {
        if (longest * gr_GetFontWidth(font) < FE_ALARM_TEXT_LIMIT) {
            alarmFont = font;
            break;
        }
    }
    const int32_t w = gr_GetFontWidth(alarmFont);
    const int32_t h = gr_GetFontHeight(alarmFont);
    const int32_t width = longest * w + 2 * kBorderX;
    const int32_t height = h * lines + 2 * kBorderY;
    AlarmWn.width = width;
    AlarmWn.height = height;
    AlarmWn.x = (FE_SCREEN_WIDTH - width) / 2;
    AlarmWn.y = (FE_SCREEN_HEIGHT - height) / 2;
    AlarmDAi[0] = {{kBorderX, kBorderY, width - 2 * kBorderX, height - 2 * kBorderY, kAreaAttributes, kWhite, kNavy},
                   kLight, kWhite, kWhite, kGrey, kWhite, kNavy};
    AlarmWD = WD{};
    static const WinInitInfo info = alarmInfo();
    KtxStatus result = WN_WinCreate(&AlarmWD, &info);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinColorInput colour = {kForeground, kNavy};
    result = WN_DASetColor(&AlarmWD, kTextArea, &colour, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinTransparency transparency = {1, kWhite};
    result = WN_DASetTransparency(&AlarmWD, kTextArea, &transparency);
    if (ktx_IsFatal(result)) {
        return result;
    }
    FontSpec font = {alarmFont, 1, 1, {0, 0}, 0};
    int32_t y = h * (lines - 1) + (height - h * lines - 2 * kBorderY) / 2;
    for (int32_t i = 0; i < lines; ++i, y -= h) {
        const int32_t x = (width - 2 * kBorderX - lengths[i] * w) / 2;
        result = WN_DAPrintString(&AlarmWD, kTextArea, &font, x, y, texts[i], nullptr);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    transparency.flag = 0;
    return WN_DASetTransparency(&AlarmWD, kTextArea, &transparency);
}
