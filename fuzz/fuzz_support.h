// What the fuzz targets share: the entry point libFuzzer calls, the sandbox
// of the process, the guard that turns a halt inside an input into a
// finding, and a reader of structured values from the input.
//
// Each target defines LLVMFuzzerTestOneInput. Built with clang and
// -fsanitize=fuzzer it is a fuzzer (scripts/fuzz); otherwise it is linked
// with replay_main.cpp, which feeds it every file of its corpus folders once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The sandbox of this process, laid out at the first call (K5_ROOT names
// it) and removed, with its IPC objects, when the process ends normally.
const std::string& fuzz_Sandbox();

// Writes the bytes at a system path ("/mnt/UPDATE/..."), making its folders.
void fuzz_WriteFile(const std::string& systemPath, const uint8_t* data, size_t size);
void fuzz_WriteText(const std::string& systemPath, const std::string& text);
// The bytes of the file at a system path (none when it is missing).
std::vector<uint8_t> fuzz_ReadFile(const std::string& systemPath);

// Held while one input runs. Outside input must never halt the device: a
// halt (the exit of the error check) inside an input aborts with the halt
// screen, so that the fuzzer keeps the input and a replay fails.
class FuzzInput {
public:
    FuzzInput();
    ~FuzzInput();
    FuzzInput(const FuzzInput&) = delete;
    FuzzInput& operator=(const FuzzInput&) = delete;
};

// A finding the sanitizers cannot see (a walk that never ends, a result
// that breaks a promise of the reader): aborts with the message.
void fuzz_Require(bool condition, const char* what);

// Counts the steps of one walk and aborts past the limit: no input of the
// sizes fuzzed needs that many.
class FuzzSteps {
public:
    FuzzSteps(const char* what, long limit) : what_(what), left_(limit) {}
    void operator()() { fuzz_Require(--left_ >= 0, what_); }

private:
    const char* what_;
    long left_;
};

// Structured values taken from the front of the input; past its end every
// value is 0 and every block empty.
class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return size_ == 0; }
    size_t remaining() const { return size_; }
    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    // At most n bytes.
    std::vector<uint8_t> take(size_t n);
    std::string text(size_t n);

private:
    const uint8_t* data_;
    size_t size_;
};

// The text up to its first NUL in a block of exactly its size, so that a
// read past the terminator is seen.
std::unique_ptr<char[]> fuzz_ExactText(const std::string& text);

// The input cut into lines, each ending with its LF (the last one too, so
// that a line reader never waits for an end that does not come); lines
// longer than maxLength are cut there.
std::vector<std::string> fuzz_Lines(const uint8_t* data, size_t size, size_t maxLength);
