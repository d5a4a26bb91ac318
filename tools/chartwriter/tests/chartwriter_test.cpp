// The chart writer: record encoding, the layout of a chart, descriptions.
#include "tools/chartwriter/chartwriter.h"

#include <gtest/gtest.h>

using namespace chartwriter;

namespace {

// at() throws past the end, so a short file fails the test instead of reading stray memory. The
// top byte is widened before the shift because 0x80 or more shifted by 24 does not fit an int.
uint32_t le32(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 | uint32_t{bytes.at(at + 3)} << 24;
}

uint16_t le16(const std::vector<uint8_t>& bytes, size_t at) { return static_cast<uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8); }

} // namespace

TEST(ChartWriter, RecordHeadersCarryTypeLengthSizeFlagsAndValidity)
{
    struct Case {
        Record record;
        uint16_t header;
        size_t dataStart;
    };
    // Data starts after a two-byte header and a length of one, two or four bytes: 3 bytes of data
    // need one (start 3), 300 need two (start 4), and lengthSize = 4 forces four (start 6).
    Record small = FillerRecord(kTextBlock, 3);
    Record medium = FillerRecord(kTextBlock, 300);
    Record wide = FillerRecord(kMapHeader, 2);
    wide.lengthSize = 4;
    Record alternative = wide;
    // Size code 3 in place of 2 changes only the header bits; the length still takes four bytes.
    alternative.sizeCode3 = true;
    Record deleted = FillerRecord(kChartInfo, 1);
    // An invalid record lacks the top bit 0x8000; its flags sit in the byte above the type, 0x41
    // giving 0x4100.
    deleted.valid = false;
    deleted.flags = 0x41;
    const Case cases[] = {
        {small, 0x8000 | kTextBlock, 3},
        {medium, 0x8000 | 1 << 6 | kTextBlock, 4},
        {wide, 0x8000 | 2 << 6 | kMapHeader, 6},
        {alternative, 0x8000 | 3 << 6 | kMapHeader, 6},
        {deleted, 0x4100 | kChartInfo, 3},
    };
    for (const Case& c : cases) {
        Image image;
        EXPECT_EQ(AppendRecord(image, c.record), c.dataStart);
        EXPECT_EQ(le16(image.bytes(), 0), c.header);
        EXPECT_EQ(image.size(), c.dataStart + c.record.data.size());
    }
}

// Walks the file by its own offsets, one structure leading to the next, so a wrong length in one
// record shows up as a wrong type word or offset further on.
TEST(ChartWriter, ChartStartsWithTheChartInfoAndListsItsMaps)
{
    ChartPlan plan;
    plan.maps.push_back(Map(-5, 10, 20, 30, 4096, 2048));
    plan.maps.push_back(Map(1, 2, 3, 4, 1, 1));
    const std::vector<uint8_t> bytes = BuildChart(plan);
    EXPECT_EQ(le16(bytes, 0), 0x8000 | 1 << 6 | kChartInfo);
    EXPECT_EQ(le16(bytes, 2), kChartInfoLength);
    EXPECT_EQ(le32(bytes, 4), kPresence);
    // The map directory follows, with a four-byte length, then the end.
    const size_t directory = 4 + kChartInfoLength;
    // The directory's data begin 2 + 4 = 6 bytes in and hold one four-byte offset for each of the
    // two maps, 8 bytes, so the end record stands at 14.
    EXPECT_EQ(le16(bytes, directory), 0x8000 | 2 << 6 | kMapDirectory);
    EXPECT_EQ(le32(bytes, directory + 2), 8u);
    EXPECT_EQ(le16(bytes, directory + 14), 0x8000);
    // The end record is 3 bytes of header and length plus a four-byte value at 17, so it ends at
    // 21, where the first map is expected.
    EXPECT_EQ(le32(bytes, directory + 17), kEndOfChain);
    const uint32_t first = le32(bytes, directory + 6);
    EXPECT_EQ(first, directory + 21);
    EXPECT_EQ(le16(bytes, first), 0x8000 | kMapHeader);
    EXPECT_EQ(bytes.at(first + 2), kMapHeaderLength);
    EXPECT_EQ(static_cast<int32_t>(le32(bytes, first + 3 + 4)), -5);
    EXPECT_EQ(le32(bytes, first + 3 + 24), 4096u);
    // The map's layer list is an end of chain right after its header.
    const uint32_t layers = le32(bytes, first + 3 + 48);
    EXPECT_EQ(le16(bytes, layers), 0x8000);
    EXPECT_EQ(le32(bytes, layers + 3), kEndOfChain);
    // An empty layer list is 3 + 4 = 7 bytes, so the second map starts right behind it.
    EXPECT_EQ(le32(bytes, directory + 10), layers + 7);
}

// Compares the built bytes, not the plans, and gives some values in another form: ymax=0x10 is 16,
// and deleted-first is a bare word that sets a flag.
TEST(ChartWriter, DescriptionsGiveTheSameChartAsTheirPlan)
{
    ChartPlan parsed;
    std::string error;
    ASSERT_TRUE(ParseChartPlan("# a chart\n"
                               "chart kind=0x20 title=3 date1=20090307 deleted-first\n"
                               "map xmin=-100 ymin=5 xmax=100 ymax=0x10 width=4096 height=8\n"
                               "damage truncate=90\n",
                               &parsed, &error))
        << error;
    ChartPlan plan;
    plan.info.kind = 0x20;
    plan.info.titleTextId = 3;
    plan.info.firstDate = "20090307";
    plan.info.deletedCopyFirst = true;
    plan.maps.push_back(Map(-100, 5, 100, 16, 4096, 8));
    plan.truncateAt = 90;
    EXPECT_EQ(BuildChart(parsed), BuildChart(plan));
}

// Lines count from 1 and messages are compared word for word, so rewording one in the parser means
// changing it here too. The layer and point cases check the order of lines: a layer needs a map
// before it, a feature a layer.
TEST(ChartWriter, BadDescriptionsNameTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"chart\nmap width=x\n", "line 2: bad value \"x\" for width"},
        {"chart colour=3\n", "line 1: unknown word \"colour\""},
        {"legend\n", "line 1: unknown line \"legend\""},
        {"chart kind=256\n", "line 1: bad value \"256\" for kind"},
        {"chart date1=2009\n", "line 1: bad value \"2009\" for date1"},
        {"map type=64\n", "line 1: bad value \"64\" for type"},
        {"layer code=3\n", "line 1: a layer before any map"},
        {"map\npoint code=3\n", "line 2: a feature before any layer"},
        {"map\nlayer\nline points=1,2\n", "line 3: a line of fewer than two points"},
        {"map\nlayer\nline points=1,2;x,3\n", "line 3: bad point \"x,3\""},
        {"text lang=E id=1 value=a\n", "line 1: a language code of two letters"},
        {"text lang=EN id=2 value=a\ntext lang=EN id=2 value=b\n",
         "line 2: text ids of a language in ascending order"},
    };
    for (const Case& c : cases) {
        ChartPlan plan;
        std::string error;
        EXPECT_FALSE(ParseChartPlan(c.text, &plan, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ChartWriter, DeltaCodesTakeTheShortestForm)
{
    struct Case {
        int dx;
        int dy;
        std::vector<uint8_t> codes;
    };
    // The high nibble is dx and the low one dy, each from -7 to 7 in two's complement; 8 says the
    // value follows in a byte. So 50,-1 is 8F 32 and 3,-50 is 38 CE. For 100,-7 that scheme would
    // give 89, already the code for two bytes, so both go out as bytes.
    const Case cases[] = {
        {1, 2, {0x12}},
        {-1, -7, {0xF9}},
        {7, 0, {0x70}},
        {5, -1, {0x5F}},
        {50, -1, {0x8F, 0x32}},
        {3, -5, {0x3B}},
        {3, -50, {0x38, 0xCE}},
        {100, -7, {0x89, 0x64, 0xF9}},   // 0x89 is the two-byte code, not dy -7
        {-128, 127, {0x89, 0x80, 0x7F}},
        {0, 0, {0x80, 0x00}},            // 0x00 ends the stream
        {8, 8, {0x89, 0x08, 0x08}},
        {200, 0, {0x88, 0x2C, 0x01, 0x0A, 0x00}},
    };
    // 300 and 10 matter to the last case alone: 200 does not fit a signed byte, so code 88 carries
    // 300 (2C 01) and 10 (0A 00) in place of the differences.
    for (const Case& c : cases) {
        EXPECT_EQ(DeltaCodes(c.dx, c.dy, 300, 10), c.codes) << c.dx << "," << c.dy;
    }
    // The start point goes out as two 16-bit words, then the difference 1,2 as 12 and a zero to
    // end the stream.
    EXPECT_EQ(EncodePolyline({{1, 2}, {2, 4}}), (std::vector<uint8_t>{1, 0, 2, 0, 0x12, 0}));
}

TEST(ChartWriter, DescriptionsOfLayersFeaturesAndTexts)
{
    ChartPlan plan;
    std::string error;
    ASSERT_TRUE(ParseChartPlan("map xmin=0 ymin=0 xmax=1000 ymax=1000 width=64 height=64\n"
                               "layer code=38 value1=100 value2=200 unit=1\n"
                               "point code=71 x=10 y=20 low=2 high=9\n"
                               "line code=29 points=10,10;12,4;30,40\n"
                               "text lang=EN id=3 value=North_Harbour\n"
                               "text lang=EN id=7 value=Bay\n"
                               "text lang=FR id=3 value=Port\n",
                               &plan, &error))
        << error;
    ASSERT_EQ(plan.maps.size(), 1u);
    ASSERT_EQ(plan.maps[0].layers.size(), 1u);
    const LayerPlan& layer = *plan.maps[0].layers[0].layer;
    EXPECT_EQ(layer.code, 38);
    EXPECT_EQ(layer.depthUnit, 1);
    ASSERT_EQ(layer.features.size(), 2u);
    EXPECT_EQ(layer.features[0].feature->type, kPoint);
    EXPECT_EQ(layer.features[0].feature->highest, 9);
    const FeaturePlan& line = *layer.features[1].feature;
    EXPECT_EQ(line.type, kLine);
    // The box spans all three points: the least y, 4, comes from the middle one, so a box of the
    // two ends alone would fail.
    EXPECT_EQ(line.box[0], 10);
    EXPECT_EQ(line.box[1], 4);
    EXPECT_EQ(line.box[3], 40);
    EXPECT_EQ(line.segments[0].stream, EncodePolyline({{10, 10}, {12, 4}, {30, 40}}));
    ASSERT_EQ(plan.languages.size(), 2u);
    const TextBlockPlan& block = plan.languages[0].blocks[0];
    // Ids 3 and 7 share one block though the ids between are unused, and an underscore in a value
    // is read as a space.
    EXPECT_EQ(block.first, 3);
    EXPECT_EQ(block.last, 7);
    EXPECT_EQ(block.entries[0].second, Bytes("North Harbour"));
    // The language directory stands in the top-level chain.
    ChartLayout layout;
    const std::vector<uint8_t> bytes = BuildChart(plan, &layout);
    const size_t directory = 4 + kChartInfoLength;
    // The mask keeps the type and drops size code, flags and validity. The language directory
    // takes the place behind the chart information that the map directory has in a chart without
    // texts.
    EXPECT_EQ(le16(bytes, directory) & 0x3F, kLanguageDirectory);
    EXPECT_EQ(bytes.at(directory + 3), 'E');
    EXPECT_EQ(le32(bytes, directory + 3 + 3), layout.textOffsets[0]);
    EXPECT_EQ(le16(bytes, layout.textOffsets[0]) & 0x3F, kTextBlock);
    EXPECT_EQ(le16(bytes, layout.layerOffsets[0]) & 0x3F, kLayer);
}

TEST(ChartWriter, PhotoIndexes)
{
    const std::string text = "# photos\n"
                             "index title=4\n"
                             "group xmin=0 ymin=0 xmax=100 ymax=100 span=1\n"
                             "photo xmin=1 ymin=2 xmax=3 ymax=4 low=1 high=5 name=P1.jp2\n"
                             "photo xmin=5 ymin=6 xmax=7 ymax=8 name=P2.jp2\n";
    EXPECT_TRUE(IsPhotoIndexDescription(text));
    EXPECT_FALSE(IsPhotoIndexDescription("# a chart\nchart\n"));
    PhotoIndexPlan plan;
    std::string error;
    ASSERT_TRUE(ParsePhotoIndexPlan(text, &plan, &error)) << error;
    const std::vector<uint8_t> bytes = BuildPhotoIndex(plan);
    EXPECT_EQ(le32(bytes, 4), kPhotoIndexPresence);
    const size_t directory = 4 + kChartInfoLength;
    EXPECT_EQ(le16(bytes, directory) & 0x3F, kPhotoDirectory);
    const uint32_t first = le32(bytes, directory + 3);
    EXPECT_EQ(first, directory + 7);
    // The group box jumps past the one photo it holds.
    EXPECT_EQ(le16(bytes, first) & 0x3F, kGroupBox);
    // 16 bytes of the group's data come before this offset, which ends them at 20, where the photo
    // begins. The offset must equal the photo's end, found from the photo's own length byte.
    const uint32_t after = le32(bytes, first + 3 + 16);
    const size_t photo = first + 3 + 20;
    EXPECT_EQ(le16(bytes, photo) & 0x3F, kPhoto);
    EXPECT_EQ(after, photo + 3 + bytes.at(photo + 2));
    EXPECT_EQ(static_cast<int32_t>(le32(bytes, photo + 3 + 4)), 1);
    EXPECT_EQ(le32(bytes, photo + 3 + 36), 5u);   // highest range level
    const size_t name = photo + 3 + 54;  // after no skipped blocks and the length
    EXPECT_EQ(bytes.at(name - 1), 6);
    EXPECT_EQ(std::string(bytes.begin() + name, bytes.begin() + name + 6), "P1.jp2");
    // 256 is one more than the length byte before the name can state.
    EXPECT_FALSE(ParsePhotoIndexPlan("index\nphoto name=" + std::string(256, 'a') + "\n", &plan, &error));
    EXPECT_EQ(error, "line 2: a name longer than 255 characters");
}

TEST(ChartWriter, AttributesByAcronymFollowTheClassList)
{
    ChartPlan plan;
    std::string error;
    // roaedg lists OBJNAM, catroa, ... lvxtrn, lvxtrt, lvxtry, TRAFIC, realen.
    ASSERT_TRUE(ParseChartPlan("map xmin=0 ymin=0 xmax=1000 ymax=1000 width=64 height=64\n"
                               "layer code=121 catann=208\n"
                               "line class=roaedg points=1,1;5,5 @lvxtrt=1,20 @catroa=8 @lvxtrn=3000 flag=1\n"
                               "line class=roaedg points=1,1;5,9 @catroa=3 @realen=7\n",
                               &plan, &error))
        << error;
    const LayerPlan& layer = *plan.maps[0].layers[0].layer;
    EXPECT_EQ(layer.catann, 208u);
    // One mask serves the whole layer: position p, counted from 0, sets bit 31 - p, so 1, 21, 22
    // and 25 set bits 30, 10, 9 and 6. Both lines add to it, catroa being shared and realen coming
    // from the second alone.
    ASSERT_EQ(layer.masks.size(), 1u);
    EXPECT_EQ(layer.masks[0].code, 208);
    // Positions 1 (catroa), 21 (lvxtrn), 22 (lvxtrt) and 25 (realen).
    EXPECT_EQ(layer.masks[0].first, (1u << 30) | (1u << 10) | (1u << 9) | (1u << 6));
    EXPECT_EQ(layer.masks[0].second, 0u);
    const FeaturePlan& run = *layer.features[0].feature;
    EXPECT_EQ(run.flags, kFlagFeature);
    // Fields follow the class list, not the order written: catroa 8, lvxtrn 3000 = 0x0BB8 as B8
    // 0B, lvxtrt as count 2, then 1 and 20. The four zeros hold realen's place, since a feature
    // fills each position its layer's mask names.
    EXPECT_EQ(run.attributes, (std::vector<uint8_t>{8, 0xB8, 0x0B, 2, 1, 20, 0, 0, 0, 0}))
        << "catroa, lvxtrn, lvxtrt, and realen of no value";
    const FeaturePlan& road = *layer.features[1].feature;
    EXPECT_EQ(road.attributes, (std::vector<uint8_t>{3, 2, 0, 254, 7, 0, 0, 0})) << "text id 2 and list 254: no value";
    // An attribute its class does not carry is refused.
    EXPECT_FALSE(ParseChartPlan("map xmin=0 ymin=0 xmax=1000 ymax=1000 width=64 height=64\n"
                                "layer code=121\n"
                                "line class=roaedg points=1,1;5,5 @CATLND=2\n",
                                &plan, &error));
    EXPECT_NE(error.find("CATLND"), std::string::npos) << error;
}

TEST(ChartWriter, AreasWithRingsHolesAndBridgesAndSoundings)
{
    ChartPlan plan;
    std::string error;
    ASSERT_TRUE(ParseChartPlan("map xmin=0 ymin=0 xmax=1000 ymax=1000 width=64 height=64\n"
                               "layer code=62\n"
                               "area class=LNDRGN ring=10,10;50,10;50,50 continue=50,50;10,10 hole=20,20;30,20;30,30;20,20"
                               " bridge=20,20;10,10 @CATLND=2,12\n"
                               "area class=LNDARE star=30,30,20,6000\n"
                               "layer code=140\n"
                               "soundings class=SOUNDG x=100 y=200 width=10 height=10 points=1,2,300;4,5,301\n",
                               &plan, &error))
        << error;
    const FeaturePlan& land = *plan.maps[0].layers[0].layer->features[0].feature;
    EXPECT_EQ(land.type, kArea);
    // ring and hole open a new ring; continue and bridge extend the one before, the bridge being
    // marked by flag. Hence four segments, in the order written.
    ASSERT_EQ(land.segments.size(), 4u);
    EXPECT_TRUE(land.segments[0].newRing);
    EXPECT_FALSE(land.segments[1].newRing);
    EXPECT_TRUE(land.segments[2].newRing);
    EXPECT_FALSE(land.segments[3].newRing);
    EXPECT_TRUE(land.segments[3].flag);
    EXPECT_EQ(land.box[0], 10);
    EXPECT_EQ(land.box[2], 50);
    // A list attribute is its count, here 2, then the values 2 and 12.
    EXPECT_EQ(land.attributes, (std::vector<uint8_t>{2, 2, 12}));
    const FeaturePlan& star = *plan.maps[0].layers[0].layer->features[1].feature;
    EXPECT_EQ(star.segments.size(), 1u);
    EXPECT_EQ(StarRing(30, 30, 20, 6000).size(), 6001u);
    const FeaturePlan& soundings = *plan.maps[0].layers[1].layer->features[0].feature;
    EXPECT_EQ(soundings.type, kSoundings);
    EXPECT_EQ(soundings.baseX, 100);
    ASSERT_EQ(soundings.points.size(), 2u);
    EXPECT_EQ(soundings.points[1].valueWord, 301);
    EXPECT_FALSE(ParseChartPlan("map xmin=0 ymin=0 xmax=1000 ymax=1000 width=64 height=64\nlayer code=62\narea class=LNDARE\n",
                                &plan, &error));
    EXPECT_FALSE(ParseChartPlan("map xmin=0 ymin=0 xmax=1000 ymax=1000 width=64 height=64\nlayer code=62\n"
                                "area class=NOSUCH ring=1,1;2,2\n",
                                &plan, &error));
}

// The same seed and sizes must give the same layers; the two results are compared by feature and
// segment counts, not byte for byte.
TEST(ChartWriter, DenseMapsAreSeeded)
{
    DenseMapSize size;
    size.areas = 200;
    size.lines = 100;
    size.points = 20;
    size.vertices = 10000;
    const std::vector<LayerItem> a = DenseLayers(7, size, 100, 100, 512, 0, 0, 1024);
    const std::vector<LayerItem> b = DenseLayers(7, size, 100, 100, 512, 0, 0, 1024);
    ASSERT_EQ(a.size(), 40u);
    size_t features = 0, vertices = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const LayerPlan& la = *a[i].layer;
        ASSERT_EQ(la.features.size(), b[i].layer->features.size());
        for (size_t k = 0; k < la.features.size(); ++k) {
            const FeaturePlan& f = *la.features[k].feature;
            EXPECT_NE(f.code, 0) << "layer " << int{la.code};
            EXPECT_EQ(f.segments.size(), b[i].layer->features[k].feature->segments.size());
            for (const SegmentPlan& s : f.segments) {
                // This is a rough count: a step takes from one to five bytes of the stream, so the
                // bound below stays well under the 10000 vertices asked for.
                vertices += s.stream.size() / 2;
            }
            ++features;
        }
    }
    EXPECT_GT(features, 300u);
    EXPECT_GT(vertices, 3000u);
    // The resolver takes a pointer to a list it may change, and a is const, so it gets a copy.
    std::vector<LayerItem> resolved = a;
    std::string error;
    EXPECT_TRUE(ResolveNamedAttributes(&resolved, &error)) << error;
}
