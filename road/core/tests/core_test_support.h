// What the road core's tests share: the language the test definition of
// wm_Win6GetLanguage answers, the map data version and the setup answers
// per option category that the test definitions of the calls up give (with
// the categories asked, in order), and a temporary folder per test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

extern int16_t core_TestLanguage;
extern uint8_t core_TestMapDataVersion;
extern int core_TestSetupAnswers[6];
extern std::vector<int> core_TestSetupQueries;

// The wake-ups of the test GUI thread so far.
unsigned int core_GuiWakeups();

// A fresh folder, removed with everything in it.
class CoreTempDir {
public:
    CoreTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "k5_road_core_XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~CoreTempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    CoreTempDir(const CoreTempDir&) = delete;
    CoreTempDir& operator=(const CoreTempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void core_WriteFile(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string core_ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
