// The description text of a network, for the command.
#include "tools/roadnet/roadnet.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace roadnet {

namespace {

// Accepts the text only if strtoll consumes all of it and the value lies in low to high, both ends
// included. On failure `out` is left as it was.
bool number(const std::string& text, int64_t low, int64_t high, int64_t* out)
{
    if (text.empty()) {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // `end` stops at the first character that is not part of the number, so "12a" fails here, and
    // so does "abc", where `end` never moves from the start.
    if (errno != 0 || *end != '\0' || v < low || v > high) {
        return false;
    }
    *out = v;
    return true;
}

bool number32(const std::string& text, int32_t* out)
{
    int64_t v = 0;
    if (!number(text, INT32_MIN, INT32_MAX, &v)) {
        return false;
    }
    *out = static_cast<int32_t>(v);
    return true;
}

// The link joins the network only after its last word has parsed, so a bad word leaves the list of
// links unchanged. An empty string means success.
std::string parseLink(std::istringstream& words, Network* network)
{
    Link link;
    std::string word;
    while (words >> word) {
        // The equals sign is tested before the comma, so "length=1,2" is taken as a field and
        // refused by its value rather than read as a point.
        const size_t equals = word.find('=');
        const size_t comma = word.find(',');
        int64_t v = 0;
        if (equals != std::string::npos) {
            const std::string key = word.substr(0, equals);
            const std::string value = word.substr(equals + 1);
            // Key and range are tested together: a known key with a value out of range, such as
            // "class=256", falls through to the same error as an unknown key.
            if (key == "id" && number(value, 0, INT32_MAX, &v)) {
                link.id = static_cast<int32_t>(v);
            } else if (key == "class" && number(value, 0, 255, &v)) {
                link.linkClass = static_cast<uint8_t>(v);
            } else if (key == "type" && number(value, 0, 255, &v)) {
                link.roadType = static_cast<uint8_t>(v);
            } else if (key == "kind" && number(value, 0, 255, &v)) {
                link.linkKind = static_cast<uint8_t>(v);
            } else if (key == "restricted" && number(value, 0, 1, &v)) {
                link.restricted = v == 1;
            } else if (key == "difficulty" && number(value, 0, 255, &v)) {
                link.difficulty = static_cast<uint8_t>(v);
            } else if (key == "low" && number(value, 0, 65535, &v)) {
                link.extraLow = static_cast<uint16_t>(v);
            } else if (key == "mid" && number(value, 0, 255, &v)) {
                link.extraMid = static_cast<uint8_t>(v);
            } else if (key == "length" && number(value, 0, 65535, &v)) {
                link.length = static_cast<int32_t>(v);
            } else {
                return "a link field that is not understood: " + word;
            }
        } else if (comma != std::string::npos) {
            Point p;
            if (!number32(word.substr(0, comma), &p.x) || !number32(word.substr(comma + 1), &p.y)) {
                return "a point that is not x,y: " + word;
            }
            link.shape.push_back(p);
        } else {
            return "a link word that is neither key=value nor x,y: " + word;
        }
    }
    network->links.push_back(std::move(link));
    return "";
}

std::string parseLine(const std::string& line, Network* network, Damage* damage)
{
    // Everything from the first '#' is dropped, even within a name or signpost text. Without one,
    // find returns npos and substr keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string statement;
    if (!(words >> statement)) {
        return "";
    }
    std::vector<std::string> rest;
    if (statement == "link") {
        return parseLink(words, network);
    }
    // These two take free text up to the end of the line, so they are handled before the remaining
    // words are read as numbers. Both belong to the link added last, which may come from a sample.
    if (statement == "name" || statement == "signpost") {
        if (network->links.empty()) {
            return statement + " before any link";
        }
        // A position in the list of links, counted from 0, and not the link's id.
        const int32_t last = static_cast<int32_t>(network->links.size() - 1);
        if (statement == "signpost") {
            int32_t first = 0;
            int32_t second = 0;
            std::string a;
            std::string b;
            if (!(words >> a >> b) || !number32(a, &first) || !number32(b, &second)) {
                return "signpost wants the first and second link and a text";
            }
            // Links are only ever appended, so the signposts of one link follow each other, and
            // comparing with the last entry is enough to gather them under it.
            if (network->signposts.empty() || network->signposts.back().link != last) {
                network->signposts.push_back({last, {}});
            }
            std::string text;
            std::getline(words >> std::ws, text);
            network->signposts.back().texts.push_back({first, second, text});
        } else {
            std::getline(words >> std::ws, network->links.back().name);
        }
        return "";
    }
    for (std::string word; words >> word;) {
        rest.push_back(word);
    }
    // The word after "damage" is a name, so it skips the number test and adds a 0. `values`
    // therefore has as many entries as `rest` for each statement.
    std::vector<int32_t> values;
    for (const std::string& word : rest) {
        int32_t v = 0;
        if (statement != "damage" && !number32(word, &v)) {
            return "not a number: " + word;
        }
        values.push_back(v);
    }
    // A known statement with the wrong number of values matches no branch below and ends in the
    // final error.
    const auto count = [&](size_t n) { return values.size() == n; };
    if (statement == "version" && count(1)) {
        network->dataVersion = values[0];
    } else if (statement == "geographic" && count(0)) {
        network->geographic = true;
    } else if (statement == "compressed" && count(0)) {
        network->compressedClassZero = true;
    } else if (statement == "tilesize" && count(1)) {
        network->tileSize = values[0];
    } else if (statement == "extent" && count(4)) {
        network->extent = values;
    } else if (statement == "speed" && count(2) && values[0] >= 0 && values[0] <= 255 && values[1] >= 0 &&
               values[1] <= 255) {
        network->speeds.emplace_back(static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]));
    } else if (statement == "mask") {
        network->maskedLinks.insert(network->maskedLinks.end(), values.begin(), values.end());
    } else if (statement == "sample" && count(5) && values[0] >= 1 && values[1] >= 1 && values[0] <= 1000 &&
               values[1] <= 1000) {
        // The sample takes these settings as they stand now, so "geographic", "tilesize" and
        // "version" affect it only when they come on earlier lines.
        SampleOptions o;
        o.columns = values[0];
        o.rows = values[1];
        o.step = values[2];
        o.x0 = values[3];
        o.y0 = values[4];
        o.geographic = network->geographic;
        o.tileSize = network->tileSize;
        o.dataVersion = network->dataVersion;
        const Network sample = SampleNetwork(o);
        for (Link link : sample.links) {
            // Ids from the sample are cleared, so two samples in one description cannot bring in
            // the same non-zero id twice.
            link.id = 0;
            network->links.push_back(std::move(link));
        }
        // Speeds given on earlier lines win over the sample's; speeds on later lines are added to
        // whichever are there.
        if (network->speeds.empty()) {
            network->speeds = sample.speeds;
        }
    } else if (statement == "damage" && rest.size() == 1) {
        for (const auto& [kind, name] : Damages()) {
            if (name == rest[0]) {
                *damage = kind;
                return "";
            }
        }
        return "no such damage: " + rest[0];
    } else {
        return "a statement that is not understood: " + line;
    }
    return "";
}

}  // namespace

// Stops at the first bad line and reports its number, counting from 1 with blank and comment lines
// included. What earlier lines put into the network stays there.
std::string ParseDescription(const std::string& text, Network* network, Damage* damage)
{
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (std::string error = parseLine(line, network, damage); !error.empty()) {
            return "line " + std::to_string(number) + ": " + error;
        }
    }
    return "";
}

}  // namespace roadnet
