/*
 * Produces texts for the 3D view's settings file, from a complete, well-formed one to repeated,
 * overlong and random input. Apart from the random bytes, the output goes through Conf3DText,
 * which alone decides how a line is put together. WriteCard3D takes the lines of Conf3DSound,
 * edits values by key and then formats them.
 */
#include "tools/terrainwriter/conf3d.h"

namespace terrainwriter {

// The list is built once and shared by reference; its order decides what Conf3DRepeats writes.
const std::vector<std::string>& Conf3DKeys()
{
    static const std::vector<std::string> keys = {
        "DAMDATAPATH", "TEXTUREDATAPATH", "TEXTUREINFOLDERS", "TEXTURELEVELS", "RES1", "RES2", "RES3", "RES4",
        "DYNAMICMAP", "DYNAMICMAPFILE", "VERTICALEXG", "RANGE", "ANNOTRANGE", "TILESIZE", "RES1_SIZE", "RES2_SIZE",
        "RES3_SIZE", "RES4_SIZE", "RES1_METERS_PER_PIXEL", "RES2_METERS_PER_PIXEL", "RES3_METERS_PER_PIXEL",
        "RES4_METERS_PER_PIXEL", "USE_TPG", "MIN_SPEED", "MIN_STEP", "MIN_ZOOMSPEED", "MIN_SPEED_HEIGHT",
        "2X_SPEED_HEIGHT", "MAX_HEIGHT", "MIN_HEIGHT"};
    return keys;
}

std::string Conf3DText(const std::vector<Conf3DLine>& lines)
{
    std::string text;
    for (const Conf3DLine& line : lines) {
        text += line.key;
        // An empty value drops the separator as well, leaving the bare key. Nothing is escaped, so
        // a line feed inside a value would start a new line.
        if (!line.value.empty()) {
            text += line.separator + line.value;
        }
        text += '\n';
    }
    return text;
}

// Two entries carry tabs in their separator, so a reader has to accept more than a single blank.
std::vector<Conf3DLine> Conf3DSound()
{
    return {{"DAMDATAPATH", "/mnt/UPDATE/Quillare/Charts/3D"},
            {"TEXTUREDATAPATH", "/mnt/UPDATE/Quillare/Charts/topdown"},
            {"TEXTUREINFOLDERS", "1"},
            {"TEXTURELEVELS", "4"},
            {"RES1", "R1"},
            {"RES2", "R2"},
            {"RES3", "R3"},
            {"RES4", "R4"},
            {"DYNAMICMAP", "1"},
            {"DYNAMICMAPFILE", "hmap.raw"},
            {"VERTICALEXG", "2.0"},
            {"RANGE", "4.0"},
            {"ANNOTRANGE", "1.0"},
            {"TILESIZE", "256"},
            {"RES1_SIZE", "128"},
            {"RES2_SIZE", "256"},
            {"RES3_SIZE", "512"},
            {"RES4_SIZE", "1024"},
            {"RES1_METERS_PER_PIXEL", "32"},
            {"RES2_METERS_PER_PIXEL", "16"},
            {"RES3_METERS_PER_PIXEL", "8"},
            {"RES4_METERS_PER_PIXEL", "4"},
            {"USE_TPG", "0"},
            {"MIN_SPEED", "150.0"},
            {"MIN_STEP", "90.0"},
            {"MIN_ZOOMSPEED", "300.0"},
            {"MIN_SPEED_HEIGHT", "100.0", "\t"},
            {"2X_SPEED_HEIGHT", "500.0", " \t "},
            {"MAX_HEIGHT", "5000.0"},
            {"MIN_HEIGHT", "100.0"}};
}

std::string Conf3DRepeats(int32_t count)
{
    std::vector<Conf3DLine> lines;
    const std::vector<std::string>& keys = Conf3DKeys();
    for (int32_t i = 0; i < count; ++i) {
        lines.push_back({keys[static_cast<size_t>(i) % keys.size()], "1"});
    }
    return Conf3DText(lines);
}

std::string Conf3DLongLine(const std::string& key, size_t length)
{
    std::string value(length, 'v');
    // Every hundredth character is a digit counting the hundreds modulo 10, so a shortened value
    // shows where it was cut. Length 250 has 0, 1 and 2 at offsets 0, 100 and 200.
    for (size_t i = 0; i < length; i += 100) {
        value[i] = static_cast<char>('0' + (i / 100) % 10);
    }
    return Conf3DText({{key, value}});
}

std::string Conf3DBinary(uint32_t seed, size_t size)
{
    std::string bytes(size, '\0');
    // Unsigned arithmetic wraps at 32 bits by definition, which keeps the sequence the same on
    // every platform.
    uint32_t state = seed * 2654435761u + 1u;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a generator repeat after short periods.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

} // namespace terrainwriter
