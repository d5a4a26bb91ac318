// Attribute values by acronym: each feature's block in its class's list
// order, and the layer's masks per class.
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

namespace chartwriter {

// The match is exact and case-sensitive. The pointer leads into the constant table, so the caller
// owns nothing, and it is null for an unknown acronym.
const WriterAttribute* FindWriterAttribute(const std::string& acronym)
{
    for (const WriterAttribute& a : kWriterAttributes) {
        if (acronym == a.acronym) {
            return &a;
        }
    }
    return nullptr;
}

const WriterAttribute* FindWriterAttribute(uint16_t code)
{
    for (const WriterAttribute& a : kWriterAttributes) {
        if (a.code == code) {
            return &a;
        }
    }
    return nullptr;
}

const WriterClass* FindWriterClass(uint8_t code)
{
    for (const WriterClass& c : kWriterClasses) {
        if (c.code == code) {
            return &c;
        }
    }
    return nullptr;
}

// An unknown acronym gives 0, which callers have to take as "no class".
uint8_t WriterClassCode(const std::string& acronym)
{
    for (const WriterClass& c : kWriterClasses) {
        if (acronym == c.acronym) {
            return c.code;
        }
    }
    return 0;
}

namespace {

// Also marks an absent list or text. List values stop at 253, so a list entry cannot be mistaken
// for it.
constexpr uint8_t kNoValueByte = 254;

// Succeeds only when strtod consumes the whole text: "4.5" passes, "4.5m" does not. The empty text
// is refused first, because strtod would stop at its terminator and look successful.
bool parseNumber(const std::string& text, double* out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// An empty part in the middle is kept but one at the end is not: "1,,2" gives three parts, "1,2,"
// gives two, and an empty text gives none.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// The stored bytes of a value, or of "no value" when value is null.
bool encode(const WriterAttribute& a, const std::string* value, int levels, AttributeBytes* out, std::string* error)
{
    double number = 0;
    // Texts, lists and display records check their own content below. The other types, including
    // those of the default case, must be one number as a whole.
    const bool numeric = value && a.storageType != 'A' && a.storageType != 'S' && a.storageType != 'L' &&
                         a.storageType != 'D';
    if (numeric && !parseNumber(*value, &number)) {
        *error = std::string(a.acronym) + ": not a number: " + *value;
        return false;
    }
    // The stored number is the value times the divisor, rounded with halves away from zero: 1.25
    // with divisor 10 is 12.5 and becomes 13. A divisor of 0 leaves the value unscaled.
    const double scaled = std::round(number * (a.divisor ? a.divisor : 1));
    const auto word = [&](uint16_t none) { out->Word(value ? static_cast<uint16_t>(scaled) : none); };
    // The step through a signed 64-bit integer keeps the bit pattern of negative values: -1 is
    // stored as 0xFFFFFFFF.
    const auto lng = [&](uint32_t none) {
        out->Long(value ? static_cast<uint32_t>(static_cast<int64_t>(scaled)) : none);
    };
    switch (a.storageType) {
    case 'E':
        out->Byte(value ? static_cast<uint8_t>(scaled) : kNoValueByte);
        return true;
    case 'L': {
        if (!value) {
            out->Marked(kNoValueByte);
            return true;
        }
        std::vector<uint8_t> list;
        for (const std::string& part : split(*value, ',')) {
            double v = 0;
            if (!parseNumber(part, &v) || v < 0 || v > 253) {
                *error = std::string(a.acronym) + ": not a list value: " + part;
                return false;
            }
            list.push_back(static_cast<uint8_t>(v));
        }
        // Written only after each part has passed, so a refused list adds no bytes.
        out->List(list);
        return true;
    }
    case 'A':
    case 'S':
        if (!value) {
            out->Marked(kNoValueByte);
        } else {
            out->Text(*value);
        }
        return true;
    // The groups of numeric types from here on differ in width and in the argument, which is used
    // only when the value is absent.
    case 'B':
    case 'G':
    case 'T':
        word(2);
        return true;
    case 'H':
        word(0x7FFE);
        return true;
    case 'J':
    case 'O':
        word(0xFFFE);
        return true;
    case 'N':
        word(0);
        return true;
    case 'I':
    case 'M':
        lng(0x7FFFFFFEu);
        return true;
    case 'K':
    case 'P':
        lng(0xFFFFFFFEu);
        return true;
    case 'D': {
        // A display value needs one record per level. With four levels, "1,2,3,4" is written as
        // one display record and three repeats; an absent value starts from a record of zeros
        // instead.
        std::vector<std::string> records = value ? split(*value, ';') : std::vector<std::string>{"0,0,0,0"};
        while (static_cast<int>(records.size()) < levels) {
            records.push_back("r");
        }
        for (size_t i = 0; i < records.size(); ++i) {
            // A repeat needs a predecessor, so "r" in first place falls through to the parsing
            // below and is refused.
            if (records[i] == "r" && i > 0) {
                out->Repeat();
                continue;
            }
            const std::vector<std::string> f = split(records[i], ',');
            double v[4] = {};
            // The count is tested before the parsing, which keeps k inside the four elements of v.
            if (f.size() != 4 || !std::all_of(f.begin(), f.end(), [&, k = 0](const std::string& s) mutable {
                    return parseNumber(s, &v[k++]);
                })) {
                *error = std::string(a.acronym) + ": not a display record: " + records[i];
                return false;
            }
            out->Display(static_cast<uint8_t>(v[0]), static_cast<uint16_t>(v[1]), static_cast<int8_t>(v[2]),
                         static_cast<int8_t>(v[3]));
        }
        return true;
    }
    default:
        // Storage types the reader refuses (F among them): four bytes that
        // it never gets to read.
        out->Long(value ? static_cast<uint32_t>(scaled) : 0);
        return true;
    }
}

// A class's list ends at its first 0 or after 64 entries, so a position is at most 63 and fits the
// two 32-bit masks.
int positionIn(const WriterClass& c, uint16_t code)
{
    for (int i = 0; i < 64 && c.attributes[i]; ++i) {
        if (c.attributes[i] == code) {
            return i;
        }
    }
    return -1;
}

// Every holder of named values in a layer: its class and its values.
struct Holder {
    uint8_t code;
    uint8_t lowest;
    uint8_t highest;
    // Both pointers lead into the plan: the encoded bytes go straight back to the feature, part or
    // point. The plan's vectors must not be resized while holders exist.
    const NamedValues* named;
    std::vector<uint8_t>* attributes;
};

// Holders without named values are left out, so attribute bytes already set on them stay as they
// are.
void holdersOf(LayerPlan& layer, std::vector<Holder>* holders)
{
    for (FeatureItem& item : layer.features) {
        if (!item.feature) {
            continue;
        }
        FeaturePlan& f = *item.feature;
        if (!f.named.empty()) {
            holders->push_back({f.code, f.lowest, f.highest, &f.named, &f.attributes});
        }
        for (PartPlan& part : f.parts) {
            if (!part.named.empty()) {
                holders->push_back({f.code, part.lowest, part.highest, &part.named, &part.attributes});
            }
        }
        for (PointPlan& point : f.points) {
            if (!point.named.empty()) {
                const uint8_t code = f.type == kPointsCodeEach ? point.code : f.code;
                holders->push_back({code, f.lowest, f.highest, &point.named, &point.attributes});
            }
        }
    }
}

} // namespace

// Works in two passes per layer, because a mask holds for a whole class. The first pass collects
// the positions that holders of a class use; the second gives each of those holders a value or "no
// value" at each position. If one names A and another B, both blocks carry A and B. After an error
// the work goes on, the result is false and the message is the last one.
bool ResolveNamedAttributes(std::vector<LayerItem>* layers, std::string* error)
{
    bool ok = true;
    for (LayerItem& item : *layers) {
        if (!item.layer) {
            continue;
        }
        std::vector<Holder> holders;
        holdersOf(*item.layer, &holders);
        // The attributes of each class in this layer, by list position.
        std::map<uint8_t, std::set<int>> used;
        for (const Holder& h : holders) {
            const WriterClass* c = FindWriterClass(h.code);
            for (const NamedValue& v : *h.named) {
                const WriterAttribute* a = FindWriterAttribute(v.acronym);
                const int at = c && a ? positionIn(*c, a->code) : -1;
                if (at < 0) {
                    *error = "class " + std::to_string(h.code) + " carries no attribute " + v.acronym;
                    ok = false;
                    continue;
                }
                used[h.code].insert(at);
            }
        }
        for (Holder& h : holders) {
            const WriterClass* c = FindWriterClass(h.code);
            if (!c) {
                continue;
            }
            AttributeBytes bytes;
            // The set runs in ascending order, which puts the block in the class's list order
            // whatever the order of the named values.
            for (int at : used[h.code]) {
                const WriterAttribute* a = FindWriterAttribute(c->attributes[at]);
                const std::string* value = nullptr;
                // The search runs to the end, so of two values with the same acronym the later one
                // counts.
                for (const NamedValue& v : *h.named) {
                    if (v.acronym == a->acronym) {
                        value = &v.value;
                    }
                }
                // encode stands before ok so that it still runs after an earlier failure. The
                // level count includes both ends: levels 3 to 6 make 4.
                ok = encode(*a, value, h.highest - h.lowest + 1, &bytes, error) && ok;
            }
            *h.attributes = bytes.bytes;
        }
        for (const auto& [code, positions] : used) {
            LayerPlan::Masks masks{code, 0, 0};
            for (int at : positions) {
                // Positions count from the top bit: 0 sets 0x80000000 of the first mask, 31 its
                // lowest bit, and 32 the top bit of the second.
                if (at < 32) {
                    masks.first |= 1u << (31 - at);
                } else {
                    masks.second |= 1u << (63 - at);
                }
            }
            auto& list = item.layer->masks;
            // A mask the layer already has for this class is replaced, so resolving again leaves
            // one entry. The class code is copied because a lambda cannot capture a structured
            // binding before C++20.
            const uint8_t cls = code;
            list.erase(std::remove_if(list.begin(), list.end(), [cls](const LayerPlan::Masks& m) { return m.code == cls; }),
                       list.end());
            list.push_back(masks);
        }
    }
    return ok;
}

} // namespace chartwriter
