/*
 * Each holder owns its buffer alone: copies duplicate the text, moves pass the pointer on, and
 * null means empty.
 */
#include "road/core/RVXSTRING.h"

#include <cstring>
#include <utility>

namespace {

char* copyOf(const char* text)
{
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

RVXSTRING::RVXSTRING(const RVXSTRING& other) : buffer_(other.buffer_ ? copyOf(other.buffer_) : nullptr) {}

RVXSTRING& RVXSTRING::operator=(const RVXSTRING& other)
{
    // Copying before the delete keeps self-assignment valid, and leaves the old text in place if
    // the allocation throws.
    char* copy = other.buffer_ ? copyOf(other.buffer_) : nullptr;
    delete[] buffer_;
    buffer_ = copy;
    return *this;
}

RVXSTRING::RVXSTRING(RVXSTRING&& other) noexcept : buffer_(std::exchange(other.buffer_, nullptr)) {}

RVXSTRING& RVXSTRING::operator=(RVXSTRING&& other) noexcept
{
    // The old buffer goes to the other holder, whose destructor frees it; moving onto itself
    // changes nothing.
    std::swap(buffer_, other.buffer_);
    return *this;
}

RVXSTRING::~RVXSTRING()
{
    delete[] buffer_;
    buffer_ = nullptr;
}

void RVXSTRING::Set(const char* text)
{
    if (!text) {
        return;
    }
    // Copied before the old buffer goes, which the text may be part of.
    char* copy = copyOf(text);
    delete[] buffer_;
    buffer_ = copy;
}

void RVXSTRING::Assign(const RVXSTRING& other)
{
    if (other.buffer_) {
        // Assigning a holder to itself works because Set copies first.
        Set(other.buffer_);
    }
}
