#include "tools/inifiles/inifiles.h"

#include <string>

std::string inifiles_Text(const std::vector<IniSection>& sections, const IniLayout& layout)
{
    std::string out;
    for (const IniSection& section : sections) {
        if (layout.blankLineBeforeHeader) {
            out += layout.lineEnd;
        }
        out += "[" + section.name + "]" + layout.lineEnd;
        for (const IniKey& key : section.keys) {
            out += key.key + "=" + key.value + layout.lineEnd;
        }
    }
    if (!layout.lastLineEnd && out.size() >= layout.lineEnd.size()) {
        out.resize(out.size() - layout.lineEnd.size());
    }
    return out;
}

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

std::vector<IniSection> inifiles_CategoryNames(int themes, int codes)
{
    static const char* const kNames[] = {"Restaurant", "Petrol Station", "Hotel", "Parking", "Museum",
                                         "Pharmacy", "Railway Station", "Camping Site", "Viewpoint", "Ski Lift"};
    std::vector<IniSection> sections;
    for (int t = 0; t < themes; ++t) {
        IniSection section{t == 0 ? "pois" : "pois" + std::to_string(t), {}};
        for (int c = 0; c < codes; ++c) {
            section.keys.push_back({std::to_string(c * 7 - 3), kNames[c % 10] + std::string(" ") + std::to_string(c)});
        }
        sections.push_back(section);
    }
    return sections;
}
