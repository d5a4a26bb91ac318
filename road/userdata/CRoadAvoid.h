// The avoided roads of the profile ("Avoids.avd" in base folder +
// "user/avoids"), handed to the router's avoided-roads restriction.
#pragma once

#include <cstdint>
#include <string>

class CRoadAvoid {
public:
    // Keeps the router handle and the folder and reads the folder's
    // "Avoids.avd": 1 (a profile without the file starts empty).
    int16_t Initialise(int32_t routerHandle, const std::string& folder);
};
