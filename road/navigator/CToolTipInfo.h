// What the tooltip view shows of the map object under the cursor.
#pragma once

#include "road/core/MYSTRING.h"

#include <cstdint>
#include <vector>

class CToolTipInfo {
public:
    CToolTipInfo();
    ~CToolTipInfo();

    void Clear();
    // Looks for the object within 6 pixels (at most 15000 map units) of the
    // position in the themes: 1 with its four texts, 0 with none.
    int32_t Fill(int32_t x, int32_t y, const std::vector<MYSTRING>& themes);

    MYSTRING m_themeName;    // where the object was found
    MYSTRING m_detailText;   // its category
    MYSTRING m_furtherText;  // its town, or the summary of the place
    MYSTRING m_name;
};

// The four texts, in order.
void CopyStringQuad(const CToolTipInfo& info, MYSTRING& first, MYSTRING& second, MYSTRING& third, MYSTRING& fourth);
