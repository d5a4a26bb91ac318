// An output file stream whose operations take one lock shared by every
// instance, so that threads open, write and close a log without mixing
// their lines. Paths are the system's (resolved by the host layer).
#pragma once

#include <fstream>
#include <mutex>

class CLogFileStream {
public:
    CLogFileStream();
    ~CLogFileStream();   // closes a file still open
    CLogFileStream(const CLogFileStream&) = delete;
    CLogFileStream& operator=(const CLogFileStream&) = delete;

    // 0 for a null path, which leaves an open file open. Otherwise closes the
    // stream and opens the file emptied (created when missing); 1, also when
    // that fails: the stream then stays closed and writes nothing.
    int Open(const char* path);
    void Close();
    // The text and a line end, flushed at once; nothing without a file.
    void WriteLine(const char* text);

private:
    static std::mutex s_lock;
    std::ofstream m_stream;
};
