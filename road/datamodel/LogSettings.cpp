/*
 * Reads the log switches from the card and finds the folder a log is written to. Both fall back to
 * fixed values: without a readable settings file the switches stay 0, and without a configured
 * folder the default one is used.
 */
#include "road/datamodel/LogSettings.h"

#include "platform/host.h"
#include "road/core/CIniFile.h"

#include <cstring>
#include <fstream>

uint8_t g_bPlayLog = 0;
uint8_t g_bTraceLog = 0;
uint8_t g_bGpsLog = 0;

namespace {

constexpr int kSettingLines = 4;
constexpr std::streamsize kLineBuffer = 80;
constexpr const char* kDefaultLogFolder = "/mnt/SD/LogFiles/";

} // namespace

void read_log_settings()
{
    std::ifstream settings(host_Path("/mnt/SD/LogSetting.txt"));
    g_bPlayLog = 0;
    g_bTraceLog = 0;
    g_bGpsLog = 0;
    int lines = 0;
    while (settings.good()) {
        char line[kLineBuffer] = {};
        settings.getline(line, kLineBuffer);
        // A last line without a line end does not fail, so its keyword still counts; the loop then
        // ends because the stream is no longer good.
        if (settings.fail()) {
            // End of the file, or a line too long for the buffer.
            line[0] = '\0';
        }
        // A fifth line is read but dropped before it is compared.
        if (++lines > kSettingLines) {
            break;
        }
        if (std::strcmp(line, "PLAYLOG") == 0) {
            g_bPlayLog = 1;
        } else if (std::strcmp(line, "TRACELOG") == 0) {
            g_bTraceLog = 1;
        } else if (std::strcmp(line, "GPSLOG") == 0) {
            g_bGpsLog = 1;
        }
    }
}

void GetLogFolder(const std::string& section, const std::string& key, std::string& folder)
{
    const CIniFile charts("./charts.ini");
    charts.GetValue(section, key, &folder);
    // A section without the key gives one blank: no folder either.
    if (folder.find_first_not_of(' ') == std::string::npos) {
        folder = kDefaultLogFolder;
    } else if (folder.back() != '/') {
        folder += '/';
    }
}
