// The map data reader's lookups as the render tests see them, through the
// linker's wrap of MAPDATAREADER_GetObjectById and
// MAPDATAREADER_GetObjectFeatureCode. While replacing is on, every lookup
// and feature-code query first overwrites the record that the lookup
// before it handed out, its points moved by kReplacedShift map units in x,
// as a reader whose cache reused that record's cell would: a caller that
// keeps the record past its next query draws it moved.
#pragma once

#include <cstdint>

constexpr int32_t kReplacedShift = 700;

// On: records are replaced from the next query on. Off: every record
// replaced is put back as it was.
void reader_ReplaceOnNextQuery(bool on);
// The number of records replaced since the last switch on.
int32_t reader_ReplacedCount();
