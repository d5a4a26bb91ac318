// k5_fuzz_seeds TARGET FOLDER SOURCE-ROOT: writes the seed corpus of a fuzz
// target into the folder (emptied first). Charts and photo indexes come
// from the chart writer, road map themes from the road-map writer, GPS lines
// from the receiver captures of backend/tests/data/nmea, the rest from the
// sentences, names and events the devices and cards deliver.
#include "backend/tests/nmea_sentences.h"
#include "fuzz/fuzz_road_index.h"
#include "fuzz/photo_seeds.h"
#include "fuzz/road_shapes_seeds.h"
#include "fuzz/speech_seeds.h"
#include "fuzz/terrain_seeds.h"
#include "fuzz/view3d_seeds.h"
#include "chart/ch2_s57.h"
#include "road/mapreader/tests/shape_blob_writer.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/photo_chart.h"
#include "tools/chartwriter/stations.h"
#include "tools/inifiles/inifiles.h"
#include "tools/logfiles/logfiles.h"
#include "tools/pilotpages/pilotpages.h"
#include "tools/roadmapwriter/mapfiles.h"
#include "tools/roadmapwriter/roadmapwriter.h"
#include "tools/roadnet/roadnet.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "tools/simfiles/simfiles.h"
#include "tools/userfiles/userfiles.h"

#include <linux/input.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace chartwriter;
namespace fs = std::filesystem;

namespace {

using Bytes8 = std::vector<uint8_t>;

// Writes each seed as one file in the target folder. It neither creates nor empties the folder:
// main() does both before it makes the object. Adding a second seed under a name already used
// replaces the first, since opening the stream truncates the file, so names have to differ within
// one target.
class Seeds {
public:
    explicit Seeds(fs::path folder) : folder_(std::move(folder)) {}
    void Add(const std::string& name, const Bytes8& bytes)
    {
        // The stream is local, so the file is flushed and closed when the function returns. Empty
        // input still leaves a file, of length 0, which the "empty" seeds rely on.
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Copies by the string's length and not up to a NUL, so texts with NUL bytes in them arrive
    // whole.
    void Add(const std::string& name, const std::string& text) { Add(name, Bytes8(text.begin(), text.end())); }

private:
    fs::path folder_;
};

// ---- Charts ----

constexpr int32_t kX0 = 1000000;
constexpr int32_t kY0 = 4000000;
constexpr int32_t kStored = 1024;  // metres a stored pixel
constexpr uint32_t kSide = 4096;   // stored pixels

// Turns a stored pixel into metres east: pixel 1000 gives 1000000 + 1000 * 1024 = 2024000. The
// last pixel, 4096, gives 5194304, which is also the xmax written in the plan texts below.
int32_t metresX(int32_t stored) { return kX0 + stored * kStored; }
// The same for metres north: pixel 1000 gives 5024000 and pixel 4096 gives 8194304, the ymax of
// the plan texts.
int32_t metresY(int32_t stored) { return kY0 + stored * kStored; }

// Makes the map that pointAt() and boxed() assume: 4096 by 4096 stored pixels of 1024 m from (kX0,
// kY0). Features placed through those helpers fit only a map with this origin and scale.
MapPlan squareMap(std::vector<LayerItem> layers)
{
    // kSide is unsigned, so without the conversion the product and the sum would be computed
    // unsigned. The braces compile because kSide is a constant that fits an int32_t.
    MapPlan map = Map(kX0, kY0, kX0 + int32_t{kSide} * kStored, kY0 + int32_t{kSide} * kStored, kSide, kSide);
    map.layers = std::move(layers);
    return map;
}

// Wraps features in a layer and the layer in an item, the form in which a map takes both layers
// and groups. The masks are needed where a feature carries attribute bytes; the other layers leave
// them empty.
LayerItem layerOf(uint8_t code, std::vector<FeatureItem> features, std::vector<LayerPlan::Masks> masks = {})
{
    LayerPlan layer;
    layer.code = code;
    layer.features = std::move(features);
    layer.masks = std::move(masks);
    return Item(layer);
}

// A single point takes its place in metres, so the stored pixels given by the caller are converted
// here. Contrast boxed(), whose box stays in stored pixels.
FeaturePlan pointAt(uint8_t code, int32_t storedX, int32_t storedY)
{
    FeaturePlan f;
    f.type = kPoint;
    f.code = code;
    f.x = metresX(storedX);
    f.y = metresY(storedY);
    return f;
}

// A feature with a square box from (low, low) to (high, high) in stored pixels. It has no geometry
// yet: the caller adds segments for a plain line or area, and parts for the types made of several
// pieces.
FeaturePlan boxed(int type, uint8_t code, uint16_t low, uint16_t high)
{
    FeaturePlan f;
    f.type = type;
    f.code = code;
    f.box[0] = low;
    f.box[1] = low;
    f.box[2] = high;
    f.box[3] = high;
    return f;
}

// One piece of a many-part line or area, placed by its x alone. The segment returns to its first
// point, (x, 1000), so that it can serve as a closed ring in the area types and as a plain line in
// the line types.
PartPlan part(int x, bool bridge)
{
    PartPlan p;
    // The attribute is one byte, so only the low 8 bits of x are kept: 910 becomes 142 and 950
    // becomes 182. Parts with different x thereby carry different attribute values here.
    p.attributes = {static_cast<uint8_t>(x)};
    p.segments.push_back(Segment({{x, 1000}, {x + 3, 1001}, {x + 40, 1200}, {x, 1000}}));
    // The bridge starts on the ring's first point, (x, 1000), and leads two pixels up from there,
    // so it touches the outline it belongs to.
    if (bridge) {
        p.bridges.push_back(Segment({{x, 1000}, {x, 1002}}));
    }
    return p;
}

// The attribute masks that mark the listed attributes of a class as stored.
LayerPlan::Masks masksOf(uint8_t object, std::initializer_list<const char*> acronyms)
{
    // Both words start empty. The first covers attribute positions 0 to 31 and the second 32 to
    // 63, each from its highest bit downwards.
    LayerPlan::Masks masks = {object, 0, 0};
    for (const char* acronym : acronyms) {
        // The bit depends on where the class lists the attribute, not on the order of the acronyms
        // passed in. An acronym with a negative position sets no bit and is passed over.
        const int k = ch2_PositionOfAttributeInList(object, GetAttributeCodeNumberFromText(acronym));
        if (k >= 0 && k < 32) {
            // Position 0 sets 0x80000000, position 1 sets 0x40000000 and position 31 sets 1.
            masks.first |= 1u << (31 - k);
        } else if (k >= 32) {
            // Position 32 sets 0x80000000 of the second word and position 63 sets 1. A position
            // past 63 has no bit here, as the shift count would turn negative.
            masks.second |= 1u << (63 - k);
        }
    }
    return masks;
}

// Three languages that differ in more than their words. The second argument is 1 where the texts
// are made with Utf16() and 0 where they are made with Bytes(), and the two have to agree. Text 12
// is present in English only and text 11 in German only, so a lookup in the other languages meets
// an id inside a block's range that has no text.
std::vector<LanguagePlan> languages()
{
    return {
        Language("EN", 0, {Block(10, 20, {{10, Bytes("North Harbour")}, {12, Bytes("Light")}}),
                           Block(30, 40, {{35, Bytes("Shoal")}})}),
        Language("DE", 1, {Block(10, 20, {{10, Utf16(u"Nordhafen")}, {11, Utf16(u"\u00e4\u20ac")}})}),
        Language("FR", 0, {Block(10, 20, {{10, Bytes("Port Nord")}})}),
    };
}

// One map with every kind of feature record, attributes, group boxes and
// depth layers, with texts and port tables.
ChartPlan everyFeature()
{
    // The same class code goes into the feature and into masksOf() for its layer. If the two
    // differed, the masks would no longer describe the attribute bytes of the road.
    constexpr uint8_t kRoad = 208;
    FeaturePlan road = pointAt(kRoad, 1000, 1000);
    road.lowest = 3;
    road.highest = 9;
    // Two words and a display value, the latter given twice through Repeat(), go with the three
    // attributes that the masks of layer 120 mark below. The bytes carry no names, so a change
    // here has to go with a change of that list.
    road.attributes =
        AttributeBytes().Word(12).Word(90).Display(0x95, 0x0203, -3, 4).Repeat().Display(0x6B, 0x3FFF, 127, -128).bytes;

    // The box, 900 to 1100, encloses both segments. The second segment is built with a further
    // argument of false, so the line holds one segment of each form.
    FeaturePlan line = boxed(kLine, 1, 900, 1100);
    line.segments = {Segment({{900, 900}, {950, 1000}, {1100, 1100}}), Segment({{905, 905}, {1000, 1000}}, false)};
    FeaturePlan area = boxed(kArea, 2, 900, 1100);
    // An area's outline ends on the point it began with, (900, 900).
    area.segments = {Segment({{900, 900}, {1100, 900}, {1100, 1100}, {900, 900}})};
    FeaturePlan areas = boxed(kAreas, 3, 900, 1100);
    areas.parts = {part(910, true), part(950, false)};
    FeaturePlan areasZoomEach = boxed(kAreasZoomEach, 3, 900, 1100);
    areasZoomEach.parts = {part(920, true)};
    FeaturePlan lines = boxed(kLines, 4, 900, 1100);
    lines.parts = {part(930, false), part(940, false)};
    FeaturePlan linesZoomEach = boxed(kLinesZoomEach, 4, 900, 1100);
    linesZoomEach.parts = {part(960, false)};

    // A group of points has one base and small offsets in place of full coordinates. The base is
    // pixel 990 in metres, 2013760 east, and the offsets run 0, 1000, 2000 by 0, 500, 1000, well
    // within the stated width and height of 20000.
    FeaturePlan points;
    points.type = kPoints;
    points.code = 71;
    points.baseX = metresX(990);
    points.baseY = metresY(990);
    points.width = 20000;
    points.height = 20000;
    for (uint16_t i = 0; i < 3; ++i) {
        PointPlan p;
        p.dx = static_cast<uint16_t>(i * 1000);
        p.dy = static_cast<uint16_t>(i * 500);
        points.points.push_back(p);
    }
    // The copies below share these three points and differ in type and in what each point adds, so
    // the same geometry is read through three record forms.
    FeaturePlan codeEach = points;
    codeEach.type = kPointsCodeEach;
    // The feature keeps code 71 while the points carry 75, so a reader that takes the code from
    // the wrong place gives a different result.
    for (PointPlan& p : codeEach.points) {
        p.code = 75;
    }
    // Copied from points, not from codeEach, so the points have no codes of their own. The three
    // value words that follow depend on the loop above having made three points.
    FeaturePlan soundings = points;
    soundings.type = kSoundings;
    soundings.code = 136;
    soundings.points[0].valueWord = 0x8005;
    soundings.points[1].valueWord = 0x2001;
    soundings.points[2].valueWord = 0xC005;
    FeaturePlan value = pointAt(136, 1010, 1010);
    value.type = kValuePoint;
    value.valueWord = 0x4005;
    // A relation holds no geometry, only pairs of a small number and an id: (0, 1000) to (4,
    // 1004).
    FeaturePlan relation;
    relation.type = kRelation;
    relation.code = 203;
    for (uint32_t i = 0; i < 5; ++i) {
        relation.pairs.push_back({static_cast<uint8_t>(i), 1000 + i});
    }

    // Group boxes are in metres, unlike the feature boxes above: pixels 800 to 1200 become 1819200
    // to 2228800 east. That encloses the boxes of 900 to 1100 which the features use.
    GroupPlan nearby;
    nearby.box[0] = metresX(800);
    nearby.box[1] = metresY(800);
    nearby.box[2] = metresX(1200);
    nearby.box[3] = metresY(1200);
    // The span goes with the place in the layer's list: in layer 5 this group stands before two
    // lines, and the far group with span 1 before one. An item inserted between them would shift
    // what the groups cover.
    nearby.span = 2;
    // The far group keeps the northward range and moves east to pixels 3000 to 3100. The line
    // listed behind it lies near pixel 960, outside that box, so a reader that goes by group boxes
    // passes over it in a view about pixel 1000.
    GroupPlan far = nearby;
    far.box[0] = metresX(3000);
    far.box[2] = metresX(3100);
    far.span = 1;

    // Three depth layers that differ in unit. Only value1 is changed in the copies, so value2
    // stays 200 in all of them: the layer of unit 1 runs from 300 down to 200, and that of unit 2
    // from 50 to 200.
    LayerPlan depth;
    depth.code = CH2_DEPTH_LAYER;
    depth.value1 = 100;
    depth.value2 = 200;
    LayerPlan feet = depth;
    feet.depthUnit = 1;
    feet.value1 = 300;
    LayerPlan fathoms = depth;
    fathoms.depthUnit = 2;
    fathoms.value1 = 50;

    ChartPlan plan;
    // Both ids point into languages(): English has texts 10 and 12, while German and French have
    // 10 but not 12.
    plan.info.titleTextId = 10;
    plan.info.codeTextId = 12;
    // The order matters for the groups: each group item stands directly before what it spans,
    // within layer 5 as well as at map level, where the far group stands before the layer of unit
    // 2.
    plan.maps.push_back(squareMap({
        layerOf(120, {Item(road)}, {masksOf(kRoad, {"OBJNAM", "spdlim", "dspcnt"})}),
        layerOf(5, {Item(nearby), Item(line), Item(lines), Item(far), Item(linesZoomEach)}),
        layerOf(6, {Item(area), Item(areas), Item(areasZoomEach)}),
        layerOf(72, {Item(points), Item(codeEach), Item(value)}),
        layerOf(140, {Item(soundings)}),
        layerOf(55, {Item(relation), Item(pointAt(1, 1000, 1000))}),
        Item(depth),
        Item(feet),
        LayerGroup(far),
        Item(fathoms),
    }));
    plan.languages = languages();
    plan.portTables = std::vector<uint32_t>{100, 200, 300};
    return plan;
}

// Nested maps for the map choice, one across the 180th meridian.
ChartPlan nestedMaps()
{
    // The four maps share their lower left corner, so each larger one contains the smaller ones.
    // All have 4096 pixels a side, so the scale gets finer as they shrink, from about 3906 m a
    // pixel down to about 61 m.
    ChartPlan plan;
    for (int32_t side : {16000000, 4000000, 1000000, 250000}) {
        MapPlan map = Map(kX0, kY0, kX0 + side, kY0 + side, 4096, 4096);
        // The point lies at (1102400, 4102400). That is inside the smallest map, which ends at
        // 1250000 by 4250000, and so inside all four.
        map.layers = {layerOf(72, {Item(pointAt(71, 100, 100))})};
        plan.maps.push_back(map);
    }
    // The left edge, 19000000, is greater than the right edge, -19000000, which is how a map
    // across the meridian looks. A plain test of left <= x <= right finds nothing in it.
    plan.maps.push_back(Map(19000000, -1000000, -19000000, 1000000, 8192, 1024));
    plan.languages = {languages().front()};
    return plan;
}

// The damaged charts are copies of a sound plan with one thing changed, so a difference in the
// reader's behaviour comes from that one change.
void chartSeeds(Seeds& seeds)
{
    const ChartPlan every = everyFeature();
    seeds.Add("every-feature.qx2", BuildChart(every));
    seeds.Add("nested-maps.qx2", BuildChart(nestedMaps()));
    ChartPlan truncated = every;
    // The chart is built once just to learn its length. Multiplying before dividing keeps the cut
    // within a byte of two thirds: 3000 bytes are cut at 2000.
    truncated.truncateAt = BuildChart(every).size() * 2 / 3;
    seeds.Add("truncated.qx2", BuildChart(truncated));
    ChartPlan looping = nestedMaps();
    looping.loopingChain = true;
    seeds.Add("looping-chain.qx2", BuildChart(looping));
    ChartPlan directory = nestedMaps();
    directory.directoryStatedLength = 4000;
    seeds.Add("directory-length.qx2", BuildChart(directory));
    ChartPlan info;
    // This plan has no languages and a single map whose width and height are both 0, so a scale
    // computed as metres per pixel would divide by zero.
    info.info.deletedCopyFirst = true;
    info.info.prodSpec = 1;
    info.maps.push_back(Map(kX0, kY0, kX0 + 100000, kY0 + 100000, 0, 0));
    seeds.Add("deleted-info-no-size.qx2", BuildChart(info));
}

// The marine draw task's scripts over a chart of every feature: a fine
// view drawn, shown again and refreshed, then left for a coarse one; a
// coarse view refreshed and stopped; the views by the stations' limit.
// A request is its command (0 'A', 1 'Z', 2 'R', 3 'S') and its range
// (0.5, 2, 8, 8.0001, 16, 512, 4752 NM).
void drawTaskMarineSeeds(Seeds& seeds)
{
    const Bytes8 chart = BuildChart(everyFeature());
    const auto add = [&](const std::string& name, std::initializer_list<std::pair<uint8_t, uint8_t>> requests) {
        // The first byte is the number of requests less one, so a list needs at least one request;
        // an empty one would store 255. The seed "fine-then-coarse.in" starts 04, then 00 01, 01
        // 01, 02 01, 00 04, 02 04, and the chart's bytes follow without a length.
        Bytes8 input = {static_cast<uint8_t>(requests.size() - 1)};
        for (const auto& [command, range] : requests) {
            input.push_back(command);
            input.push_back(range);
        }
        input.insert(input.end(), chart.begin(), chart.end());
        seeds.Add(name, input);
    };
    // Index 1 is the 2 NM view and index 4 the 16 NM view. The refresh after each draw repeats the
    // range just drawn.
    add("fine-then-coarse.in", {{0, 1}, {1, 1}, {2, 1}, {0, 4}, {2, 4}});
    add("coarse-refreshed-and-stopped.in", {{0, 5}, {2, 5}, {1, 5}, {3, 5}});
    // Indexes 2 and 3 are 8 and 8.0001 NM, so the requests step back and forth across the limit by
    // the smallest difference in the table.
    add("by-the-limit.in", {{0, 2}, {2, 3}, {1, 2}, {0, 3}, {2, 2}});
}

// Charts for the object searches: a buoy group, landmarks with ids, a
// coastline, land with an island, a road with realen, a metadata area, and
// the map's level words and source entries with a covered area.
void chartSearchSeeds(Seeds& seeds)
{
    // The point coordinates in this plan are metres and the outline coordinates stored pixels. The
    // place 3097152, 6097152 is pixel (2048, 2048), the middle of the map, so the points, the
    // coastline, the road and the island all lie close around it.
    ChartPlan plan;
    std::string error;
    // The text is one string made of adjacent literals, so every line needs its own "\n"; without
    // it two statements would run together.
    const bool parsed = ParseChartPlan(
        "map xmin=1000000 ymin=4000000 xmax=5194304 ymax=8194304 width=4096 height=4096\n"
        "layer code=88\n"
        "point class=BOYLAT x=3097152 y=6097152 flag=1 @COLOUR=3 @BOYSHP=2 @OBJNAM=3000\n"
        "point class=LIGHTS x=3097152 y=6097152 flag=1 @COLOUR=3 @LITCHR=2 @SIGPER=4\n"
        "point class=TOPMAR x=3097152 y=6097152 flag=1 @COLOUR=3 @TOPSHP=3\n"
        "point class=LIGHTS x=3097152 y=6097152 @COLOUR=1 @LITCHR=1\n"
        "layer code=64\n"
        "point class=LNDMRK x=3097152 y=6097152 @CATLMK=3 @uniqid=1 @OBJNAM=3000\n"
        "point class=LNDMRK x=3098152 y=6097152 @uniqid=2\n"
        "layer code=61\n"
        "line class=COALNE points=2000,2040;2100,2050;2000,2048\n"
        "layer code=121 catann=208\n"
        "line class=roaedg points=1900,2048;2200,2048 @catroa=8 @lvxtrt=1,6 @realen=5 @OBJNAM=3000\n"
        "layer code=150\n"
        "area class=LNDARE ring=1800,1800;2200,1800;2200,2200;1800,2200;1800,1800 hole=2040,2040;2060,2040;2060,2060;2040,2040\n"
        "layer code=78\n"
        "area class=M_VDAT ring=1700,1700;2300,1700;2300,2300;1700,1700 @VERDAT=3\n"
        "text lang=EN id=3000 value=North\n",
        &plan, &error);
    // The plan text is a constant, so a failure means that the text and the parser no longer
    // agree. Stopping with status 1 makes that visible, although the folder has been emptied by
    // then.
    if (!parsed) {
        std::fprintf(stderr, "k5_fuzz_seeds: %s\n", error.c_str());
        std::exit(1);
    }
    // The level words and the sources are set on the parsed plan, as the text above does not give
    // them. Index 0 exists because the text describes one map.
    plan.maps[0].level1 = 3;
    plan.maps[0].level2 = 3;
    SourcePlan source;
    source.id = 1;
    // Text 3000 is the one the plan text defines, also used as the name of several objects.
    source.texts[0] = 3000;
    source.coveredArea = std::vector<uint32_t>(300, 7);
    SourcePlan other;
    // The second source has an id only, so the corpus holds an entry without texts or area beside
    // a full one.
    other.id = 2;
    plan.sources = {source, other};
    seeds.Add("search.qx2", BuildChart(plan));
    ChartPlan cut = plan;
    cut.truncateAt = BuildChart(plan).size() * 3 / 4;
    seeds.Add("search-truncated.qx2", BuildChart(cut));
    ChartPlan area = plan;
    // States 60000 bytes for the covered area of the first source. The 300 values it holds come to
    // 1200 even at four bytes each, so a reader going by the stated length runs far past them.
    area.sources[0].statedAreaBytes = 60000;
    seeds.Add("search-area-length.qx2", BuildChart(area));
    seeds.Add("every-feature.qx2", BuildChart(everyFeature()));
}

// Charts of every plotter: a small dense map, and areas with holes,
// bridges, a dredged area and attributes of the rules, damaged ones too.
void chartPlotSeeds(Seeds& seeds)
{
    // Hides the constant of the same name above, with the same value; a change of one has to be
    // made in both.
    constexpr int32_t kStored = 1024;
    DenseMapSize size;
    size.areas = 120;
    size.lines = 80;
    size.points = 20;
    size.vertices = 4000;
    MapPlan dense = Map(kX0, kY0, kX0 + 4096 * kStored, kY0 + 4096 * kStored, 4096, 4096);
    // The origin and the scale passed here are those of the map above, so that the dense features
    // fall inside it.
    dense.layers = DenseLayers(3, size, 1800, 1800, 500, kX0, kY0, kStored);
    ChartPlan plan;
    plan.maps = {dense};
    seeds.Add("dense.qx2", BuildChart(plan));
    // Coordinates mix as in the search chart: 3048000, 6048000 in metres is pixel (2000, 2000),
    // which is where the star is centred and where the rings and lines gather. A single view about
    // that pixel therefore takes in nearly everything in the plan.
    ChartPlan rules;
    std::string error;
    const bool parsed = ParseChartPlan(
        "map xmin=1000000 ymin=4000000 xmax=5194304 ymax=8194304 width=4096 height=4096\n"
        "layer code=38 value1=0 value2=20 unit=0\n"
        "area class=DRGARE ring=1900,1900;2100,1900;2100,2100;1900,1900 bridge=1900,1900;1950,1950\n"
        "layer code=62\n"
        "area class=LNDRGN ring=1800,1800;2200,1800;2200,2200;1800,2200;1800,1800 hole=1900,1900;1950,1900;1950,1950;1900,1900 @CATLND=2,12\n"
        "area class=LNDARE star=2000,2000,300,600\n"
        "layer code=118\n"
        "area class=RESARE ring=1850,1850;2150,1850;2150,2150;1850,1850 @RESTRN=7,3,1,11 @CATREA=9,14,4\n"
        "layer code=121 catann=208\n"
        "line class=roaedg points=1800,2000;2000,2010;2200,2000 @catroa=8 @lvxtrt=1,6 @lvxtry=12 @lvxtrn=3000 @TRAFIC=3\n"
        "line class=roaedg points=1800,1900;2200,1950 @catroa=200 @realen=5\n"
        "layer code=149\n"
        "line class=RCRTCL points=1800,2100;2200,2100 @lvxtrt=6,9,13,18,20\n"
        "layer code=37\n"
        "line class=DEPCNT points=1800,1950;2200,1980 @VALDCO=9.5\n"
        "layer code=25\n"
        "line class=CONVYR points=1850,1850;2150,2150 @CATCON=4\n"
        "layer code=16 catann=208\n"
        "point class=annota x=3048000 y=6048000 @subcat=1 @OBJNAM=3000 @dspcnt=4,0,3,-2\n"
        "point class=LNDELV x=3058000 y=6058000 @OBJNAM=3000 @dspcnt=7,512,0,0;r;20,0,0,0\n"
        "layer code=184\n"
        "point class=panpho x=3040000 y=6040000 @OBJNAM=3000 @flpath=3000 @imgfil=12 @ORIENT=90\n"
        "layer code=64\n"
        "point class=LNDMRK x=3050000 y=6050000 @CATLMK=17 @FUNCTN=20 @abrchr=3000\n"
        "layer code=148\n"
        "point class=RDOCAL x=3045000 y=6045000 @TRAFIC=3 @ORIENT=45 @COMCHA=3000\n"
        "layer code=88\n"
        "point class=BOYLAT x=3049000 y=6049000 flag=1 @COLOUR=3 @BOYSHP=1\n"
        "point class=LIGHTS x=3049000 y=6049000 flag=1 @COLOUR=3 @SECTR1=90 @SECTR2=180\n"
        "point class=LIGHTS x=3049000 y=6049000 @COLOUR=4 @LITVIS=3\n"
        "layer code=140 unit=1\n"
        "soundings class=SOUNDG x=3047000 y=6047000 width=4000 height=4000 points=0,0,123;1000,1000,16369\n"
        "text lang=EN id=3000 value=Blue_run\n",
        &rules, &error);
    if (!parsed) {
        std::fprintf(stderr, "k5_fuzz_seeds: %s\n", error.c_str());
        std::exit(1);
    }
    seeds.Add("rules.qx2", BuildChart(rules));
    ChartPlan cut = rules;
    // Three quarters of the built length: 4000 bytes are cut at 3000.
    cut.truncateAt = BuildChart(rules).size() * 3 / 4;
    seeds.Add("rules-truncated.qx2", BuildChart(cut));
}

// The plotting seeds, and a chart of the classes the marine edition's
// rules read: contours with and without their value, dangers with and
// without a sounding, restricted anchorages, port services, springs.
void chartPlotMarineSeeds(Seeds& seeds)
{
    // The common seeds come first, under names that differ from "marine.qx2", so this target's
    // corpus holds both sets.
    chartPlotSeeds(seeds);
    ChartPlan marine;
    std::string error;
    // Absent and zero are kept apart here: the first contour has no VALDCO and the second has
    // VALDCO 0. In the same way one wreck has a sounding and the other none. The anchorage lists
    // 16 restrictions, many of them repeated.
    const bool parsed = ParseChartPlan(
        "map xmin=1000000 ymin=4000000 xmax=5194304 ymax=8194304 width=4096 height=4096\n"
        "layer code=37\n"
        "line class=DEPCNT points=1800,1950;2200,1980\n"
        "line class=DEPCNT points=1800,1900;2200,1930 @VALDCO=0\n"
        "layer code=113\n"
        "line class=DEPCNT points=1800,2000;2200,2030 @VALDCO=10\n"
        "layer code=176\n"
        "point class=WRECKS x=3048000 y=6048000 @VALSOU=50.0 @CATWRK=2\n"
        "point class=WRECKS x=3049000 y=6049000\n"
        "layer code=92\n"
        "point class=OBSTRN x=3050000 y=6050000 @VALSOU=60\n"
        "layer code=124\n"
        "point class=UWTROC x=3051000 y=6051000 @VALSOU=3.2 @WATLEV=5\n"
        "layer code=13\n"
        "area class=ACHARE ring=1850,1850;2150,1850;2150,2150;1850,1850 @RESTRN=2,1,7,3,1,11,2,1,7,3,1,11,2,1,7,3\n"
        "layer code=188\n"
        "point class=psgiio x=3052000 y=6052000 @catser=12\n"
        "point class=psgiio x=3053000 y=6053000 @catser=54\n"
        "point class=psgiio x=3054000 y=6054000 @catser=60\n"
        "layer code=84\n"
        "point class=SPRING x=3055000 y=6055000\n"
        "layer code=149\n"
        "line class=RCRTCL points=1800,2100;2200,2100 @lvxtrt=6,9\n"
        "layer code=25\n"
        "line class=CONVYR points=1850,1850;2150,2150 @CATCON=4\n",
        &marine, &error);
    if (!parsed) {
        std::fprintf(stderr, "k5_fuzz_seeds: %s\n", error.c_str());
        std::exit(1);
    }
    seeds.Add("marine.qx2", BuildChart(marine));
}

// These plans hold languages and no maps, so the text directory is read without any chart content
// around it.
void chartTextSeeds(Seeds& seeds)
{
    ChartPlan plan;
    plan.languages = languages();
    seeds.Add("three-languages.qx2", BuildChart(plan));
    ChartPlan many;
    LanguagePlan english = Language("EN", 0, {});
    LanguagePlan german = Language("DE", 1, {});
    for (uint16_t b = 0; b < 40; ++b) {
        // The blocks start at 20, 30 and so on up to 410 and end 5 later, so ids 26 to 29, 36 to
        // 39 and so on fall between two blocks. A search by id has to cope with such gaps.
        const uint16_t first = static_cast<uint16_t>(20 + b * 10);
        // Both ends of the block's range are filled, the last one with an empty text, so that an
        // id that exists but has no characters is met as well.
        english.blocks.push_back(Block(first, first + 5, {{first, Bytes("text " + std::to_string(first))},
                                                          {static_cast<uint16_t>(first + 5), Bytes("")}}));
        // The German blocks state the same ranges but hold only the first id, so a lookup of the
        // last id, such as 25, finds the block and no text in it.
        german.blocks.push_back(Block(first, first + 5, {{first, Utf16(u"\u00fc\u00df\u3042")}}));
    }
    many.languages = {english, german};
    seeds.Add("many-blocks.qx2", BuildChart(many));
    ChartPlan truncated = plan;
    // Seven bytes off the end leave nearly the whole file intact, so the reader gets far before it
    // runs out.
    truncated.truncateAt = BuildChart(plan).size() - 7;
    seeds.Add("truncated.qx2", BuildChart(truncated));
}

// A square photo of range levels 2 to 9.
PhotoItem squarePhoto(int32_t x, int32_t y, int32_t side, const std::string& name)
{
    PhotoPlan p;
    p.box[0] = x;
    p.box[1] = y;
    p.box[2] = x + side;
    p.box[3] = y + side;
    p.name = name;
    p.lowest = 2;
    p.highest = 9;
    // An item has three optional members, and the items built here fill one of them: the photo,
    // the group, or the number used for the last item in photoIndexSeeds().
    return PhotoItem{p, std::nullopt, std::nullopt};
}

// Photo indexes as the road card carries them: the chart's rectangle in its
// chart information, photos in and around it, a group, a damaged one.
void roadPhotoIndexSeeds(Seeds& seeds)
{
    const auto photo = squarePhoto;
    // The first two photos, 50000 wide, share the edge at x = 50000 and fill the lower half of
    // this rectangle between them. The small one lies wholly inside the west one, so a point there
    // has two candidates.
    const std::array<int32_t, 4> rect = {0, 0, 100000, 100000};
    PhotoIndexPlan plan;
    plan.items = {photo(0, 0, 50000, "west.jpg"), photo(50000, 0, 50000, "east.jpg"),
                  photo(20000, 20000, 1000, "small.jpg")};
    seeds.Add("photos.ap", BuildPhotoChart(plan, rect));
    PhotoIndexPlan grouped = plan;
    GroupPlan group;
    group.box[2] = 60000;
    group.box[3] = 60000;
    group.span = 2;
    // The group goes in front, directly before the west and east photos that its span of 2 counts.
    grouped.items.insert(grouped.items.begin(), PhotoItem{std::nullopt, group, std::nullopt});
    for (int i = 0; i < 12; ++i) {
        // Twelve photos of 4000 at steps of 5000, from x = 0 to 59000, with strips of 1000 between
        // them that no photo of this row covers.
        grouped.items.push_back(photo(i * 5000, 70000, 4000, "Q" + std::to_string(i) + ".jpg"));
    }
    seeds.Add("grouped.ap", BuildPhotoChart(grouped, rect));
    PhotoIndexPlan truncated = plan;
    // Starts from the plan without the group, and takes off the last nine bytes of its built
    // length.
    truncated.truncateAt = BuildPhotoChart(plan, rect).size() - 9;
    seeds.Add("truncated.ap", BuildPhotoChart(truncated, rect));
}

void photoIndexSeeds(Seeds& seeds)
{
    const auto photo = squarePhoto;
    GroupPlan group;
    // The group's box runs 200000 m from the map origin and encloses the two photos that follow
    // it, which end at 50000 and 110000 east of it.
    group.box[0] = kX0;
    group.box[1] = kY0;
    group.box[2] = kX0 + 200000;
    group.box[3] = kY0 + 200000;
    group.span = 2;
    PhotoIndexPlan plan;
    plan.items = {PhotoItem{std::nullopt, group, std::nullopt}, photo(kX0, kY0, 50000, "P0001.jp2"),
                  photo(kX0 + 60000, kY0, 50000, "P0002.jp2")};
    for (int i = 0; i < 12; ++i) {
        // This row lies 300000 m north of the origin, outside the group's box, and follows the two
        // photos the group spans. The row is therefore found whether or not the group is passed
        // over.
        plan.items.push_back(photo(kX0 + i * 10000, kY0 + 300000, 9000, "Q" + std::to_string(i) + ".jp2"));
    }
    // A file name that steps to the parent folder, for a reader that joins the names of the index
    // to a folder of its own.
    plan.items.push_back(photo(kX0, kY0, 1000, "../escape.jp2"));
    // Neither a photo nor a group: the item holds just the third member.
    plan.items.push_back(PhotoItem{std::nullopt, std::nullopt, 30});
    seeds.Add("groups-and-photos.ap", BuildPhotoIndex(plan));
    PhotoIndexPlan damaged = plan;
    damaged.truncateAt = BuildPhotoIndex(plan).size() - 20;
    seeds.Add("truncated.ap", BuildPhotoIndex(damaged));
    PhotoIndexPlan names;
    PhotoItem stated = photo(kX0, kY0, 1000, "LONGNAME.jp2");
    // The name has 12 characters and the record states 200, so the stated length reaches beyond
    // the name into whatever follows.
    stated.photo->statedNameLength = 200;
    PhotoItem blocks = photo(kX0, kY0, 1000, "BLOCKS.jp2");
    blocks.photo->blocks = 3;
    names.items = {stated, blocks};
    seeds.Add("names.ap", BuildPhotoIndex(names));
}

// ---- Lines ----

std::vector<std::string> captureLines(const fs::path& file)
{
    // Opened in binary, and getline() removes just the "\n", so a "\r" before it stays in the line
    // and the captures keep the line ends the receiver sent. A last line without an end gets one.
    // A file that cannot be opened gives an empty list.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line + "\n");
    }
    return lines;
}

// Each capture in pieces of the given number of lines.
void captureSeeds(Seeds& seeds, const fs::path& root, size_t linesPerSeed, size_t piecesPerCapture,
                  const std::string& prefix = "")
{
    // The iterator gives the files in no fixed order, which does no harm: the seed names come from
    // the capture's own name and the piece number.
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "backend/tests/data/nmea")) {
        if (entry.path().extension() != ".log") {
            continue;
        }
        const std::vector<std::string> lines = captureLines(entry.path());
        for (size_t first = 0, piece = 0; first < lines.size() && piece < piecesPerCapture;
             first += linesPerSeed, ++piece) {
            // The prefix goes in front of each piece and not just the first, because every seed is
            // read on its own. The road target needs its switch byte there.
            std::string text = prefix;
            for (size_t i = first; i < lines.size() && i < first + linesPerSeed; ++i) {
                text += lines[i];
            }
            seeds.Add(entry.path().stem().string() + "-" + std::to_string(piece) + ".nmea", text);
        }
    }
}

void nmeaSeeds(Seeds& seeds, const fs::path& root)
{
    captureSeeds(seeds, root, 16, 8);
    seeds.Add("every-sentence.nmea",
              Nmea("$GPRMA,A,4000.000,N,00100.000,E,,,4.0,90.0,1.5,W,A") +
                  Nmea("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A") +
                  Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,3.2,0120") +
                  Nmea("$GPGLL,4916.45,N,12311.12,W,225444,A,A") +
                  Nmea("$SDDBT,36.0,f,10.9,M,5.9,F") + Nmea("$SDDPT,10.9,0.5,100") +
                  Nmea("$IIMTW,12.5,C") + Nmea("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A") +
                  Nmea("$GPZDA,201530.00,04,07,2002,00,00") +
                  Nmea("$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45") +
                  Nmea("$GPGSV,2,2,08,15,40,083,46,16,17,308,41,17,07,344,39,18,22,228,45") +
                  Nmea("$HCHDM,238.5,M") + Nmea("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1") +
                  Nmea("$WIMWV,214.8,R,0.1,K,A"));
    // The lines not passed through Nmea() bring their own framing: a lone "$", a sentence of one
    // letter, a written checksum of 00, blanks before the "$" and no checksum. The last one is a
    // sentence of one 70-digit field.
    seeds.Add("escapes-and-framing.nmea", Nmea("$GPTXT,01,01,02,ANTENNA^2COK^5E") + "$\r\n" + "$X\r\n" +
                                              "$GPGGA,1*00\r\n" + "  $GPGLL,,,,,,V\r\n" +
                                              Nmea("$GPRMC," + std::string(70, '9')));
}

void nmeaTaskSeeds(Seeds& seeds, const fs::path& root)
{
    // Longer pieces than for the parser alone, 40 lines, but just three of each capture.
    captureSeeds(seeds, root, 40, 3);
    // A first GLL, then RMC and GGA each second, then silence.
    std::string stream = Nmea("$GPGLL,4916.45,N,12311.12,W,225444,A,A");
    for (int s = 0; s < 20; ++s) {
        // Holds six digits and the final NUL. The seconds run 45 to 59 and then start over, so the
        // sixteenth pair, s = 15, is stamped 225445 again: the clock in the stream steps back once
        // by 14 seconds.
        char time[8];
        std::snprintf(time, sizeof time, "2254%02d", 45 + s % 15);
        stream += Nmea(std::string("$GPRMC,") + time + ",A,4916.45,N,12311.12,W,5.0,45.0,191194,,,A");
        stream += Nmea(std::string("$GPGGA,") + time + ",4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,");
    }
    // The stream ends with two empty lines and a depth sentence, so something that is not a
    // position follows the last fix.
    seeds.Add("gll-first.nmea", stream + "\n\n" + Nmea("$SDDBT,36.0,f,10.9,M,5.9,F"));
}

// Route, marker-group and track files from the user-file writer, sound and
// damaged; the meta-record target takes the kind in a first byte of its own.
std::vector<std::pair<std::string, Bytes8>> userFiles()
{
    std::vector<std::pair<std::string, Bytes8>> files = {
        {"sample.rut", userfiles_Route(userfiles_SampleLine(21))},
        {"sample.mrk", userfiles_Markers(userfiles_SampleLine(99))},
        {"sample.trk", userfiles_Track(userfiles_SampleTrack(40))},
    };
    // Tracks off the 5 m grid, their first points only.
    for (UfNamedTrack named : userfiles_OffGridTracks()) {
        auto& points = named.track.segments[0].points;
        // Without the minimum, a track of fewer than 150 points would be lengthened with default
        // ones. The damaged files are limited too, to those under 8192 bytes, which keeps the
        // corpus small.
        points.resize(std::min<size_t>(points.size(), 150));
        files.emplace_back(named.name, userfiles_Track(named.track));
    }
    for (const UfDamaged& file : userfiles_Damaged()) {
        if (file.bytes.size() < 8192) {
            files.emplace_back(file.name, file.bytes);
        }
    }
    return files;
}

// Tells the kind by the last three characters: "sample.rut" gives 0, "sample.mrk" gives 1 and
// everything else 2, tracks included. The name needs at least three characters, otherwise substr()
// would throw. A new kind of file would silently be counted as a track until it has a case here.
char kindOf(const std::string& name)
{
    const std::string extension = name.substr(name.size() - 3);
    return extension == "rut" ? 0 : extension == "mrk" ? 1 : 2;
}

void metaRecordSeeds(Seeds& seeds)
{
    // The same files as in userFileSeeds(), in the same form of a kind byte and the file; just the
    // ending of the seed's name differs, so "sample.rut" becomes "sample.rut.mtf" here.
    for (const auto& [name, bytes] : userFiles()) {
        Bytes8 seed = {static_cast<uint8_t>(kindOf(name))};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.Add(name + ".mtf", seed);
    }
}

void userFileSeeds(Seeds& seeds)
{
    for (const auto& [name, bytes] : userFiles()) {
        Bytes8 seed = {static_cast<uint8_t>(kindOf(name))};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.Add(name + ".uf", seed);
    }
}

// The daily-log files: cleared, a day, and the damaged forms of the writer.
void dailyLogSeeds(Seeds& seeds)
{
    seeds.Add("cleared.dat", logfiles_File(logfiles_Cleared()));
    seeds.Add("sample.dat", logfiles_File(logfiles_SampleDay()));
    for (const LfNamed& file : logfiles_Damaged()) {
        seeds.Add(file.name, file.bytes);
    }
}

// The road program's GPS lines: a byte of switches (the plain projection,
// the gate open, the satellite flag set), then the captures, the sentences
// it parses and the noise the reader meets.
void roadNmeaSeeds(Seeds& seeds, const fs::path& root)
{
    // The switch byte 0x06 has bits 1 and 2 set and bit 0 clear. The south-west seed uses 0x07,
    // with bit 0 as well, and the noise seed 0x02, with bit 1 alone.
    const std::string open = "\x06";
    captureSeeds(seeds, root, 24, 6, open);
    seeds.Add("every-sentence.nmea",
              open + Nmea("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1") +
                  Nmea("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W") +
                  Nmea("$GPGGA,123520,4807.050,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                  Nmea("$GPGLL,4807.060,N,01131.000,E,123521,A,A") + Nmea("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K") +
                  Nmea("$GPZDA,201530.00,04,07,2002,00,00") +
                  Nmea("$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45") +
                  Nmea("$GPGSV,2,2,08,15,40,083,46,16,17,308,41,17,07,344,39,18,22,228,45"));
    // Both coordinates carry the negative letters, S and W, and the minutes grow by 0.010 from
    // line to line, so the position moves steadily to the south-west over three seconds.
    seeds.Add("south-west.nmea", "\x07" + Nmea("$GPGLL,3352.100,S,07038.200,W,101500,A,A") +
                                     Nmea("$GPGLL,3352.110,S,07038.210,W,101501,A,A") +
                                     Nmea("$GPRMC,101502,A,3352.120,S,07038.220,W,30.0,225.0,010124,1.5,E,A"));
    // Forty fields of 30 digits behind a six-character head make 6 + 40 * 31 = 1246 characters
    // before the checksum, far longer than a regular sentence.
    std::string fields = "$GPGSV";
    for (int i = 0; i < 40; ++i) {
        fields += "," + std::string(30, static_cast<char>('0' + i % 10));
    }
    // Beside the long line this has a sentence number of 0 and one of "/", the character just
    // before "0" in ASCII, a "$" line of 300 characters, a sentence cut after 30 characters, and a
    // sound one behind two stray letters.
    seeds.Add("noise.nmea", "\x02" + Nmea("$GPGSV,2,0,08,31,41,051,47,32,42,052,48") +
                                Nmea("$GPGSV,2,/,08,31,41,051,47") + fields + "*00\r\n" + "$" + std::string(299, 'A') +
                                "\n" + Nmea("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394").substr(0, 30) +
                                "\n" + "ab" + Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
}

// The sensor board's heading sentences.
void roadSensorSeeds(Seeds& seeds)
{
    // Besides a usual heading this takes both ends of the circle, 0.0 and 360.0, and one marked T
    // instead of M. The lines written without Nmea() have no checksum, and three of them a
    // missing, empty or 60-digit value.
    seeds.Add("headings.hdm", Nmea("$HCHDM,238.5,M") + Nmea("$HCHDM,0.0,M") + Nmea("$HCHDM,360.0,M") +
                                  Nmea("$HCHDM,238.5,T") + "$HCHDM,12,M\r\n" + "$HCHDM\r\n" + "$HCHDM,,M\r\n" +
                                  "$HCHDM," + std::string(60, '1') + ",M\r\n");
}

void sensorSeeds(Seeds& seeds)
{
    seeds.Add("sentences.sb", Nmea("$PQRXHPA,1200.5,1013.2,1013.4,1012.9") +
                                  Nmea("$PQRXBDA,1013.2,120.5,SUN") +
                                  Nmea("$PQRXBDL,15,3,123456,230394,1013,1012,1011,1010,1009,1008,1007") +
                                  Nmea("$PQRXPRA,-12.5,3.25") + Nmea("$PQRXCIP,P") +
                                  Nmea("$PQRXCIP,E") + "  $PQRXBDA,1,2,RAN\r\n" + "$PQRXHPA,1*00\r\n");
    // The first literal is made a std::string because two plain literals cannot be joined with +.
    // The test-mode lines have no "$", so a reader that looks for sentences has to pass over them.
    seeds.Add("text-lines.sb", std::string("MSPCB - Quillarex Systems - TEST MODE\r\n") + "MSPCB V1.02\r\n" +
                                   "TEST FLASH ........ OK\r\n" + "| #####    #    ### #     |\r\n" +
                                   "END TESTS\r\n" + "Temperature: 21.5 C\r\n" + "Altitude 1200 m\r\n");
    // The last line starts in the middle of noise: digits stand before the "$" and further text
    // follows the sentence with no line end between.
    seeds.Add("framing.sb", std::string("$\r\n") + "$X\r\n" + "$PQRX\r\n" + "12345$PQRXCIP,P TEST RAM\r\n");
}

// ---- Card files and devices ----

void fileRecord(std::string* out, uint8_t folder, uint32_t time, const std::string& name)
{
    *out += static_cast<char>(folder);
    // The time goes lowest byte first: 1262390400, or 0x4B3E8C80, becomes 80 8C 3E 4B. The shift
    // binds before the &, so each round takes one byte. One byte holds the name's length, so names
    // have to stay within 255 characters.
    for (int i = 0; i < 4; ++i) {
        *out += static_cast<char>(time >> (8 * i) & 0xFF);
    }
    *out += static_cast<char>(name.size());
    *out += name;
}

void cardFileSeeds(Seeds& seeds)
{
    // The seed begins with a byte of its own, 1 here and 2 in the mixed one, and the file records
    // follow directly after it.
    std::string routes(1, '\x01');
    // Fourteen routes, each stamped a day (86400 seconds) after the one before, so an order by
    // time and an order by name agree.
    for (int i = 1; i <= 14; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "ROUTE%03d.rut", i);
        fileRecord(&routes, 0, 1262304000u + static_cast<uint32_t>(i) * 86400u, name);
    }
    seeds.Add("routes.card", routes);
    // Takes the times to their ends, 0 and 0xFFFFFFFF. The latter and 4102444800 lie above
    // 2147483647, so they turn negative if kept in 32 signed bits. The names include a long one,
    // one without a dot and one that is an ending alone.
    std::string mixed(1, '\x02');
    fileRecord(&mixed, 1, 0, "TRK00001.trk");
    fileRecord(&mixed, 1, 0xFFFFFFFFu, "a-very-long-track-name.trk");
    fileRecord(&mixed, 2, 315532800u, "MRKGRP01.mrk");
    fileRecord(&mixed, 3, 4102444800u, "LOG00001.dat");
    fileRecord(&mixed, 4, 946684800u, "ALPS.dds");
    fileRecord(&mixed, 0, 1000000000u, "nodot");
    fileRecord(&mixed, 0, 1000000000u, ".rut");
    seeds.Add("mixed.card", mixed);
}

std::string event(uint8_t device, uint16_t type, uint16_t code, int32_t value)
{
    // The event is stored as the raw bytes of the system's structure, so a seed fits a target
    // built with the same layout. Starting from zeroes keeps the time stamp the same in each run.
    input_event e = {};
    e.type = type;
    e.code = code;
    e.value = value;
    std::string out(1, static_cast<char>(device));
    out.append(reinterpret_cast<const char*>(&e), sizeof e);
    return out;
}

// Each text is preceded by its length in one byte: "200\n" becomes 04 and its four characters, and
// an empty text a single 00. A text longer than 255 characters would not fit this form.
std::string texts(std::initializer_list<std::string> values)
{
    std::string out;
    for (const std::string& v : values) {
        out += static_cast<char>(v.size());
        out += v;
    }
    return out;
}

void deviceSeeds(Seeds& seeds)
{
    // For a key, value 1 is a press, 2 a repeat and 0 a release. KEY_A is pressed and not
    // released, and the last event has the value 5, which is none of the three.
    seeds.Add("keys.dev", texts({"200\n", "10\n", "150\n", "0 3900 0\n"}) + event(0, EV_KEY, KEY_U, 1) +
                              event(0, EV_KEY, KEY_U, 2) + event(0, EV_KEY, KEY_U, 0) + event(0, EV_KEY, KEY_A, 1) +
                              event(0, EV_SYN, 0, 0) + event(0, EV_KEY, KEY_KP8, 5));
    // The wheel turns two steps one way and one back, so the sum is 1. A key event and a sync
    // event follow on the same device, number 1.
    seeds.Add("encoder.dev", texts({"-5\n", "x\n", "0\n", "7 4100 1\n"}) + event(1, EV_REL, REL_WHEEL, 1) +
                                 event(1, EV_REL, REL_WHEEL, 1) + event(1, EV_REL, REL_WHEEL, -1) +
                                 event(1, EV_KEY, KEY_U, 1) + event(1, EV_SYN, 0, 0));
    // The texts are a number beyond 32 bits, nothing at all, the lowest 32-bit number, and a line
    // with two numbers and no line end where the other seeds give three. No events follow.
    seeds.Add("texts.dev", texts({"99999999999\n", "", "-2147483648\n", "1 2"}));
    // A charging battery, a long release time and a driver whose highest value is below the levels.
    seeds.Add("charging.dev", texts({"350\n", "10\n", "9\n", "-7 3500 1\n"}) + event(0, EV_KEY, KEY_ENTER, 1));
}

// ---- The card's test-mode files ----

void simulationSeeds(Seeds& seeds)
{
    // The degree sign as a single byte. Kept as a string of its own, the escape cannot take in a
    // hex digit that happens to follow it.
    const std::string degree = "\xB0";
    SimConfig east;
    // The blocks are steps in order: most lines set a value, CONTINUE closes the step, and the
    // last block is RESTART, which the seed "ends.cnf" below leaves out.
    east.blocks = {{"HEADING 90" + degree, "SHIP_SPEED 10", "DEPTH 12.5 (10 60)", "TEMPERATURE 14.0 (5 30)",
                    "WIND_DIRECTION 270" + degree + " (10 20)", "WIND_SPEED 5 (20 40)",
                    "MAGNETIC_VARIATION 2.5" + degree + " E (10 50)", "CONTINUE 5"},
                   {"HEADING 0" + degree, "SHIP_SPEED 5000", "CONTINUE 3"},
                   {"RESTART"}};
    seeds.Add("east.cnf", simfiles_Config(east));
    // A copy of the first configuration that starts close to several edges at once: two seconds
    // before midnight, a thousandth of a degree from the 180th meridian and a hundredth from 60
    // degrees south, on a south-easterly heading.
    SimConfig midnight = east;
    midnight.latitude = -59.99;
    midnight.longitude = 179.999;
    midnight.date = "28-02-24";
    midnight.time = "23:59:58";
    midnight.blocks = {{"HEADING 135" + degree, "SHIP_SPEED 900", "DEPTH 3 (10 0)", "CONTINUE 0"},
                       {"WIND_SPEED 0", "CONTINUE 4"}};
    seeds.Add("midnight-south.cnf", simfiles_Config(midnight));
    SimConfig ends = east;
    ends.logOn = false;
    // Has neither a RESTART nor a CONTINUE in its last block, so the script simply stops.
    ends.blocks = {{"HEADING 10" + degree, "CONTINUE 2"}, {"SHIP_SPEED 3"}};
    seeds.Add("ends.cnf", simfiles_Config(ends));
    seeds.Add("truncated.cnf", simfiles_Truncated(simfiles_Config(east), 200));
}

void keyLogSeeds(Seeds& seeds)
{
    // The times rise through the list. PAGE, RIGHT-DOWN and ZOOM+ appear twice, with false and
    // then true, while GOTO and PWR have a first entry and no second.
    const std::vector<SimKey> keys = {{"PAGE", false, 10},      {"PAGE", true, 25},      {"GOTO", false, 100},
                                      {"RIGHT-DOWN", false, 200}, {"RIGHT-DOWN", true, 230}, {"ZOOM+", false, 400},
                                      {"ZOOM+", true, 480},      {"PWR", false, 1000}};
    std::vector<SimKey> many;
    // The flag is set on every third entry while the two names take turns, so the entries do not
    // form neat pairs. The times run from 0 to 950 in steps of 50.
    for (int i = 0; i < 20; ++i) {
        many.push_back({i % 2 ? "ENTER" : "LEFT-UP", i % 3 == 0, static_cast<uint32_t>(50 * i)});
    }
    // The mode text comes first with its length in one byte, then the log to the end. "Cyclic"
    // gives 06 in front, and an empty mode a single 00 followed by the log.
    auto withMode = [](const std::string& mode, const std::string& log) {
        return std::string(1, static_cast<char>(mode.size())) + mode + log;
    };
    seeds.Add("one-block.log", withMode(simfiles_Repmode(false, true), simfiles_KeyLog(keys)));
    seeds.Add("two-blocks.log", withMode(simfiles_Repmode(true, false), simfiles_KeyLog(many)));
    seeds.Add("truncated.log", withMode("Cyclic", simfiles_Truncated(simfiles_KeyLog(many), 530)));
    seeds.Add("unknown-key.log", withMode("", "PRESS GOTO 1\r\nPRESS FN 2\r\nRELEASE GOTO 3\r\n"));
}

// ---- Tide and current stations ----

// Companion directories whose data tables 13 and 14 hold station records,
// sound and damaged.
void tideStationSeeds(Seeds& seeds)
{
    // The place of row i in a data table: twelve bytes ahead of the rows and six for each, so
    // entry(0) is 12, entry(2) is 24 and entry(7) is 54. The rows below use it to name the station
    // they refer to, so a row inserted in a table shifts the references to all rows behind it.
    const auto entry = [](int i) { return 12u + 6u * static_cast<uint32_t>(i); };
    HarmonicTideStation tide;
    tide.offsetMinutes = -300;
    tide.mean = 1.5f;
    // The pair of zeroes in the middle is kept on purpose between two real ones, so a reader that
    // stops at the first zero amplitude loses the third.
    tide.pairs = {{1.0f, 45.0f}, {0.0f, 0.0f}, {0.25f, 300.0f}};
    SecondaryTideStation secondaryTide;
    secondaryTide.values[0] = 15.0f;
    // A value that is not a number: comparisons with it are false, so range checks written as "too
    // small or too large" let it through.
    secondaryTide.values[4] = std::numeric_limits<float>::quiet_NaN();
    HarmonicCurrentStation reversing;
    reversing.flood = 80.0f;
    reversing.ebb = 260.0f;
    reversing.pairs = {{1.5f, 10.0f}, {0.5f, 20.0f}};
    HarmonicCurrentStation rotary = reversing;
    // The rotary station repeats the pairs of the reversing one as its second set, with a mean of
    // its own.
    rotary.second = std::make_pair(0.1f, reversing.pairs);
    SecondaryCurrentStation secondaryCurrent;
    secondaryCurrent.directions = std::make_pair(10.0f, std::numeric_limits<float>::quiet_NaN());
    HarmonicTideStation many;
    many.pairs.assign(151, {0.1f, 0.0f});
    std::vector<uint8_t> cut = WriteHarmonicTide(tide);
    // Thirty bytes are what is left of a sound record, so its pairs no longer match what it
    // announces.
    cut.resize(30);
    AdmiraltyStandardPort port;
    port.sections[0] = {2, 3.0f, 3.1f, 3.2f, 3.3f, 3.4f, 3.5f, 3.6f, 3.7f, 3.8f};
    // Gives the other thirteen sections one value each, apart from section 2, which gets twelve.
    // Section 0, set above, has ten.
    for (size_t j = 1; j < 14; ++j) {
        port.sections[j] = j == 2 ? std::vector<float>(12, 0.5f) : std::vector<float>{0.25f};
    }
    AdmiraltyStandardPort tooMany = port;
    // States a count of 200, while the fullest section of this port holds twelve values.
    tooMany.statedCount = std::make_pair(3, uint8_t{200});
    std::vector<uint8_t> cutPort = WriteStandardSectioned(port);
    cutPort.resize(70);
    AdmiraltySecondaryPort secondaryPort;
    secondaryPort.corrections.assign(12, 0.1f);
    std::vector<TidalStreamRow> rows(13, TidalStreamRow{0, 45, 1.0f, 0, 0.5f});
    std::vector<TidalStreamRow> negative = rows;
    // One row of thirteen has a direction below 0, where the others have 45.
    negative[4].direction = -90;

    BluePagesPlan plan = SampleBluePagesPlan(2);
    plan.storage = BpStorage::kCompanion;
    plan.itemData = {{kBpTides, kBpTides}, {kBpCurrents, kBpCurrents}};
    plan.common = {{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
    // The references are partly sound and partly not. In the tide table the row with entry(7)
    // names the sectioned standard port, as it should, while the last row names entry(0), a
    // harmonic station of another form, and one row names 0xFFFF, past the table. The current
    // table likewise refers to entry(8) and entry(0) of the tides.
    plan.dataTables = {
        {kBpTides,
         {{1, 0, 0, WriteHarmonicTide(tide)},
          {0, kBpTides, entry(0), WriteSecondaryTide(secondaryTide)},
          {0x20, 0, 0, WriteHarmonicTide(tide)},
          {0, kBpTides, entry(2), WriteSecondaryTide(secondaryTide)},
          {0, 0, 0, WriteHarmonicTide(many)},
          {0, 0, 0, cut},
          {0, kBpTides, 0xFFFF, WriteSecondaryTide(secondaryTide)},
          {kStationStandardSectioned, 0, 0, WriteStandardSectioned(port)},
          {kStationStandardCompact, 0, 0, WriteStandardCompact(port, true)},
          {kStationStandardSectioned, 0, 0, WriteStandardSectioned(tooMany)},
          {kStationStandardSectioned, 0, 0, cutPort},
          {kStationAdmiralty, kBpTides, entry(7), WriteAdmiraltySecondary(secondaryPort)},
          {kStationAdmiralty, kBpTides, entry(0), WriteAdmiraltySecondary(secondaryPort)}}},
        {kBpCurrents,
         {{2, 0, 0, WriteHarmonicCurrent(reversing)},
          {12, 0, 0, WriteHarmonicCurrent(rotary)},
          {0, kBpCurrents, entry(1), WriteSecondaryCurrent(secondaryCurrent)},
          {0, kBpCurrents, entry(0), WriteSecondaryCurrent(SecondaryCurrentStation{})},
          {0, kBpTides, entry(2), WriteSecondaryCurrent(secondaryCurrent)},
          {4, 0, 0, WriteHarmonicCurrent(reversing)},
          {8, 0, 0, WriteHarmonicCurrent(reversing)},
          {kStationAdmiralty, kBpTides, entry(8), WriteTidalStream(60, rows)},
          {kStationAdmiralty, 0, 0, WriteTidalStream(60, negative)},
          {kStationAdmiralty, kBpTides, entry(0), WriteTidalStream(60, rows)}}},
    };
    seeds.Add("stations.bp3", BuildBluePagesFile(plan, ChartPlan{}, nullptr));
    // The same plan cut at 900 bytes. The value stays in the plan, which is why it is set back to
    // 0 before the next files are built.
    plan.truncateAt = 900;
    seeds.Add("cut-stations.bp3", BuildBluePagesFile(plan, ChartPlan{}, nullptr));

    // Secondaries whose time differences and ratios are far out of range,
    // and a rotary secondary.
    SecondaryTideStation wildTide;
    // Six numbers, as each station's list of values takes at least this many in the two copies
    // below. They go up to 1.0e9, so a conversion to whole minutes overflows 32 bits after a few
    // steps of arithmetic.
    const float wild[6] = {4.0e7f, 1.0e6f, -3.0e4f, -4.0e7f, -2.0f, 1.0e9f};
    std::copy(std::begin(wild), std::end(wild), wildTide.values);
    SecondaryCurrentStation wildCurrent;
    std::copy(std::begin(wild), std::end(wild), wildCurrent.values);
    wildCurrent.directions = std::make_pair(-400.0f, 1.0e6f);
    plan.truncateAt = 0;
    // The tables are replaced whole, so entry(0) now means the first row of these shorter ones:
    // the harmonic tide and the rotary current station.
    plan.dataTables = {
        {kBpTides,
         {{0, 0, 0, WriteHarmonicTide(tide)},
          {0, kBpTides, entry(0), WriteSecondaryTide(wildTide)},
          {0, kBpTides, entry(0), WriteSecondaryTide(SecondaryTideStation{})}}},
        {kBpCurrents,
         {{8, 0, 0, WriteHarmonicCurrent(rotary)},
          {0, kBpCurrents, entry(0), WriteSecondaryCurrent(wildCurrent)},
          {0, kBpCurrents, entry(0), WriteSecondaryCurrent(secondaryCurrent)}}},
    };
    seeds.Add("wild-secondaries.bp3", BuildBluePagesFile(plan, ChartPlan{}, nullptr));

    // Tidal streams whose rates near slack water are stored as magnitudes
    // below 2^-31, predicted over a standard port; one beside them with a
    // rate of 2^40.
    std::vector<TidalStreamRow> slack = rows;
    // Rows 4 to 8 lie about the middle of the thirteen. Rows 5 and 7 get 1e-16 and rows 4, 6 and 8
    // get -1e-30, so the sign changes from row to row while the size stays next to nothing.
    for (size_t r = 4; r < 9; ++r) {
        slack[r].spring = r % 2 ? 1e-16f : -1e-30f;
        slack[r].neap = 1e-20f;
    }
    std::vector<TidalStreamRow> huge = rows;
    huge[6].spring = 1.0e12f;
    // The first stream refers to the compact standard port, the only tide row here. The second has
    // the same rows with neither a reference nor the 60, and the third the one huge rate.
    plan.dataTables = {
        {kBpTides, {{kStationStandardCompact, 0, 0, WriteStandardCompact(port, true)}}},
        {kBpCurrents,
         {{kStationAdmiralty, kBpTides, entry(0), WriteTidalStream(60, slack)},
          {kStationAdmiralty, 0, 0, WriteTidalStream(0, slack)},
          {kStationAdmiralty, kBpTides, entry(0), WriteTidalStream(60, huge)}}},
    };
    seeds.Add("slack-streams.bp3", BuildBluePagesFile(plan, ChartPlan{}, nullptr));
}

// ---- Port-services directories ----

// A byte naming the storage (0 in a chart, 1 a companion, 2 a companion
// with unequal range words, 3 a file of its own), then the file.
void bluePagesSeeds(Seeds& seeds)
{
    // The plan is taken by value, so setting the storage does not touch the caller's copy. Storage
    // 1 and 2 both make a companion and differ only in the range words. The same number goes out
    // as the first byte, so the target opens the file in the way it was written.
    const auto add = [&](const std::string& name, BluePagesPlan plan, uint8_t storage) {
        plan.storage = storage == 0 ? BpStorage::kChart : storage == 3 ? BpStorage::kOwnFile : BpStorage::kCompanion;
        plan.unequalRanges = storage == 2;
        Bytes8 bytes = {storage};
        const Bytes8 file = BuildBluePagesFile(plan, ChartPlan{}, nullptr);
        bytes.insert(bytes.end(), file.begin(), file.end());
        seeds.Add(name, bytes);
    };
    const BluePagesPlan sample = SampleBluePagesPlan(12);
    add("chart.bp", sample, 0);
    add("companion.bp", sample, 1);
    add("unequal.bp", sample, 2);
    BluePagesPlan extra = sample;
    extra.extraHeader = true;
    add("extra-header.bp", extra, 1);
    add("own-file.bp", sample, 3);
    BluePagesPlan damaged = sample;
    damaged.statedSections = 8;
    add("eight-entries.bp", damaged, 0);
    // Each case starts again from the sample, so a file carries one kind of damage and not those
    // of the cases before it.
    damaged = sample;
    damaged.omitTypes = {kBpIcons};
    add("no-icons.bp", damaged, 1);
    damaged = sample;
    damaged.truncateAt = 400;
    add("cut.bp", damaged, 1);
    damaged = sample;
    damaged.overrunServices = 500;
    add("overrun.bp", damaged, 0);
    damaged = sample;
    damaged.unterminatedLastName = true;
    add("unterminated.bp", damaged, 1);
    damaged = sample;
    damaged.unsortedCoordinates = true;
    add("unsorted.bp", damaged, 1);
    damaged = sample;
    // The indexes used here rely on the sample having at least one object list with an entry, one
    // description with a record, and two sites.
    damaged.objectLists[0][0].statedCount = 900;
    damaged.descriptions[0].records[0].Enum(0).Enum(9);
    damaged.sites[1].siteType = 3;
    add("bad-values.bp", damaged, 1);
}

// Card charts for the loading: the first byte names the companions that
// share the chart's bytes (bit 0 ".pp", 1 ".psg", 2 ".bp3", 3 ".ap").
void chartLoadSeeds(Seeds& seeds)
{
    // Puts the companion bits in front of a chart: 0x0F names all four, 0x03 just ".pp" and
    // ".psg", and 0x01 just ".pp". The chart is stored once, however many companions share it.
    const auto withCompanions = [](uint8_t companions, const ChartPlan& plan) {
        std::vector<uint8_t> bytes = {companions};
        const std::vector<uint8_t> chart = BuildChart(plan);
        bytes.insert(bytes.end(), chart.begin(), chart.end());
        return bytes;
    };
    ChartPlan sound = nestedMaps();
    // Replaces the single language that nestedMaps() sets with all three.
    sound.languages = languages();
    seeds.Add("all-companions.bin", withCompanions(0x0F, sound));
    seeds.Add("no-companion.bin", withCompanions(0x00, sound));
    ChartPlan noDirectory = sound;
    noDirectory.mapDirectory = false;
    seeds.Add("no-map-directory.bin", withCompanions(0x03, noDirectory));
    ChartPlan kind = sound;
    kind.info.kind = 0x20;
    seeds.Add("kind-20.bin", withCompanions(0x0F, kind));
    ChartPlan shortInfo = sound;
    shortInfo.info.dataLength = 40;
    seeds.Add("short-chart-info.bin", withCompanions(0x01, shortInfo));
    ChartPlan truncated = sound;
    // Half of the length of the sound chart, which is built here once more to measure it.
    truncated.truncateAt = BuildChart(sound).size() / 2;
    seeds.Add("truncated.bin", withCompanions(0x03, truncated));
}


// ---- Compressed road map records ----

// A record as the road_record target takes it: the capacity the reader
// expects, a point to measure from and the zlib stream.
Bytes8 roadRecord(uint32_t capacity, int32_t x, int32_t y, const Bytes8& stream)
{
    // Twelve bytes come before the stream, three numbers with the lowest byte first: a capacity of
    // 200 becomes C8 00 00 00, and a y of -5 becomes FB FF FF FF. The casts to unsigned keep the
    // shifts of negative places well defined.
    Bytes8 out;
    for (uint32_t v : {capacity, static_cast<uint32_t>(x), static_cast<uint32_t>(y)}) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

Bytes8 zlibStream(const Bytes8& plain)
{
    // compressBound() gives the largest size a stream can need for this input, so compress2() does
    // not run out of room. The variable goes in as the room available and comes back as the length
    // used, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    Bytes8 out(size);
    compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 9);
    out.resize(size);
    return out;
}

void roadRecordSeeds(Seeds& seeds)
{
    using shapeblob::Part;
    Part line;
    for (int32_t i = 0; i < 20; ++i) {
        // Twenty points at steps of 90 in x, from 1000000 to 1001710, with y going 0, 40, 80 and
        // back to 0 above 5000000.
        line.push_back({1000000 + 90 * i, 5000000 + (i % 3) * 40});
    }
    // The third part is a single point, so it has no segment to measure a distance to.
    const std::vector<Part> parts = {{{-300, 40}, {-100, 0}}, {{100, 0}, {300, -40}, {350, 10}}, {{7, 7}}};
    // The ends of the 32-bit range: the difference between the two x values is 4294967295, which
    // does not fit 32 signed bits, nor its square 64 signed bits.
    const std::vector<Part> far = {{{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}},
                                   {{-20000000, 0}, {20000000, 0}}};
    // The capacity is the exact length of the plain record. The damaged seeds at the end call
    // roadRecord() directly because they need another one.
    const auto add = [&](const std::string& name, const Bytes8& plain, int32_t x, int32_t y) {
        seeds.Add(name, roadRecord(static_cast<uint32_t>(plain.size()), x, y, zlibStream(plain)));
    };
    add("line.rec", shapeblob::shape({line}), 1000500, 5000020);
    add("parts.rec", shapeblob::shape(parts), 0, 0);
    add("far.rec", shapeblob::shape(far), 0, 1000);
    add("long.rec", shapeblob::longShape(0x81, parts), 120, -5);
    add("long-far.rec", shapeblob::longShape(0x02, far), -7, INT32_MAX);
    add("empty-shape.rec", shapeblob::shape({}), 5, 5);
    add("empty.rec", Bytes8(), 0, 0);
    Bytes8 many;
    // Repeats the same shape until at least a million bytes are reached. Such data compresses very
    // well, so a small seed expands to a large record.
    while (many.size() < 1000000) {
        const Bytes8 one = shapeblob::shape({line});
        many.insert(many.end(), one.begin(), one.end());
    }
    add("repeated.rec", many, 1000000, 5000000);

    // Damaged: cut short, a flipped bit, a capacity below the record.
    const Bytes8 good = zlibStream(shapeblob::shape(parts));
    seeds.Add("truncated.rec", roadRecord(200, 0, 0, Bytes8(good.begin(), good.begin() + good.size() / 2)));
    Bytes8 flipped = good;
    // Turns over one bit in the middle of the stream, so its beginning still reads as a sound one.
    flipped[flipped.size() / 2] ^= 0x08;
    seeds.Add("flipped.rec", roadRecord(200, 0, 0, flipped));
    // Ten bytes of room for a sound stream whose record is longer.
    seeds.Add("small-capacity.rec", roadRecord(10, 0, 0, good));
}

// ---- Road map themes ----

// A theme as the road_theme target takes it: a flag byte (bit 0: no
// `.cif`, bit 1: no `.cwt`), the lengths of the `.img` and the `.cif`, the
// three files.
Bytes8 roadTheme(const roadmapwriter::Theme& theme, const std::vector<roadmapwriter::Damage>& damages,
                 uint8_t flags = 0)
{
    // The theme has to build even with its damages applied; if it does not, the program ends with
    // status 1 instead of leaving a gap in the corpus.
    roadmapwriter::Files files;
    std::string error;
    if (!roadmapwriter::BuildFiles(theme, damages, &files, &error)) {
        std::fprintf(stderr, "k5_fuzz_seeds: %s\n", error.c_str());
        std::exit(1);
    }
    // The head is nine bytes: the flags and two lengths of four bytes, lowest byte first. The
    // third file has no length, being the rest of the input. All three files are written whatever
    // the flags say, so a missing file is a matter of the flag alone.
    Bytes8 out = {flags};
    for (const size_t n : {files.img.size(), files.cif.size()}) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(n >> (8 * i)));
        }
    }
    for (const Bytes8* file : {&files.img, &files.cif, &files.cwt}) {
        out.insert(out.end(), file->begin(), file->end());
    }
    return out;
}

// 2 x 2 blocks of 1000 from (-1000, 3000), two layers; objects stepping
// within every mode's deltas, some crossing blocks, with cities.
roadmapwriter::Theme seedTheme(uint8_t kind, uint8_t mode, uint8_t scale, bool compressed)
{
    using roadmapwriter::Object;
    roadmapwriter::Theme t;
    t.kind = kind;
    t.left = -1000;
    t.bottom = 3000;
    t.right = 1000;
    t.top = 5000;
    t.blockSize = 1000;
    t.layers = {{11, 12}, {23}};
    t.mode = mode;
    t.scale = scale;
    t.compressed = compressed;
    // A small generator seeded from the mode, so the same theme comes out in each run and the
    // modes differ from one another. The arithmetic is unsigned, where wrapping round is defined.
    uint32_t state = 90u + mode;
    const auto next = [&](int32_t n) {
        state = state * 1103515245u + 12345u;
        // The low eight bits are dropped, as in a generator of this kind they repeat after few
        // steps. The result lies in 0 to n - 1.
        return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(n));
    };
    const uint8_t codes[] = {11, 12, 23};
    for (int i = 0; i < 16; ++i) {
        Object o;
        o.code = codes[i % 3];
        o.cities = {static_cast<uint16_t>(i % 4 + 1)};
        // The members in braces are evaluated from left to right, so x gets the first number and y
        // the second with any compiler. The point lies in -900 to 899 by 3100 to 4899, a hundred
        // or more inside the edges.
        roadmapwriter::Point p = {next(1800) - 900, 3100 + next(1800)};
        // Brings the point onto a multiple of the scale. The remainder takes the sign of x, so
        // with scale 2 the value -899 goes to -898, towards zero, and does not leave the range.
        p.x -= p.x % scale;
        p.y -= p.y % scale;
        if (kind == roadmapwriter::kPoints) {
            o.parts = {{p}};
            o.type = static_cast<uint8_t>(i);
        } else if (kind == roadmapwriter::kLines) {
            // Modes 2 and 4 get steps of 7 and the others of 60, times the scale. With scale 2 a
            // point therefore moves by 14 or 120 at a time.
            const int32_t step = (mode == 2 || mode == 4 ? 7 : 60) * scale;
            // Odd objects get two parts. The point runs on from one part to the next, and a part
            // has from 3 to 7 points.
            for (int part = 0; part < 1 + i % 2; ++part) {
                roadmapwriter::Part points;
                for (int j = 0; j < 3 + i % 5; ++j) {
                    points.push_back(p);
                    // Each move is one step back, none, or one step on, held at the theme's edge.
                    // The edges are multiples of 1 and of 2, the scales in use, so a point held
                    // there still fits the scale.
                    p.x = std::clamp(p.x + step * (next(3) - 1), -1000, 1000);
                    p.y = std::clamp(p.y + step * (next(3) - 1), 3000, 5000);
                }
                o.parts.push_back(points);
            }
            o.attribute = static_cast<uint8_t>(i % 4);
        } else {
            // The size goes 30, 70, 110 and over again. The centre is first moved in by that size,
            // so that no corner of the polygon leaves the theme.
            const int32_t r = 30 + 40 * (i % 3);
            p.x = std::clamp(p.x, -1000 + r, 1000 - r);
            p.y = std::clamp(p.y, 3000 + r, 5000 - r);
            // Four corners, the lower one at half the distance, so the shape is not symmetrical.
            // The first corner is not repeated; whether the shape is closed is told by the flag.
            o.parts = {{{p.x - r, p.y}, {p.x, p.y - r / 2}, {p.x + r, p.y}, {p.x, p.y + r}}};
            // Open shapes occur in mode 5 alone, at the odd objects.
            o.closed = mode != 5 || i % 2 == 0;
        }
        t.objects.push_back(o);
    }
    std::string error;
    // Numbering comes last, when all sixteen objects are in the theme.
    roadmapwriter::NumberObjects(t, &error);
    return t;
}

void roadThemeSeeds(Seeds& seeds)
{
    using roadmapwriter::DamageKind;
    using roadmapwriter::kLines;
    using roadmapwriter::kPoints;
    using roadmapwriter::kPolygons;
    seeds.Add("points-3z.theme", roadTheme(seedTheme(kPoints, 3, 1, true), {}));
    roadmapwriter::Theme older = seedTheme(kPoints, 1, 1, false);
    older.indexVersion = 1;
    seeds.Add("points-old-index.theme", roadTheme(older, {}));
    // Lines in four modes with scale 2; modes 1 and 3 are compressed, and 2 and 4 are not.
    for (const uint8_t mode : {1, 2, 3, 4}) {
        seeds.Add("lines-" + std::to_string(mode) + ".theme", roadTheme(seedTheme(kLines, mode, 2, mode % 2 == 1), {}));
    }
    roadmapwriter::Theme olderLines = seedTheme(kLines, 3, 1, false);
    olderLines.indexVersion = 1;
    seeds.Add("lines-old-index.theme", roadTheme(olderLines, {}));
    seeds.Add("polygons-3z.theme", roadTheme(seedTheme(kPolygons, 3, 1, true), {}));
    seeds.Add("polygons-5.theme", roadTheme(seedTheme(kPolygons, 5, 1, false), {}));

    const roadmapwriter::Theme lines = seedTheme(kLines, 3, 1, true);
    const roadmapwriter::Theme areas = seedTheme(kPolygons, 1, 1, true);
    // The flags 1 and 2 stand for a missing ".cif" and a missing ".cwt"; the theme itself is sound
    // in both seeds.
    seeds.Add("no-cif.theme", roadTheme(lines, {}, 1));
    seeds.Add("no-cwt.theme", roadTheme(lines, {}, 2));
    // One damage a row, applied to the line theme or, where the second member is true, to the
    // polygon theme. Several values sit right beside a limit: 3145729 is 3 MiB and one byte, and
    // id 17 is one above the sixteen objects of the theme.
    const struct {
        const char* name;
        bool polygons;
        roadmapwriter::Damage damage;
    } damaged[] = {
        {"header-0", false, {DamageKind::HeaderLength, 0}},
        {"header-1025", false, {DamageKind::HeaderLength, 1025}},
        {"header-short", false, {DamageKind::HeaderLength, 40}},
        {"block-size-0", false, {DamageKind::BlockSize, 0}},
        {"layers-0", false, {DamageKind::LayerCount, 0}},
        {"blocks-0", false, {DamageKind::BlockCount, 0}},
        {"kind-4", false, {DamageKind::Kind, 4}},
        {"mode-0", false, {DamageKind::Mode, 0}},
        {"data-end-past", false, {DamageKind::DataEnd, 500}},
        {"data-end-short", false, {DamageKind::DataEnd, -300}},
        {"offset-past", false, {DamageKind::CellOffsetPastFile}},
        {"unpacked-3mib", false, {DamageKind::UnpackedSize, 3145729}},
        {"unpacked-short", false, {DamageKind::UnpackedSize, 10}},
        {"bad-zlib", false, {DamageKind::BadZlib}},
        {"cut-10", false, {DamageKind::Truncate, 10}},
        {"cut-30", false, {DamageKind::Truncate, 30}},
        {"empty-record", false, {DamageKind::EmptyRecord}},
        {"extras-65535", false, {DamageKind::ExtraCount, 65535}},
        {"range-end", false, {DamageKind::RangeEnd, 100000}},
        {"range-down", false, {DamageKind::RangeDecreasing}},
        {"part-negative", false, {DamageKind::PartLength, -1}},
        {"part-long", false, {DamageKind::PartLength, 1000000}},
        {"cif-short", false, {DamageKind::CifEntries, 3}},
        {"cif-long", false, {DamageKind::CifEntries, 20}},
        {"cwt-entry-past", false, {DamageKind::CwtEntryPastFile, 40, 2}},
        {"cwt-count-0", false, {DamageKind::CwtCount, 0}},
        {"cwt-count-huge", false, {DamageKind::CwtCount, 1000000}},
        {"polygon-parts", true, {DamageKind::PartCount, 100000, 0, true}},
        {"polygon-part-1", true, {DamageKind::PartLength, 1, 0, true}},
        {"polygon-cut", true, {DamageKind::Truncate, 12, 0, true}},
        {"polygon-zlib", true, {DamageKind::BadZlib, 0, 0, true}},
        {"polygon-unpacked-3mib", true, {DamageKind::UnpackedSize, 3145729, 0, true}},
        {"polygon-id-above", true, {DamageKind::PolygonId, 17}},
        {"polygon-offset-past", true, {DamageKind::PolygonOffsetPastFile, 0, 3, true}},
        {"polygon-mode-6", true, {DamageKind::Mode, 6}},
    };
    for (const auto& d : damaged) {
        seeds.Add(std::string(d.name) + ".theme", roadTheme(d.polygons ? areas : lines, {d.damage}));
    }
}

// ---- Road map city tables, countries and name indexes ----

// ---- Road map presentations ----

// Map projects of the sample presentation map: the sample, a presentation
// file of its own, the map without presentation keys, and the forms that
// would give a ladder without end, divide by a zero factor, read billions
// of theme names or lose keys.
void roadPresentationSeeds(Seeds& seeds)
{
    using roadmapwriter::PresentationDamageKind;
    const auto text = [](const std::string& t) { return Bytes8(t.begin(), t.end()); };
    const roadmapwriter::MapDirectory sample = roadmapwriter::SamplePresentationMap(4);
    seeds.Add("sample.prj", text(roadmapwriter::ProjectText(sample)));
    seeds.Add("presentation.ini", text(roadmapwriter::PresentationText(roadmapwriter::SamplePresentation())));
    roadmapwriter::MapDirectory bare = sample;
    // Takes the presentation away altogether. This copy must not be passed to the forms below,
    // which change the presentation in place.
    bare.presentation.reset();
    seeds.Add("no-presentation.prj", text(roadmapwriter::ProjectText(bare)));

    // Each form changes a fresh copy of the sample, either through the writer's list of damages or
    // by setting a field to an unusual text. The widest extents run from -2147483648 to
    // 2147483647, a width of 4294967295 that needs more than 32 signed bits.
    const struct {
        const char* name;
        std::function<void(roadmapwriter::Presentation&)> change;
    } forms[] = {
        {"theme-count-huge", [](auto& p) { p.damages = {{PresentationDamageKind::ThemeCount, 0, "4000000000", ""}}; }},
        {"theme-count-past-bound", [](auto& p) { p.damages = {{PresentationDamageKind::ThemeCount, 0, "1025", ""}}; }},
        {"theme-count-text", [](auto& p) { p.damages = {{PresentationDamageKind::ThemeCount, 0, "x", ""}}; }},
        {"missing-theme2", [](auto& p) { p.damages = {{PresentationDamageKind::DropThemeKey, 2, "", ""}}; }},
        {"no-themes", [](auto& p) { p.damages = {{PresentationDamageKind::DropSection, 0, "Themes", ""}}; }},
        {"no-view-settings", [](auto& p) { p.damages = {{PresentationDamageKind::DropSection, 0, "View Settings", ""}}; }},
        {"no-map-extents",
         [](auto& p) { p.damages = {{PresentationDamageKind::DropKey, 0, "MapExtents", "View Settings"}}; }},
        {"no-map-scales", [](auto& p) { p.damages = {{PresentationDamageKind::DropSection, 0, "Map Scales", ""}}; }},
        {"empty-extents", [](auto& p) { p.view.mapExtents = "5 5 5 5"; }},
        {"line-extents", [](auto& p) { p.view.mapExtents = "0 320000 0 0"; }},
        {"inverted-extents", [](auto& p) { p.view.mapExtents = "240000 0 0 320000"; }},
        {"wide-extents", [](auto& p) { p.view.mapExtents = "0 100000000 100000000 0"; }},
        {"widest-extents", [](auto& p) { p.view.mapExtents = "-2147483648 2147483647 2147483647 -2147483648"; }},
        {"max-scale-0", [](auto& p) { p.view.maxDisplayScale = "0"; }},
        {"max-scale-negative", [](auto& p) { p.view.maxDisplayScale = "-3000"; }},
        {"max-scale-1", [](auto& p) { p.view.maxDisplayScale = "1"; }},
        {"ppi-0", [](auto& p) { p.view.pixelsPerInch = "0"; }},
        {"ppi-huge", [](auto& p) { p.view.pixelsPerInch = "99999999999999999999"; }},
        {"numbers-garbled", [](auto& p) { p.view.thicknessScales = "x 7 -"; p.view.mapExtents = "1 2"; }},
        {"version-3", [](auto& p) { p.version = "3"; }},
        {"colours-real", [](auto& p) { p.themes[0].layers[0].color = {"9 12 14", "200 201 202"}; }},
        {"scales-garbled", [](auto& p) { p.themes[0].scales = {{0, "abc,,"}, {1, "1,2,3,4,5,6,7,8"}, {2, ","}}; }},
        {"sections-missing", [](auto& p) { for (auto& t : p.themes) { t.section = false; } }},
        {"twin-themes", [](auto& p) { p.themes.push_back(p.themes[1]); }},
        {"truncated", [](auto& p) { p.damages = {{PresentationDamageKind::Truncate, 300, "", ""}}; }},
    };
    for (const auto& f : forms) {
        roadmapwriter::MapDirectory map = sample;
        // Relies on the sample having a presentation, as the optional is opened without a test.
        f.change(*map.presentation);
        seeds.Add(std::string(f.name) + ".prj", text(roadmapwriter::ProjectText(map)));
    }
}

// An input of road_cities or road_names: the choice byte, then the file.
Bytes8 choiceAnd(uint8_t choice, const Bytes8& file)
{
    // For road_cities the choice is 0 for cities and 1 for countries; for road_names it is the
    // layout combined with the file's number.
    Bytes8 input = {choice};
    input.insert(input.end(), file.begin(), file.end());
    return input;
}

// The damages the block files take, named for the seeds.
struct NamedDamage {
    // Becomes part of the seed's file name, so the names in the list have to differ from one
    // another.
    const char* name;
    roadmapwriter::FileDamage damage;
};
std::vector<NamedDamage> blockDamages()
{
    using roadmapwriter::FileDamageKind;
    // One list serves the city table, the country table and the three block files of a name index,
    // so a row added here gives a new seed for each of them, plain and compressed where both are
    // made.
    return {
        {"blocks-0", {FileDamageKind::BlockCount, 0}},
        {"blocks-200", {FileDamageKind::BlockCount, 200}},
        {"block-size-0", {FileDamageKind::BlockSize, 0, 1}},
        {"block-size-negative", {FileDamageKind::BlockSize, -8, 0}},
        {"block-past-file", {FileDamageKind::BlockSize, 100000, 1}},
        {"count-huge", {FileDamageKind::Count, 1000000, 1}},
        {"count-negative", {FileDamageKind::Count, -3, 0}},
        {"length-past", {FileDamageKind::Length, 250, 1}},
        {"bad-zlib", {FileDamageKind::BadZlib, 0, 1}},
        {"expanded-small", {FileDamageKind::ExpandedSize, 5, 1}},
        {"expanded-huge", {FileDamageKind::ExpandedSize, 2000000000, 0}},
        {"block-cut", {FileDamageKind::BlockCut, 9, 1}},
        {"truncated", {FileDamageKind::Truncate, 30}},
    };
}

void roadCitiesSeeds(Seeds& seeds)
{
    using roadmapwriter::FileDamageKind;
    for (const bool compressed : {false, true}) {
        // The compressed seeds get "-z" in their names, which keeps the second round from
        // replacing the files of the first.
        const std::string form = compressed ? "-z" : "";
        roadmapwriter::CityTable cities = fuzzroad::cities();
        cities.compressed = compressed;
        seeds.Add("cities" + form + ".cty", choiceAnd(0, roadmapwriter::BuildCityTable(cities)));
        roadmapwriter::CountryTable countries = fuzzroad::countries();
        countries.compressed = compressed;
        seeds.Add("countries" + form + ".cot", choiceAnd(1, roadmapwriter::BuildCountries(countries)));
        for (const NamedDamage& d : blockDamages()) {
            // Copied after the compression is set, so the damage is applied to both forms.
            roadmapwriter::CityTable damagedCities = cities;
            damagedCities.damages = {d.damage};
            seeds.Add(std::string(d.name) + form + ".cty", choiceAnd(0, roadmapwriter::BuildCityTable(damagedCities)));
            roadmapwriter::CountryTable damagedCountries = countries;
            damagedCountries.damages = {d.damage};
            seeds.Add(std::string(d.name) + form + ".cot",
                      choiceAnd(1, roadmapwriter::BuildCountries(damagedCountries)));
        }
        // Sizes below, at and just above zero, and one far beyond the table. The number becomes
        // part of the name as it stands, so the first gives "table--4.cty".
        for (const int64_t size : {-4, 0, 3, 4000}) {
            roadmapwriter::CityTable table = cities;
            table.damages = {{FileDamageKind::TableSize, size}};
            seeds.Add("table-" + std::to_string(size) + form + ".cty",
                      choiceAnd(0, roadmapwriter::BuildCityTable(table)));
        }
    }
    roadmapwriter::CityTable one = fuzzroad::cities();
    one.version = 4;
    // The first list is left empty, so the names stand in the second one; the seed after it has
    // three lists of one name each.
    one.lists = {{}, {"Alba", "Bormio"}};
    seeds.Add("one-list.cty", choiceAnd(0, roadmapwriter::BuildCityTable(one)));
    one.lists = {{"A"}, {"B"}, {"C"}};
    seeds.Add("three-lists.cty", choiceAnd(0, roadmapwriter::BuildCityTable(one)));
}

void roadNamesSeeds(Seeds& seeds)
{
    const roadmapwriter::MapDirectory map = fuzzroad::map();
    const struct {
        std::string theme;
        uint8_t layout;
    } themes[] = {{"n", 0}, {"p", 4}};
    // The layout takes bit 2 of the choice byte and the file's number bits 0 and 1, so the ".cat"
    // file of theme "p" is stored with 4 | 3 = 7.
    for (const auto& t : themes) {
        const std::string& theme = t.theme;
        const uint8_t layout = t.layout;
        const roadmapwriter::NameIndex& sound = map.indexes.at(theme);
        const auto add = [&](const std::string& name, const roadmapwriter::NameIndex& index) {
            roadmapwriter::NameIndexFiles files;
            std::string error;
            if (!roadmapwriter::BuildNameIndex(index, &files, &error)) {
                std::fprintf(stderr, "k5_fuzz_seeds: %s\n", error.c_str());
                std::exit(1);
            }
            // The order gives each file its number, which selects the ending and the low bits of
            // the choice byte. It therefore has to match fuzzroad::kIndexExtensions.
            const Bytes8* parts[] = {&files.nme, &files.poa, &files.sin, &files.cat};
            for (uint8_t file = 0; file < 4; ++file) {
                // A part with no bytes gives no seed, so a theme may lack some of the four files.
                if (!parts[file]->empty()) {
                    seeds.Add(theme + "-" + name + fuzzroad::kIndexExtensions[file],
                              choiceAnd(static_cast<uint8_t>(layout | file), *parts[file]));
                }
            }
        };
        add("sound", sound);
        for (const NamedDamage& d : blockDamages()) {
            // One damage is set on all three block files at once, since each file becomes a seed
            // of its own anyway. The categories are cleared because these damages do not concern
            // them.
            roadmapwriter::NameIndex index = sound;
            index.nmeDamages = {d.damage};
            index.poaDamages = {d.damage};
            index.sinDamages = {d.damage};
            index.categories.clear();
            add(d.name, index);
        }
        if (!sound.categories.empty()) {
            roadmapwriter::NameIndexFiles files;
            std::string error;
            roadmapwriter::BuildNameIndex(sound, &files, &error);
            // The cuts leave the first byte, the first 30 bytes, and all but the last five. The
            // category file has to be at least 30 bytes long for the second.
            for (const size_t cut : {size_t{1}, size_t{30}, files.cat.size() - 5}) {
                seeds.Add(theme + "-cut-" + std::to_string(cut) + ".cat",
                          choiceAnd(static_cast<uint8_t>(layout | 3), Bytes8(files.cat.begin(), files.cat.begin() + cut)));
            }
            Bytes8 many = files.cat;
            // The first byte is set to its highest value, 255, while the content behind it stays
            // as it was.
            many[0] = 255;
            seeds.Add(theme + "-count-255.cat", choiceAnd(static_cast<uint8_t>(layout | 3), many));
        }
    }
}

} // namespace

// ---- Aerial photos drawn by the chart-draw task ----

// Indexes of the photo files the draw_photos target puts on the card, about
// its chart's view (stored pixels 744 to 1256 of 1024 m from kX0, kY0).
void drawPhotoSeeds(Seeds& seeds)
{
    // The factor 1024 is the size of a stored pixel, as in metresX(). The origin is a parameter so
    // that one function serves both axes.
    const auto metres = [](int stored, int32_t origin) { return origin + stored * 1024; };
    const auto photo = [&](const char* name, int x0, int y0, int x1, int y1, uint32_t side = 1000) {
        PhotoPlan p;
        p.box[0] = metres(x0, kX0);
        p.box[1] = metres(y0, kY0);
        p.box[2] = metres(x1, kX0);
        p.box[3] = metres(y1, kY0);
        p.width = p.height = side;
        p.name = name;
        return PhotoItem{p, std::nullopt, std::nullopt};
    };
    PhotoIndexPlan view;
    // Placed against the view of 744 to 1256: P1 reaches in over the left edge and P2 over the
    // right one, while P3 has a width of 0. P4 states 60000 pixels a side and gets its real box
    // below.
    view.items = {photo("P1.JPG", 700, 700, 1000, 1300), photo("P2.JPG", 1200, 900, 1400, 1000),
                  photo("P3.JPG", 900, 900, 900, 1000), photo("P4.JPG", 0, 0, 1, 1, 60000)};
    // P4 covers the world.
    view.items[3].photo->box[0] = -20000000;
    view.items[3].photo->box[1] = -15000000;
    view.items[3].photo->box[2] = 20000000;
    view.items[3].photo->box[3] = 15000000;
    seeds.Add("view.ap", BuildPhotoIndex(view));
    PhotoIndexPlan meridian;
    PhotoItem across = photo("P5.JPG", 800, 800, 900, 900);
    // The left edge, 20000000, is greater than the right, -20000000, so the photo spans the
    // meridian. The north and south edges keep pixels 800 to 900. P1 beside it is a single pixel
    // in size as well as on the map.
    across.photo->box[0] = 20000000;
    across.photo->box[2] = -20000000;
    meridian.items = {across, photo("P1.JPG", 1000, 1000, 1001, 1001, 1)};
    seeds.Add("meridian.ap", BuildPhotoIndex(meridian));
    PhotoIndexPlan damaged = view;
    damaged.truncateAt = BuildPhotoIndex(view).size() - 12;
    seeds.Add("truncated.ap", BuildPhotoIndex(damaged));
}

// ---- Pilot-book pages ----

void htmlPageSeeds(Seeds& seeds)
{
    for (const auto& [name, bytes] : pilotpages::samplePages()) {
        seeds.Add(name, bytes);
    }
}

// ---- The road program's INI files ----

void iniFileSeeds(Seeds& seeds)
{
    const std::pair<const char*, std::vector<IniSection>> files[] = {
        {"charts", inifiles_ChartsIni()},
        {"rvx", inifiles_RvxIni()},
        {"mapproject", inifiles_MapProject()},
        {"categorynames", inifiles_CategoryNames(2, 12)},
    };
    for (const auto& [name, sections] : files) {
        const std::string text = inifiles_Text(sections);
        seeds.Add(std::string(name) + ".ini", text);
        // The same sections with CR LF, so a reader that leaves the "\r" on a value shows a
        // difference from the plain file.
        seeds.Add(std::string(name) + "-crlf.ini", inifiles_Text(sections, {"\r\n", true, false}));
        // Cut where a card removed while writing leaves it: inside a header,
        // a key and a value.
        for (size_t cut : {text.size() / 3, text.size() / 2 + 1, text.size() - 2}) {
            // The position is part of the name, so the three cuts stay apart; the names change
            // whenever the writer's text changes in length.
            seeds.Add(std::string(name) + "-cut" + std::to_string(cut) + ".ini", text.substr(0, cut));
        }
    }
    // The forms the scan must take: lines without '=', '=' first, keys in
    // front of the first header, repeated sections and keys, blanks kept,
    // a header without its ']', a ']' before the '[', a NUL, long values and
    // lines, bytes of every value.
    seeds.Add("stray-lines.ini", "orphan=1\n[s]\na=1\nno equals\nb=2\n=lead\nc=3\n[t]\nk = v \n");
    seeds.Add("repeated.ini", "[s]\nk=1\nk=2\n[t]\nx=1\n[s]\ny=2\n[]\n=\n");
    seeds.Add("brackets.ini", "x]\n[a]b=1\n[c\nd=2]\ne=[f]\n[g\n");
    seeds.Add("colours.ini", "[Cosmetic]\nRouteColour=300\nCursorColor=-15\nNightColour= 12x\nColor=\n"
                             "FillColor=99999999999999999999\nLineColour=-2147483649\n");
    // The length of 17 is given because the constructor would otherwise stop at the NUL, after 8
    // characters. It has to be counted anew when the text changes.
    seeds.Add("nul.ini", std::string("[s]\na=1\n\0[t]\nb=2\n", 17));
    seeds.Add("long.ini", "[" + std::string(300, 'S') + "]\n" + std::string(300, 'k') + "=" + std::string(600, 'v') +
                              "\n");
    std::string bytes = "[bytes]\n";
    // Starts at 1, as the NUL has a seed of its own. The range takes in the line feed, the "\r",
    // the "=" and the brackets, each as the value of a key that names its number.
    for (int c = 1; c < 256; ++c) {
        bytes += "k" + std::to_string(c) + "=" + static_cast<char>(c) + "\n";
    }
    seeds.Add("bytes.ini", bytes);
    seeds.Add("empty.ini", "");
    seeds.Add("cr-only.ini", "[s]\ra=1\rb=2\r[t]\rc=3");
    // The configuration readers' values at their edges: counts beyond their
    // keys and at 16 bits, negative, wrapping and trailing-letter numbers,
    // a rectangle that stops, reals out of range, an empty and a long name.
    seeds.Add("rvx-edges.ini", "[APPLICATION]\nSpeeds=65535 1  2 x\nCorrections= 9 8 7 6 5 4\nClientRect=5 x 6\n"
                               "RouterCacheSize=-99999999999999999999\nNearestFindCount=70000\n[WAYDESCRIPTOR]\n"
                               "ANGLE_U_TURN=-1\nANGLE_TURN_LEFT=40000\nSPLIT_ANGLE2=0\n[ROADSSPEED]\nMotorways=0\n"
                               "MinorRoads=12km\n[ROUTEDEVIATION]\nMinStitchDistance=1e39\nMaxDeviationDistance=-.5e-3x\n"
                               "[PRESENTATION_SETTINGS]\nPresentationCount=3\nPresentation2=US\n[CAR_MODE]\n");
    // A count of 65537 becomes 1 when kept in 16 bits, and just one theme is listed, so the two
    // readings of the count are told apart by the keys that are missing.
    seeds.Add("mapproject-edges.ini", "[Defaults]\nDefaultPoiTheme=pois\n[Themes]\nThemeCount=65537\nTheme1=roads\n"
                                      "[View Settings]\nFavouriteDisplayScale=12x\n[Cosmetic]\nCursorColor=-1\n");
    seeds.Add("categorynames-edges.ini", "[pois]\n42=Restaurant\n-7=\n[roads]\n3=" + std::string(300, 'R') + "\n[]\n");
}

// ---- Road networks ----

// The companion files as the road_network target takes them: a head byte
// (bit 0: version 4; the others the reading mode), then per file its kind
// (0 ".snt" .. 7 ".sna", 8 ".spi"), its length and its bytes; an empty
// file is left out.
Bytes8 networkContainer(int32_t version, const roadnet::Files& files, uint8_t mode = 0)
{
    // The shift binds before the |, so the version takes bit 0 and the mode bits 1 to 7: version 4
    // with mode 0x13 gives 0x27. A mode of 128 or more loses its top bit in the cast.
    Bytes8 out = {static_cast<uint8_t>((version >= 4 ? 1 : 0) | mode << 1)};
    // The files are not in the order of their kinds, and some may be absent, which is why each
    // brings its kind byte.
    const std::pair<uint8_t, const Bytes8*> parts[] = {{1, &files.sti}, {2, &files.sxt}, {3, &files.slc},
                                                       {5, &files.pts}, {0, &files.snt}, {6, &files.snx},
                                                       {7, &files.sna}, {4, &files.rvn}, {8, &files.spi}};
    for (const auto& [kind, bytes] : parts) {
        if (bytes->empty()) {
            continue;  // no such file
        }
        out.push_back(kind);
        // The length takes four bytes, lowest first, and covers the file's bytes alone, not the
        // kind or itself.
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(bytes->size() >> (8 * i)));
        }
        out.insert(out.end(), bytes->begin(), bytes->end());
    }
    return out;
}

// Road names, one of them with a number, and signposts on every fifth
// link toward its neighbours.
void nameAndSignpost(roadnet::Network& network)
{
    const int32_t n = static_cast<int32_t>(network.links.size());
    for (int32_t i = 0; i < n; ++i) {
        // Links 3, 10, 17 and so on have no name, link 5 has one with a number, and the rest share
        // a street by fours: links 4, 6 and 7 are "Street 1".
        network.links[static_cast<size_t>(i)].name =
            i % 7 == 3 ? "" : i == 5 ? "A7 (E45)" : "Street " + std::to_string(i / 4);
        if (i % 5 == 0) {
            // The remainders wrap round, so the links named stay valid at the end of the list:
            // with 11 links, link 10 points to links 0, 1 and 2. The first arm has -1 in place of
            // a second link.
            network.signposts.push_back(
                {i, {{(i + 1) % n, -1, "To " + std::to_string(i + 1)}, {(i + 2) % n, (i + 3) % n, "Via"}}});
        }
    }
}

void roadNetworkSeeds(Seeds& seeds)
{
    struct Sample {
        const char* name;
        roadnet::SampleOptions options;
    };
    // The first sample keeps the defaults, and version3 differs from it in the data version alone.
    // The dense one has more links at shorter steps and small tiles.
    roadnet::SampleOptions planar;
    roadnet::SampleOptions version3 = planar;
    version3.dataVersion = 3;
    roadnet::SampleOptions degrees;
    degrees.geographic = true;
    degrees.x0 = 10000000;
    degrees.y0 = 45000000;
    degrees.step = 3000;
    degrees.tileSize = 10000;
    roadnet::SampleOptions dense;
    dense.columns = 30;
    dense.rows = 25;
    dense.step = 200;
    dense.tileSize = 700;
    const Sample samples[] = {{"planar", planar}, {"version3", version3}, {"degrees", degrees}, {"dense", dense}};
    uint8_t mode = 0;
    for (const Sample& sample : samples) {
        for (bool compressed : {false, true}) {
            roadnet::Network network = roadnet::SampleNetwork(sample.options);
            network.maskedLinks = {1, 5, 9};
            network.compressedClassZero = compressed;
            nameAndSignpost(network);
            // Flagged connections on every third link, kinds and extras.
            for (size_t i = 0; i < network.links.size(); ++i) {
                // The remainders run through the values the fields are given here, 0 to 15, 0 to 7
                // and 0 to 511, so with enough links all of them occur.
                roadnet::Link& l = network.links[i];
                l.linkKind = static_cast<uint8_t>(i % 16);
                l.difficulty = static_cast<uint8_t>(i % 8);
                l.extraLow = static_cast<uint16_t>(i % 512);
                if (i % 3 == 0) {
                    // The list is first worked out from the network, then flagged and stored as
                    // the link's own, so the flagged connections are the ones the network has
                    // anyway.
                    std::vector<roadnet::Connection> list = roadnet::ConnectionsOf(network, i, roadnet::kOdd);
                    for (roadnet::Connection& c : list) {
                        c.flag = true;
                    }
                    l.connections[roadnet::kOdd] = list;
                }
            }
            roadnet::Files files;
            // An empty result is taken as success. A network that does not build gives no seed,
            // and the run goes on.
            if (roadnet::Build(network, &files, nullptr).empty()) {
                seeds.Add(std::string(sample.name) + (compressed ? "-sna" : "") + ".net",
                          networkContainer(network.dataVersion, files, mode));
            }
            // Moves on whether or not a seed was written, so each sample keeps its mode. The steps
            // give 0, 0x13, 0x26 and so on up to 0x85, whose top bit is lost in the head byte.
            mode = static_cast<uint8_t>(mode + 0x13);
        }
    }
    // Every damaged set of the planar sample, in the version it was written for.
    roadnet::Network network = roadnet::SampleNetwork(planar);
    nameAndSignpost(network);
    for (const auto& [damage, name] : roadnet::Damages()) {
        roadnet::Files files;
        if (roadnet::Build(network, &files, nullptr, damage).empty()) {
            seeds.Add(name + ".net", networkContainer(network.dataVersion, files));
        }
    }
    // Version 4 files read as version 3, and a set without its ".slc".
    roadnet::Files files;
    roadnet::Build(network, &files, nullptr);
    // The files are the sound ones just built; only the version bit in the head byte is cleared.
    seeds.Add("read-as-version3.net", networkContainer(3, files));
    // Emptying the file is enough to leave it out, as networkContainer() skips files without
    // bytes.
    files.slc.clear();
    seeds.Add("no-slc.net", networkContainer(4, files));
    // Just the head byte with the version bit, and no files behind it.
    seeds.Add("empty.net", Bytes8{1});
}

// ---- The turn-instruction generator's settings file ----

void adviceSettingsSeeds(Seeds& seeds)
{
    const std::vector<IniSection> sample = inifiles_ConfigureSettings();
    const std::string text = inifiles_Text(sample);
    seeds.Add("rg_configuresettings.ini", text);
    seeds.Add("crlf.ini", inifiles_Text(sample, {"\r\n", true, false}));
    // A quarter, just past the half, and five bytes before the end; the lengths go into the names
    // as with the other INI files.
    for (size_t cut : {text.size() / 4, text.size() / 2 + 3, text.size() - 5}) {
        seeds.Add("cut" + std::to_string(cut) + ".ini", text.substr(0, cut));
    }
    // Values at their edges: numbers with blanks, signs and letters, past 16
    // and 32 bits; a side in another case or none; templates of
    // placeholders only, in other cases, with commas, runs of blanks and
    // nothing but blanks; sections without the templates' keys.
    seeds.Add("edges.ini", "[InstructionDistances]\nDist1_10kmph=  75m\nDist2_10kmph=-40\nDist1_150kmph=99999999999\n"
                           "Dist2_70kmph=70000\nDist1_80kmph=x\n[CombinedAction]\nDistance=65536\n[DrivingSide]\n"
                           "Direction=left\n[NORMALCROSS]\nA1=<distance> <DIRECTION> <road> <road> <LocationPostfix>\n"
                           "[ROUNDABOUT_EXIT]\nA1=<ExitNo> <Number> <Distance>, <LocationPrefix>\n[VIA]\nA2=1065\n"
                           "[ROADCHANGE]\nA1=   <road>   \n[T-STREET]\nA1=\n[EXITHIGHWAY]\nA1=" +
                               std::string(300, '<') + "\n");
    seeds.Add("no-templates.ini", "[CombinedAction]\nDistance=0\n[DrivingSide]\nDirection=Both\n");
    seeds.Add("empty.ini", "");
}

// The log settings file: the writer's sample and its forms (CR LF, no last
// line end), every keyword, a fifth line, keywords with blanks, in small
// letters, after long lines of 79, 80 and 100 characters, with a NUL.
void logSettingsSeeds(Seeds& seeds)
{
    const std::vector<std::string> sample = {"TRACELOG", "GPSLOG"};
    seeds.Add("LogSetting.txt", inifiles_LogSettings(sample));
    seeds.Add("crlf.txt", inifiles_LogSettings(sample, {"\r\n", false, true}));
    seeds.Add("no-last-end.txt", inifiles_LogSettings(sample, {"\n", false, false}));
    seeds.Add("all.txt", inifiles_LogSettings({"ERRORLOG", "GPSLOG", "PLAYLOG", "TRACELOG"}));
    seeds.Add("fifth.txt", inifiles_LogSettings({"ERRORLOG", "ERRORLOG", "ERRORLOG", "ERRORLOG", "TRACELOG"}));
    seeds.Add("blanks.txt", inifiles_LogSettings({"TRACELOG ", " GPSLOG", "playlog", "", "PLAYLOG"}));
    // The overlong line stands between two keywords, so it shows whether the one after it is still
    // read in its right place.
    for (const size_t length : {79, 80, 100}) {
        seeds.Add("long" + std::to_string(length) + ".txt",
                  inifiles_LogSettings({"GPSLOG", std::string(length, 'L'), "TRACELOG"}));
    }
    // Nineteen characters, counted because of the two NULs: one directly behind a whole keyword
    // and one in the middle of another.
    seeds.Add("nul.txt", std::string("TRACELOG\0x\nGPS\0LOG\n", 19));
    seeds.Add("empty.txt", "");
}

// A map's "categories.ini": icon numbers as the writer lays them out, and
// the damaged forms: blanks, text after or instead of the number, a line
// over 255 characters, numbers beyond 32 bits, NUL bytes.
void categoryIconsSeeds(Seeds& seeds)
{
    std::vector<long long> icons;
    for (long long i = 0; i < 80; ++i) {
        // As 37 is odd, the remainders by 256 do not repeat within the 80 entries: 0, 37, 74 and
        // so on, with entry 7 wrapping round to 3. Icons exchanged between entries thus become
        // visible.
        icons.push_back((i * 37) % 256);
    }
    seeds.Add("categories.ini", inifiles_CategoryIcons(icons));
    seeds.Add("crlf.ini", inifiles_CategoryIcons({12, 7, 33}, {"\r\n", false, true}));
    seeds.Add("no-last-end.ini", inifiles_CategoryIcons({12, 7, 33}, {"\n", false, false}));
    // The highest and lowest 32-bit numbers, each followed by the one just beyond it, and one far
    // out.
    seeds.Add("beyond-32-bits.ini",
              inifiles_CategoryIcons({2147483647LL, 2147483648LL, -2147483648LL, -2147483649LL, 99999999999999LL}));
    seeds.Add("blanks-and-text.ini", "  7\n\t33 shops\nnone\n-4\n+6\n\n 9x\n");
    // The first line has 301 characters with its second digit at the end, so a reader that takes
    // 255 at a time meets the 8 as if it began a new line.
    seeds.Add("long-line.ini", "5" + std::string(299, ' ') + "8\n17\n" + std::string(600, '9') + "\n3");
    // Eight characters, counted because of the NULs; the last line has no line end.
    seeds.Add("nul.ini", std::string("4\0\n9\0 \n1", 8));
    seeds.Add("empty.ini", "");
}

// The road program's user files of one kind (the end of their names), sound
// and damaged, from the road user-file writer.
void roadUserFileSeeds(Seeds& seeds, const std::string& ending)
{
    for (const auto& files : {roaduserfiles::SampleFiles(), roaduserfiles::DamagedFiles()}) {
        for (const roaduserfiles::NamedFile& file : files) {
            // Compares the whole ending, including upper and lower case, so ".INI" does not take
            // the files that end in "_count.ini". An ending that matches no file gives an empty
            // corpus without a message.
            if (file.name.ends_with(ending)) {
                seeds.Add(file.name, file.bytes);
            }
        }
    }
}

// Looks up the maker for the target, then empties the folder and lets the maker fill it. It
// returns 2 for wrong arguments or an unknown target. A maker whose constant plan does not parse
// or build ends the program with 1 from within.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: k5_fuzz_seeds TARGET FOLDER SOURCE-ROOT\n");
        return 2;
    }
    const std::string target = argv[1];
    const fs::path folder = argv[2];
    const fs::path root = argv[3];
    // The makers share one form, a function that takes the Seeds. Those that read the captures get
    // the source root through a capture by reference, which holds as both live until main() ends.
    // The makers from the other headers take a callback for a name and its bytes, so a small
    // lambda passes these on to Seeds::Add.
    const std::map<std::string, std::function<void(Seeds&)>> makers = {
        {"chart", chartSeeds},
        {"chart_plot", chartPlotSeeds},
        {"chart_plot_marine", chartPlotMarineSeeds},
        {"chart_texts", chartTextSeeds},
        {"photo_index", photoIndexSeeds},
        {"draw_photos", drawPhotoSeeds},
        {"draw_task_marine", drawTaskMarineSeeds},
        {"nmea", [&](Seeds& s) { nmeaSeeds(s, root); }},
        {"nmea_task", [&](Seeds& s) { nmeaTaskSeeds(s, root); }},
        {"sensor", sensorSeeds},
        {"meta_records", metaRecordSeeds},
        {"user_files", userFileSeeds},
        {"daily_log", dailyLogSeeds},
        {"card_files", cardFileSeeds},
        {"devices", deviceSeeds},
        {"html_page", htmlPageSeeds},
        {"simulation", simulationSeeds},
        {"key_log", keyLogSeeds},
        // Photos: from the photo writers.
        {"photo_jpeg", [](Seeds& s) { photoJpegSeeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        {"photo_jp2", [](Seeds& s) { photoJp2Seeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        {"photo_tpg", [](Seeds& s) { photoTpgSeeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        // Terrain datasets and tiles: from the terrain writer.
        {"terrain_dataset",
         [](Seeds& s) { terrainDatasetSeeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        {"terrain_tile", [](Seeds& s) { terrainTileSeeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        {"terrain_texture",
         [](Seeds& s) { terrainTextureSeeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        {"terrain_links", [](Seeds& s) { terrainLinkSeeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        {"view3d_signs", [](Seeds& s) { view3dSignSeeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        {"view3d_config",
         [](Seeds& s) { view3dConfigSeeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        {"bluepages", bluePagesSeeds},
        {"tide_stations", tideStationSeeds},
        {"chart_load", chartLoadSeeds},
        {"chart_search", chartSearchSeeds},
        {"ini_file", iniFileSeeds},
        {"road_record", roadRecordSeeds},
        {"road_theme", roadThemeSeeds},
        {"road_network", roadNetworkSeeds},
        {"road_shapes", [](Seeds& s) { roadShapesSeeds([&s](const std::string& n, const Bytes8& b) { s.Add(n, b); }); }},
        {"road_nmea", [&](Seeds& s) { roadNmeaSeeds(s, root); }},
        {"road_sensor", roadSensorSeeds},
        {"advice_settings", adviceSettingsSeeds},
        {"road_cities", roadCitiesSeeds},
        {"road_presentation", roadPresentationSeeds},
        {"road_names", roadNamesSeeds},
        {"log_settings", logSettingsSeeds},
        {"road_category_icons", categoryIconsSeeds},
        {"road_revision",
         [](Seeds& s) {
             for (const roaduserfiles::NamedFile& file : roaduserfiles::RevisionFiles()) {
                 s.Add(file.name, file.bytes);
             }
         }},
        {"road_photo_index", roadPhotoIndexSeeds},
        {"road_setup", [](Seeds& s) { roadUserFileSeeds(s, ".dat"); }},
        {"road_route", [](Seeds& s) { roadUserFileSeeds(s, ".INI"); }},
        {"road_routeinfo", [](Seeds& s) { roadUserFileSeeds(s, ".rte"); }},
        {"road_recent", [](Seeds& s) { roadUserFileSeeds(s, "_recent.adr"); }},
        {"road_addresses", [](Seeds& s) { roadUserFileSeeds(s, "_address.adr"); }},
        {"road_avoids", [](Seeds& s) { roadUserFileSeeds(s, ".avd"); }},
        {"road_markers", [](Seeds& s) { roadUserFileSeeds(s, ".mrk"); }},
        {"road_marker_count", [](Seeds& s) { roadUserFileSeeds(s, "_count.ini"); }},
        {"road_triplog",
         [](Seeds& s) {
             // One corpus from two endings; the ".log" files also form the corpus of
             // road_trip_lines alone.
             roadUserFileSeeds(s, ".log");
             roadUserFileSeeds(s, ".bin");
         }},
        {"road_trip_lines", [](Seeds& s) { roadUserFileSeeds(s, ".log"); }},
        {"speech_prompts",
         [](Seeds& s) { speechPromptSeeds([&](const std::string& n, const std::vector<uint8_t>& b) { s.Add(n, b); }); }},
    };
    // The lookup comes before the folder is touched, so a mistyped target leaves an existing
    // corpus as it is.
    const auto maker = makers.find(target);
    if (maker == makers.end()) {
        std::fprintf(stderr, "k5_fuzz_seeds: no such target: %s\n", target.c_str());
        return 2;
    }
    // Removes the folder with everything in it, so FOLDER has to be one that holds nothing else.
    // Without this, seeds whose names have since changed would stay behind among the new ones.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Seeds seeds(folder);
    maker->second(seeds);
    return 0;
}
