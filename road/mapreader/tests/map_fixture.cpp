/*
 * Writes a map project to disk, opens it through the reader and closes it on destruction, closing
 * first on every open so that one object can serve several projects in turn.
 */
#include "road/mapreader/tests/map_fixture.h"

#include "road/mapreader/CMapData.h"
#include "road/mapreader/MapDataReader.h"

#include <filesystem>
#include <fstream>
#include <utility>

// m_folder is declared first and so is already set when an empty readerFolder falls back to it.
TestMap::TestMap(std::string folder, std::string readerFolder)
    : m_folder(std::move(folder)), m_readerFolder(readerFolder.empty() ? m_folder : std::move(readerFolder))
{
    std::filesystem::create_directories(m_folder + "/ConfigFiles");
}

TestMap::~TestMap()
{
    Close();
}

bool TestMap::Open(const std::vector<std::string>& themes, const std::string& extra)
{
    Close();
    std::string text = "[Themes]\nThemeCount=" + std::to_string(themes.size()) + "\n";
    for (size_t i = 0; i < themes.size(); ++i) {
        text += "Theme" + std::to_string(i + 1) + "=" + themes[i] + "\n";
    }
    for (const std::string& theme : themes) {
        text += "[" + theme + "]\nMaxCitiesToLoad=100000\n";
    }
    text += extra;
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the reader opens it.
    std::ofstream(ProjectPath(), std::ios::binary | std::ios::trunc) << text;
    return MAPDATAREADER_Initialise(ReaderProjectPath()) == 1;
}

void TestMap::Close()
{
    // Each call gives up one reference, so the loop runs until no map data is left.
    while (OpenMapData() != nullptr) {
        MAPDATAREADER_UnInitialise();
    }
}

std::map<int32_t, std::set<int32_t>> TestMap::LoadedCities(const std::string& theme)
{
    std::map<int32_t, std::set<int32_t>> cities;
    const CMapData* data = OpenMapData();
    const CNameIndex* index = data != nullptr ? data->Countries().FindIndex(theme) : nullptr;
    if (index != nullptr) {
        for (const auto& [ref, city] : index->Cities()) {
            cities[ref] = city->UseCases();
        }
    }
    return cities;
}
