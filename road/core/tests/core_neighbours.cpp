// The calls up of the road program core as its tests, benchmarks and fuzz
// target define them: switches, language, presentation, map data version
// and setup answers that the tests set, the router's cache size at the
// router's own start value, and the log folder read from "./charts.ini" as
// the data utility does.
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"

#include "road/core/CIniFile.h"

uint8_t g_bPlayLog = 0;
uint8_t g_bTraceLog = 0;
uint8_t g_bGpsLog = 0;
uint8_t nPresentation = 0;
int16_t core_TestLanguage = 0;

int16_t wm_Win6GetLanguage() { return core_TestLanguage; }

uint8_t core_TestMapDataVersion = 4;
int core_TestSetupAnswers[6] = {1, 1, 1, 1, 1, 1};
std::vector<int> core_TestSetupQueries;

uint8_t MAPDATAREADER_GetMapDataVersion() { return core_TestMapDataVersion; }

int wm_SetupModeTable(int layerType)
{
    core_TestSetupQueries.push_back(layerType);
    return layerType >= 0 && layerType < 6 ? core_TestSetupAnswers[layerType] : layerType;
}

void GetLogFolder(const std::string& section, const std::string& key, std::string& folder)
{
    CIniFile charts("./charts.ini");
    charts.GetValue(section, key, &folder);
    if (folder.empty()) {
        folder = "/mnt/SD/LogFiles/";
    } else if (folder.back() != '/') {
        folder += '/';
    }
}
