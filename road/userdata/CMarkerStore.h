// The saved locations of the profile: the home location and the named
// markers ("markers.mrk", "markers.ini" in base folder + "user/markers").
#pragma once

#include <string>

class CMarkerStore {
public:
    // The profile's marker folder, written by the user-data manager before
    // the store reads its files.
    std::string markerFolder;
};
