// Page paths and the library's addresses.
#include "marine/html/htk_internal.h"

#include <strings.h>

#include <cstring>
#include <string>

namespace {

constexpr const char kProtocol[] = "FILE:";
constexpr size_t kProtocolChars = sizeof kProtocol - 1;
constexpr const char kLocalPrefix[] = "FILE:///";

// The result is a string of its own before anything is written, so out may be the very buffer the
// path came from. It is delivered whole or not at all.
KtxStatus deliver(const std::string& result, char* out, int32_t outSize)
{
    if (out == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (outSize <= 0) {
        return HTK_ERR_ARGUMENT;
    }
    // The closing zero needs a place too: 8 characters fit only from outSize 9 on. Otherwise the
    // caller gets an empty string with the error.
    if (result.size() >= static_cast<size_t>(outSize)) {
        out[0] = '\0';
        return HTK_ERR_ARGUMENT;
    }
    std::memcpy(out, result.c_str(), result.size() + 1);
    return KTX_SUCCESS;
}

std::string withProtocol(const char* path)
{
    return strncasecmp(path, kProtocol, kProtocolChars) == 0 ? std::string(path) : kLocalPrefix + std::string(path);
}

std::string withoutProtocol(const char* address)
{
    const size_t n = std::strlen(address);
    // An address shorter than the protocol stops at its closing zero and gives an empty string.
    size_t from = std::min(n, kProtocolChars);
    while (from < n && address[from] == '/') {
        ++from;
    }
    return std::string(address + from);
}

std::string replaced(std::string s, char from, char to)
{
    for (char& c : s) {
        if (c == from) {
            c = to;
        }
    }
    return s;
}

} // namespace

KtxStatus htk_addProtocol(const char* path, char* out, int32_t outSize)
{
    return path ? deliver(withProtocol(path), out, outSize) : HTK_ERR_POINTER;
}

KtxStatus htk_convertToLibWWW(const char* path, char* out, int32_t outSize)
{
    return path ? deliver(replaced(withProtocol(path), '\\', '/'), out, outSize) : HTK_ERR_POINTER;
}

KtxStatus htk_removeProtocol(const char* address, char* out, int32_t outSize)
{
    return address ? deliver(withoutProtocol(address), out, outSize) : HTK_ERR_POINTER;
}

KtxStatus htk_convertToWindows(const char* address, char* out, int32_t outSize)
{
    return address ? deliver(replaced(withoutProtocol(address), '/', '\\'), out, outSize) : HTK_ERR_POINTER;
}

// Both kinds of slash separate, and the last one wins; a path ending in one gives an empty name.
KtxStatus htk_getFileName(const char* path, char* out, int32_t outSize)
{
    if (path == nullptr) {
        return HTK_ERR_POINTER;
    }
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return deliver(name, out, outSize);
}
