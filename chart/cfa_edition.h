// Calls up: the edition data the back end owns (each program links its
// edition's), read by the card's directory table for the user's folder.
#pragma once

#include <cstdint>

struct BeEdition {
    int32_t backupBlocks[2];     // the flash backup block pair
    const char* userDataFolder;  // the user's data on the card, below /mnt/UPDATE
};

extern const BeEdition be_Edition;
