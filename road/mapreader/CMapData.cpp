/*
 * Holds the process-wide state that the map readers share and ties it to the life of one open map.
 * Open works in a fixed order (buffers, project configuration, config directory, themes,
 * countries) and returns at the first failure. The destructor can clean up after such a partial
 * open because pointers that were not reached are still null.
 */
#include "road/mapreader/CMapData.h"

#include "road/core/CIniFile.h"
#include "road/mapreader/MapData.h"

#include <cstdlib>
#include <cstring>

char* MapConfigDir = nullptr;
uint8_t* MapWorkBuffer1 = nullptr;
uint8_t* MapWorkBuffer2 = nullptr;
uint8_t* MapWorkBuffer3 = nullptr;
uint8_t* MapWorkBuffer4 = nullptr;
uint8_t* MapWorkBuffer5 = nullptr;
uint8_t* MapWorkBuffer6 = nullptr;
uint8_t* MapWorkBuffer7 = nullptr;
int32_t MapProjectionFlag = 0;

namespace {

struct WorkBuffer {
    uint8_t** buffer;
    uint32_t size;
};
const WorkBuffer kWorkBuffers[] = {
    {&MapWorkBuffer1, MapWorkBuffer1Size}, {&MapWorkBuffer2, MapWorkBuffer2Size},
    {&MapWorkBuffer3, MapWorkBuffer3Size}, {&MapWorkBuffer4, MapWorkBuffer4Size},
    {&MapWorkBuffer5, MapWorkBuffer5Size}, {&MapWorkBuffer6, MapWorkBuffer6Size},
    {&MapWorkBuffer7, MapWorkBuffer7Size},
};

void free_buffer(uint8_t** buffer)
{
    std::free(*buffer);
    *buffer = nullptr;
}

}  // namespace

void set_map_config_dir(const MYSTRING& projectPath)
{
    std::free(MapConfigDir);
    MapConfigDir = nullptr;
    if (projectPath.empty()) {
        return;
    }
    const size_t slash = projectPath.rfind('/');
    if (slash == 0) {
        return;
    }
    // For "maps/eu/road.ini" slash is 7 and the folder becomes "maps/eu/ConfigFiles/". The final
    // '/' matters: CMapTheme::FilePath appends the theme name directly.
    const std::string folder =
        (slash == MYSTRING::npos ? std::string() : projectPath.substr(0, slash + 1)) + "ConfigFiles" + "/";
    MapConfigDir = static_cast<char*>(std::malloc(folder.size() + 1));
    if (MapConfigDir != nullptr) {
        std::memcpy(MapConfigDir, folder.c_str(), folder.size() + 1);
    }
}

CMapData::CMapData() = default;

CMapData::~CMapData()
{
    // The themes close first: their cells hand their cities back to the
    // name indexes, which must still exist, and the buffers with them.
    m_themes.CloseThemes();
    // Stops one short of the table's end: the seventh buffer is freed below, after the project.
    for (size_t i = 0; i + 1 < std::size(kWorkBuffers); ++i) {
        free_buffer(kWorkBuffers[i].buffer);
    }
    m_project.reset();
    free_buffer(&MapWorkBuffer7);
    std::free(MapConfigDir);
    MapConfigDir = nullptr;
}

int32_t CMapData::Open(const MYSTRING& projectPath)
{
    for (const WorkBuffer& b : kWorkBuffers) {
        *b.buffer = static_cast<uint8_t*>(std::malloc(b.size));
        if (*b.buffer == nullptr) {
            return 0;
        }
    }
    m_project = std::make_unique<CIniFile>(projectPath);
    // Must come before LoadThemes, since CMapTheme::FilePath builds its paths from MapConfigDir.
    set_map_config_dir(projectPath);
    if (m_themes.LoadThemes(m_project.get()) == 0) {
        return 0;
    }
    m_countries.Load(m_project.get());
    m_countries.AttachThemes(this);
    return 1;
}
