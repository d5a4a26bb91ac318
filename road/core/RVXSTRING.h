// A polymorphic owner of one heap copy of a C string, used for the texts of
// the router's, the advice generator's and the navigator's records.
#pragma once

class RVXSTRING {
public:
    RVXSTRING() = default;
    // Copies own a copy of the text; a copy of an empty holder is empty.
    RVXSTRING(const RVXSTRING& other);
    RVXSTRING& operator=(const RVXSTRING& other);
    RVXSTRING(RVXSTRING&& other) noexcept;
    RVXSTRING& operator=(RVXSTRING&& other) noexcept;
    virtual ~RVXSTRING();

    // A null text changes nothing; otherwise the holder keeps a copy of it
    // ("" gives a one-byte buffer). The text may lie in the holder's own
    // buffer.
    virtual void Set(const char* text);
    // As Set with the other holder's text; an empty other changes nothing.
    virtual void Assign(const RVXSTRING& other);

    // The buffer, null while the holder is empty.
    const char* GetBuffer() const { return buffer_; }
    // The text, "" while the holder is empty.
    const char* c_str() const { return buffer_ ? buffer_ : ""; }

private:
    char* buffer_ = nullptr;
};
