// The saved locations of the profile: the home location and the named
// markers, mirrored after every change in "markers.mrk" and "markers.ini"
// of the marker folder (base folder + "user/markers"), and named groups of
// markers ("<group>.mrk" in the same folder).
//
// "markers.mrk": per record, in list order, type, x and y (int32), the name
// and the description each as a 16-bit length and its bytes (a length
// below 1 is an empty text of no bytes); little-endian, no header.
// "markers.ini": "[RECENTMARKERCOUNT]\nValue=<count>", no line end.
#pragma once

#include "road/userdata/Favourite.h"

#include <cstdint>
#include <string>
#include <vector>

// 1 while the list starts with a home record (set by the marker windows
// too); IsHomeFree reads it.
extern uint8_t g_bHomeSet;

class CMarkerStore {
public:
    // -2 for an empty folder argument (nothing changes); else the list and
    // the count of markerFolder's files: 1 when "markers.mrk" was read, -1
    // when it cannot be opened (the list then empty, a missing file created
    // empty).
    int16_t Load(const std::string& folder);
    // Replaces the list by the file's records: 1, or -1 when the file cannot
    // be opened (the list unchanged). A record cut short or with a length
    // past the end ends the reading; the records before it stay.
    int16_t ReadFile(const std::string& path);
    // Replaces path by the whole list, then "markers.ini": 1, or -1 when
    // either could not be written (the old files stay) or when path is the
    // list file that the last Load could not read.
    int16_t Save(const std::string& path);
    // Save: the list with its new last record replaces the file whole, as
    // any other change does.
    int16_t AppendLast(const std::string& path, bool rewriteAll);
    // Writes "markers.ini" (nothing when it could not be read); the count.
    int16_t SaveRecentCount();
    void GetFavouriteList(std::vector<FAVOURITE>& out) const;
    // Prepares the name entry's record: 0 for a marker (type other than 0)
    // of a name already taken (out untouched); else 1 with type and name
    // set, and for modes 0, 1 and 3 the current position and the name of
    // the map object there.
    int16_t FillFavourite(int32_t mode, int32_t type, const std::string& name, FAVOURITE& out);
    // Appends the record and the file: AppendLast's result (the record
    // stays in the list on -1).
    int16_t AddMarker(const FAVOURITE& favourite);
    // 0 for an index above the count (negative too); else the record goes
    // before index, the file is rewritten, and 1.
    int16_t InsertMarkerAt(const FAVOURITE& favourite, int16_t index);
    // -3 when IndexOf finds none, or for a home record when the list does
    // not start with one; else removed, the count and g_bHomeSet adjusted,
    // Save's result.
    int16_t DeleteMarker(const FAVOURITE& favourite);
    // Finds the record as DeleteMarker does, gives it the name entry's type
    // and name and rewrites the file.
    int16_t RenameMarker(const FAVOURITE& previous);
    // -3 for an index outside the list; else removed and Save's result.
    int16_t RemoveAt(int16_t index);
    // 0 for a home record (-3 on an empty list); else the first record of
    // the same name, or -3.
    int16_t IndexOf(const FAVOURITE& favourite) const;
    int16_t IsNameFree(const std::string& name) const;
    int16_t IsHomeFree(bool force) const;
    // 1 when a record has the same name, type, x and y.
    int16_t Contains(const FAVOURITE& favourite) const;
    const std::string& GetMarkerFilePath() const { return markerFilePath; }
    int32_t GetRecentCount() const { return recentCount; }
    void SetRecentCount(int32_t count) { recentCount = count; }
    const FAVOURITE& GetHome() const { return homeFavourite; }
    void SetHome(const FAVOURITE& favourite) { homeFavourite = favourite; }

    // The group operations answer 1, or 0 for any failure. A name that
    // would leave the folder (a separator, "..", a control byte, a name
    // longer than the card holds) answers 0 and touches nothing; so does
    // the list's own name "markers" (in any case) for the operations that
    // write or remove a file.
    int16_t SaveGroup(const std::string& group);
    // The group's list replaces the list and is written to markerFilePath;
    // a group that cannot be read leaves the list as it was.
    int16_t LoadGroup(const std::string& group);
    int16_t DeleteGroup(const std::string& group);
    int16_t GroupExists(const std::string& group) const;
    // The names of the folder's ".mrk" files, in name order, "markers"
    // among them; nothing for an empty folder string.
    void ListGroups(std::vector<std::string>& groups) const;

    int32_t recentCount = 0;
    FAVOURITE homeFavourite;
    std::string markerFilePath;
    std::string markerFolder;
    std::vector<FAVOURITE> favourites;

private:
    std::string InFolder(const std::string& name) const { return markerFolder + "/" + name; }
    // A home record argument that the list's first record is not.
    bool NoHomeFor(const FAVOURITE& favourite) const;
    // Save's work.
    int16_t WriteList(const std::string& path);
    // Writes "markers.ini" (nothing when it could not be read): false when
    // it could not be replaced.
    bool WriteRecentCount();
    // A group name that leaves the folder, or the store's own list.
    bool RefusedGroup(const std::string& group) const;

    // The list and the count files exist but could not be read at the last
    // Load: they are never written over.
    bool listUnreadable = false;
    bool countUnreadable = false;
};
