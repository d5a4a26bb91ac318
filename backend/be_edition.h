// Edition data the back end reads: each program links the source of its
// own edition (editions/), so that one edition's scratch or backup never
// reaches another's blocks or folder.
#pragma once

#include <cstdint>

struct BeEdition {
    int32_t backupBlocks[2];     // the flash backup block pair
    const char* userDataFolder;  // the user's data on the card, below /mnt/UPDATE
};

extern const BeEdition be_Edition;
