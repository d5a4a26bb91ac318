// Inside the library: the lock held for a function's whole run, and the
// single matcher it guards.
#pragma once

class CMapMatcher;

class MapMatchLibLock {
public:
    MapMatchLibLock();
    ~MapMatchLibLock();
    MapMatchLibLock(const MapMatchLibLock&) = delete;
    MapMatchLibLock& operator=(const MapMatchLibLock&) = delete;

    // The matcher, null without one.
    CMapMatcher* Instance() const;
};
