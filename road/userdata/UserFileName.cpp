/*
 * Checks a file name by length, then separators and dots, then single bytes.
 */
#include "road/userdata/UserFileName.h"

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

bool controlByte(char c)
{
    // Where char is signed, bytes from 0x80 up would otherwise compare as negative and be refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte < kFirstPrintable || byte == kDelete;
}

} // namespace

bool userfile_NameStaysInFolder(const std::string& name, size_t suffixLength)
{
    // The size test comes first so the subtraction cannot wrap.
    if (name.empty() || name == "." || name.size() > USERFILE_NAME_MAX ||
        suffixLength > USERFILE_NAME_MAX - name.size()) {
        return false;
    }
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : name) {
        if (controlByte(c)) {
            return false;
        }
    }
    return true;
}
