// What the road panels share when they write their texts.
#pragma once

#include "ui/win_types.h"

#include <cstdint>

// A toolkit font selector: the font index, magnification 1, the last word.
constexpr FontSpec panel_Font(int32_t font, int32_t word) { return FontSpec{font, 1, 1, {0, 0}, word}; }

// The text area made transparent for white, emptied and given the text at
// the cursor (no text: left empty); the first failing toolkit result, else
// the last call's.
uint32_t panel_WriteText(WD* frame, int32_t area, const FontSpec& font, int32_t x, int32_t y, const char* text);

// The current language's text for a map placeholder name ("Unnamed Road",
// "Unnamed Trail", "Unnamed SkiTrail"), else the name itself.
const char* panel_PlaceholderName(const char* name);

// The leading decimal number of a distance text (0 without one).
long panel_LeadingNumber(const char* text);

// The language text of a unit code (0 km, 1 miles, 2 metres, 3 yards) from
// the panel's table of four; 0 for any other code.
int32_t panel_UnitText(const int32_t (&texts)[4], int32_t unit);
// Sets the frame's language label to the unit code's text from the table;
// a code without one leaves the label (success).
uint32_t panel_SetUnitLabel(WD* frame, int32_t label, const int32_t (&texts)[4], int32_t unit);

// The bitmap of a manoeuvre icon code: group 2 or 6 and the index; false
// for a code without one.
struct PanelIcon {
    uint8_t group;
    uint8_t index;
};
bool panel_ManoeuvreIcon(int32_t code, PanelIcon* icon);
// Draws the icon into the frame's draw area 0 at (x, y) bracketed by the
// refresh mode.
uint32_t panel_DrawIcon(WD* frame, const PanelIcon& icon, int32_t x, int32_t y);
