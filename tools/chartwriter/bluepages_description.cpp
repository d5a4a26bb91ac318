// Port-services directory descriptions: one line per storage, language,
// graphic mode, group, item, site, map entry or tide record.
#include "tools/chartwriter/bluepages.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace chartwriter {

namespace {

using Fields = std::map<std::string, std::string>;

// Reads the whole text as one number between low and high, both included. Base 0 lets strtoll take
// decimal, 0x hexadecimal and, after a leading 0, octal, so "010" is 8. The value is written only
// on success, so a caller's preset stays in place after a failure.
bool parseNumber(const std::string& text, int64_t low, int64_t high, int64_t* value)
{
    // strtoll would turn an empty text into 0 with nothing left over, so "x=" would pass as zero
    // without this test.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 0);
    // Characters left after the digits, as in "12abc", reject the text. A number too big for
    // strtoll comes back clamped to the 64-bit limit, which the callers' narrower ranges then
    // refuse.
    if (*end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    *value = parsed;
    return true;
}

// An empty text gives no parts, and an empty part between two separators is kept: "Fuel,,Water"
// gives three parts, so Water remains token 3.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

// Fields are split at whitespace, so a name with a blank has to be written with '_' and is turned
// back here.
std::string blanks(std::string text)
{
    for (char& c : text) {
        c = c == '_' ? ' ' : c;
    }
    return text;
}

// Typed access to the fields of one line. A missing key leaves the target at its default, and a
// malformed number records its key in bad_, which parseLine checks once at the end, so the readers
// need no error returns. It keeps a reference to the map, which must outlive it.
class Line {
public:
    explicit Line(const Fields& fields) : fields_(fields) {}
    // The range must fit T, because the checked value is simply cast to it.
    template <typename T>
    void number(const char* key, T* field, int64_t low, int64_t high)
    {
        const auto it = fields_.find(key);
        int64_t value = 0;
        if (it == fields_.end()) {
            return;
        }
        if (!parseNumber(it->second, low, high, &value)) {
            bad_ = key;
            return;
        }
        *field = static_cast<T>(value);
    }
    void u16(const char* key, uint16_t* field) { number(key, field, 0, 0xFFFF); }
    void i32(const char* key, int32_t* field) { number(key, field, INT32_MIN, INT32_MAX); }
    std::string text(const char* key) const
    {
        const auto it = fields_.find(key);
        return it == fields_.end() ? std::string() : it->second;
    }
    std::vector<uint16_t> list(const char* key)
    {
        std::vector<uint16_t> values;
        for (const std::string& part : split(text(key), ',')) {
            int64_t value = 0;
            // A bad part still adds an element, but the recorded key makes parseLine reject the
            // whole line.
            if (!parseNumber(part, 0, 0xFFFF, &value)) {
                bad_ = key;
            }
            values.push_back(static_cast<uint16_t>(value));
        }
        return values;
    }
    std::vector<uint8_t> hex(const char* key)
    {
        const std::string digits = text(key);
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i + 1 < digits.size(); i += 2) {
            int64_t value = 0;
            // The prefix makes base 0 read each pair as hexadecimal: "0102AB" becomes 1, 2 and
            // 171.
            if (!parseNumber("0x" + digits.substr(i, 2), 0, 0xFF, &value)) {
                bad_ = key;
            }
            bytes.push_back(static_cast<uint8_t>(value));
        }
        return bytes;
    }
    const std::string& bad() const { return bad_; }

private:
    const Fields& fields_;
    // The last key that failed to parse, empty while the line is good.
    std::string bad_;
};

// Adds what one line describes to the plan. The plan may already be changed when this returns
// false, since the recorded keys are checked last.
bool parseLine(const std::string& word, Line& line, BluePagesPlan* plan)
{
    if (word == "bluepages") {
        const std::string storage = line.text("storage");
        plan->storage = storage == "companion" ? BpStorage::kCompanion
                        : storage == "file"    ? BpStorage::kOwnFile
                                               : BpStorage::kChart;
        plan->unequalRanges = line.text("unequal") == "1";
        plan->extraHeader = line.text("extra") == "1";
        // A default plan holds one language without tokens and one mode without icons. They are
        // dropped so that the language and mode lines start from an empty list; a plan already
        // filled by the caller is kept.
        if (plan->languages.size() == 1 && plan->languages[0].tokens.empty()) {
            plan->languages.clear();
        }
        if (plan->modes.size() == 1 && plan->modes[0].icons.empty()) {
            plan->modes.clear();
        }
    } else if (word == "language") {
        BpLanguagePlan language;
        line.u16("code", &language.code);
        language.name = blanks(line.text("name"));
        for (const std::string& token : split(line.text("tokens"), ',')) {
            language.tokens.push_back(blanks(token));
        }
        plan->languages.push_back(language);
    } else if (word == "mode") {
        BpModePlan mode;
        line.u16("code", &mode.code);
        line.u16("size", &mode.recordSize);
        // The bitmap is the record size less the 2 bytes of the code, filled with the code's low
        // byte: size=10 icons=7 gives eight bytes of 7. The test against 2 keeps the unsigned
        // subtraction from wrapping.
        for (uint16_t code : line.list("icons")) {
            mode.icons.push_back({code, std::vector<uint8_t>(mode.recordSize > 2 ? mode.recordSize - 2u : 0u,
                                                             static_cast<uint8_t>(code))});
        }
        plan->modes.push_back(mode);
    } else if (word == "group" || word == "item") {
        BpServicePlan service;
        line.u16("icon", &service.icon);
        line.u16("token", &service.token);
        line.u16("parent", &service.parent);
        (word == "group" ? plan->groups : plan->items).push_back(service);
    } else if (word == "site") {
        BpSitePlan site;
        site.name = blanks(line.text("name"));
        line.i32("x", &site.x);
        line.i32("y", &site.y);
        line.u16("type", &site.siteType);
        line.u16("range", &site.rangeClass);
        line.number("dx", &site.dx, INT16_MIN, INT16_MAX);
        line.number("dy", &site.dy, INT16_MIN, INT16_MAX);
        line.number("main", &site.main, -1, INT32_MAX);
        for (uint16_t item : line.list("items")) {
            // Index -1 with raw offset 0 means the service has no data record.
            site.services.push_back({item, -1, 0});
        }
        plan->sites.push_back(site);
    } else if (word == "map") {
        uint16_t id = 0;
        uint16_t item = 0;
        line.u16("id", &id);
        line.u16("item", &item);
        plan->itemData.emplace_back(id, item);
    } else if (word == "tide") {
        uint16_t item = 0;
        int32_t site = 0;
        BpDataRecordPlan record;
        line.u16("item", &item);
        line.i32("site", &site);
        line.u16("kind", &record.kind);
        line.u16("first", &record.first);
        line.number("second", &record.second, 0, UINT32_MAX);
        record.data = line.hex("data");
        // The site number is 0-based and must name a site already read, so a tide line has to come
        // after its site line.
        if (site < 0 || static_cast<size_t>(site) >= plan->sites.size()) {
            return false;
        }
        if (plan->dataTables.empty()) {
            plan->dataTables.push_back({kBpTides, {}});
        }
        // Taken before the record is added, so it is that record's own index. The count runs over
        // all sites: the second tide line gets 1 even if it names another site.
        const int index = static_cast<int>(plan->dataTables[0].records.size());
        plan->dataTables[0].records.push_back(record);
        plan->sites[static_cast<size_t>(site)].services.push_back({item, index, 0});
    } else {
        return false;
    }
    return line.bad().empty();
}

} // namespace

// The first word outside blank lines and comments decides. Without a '#', find gives npos and
// substr keeps the whole line.
bool IsBluePagesDescription(const std::string& text)
{
    std::stringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        std::stringstream words(raw.substr(0, raw.find('#')));
        std::string word;
        if (words >> word) {
            return word == "bluepages";
        }
    }
    return false;
}

// Reads line by line into the plan and stops at the first bad line, with the earlier lines already
// applied. The error text is set only on failure.
bool ParseBluePagesPlan(const std::string& text, BluePagesPlan* plan, std::string* error)
{
    std::stringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Blank and comment lines count too, so the number in an error matches the text's own
        // lines, starting at 1.
        ++number;
        std::stringstream words(raw.substr(0, raw.find('#')));
        std::string word;
        if (!(words >> word)) {
            continue;
        }
        Fields fields;
        for (std::string pair; words >> pair;) {
            const size_t equals = pair.find('=');
            if (equals == std::string::npos) {
                *error = "line " + std::to_string(number) + ": " + pair + " is not key=value";
                return false;
            }
            // The split is at the first '=', so a value may contain more of them. A repeated key
            // keeps its last value.
            fields[pair.substr(0, equals)] = pair.substr(equals + 1);
        }
        Line line(fields);
        if (!parseLine(word, line, plan)) {
            *error = "line " + std::to_string(number) + ": bad " + word +
                     (line.bad().empty() ? std::string() : " " + line.bad());
            return false;
        }
    }
    return true;
}

} // namespace chartwriter
