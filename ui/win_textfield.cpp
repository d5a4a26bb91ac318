// The text field's events: its text put in as a string or a value, the
// cursor, the limits and the character set, and the keys that edit it.
#include "ui/win_textfield.h"

#include "ui/wgl_screen.h"
#include "ui/win_control.h"
#include "ui/win_internal.h"

#include <cmath>
#include <cstring>

// Edits a short text through a cursor. win_TextFieldInit picks length, decimals and limits for the
// field's type; text then comes in as a string or a formatted value through storeText, and the
// arrow keys go to moveCursor and turn. The handlers share text, saved, cursor and drawnCursor: an
// abort copies saved back into text, and drawnCursor remembers the cell that showed the cursor.
// Visible changes are made in the control first and then handed to a wgl_ callback, which redraws
// the field, the cursor, a character or the selection.
constinit const char Dos_CharSet[] = "AZ!!#'--@@^_{{}~09";
constinit const char HsprCharSet[] = "NNSS";

constinit const WinEventTable TextFieldProcessEventTable =
    win_ControlEventTable(win_TFDraw, win_TFRefresh, win_TFResetAttrib, win_TFSetAttrib, win_TFSetColor,
                          {
                              {WEV_GetElement, win_TFGetElement},
                              {WEV_KbdAbort, win_TFKbdAbort},
                              {WEV_KbdConfirm, win_TFKbdConfirm},
                              {WEV_KbdDown, win_TFKbdDown},
                              {WEV_KbdLeft, win_TFKbdLeft},
                              {WEV_KbdRight, win_TFKbdRight},
                              {WEV_KbdUp, win_TFKbdUp},
                              {WEV_Select, win_TFSelect},
                              {WEV_SetCharSet, win_TFSetCharSet},
                              {WEV_SetElement, win_TFSetElement},
                              {WEV_SetLimitValues, win_TFSetLimitValues},
                              {WEV_SetOffset, win_TFSetOffset},
                              {WEV_SetTextFromVal, win_TFSetTextFromVal},
                              {WEV_SetTextString, win_TFSetTextString},
                          });

KtxStatus win_ProcessEventOnTextField(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_ProcessEventInTable(TextFieldProcessEventTable, widget, code, input, output, screen);
}

namespace {

TextFieldControl* fieldOf(const Widget* widget) { return static_cast<TextFieldControl*>(widget->control); }

// Guards the handlers that depend on the type, as a control can hold a number above the last known
// one.
bool knownType(const TextFieldControl* field) { return field->type <= WIN_TF_LAST_TYPE; }

void answer(void* output, int32_t code, const TextFieldControl* field)
{
    // A key event may come without an output record; the field is still changed.
    if (output) {
        *static_cast<KeyAnswer*>(output) = {code, field->cursor, field->text};
    }
}

// A length inside 1..most, any other value gives most.
int32_t lengthWithin(int32_t length, int32_t most) { return length >= 1 && length <= most ? length : most; }

// The largest number of n characters with d decimals.
double largestNumber(int32_t n, int32_t d)
{
    // No decimal point is needed: 4 characters give 9999.
    if (d == 0) {
        return std::pow(10.0, n) - 1.0;
    }
    // One character goes to the decimal point: n = 6 and d = 2 give 999 + 0.99 = 999.99.
    return std::pow(10.0, n - d - 1) - 1.0 + (1.0 - std::pow(10.0, -d));
}

// Decimals of the decimal types: the init record's when below n - 1 (0 and
// more than 6 giving 6), else none; at least one integer digit is kept.
int32_t decimalsOf(int32_t n, int32_t decimals)
{
    // No room for a digit, the point and that many decimals: n = 5 with 4 decimals gives 0.
    if (decimals >= n - 1) {
        return 0;
    }
    int32_t d = decimals >= 1 && decimals <= 6 ? decimals : 6;
    // Just the fallback of 6 can exceed n - 2, since a given count was already held below n - 1: n
    // = 5 with 0 decimals gives 6, cut to 3.
    if (d > n - 2) {
        d = n - 2 > 0 ? n - 2 : 0;
    }
    return d;
}

// Length, decimals, limits and first cursor cell of a known type.
void layOut(TextFieldControl* field, const TextFieldInit* from)
{
    // The zero limits stay for WIN_TF_NAME, WIN_TF_HALF_HOURS, WIN_TF_DATE and WIN_TF_MIN_SEC.
    // type and monthCode must be stored before the call, since both are read here.
    field->decimals = 0;
    field->minimum = 0.0;
    field->maximum = 0.0;
    switch (field->type) {
    case WIN_TF_INTEGER:
        // At most 9 digits, so the largest entry, 999999999, still fits a signed 32-bit integer.
        field->length = lengthWithin(from->length, 9);
        field->maximum = largestNumber(field->length, 0);
        break;
    case WIN_TF_NAME:
        field->length = lengthWithin(from->length, WIN_TF_TEXT_CHARS);
        break;
    case WIN_TF_LATITUDE:
        field->length = 11;
        // Both limits are 90.0, the lower one too without a minus sign; the longitude does the
        // same with 180.0. The record's length is not read for either.
        field->minimum = field->maximum = 90.0;
        break;
    case WIN_TF_LONGITUDE:
        field->length = 12;
        field->minimum = field->maximum = 180.0;
        break;
    case WIN_TF_BEARING:
        field->length = lengthWithin(from->length, WIN_TF_TEXT_CHARS);
        // The length decides the decimals, and the record's own count is not read: 5 characters
        // hold 359.9, 6 hold 359.99, and any other length gives a whole number up to 359.
        field->decimals = field->length == 5 ? 1 : field->length == 6 ? 2 : 0;
        field->maximum = field->decimals == 1 ? 359.9 : field->decimals == 2 ? 359.99 : 359.0;
        break;
    case WIN_TF_DECIMAL:
    case WIN_TF_DECIMAL_2:
        field->length = lengthWithin(from->length, WIN_TF_TEXT_CHARS);
        field->decimals = decimalsOf(field->length, from->decimals);
        field->maximum = largestNumber(field->length, field->decimals);
        break;
    case WIN_TF_HALF_HOURS:
        field->length = 5;
        // The arrow keys leave the cursor at 3, since moveCursor does nothing for this type.
        // Setting drawnCursor along with it leaves no old cell to paint back.
        field->cursor = field->drawnCursor = 3;
        break;
    case WIN_TF_DATE:
        // A month code above 0 takes one more cell than the others.
        field->length = field->monthCode > 0 ? 9 : 8;
        break;
    case WIN_TF_MIN_SEC:
        field->length = 6;
        field->cursor = field->drawnCursor = 3;
        break;
    default:
        break;
    }
}

// The previous text becomes the saved one, then the new one (its first 15
// characters) is put in and the field drawn again.
KtxStatus storeText(Widget* widget, Screen* screen, const char* text)
{
    TextFieldControl* field = fieldOf(widget);
    // Filled before the field changes, so text may point into the field's own buffers, which the
    // steps below overwrite. A null text leaves the copy empty and so clears the field.
    char copy[WIN_TF_TEXT_CHARS + 1] = {};
    if (text) {
        // The copy has one byte more than can be written here, and that zero ends the string.
        std::memcpy(copy, text, strnlen(text, WIN_TF_TEXT_CHARS));
    }
    // Has to come before the next line, which overwrites the previous text.
    std::memcpy(field->saved, field->text, sizeof field->saved);
    std::memcpy(field->text, copy, sizeof field->text);
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnTF);
}

KtxStatus moveCursor(Widget* widget, void* output, Screen* screen, int32_t step)
{
    TextFieldControl* field = fieldOf(widget);
    if (!knownType(field)) {
        return WIN_ERR_FORMAT;
    }
    // An unselected field refuses the move, and output stays unwritten.
    if (field->selected != 1) {
        return WIN_ERR_STATE;
    }
    // Reports success though nothing moved and no answer was written, so a caller cannot count on
    // output being filled.
    if (field->type == WIN_TF_HALF_HOURS) {
        return KTX_SUCCESS;
    }
    // Comes before the answer, which reports the new position.
    win_TFMoveCursor(field, step);
    answer(output, WIN_ANSWER_CHANGED, field);
    return win_UpdRefreshNoData(widget, screen, wgl_MoveCursorOnTF);
}

// Turns the cursor's character; the types that store their whole text again
// redraw the whole field, so that the cells a turn changes besides the
// cursor's (the hours, a day bounded by its month) show.
KtxStatus turn(Widget* widget, void* output, Screen* screen, bool up)
{
    TextFieldControl* field = fieldOf(widget);
    if (!knownType(field)) {
        return WIN_ERR_FORMAT;
    }
    // Changes the text in place; the result says whether the type needs its whole text stored
    // again. The answer is written before any drawing, so it stands even if the drawing fails.
    const bool storeAgain = win_TFTurnChar(field, up);
    answer(output, WIN_ANSWER_CHANGED, field);
    if (storeAgain) {
        char turned[WIN_TF_TEXT_CHARS + 1];
        std::memcpy(turned, field->text, sizeof turned);
        const KtxStatus stored = storeText(widget, screen, turned);
        if (ktx_IsFatal(stored)) {
            return stored;
        }
    }
    // An unselected field still turns its character and answers, but the cursor's cell is not
    // drawn.
    if (field->selected != 1) {
        return KTX_SUCCESS;
    }
    return win_UpdRefreshNoData(widget, screen, wgl_ChangeCharOnTF);
}

} // namespace

KtxStatus win_TextFieldReset(Widget* widget, void* control)
{
    TextFieldControl* field = static_cast<TextFieldControl*>(control);
    widget->control = control;
    widget->next = nullptr;
    // Starts selected, so the cursor keys work without a WEV_Select first.
    field->selected = 1;
    field->type = 0;
    field->font = FontSpec{0, 1, 1, {0, 0}, 0};
    // With length 0, win_TFSetElement refuses every position until layOut has given the field its
    // cells.
    field->length = 0;
    field->cursor = 0;
    field->drawnCursor = 0;
    field->decimals = 0;
    field->monthCode = 0;
    std::memset(field->text, 0, sizeof field->text);
    std::memset(field->saved, 0, sizeof field->saved);
    field->cursorColor = 0xFFFF;
    field->cursorTextColor = 0;
    field->topOffset = 0;
    field->bottomOffset = 0;
    field->minimum = 0.0;
    field->maximum = 0.0;
    field->charSet = nullptr;
    return win_ControlCoreReset(&field->core);
}

KtxStatus win_TextFieldInit(Widget* widget, Widget* parent, void* control, const void* init)
{
    const TextFieldInit* from = static_cast<const TextFieldInit*>(init);
    widget->kind = WK_TEXT_FIELD;
    win_TextFieldReset(widget, control);
    TextFieldControl* field = fieldOf(widget);
    const KtxStatus core = win_ControlCoreInit(&field->core, WK_TEXT_FIELD, &from->head);
    if (ktx_IsFatal(core)) {
        return core;
    }
    field->font = from->font;
    // The low byte is the type: a word of 0x0203 gives 3.
    field->type = static_cast<uint8_t>(from->typeWord & 0xFF);
    // Stored ahead of layOut, which derives the length of a date from it.
    field->monthCode = from->monthCode;
    if (!knownType(field)) {
        // Leaves before win_AttachToParent, so a field of unknown type is not attached.
        return WIN_ERR_FORMAT;
    }
    layOut(field, from);
    field->cursorColor = from->cursorColor;
    field->cursorTextColor = from->cursorTextColor;
    return win_AttachToParent(widget, parent, &field->core);
}

KtxStatus win_TFDraw(Widget* widget, void*, void*, Screen* screen)
{
    return win_DrawObject(widget, screen, wgl_DrawOnTF);
}

KtxStatus win_TFRefresh(Widget* widget, void*, void*, Screen* screen)
{
    return win_RefreshObject(widget, screen, wgl_RefreshOnWidget, wgl_DrawOnTF);
}

KtxStatus win_TFResetAttrib(Widget* widget, void*, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, WIN_TF_DEFAULT_ATTRIB, wgl_DrawOnTF, screen);
}

KtxStatus win_TFSetAttrib(Widget* widget, void* input, void*, Screen* screen)
{
    return win_GenCtrlSetAttrib(widget, *static_cast<const uint32_t*>(input), wgl_DrawOnTF, screen);
}

KtxStatus win_TFSetColor(Widget* widget, void* input, void*, Screen*)
{
    const WinColorInput* color = static_cast<const WinColorInput*>(input);
    TextFieldControl* field = fieldOf(widget);
    // The two cursor colours are the field's own; for other slots win_SetTwoColors works on the
    // core and supplies the status. Nothing is redrawn here.
    switch (color->slot) {
    case WIN_TF_SLOT_CURSOR:
        field->cursorColor = color->color;
        return KTX_SUCCESS;
    case WIN_TF_SLOT_CURSOR_TEXT:
        field->cursorTextColor = color->color;
        return KTX_SUCCESS;
    default:
        return win_SetTwoColors(&field->core, color);
    }
}

KtxStatus win_TFSetOffset(Widget* widget, void* input, void*, Screen* screen)
{
    const TfOffsets* offsets = static_cast<const TfOffsets*>(input);
    TextFieldControl* field = fieldOf(widget);
    field->topOffset = offsets->top;
    field->bottomOffset = offsets->bottom;
    // The whole field is drawn again, unlike after a colour change, so new offsets show at once.
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnTF);
}

KtxStatus win_TFSelect(Widget* widget, void* input, void*, Screen* screen)
{
    TextFieldControl* field = fieldOf(widget);
    // 1 selects and any other value deselects, so 2 has the same effect as 0.
    const int32_t selected = *static_cast<const int32_t*>(input) == 1 ? 1 : 0;
    if (selected == field->selected) {
        return KTX_SUCCESS;
    }
    // Stored before the callback runs, so that wgl_SelectOnTF finds the new state in the control.
    field->selected = selected;
    return win_UpdRefreshNoData(widget, screen, wgl_SelectOnTF);
}

// Unlike the key handlers, this one needs a non-null output.
KtxStatus win_TFGetElement(Widget* widget, void*, void* output, Screen*)
{
    *static_cast<int32_t*>(output) = fieldOf(widget)->cursor;
    return KTX_SUCCESS;
}

// The cell that showed the cursor is drawn back in the normal colours too.
KtxStatus win_TFSetElement(Widget* widget, void* input, void*, Screen* screen)
{
    TextFieldControl* field = fieldOf(widget);
    const int32_t position = *static_cast<const int32_t*>(input);
    // Positions count from 0: a length of 5 takes 0 to 4. A refused position leaves the cursor
    // where it was.
    if (position < 0 || position >= field->length) {
        return WIN_ERR_RANGE;
    }
    field->cursor = position;
    if (field->selected != 1) {
        // Nothing is drawn in this case, so both positions are kept equal by hand. For a selected
        // field drawnCursor is left alone here, as the callback still needs the old cell.
        field->drawnCursor = position;
        return KTX_SUCCESS;
    }
    return win_UpdRefreshNoData(widget, screen, wgl_MoveCursorOnTF);
}

KtxStatus win_TFSetTextString(Widget* widget, void* input, void*, Screen* screen)
{
    // A null input is accepted and empties the field.
    return storeText(widget, screen, static_cast<const char*>(input));
}

KtxStatus win_TFSetTextFromVal(Widget* widget, void* input, void*, Screen* screen)
{
    char text[WIN_TF_TEXT_CHARS + 1];
    const KtxStatus formatted = win_TFFormatValue(fieldOf(widget), *static_cast<const WinValue*>(input), text);
    // The value is formatted into a local buffer, so a fatal failure leaves text and saved as they
    // were.
    if (ktx_IsFatal(formatted)) {
        return formatted;
    }
    return storeText(widget, screen, text);
}

// The caller keeps the set alive while the field uses it.
KtxStatus win_TFSetCharSet(Widget* widget, void* input, void*, Screen* screen)
{
    fieldOf(widget)->charSet = static_cast<const char*>(input);
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnTF);
}

KtxStatus win_TFSetLimitValues(Widget* widget, void* input, void*, Screen*)
{
    TextFieldControl* field = fieldOf(widget);
    switch (field->type) {
    case WIN_TF_NAME:
    case WIN_TF_HALF_HOURS:
    case WIN_TF_DATE:
    case WIN_TF_MIN_SEC:
        // layOut gives these types no limits, so there are none to replace.
        return WIN_ERR_STATE;
    default:
        if (!knownType(field)) {
            return WIN_ERR_FORMAT;
        }
        break;
    }
    const WinLimits* limits = static_cast<const WinLimits*>(input);
    // Replaces the limits worked out by layOut. The text already in the field is not compared with
    // the new ones.
    field->maximum = limits->maximum;
    field->minimum = limits->minimum;
    return KTX_SUCCESS;
}

KtxStatus win_TFKbdLeft(Widget* widget, void*, void* output, Screen* screen)
{
    return moveCursor(widget, output, screen, -1);
}

KtxStatus win_TFKbdRight(Widget* widget, void*, void* output, Screen* screen)
{
    return moveCursor(widget, output, screen, 1);
}

KtxStatus win_TFKbdUp(Widget* widget, void*, void* output, Screen* screen) { return turn(widget, output, screen, true); }

KtxStatus win_TFKbdDown(Widget* widget, void*, void* output, Screen* screen)
{
    return turn(widget, output, screen, false);
}

KtxStatus win_TFKbdConfirm(Widget* widget, void*, void* output, Screen*)
{
    TextFieldControl* field = fieldOf(widget);
    // Makes the current text the one an abort returns to. Nothing visible changes, so no drawing
    // follows.
    std::memcpy(field->saved, field->text, sizeof field->saved);
    answer(output, WIN_ANSWER_CONFIRMED, field);
    return KTX_SUCCESS;
}

KtxStatus win_TFKbdAbort(Widget* widget, void*, void* output, Screen* screen)
{
    TextFieldControl* field = fieldOf(widget);
    std::memcpy(field->text, field->saved, sizeof field->text);
    // Answered after the copy, so the answer carries the restored text; the cursor stays where it
    // was.
    answer(output, WIN_ANSWER_ABORTED, field);
    return win_UpdRefreshNoData(widget, screen, wgl_DrawOnTF);
}
