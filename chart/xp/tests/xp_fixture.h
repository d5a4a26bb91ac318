// What the object-description tests share: Latin-1 texts written in UTF-8,
// the description language set for a test and put back, and entries of the
// object-information store built by hand.
#pragma once

#include "chart/tests/chart_neighbours.h"
#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace xptest {

// Latin-1 of a UTF-8 text (the tests write accented letters as UTF-8).
inline std::string L1(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xC0 && i + 1 < utf8.size()) {
            out.push_back(static_cast<char>((c & 0x1F) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

inline std::string Counted(const uint8_t* counted)
{
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]) : std::string("(none)");
}

constexpr int32_t kLanguages[] = {XP_LANG_ENGLISH, XP_LANG_FRENCH, XP_LANG_SPANISH, XP_LANG_GERMAN, XP_LANG_ITALIAN};
constexpr const char* kLanguageNames[] = {"English", "French", "Spanish", "German", "Italian"};

// The tables and constructors of each language, by language code.
struct LanguageSet {
    const XpStringTable* words;
    const XpStringTable* attributes;
    const XpStringTable* system;
    const PhraseConstructor* constructors;
};
inline const LanguageSet kLanguageSets[] = {
    {&xp_EnglishTable, &xp_EnglishAttributeTable, &xp_EnglishSystemTextResourcesTable, Eng_PhraseConstr},
    {&xp_FrenchTable, &xp_FrenchAttributeTable, &xp_FrenchSystemTextResourcesTable, Fre_PhraseConstr},
    {&xp_SpanishTable, &xp_SpanishAttributeTable, &xp_SpanishSystemTextResourcesTable, Spa_PhraseConstr},
    {&xp_GermanTable, &xp_GermanAttributeTable, &xp_GermanSystemTextResourcesTable, Ger_PhraseConstr},
    {&xp_ItalianTable, &xp_ItalianAttributeTable, &xp_ItalianSystemTextResourcesTable, Ita_PhraseConstr},
};

// Attribute and class codes of the tests.
constexpr uint16_t BCNSHP = 1, BOYSHP = 2, BURDEP = 4, CATCAM = 11, CATFOG = 26, COLOUR = 72, LITCHR = 101,
                   OBJNAM = 109, SIGPER = 128, TOPSHP = 135, VALNMR = 142, VALSOU = 143, ABRCHR = 152;
constexpr uint16_t BCNCAR = 5, BCNLAT = 7, BOYCAR = 11, BOYLAT = 14, DAYMAR = 40, FOGSIG = 56, LIGHTS = 71,
                   TOPMAR = 143, WRECKS = 159;

// Each test starts in English, with the calls up at their defaults, and
// leaves English behind.
class XpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xp_SetLanguage(XP_LANG_ENGLISH);
        neighbours = TestNeighbours{};
    }
    void TearDown() override { xp_SetLanguage(XP_LANG_ENGLISH); }
};

// An entry of the store, slot by slot.
class Entry {
public:
    Entry() { std::memset(&entry_, 0, sizeof entry_); }

    Entry& Object(uint16_t classCode) { return add(XP_SLOT_OBJECT, classCode, ObjectAttribute{}); }
    Entry& Enum(uint16_t code, uint8_t value)
    {
        ObjectAttribute v{};
        v.type = XP_VALUE_ENUM;
        v.word = value;
        return add(XP_SLOT_ATTRIBUTE, code, v);
    }
    Entry& List(uint16_t code, std::initializer_list<uint8_t> values)
    {
        ObjectAttribute v{};
        v.type = XP_VALUE_LIST;
        v.word = static_cast<int32_t>(values.size());
        int i = 0;
        for (uint8_t value : values) {
            v.data[i++] = value;
        }
        return add(XP_SLOT_ATTRIBUTE, code, v);
    }
    Entry& Real(uint16_t code, double real, uint8_t unit = 0)
    {
        ObjectAttribute v{};
        v.type = XP_VALUE_REAL;
        xp_SetAttributeReal(&v, real);
        return add(static_cast<uint8_t>(XP_SLOT_ATTRIBUTE | unit << 4), code, v);
    }
    Entry& Integer(uint16_t code, int32_t value)
    {
        ObjectAttribute v{};
        v.type = XP_VALUE_INTEGER;
        v.word = value;
        return add(XP_SLOT_ATTRIBUTE, code, v);
    }
    Entry& String(uint16_t code, const std::string& text)
    {
        ObjectAttribute v{};
        v.type = XP_VALUE_STRING;
        v.word = static_cast<int32_t>(text.size());
        std::memcpy(v.data, text.data(), std::min<size_t>(text.size(), XP_ATTRIBUTE_DATA));
        return add(XP_SLOT_ATTRIBUTE, code, v);
    }
    Entry& TextId(uint16_t code, uint16_t id)
    {
        ObjectAttribute v{};
        v.type = XP_VALUE_TEXT_ID;
        v.word = id;
        return add(XP_SLOT_ATTRIBUTE, code, v);
    }

    const ObjectInfoEntry* get() const { return &entry_; }
    ObjectInfoEntry* get() { return &entry_; }
    const ObjectAttribute& Value(int slot) const { return entry_.values[slot]; }

private:
    Entry& add(uint8_t kind, uint16_t code, const ObjectAttribute& value)
    {
        const int slot = entry_.count++;
        entry_.kinds[slot] = kind;
        entry_.codes[slot] = code;
        entry_.values[slot] = value;
        return *this;
    }

    ObjectInfoEntry entry_;
};

// A LIGHTS object: no character for 0, no colours for an empty list, no
// period or range below 0.
inline Entry Lights(std::initializer_list<uint8_t> colours, uint8_t character, double period = -1, double range = -1)
{
    Entry e;
    e.Object(LIGHTS);
    if (character) {
        e.Enum(LITCHR, character);
    }
    if (colours.size()) {
        e.List(COLOUR, colours);
    }
    if (period >= 0) {
        e.Real(SIGPER, period);
    }
    if (range >= 0) {
        e.Real(VALNMR, range);
    }
    return e;
}

} // namespace xptest
