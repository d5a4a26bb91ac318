// A use case of the map data reader held for one query: registered when
// made, unregistered on every way out.
#pragma once

#include "road/mapreader/MapDataReader.h"

#include <cstdint>

class CUseCase {
public:
    CUseCase() { m_registered = MAPDATAREADER_RegisterUseCase(&m_id) == 1; }
    ~CUseCase()
    {
        if (m_registered) {
            MAPDATAREADER_UnRegisterUseCase(m_id);
        }
    }
    CUseCase(const CUseCase&) = delete;
    CUseCase& operator=(const CUseCase&) = delete;

    int32_t Id() const { return m_id; }

private:
    int32_t m_id = -1;
    bool m_registered = false;
};
