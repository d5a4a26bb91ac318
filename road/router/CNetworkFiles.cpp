/*
 * Opens the files of one road network from a common base path and keeps an entry for each. OpenAll
 * probes a name before opening it, then records the result and the kind of file found. The serial
 * is renewed on construction, on a version change, on opening and on closing, so comparing serials
 * shows that a set has changed.
 */
#include "road/router/CNetworkFiles.h"

#include <atomic>
#include <string>

namespace {

uint64_t newSerial()
{
    // All sets in the process draw from this one counter, and being atomic it gives different
    // serials to different threads; the first is 1.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// Indexed by file kind, so the order has to follow the NETFILE_ constants.
constexpr const char* kExtensions[] = {".snt", ".sti", ".sxt", ".slc", ".rvn", ".pts", ".snx", ".sna"};

// Whether the file exists and can be read: opened and closed again.
bool probe(const std::string& path)
{
    CStdFileFind find;
    if (!find.Open(path.c_str(), STDFILE_READ)) {
        return false;
    }
    find.Close();
    return true;
}

}  // namespace

const char* NetworkFileExtension(int32_t kind)
{
    return kind >= 0 && kind <= NETFILE_SNA ? kExtensions[kind] : "";
}

CNetworkFiles::CNetworkFiles() : m_openResults{}, m_kinds{}, m_serial(newSerial()) {}

void CNetworkFiles::SetDataVersion(int32_t version)
{
    m_dataVersion = version;
    m_serial = newSerial();
}

void CNetworkFiles::OpenEntry(int32_t entry, int32_t kind, const char* path)
{
    m_kinds[entry] = kind;
    const bool opened = m_entries[entry].file.Open(path, STDFILE_READ);
    m_openResults[entry] = opened ? 1 : 0;
    m_entries[entry].isOpen = opened ? 1 : 0;
}

int32_t CNetworkFiles::OpenAll(const char* basePath)
{
    m_serial = newSerial();
    const std::string base = basePath != nullptr ? basePath : "";
    for (int32_t i = 0; i < NETFILE_ENTRIES; ++i) {
        const std::string name = base + kExtensions[i];
        m_kinds[i] = i;
        if (probe(name)) {
            OpenEntry(i, i, name.c_str());
        } else if (i == NETFILE_SNX) {
            // A ".sna" file stands in for a missing ".snx" in the same entry; GetKind then tells
            // which of the two was found.
            const std::string other = base + kExtensions[NETFILE_SNA];
            if (probe(other)) {
                OpenEntry(i, NETFILE_SNA, other.c_str());
            }
        }
    }
    return 1;
}

int32_t CNetworkFiles::CloseAll()
{
    m_serial = newSerial();
    for (int32_t i = 0; i < NETFILE_ENTRIES; ++i) {
        if (m_openResults[i] == 1) {
            m_entries[i].file.Close();
        }
    }
    return 1;
}

NETFILEENTRY* CNetworkFiles::GetEntry(int32_t entry)
{
    return entry >= 0 && entry < NETFILE_ENTRIES ? &m_entries[entry] : nullptr;
}

int32_t CNetworkFiles::GetKind(int32_t entry) const
{
    return entry >= 0 && entry < NETFILE_ENTRIES ? m_kinds[entry] : 0;
}

uint8_t CNetworkFiles::GetOpenResult(int32_t entry) const
{
    return entry >= 0 && entry < NETFILE_ENTRIES ? m_openResults[entry] : 0;
}
