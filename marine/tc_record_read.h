// Reading the fields of a station record copied into a read buffer: values
// lying beyond the bytes copied are missing.
#pragma once

#include "chart/bp_context.h"
#include "chart/cha_read.h"

#include <cstdint>
#include <cstring>

// The no-value marker: the double whose eight bytes are 0xFF.
inline double tc_Missing()
{
    double value;
    std::memset(&value, 0xFF, sizeof value);
    return value;
}

// The float at a record offset; missing beyond `end` or the bytes copied.
inline double tc_RecordFloat(const BPServiceBuffer& buffer, int32_t offset, int32_t end = INT32_MAX)
{
    if (offset < 0 || offset + 4 > buffer.count || offset + 4 > end) {
        return tc_Missing();
    }
    return ch_DecodeFloat(buffer.bytes + offset);
}

// Whether the bytes [offset, offset + size) were copied.
inline bool tc_RecordHas(const BPServiceBuffer& buffer, int32_t offset, int32_t size)
{
    return offset >= 0 && offset + size <= buffer.count;
}

// The signed word at a record offset; 0 beyond the bytes copied.
inline int16_t tc_RecordShort(const BPServiceBuffer& buffer, int32_t offset)
{
    if (!tc_RecordHas(buffer, offset, 2)) {
        return 0;
    }
    return static_cast<int16_t>(buffer.bytes[offset] | (buffer.bytes[offset + 1] << 8));
}
