// Chart descriptions: one line per chart info, map or damage.
#include "tools/chartwriter/chartwriter.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace chartwriter {

namespace {

using Setter = std::function<bool(const std::string&)>;

bool number(const std::string& text, int64_t low, int64_t high, int64_t* value)
{
    if (text.empty()) {
        return false;
    }
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    *value = parsed;
    return true;
}

template <typename T>
Setter unsignedField(T* field)
{
    return [field](const std::string& text) {
        int64_t value = 0;
        constexpr uint64_t kMax = std::numeric_limits<T>::max();
        constexpr int64_t kHigh = kMax > uint64_t{INT64_MAX} ? INT64_MAX : static_cast<int64_t>(kMax);
        if (!number(text, 0, kHigh, &value)) {
            return false;
        }
        *field = static_cast<T>(value);
        return true;
    };
}

Setter signedField(int32_t* field)
{
    return [field](const std::string& text) {
        int64_t value = 0;
        if (!number(text, INT32_MIN, INT32_MAX, &value)) {
            return false;
        }
        *field = static_cast<int32_t>(value);
        return true;
    };
}

Setter flagField(bool* field)
{
    return [field](const std::string& text) {
        if (text != "0" && text != "1") {
            return false;
        }
        *field = text == "1";
        return true;
    };
}

Setter dateField(std::string* field)
{
    return [field](const std::string& text) {
        if (text.size() != 8) {
            return false;
        }
        *field = text;
        return true;
    };
}

Setter offsetField(std::optional<uint32_t>* field)
{
    return [field](const std::string& text) {
        int64_t value = 0;
        if (!number(text, 0, UINT32_MAX, &value)) {
            return false;
        }
        *field = static_cast<uint32_t>(value);
        return true;
    };
}

Setter typeField(int* field)
{
    return [field](const std::string& text) {
        int64_t value = 0;
        if (!number(text, 0, 63, &value)) {
            return false;
        }
        *field = static_cast<int>(value);
        return true;
    };
}

// Applies "key=value" words to the setters; a bare word counts as "word=1".
bool applyWords(std::istringstream& words, const std::map<std::string, Setter>& setters, std::string* problem)
{
    std::string word;
    while (words >> word) {
        const size_t equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? "1" : word.substr(equals + 1);
        auto setter = setters.find(key);
        if (setter == setters.end()) {
            *problem = "unknown word \"" + key + "\"";
            return false;
        }
        if (!setter->second(value)) {
            *problem = "bad value \"" + value + "\" for " + key;
            return false;
        }
    }
    return true;
}

bool parseLine(const std::string& line, ChartPlan* plan, std::string* problem)
{
    std::istringstream words(line);
    std::string what;
    if (!(words >> what)) {
        return true;
    }
    if (what == "chart") {
        ChartInfoPlan& info = plan->info;
        return applyWords(words,
                          {{"kind", unsignedField(&info.kind)},
                           {"title", unsignedField(&info.titleTextId)},
                           {"code", unsignedField(&info.codeTextId)},
                           {"prodspec", unsignedField(&info.prodSpec)},
                           {"date1", dateField(&info.firstDate)},
                           {"date2", dateField(&info.secondDate)},
                           {"hdatum", unsignedField(&info.horizontalDatum)},
                           {"vdatum", unsignedField(&info.verticalDatumTextId)},
                           {"seed", unsignedField(&info.itemSeed)},
                           {"length", unsignedField(&info.dataLength)},
                           {"presence", unsignedField(&info.presence)},
                           {"deleted-first", flagField(&info.deletedCopyFirst)}},
                          problem);
    }
    if (what == "map") {
        MapPlan& map = plan->maps.emplace_back();
        return applyWords(words,
                          {{"xmin", signedField(&map.xMin)},
                           {"ymin", signedField(&map.yMin)},
                           {"xmax", signedField(&map.xMax)},
                           {"ymax", signedField(&map.yMax)},
                           {"width", unsignedField(&map.width)},
                           {"height", unsignedField(&map.height)},
                           {"seed", unsignedField(&map.itemSeed)},
                           {"type", typeField(&map.type)},
                           {"offset", offsetField(&map.offset)}},
                          problem);
    }
    if (what == "damage") {
        bool noDirectory = false;
        bool ok = applyWords(words,
                             {{"loop", flagField(&plan->loopingChain)},
                              {"truncate", unsignedField(&plan->truncateAt)},
                              {"directory-length", offsetField(&plan->directoryStatedLength)},
                              {"no-directory", flagField(&noDirectory)}},
                             problem);
        if (noDirectory) {
            plan->mapDirectory = false;
        }
        return ok;
    }
    *problem = "unknown line \"" + what + "\"";
    return false;
}

} // namespace

bool ParseChartPlan(const std::string& text, ChartPlan* plan, std::string* error)
{
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::string problem;
        if (!parseLine(line, plan, &problem)) {
            *error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return true;
}

} // namespace chartwriter
