// The calls up of the voice prompt player as its tests define them: the
// charts configuration at the flash's path, and the voice folder check of
// the language the tests set.
#include "road/navigator/speech/tests/speech_test_support.h"

#include "platform/host.h"
#include "road/core/app/startup_config.h"
#include "road/gui/wm_windows.h"

#include <sys/stat.h>

#include <cstdio>

std::string speech_TestLanguageCode = "En";

const char* get_charts_ini_path() { return "/mnt/NAND/rvx/charts.ini"; }

int32_t wm_LanguageCheckVoice(const std::string& audioFolder, char* buffer, int32_t size)
{
    std::snprintf(buffer, static_cast<size_t>(size), "%s", speech_TestLanguageCode.c_str());
    struct stat status;
    const std::string folder = audioFolder + speech_TestLanguageCode + "/";
    if (stat(host_Path(folder.c_str()).c_str(), &status) == 0) {
        return 0;
    }
    std::snprintf(buffer, static_cast<size_t>(size), "%s", "En");
    return 1;
}
