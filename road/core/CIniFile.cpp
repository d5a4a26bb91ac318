#include "road/core/CIniFile.h"

#include "platform/host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <string_view>

namespace {

// Held for the whole of every load and save.
std::mutex iniLock;

constexpr size_t kMaxValueLength = 255;
constexpr char kKeyMissing = ' ';   // the one blank of a missing key
constexpr const char* kNoColour = "-1";
constexpr const char* kTemporarySuffix = ".tmp";

bool isColourKey(const std::string& key)
{
    return key.find("Color") != std::string::npos || key.find("Colour") != std::string::npos;
}

// A decimal integer with optional sign after leading blanks, up to the
// first other character; 0 without digits.
int decimalValue(const std::string& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The whole file, up to its first NUL; empty when it cannot be opened for
// reading and writing.
std::string readText(const std::string& path)
{
    std::string text;
    FILE* file = std::fopen(path.c_str(), "r+");
    if (!file) {
        return text;
    }
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            text.resize(static_cast<size_t>(size));
            text.resize(std::fread(text.data(), 1, text.size(), file));
        }
    }
    std::fclose(file);
    return text.substr(0, text.find('\0'));
}

// The pieces of one line, written whole.
bool writeLine(FILE* file, std::initializer_list<std::string_view> pieces)
{
    bool written = true;
    for (std::string_view piece : pieces) {
        written = written && std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
    }
    return written;
}

} // namespace

CIniFile::CIniFile(const std::string& fileName) : m_fileName(fileName) { Parse(m_fileName); }

CIniFile::~CIniFile() { Clear(); }

void CIniFile::Clear() { m_sections.clear(); }

void CIniFile::Parse(const std::string& fileName)
{
    std::lock_guard<std::mutex> lock(iniLock);
    const std::string text = readText(host_Path(fileName.c_str()));
    const size_t end = text.size();
    size_t at = 0;
    while (at < end) {
        // A header: text in front of its '[' is passed over.
        const size_t open = text.find('[', at);
        const size_t close = open == std::string::npos ? open : text.find(']', open + 1);
        if (close == std::string::npos) {
            break;
        }
        const std::string name = text.substr(open + 1, close - open - 1);
        // The ']' and the character after it (normally the line end).
        at = std::min(close + 2, end);

        auto keys = std::make_unique<KeySet>();
        for (;;) {
            while (at < end && isLineEnd(text[at])) {
                ++at;
            }
            if (at == end || text[at] == '[') {
                break;
            }
            size_t lineEnd = at;
            while (lineEnd < end && !isLineEnd(text[lineEnd])) {
                ++lineEnd;
            }
            const size_t inLine = std::string_view(text).substr(at, lineEnd - at).find('=');
            if (inLine == 0) {
                // A line that begins with '=' ends the key lines; the text up
                // to the next '[' is passed over.
                break;
            }
            if (inLine != std::string_view::npos) {
                const size_t equals = at + inLine;
                (*keys)[text.substr(at, inLine)] = text.substr(equals + 1, lineEnd - equals - 1);
            }
            // A line without '=' is no key line: passed over.
            at = lineEnd;
        }
        // A repeated section replaces the earlier one whole.
        m_sections[name] = std::move(keys);
    }
}

const std::string* CIniFile::Find(const std::string& section, const std::string& key, std::string* out) const
{
    if (m_sections.empty() || !out) {
        return nullptr;
    }
    const auto found = m_sections.find(section);
    if (found == m_sections.end() || !found->second) {
        return nullptr;
    }
    const auto value = found->second->find(key);
    if (value == found->second->end()) {
        out->assign(1, kKeyMissing);
        return nullptr;
    }
    return &value->second;
}

int CIniFile::GetValue(const std::string& section, const std::string& key, std::string* out) const
{
    const std::string* value = Find(section, key, out);
    if (!value) {
        return 0;
    }
    std::string text = value->substr(0, kMaxValueLength);
    if (isColourKey(key) && text.find(kNoColour) == std::string::npos) {
        text = std::to_string(palette_index_to_rgb565(decimalValue(text)));
    }
    *out = text;
    return 1;
}

int CIniFile::GetRawValue(const std::string& section, const std::string& key, std::string* out) const
{
    const std::string* value = Find(section, key, out);
    if (!value) {
        return 0;
    }
    *out = value->substr(0, kMaxValueLength);
    return 1;
}

int CIniFile::SetValue(const std::string& section, const std::string& key, const std::string& value)
{
    const auto found = m_sections.find(section);
    if (found == m_sections.end()) {
        m_sections.emplace(section, nullptr);
        return 0;
    }
    // A section that SetValue added gets its key set with its first key.
    if (!found->second) {
        found->second = std::make_unique<KeySet>();
    }
    (*found->second)[key] = value;
    return 1;
}

int CIniFile::Save()
{
    std::lock_guard<std::mutex> lock(iniLock);
    const std::string path = host_Path(m_fileName.c_str());
    // A file that may not be opened for writing stays as it is.
    struct stat old;
    const bool exists = stat(path.c_str(), &old) == 0;
    if (exists) {
        const int fd = open(path.c_str(), O_WRONLY);
        if (fd < 0) {
            return 0;
        }
        close(fd);
    }
    const std::string temporary = path + kTemporarySuffix;
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file) {
        return 0;
    }
    if (exists) {
        // Keep the permissions of the file replaced; a card without them
        // refuses, which changes nothing.
        (void)fchmod(fileno(file), old.st_mode & 07777);
    }
    bool written = true;
    for (const auto& [name, keys] : m_sections) {
        written = written && writeLine(file, {"\n[", name, "]\n"});
        if (keys) {
            for (const auto& [key, value] : *keys) {
                written = written && writeLine(file, {key, "=", value, "\n"});
            }
        }
    }
    // On the card before the rename: a power cut then leaves the old file
    // or the whole new one, never an empty one.
    written = written && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}

int CIniFile::GetSectionNames(std::vector<std::string>& names) const
{
    for (const auto& entry : m_sections) {
        names.push_back(entry.first);
    }
    return 1;
}

int CIniFile::GetKeyNames(const std::string& section, std::vector<std::string>& names) const
{
    const auto found = m_sections.find(section);
    if (found == m_sections.end() || !found->second) {
        return 0;
    }
    for (const auto& entry : *found->second) {
        names.push_back(entry.first);
    }
    return 1;
}
