// Byte access of the map theme readers: little-endian fields of the stored
// files read within their length, and the aligned records rebuilt in a
// work buffer within its room. Every value goes through memcpy or byte
// arithmetic, never a cast of the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mapbytes {

inline uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline int32_t les32(const uint8_t* p)
{
    return static_cast<int32_t>(le32(p));
}

// A native 32-bit value of a rebuilt (aligned) record.
inline int32_t get32(const uint8_t* p)
{
    int32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void put32(uint8_t* p, int32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

// The fields of a stored record, front to back; a read past its length
// fails and leaves the position where it was.
class Reader {
public:
    Reader(const uint8_t* data, size_t length) : data_(data), left_(length) {}

    bool Has(uint64_t n) const { return n <= left_; }
    const uint8_t* Here() const { return data_; }
    bool Skip(uint64_t n)
    {
        if (!Has(n)) {
            return false;
        }
        data_ += n;
        left_ -= static_cast<size_t>(n);
        return true;
    }
    bool U8(uint8_t* v)
    {
        if (!Has(1)) {
            return false;
        }
        *v = *data_;
        return Skip(1);
    }
    bool U16(uint16_t* v)
    {
        if (!Has(2)) {
            return false;
        }
        *v = le16(data_);
        return Skip(2);
    }
    bool S32(int32_t* v)
    {
        if (!Has(4)) {
            return false;
        }
        *v = les32(data_);
        return Skip(4);
    }

private:
    const uint8_t* data_;
    size_t left_;
};

// A record rebuilt in a work buffer: Room checks before a section is
// written, Take hands out zeroed bytes at the end.
class Builder {
public:
    Builder(uint8_t* base, size_t capacity) : base_(base), capacity_(capacity) {}

    bool Room(uint64_t n) const { return n <= capacity_ - used_; }
    size_t Used() const { return used_; }
    uint8_t* At(size_t offset) const { return base_ + offset; }
    // n bytes, cleared; the caller has checked the room.
    uint8_t* Take(size_t n)
    {
        uint8_t* p = base_ + used_;
        std::memset(p, 0, n);
        used_ += n;
        return p;
    }
    // Pads to a multiple of 4; false when the padding does not fit.
    bool Align4()
    {
        const size_t pad = (4 - used_ % 4) % 4;
        if (!Room(pad)) {
            return false;
        }
        Take(pad);
        return true;
    }
    void Put32(int32_t v) { put32(Take(4), v); }

private:
    uint8_t* base_;
    size_t capacity_;
    size_t used_ = 0;
};

// A full-width point of a coordinate mode: two s16 in modes 1 and 2, two
// s32 otherwise.
inline bool read_full_point(Reader& in, uint8_t mode, int32_t* x, int32_t* y)
{
    if (mode == 1 || mode == 2) {
        uint16_t ux = 0;
        uint16_t uy = 0;
        if (!in.U16(&ux) || !in.U16(&uy)) {
            return false;
        }
        *x = static_cast<int16_t>(ux);
        *y = static_cast<int16_t>(uy);
        return true;
    }
    return in.S32(x) && in.S32(y);
}

// A delta point of modes 1 to 4, widened as stored: two s8 in modes 1 and
// 3; in modes 2 and 4 one byte, dx in bits 0-2 (negative with bit 7) and dy
// in bits 4-6 (negative with bit 3).
inline bool read_delta(Reader& in, uint8_t mode, int32_t* dx, int32_t* dy)
{
    if (mode == 2 || mode == 4) {
        uint8_t b = 0;
        if (!in.U8(&b)) {
            return false;
        }
        *dx = (b & 0x80) ? -(b & 7) : (b & 7);
        *dy = (b & 0x08) ? -((b >> 4) & 7) : ((b >> 4) & 7);
        return true;
    }
    if (!in.Has(2)) {
        return false;
    }
    *dx = static_cast<int8_t>(in.Here()[0]);
    *dy = static_cast<int8_t>(in.Here()[1]);
    return in.Skip(2);
}

// A table of names at the reader: an int32 count n, n length bytes, then
// each name followed by `extra` bytes, each handed to `each(name bytes,
// length, extra bytes)`. False when they run past the data (the entries
// before are handed on); a count of 0 or less is an empty table.
template <typename Each>
bool read_name_table(Reader& in, size_t extra, int32_t* count, Each each)
{
    *count = 0;
    if (!in.S32(count)) {
        return false;
    }
    if (*count <= 0) {
        return true;
    }
    const uint8_t* lengths = in.Here();
    if (!in.Skip(static_cast<uint64_t>(*count))) {
        return false;
    }
    for (int32_t i = 0; i < *count; ++i) {
        if (!in.Has(static_cast<uint64_t>(lengths[i]) + extra)) {
            return false;
        }
        const uint8_t* name = in.Here();
        in.Skip(static_cast<uint64_t>(lengths[i]) + extra);
        each(name, lengths[i], name + lengths[i]);
    }
    return true;
}

}  // namespace mapbytes
