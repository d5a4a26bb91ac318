// The object information window (11): the map objects under the cursor as
// entries of an icon and a wrapped text, paged and scrolled, ENTER opening
// the selected object's details (window 12). A first object with photos or
// a pilot book opens the port services guide instead, a photo point its
// photo. wm_ObjectInfoGet and wm_ObjectInfoOpen are declared in
// InstrumentWindows.h, wm_ObjectInfoProcessKey in wm_windows.h.
#pragma once

#include "road/datamodel/PoiInfo.h"
#include "road/gui/CWin.h"
#include "road/gui/PageList.h"

#include <cstdint>
#include <string>
#include <vector>

// The kind of a photo point.
constexpr int32_t OBJECTKIND_PHOTO_POINT = 61;

class CVirtualObjectInfo : public CWin {
public:
    struct Entry {
        uint32_t objectId;
        uint32_t kind;
        std::string text;
    };

    CVirtualObjectInfo();

    // The entries and their end positions for the records, in order.
    void SetObjects(const std::vector<OBJECTINFO>& objects);
    uint32_t Draw();
    uint32_t UpdateScrollBar();
    // h + 2 for entry index; 0 beyond the last.
    uint32_t GetObjectHeight(uint32_t index) const;
    // The list position just below entry index (index must be in range).
    uint32_t GetObjectEndPosition(uint32_t index) const;
    // The scroll bar's range, set up for the entries; the thumb placed.
    uint32_t InitScrollBar();
    uint32_t ProcessKey(int32_t key);
    void Close();

    const std::vector<Entry>& Objects() const { return m_Objects; }
    const std::vector<uint32_t>& EndPositions() const { return m_ObjectEndPositions; }
    uint32_t Selected() const { return m_Selected; }
    uint32_t ViewBottom() const { return m_ViewBottom; }
    const ScrollRange& Range() const { return m_Range; }
    void Select(uint32_t selected) { m_Selected = selected; }
    void SetViewBottom(uint32_t bottom) { m_ViewBottom = bottom; }

private:
    bool Fits() const;
    uint32_t Start(uint32_t index) const;
    uint32_t Previous();
    uint32_t Next();
    uint32_t PageDown();
    uint32_t PageUp();

    std::vector<Entry> m_Objects;
    std::vector<uint32_t> m_ObjectEndPositions;
    uint32_t m_Selected = 0;
    uint32_t m_ViewBottom = 0;
    uint32_t m_ViewHeight = 132;
    ScrollBar m_Bar{};
    ScrollRange m_Range{};
};

// Entry height for a text of the length: max(18 x ceil(length / 24) + 5, 45).
uint32_t objectinfo_EntryHeight(size_t length);

// The images installed in a bitmap table (defined by the start-up).
int32_t map_symbol_count(uint8_t table);
