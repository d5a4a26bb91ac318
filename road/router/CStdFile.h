// The router's binary file: one standard file stream opened by path and
// read by position. Once an operation fails the stream stays failed: every
// later operation does nothing and answers 0, and nothing clears it.
// Paths resolve through the host layer, so "/mnt/SD/..." names a file of
// the sandbox's card on the PC, in any case.
#pragma once

#include <cstdint>
#include <fstream>

// Open modes and seek origins, one numbering for both.
constexpr int16_t STDFILE_READ = 0;           // an existing file, binary reading
constexpr int16_t STDFILE_WRITE = 1;          // created or truncated, binary writing
constexpr int16_t STDFILE_READWRITE_NEW = 2;  // created or truncated, reading and writing
constexpr int16_t STDFILE_SEEK_BEGIN = 3;
constexpr int16_t STDFILE_SEEK_CURRENT = 4;
constexpr int16_t STDFILE_SEEK_END = 5;
constexpr int16_t STDFILE_READWRITE = 6;  // an existing file, reading and writing, kept

class CStdFile {
public:
    CStdFile();
    virtual ~CStdFile();
    CStdFile(const CStdFile&) = delete;
    CStdFile& operator=(const CStdFile&) = delete;

    // Opens the path by the mode code (0, 1, 2 or 6; any other code opens
    // nothing). A failed open leaves the stream failed. True when a file is
    // open afterwards; a stream that failed before stays failed even then.
    virtual bool Open(const char* path, int16_t code);
    // A close that fails (also with no file open) leaves the stream failed.
    virtual void Close();
    // 1 while no operation has failed; the end of the file alone is no failure.
    virtual int32_t IsGood();
    // Bytes read from the current position, up to count; a read that meets
    // the end of the file delivers what it found and fails the stream.
    virtual int32_t Read(void* buffer, int32_t count);
    // Stores the bytes at the current position unless the stream failed.
    virtual void Write(const void* buffer, int32_t count);
    // Moves offset bytes from the origin (3, 4 or 5; any other does
    // nothing). Always 0: a failed seek shows in IsGood and the next read.
    virtual int32_t Seek(int32_t offset, int16_t origin);
    // The current position, or 0 on a failed stream.
    virtual int32_t GetPosition();
    // The file's length in bytes (the position kept), or 0 on a failed stream.
    // A file opened for reading only is measured once while it stays open.
    virtual int32_t GetLength();
    virtual void Flush();

    void SeekToBegin();
    int32_t SeekToEnd();

private:
    bool Failed() const;

    std::fstream m_stream;
    // The length of a file opened for reading only, -1 until measured.
    int32_t m_readLength = -1;
    bool m_readOnly = false;
};

// The file class the network open and the file-set loaders hold while they
// probe files; it adds nothing to CStdFile.
class CStdFileFind : public CStdFile {
public:
    ~CStdFileFind() override;
};
