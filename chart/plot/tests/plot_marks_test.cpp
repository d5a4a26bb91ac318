// Spot soundings converted and printed, photo markers and navaid
// abbreviations recorded at their pixel positions and found again.
#include "chart/plot/tests/plot_point_fixture.h"

#include <cstring>

namespace {

using namespace plotting;

// Checks the number and text marks of a chart: how a sounding is split into whole part, decimal
// and flags, how it is printed, and how photos and abbreviations are stored and looked up by
// pixel. The recording tests read point features back from a small map, pass each to a collecting
// function with a chosen pixel position, and then search near that position. Records live in
// global arrays with one counter per drawing index, so they pile up within a test until the
// initialising call resets the counter.
TEST(SpotSoundings, ConvertedIntoTheUsersUnit)
{
    // Units 0, 1 and 2 are metres, feet and fathoms. The sign goes into a flag and the parts hold
    // the magnitude, so -1.5 gives 1 and 5. SDG_NO_DECIMAL only advises the printer: 35.2 still
    // returns its decimal 2. The last row equals 2^32 - 1 thousandths, 4294967.295, with the
    // decimal cut to 2 and not rounded to 3.
    struct Case {
        double value;
        int32_t chart, user;
        uint32_t whole, decimal;
        uint8_t flags;
        const char* name;
    } cases[] = {
        {12.34, 0, 0, 12, 3, 0, "metres"},
        {35.2, 0, 0, 35, 2, SDG_NO_DECIMAL, "above the metre limit"},
        {30.0, 0, 0, 30, 0, SDG_NO_DECIMAL, "decimal 0"},
        {29.5, 0, 0, 29, 5, 0, "below the limit"},
        {-1.5, 0, 0, 1, 5, SDG_NEGATIVE, "drying height"},
        {10.0, 1, 0, 3, 0, SDG_NO_DECIMAL, "feet chart in metres"},
        {10.0, 0, 1, 32, 8, 0, "metres chart in feet"},
        {50.0, 0, 1, 164, 0, SDG_NO_DECIMAL, "above the feet limit"},
        {20.0, 2, 2, 20, 0, SDG_NO_DECIMAL, "fathoms on a fathom chart"},
        {16.3, 2, 2, 16, 3, 0, "below the fathom limit"},
        {1e300, 0, 0, 4294967, 2, SDG_NO_DECIMAL, "beyond the counter"},
    };
    for (const Case& c : cases) {
        // No row expects 99 for the whole part or the decimal, so an output the function fails to
        // write is noticed.
        uint32_t whole = 99, decimal = 99;
        uint8_t flags = 99;
        EXPECT_EQ(ConvertSpotSoundings(c.value, c.chart, c.user, &whole, &decimal, &flags), KTX_SUCCESS);
        EXPECT_EQ(whole, c.whole) << c.name;
        EXPECT_EQ(decimal, c.decimal) << c.name;
        EXPECT_EQ(flags, c.flags) << c.name;
    }
    // Chart and user settings number their units differently: 3 means index 1 for a chart but
    // index 2 for a user, and 2 means index 0 and index 1. The two functions must therefore not be
    // exchanged. The user code 7 falls back to 0, metres.
    EXPECT_EQ(sdg_ChartUnitIndex(3), 1);
    EXPECT_EQ(sdg_ChartUnitIndex(4), 2);
    EXPECT_EQ(sdg_ChartUnitIndex(2), 0);
    EXPECT_EQ(sdg_UserUnitIndex(2), 1);
    EXPECT_EQ(sdg_UserUnitIndex(3), 2);
    EXPECT_EQ(sdg_UserUnitIndex(7), 0);
}

// Adds two helpers to the point fixture: one measures what was drawn, the other produces features
// to record.
class PlottingMarks : public PlottingPoints {
protected:
    // Inked pixels of the box from (x1, y1) to (x2, y2) inclusive.
    int Ink(int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int x = x1; x <= x2; ++x) {
            for (int y = y1; y <= y2; ++y) {
                n += window.At(x, y) != kPaper;
            }
        }
        return n;
    }

    // The point features of one layer of one map, read back.
    std::vector<Read> Points(uint8_t layer, const char* cls, std::vector<chartwriter::NamedValues> values,
                             const std::vector<chartwriter::LanguagePlan>& languages)
    {
        std::vector<chartwriter::FeaturePlan> features;
        // The features get no coordinates, since the tests hand the pixel position to the
        // collecting functions themselves. The values arrive by copy and can be moved from. Their
        // order is kept, so that read[i] belongs to the i-th set of attributes.
        for (chartwriter::NamedValues& named : values) {
            chartwriter::FeaturePlan f;
            f.type = chartwriter::kPoint;
            f.code = Class(cls);
            f.named = std::move(named);
            features.push_back(std::move(f));
        }
        OpenPlotMap(MapOf({{layer, features}}), 14, languages);
        return ReadAll();
    }
};

TEST_F(PlottingMarks, SoundingsPrintedWithTheSmallDecimalAndTheUnderline)
{
    for (int32_t size : {PL_SIZE_NORMAL, PL_SIZE_LARGE}) {
        StartDrawing(size);
        const int32_t font = size == PL_SIZE_LARGE ? iFont12x21Idx : iFont06x11Idx;
        const int32_t w = gr_GetFontWidth(font), h = gr_GetFontHeight(font), d = gr_GetFontDescender(font);
        // Every box below is measured in font widths; with a width of 0 they would shrink to
        // almost nothing and the checks would lose their meaning.
        ASSERT_GT(w, 0);
        // "12" with a small "3": the digits start at 200 - (2w + w) / 2.
        ASSERT_EQ(PrintSpotSoundings(plChartLayoutWin, plscrfull, 200, 200, 0, 12, 3, size), KTX_SUCCESS);
        // With a width of 6, x0 is 191: the digits fill 191 to 202 and the decimal 203 to 211.
        // Nothing may be inked up to 189 or from 212 on.
        const int32_t x0 = 200 - (3 * w) / 2, y0 = 200 - (h - d) / 2;
        EXPECT_GT(Ink(x0, y0 - h, x0 + 2 * w - 1, y0 + h), 10) << size;
        EXPECT_GT(Ink(x0 + 2 * w, y0 - h, x0 + 3 * w + 2, y0 + h), 4) << "the decimal, size " << size;
        EXPECT_EQ(Ink(0, 0, x0 - 2, 511), 0) << size;
        EXPECT_EQ(Ink(x0 + 3 * w + 3, 0, 511, 511), 0) << size;
        // Without decimal "35" is centred on its two digits.
        StartDrawing(size);
        // A decimal of -1 means none. It also takes no room, so the number is centred on two
        // digits and not on three places.
        ASSERT_EQ(PrintSpotSoundings(plChartLayoutWin, plscrfull, 200, 200, 0, 35, -1, size), KTX_SUCCESS);
        EXPECT_EQ(Ink(0, 0, 200 - w - 1, 511), 0) << size;
        EXPECT_EQ(Ink(200 + w + 1, 0, 511, 511), 0) << size;
        const int plain = Ink(0, 0, 511, 511);
        EXPECT_GT(plain, 10);
        // A drying height adds its underline.
        StartDrawing(size);
        ASSERT_EQ(PrintSpotSoundings(plChartLayoutWin, plscrfull, 200, 200, 1, 35, -1, size), KTX_SUCCESS);
        // The digits are the same as before, so any ink beyond the plain count comes from the
        // underline.
        EXPECT_GT(Ink(0, 0, 511, 511), plain) << size;
    }
}

TEST_F(PlottingMarks, PhotosRecordedWithNamesPathAndDirection)
{
    chartwriter::LanguagePlan english = chartwriter::Language(
        "EN", 0,
        {chartwriter::Block(3000, 3010,
                            {{3000, chartwriter::Bytes("Lake;Summit")},
                             {3001, chartwriter::Bytes("Lake;Summit;")},
                             {3002, chartwriter::Bytes("photos\\alps\\view_")},
                             {3003, chartwriter::Bytes("a;b;c;d")},
                             {3004, chartwriter::Bytes(std::string(60, 'n') + ";x")},
                             {3005, chartwriter::Bytes(std::string(126, 'p'))}})});
    // The five photos cover a complete record, a trailing separator, too many names with a long
    // path, an overlong name, and a feature without any attributes.
    std::vector<Read> read = Points(184, "panpho",
                                    {Attrs({{"OBJNAM", "3000"}, {"flpath", "3002"}, {"imgfil", "17"}, {"ORIENT", "90"}}),
                                     Attrs({{"OBJNAM", "3001"}}), Attrs({{"OBJNAM", "3003"}, {"flpath", "3005"},
                                                                        {"imgfil", "123456"}}),
                                     Attrs({{"OBJNAM", "3004"}}), Attrs({})},
                                    {english});
    ASSERT_EQ(read.size(), 5u);
    for (size_t i = 0; i < read.size(); ++i) {
        // The positions are 50 pixels apart, from x = 100 to x = 300, so that the search areas of
        // neighbours cannot overlap.
        ASSERT_EQ(pl_CollectPhotoInfo(&context_, &resources, &read[i].feature, 100 + 50 * static_cast<int32_t>(i), 100),
                  KTX_SUCCESS);
    }
    // The photo without attributes is counted too: missing texts leave empty fields and do not
    // prevent the record.
    ASSERT_EQ(pl_PhotoCounter[0], 5);
    const PhotoInfo* p = pl_PhotoInfoArray[0];
    EXPECT_STREQ(p[0].names[0], "Lake");
    EXPECT_STREQ(p[0].names[1], "Summit");
    EXPECT_STREQ(p[0].names[2], "");
    // The path is the text of flpath with imgfil appended, then changed to forward slashes and
    // capitals.
    EXPECT_STREQ(p[0].path, "PHOTOS/ALPS/VIEW_17");
    EXPECT_DOUBLE_EQ(p[0].direction, 90.0);
    EXPECT_STREQ(p[1].names[1], "Summit;") << "a final ; stays";
    EXPECT_STREQ(p[1].path, "");
    EXPECT_STREQ(p[2].names[2], "c") << "names past the third are dropped";
    EXPECT_EQ(std::string(p[2].path), std::string(126, 'P') + "123456") << "the path is cut to its field";
    // 126 letters and six digits make 132 characters, with the number still complete at the end.
    EXPECT_EQ(std::strlen(p[2].path), 132u);
    EXPECT_EQ(std::string(p[3].names[0]), std::string(49, 'n')) << "a name is cut to its field";
    // Cutting the first name at 49 characters does not disturb the split: the second name is still
    // taken from behind the separator.
    EXPECT_STREQ(p[3].names[1], "x");
    EXPECT_STREQ(p[4].names[0], "");
    EXPECT_EQ(p[4].x, 300);

    int32_t index = -1;
    // A hit means at most 8 pixels away on each axis, a square and not a circle: (108, 92) is 8
    // off both ways and still finds the photo at (100, 100), while 9 on one axis is a miss.
    EXPECT_EQ(pl_SearchForPhoto(108, 92, &index, 0), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(pl_SearchForPhoto(158, 108, &index, 0), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(pl_SearchForPhoto(109, 100, &index, 0), 0);
    EXPECT_EQ(pl_SearchForPhoto(300, 91, &index, 0), 0);
    EXPECT_EQ(pl_SearchForPhoto(100, 100, &index, 1), 0) << "another drawing index";
    EXPECT_EQ(pl_SearchForPhoto(100, 100, &index, 16), 0);

    // The 101st photo of a drawing index is not recorded.
    pl_PhotoCounter[0] = PL_PHOTOS - 1;
    EXPECT_EQ(pl_CollectPhotoInfo(&context_, &resources, &read[0].feature, 10, 10), KTX_SUCCESS);
    EXPECT_EQ(pl_PhotoCounter[0], PL_PHOTOS);
    // A full array is no error for the caller: the call succeeds, the counter stays, and only the
    // search at (400, 400) shows that the photo was dropped.
    EXPECT_EQ(pl_CollectPhotoInfo(&context_, &resources, &read[0].feature, 400, 400), KTX_SUCCESS);
    EXPECT_EQ(pl_PhotoCounter[0], PL_PHOTOS);
    EXPECT_EQ(pl_SearchForPhoto(400, 400, &index, 0), 0);
    pl_InitializePhotoInfoArray(0, 0);
    EXPECT_EQ(pl_PhotoCounter[0], 0);
    EXPECT_EQ(pl_SearchForPhoto(100, 100, &index, 0), 0);
}

TEST(PhotoPaths, SlashesAndCapitals)
{
    // The function rewrites the text in place, so it needs a writable array and not a string
    // literal. Digits, underscore and dot pass through unchanged.
    char path[] = "dir\\Sub\\img_a9.jpg";
    EXPECT_EQ(psg_FormatImagesPath(path), KTX_SUCCESS);
    EXPECT_STREQ(path, "DIR/SUB/IMG_A9.JPG");
}

TEST_F(PlottingMarks, AbbreviationsRecordedAndFoundWithinEightPixels)
{
    chartwriter::LanguagePlan english = chartwriter::Language(
        "EN", 0,
        {chartwriter::Block(3000, 3010, {{3000, chartwriter::Bytes("Fl(2)R.6s")},
                                         {3001, chartwriter::Bytes("Q(6)+LFl.15s 12m 9M longer")}})});
    std::vector<Read> read = Points(64, "LNDMRK", {Attrs({{"abrchr", "3000"}}), Attrs({{"abrchr", "3001"}}),
                                                   Attrs({})},
                                    {english});
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(pl_CollectNavaidsAbbrInfo(&context_, &resources, &read[0].feature, 108, 92), KTX_SUCCESS);
    EXPECT_EQ(pl_CollectNavaidsAbbrInfo(&context_, &resources, &read[1].feature, 300, 300), KTX_SUCCESS);
    // Unlike a photo without names, a navaid without abbreviation is refused with an error and
    // takes no slot, so the counter stays at 2.
    EXPECT_NE(pl_CollectNavaidsAbbrInfo(&context_, &resources, &read[2].feature, 200, 200), KTX_SUCCESS)
        << "no abbreviation";
    EXPECT_EQ(pl_NavaidAbbrvCounter[0], 2);

    int32_t found = 9;
    // One character more than the longest stored abbreviation, for the terminating zero.
    char text[PL_ABBREVIATION_CHARS + 1];
    // The return value only reports that the search ran; the hit is in found, which is 1 or 0 and
    // not a position in the array. The record at (108, 92) is 8 pixels off on both axes, just
    // inside the limit.
    EXPECT_EQ(pl_SearchNavaidAbbrvString(100, 100, &found, text, 0), KTX_SUCCESS);
    EXPECT_EQ(found, 1);
    EXPECT_STREQ(text, "Fl(2)R.6s");
    EXPECT_EQ(pl_SearchNavaidAbbrvString(117, 100, &found, text, 0), KTX_SUCCESS);
    EXPECT_EQ(found, 0) << "9 pixels away";
    // A miss also empties the text, so the abbreviation of the search before cannot be shown by
    // mistake.
    EXPECT_STREQ(text, "");
    EXPECT_EQ(pl_SearchNavaidAbbrvString(300, 300, &found, text, 0), KTX_SUCCESS);
    // The cut is made by count alone, so the 20th character, a space, stays at the end.
    EXPECT_STREQ(text, "Q(6)+LFl.15s 12m 9M ") << "20 characters kept";
    EXPECT_EQ(pl_SearchNavaidAbbrvString(100, 100, &found, text, 3), KTX_SUCCESS);
    EXPECT_EQ(found, 0) << "another drawing index";

    // The 501st abbreviation is not recorded.
    pl_NavaidAbbrvCounter[0] = PL_ABBREVIATIONS - 1;
    EXPECT_EQ(pl_CollectNavaidsAbbrInfo(&context_, &resources, &read[0].feature, 400, 400), KTX_SUCCESS);
    EXPECT_EQ(pl_NavaidAbbrvCounter[0], PL_ABBREVIATIONS);
    EXPECT_EQ(pl_CollectNavaidsAbbrInfo(&context_, &resources, &read[0].feature, 450, 450), KTX_SUCCESS);
    EXPECT_EQ(pl_NavaidAbbrvCounter[0], PL_ABBREVIATIONS);
    EXPECT_EQ(pl_SearchNavaidAbbrvString(450, 450, &found, text, 0), KTX_SUCCESS);
    EXPECT_EQ(found, 0);
    // After the reset, the record near (100, 100) that was found above is no longer found.
    pl_InitializeNavaidAbbrvInfoArray(0, 0);
    EXPECT_EQ(pl_SearchNavaidAbbrvString(100, 100, &found, text, 0), KTX_SUCCESS);
    EXPECT_EQ(found, 0);
}

} // namespace
