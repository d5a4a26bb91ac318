// Writer of the 3D view's settings file, conf3D.txt: lines of a key and a
// value text (any text, or none), with the key table's names, a file that
// sets every key to a sound value, and damaged forms: overlong lines,
// repeated keys and binary bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace terrainwriter {

// The 30 keys in table order.
const std::vector<std::string>& Conf3DKeys();

struct Conf3DLine {
    std::string key;
    std::string value;        // written after one blank unless empty
    std::string separator = " ";
};

// One line a entry, each ended by a line feed.
std::string Conf3DText(const std::vector<Conf3DLine>& lines);
// Every key with a value inside its range: four texture levels in folders
// "R1" to "R4", the height map "hmap.raw".
std::vector<Conf3DLine> Conf3DSound();
// `count` lines cycling through the keys in table order, each with the
// value "1".
std::string Conf3DRepeats(int32_t count);
// A key followed by a value of `length` characters on one line.
std::string Conf3DLongLine(const std::string& key, size_t length);
// Bytes of every value (zeros, line feeds and high bytes among them), the
// same for the same seed.
std::string Conf3DBinary(uint32_t seed, size_t size);

} // namespace terrainwriter
