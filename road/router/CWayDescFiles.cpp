/*
 * Opens and closes a fixed set of companion files that share a base path and differ by extension.
 * An entry's isOpen mark stops OpenAll from opening it twice, while its stored open result decides
 * whether CloseAll closes it. One index ties extension, entry and result together.
 */
#include "road/router/CWayDescFiles.h"

#include <string>

namespace {

// The order must match WAYDESCFILE_SPI, WAYDESCFILE_ATR and WAYDESCFILE_RVN, which index the same
// entries.
const char* const kExtensions[WAYDESCFILE_ENTRIES] = {".spi", ".atr", ".rvn"};

}  // namespace

CWayDescFiles::CWayDescFiles() : m_openResults{0, 0, 0} {}

CWayDescFiles::~CWayDescFiles() = default;

int32_t CWayDescFiles::OpenAll(const char* basePath)
{
    if (basePath == nullptr) {
        return 1;
    }
    for (int32_t e = 0; e < WAYDESCFILE_ENTRIES; ++e) {
        // An open entry keeps its file even when basePath has changed.
        if (m_entries[e].isOpen == 1) {
            continue;
        }
        const std::string path = std::string(basePath) + kExtensions[e];
        bool exists = false;
        {
            // A separate object tests for the file, so the entry's own is opened only after that
            // succeeds.
            CStdFileFind probe;
            exists = probe.Open(path.c_str(), STDFILE_READ);
            if (exists) {
                probe.Close();
            }
        }
        if (exists) {
            const bool opened = m_entries[e].file.Open(path.c_str(), STDFILE_READ);
            m_openResults[e] = opened ? 1 : 0;
            m_entries[e].isOpen = opened ? 1 : 0;
        } else {
            m_openResults[e] = 0;
            m_entries[e].isOpen = 0;
        }
    }
    return 1;
}

int32_t CWayDescFiles::CloseAll()
{
    for (int32_t e = 0; e < WAYDESCFILE_ENTRIES; ++e) {
        if (m_openResults[e] == 1) {
            m_entries[e].file.Close();
            m_entries[e].isOpen = 0;
        }
    }
    return 1;
}

NETFILEENTRY* CWayDescFiles::GetEntry(int32_t entry)
{
    return entry >= 0 && entry < WAYDESCFILE_ENTRIES ? &m_entries[entry] : nullptr;
}

uint8_t CWayDescFiles::GetOpenResult(int32_t entry) const
{
    return entry >= 0 && entry < WAYDESCFILE_ENTRIES ? m_openResults[entry] : 0;
}
