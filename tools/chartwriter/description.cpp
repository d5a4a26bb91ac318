// Chart descriptions: one line per chart info, map or damage.
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace chartwriter {

namespace {

using Setter = std::function<bool(const std::string&)>;

// Parses the whole of text as one integer and writes value only on success, so a failed call
// leaves the target as it was. The range check runs on 64 bits before the setters narrow the
// result, which is why their casts lose nothing.
bool number(const std::string& text, int64_t low, int64_t high, int64_t* value)
{
    // strtoll consumes nothing from an empty string and leaves end at its '\0', so without this
    // test "key=" would pass as 0.
    if (text.empty()) {
        return false;
    }
    // Base 16 needs the 0x prefix and at least one character after it. Base 10 is given explicitly
    // otherwise, so "010" is ten, not octal eight, and a lone "0x" fails because parsing stops at
    // the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    // Anything left after the digits refuses the word: "12m" stops at the m and fails.
    if (*end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    *value = parsed;
    return true;
}

// Each of these factories returns a closure holding a bare pointer to its target, so the setter
// must be used while that target is alive and has not moved. parseLine and parsePhotoLine build
// their setters per line and drop them before returning.
template <typename T>
Setter unsignedField(T* field)
{
    return [field](const std::string& text) {
        int64_t value = 0;
        constexpr uint64_t kMax = std::numeric_limits<T>::max();
        // number() works in int64_t, so the limit is capped there for a 64-bit T. For uint8_t the
        // limit is 255: "255" is stored and "256" is refused rather than wrapped to 0.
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

// Takes just "0" and "1". Since applyWords turns a bare word into the value "1", writing "loop"
// and "loop=1" has the same effect, and "loop=0" clears the flag.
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

// Checks only that there are eight characters; their content is stored as given.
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

// The optional stays empty when the word is absent, which keeps "not given" apart from a given 0.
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

// Accepts 0 to 63 and refuses 64 and up, so a wrong type is reported with its line instead of
// reaching the plan.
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

// Accepts every value, the empty one included. Checks that need the whole line, such as those on
// class names, language codes and line points, follow after applyWords.
Setter textField(std::string* field)
{
    return [field](const std::string& text) {
        *field = text;
        return true;
    };
}

// "x1,y1;x2,y2;...": stored pixels.
bool parsePoints(const std::string& text, std::vector<std::pair<int, int>>* out, std::string* problem)
{
    std::vector<std::pair<int, int>>& points = *out;
    std::istringstream pairs(text);
    std::string pair;
    // Points are split at ';', and a ';' at the very end adds no empty pair. "10,20;30,40" gives
    // (10,20) and (30,40).
    while (std::getline(pairs, pair, ';')) {
        const size_t comma = pair.find(',');
        int64_t x = 0;
        int64_t y = 0;
        // The comma test must come first: with npos, comma + 1 would wrap to 0 and the whole pair
        // would be read as y. The limit of 65535 lets the coordinates fit the uint16_t box and the
        // u16 fields of the stream.
        if (comma == std::string::npos || !number(pair.substr(0, comma), 0, 65535, &x) ||
            !number(pair.substr(comma + 1), 0, 65535, &y)) {
            *problem = "bad point \"" + pair + "\"";
            return false;
        }
        points.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
    // This also refuses empty text, so a caller that gets true can read points[0] without a test
    // of its own.
    if (points.size() < 2) {
        *problem = "a line of fewer than two points";
        return false;
    }
    return true;
}

// Widens the feature's stored-pixel box by the points (the first points
// given start it).
void widenBox(const std::vector<std::pair<int, int>>& points, FeaturePlan* feature)
{
    // An empty segment list marks the first points, so this must run before their segment is
    // pushed. Pushed first, the box would keep its initial values and be widened from those. Needs
    // at least one point.
    if (feature->segments.empty()) {
        feature->box[0] = feature->box[2] = static_cast<uint16_t>(points[0].first);
        feature->box[1] = feature->box[3] = static_cast<uint16_t>(points[0].second);
    }
    for (const auto& [x, y] : points) {
        feature->box[0] = std::min<uint16_t>(feature->box[0], static_cast<uint16_t>(x));
        feature->box[1] = std::min<uint16_t>(feature->box[1], static_cast<uint16_t>(y));
        feature->box[2] = std::max<uint16_t>(feature->box[2], static_cast<uint16_t>(x));
        feature->box[3] = std::max<uint16_t>(feature->box[3], static_cast<uint16_t>(y));
    }
}

// The line's stored pixels, its box and one segment.
bool linePoints(const std::string& text, FeaturePlan* feature, std::string* problem)
{
    // Nothing in feature changes until the text has parsed completely.
    std::vector<std::pair<int, int>> points;
    if (!parsePoints(text, &points, problem)) {
        return false;
    }
    widenBox(points, feature);
    feature->segments.push_back(Segment(points));
    return true;
}

// A segment of an area: "ring" and "hole" start a ring, "continue" goes on
// with it, "bridge" goes on with it flagged (bit 30: not outlined), "star"
// is a ring "cx,cy,radius,vertices" of a star's points.
Setter segmentField(const char* kind, FeaturePlan* feature, std::string* problem)
{
    // A copy of the name goes into the closure, so the setter does not depend on the caller's
    // pointer.
    const std::string k = kind;
    return [k, feature, problem](const std::string& text) {
        std::vector<std::pair<int, int>> points;
        if (k == "star") {
            std::vector<int64_t> v;
            std::istringstream parts(text);
            std::string part;
            int64_t n = 0;
            // Reading ends at the first part that is not a number in range, so "100,100,50,x"
            // leaves three values and is refused below.
            while (std::getline(parts, part, ',') && number(part, 0, 65535, &n)) {
                v.push_back(n);
            }
            // A star needs its centre, radius and a count of at least three vertices, the fewest
            // that can enclose an area.
            if (v.size() != 4 || v[3] < 3) {
                return false;
            }
            points = StarRing(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                              static_cast<int>(v[3]));
        } else if (!parsePoints(text, &points, problem)) {
            return false;
        }
        widenBox(points, feature);
        const bool newRing = k == "ring" || k == "hole" || k == "star";
        // Words are applied from left to right, so segments are stored in the order written. A
        // "continue" or "bridge" therefore has to follow the ring it goes on with.
        feature->segments.push_back(Segment(points, newRing, k == "bridge"));
        return true;
    };
}

// "dx,dy,word;...": soundings of a type-45 record.
bool soundingPoints(const std::string& text, FeaturePlan* feature, std::string* problem)
{
    // Empty text yields no items and succeeds, so a soundings line without points is accepted with
    // an empty list.
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ';')) {
        std::istringstream fields(item);
        std::string f;
        int64_t v[3] = {};
        int k = 0;
        // k rises only after a field has been read and accepted, so it ends at 3 only when all
        // three are good. "10,20" stops at 2 and the item is reported.
        while (k < 3 && std::getline(fields, f, ',') && number(f, 0, 65535, &v[k])) {
            ++k;
        }
        if (k != 3) {
            *problem = "bad sounding \"" + item + "\"";
            return false;
        }
        PointPlan point;
        point.dx = static_cast<uint16_t>(v[0]);
        point.dy = static_cast<uint16_t>(v[1]);
        point.valueWord = static_cast<uint16_t>(v[2]);
        feature->points.push_back(point);
    }
    return true;
}

// Applies "key=value" words to the setters; a bare word counts as "word=1".
// "@ACRONYM=value" words are attribute values (with '_' for a blank) when
// named is given.
bool applyWords(std::istringstream& words, const std::map<std::string, Setter>& setters, std::string* problem,
                NamedValues* named = nullptr)
{
    // Words end at white space, so a value cannot hold a blank; attribute and text values write
    // '_' in its place. A repeated key runs its setter again: a plain field keeps the last value,
    // while "ring" adds another segment.
    std::string word;
    while (words >> word) {
        const size_t equals = word.find('=');
        // Only the first '=' splits the word, so "a=b=c" has key "a" and value "b=c". Without an
        // '=' the substr up to npos yields the whole word as key.
        const std::string key = word.substr(0, equals);
        std::string value = equals == std::string::npos ? "1" : word.substr(equals + 1);
        // A lone "@" has no name and falls through to the unknown word error. The names themselves
        // are not checked here but when ResolveNamedAttributes runs over the finished plan.
        if (named && key.size() > 1 && key[0] == '@') {
            std::replace(value.begin(), value.end(), '_', ' ');
            named->push_back({key.substr(1), value});
            continue;
        }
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

// Handles one line whose comment has been cut off. The first word picks the kind, and "layer" and
// feature lines attach to the last map or layer in the plan, so the order of lines carries the
// nesting. On false, problem holds the text that parseLines puts behind the line number.
bool parseLine(const std::string& line, ChartPlan* plan, std::string* problem)
{
    std::istringstream words(line);
    std::string what;
    // A blank line, or one that held just a comment, is no error.
    if (!(words >> what)) {
        return true;
    }
    if (what == "chart") {
        ChartInfoPlan& info = plan->info;
        // The setters write straight into plan->info, so a second chart line changes only the
        // fields it names.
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
        // The setters point into the vector's new element. They are used up within this block,
        // before another map line can make the vector reallocate.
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
    if (what == "layer") {
        if (plan->maps.empty()) {
            *problem = "a layer before any map";
            return false;
        }
        LayerPlan layer;
        bool ok = applyWords(words,
                             {{"code", unsignedField(&layer.code)},
                              {"value1", signedField(&layer.value1)},
                              {"value2", signedField(&layer.value2)},
                              {"unit", unsignedField(&layer.depthUnit)},
                              {"catann", unsignedField(&layer.catann)}},
                             problem);
        // The layer is stored even when a word failed; the false returned here ends the parse in
        // parseLines.
        plan->maps.back().layers.push_back(Item(layer));
        return ok;
    }
    if (what == "point" || what == "line" || what == "area" || what == "soundings") {
        // The last test is for an entry of the list that is a group box and has no layer to take
        // features.
        if (plan->maps.empty() || plan->maps.back().layers.empty() || !plan->maps.back().layers.back().layer) {
            *problem = "a feature before any layer";
            return false;
        }
        FeaturePlan feature;
        feature.type = what == "point" ? kPoint : what == "line" ? kLine : what == "area" ? kArea : kSoundings;
        std::string points;
        std::string className;
        bool linked = false;
        // This map is built per line because the words allowed depend on the kind: "points" on an
        // area or "ring" on a line is reported as unknown.
        std::map<std::string, Setter> setters = {{"code", unsignedField(&feature.code)},
                                                 {"class", textField(&className)},
                                                 {"x", signedField(&feature.x)},
                                                 {"y", signedField(&feature.y)},
                                                 {"low", unsignedField(&feature.lowest)},
                                                 {"high", unsignedField(&feature.highest)},
                                                 {"flag", flagField(&linked)}};
        if (what == "line" || what == "soundings") {
            setters["points"] = textField(&points);
        }
        if (what == "soundings") {
            setters["width"] = unsignedField(&feature.width);
            setters["height"] = unsignedField(&feature.height);
        }
        if (what == "area") {
            for (const char* kind : {"ring", "hole", "continue", "bridge", "star"}) {
                // These setters work on the local feature, so they must run before it is copied
                // into the plan at the end of this block.
                setters[kind] = segmentField(kind, &feature, problem);
            }
        }
        bool ok = applyWords(words, setters, problem, &feature.named);
        // The assignment inside the condition is intended: WriterClassCode gives 0 for an unknown
        // class. A class name replaces any "code" value, wherever the two stand in the line.
        if (ok && !className.empty() && !(feature.code = WriterClassCode(className))) {
            *problem = "unknown class \"" + className + "\"";
            return false;
        }
        if (linked) {
            feature.flags |= kFlagFeature;
        }
        // The points were only kept as text until now. A line without a "points" word gets here
        // with empty text and fails for having fewer than two points.
        if (ok && feature.type == kLine && !linePoints(points, &feature, problem)) {
            return false;
        }
        if (ok && feature.type == kArea && feature.segments.empty()) {
            *problem = "an area without a ring";
            return false;
        }
        // Soundings are stored as offsets from a base position, and the record writes baseX and
        // baseY instead of x and y, so the line's "x" and "y" are moved there.
        if (ok && feature.type == kSoundings) {
            feature.baseX = feature.x;
            feature.baseY = feature.y;
            if (!soundingPoints(points, &feature, problem)) {
                return false;
            }
        }
        plan->maps.back().layers.back().layer->features.push_back(Item(feature));
        return ok;
    }
    if (what == "text") {
        std::string code;
        uint16_t id = 0;
        std::string value;
        if (!applyWords(words, {{"lang", textField(&code)}, {"id", unsignedField(&id)}, {"value", textField(&value)}},
                        problem)) {
            return false;
        }
        if (code.size() != 2) {
            *problem = "a language code of two letters";
            return false;
        }
        // A blank would have ended the word, so texts are written with '_', and "Depth_in_metres"
        // becomes "Depth in metres".
        std::replace(value.begin(), value.end(), '_', ' ');
        LanguagePlan* language = nullptr;
        // Languages are looked up by code, so their text lines may alternate in the description.
        for (LanguagePlan& l : plan->languages) {
            if (l.code == code) {
                language = &l;
            }
        }
        if (!language) {
            language = &plan->languages.emplace_back();
            language->code = code;
            language->blocks.emplace_back();
            // The highest uint16_t makes the min() below take the first id, whatever it is. Ids 5
            // and then 9 give first 5 and last 9.
            language->blocks.back().first = 0xFFFF;
        }
        TextBlockPlan& block = language->blocks.back();
        // Comparing with the last entry is enough, as the earlier ones already ascend. An equal id
        // is refused too, so ids are unique within a language.
        if (!block.entries.empty() && block.entries.back().first >= id) {
            *problem = "text ids of a language in ascending order";
            return false;
        }
        block.first = std::min(block.first, id);
        block.last = id;
        block.entries.push_back({id, Bytes(value)});
        return true;
    }
    if (what == "damage") {
        // The word has the opposite sense of plan->mapDirectory, hence the local flag.
        // "no-directory=0" leaves the plan's value alone.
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

// The counterpart of parseLine for photo indexes. Photos and groups go into one list in the order
// written, and that order matters because a group's span counts the items after it.
bool parsePhotoLine(const std::string& line, PhotoIndexPlan* plan, std::string* problem)
{
    std::istringstream words(line);
    std::string what;
    if (!(words >> what)) {
        return true;
    }
    if (what == "index") {
        return applyWords(words,
                          {{"title", unsignedField(&plan->info.titleTextId)},
                           {"presence", unsignedField(&plan->info.presence)},
                           {"directory-type", typeField(&plan->directoryType)},
                           {"truncate", unsignedField(&plan->truncateAt)}},
                          problem);
    }
    if (what == "photo") {
        PhotoPlan photo;
        bool ok = applyWords(words,
                             {{"xmin", signedField(&photo.box[0])},
                              {"ymin", signedField(&photo.box[1])},
                              {"xmax", signedField(&photo.box[2])},
                              {"ymax", signedField(&photo.box[3])},
                              {"width", unsignedField(&photo.width)},
                              {"height", unsignedField(&photo.height)},
                              {"low", unsignedField(&photo.lowest)},
                              {"high", unsignedField(&photo.highest)},
                              {"name", textField(&photo.name)}},
                             problem);
        // The length is checked once all words are in, before the photo joins the list.
        if (photo.name.size() > 255) {
            *problem = "a name longer than 255 characters";
            return false;
        }
        PhotoItem item;
        item.photo = photo;
        plan->items.push_back(item);
        return ok;
    }
    if (what == "group") {
        GroupPlan group;
        bool ok = applyWords(words,
                             {{"xmin", signedField(&group.box[0])},
                              {"ymin", signedField(&group.box[1])},
                              {"xmax", signedField(&group.box[2])},
                              {"ymax", signedField(&group.box[3])},
                              {"span", unsignedField(&group.span)}},
                             problem);
        PhotoItem item;
        item.group = group;
        plan->items.push_back(item);
        return ok;
    }
    *problem = "unknown line \"" + what + "\"";
    return false;
}

// Feeds the text to parse line by line and stops at the first failure, leaving in plan whatever
// the earlier lines added. The plan type is a parameter so that charts and photo indexes share the
// line counting and error form.
template <typename Plan>
bool parseLines(const std::string& text, Plan* plan, std::string* error,
                bool (*parse)(const std::string&, Plan*, std::string*))
{
    std::istringstream lines(text);
    std::string line;
    // Counting starts at 1 and includes blank and comment lines, so the number matches what an
    // editor shows. The counter hides the function number() inside this loop.
    for (int number = 1; std::getline(lines, line); ++number) {
        // A '#' anywhere starts a comment, even inside a value, so no value can contain one.
        // Without a '#', find gives npos and the line stays whole.
        line = line.substr(0, line.find('#'));
        std::string problem;
        if (!parse(line, plan, &problem)) {
            *error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return true;
}

} // namespace

// Decides by the first word that is not in a comment, cutting comments as parseLines does. The
// rest is not looked at, and text without any word gives false.
bool IsPhotoIndexDescription(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (words >> first) {
            return first == "index";
        }
    }
    return false;
}

bool ParsePhotoIndexPlan(const std::string& text, PhotoIndexPlan* plan, std::string* error)
{
    return parseLines(text, plan, error, parsePhotoLine);
}

bool ParseChartPlan(const std::string& text, ChartPlan* plan, std::string* error)
{
    if (!parseLines(text, plan, error, parseLine)) {
        return false;
    }
    // Names are resolved after all lines have been read, so an error from this step is passed on
    // without a line number.
    for (MapPlan& map : plan->maps) {
        if (!ResolveNamedAttributes(&map.layers, error)) {
            return false;
        }
    }
    return true;
}

} // namespace chartwriter
