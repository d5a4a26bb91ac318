// A terrain card for the 3D view: a dataset of 2 x 2 tiles of 2048 m
// (33 x 33 samples) around a position, with height-map and shading images
// in each tile, top-down textures of two levels ("R1" 128 and "R2" 256
// pixels a tile), a height colour map file "hmap.raw" (green over brown to
// white) and conf3D.txt naming the card's folders. The top-down textures
// are either one TPG a level ("R1/<name>.tpg", the tiles side by side,
// north up, one TPG tile each) with the dataset's texture link file
// "<name>.d2t" beside it and USE_TPG 1, or one JPEG file a tile and level
// ("R1/<tile>.g1"). A lake or the sea gives the tiles water levels.
#pragma once

#include "tools/terrainwriter/terrainwriter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace terrainwriter {

struct Card3D {
    std::string name = "alps";
    int32_t centreX = 0;
    int32_t centreY = 0;
    // Host folders: the dataset and conf3D.txt, the tiles and hmap.raw,
    // the top-down textures' level folders.
    std::string baseFolder;
    std::string damFolder;
    std::string topdownFolder;
    // The tiles' and textures' folders as the device names them in
    // conf3D.txt.
    std::string damPath;
    std::string topdownPath;
    bool tpg = true;
    // Water levels over part of the terrain, in samples from its south-west
    // corner (the centre is sample (32, 32), 64 m a sample).
    std::optional<Lake> lake;
    // Or the sea, in metres from the south-west corner; its water shows blue
    // in the top-down textures, deeper darker.
    std::optional<Sea> sea;
};

constexpr int32_t kCard3DTileMetres = 2048;

// "" or what could not be written.
std::string WriteCard3D(const Card3D& card);

} // namespace terrainwriter
