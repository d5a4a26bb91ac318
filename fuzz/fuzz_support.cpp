/*
 * Gives the targets a temporary sandbox folder, files in it by system path, a cursor over the
 * input bytes and a check that aborts. The first fuzz_Sandbox call creates the folder and
 * registers the exit handler. FuzzInput raises the flag that handler reads, so an exit during an
 * input becomes an abort, while one outside an input removes the folder.
 */
#include "fuzz/fuzz_support.h"

#include "platform/host.h"
#include "tools/sandbox/sandbox.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

bool inside = false;
std::string root;

// The error check ends the process (host_EndProcess): inside an input that is
// a halt the input caused. Otherwise the sandbox goes.
void atExit()
{
    if (inside) {
        std::fprintf(stderr, "fuzz: the input halted the device:\n%s\n",
                     sandbox_ReadFile(host_Path("/dev/tty0")).c_str());
        std::abort();
    }
    if (!root.empty()) {
        sandbox_Remove(root);
    }
}

void registerExit()
{
    // Registered both with the C library and with the host layer; the static keeps repeated calls
    // from adding the handler again.
    static const bool registered = std::atexit(atExit) == 0 && host_AtEndProcess(atExit) == 0;
    fuzz_Require(registered, "the exit handler cannot be registered");
}

} // namespace

const std::string& fuzz_Sandbox()
{
    if (root.empty()) {
        // In memory where the host has it: the targets write and open files
        // for every input.
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/k5-fuzz-XXXXXX"
                                                                         : "/tmp/k5-fuzz-XXXXXX";
        // mkdtemp replaces the X's in place, so afterwards the pattern holds the folder's real
        // name.
        fuzz_Require(mkdtemp(pattern.data()) != nullptr, "no temporary folder for the sandbox");
        root = pattern;
        const std::string failure = sandbox_Create(root);
        if (!failure.empty()) {
            std::fprintf(stderr, "fuzz: sandbox: %s\n", failure.c_str());
            std::abort();
        }
        registerExit();
    }
    return root;
}

void fuzz_WriteFile(const std::string& systemPath, const uint8_t* data, size_t size)
{
    const std::filesystem::path path = host_Path(systemPath.c_str());
    std::filesystem::create_directories(path.parent_path());
    // Truncating keeps the tail of a longer earlier input out of this one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzz_Require(out.good(), "a sandbox file cannot be written");
}

std::vector<uint8_t> fuzz_ReadFile(const std::string& systemPath)
{
    std::ifstream in(host_Path(systemPath.c_str()), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void fuzz_WriteText(const std::string& systemPath, const std::string& text)
{
    fuzz_WriteFile(systemPath, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

FuzzInput::FuzzInput()
{
    registerExit();
    inside = true;
}

FuzzInput::~FuzzInput() { inside = false; }

void fuzz_Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

uint8_t FuzzBytes::u8()
{
    // Past the end every read gives 0, so a short input still decodes: a lone 0x34 read by u16 is
    // 0x0034.
    if (size_ == 0) {
        return 0;
    }
    --size_;
    return *data_++;
}

uint16_t FuzzBytes::u16()
{
    // Read in its own statement because the operands of | have no fixed order; bytes 34 12 must
    // give 0x1234.
    const uint16_t low = u8();
    return static_cast<uint16_t>(low | u8() << 8);
}

uint32_t FuzzBytes::u32()
{
    const uint32_t low = u16();
    return low | uint32_t{u16()} << 16;
}

std::vector<uint8_t> FuzzBytes::take(size_t n)
{
    // Clamped to what is left: asking for 10 with 3 remaining returns 3, so callers must use the
    // block's own size.
    const size_t count = n < size_ ? n : size_;
    std::vector<uint8_t> block(data_, data_ + count);
    data_ += count;
    size_ -= count;
    return block;
}

std::string FuzzBytes::text(size_t n)
{
    const std::vector<uint8_t> block = take(n);
    return std::string(block.begin(), block.end());
}

std::unique_ptr<char[]> fuzz_ExactText(const std::string& text)
{
    // Stops at the first NUL and allocates exactly that length plus the terminator, so any read
    // beyond it leaves the heap block.
    const size_t length = std::strlen(text.c_str());
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), text.c_str(), length + 1);
    return copy;
}

std::vector<std::string> fuzz_Lines(const uint8_t* data, size_t size, size_t maxLength)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        // Bytes over the limit are dropped, not carried into another line: with a limit of 3,
        // "abcd\nef" gives "abc\n" and "ef\n".
        if (c != '\n' && line.size() < maxLength) {
            line += c;
        }
        if (c == '\n' || i + 1 == size) {
            lines.push_back(line + '\n');
            line.clear();
        }
    }
    return lines;
}
