// The place-name keyboard (dialog 67): from the crossroad ("New") the right
// key starts typing the first letters of a name, or of a word in it; up and
// down turn the letter at the cursor through those that may follow the
// letters before it, left and right move the cursor. The list below follows
// every change.
#include "frontend/info/fe_ports_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_goto_windows.h"

#include "ui/graphics.h"
#include "ui/wn_api.h"

#include <cstring>

namespace fe_ports {

// The typed text is kept without gaps: the cursor moves right only from a filled cell, and
// clearFrom zeroes the whole tail, so the first zero byte ends the text.
char PortNamePattern[FE_PATTERN_CHARS + 1] = {};
int32_t CharNdx = -1;
char DisplayChars[GP_CHARS_BYTES] = {};
// ListNdx is an index into DisplayChars, so it has to be worked out again whenever DisplayChars is
// refilled.
int32_t NumDisplayChars = 0, ListNdx = 0;
int32_t bglCrossRoad = 0;
int32_t ListId = 0;
bool searchOpen = false;
bool noPortsOpen = false;

bool typed() { return PortNamePattern[0] != '\0'; }

KtxStatus textMode(WD* frame, int32_t area)
{
    WinTransparency cells{1, 0x0000};
    return fe_Chain([=] { return WN_DASetGMode(frame, area, GR_MODE_REPLACE, &scrfull); },
                    [&] { return WN_DASetTransparency(frame, area, &cells); });
}

} // namespace fe_ports

namespace {

using namespace fe_ports;
using fe_menuwin::closeIfShown;

constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4, kPageDown = 5, kPageUp = 6;
constexpr int32_t kTextNoPorts = 139;
constexpr int32_t kInk = 10;
constexpr int32_t kTextFont = 10;
constexpr int32_t kCharWidth = 9;  // font 10
constexpr uint16_t kNavy = 0x0010, kYellow = 0xFFE0, kWhite = 0xFFFF;
constexpr char kNew[] = "New";

KtxStatus colour(int32_t area, uint16_t value)
{
    WinColorInput ink{kInk, value};
    return WN_DASetColor(&NewPortsWD, area, &ink, &scrfull);
}

KtxStatus fill(int32_t area, WglRect box, uint16_t value)
{
    return fe_Chain([=] { return colour(area, value); },
                    [&] { return WN_DADrawRectangle(&NewPortsWD, area, &box, &scrfull); });
}

} // namespace

KtxStatus fe_ports::printOn(int32_t area, int32_t font, int32_t x, int32_t y, const char* text, uint16_t value)
{
    FontSpec face{font, 1, 1, {0, 0}, 0};
    return fe_Chain([area] { return fe_ports::textMode(&NewPortsWD, area); }, [=] { return colour(area, value); },
                    [&] { return WN_DAPrintString(&NewPortsWD, area, &face, x, y, text, &scrfull); });
}

namespace {

// The allowed characters at the cursor: those that follow the text before it.
KtxStatus charsAtCursor()
{
    // Only the text left of the cursor counts: with "BERG" and CharNdx 2 the lookup gets "BE". The
    // zeroed buffer supplies the terminator, and the max turns the crossroad's -1 into an empty
    // prefix.
    char before[FE_PATTERN_CHARS + 1] = {};
    std::memcpy(before, PortNamePattern, static_cast<size_t>(std::max(CharNdx, 0)));
    const KtxStatus result = gp_getCharsWithPattern(ListId, before, DisplayChars);
    // Forces an end inside the buffer so that strlen cannot run past it.
    DisplayChars[GP_CHARS_BYTES - 1] = '\0';
    NumDisplayChars = static_cast<int32_t>(std::strlen(DisplayChars));
    fe_SUB_updateGlobals();
    return result;
}

// Zeroes from the given index through the terminator byte. An index of 5, which placeAtCursor
// passes when the cursor is on the last cell, still lies inside the six bytes.
void clearFrom(int32_t at) { std::memset(PortNamePattern + at, 0, sizeof PortNamePattern - static_cast<size_t>(at)); }

// Drops the text and goes back to "New", taking the focus to the keyboard. The state is reset
// before the drawing because printKeyboard and the reset of the names list follow it.
KtxStatus toCrossroad(FrontEndDBase* db)
{
    clearFrom(0);
    CharNdx = -1;
    bglCrossRoad = 1;
    DisplayChars[0] = '\0';
    NumDisplayChars = 0;
    ListNdx = 0;
    db->optEvent.dialogId = FE_DIALOG_NEW_PORTS;
    return fe_Chain([] { return printKeyboard(); }, [] { return crossroadPictures(1); },
                    [db] { return fe_ResetNamesWin(db); });
}

// Places the character of DisplayChars at ListNdx at the cursor.
KtxStatus placeAtCursor(FrontEndDBase* db)
{
    if (NumDisplayChars == 0) {
        return KTX_SUCCESS;
    }
    PortNamePattern[CharNdx] = DisplayChars[ListNdx];
    // Later letters were chosen to follow the old one, so they go when it changes: "BERG" with the
    // cursor on the E turned to A becomes "BA".
    clearFrom(CharNdx + 1);
    return fe_Chain([] { return printKeyboard(); }, [db] { return fe_UpdateNewPortsWin(db); });
}

// The pattern is empty here, so charsAtCursor leaves ListNdx on the first capital allowed, and
// placeAtCursor types it at once. CharNdx must be 0 before either runs, since both work at the
// cursor.
KtxStatus startTyping(FrontEndDBase* db)
{
    CharNdx = 0;
    bglCrossRoad = 0;
    const KtxStatus result = charsAtCursor();
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_Chain([] { return typingPictures(false); }, [db] { return placeAtCursor(db); });
}

KtxStatus turn(FrontEndDBase* db, int32_t step)
{
    if (NumDisplayChars == 0) {
        return KTX_SUCCESS;
    }
    // On an empty cell the first press places the suggested character without stepping; only a
    // filled cell moves on to its neighbour.
    if (PortNamePattern[CharNdx] != '\0') {
        // Adding the count keeps the sum from going negative, so the turn wraps both ways: with 26
        // characters, down from 0 gives (0 - 1 + 26) % 26 = 25, and up from 25 gives 52 % 26 = 0.
        ListNdx = (ListNdx + step + NumDisplayChars) % NumDisplayChars;
    }
    return placeAtCursor(db);
}

// The text stays the same, so the names list needs no update; only the allowed characters depend
// on the cursor.
KtxStatus moveCursor(int32_t to)
{
    CharNdx = to;
    const KtxStatus result = charsAtCursor();
    return ktx_IsFatal(result) ? result : printKeyboard();
}

KtxStatus moveWhileTyping(FrontEndDBase* db, int32_t direction)
{
    switch (direction) {
    case kUp: return turn(db, 1);
    case kDown: return turn(db, -1);
    case kRight:
        // Going right needs a filled cell, which keeps the pattern free of gaps. From an empty
        // cell or the fifth one the key moves the focus to the list instead.
        if (CharNdx < FE_PATTERN_CHARS - 1 && PortNamePattern[CharNdx] != '\0') {
            return moveCursor(CharNdx + 1);
        }
        return focusList(db);
    case kLeft: return CharNdx == 0 ? focusList(db) : moveCursor(CharNdx - 1);
    case kPageDown:
    // CharNdx is at least 0 here, so this takes the branch back to the crossroad and does not
    // close the search.
    case kPageUp: return fe_LeaveOptOnNewPortsWin(db, &db->optEvent);
    default: return KTX_SUCCESS;
    }
}

KtxStatus moveAtCrossroad(FrontEndDBase* db, int32_t direction)
{
    if (direction == kRight) {
        return startTyping(db);
    }
    // An empty list cannot take the focus. CharNdx stays at -1, so the keyboard still counts as
    // being at the crossroad while the list is used.
    if (direction == kDown && entryCount(db) > 0) {
        bglCrossRoad = 0;
        return fe_Chain([] { return crossroadPictures(2); }, [db] { return focusList(db); });
    }
    return direction == kUp ? upAtCrossroad(db) : KTX_SUCCESS;
}

} // namespace

// ---- Drawing ----

void fe_SUB_updateGlobals()
{
    ListNdx = 0;
    if (CharNdx < 0) {
        return;
    }
    const char* found = nullptr;
    if (PortNamePattern[CharNdx] != '\0') {
        // A filled cell keeps its own character selected, so the next turn starts from it.
        found = std::strchr(DisplayChars, PortNamePattern[CharNdx]);
    } else {
        // An empty cell suggests the first capital letter, passing over spaces and signs: for "
        // -AB" ListNdx becomes 2. With no capital in the list it stays 0.
        for (const char* c = DisplayChars; *c != '\0' && !found; ++c) {
            found = *c >= 'A' && *c <= 'Z' ? c : nullptr;
        }
    }
    ListNdx = found && *found != '\0' ? static_cast<int32_t>(found - DisplayChars) : 0;
}

KtxStatus fe_DrawBmpOnNewPortsWin(int32_t area, int32_t table, int32_t image)
{
    // Centred across the area.
    const int32_t x = table == FE_TYPING_TABLE ? 4 : 1;
    DaBitmap bitmap{static_cast<uint8_t>(table), static_cast<uint8_t>(image), 1, 1};
    return fe_Chain([area] { return WN_DAClearAll(&NewPortsWD, area, &scrfull); },
                    [&] { return WN_DADrawBitmap(&NewPortsWD, area, x, 0, &bitmap, &scrfull); });
}

KtxStatus fe_ports::printKeyboard()
{
    char text[FE_PATTERN_CHARS + 1] = {};
    // Works on a copy because the capitalisation below is for display only; the pattern itself
    // keeps the characters taken from DisplayChars for searching.
    std::memcpy(text, typed() ? PortNamePattern : kNew, typed() ? FE_PATTERN_CHARS : sizeof kNew);
    fe_CapitalizePortStrOnNewPortsWin(text);
    KtxStatus result = fe_Chain([] { return fill(FE_PORTS_TEXT, {2, 2, 59, 21}, kWhite); },
                                [&] { return printOn(FE_PORTS_TEXT, kTextFont, 5, 2, text, kNavy); });
    if (ktx_IsFatal(result) || CharNdx < 0) {
        return result;
    }
    // The cursor: its character yellow on a dark blue box, a space as a
    // small rectangle inside it.
    const int32_t x = 5 + kCharWidth * CharNdx;
    const char at[2] = {text[CharNdx], '\0'};
    result = fill(FE_PORTS_TEXT, {x, 2, kCharWidth, 19}, kNavy);
    // An empty cell shows just the dark blue box.
    if (ktx_IsFatal(result) || at[0] == '\0') {
        return result;
    }
    if (at[0] == ' ') {
        return fill(FE_PORTS_TEXT, {x + 2, 4, kCharWidth - 4, 15}, kYellow);
    }
    return printOn(FE_PORTS_TEXT, kTextFont, x, 2, at, kYellow);
}

KtxStatus fe_ports::crossroadPictures(int32_t image)
{
    // The right key exists only while typing, so its picture is cleared here.
    return fe_Chain([] { return WN_DAClearAll(&NewPortsWD, FE_PORTS_RIGHT_KEY, &scrfull); },
                    [image] { return fe_DrawBmpOnNewPortsWin(FE_PORTS_LEFT_KEY, FE_CROSSROAD_TABLE, image); });
}

KtxStatus fe_ports::typingPictures(bool listFocused)
{
    // The typing table holds pairs: images 0 and 2 while the keyboard has the focus, 1 and 3 while
    // the list has it.
    const int32_t shift = listFocused ? 1 : 0;
    return fe_Chain(
        [shift] { return fe_DrawBmpOnNewPortsWin(FE_PORTS_LEFT_KEY, FE_TYPING_TABLE, 0 + shift); },
        [shift] { return fe_DrawBmpOnNewPortsWin(FE_PORTS_RIGHT_KEY, FE_TYPING_TABLE, 2 + shift); });
}

KtxStatus fe_ports::closeWindows()
{
    bglCrossRoad = 0;
    searchOpen = false;
    return fe_Chain([] { return closeIfShown(&PortNamesWD); }, [] { return closeIfShown(&NewPortsWD); });
}

// ---- Opening and closing ----

KtxStatus fe_CloseCompletePortsWin(FrontEndDBase* db, int32_t)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The message takes precedence: while it is open only it is closed, and the search windows are
    // left to another call.
    if (noPortsOpen) {
        return fe_CloseNoPortsMesgWin();
    }
    return searchOpen ? closeWindows() : KTX_SUCCESS;
}

KtxStatus fe_OpenNoPortsMesgWin()
{
    noPortsOpen = true;
    return fe_Chain([] { return WN_LLSetLangCode(&MessageWD, 0, kTextNoPorts, &scrfull); },
                    [] { return fe_WD_OpenWin(&MessageWD, FE_NO_PORTS_X, FE_NO_PORTS_Y); });
}

KtxStatus fe_CloseNoPortsMesgWin()
{
    noPortsOpen = false;
    return closeIfShown(&MessageWD);
}

// Changes state only and draws nothing, so fe_OpenNewPortsWin can call it before its window is
// open; toCrossroad does the same reset with the redraw.
void fe_ports::resetKeyboard()
{
    bglCrossRoad = 1;
    clearFrom(0);
    CharNdx = -1;
    DisplayChars[0] = '\0';
    NumDisplayChars = 0;
    ListNdx = 0;
}

// Copies the full six bytes whatever the text length, so the caller's buffer must hold
// FE_PATTERN_CHARS + 1.
void fe_GetPatternSelected(char* pattern) { std::memcpy(pattern, PortNamePattern, sizeof PortNamePattern); }

void fe_CapitalizePortStrOnNewPortsWin(char* text)
{
    for (int32_t i = 0; text[i] != '\0'; ++i) {
        const char before = i > 0 ? text[i - 1] : ' ';
        const bool wordStart = i == 0 || before == ' ' || before == '-' || before == '\'';
        text[i] = static_cast<char>(wordStart ? gp_ToUpper(static_cast<unsigned char>(text[i]))
                                              : gp_ToLower(static_cast<unsigned char>(text[i])));
        // The letter before an apostrophe goes back to lower case when the one after it is
        // reached: "D'OR" becomes "d'Or".
        if (before == '\'' && i >= 2) {
            text[i - 2] = static_cast<char>(gp_ToLower(static_cast<unsigned char>(text[i - 2])));
        }
    }
}

// ---- Keys ----

KtxStatus fe_MoveOptOnNewPortsWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return CharNdx < 0 ? moveAtCrossroad(db, option->direction) : moveWhileTyping(db, option->direction);
}

KtxStatus fe_SelectOptOnNewPortsWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return CharNdx < 0 ? KTX_SUCCESS : focusList(db);
}

KtxStatus fe_LeaveOptOnNewPortsWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Leaving takes two steps from typing: the first drops the text and returns to the crossroad,
    // the second leaves the search.
    return CharNdx < 0 ? leaveAtCrossroad(db) : toCrossroad(db);
}

KtxStatus fe_ClearOptEventOnPortsWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (CharNdx < 0) {
        return leaveAtCrossroad(db);
    }
    // Nothing to delete under the cursor, so it steps back one cell and keeps that character; a
    // further clear removes it.
    if (PortNamePattern[CharNdx] == '\0') {
        return CharNdx > 0 ? moveCursor(CharNdx - 1) : KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    if (CharNdx == 0 && PortNamePattern[1] == '\0') {
        // One character: the first allowed letter instead.
        clearFrom(0);
        result = charsAtCursor();
    } else {
        // Clears from the cursor on, but keeps the first character when the cursor stands on it:
        // "BERG" becomes "BE" at CharNdx 2 and "B" at CharNdx 0.
        clearFrom(CharNdx == 0 ? 1 : CharNdx);
        result = charsAtCursor();
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // True only after the one-character case above, as the other branch keeps the first character.
    // placeAtCursor then fills the cell and updates the list itself.
    if (PortNamePattern[CharNdx] == '\0' && CharNdx == 0) {
        return placeAtCursor(db);
    }
    return fe_Chain([] { return printKeyboard(); }, [db] { return fe_UpdateNewPortsWin(db); });
}

KtxStatus fe_ChangeNewPortsWin(FrontEndDBase* db, int32_t toCrossroadAlways)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Typed text survives the return to the keyboard unless the caller asks for the crossroad;
    // with nothing typed there is no typing state to restore.
    if (toCrossroadAlways != 0 || CharNdx < 0 || !typed()) {
        return toCrossroad(db);
    }
    db->optEvent.dialogId = FE_DIALOG_NEW_PORTS;
    return fe_Chain([] { return typingPictures(false); }, [db] { return firstPage(db); },
                    [] { return printKeyboard(); });
}
