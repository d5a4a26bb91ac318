// Writers of the test-mode files of the card's log folder: the simulator's
// parameter file simul.cnf, the key log keyboard.log and the replay mode
// file repmode, written from their format descriptions, with damaged forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One simul.cnf: the sentence switches in the file's order (GLL, VTG, GGA,
// RMC, ZDA, DPT, MTW, MWV), the start and the parameter blocks, each a list
// of lines ("HEADING 90\xB0", "DEPTH 12.5 (10 60)") whose last is its
// "CONTINUE n" or "RESTART".
struct SimConfig {
    bool logOn = true;
    bool sentences[8] = {true, true, true, true, true, true, true, true};
    double latitude = 45.5;   // degrees, north positive
    double longitude = 10.25; // degrees, east positive
    std::string date = "28-02-21";
    std::string time = "12:00:00";
    std::vector<std::vector<std::string>> blocks;
};
std::string simfiles_Config(const SimConfig& config);

// One key event of the log: the key's name, press or release, the time in ticks.
struct SimKey {
    std::string name;
    bool release;
    uint32_t time;
};
// The 512-byte blocks of 16 lines of 32 bytes, the last one filled with blanks.
std::string simfiles_KeyLog(const std::vector<SimKey>& keys);

std::string simfiles_Repmode(bool cyclic, bool scratch);

// The first bytes of a file, as a card removed while writing leaves it.
std::string simfiles_Truncated(const std::string& file, size_t bytes);
