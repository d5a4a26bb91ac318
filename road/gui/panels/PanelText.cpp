// The road panels' shared text writing, placeholder names, unit labels and
// manoeuvre icons.
#include "road/gui/panels/PanelText.h"

#include "road/core/lang_string.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

#include <cstdlib>
#include <cstring>

namespace {

// Stateless helpers that the road panels call with a frame of their own. The writing and drawing
// functions chain toolkit calls through one result and skip the rest after a fatal one. The lookup
// functions turn a name, a unit code or an icon code into a text or a bitmap number. An icon has
// to come from a successful panel_ManoeuvreIcon before panel_DrawIcon gets it, since the drawing
// checks neither group nor index.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr int32_t kBackgroundSlot = 9;
constexpr int32_t kDrawingSlot = 10;

struct Placeholder {
    const char* name;
    int32_t text;
};
// Compared whole and with case, so "Unnamed Road 2" or "unnamed road" is shown as it stands.
constexpr Placeholder kPlaceholders[] = {{"Unnamed SkiTrail", 313}, {"Unnamed Trail", 314}, {"Unnamed Road", 69}};

// Icon codes with a bitmap of their own, besides 102-136 (group 6, code - 99).
struct IconEntry {
    int32_t code;
    PanelIcon icon;
};
constexpr IconEntry kIcons[] = {
    {1, {2, 1}},   {16, {2, 2}},  {3, {6, 39}},  {4, {6, 1}},   {5, {6, 1}},   {6, {6, 49}},  {7, {6, 0}},
    {8, {6, 0}},   {9, {6, 38}},  {10, {6, 47}}, {12, {6, 48}}, {26, {6, 42}}, {27, {6, 45}}, {28, {6, 46}},
    {29, {6, 40}}, {30, {6, 44}}, {31, {6, 43}}, {32, {6, 41}}, {34, {6, 50}}, {35, {6, 51}}, {101, {6, 2}},
};
constexpr int32_t kFirstTurnCode = 102;
constexpr int32_t kLastTurnCode = 136;
// Code 102 becomes index 3 and code 136 index 37, just below the 38 that code 9 uses.
constexpr int32_t kTurnOffset = 99;

} // namespace

uint32_t panel_WriteText(WD* frame, int32_t area, const FontSpec& font, int32_t x, int32_t y, const char* text)
{
    WinTransparency transparency{1, kWhite};
    KtxStatus result = WN_TASetTransparency(frame, area, &transparency);
    if (!ktx_IsFatal(result)) {
        // Runs for a null text too, which is how callers empty an area.
        result = WN_TAClearAll(frame, area, &scrfull);
    }
    if (!ktx_IsFatal(result) && text) {
        FontSpec selector = font;
        result = WN_TAPrintString(frame, area, &selector, x, y, text, &scrfull);
    }
    return result;
}

// The result may be the caller's own pointer, so the name has to outlive its use. Null becomes an
// empty string, never a null result.
const char* panel_PlaceholderName(const char* name)
{
    if (!name) {
        return "";
    }
    for (const Placeholder& p : kPlaceholders) {
        if (std::strcmp(name, p.name) == 0) {
            return get_lang_string(p.text);
        }
    }
    return name;
}

// strtol skips leading white space and stops at the first character that is no digit: "850 m"
// gives 850, "1.5" gives 1.
long panel_LeadingNumber(const char* text) { return text ? std::strtol(text, nullptr, 10) : 0; }

int32_t panel_UnitText(const int32_t (&texts)[4], int32_t unit) { return unit >= 0 && unit < 4 ? texts[unit] : 0; }

uint32_t panel_SetUnitLabel(WD* frame, int32_t label, const int32_t (&texts)[4], int32_t unit)
{
    const int32_t text = panel_UnitText(texts, unit);
    // Text 0 marks a code outside the table, so the label keeps what it showed before.
    return text == 0 ? KTX_SUCCESS : WN_LLSetLangCode(frame, label, text, &scrfull);
}

bool panel_ManoeuvreIcon(int32_t code, PanelIcon* icon)
{
    if (code >= kFirstTurnCode && code <= kLastTurnCode) {
        *icon = PanelIcon{6, static_cast<uint8_t>(code - kTurnOffset)};
        return true;
    }
    for (const IconEntry& e : kIcons) {
        if (e.code == code) {
            *icon = e.icon;
            return true;
        }
    }
    // The caller's icon is left untouched here.
    return false;
}

uint32_t panel_DrawIcon(WD* frame, const PanelIcon& icon, int32_t x, int32_t y)
{
    KtxStatus result = WN_WinRefresh(frame, 0, &scrfull);
    WinColorInput background{kBackgroundSlot, kWhite};
    WinColorInput drawing{kDrawingSlot, kBlack};
    WinTransparency transparency{1, kWhite};
    if (!ktx_IsFatal(result)) result = WN_DASetColor(frame, 0, &background, &scrfull);
    if (!ktx_IsFatal(result)) result = WN_DASetColor(frame, 0, &drawing, &scrfull);
    // Removes the icon drawn before, so a smaller bitmap leaves no rest of a larger one.
    if (!ktx_IsFatal(result)) result = WN_DAClearAll(frame, 0, &scrfull);
    if (!ktx_IsFatal(result)) result = WN_DASetTransparency(frame, 0, &transparency);
    if (!ktx_IsFatal(result)) result = WN_DASetGMode(frame, 0, 0, &scrfull);
    if (!ktx_IsFatal(result)) {
        DaBitmap bitmap{icon.group, icon.index, 1, 1};
        result = WN_DADrawBitmap(frame, 0, x, y, &bitmap, &scrfull);
    }
    if (!ktx_IsFatal(result)) result = WN_WinRefresh(frame, 1, &scrfull);
    return result;
}
