// A road map opened through the map data reader for the tests, benchmarks
// and fuzz targets: a map project written into a folder of its own, so
// that the work buffers exist and MapConfigDir is the folder's
// "ConfigFiles/", where the map files go.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class TestMap {
public:
    // The folder (made when missing) with its "ConfigFiles" folder, and the
    // path the readers are given for it (in a sandbox the system's path,
    // which the host resolves to the folder; empty: the folder).
    explicit TestMap(std::string folder, std::string readerFolder = "");
    ~TestMap();
    TestMap(const TestMap&) = delete;
    TestMap& operator=(const TestMap&) = delete;

    // Closes what is open, writes "map.prj.EU" listing the themes (each with
    // a MaxCitiesToLoad of 100000) followed by the extra text, and opens it.
    // False when the open fails.
    bool Open(const std::vector<std::string>& themes = {}, const std::string& extra = "");
    // Closes the map data, however many references it holds.
    void Close();

    const std::string& Folder() const { return m_folder; }
    // The folder of the map files, ending in '/'.
    std::string ConfigFolder() const { return m_folder + "/ConfigFiles/"; }
    std::string ProjectPath() const { return m_folder + "/map.prj.EU"; }
    // The project as the readers are given it.
    std::string ReaderProjectPath() const { return m_readerFolder + "/map.prj.EU"; }

    // The loaded cities of the theme's name index with their use cases;
    // empty without that index.
    static std::map<int32_t, std::set<int32_t>> LoadedCities(const std::string& theme);

private:
    std::string m_folder;
    std::string m_readerFolder;
};
