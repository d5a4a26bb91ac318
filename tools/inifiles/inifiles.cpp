/*
 * Builds the contents of several ini files as lists of sections and turns such lists into text.
 * The functions that return sections hold fixed or generated keys and know nothing of line ends or
 * blank lines; inifiles_Text applies those from an IniLayout afterwards. Files without sections
 * take a shorter way: inifiles_LogSettings joins plain lines under the same layout, and
 * inifiles_CategoryIcons feeds it numbers. Sections and keys come out in the order of the lists.
 */
#include "tools/inifiles/inifiles.h"

#include <string>

// Writes names and values as they are, with no quoting or escaping, so a line break inside a value
// would start a new line in the file. Repeated sections or keys are all written.
std::string inifiles_Text(const std::vector<IniSection>& sections, const IniLayout& layout)
{
    std::string out;
    for (const IniSection& section : sections) {
        // This applies to the first section too, so such a text starts with an empty line.
        if (layout.blankLineBeforeHeader) {
            out += layout.lineEnd;
        }
        out += "[" + section.name + "]" + layout.lineEnd;
        for (const IniKey& key : section.keys) {
            out += key.key + "=" + key.value + layout.lineEnd;
        }
    }
    // Each line was added with its line end, so cutting that many characters removes exactly the
    // last one: "[A]\r\nK=1\r\n" loses two characters and ends in "K=1". The size check keeps the
    // subtraction from wrapping when there are no sections.
    if (!layout.lastLineEnd && out.size() >= layout.lineEnd.size()) {
        out.resize(out.size() - layout.lineEnd.size());
    }
    return out;
}

// The empty value of the last section still produces a line, "Path=", so a reader meets a key that
// is present but has no value.
std::vector<IniSection> inifiles_ChartsIni()
{
    return {
        {"CURRENTCHART", {{"DataPath", "/mnt/SD"}, {"Name", "EuropeMap"}}},
        {"SETUPFILE", {{"Name", "setup.dat"}}},
        {"AUDIO", {{"Path", "/mnt/SD/Audio/En"}}},
        {"TRACELOG", {{"Path", "/mnt/SD/LogFiles"}}},
        {"GPSLOG", {{"Path", "/mnt/SD/LogFiles/"}}},
        {"PLAYLOG", {{"Path", ""}}},
    };
}

// Values are kept as text, so decimals such as "25.5" and lists such as "3 30 60 90" reach the
// file exactly as spelled. PresentationCount has to match the number of numbered Presentation keys
// after it, here 2.
std::vector<IniSection> inifiles_RvxIni()
{
    return {
        {"APPLICATION",
         {{"RotationTolerance", "10"},
          {"TooTipCloseTime", "5"},
          {"RouterCacheSize", "2048"},
          {"ClientRect", "0 240 320 0"},
          {"NearestSearchRadius", "20000"},
          {"NearestFindCount", "3"},
          {"AutoZoomRadius", "0"},
          {"AutoZoomSeconds", "30"},
          {"AutoZoomStartSeconds", "10"},
          {"AutoZoomScaleChangeSeconds", "5"},
          {"MinSignalsToZoom", "4"},
          {"Speeds", "3 30 60 90"},
          {"Corrections", "5 10 20"}}},
        {"ROUTEDEVIATION", {{"MaxInvalidSignals", "5"}, {"MinStitchDistance", "25.5"}, {"MaxDeviationDistance", "60.0"}}},
        {"ROUTEGUIDER", {{"EnableA1", "1"}}},
        {"PATHWIN", {{"Delay", "3"}}},
        {"WAYDESCRIPTOR",
         {{"ANGLE_U_TURN", "170"},
          {"ANGLE_SHARP_RIGHT", "135"},
          {"ANGLE_TURN_RIGHT", "-1"},
          {"ANGLE_BEAR_RIGHT", "45"},
          {"ANGLE_KEEP_RIGHT", "20"},
          {"ANGLE_STRAIGHT", "10"},
          {"ANGLE_KEEP_LEFT", "-20"},
          {"ANGLE_BEAR_LEFT", "-45"},
          {"ANGLE_TURN_LEFT", "-113"},
          {"ANGLE_SHARP_LEFT", "-135"},
          {"SPLIT_ANGLE1", "30"},
          {"SPLIT_ANGLE2", "60"}}},
        {"GPSSIMULATOR", {{"Speed", "50"}}},
        {"MAPMATCHER",
         {{"WeightA", "40"}, {"WeightB", "30"}, {"WeightC", "30"}, {"BufDist", "50"}, {"BufDistHighway", "80"},
          {"SrchDist", "150"}}},
        {"PRESENTATION_SETTINGS", {{"PresentationCount", "2"}, {"Presentation1", "EU"}, {"Presentation2", "US"}}},
        {"ROADSSPEED",
         {{"Motorways", "120"}, {"MajorRoads", "90"}, {"LessMajorRoads", "70"}, {"SecRds", "60"},
          {"LocalConRds", "50"}, {"LocalRdOfHighImp", "40"}, {"LocalRoads", "30"}, {"MinorRoads", "20"}}},
        {"CAR_MODE", {{"MapMatcher", "1"}, {"RouteRecalculation", "1"}}},
        {"WALK_MODE", {{"MapMatcher", "0"}, {"RouteRecalculation", "1"}}},
        {"HIKING_MODE", {{"MapMatcher", "0"}, {"RouteRecalculation", "0"}}},
        {"ALPINESKI_MODE", {{"MapMatcher", "0"}, {"RouteRecalculation", "0"}}},
        {"CYCLING_MODE", {{"MapMatcher", "1"}, {"RouteRecalculation", "1"}}},
    };
}

// ThemeCount has to agree with the numbered Theme keys, 4 here. The default routing, POI and towns
// themes name entries of that same list, so renaming one means changing both sections.
std::vector<IniSection> inifiles_MapProject()
{
    return {
        {"Defaults",
         {{"DefaultRoutingTheme", "roads"},
          {"DefaultPoiTheme", "pois"},
          {"DefaultTownsTheme", "towns"},
          {"DefaultContoursTheme1", "contours100"},
          {"DefaultContoursTheme2", "contours50"},
          {"DefaultContoursTheme3", "contours10"}}},
        {"Themes",
         {{"ThemeCount", "4"}, {"Theme1", "roads"}, {"Theme2", "pois"}, {"Theme3", "towns"}, {"Theme4", "water"}}},
        {"View Settings", {{"FavouriteDisplayScale", "20000"}, {"MapExtents", "1 2 3 4"}}},
        {"Cosmetic",
         {{"CursorColor", "9"},
          {"NightCursorColor", "15"},
          {"RouteColour", "12"},
          {"WaterColour", "207"},
          {"BackgroundColor", "-1"},
          {"ShadowColour", "-15"}}},
    };
}

// Generates test-sized lists: each section gets the same codes and names, and only the section
// name differs. A count of zero or less for themes gives no sections, and for codes gives sections
// without keys.
std::vector<IniSection> inifiles_CategoryNames(int themes, int codes)
{
    static const char* const kNames[] = {"Restaurant", "Petrol Station", "Hotel", "Parking", "Museum",
                                         "Pharmacy", "Railway Station", "Camping Site", "Viewpoint", "Ski Lift"};
    std::vector<IniSection> sections;
    for (int t = 0; t < themes; ++t) {
        // The first section carries no number, so three themes are named pois, pois1 and pois2.
        IniSection section{t == 0 ? "pois" : "pois" + std::to_string(t), {}};
        for (int c = 0; c < codes; ++c) {
            // Codes run -3, 4, 11 and so on, so they are neither consecutive nor all positive. The
            // ten names repeat, and the appended index keeps the values distinct: c = 10 gives the
            // key 67 with "Restaurant 10". The std::string in the middle is needed because two C
            // strings cannot be joined with +.
            section.keys.push_back({std::to_string(c * 7 - 3), kNames[c % 10] + std::string(" ") + std::to_string(c)});
        }
        sections.push_back(section);
    }
    return sections;
}

// Puts the generated distance table first, then two short sections and one section of phrase
// templates per manoeuvre kind. The templates mix word numbers with placeholders in angle
// brackets, which are written out unchanged here.
std::vector<IniSection> inifiles_ConfigureSettings()
{
    // Far (Dist2) and near (Dist1) distances of the bands 10 to 150 km/h:
    // from 70 km/h on the distances of the fastest bands.
    static const int kFar[15] = {80, 80, 200, 350, 600, 800, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    // Runs parallel to kFar: the same index means the same speed band, so both arrays need 15
    // entries and change together.
    static const int kNear[15] = {25, 25, 50, 80, 100, 150, 200, 200, 200, 200, 200, 200, 200, 200, 200};
    IniSection distances{"InstructionDistances", {}};
    for (int i = 0; i < 15; ++i) {
        // Index 0 is the band of 10 km/h and index 14 that of 150. For i = 3 the keys are
        // Dist1_40kmph with 80 and Dist2_40kmph with 350.
        const std::string speed = std::to_string(10 * (i + 1)) + "kmph";
        distances.keys.push_back({"Dist1_" + speed, std::to_string(kNear[i])});
        distances.keys.push_back({"Dist2_" + speed, std::to_string(kFar[i])});
    }
    // The phrase templates of every manoeuvre kind: "A1" the far
    // announcement and the static list's text, "A2" the middle and "A3" the
    // final announcement. Besides the ids the program places, the words are
    // 1001 "in", 1046 "you have arrived", 1062 "at the roundabout", 1063
    // "take the", 1064 "exit", 1065 "via point", 1066 "make a U-turn", 1091
    // "enter the highway", 1093 "leave the highway", 1099 "at the
    // T-junction", 1100 "at the fork" and 1101 "your destination".
    const auto kind = [](const char* name, const char* far, const char* middle, const char* final) {
        // Fixes the order of the keys as A1, A2, A3, so the calls below pass the far, middle and
        // final phrase in that order.
        return IniSection{name, {{"A1", far}, {"A2", middle}, {"A3", final}}};
    };
    return {
        distances,
        {"CombinedAction", {{"Distance", "50"}}},
        {"DrivingSide", {{"Direction", "Right"}}},
        kind("NORMALCROSS", "<LocationPrefix> <direction> <LocationPostfix> 1001 <Distance>",
             "1001 <Distance> <LocationPrefix> <direction> <LocationPostfix>",
             "<LocationPrefix> <direction> <LocationPostfix>"),
        kind("NORMALCROSS_STRAIGHT", "<direction> <LocationPostfix> 1001 <Distance>", "1001 <Distance> <direction>",
             "<direction>"),
        kind("ROUNDABOUT_EXIT", "1062 1063 <ExitNo> 1064 <LocationPostfix> 1001 <Distance>",
             "1001 <Distance> 1062 1063 <ExitNo> 1064", "1063 <ExitNo> 1064"),
        kind("VIA", "1065 <Number> 1001 <Distance>", "1001 <Distance> 1065 <Number>", "1065 <Number>"),
        kind("T-STREET", "1099 <direction> 1001 <Distance>", "1001 <Distance> 1099 <direction>", "<direction>"),
        kind("BIFURCATION", "1100 <LocationPostfix> 1001 <Distance>", "1001 <Distance> 1100 <LocationPostfix>",
             "<LocationPostfix>"),
        kind("LEAVEHIGHWAY", "1093 <direction> 1001 <Distance>", "1001 <Distance> <LocationPostfix> 1093",
             "<LocationPostfix> 1093"),
        kind("ROADCHANGE", "<road> 1001 <Distance>", "1001 <Distance> <road>", "<road>"),
        kind("MULTILANE", "<LocationPostfix> 1001 <Distance>", "1001 <Distance> <LocationPostfix>",
             "<LocationPostfix>"),
        kind("ENTERHIGHWAY", "1091 <LocationPostfix> 1001 <Distance>", "1001 <Distance> 1091", "1091"),
        kind("EXITHIGHWAY", "1093 <LocationPostfix> 1001 <Distance>", "1001 <Distance> 1093", "1093"),
        kind("U-TURN", "1066 1001 <Distance>", "1001 <Distance> 1066", "1066"),
        kind("DESTINATION", "1101 1001 <Distance>", "1001 <Distance> 1101", "1046"),
    };
}

// Joins the lines without any section header; blankLineBeforeHeader has no effect here. The last
// line end is dropped under the same rule as in inifiles_Text, and an empty list gives an empty
// text.
std::string inifiles_LogSettings(const std::vector<std::string>& lines, const IniLayout& layout)
{
    std::string out;
    for (const std::string& line : lines) {
        out += line + layout.lineEnd;
    }
    if (!layout.lastLineEnd && out.size() >= layout.lineEnd.size()) {
        out.resize(out.size() - layout.lineEnd.size());
    }
    return out;
}

// Writes one decimal number per line, in the order given and with duplicates kept. Going through
// inifiles_LogSettings leaves the handling of line ends in one place.
std::string inifiles_CategoryIcons(const std::vector<long long>& icons, const IniLayout& layout)
{
    std::vector<std::string> lines;
    for (const long long icon : icons) {
        lines.push_back(std::to_string(icon));
    }
    return inifiles_LogSettings(lines, layout);
}
