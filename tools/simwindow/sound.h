// What the program plays, as the simulator window takes it from the sandbox:
// signed 16-bit mono samples and the rate they play at.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SimSound {
public:
    virtual ~SimSound() = default;
    // The samples a second of what Read gives next; 0 while none is set.
    virtual int Rate() = 0;
    // Appends the samples played since the last read.
    virtual void Read(std::vector<int16_t>* samples) = 0;
};

// The sandbox's sound device: dev/dsp collects the bytes the program plays
// (read on from where the last read stopped, from its end at the first) and
// dev/dsp.settings gets one line "format channels rate" a setting, the last
// line's rate holding.
std::unique_ptr<SimSound> simwindow_SandboxSound(const std::string& root);
