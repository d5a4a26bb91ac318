/*
 * Wraps one standard file stream so that its failure state decides whether each operation runs.
 * Open translates the mode code and the path, and Read, Write and the seeks then work on the
 * stream's position. GetLength moves that position to the end and back, and remembers the result
 * for read-only files; Open and Close both discard it.
 */
#include "road/router/CStdFile.h"

#include "platform/host.h"

#include <limits>

CStdFile::CStdFile() = default;

CStdFile::~CStdFile() = default;

bool CStdFile::Failed() const { return m_stream.fail(); }

bool CStdFile::Open(const char* path, int16_t code)
{
    std::ios::openmode mode = std::ios::binary;
    m_readLength = -1;
    m_readOnly = code == STDFILE_READ;
    switch (code) {
    case STDFILE_READ:
        mode |= std::ios::in;
        break;
    case STDFILE_WRITE:
        mode |= std::ios::out | std::ios::trunc;
        break;
    case STDFILE_READWRITE_NEW:
        mode |= std::ios::in | std::ios::out | std::ios::trunc;
        break;
    case STDFILE_READWRITE:
        mode |= std::ios::in | std::ios::out;
        break;
    default:
        // An unknown code leaves the stream as it was, so the answer tells whether an earlier file
        // is still open.
        return m_stream.is_open();
    }
    // A successful open clears the stream's state; a failed stream must
    // stay failed.
    const bool failedBefore = Failed();
    if (path == nullptr) {
        m_stream.setstate(std::ios::failbit);
    } else {
        m_stream.open(host_Path(path), mode);
    }
    if (failedBefore) {
        m_stream.setstate(std::ios::failbit);
    }
    return m_stream.is_open();
}

void CStdFile::Close()
{
    m_stream.close();
    m_readLength = -1;
}

int32_t CStdFile::IsGood() { return Failed() ? 0 : 1; }

int32_t CStdFile::Read(void* buffer, int32_t count)
{
    if (Failed() || count <= 0 || buffer == nullptr) {
        return 0;
    }
    // With 20 bytes left, a request for 32 returns 20 and fails the stream, so the next Read
    // returns 0; a request for exactly 20 does not fail.
    m_stream.read(static_cast<char*>(buffer), count);
    return static_cast<int32_t>(m_stream.gcount());
}

void CStdFile::Write(const void* buffer, int32_t count)
{
    if (Failed() || count <= 0 || buffer == nullptr) {
        return;
    }
    m_stream.write(static_cast<const char*>(buffer), count);
}

int32_t CStdFile::Seek(int32_t offset, int16_t origin)
{
    if (Failed()) {
        return 0;
    }
    switch (origin) {
    // A file stream has one position for reading and writing, so seekg also sets where Write
    // stores.
    case STDFILE_SEEK_BEGIN:
        m_stream.seekg(offset, std::ios::beg);
        break;
    case STDFILE_SEEK_CURRENT:
        m_stream.seekg(offset, std::ios::cur);
        break;
    case STDFILE_SEEK_END:
        m_stream.seekg(offset, std::ios::end);
        break;
    default:
        break;
    }
    return 0;
}

namespace {

// A stream position of -1 means it could not be told and becomes 0; a position of 3000000000
// becomes 2147483647.
int32_t clampedPosition(std::streamoff position)
{
    if (position < 0) {
        return 0;
    }
    return position > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                          : static_cast<int32_t>(position);
}

}  // namespace

int32_t CStdFile::GetPosition()
{
    if (Failed()) {
        return 0;
    }
    return clampedPosition(m_stream.tellg());
}

int32_t CStdFile::GetLength()
{
    if (Failed()) {
        return 0;
    }
    if (m_readLength >= 0) {
        return m_readLength;
    }
    // With no file open the seek to the end fails, so the call answers 0 and leaves the stream
    // failed.
    const std::streampos kept = m_stream.tellg();
    m_stream.seekg(0, std::ios::end);
    const std::streamoff length = m_stream.tellg();
    m_stream.seekg(kept);
    if (Failed()) {
        return 0;
    }
    // Only a read-only file is remembered, since writing could change the length of the others.
    if (m_readOnly && m_stream.is_open()) {
        m_readLength = clampedPosition(length);
    }
    return clampedPosition(length);
}

void CStdFile::Flush()
{
    if (!Failed()) {
        m_stream.flush();
    }
}

void CStdFile::SeekToBegin()
{
    if (!Failed()) {
        m_stream.seekg(0, std::ios::beg);
    }
}

int32_t CStdFile::SeekToEnd()
{
    if (!Failed()) {
        m_stream.seekg(0, std::ios::end);
    }
    return 0;
}

CStdFileFind::~CStdFileFind() = default;
