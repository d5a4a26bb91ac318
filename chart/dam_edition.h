// What the editions' overlay icons differ in: the pixel shift of port and
// search icons, the ports popup geometry and the goto-nearest kinds drawn
// as coloured marks (link-time choice: dam_edition.cpp holds the ski and
// hiking set).
#pragma once

#include <cstdint>

struct DamSearchMark {
    int32_t kind;     // the goto-nearest search kind
    int32_t colour;   // the colour index the marker becomes
    int32_t marker;   // the mark source's marker colour
};

constexpr int32_t DAM_SEARCH_MARK_KINDS = 3;

struct DamEditionIcons {
    int32_t iconShift;     // added to the port pixel and to a search result's pixel on both axes
    int32_t popupCentre;   // a ports popup entry is its icon position plus this on both axes
    int32_t popupReach;    // the popup search finds an entry this many pixels away on each axis
    int32_t markKinds;     // entries of marks in use
    DamSearchMark marks[DAM_SEARCH_MARK_KINDS];
};

extern const DamEditionIcons dam_EditionIcons;
