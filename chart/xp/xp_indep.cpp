// The language-independent phrases: class, name and attribute values joined
// with punctuation, each within 256 bytes.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"

#include <cstring>

namespace {

// Puts together phrases that need no grammar: a class or value text, the quoted name, and further
// values in brackets. The phrases build on a few shared steps, which find an attribute's slot,
// turn its value into text and add it with xp_Append. Since xp_Append continues whatever the
// buffer holds, each phrase begins with a step that empties it. The status returned is that of the
// name or of the leading value; the statuses of values added later are not passed on.
constexpr uint16_t kObjnam = 109;
constexpr uint16_t kValsou = 143;
constexpr uint16_t kWatlev = 151;
constexpr uint16_t kDrval1 = 82;
constexpr uint16_t kDrval2 = 83;
constexpr uint16_t kDunits = 84;
constexpr int kUnitRoom = 8;
// The last index of a description buffer, kept for the terminator.
constexpr size_t kLast = XP_DESCRIPTION_ROOM - 1;
// Phrase 9 closes the name's quote within 255 characters.
constexpr size_t kBeforeClosingQuote = 254;

// A chart-content code of a text lookup drops the text.
KtxStatus dropUnreadable(KtxStatus result, char* out)
{
    // The code is turned into success so that the phrase goes on without this text. Other codes
    // pass through with the text left in place.
    if (xp_IsChartContentCode(result)) {
        out[0] = '\0';
        return KTX_SUCCESS;
    }
    return result;
}

// The class, then the name when the object has one.
KtxStatus classAndName(int32_t classCode, const ObjectInfoEntry* entry, char* out)
{
    xp_ClassText(classCode, out);
    return xp_AppendName(classCode, entry, out);
}

// The value of the attribute between the texts, when the object has it.
void appendValue(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out, const char* before,
                 const char* after = "")
{
    // A buffer of its own is needed because xp_ValueText empties its target, which would wipe the
    // phrase built so far.
    char text[XP_DESCRIPTION_ROOM];
    int32_t present = 0;
    xp_ValueText(classCode, entry, attribute, text, &present);
    // Present stands for the attribute, not for its text, so the surrounding punctuation is
    // written even when the text itself is empty.
    if (present) {
        xp_Append(out, before);
        xp_Append(out, text);
        xp_Append(out, after);
    }
}

// "name:measure unit" of a measured attribute.
void appendMeasure(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out)
{
    char value[XP_DESCRIPTION_ROOM];
    char unit[kUnitRoom];
    int32_t present = 0;
    // Whether the attribute exists is not checked here; callers test for optional attributes
    // before they call.
    xp_MeasureText(classCode, entry, attribute, value, unit, &present);
    xp_Append(out, xp_GetExtendS57AttributeEncodingText(attribute));
    xp_Append(out, ":");
    xp_Append(out, value);
    xp_Append(out, " ");
    xp_Append(out, unit);
}

} // namespace

// Both buffers must be valid strings, and out must have XP_DESCRIPTION_ROOM bytes. Text that does
// not fit is cut without notice: with 250 characters in place and 10 to add, 5 are copied and the
// terminator lands at index 255. A full buffer stays as it is.
void xp_Append(char* out, const char* text)
{
    const size_t at = strnlen(out, kLast);
    const size_t n = strnlen(text, kLast - at);
    std::memcpy(out + at, text, n);
    out[at + n] = '\0';
}

void xp_ClassText(int32_t classCode, char* out)
{
    out[0] = '\0';
    xp_Append(out, xp_ch2_GetS57CodeTextShortDescription(classCode));
}

// Returns the slot in the entry, or -1 when the object lacks the attribute, so callers test for >=
// 0; slot 0 is a valid hit.
int32_t xp_FindAttribute(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute)
{
    int32_t slot = -1;
    int32_t found = 0;
    xp_search_attrib_code(static_cast<uint16_t>(classCode), attribute, entry, &slot, &found);
    return found ? slot : -1;
}

KtxStatus xp_ValueText(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out,
                       int32_t* present)
{
    out[0] = '\0';
    // Attribute 0 means that none is wanted and counts as not present without a search.
    const int32_t slot = attribute == 0 ? -1 : xp_FindAttribute(classCode, entry, attribute);
    *present = slot >= 0 ? 1 : 0;
    if (slot < 0) {
        return KTX_SUCCESS;
    }
    // The lookup gets the address of this function's own copy of the code, so the caller's value
    // cannot change.
    const KtxStatus result = xp_getstring_from_attrib_value(classCode, &attribute, &entry->values[slot], out);
    out[kLast] = '\0';
    return dropUnreadable(result, out);
}

// Unlike in xp_ValueText, present depends on the text that was read: a name attribute with an
// empty text counts as no name, so no empty pair of quotes is written for it.
KtxStatus xp_NameText(int32_t classCode, const ObjectInfoEntry* entry, char* out, int32_t* present)
{
    out[0] = '\0';
    *present = 0;
    const int32_t slot = xp_FindAttribute(classCode, entry, kObjnam);
    if (slot < 0) {
        return KTX_SUCCESS;
    }
    const KtxStatus result =
        xp_GetResourceText(classCode, static_cast<uint16_t>(entry->values[slot].word & 0xFFFF), out);
    out[kLast] = '\0';
    *present = out[0] != '\0' ? 1 : 0;
    return dropUnreadable(result, out);
}

KtxStatus xp_AppendName(int32_t classCode, const ObjectInfoEntry* entry, char* out)
{
    char name[XP_DESCRIPTION_ROOM];
    int32_t named = 0;
    const KtxStatus result = xp_NameText(classCode, entry, name, &named);
    if (named) {
        xp_Append(out, " \"");
        xp_Append(out, name);
        xp_Append(out, "\"");
    }
    return result;
}

// The conversion is called whether or not the attribute was found, with slot -1 if not, so present
// is the only sign of a missing attribute.
void xp_MeasureText(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* value, char* unit,
                    int32_t* present)
{
    const int32_t slot = xp_FindAttribute(classCode, entry, attribute);
    *present = slot >= 0 ? 1 : 0;
    xp_ConvertUnits(entry, slot, value, unit);
}

// Gives the class, the name, and in brackets the category, the sounding with its label and unit,
// and the water level. The brackets are written in every case; the comma comes with the later
// parts, so a missing one leaves no comma behind.
KtxStatus xp_lang_idependent_phrase01(int32_t classCode, const ObjectInfoEntry* entry, uint16_t category, char* out)
{
    const KtxStatus result = classAndName(classCode, entry, out);
    xp_Append(out, " (");
    appendValue(classCode, entry, category, out, "");
    if (xp_FindAttribute(classCode, entry, kValsou) >= 0) {
        xp_Append(out, ", ");
        appendMeasure(classCode, entry, kValsou, out);
    }
    appendValue(classCode, entry, kWatlev, out, ", ");
    xp_Append(out, ")");
    return result;
}

KtxStatus xp_lang_idependent_phrase02(int32_t classCode, const ObjectInfoEntry* entry, uint16_t first,
                                      uint16_t second, char* out)
{
    const KtxStatus result = classAndName(classCode, entry, out);
    xp_Append(out, " (");
    appendMeasure(classCode, entry, first, out);
    // A second attribute of 0 means that the rule has just one measure.
    if (second != 0 && xp_FindAttribute(classCode, entry, second) >= 0) {
        xp_Append(out, ", ");
        appendMeasure(classCode, entry, second, out);
    }
    xp_Append(out, ")");
    return result;
}

KtxStatus xp_lang_idependent_phrase03(int32_t classCode, const ObjectInfoEntry* entry, char* out)
{
    const KtxStatus result = classAndName(classCode, entry, out);
    char value[XP_DESCRIPTION_ROOM];
    char unit[kUnitRoom];
    char other[kUnitRoom];
    int32_t present = 0;
    xp_Append(out, " (");
    // The first value is added to the phrase before the buffer is used again for the second. The
    // second unit goes to a separate buffer so that the one from the first depth survives to the
    // end: depths 5 and 10 in m give (5-10 m), with the text of the depth units attribute before
    // the m if there is one.
    xp_MeasureText(classCode, entry, kDrval1, value, unit, &present);
    xp_Append(out, value);
    xp_MeasureText(classCode, entry, kDrval2, value, other, &present);
    if (present) {
        xp_Append(out, "-");
        xp_Append(out, value);
    }
    appendValue(classCode, entry, kDunits, out, " ");
    xp_Append(out, " ");
    xp_Append(out, unit);
    xp_Append(out, ")");
    return result;
}

KtxStatus xp_lang_idependent_phrase04(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out)
{
    int32_t present = 0;
    // The attribute's value takes the place of the class, which is not written at all. The status
    // returned is that of the value; the one from the name is dropped.
    const KtxStatus result = xp_ValueText(classCode, entry, attribute, out, &present);
    xp_AppendName(classCode, entry, out);
    return result;
}

KtxStatus xp_lang_idependent_phrase05(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out)
{
    const KtxStatus result = classAndName(classCode, entry, out);
    // The brackets are handed over as the texts around the value, so a missing attribute leaves no
    // empty pair.
    appendValue(classCode, entry, attribute, out, " (", ")");
    return result;
}

KtxStatus xp_lang_idependent_phrase06(int32_t classCode, const ObjectInfoEntry* entry, uint16_t first,
                                      uint16_t second, char* out)
{
    const KtxStatus result = classAndName(classCode, entry, out);
    xp_Append(out, " (");
    appendValue(classCode, entry, first, out, "");
    appendValue(classCode, entry, second, out, ", ");
    xp_Append(out, ")");
    return result;
}

KtxStatus xp_lang_idependent_phrase07(int32_t classCode, const ObjectInfoEntry* entry, uint16_t value, uint16_t unit,
                                      char* out)
{
    const KtxStatus result = classAndName(classCode, entry, out);
    char number[XP_DESCRIPTION_ROOM];
    char label[kUnitRoom];
    int32_t present = 0;
    xp_Append(out, " (");
    xp_MeasureText(classCode, entry, value, number, label, &present);
    xp_Append(out, number);
    // The value of the unit attribute stands between the number and the unit label from the
    // conversion, each with a blank in front.
    appendValue(classCode, entry, unit, out, " ");
    xp_Append(out, " ");
    xp_Append(out, label);
    xp_Append(out, ")");
    return result;
}

// An empty phrase that still counts as success, so callers can treat it like the others.
KtxStatus xp_lang_idependent_phrase08(char* out)
{
    out[0] = '\0';
    return KTX_SUCCESS;
}

KtxStatus xp_lang_idependent_phrase09(int32_t classCode, const ObjectInfoEntry* entry, char* out)
{
    xp_ClassText(classCode, out);
    char name[XP_DESCRIPTION_ROOM];
    int32_t named = 0;
    const KtxStatus result = xp_NameText(classCode, entry, name, &named);
    if (named) {
        xp_Append(out, " \"");
        // Measured after the opening quote, so that the name can be cut to leave room for the
        // closing one. A class text of 20 characters gives 22 here; the name is cut to 232, which
        // makes 254, and the quote brings it to 255. For a shorter name the cut falls behind its
        // end and changes nothing. xp_AppendName does not reserve this place, so a long name there
        // can lose its closing quote.
        const size_t at = std::strlen(out);
        if (at < kBeforeClosingQuote) {
            name[kBeforeClosingQuote - at] = '\0';
            xp_Append(out, name);
        }
        xp_Append(out, "\"");
    }
    return result;
}

KtxStatus xp_lang_idependent_phrase10(int32_t classCode, const ObjectInfoEntry* entry, uint16_t category,
                                      uint16_t second, char* out)
{
    int32_t present = 0;
    // The category's value opens the phrase instead of the class; the name follows, then the
    // second value in brackets if the object has it.
    const KtxStatus result = xp_ValueText(classCode, entry, category, out, &present);
    xp_AppendName(classCode, entry, out);
    appendValue(classCode, entry, second, out, " (", ")");
    return result;
}

KtxStatus xp_lang_idependent_phrase11(int32_t classCode, const ObjectInfoEntry* entry, char* out)
{
    out[0] = '\0';
    // The opening text is the same for every object, and neither class nor name is added.
    xp_Append(out, xp_ch2_GetResourceTextSystem(XP_TEXT_ROCKS));
    const int32_t slot = xp_FindAttribute(classCode, entry, kWatlev);
    // A missing water level counts as 0 and so falls outside 3 to 5. A level of 4 adds its text in
    // brackets, while a level of 1 leaves the opening text alone.
    const int32_t level = slot >= 0 ? entry->values[slot].word & 0xFF : 0;
    if (level >= 3 && level <= 5) {
        appendValue(classCode, entry, kWatlev, out, " (", ")");
    }
    return KTX_SUCCESS;
}

KtxStatus xp_lang_idependent_phrase12(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out)
{
    int32_t present = 0;
    // A missing attribute gives an empty text with success, since only the lookup can fail;
    // present is not passed on.
    return xp_ValueText(classCode, entry, attribute, out, &present);
}
