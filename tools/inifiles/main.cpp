// k5_inifiles SAMPLE OUTPUT
// Writes a sample of the road program's INI files: charts (charts.ini), rvx
// (rvx.ini), mapproject (map.prj.EU), categorynames (categorynames.ini) or
// configuresettings (rg_configuresettings.ini), or the log settings file
// logsettings (LogSetting.txt: the trace and GPS logs on).
#include "tools/inifiles/inifiles.h"

#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: k5_inifiles charts|rvx|mapproject|categorynames|configuresettings|logsettings OUTPUT\n");
        return 2;
    }
    std::vector<IniSection> sections;
    std::string text;
    if (std::strcmp(argv[1], "charts") == 0) {
        sections = inifiles_ChartsIni();
    } else if (std::strcmp(argv[1], "rvx") == 0) {
        sections = inifiles_RvxIni();
    } else if (std::strcmp(argv[1], "mapproject") == 0) {
        sections = inifiles_MapProject();
    } else if (std::strcmp(argv[1], "categorynames") == 0) {
        sections = inifiles_CategoryNames(2, 40);
    } else if (std::strcmp(argv[1], "configuresettings") == 0) {
        sections = inifiles_ConfigureSettings();
    } else if (std::strcmp(argv[1], "logsettings") == 0) {
        text = inifiles_LogSettings({"TRACELOG", "GPSLOG"});
    } else {
        std::fprintf(stderr, "k5_inifiles: no sample named %s\n", argv[1]);
        return 2;
    }
    std::ofstream output(argv[2], std::ios::binary);
    output << (text.empty() ? inifiles_Text(sections) : text);
    if (!output) {
        std::fprintf(stderr, "k5_inifiles: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
