// Reference pictures of the point plotting: a chart written with every
// point kind this edition draws, plotted upright and turned by 37 degrees,
// in normal and large symbols, by day and night (reference/points_*.png);
// and the navaids, lights with their sectors and the soundings, which the
// chart-details rules never let through, drawn through the plotter's calls
// (reference/navaids_*.png). K5_UPDATE_REFERENCES=1 rewrites them.
#include "chart/plot/tests/plot_point_fixture.h"

namespace {

using namespace plotting;
using chartwriter::FeaturePlan;
using Named = std::initializer_list<std::pair<const char*, std::string>>;

// One symbol of the reference chart with the layer it is written to. The attribute list is an
// initializer_list, which does not own its strings: they live on because the array below is
// initialized directly from braces. With a constructor taking the list, they would be gone once it
// returned.
struct PointCell {
    uint8_t layer;
    const char* cls;
    Named attributes;
    // Passed on to PointLayer as a property of the whole layer; rows that leave it out write 0.
    uint32_t catann = 0;
};

// The position in this array decides the place in the picture. The 72 rows fill eight lines of
// nine cells, so a row inserted in the middle moves everything after it and changes all the
// points_ pictures, while one added at the end starts a ninth line.
const PointCell kCells[] = {
    {16, "annota", {{"subcat", "1"}, {"OBJNAM", "3000"}, {"dspcnt", "4,0,0,0"}}, 208},
    {16, "annota", {{"subcat", "2"}, {"OBJNAM", "3006"}, {"dspcnt", "4,0,0,0"}}, 208},
    {16, "annota", {{"subcat", "3"}, {"OBJNAM", "3002"}, {"dspcnt", "4,0,0,0"}}, 208},
    {16, "annota", {{"subcat", "5"}, {"OBJNAM", "3001"}, {"dspcnt", "4,0,0,0"}}, 208},
    {16, "LNDELV", {{"OBJNAM", "3005"}, {"dspcnt", "10,0,0,-14"}}},
    {16, "annota", {{"OBJNAM", "3000"}, {"dspcnt", "4,512,0,0"}}},
    {16, "annota", {{"OBJNAM", "3006"}, {"dspcnt", "20,0,0,0"}}},
    {28, "CTRPNT", {{"CATCTR", "1"}}},
    {28, "CTRPNT", {{"CATCTR", "2"}}},
    {32, "BUAARE", {{"CATBUA", "3"}}},
    {32, "BRIDGE", {}},
    {32, "AIRARE", {{"CATAIR", "4"}}},
    {32, "PYLONS", {}},
    {32, "RUNWAY", {{"CATRUN", "1"}}},
    {48, "MARCUL", {}},
    {48, "FSHFAC", {}},
    {60, "LNDRGN", {{"CATLND", "2"}}},
    {60, "LNDRGN", {{"CATLND", "13"}}},
    {60, "LNDRGN", {{"CATLND", "18"}}},
    {60, "SLOGRD", {{"CATSLO", "4"}}},
    {64, "LNDMRK", {{"CATLMK", "17"}, {"FUNCTN", "20"}}},
    {64, "LNDMRK", {{"CATLMK", "17"}, {"FUNCTN", "30"}}},
    {64, "LNDMRK", {{"CATLMK", "17"}}},
    {64, "LNDMRK", {{"CATLMK", "3"}}},
    {64, "LNDMRK", {{"CATLMK", "1"}}},
    {64, "BUISGL", {{"FUNCTN", "23"}}},
    {64, "SILTNK", {{"CATSIL", "3"}}},
    {84, "SBDARE", {{"NATSUR", "4"}}},
    {84, "WEDKLP", {}},
    {84, "SPRING", {}},
    {92, "OBSTRN", {}},
    {104, "MORFAC", {{"CATMOR", "7"}, {"BOYSHP", "2"}, {"COLOUR", "3"}}},
    {104, "HRBFAC", {}},
    {112, "LNDELV", {{"OBJNAM", "3005"}}},
    {112, "LNDELV", {}},
    {116, "RESARE", {{"CATREA", "5"}}},
    {124, "UWTROC", {{"WATLEV", "3"}}},
    {124, "UWTROC", {{"WATLEV", "4"}}},
    {124, "UWTROC", {{"WATLEV", "5"}}},
    {128, "CGUSTA", {}},
    {128, "PILBOP", {}},
    {128, "SISTAT", {}},
    {136, "SLCONS", {{"CATSLC", "12"}}},
    {136, "CAUSWY", {}},
    {148, "RDOCAL", {{"TRAFIC", "3"}, {"ORIENT", "45"}, {"COMCHA", "3004"}}},
    {148, "RDOCAL", {{"TRAFIC", "4"}, {"ORIENT", "200"}}},
    {148, "RCTLPT", {}},
    {172, "RAPIDS", {}},
    {172, "WATFAL", {}},
    {172, "DAMCON", {}},
    {172, "LAKARE", {}},
    {176, "WRECKS", {{"CATWRK", "2"}}},
    {176, "WRECKS", {{"CATWRK", "5"}}},
    {176, "poiwrk", {}},
    {184, "panpho", {{"ORIENT", "90"}}},
    {184, "panpho", {{"ORIENT", "200"}}},
    {184, "panpho", {}},
    {188, "psgiio", {{"catser", "14"}}},
    {188, "psgiio", {{"catser", "55"}}},
    {188, "psgiio", {{"catser", "89"}}},
    {192, "rutmrk", {{"catmrk", "1"}, {"lvxtrt", "3,8"}}},
    {192, "rutmrk", {{"catmrk", "3"}, {"lvxtri", "1"}}},
    {196, "vlybot", {}},
    {20, "BUISGL", {}},
    {68, "MAGVAR", {}},
    {80, "MIPARE", {}},
    {96, "OFSPLF", {}},
    {132, "BUAARE", {}},
    {144, "TS_FEB", {}},
    {160, "DMPGRD", {}},
    {164, "VEGATN", {}},
    {168, "DMPGRD", {}},
};

// Joins the point fixture to a PlotVariant parameter. The two empty classes derived from it exist
// because GoogleTest instantiates parameters per fixture class, and the two tests run over
// different lists of variants.
class PointReference : public PlottingPoints, public ::testing::WithParamInterface<PlotVariant> {
protected:
    // Opens the map with its texts, then sets the view and the settings, and starts the drawing
    // last, so the variant's palette and sector setting are in place when StartDrawing runs. A
    // range of 0.5 selects the near symbols of navaids and lights.
    void Prepare(const std::vector<chartwriter::LayerItem>& layers)
    {
        const PlotVariant& v = GetParam();
        OpenPlotMap(MapWith(layers), 14, {Texts()});
        context_.view.range = 0.5;
        context_.chartView.rangeLevel = 2;
        settings.palette = v.palette;
        settings.lightSectors = v.lightSectors;
        StartDrawing(v.size, v.degrees);
    }
};

class EveryPointKind : public PointReference {};

// Puts each cell in a layer of its own, since layer code and catann belong to the layer, and draws
// the chart by the normal route, chart-details rules included.
TEST_P(EveryPointKind, OnOneChart)
{
    constexpr int kColumns = 9, kStep = 54;
    std::vector<chartwriter::LayerItem> layers;
    int n = 0;
    for (const PointCell& c : kCells) {
        const int x = 772 + (n % kColumns) * kStep, y = 1226 - (n / kColumns) * kStep;
        layers.push_back(PointLayer(c.layer, {At(c.cls, x, y, Attrs(c.attributes))}, c.catann));
        ++n;
    }
    Prepare(layers);
    // CH2_NO_MORE_LAYERS is the normal end of a complete drawing. As an EXPECT it lets the picture
    // comparison run even when the drawing stopped early.
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    // The variant's name selects the picture, so a variant that is renamed needs its reference
    // picture renamed as well.
    plot_CompareWithReference(scr_SurfaceImage(&window.gc), std::string("points_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Variants, EveryPointKind, ::testing::ValuesIn(kPlotVariants), plot_VariantName);

class NavaidsLightsSoundings : public PointReference {};

// The flag true on a feature says that more follow at the same position. It ties the buoy to the
// sector light after it, and the two green sectors to each other; the feature without the flag
// closes the position.
TEST_P(NavaidsLightsSoundings, ThroughThePlottersCalls)
{
    std::vector<FeaturePlan> navaids = {
        // A red conical lateral buoy with a red sector light, bearings 90 to 180.
        At("BOYLAT", 1180, 880, Attrs({{"COLOUR", "3"}, {"BOYSHP", "1"}}), true),
        At("LIGHTS", 1180, 880, Attrs({{"COLOUR", "3"}, {"SECTR1", "90"}, {"SECTR2", "180"}})),
        // Two green sectors at one position: 100-120 lies inside 10-350.
        At("LIGHTS", 900, 920, Attrs({{"COLOUR", "4"}, {"SECTR1", "10"}, {"SECTR2", "350"}}), true),
        At("LIGHTS", 900, 920, Attrs({{"COLOUR", "4"}, {"SECTR1", "100"}, {"SECTR2", "120"}})),
        // Equal limits: a circle; limits listed without values: a circle.
        At("LIGHTS", 1180, 1180, Attrs({{"COLOUR", "6"}, {"SECTR1", "45"}, {"SECTR2", "45"}})),
        At("LIGHTS", 1060, 1180, Attrs({{"COLOUR", "1"}})),
        // An obscured sector, dashed grey.
        At("LIGHTS", 820, 1180, Attrs({{"COLOUR", "3"}, {"LITVIS", "3"}, {"SECTR1", "270"}, {"SECTR2", "330"}})),
        // Navaids by class, shape and colours.
        At("BOYCAR", 960, 1060, Attrs({{"COLOUR", "2,6"}, {"BOYSHP", "4"}, {"CATCAM", "1"}})),
        At("BOYISD", 1000, 1060, Attrs({{"COLOUR", "2,3,2"}, {"BOYSHP", "5"}})),
        At("BOYSAW", 1040, 1060, Attrs({{"COLOUR", "3,1"}, {"BOYSHP", "3"}})),
        At("BCNLAT", 1080, 1060, Attrs({{"BCNSHP", "3"}})),
        At("TOPMAR", 1120, 1060, Attrs({{"TOPSHP", "4"}})),
        At("DAYMAR", 1160, 1060, Attrs({{"TOPSHP", "24"}})),
        At("FOGSIG", 1200, 1060),
        At("LITFLT", 1240, 1060),
        At("RADSTA", 1000, 1120, Attrs({{"CATRAS", "1"}})),
        At("BOYSPP", 1040, 1120, Attrs({{"COLOUR", "1"}, {"BOYSHP", "1"}})),
    };
    // Lights of a layer without sector limits: a free-standing red light, a
    // green one on a lateral buoy, a light of category 9.
    const std::vector<FeaturePlan> lights = {
        At("LIGHTS", 1080, 1120, Attrs({{"COLOUR", "3"}})),
        At("BOYLAT", 1120, 1120, Attrs({{"COLOUR", "4"}, {"BOYSHP", "2"}}), true),
        At("LIGHTS", 1120, 1120, Attrs({{"COLOUR", "4"}})),
        At("LIGHTS", 1160, 1120, Attrs({{"CATLIT", "9"}})),
    };
    // The plain lights need a layer apart from the first: beside features with SECTR1 and SECTR2,
    // a light without them counts as listed without values and gets a circle. The soundings are
    // split because a layer has one depth unit, here metres and feet. The five in metres stand at
    // x 960, 1000, 1040, 1080 and 1120.
    Prepare({PointLayer(88, navaids), PointLayer(88, lights),
             SoundingLayer(0, 960, 780, {0x007B, 0x0160, 0x3FF1, 0x0005, 0x0046}),
             SoundingLayer(1, 1180, 760, {0x400A})});
    // The helper draws layers whose code is a multiple of four, as 88 is. A fatal failure inside
    // it ends just the helper, so the comparison below still runs.
    DrawThroughCalls();
    plot_CompareWithReference(scr_SurfaceImage(&window.gc), std::string("navaids_") + GetParam().name);
}

// The first three shared variants, plus two with light sectors set to 3, which shows sectors by
// night alone. They differ in the palette, so the same chart must have plain light symbols in one
// picture and sectors in the other.
INSTANTIATE_TEST_SUITE_P(Variants, NavaidsLightsSoundings,
                         ::testing::Values(kPlotVariants[0], kPlotVariants[1], kPlotVariants[2],
                                           PlotVariant{"sectors_at_night_by_day", 0.0, PL_SIZE_NORMAL, 1, 3},
                                           PlotVariant{"sectors_at_night_by_night", 0.0, PL_SIZE_NORMAL,
                                                       PL_DARK_PALETTE, 3}),
                         plot_VariantName);

} // namespace
