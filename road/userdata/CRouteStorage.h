// The stored routes of the profile: small text files in the route folder
// (base folder + "user/routes"), one line "x y" per point, start first. Each
// travel mode has one current route file ("CAR_CURR.INI" ...) that the data
// utility writes when a route is set; further routes are "*.rte" files.
// Paths are folder + "/" + name, at most 511 characters; a name that would
// leave the folder names no file (SaveRoute and LoadRoute answer
// USERDATA_NO_ROUTE_FILE, DeleteRoute and FileExists 0). No lock of its
// own: the GUI thread writes, the map controller and navigator only read.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>
#include <string>
#include <vector>

class CRouteStorage {
public:
    CRouteStorage() = default;
    virtual ~CRouteStorage() = default;

    // 0 for an empty path, else 1.
    int16_t SetFolder(const char* path);
    void GetCurrentName(std::string* name) const;
    void SetCurrentName(const std::string& name);
    // 1 when folder/name exists.
    int16_t FileExists(const std::string& name) const;
    // Replaces the file whole, forced to the card: 1; USERDATA_NO_NAME for
    // an empty name or no point; USERDATA_NO_ROUTE_FILE when it cannot be
    // written (a full card; the old file stays).
    int16_t SaveRoute(const std::string& name, const std::vector<tagVERTEX>& points);
    // 1 when removed (then the card is synced); 0 when not; USERDATA_NO_NAME
    // for an empty name.
    int16_t DeleteRoute(const std::string& name);
    // Replaces the points by the file's: 1 with at least one point, 0 for
    // none; USERDATA_NO_NAME for an empty name, USERDATA_NO_ROUTE_FILE when
    // the file cannot be opened. Each line gives one point when it starts
    // with two decimal 32-bit integers (of its first 99 characters); any
    // other line is passed over.
    int16_t LoadRoute(const std::string& name, std::vector<tagVERTEX>* points);
    // LoadRoute of the current name: 1 when it gave 1, else 0; 0 and the
    // points untouched while no current name is set.
    int16_t LoadCurrentRoute(std::vector<tagVERTEX>* points);
    // The travel mode's current route file becomes the current name and is
    // loaded: 1 when that gave 1, else 0 (also for a mode without a file).
    int16_t LoadModeRoute(std::vector<tagVERTEX>* points);
    // The names of the folder's "*.rte" files (not those starting with
    // "."), in byte order: 1, also when there are none; 0 when the folder
    // is empty or cannot be listed.
    int16_t ListRoutes(std::vector<std::string>* names) const;

private:
    // folder + "/" + name, false when it is longer than 511 characters or
    // the name would leave the folder.
    bool routePath(const std::string& name, std::string* path) const;

    std::string folder;
    std::string currentName;
};
