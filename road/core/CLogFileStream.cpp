/*
 * Open, Close and WriteLine each hold the one static lock while they touch the stream, so writers
 * on different objects also take turns.
 */
#include "road/core/CLogFileStream.h"

#include "platform/host.h"

std::mutex CLogFileStream::s_lock;

CLogFileStream::CLogFileStream() = default;

CLogFileStream::~CLogFileStream() = default;

int CLogFileStream::Open(const char* path)
{
    if (!path) {
        return 0;
    }
    // Close takes the same non-recursive mutex, so it must return before this method locks.
    Close();
    std::lock_guard<std::mutex> lock(s_lock);
    // A failed open leaves the fail state set.
    m_stream.open(host_Path(path), std::ios::out | std::ios::trunc);
    return 1;
}

void CLogFileStream::Close()
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (m_stream.is_open()) {
        m_stream.close();
    }
}

void CLogFileStream::WriteLine(const char* text)
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (m_stream.is_open() && text) {
        m_stream << text << '\n';
        m_stream.flush();
    }
}
