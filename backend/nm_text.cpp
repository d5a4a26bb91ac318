// Escaped text fields: '^' and two hexadecimal digits stand for a byte that
// a sentence field cannot carry.
#include "backend/nm_nmea.h"

#include "backend/nm_fields.h"

#include <cstring>

namespace {

constexpr int kEscapedLimit = 50;  // the escaped text stays below this length
constexpr char kEscape = '^';
constexpr char kFirstPlain = ' ';
constexpr char kLastPlain = '}';
// Reserved in sentences; '^' itself is escaped too.
constexpr char kReserved[] = "$*!,\\~";

// strchr also finds the terminator of kReserved, so without the first test a zero byte would count
// as reserved.
bool isReserved(char c) { return c != '\0' && std::strchr(kReserved, c) != nullptr; }

} // namespace

KtxStatus nm_AsciiToNMEAText(const char* text, char* out)
{
    static const char kHex[] = "0123456789ABCDEF";
    int length = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        // Bytes from 0x80 up are escaped whether char is signed (below ' ') or unsigned (above
        // '}').
        const bool escaped = c < kFirstPlain || c > kLastPlain || c == kEscape || isReserved(c);
        const int needed = escaped ? 3 : 1;
        // Room for a whole escape is tested at once, so a cut result never ends inside one. At
        // length 47 a plain character still fits, but an escape is refused.
        if (length + needed >= kEscapedLimit) {
            out[length] = '\0';
            return NM_TEXT_TOO_LONG;
        }
        if (escaped) {
            // Unsigned, so that the shift gives a table index from 0 to 15.
            const auto byte = static_cast<uint8_t>(c);
            out[length++] = kEscape;
            out[length++] = kHex[byte >> 4];
            out[length++] = kHex[byte & 0x0F];
        } else {
            out[length++] = c;
        }
    }
    out[length] = '\0';
    return NM_VALID;
}

KtxStatus nm_NMEAToAsciiText(const char* text, char* out, int size)
{
    if (size <= 0) {
        return NM_TEXT_TOO_LONG;
    }
    int length = 0;
    KtxStatus result = NM_VALID;
    for (const char* p = text; *p != '\0'; ++p) {
        char c = *p;
        if (c == kEscape) {
            int high = nm_SUB_HexValue(p[1]);
            // The second digit is read only after a valid first one, which keeps the scan inside a
            // field ending in '^'.
            int low = high < 0 ? -1 : nm_SUB_HexValue(p[2]);
            if (low < 0) {
                result = NM_BAD_ESCAPE;
                break;
            }
            // "^2C" gives 2 * 16 + 12 = 44, a comma; decoded characters skip the reserved check.
            c = static_cast<char>(high * 16 + low);
            p += 2;
        } else if (isReserved(c)) {
            result = NM_FIELD_ERROR;
            break;
        }
        if (length + 1 >= size) {
            result = NM_TEXT_TOO_LONG;
            break;
        }
        out[length++] = c;
    }
    // After an error, the text decoded so far is kept and terminated.
    out[length] = '\0';
    return result;
}
