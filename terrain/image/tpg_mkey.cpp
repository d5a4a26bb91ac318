// TPG metadata keys: values of up to 4 bytes in the record, longer ones in
// an allocated copy.
#include "terrain/image/tpg_metadata.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The value's size in bytes; -1 when the element size or count is negative
// or the product passes 32 bits.
int64_t valueBytes(int32_t elementSize, int32_t count)
{
    // Taken in 64 bits, where two 32-bit factors can't overflow: 65536 * 65536 gives 4294967296
    // and is refused instead of wrapping to 0.
    const int64_t n = int64_t{elementSize} * count;
    return elementSize < 0 || count < 0 || n > std::numeric_limits<int32_t>::max() ? -1 : n;
}

} // namespace

uint8_t* TpgKey_Value(TpgKey* key)
{
    // The size alone tells where the value lives: 2 elements of 2 bytes sit in the record, 3 of
    // them, 6 bytes, in the copy. Size and count must therefore not change once the key is made.
    return int64_t{key->elementSize} * key->count > 4 ? key->data : key->bytes;
}

TpgKey* TpgKey_New(int32_t id, int32_t elementSize, int32_t count, const void* data, TpgKey* record)
{
    const int64_t n = valueBytes(elementSize, count);
    if (n < 0) {
        return nullptr;
    }
    // A record passed in stays the caller's; only one allocated here is freed on failure.
    TpgKey* key = record != nullptr ? record : static_cast<TpgKey*>(std::malloc(sizeof(TpgKey)));
    if (key == nullptr) {
        return nullptr;
    }
    *key = {id, elementSize, count, nullptr, {0, 0, 0, 0}};
    if (n > 4) {
        key->data = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(n), 1));
        if (key->data == nullptr) {
            if (record == nullptr) {
                std::free(key);
            }
            return nullptr;
        }
    }
    // Without data the value stays all zeros, which is how TpgKey_Load gets a buffer to read into.
    if (data != nullptr && n > 0) {
        std::memcpy(TpgKey_Value(key), data, static_cast<size_t>(n));
    }
    return key;
}

TpgKey* TpgKey_Load(int32_t id, int32_t elementSize, int32_t count, FILE* file, TpgKey* record)
{
    TpgKey* key = TpgKey_New(id, elementSize, count, nullptr, record);
    if (key == nullptr) {
        return nullptr;
    }
    const size_t n = static_cast<size_t>(int64_t{elementSize} * count);
    if (n > 0 && std::fread(TpgKey_Value(key), 1, n, file) != n) {
        // After a short read the copy goes, but the record only if TpgKey_New allocated it.
        TpgKey_Release(key, TPG_KEY_FREE_VALUE | (record == nullptr ? TPG_KEY_FREE_RECORD : 0));
        return nullptr;
    }
    return key;
}

void TpgKey_Release(TpgKey* key, int flags)
{
    if (key == nullptr) {
        return;
    }
    // For a short value there is no copy to free.
    if ((flags & TPG_KEY_FREE_VALUE) != 0 && int64_t{key->elementSize} * key->count > 4) {
        std::free(key->data);
    }
    // The clearing must come before the record itself may be freed.
    key->data = nullptr;
    std::memset(key->bytes, 0, sizeof key->bytes);
    if ((flags & TPG_KEY_FREE_RECORD) != 0) {
        std::free(key);
    }
}
