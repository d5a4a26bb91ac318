// What the road_cities and road_names targets share: the map of
// fuzz_road_index.h written into the fuzz map's folder once, and one input
// run over it with one of its files replaced.
#pragma once

#include "fuzz/fuzz_road_index.h"
#include "fuzz/fuzz_road_map.h"
#include "fuzz/fuzz_support.h"
#include "road/mapreader/MapDataReader.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fuzzroad {

inline void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    fuzz_Require(file != nullptr, "a map file cannot be written");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The sound bytes of the map's files, by name, after the map is written.
inline const std::map<std::string, std::vector<uint8_t>>& sound_files()
{
    static const std::map<std::string, std::vector<uint8_t>> files = [] {
        TestMap& folder = fuzz_RoadMap();
        folder.Close();
        std::string error;
        fuzz_Require(roadmapwriter::WriteMapDirectory(map(), folder.Folder(), &error), "the map cannot be written");
        std::map<std::string, std::vector<uint8_t>> read;
        for (const char* name : {"Cities.cty", "Countries.cot", "n.nme", "n.poa", "n.sin", "p.nme", "p.poa", "p.cat"}) {
            std::ifstream in(folder.ConfigFolder() + name, std::ios::binary);
            read[name] = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        }
        return read;
    }();
    return files;
}

// Opens the map with the bytes in place of the file, runs the work and
// closes the map; the file is sound again afterwards.
template <typename Work>
void with_file(const std::string& name, const std::vector<uint8_t>& bytes, Work work)
{
    const auto& sound = sound_files();
    TestMap& folder = fuzz_RoadMap();
    const std::string path = folder.ConfigFolder() + name;
    write_bytes(path, bytes);
    fuzz_Require(MAPDATAREADER_Initialise(folder.ReaderProjectPath()) == 1, "the map does not open");
    work();
    folder.Close();
    const auto it = sound.find(name);
    if (it != sound.end()) {
        write_bytes(path, it->second);
    } else {
        std::remove(path.c_str());
    }
}

// One input: its first byte chooses the file (`name(choice)`), the rest is
// its bytes; the work gets the choice.
template <typename Name, typename Work>
void run_input(const uint8_t* data, size_t size, Name name, Work work)
{
    FuzzInput guard;
    sound_files();
    QuietOutput quiet;
    FuzzBytes bytes(data, size);
    const uint8_t choice = bytes.u8();
    const std::vector<uint8_t> file = bytes.take(bytes.remaining());
    with_file(name(choice), file, [&] { work(choice); });
}

}  // namespace fuzzroad
