// TPG metadata: typed key-value entries in a section of the file, read,
// changed and written back. Results 0 or the TPG codes of image_status.h.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int32_t TPG_METADATA_KEYS = 64;

// A key: id, element size and count; values of at most 4 bytes live in the
// record itself, longer ones in an allocated copy.
struct TpgKey {
    int32_t id;
    int32_t elementSize;
    int32_t count;
    uint8_t* data;
    uint8_t bytes[4];
};

struct TpgMetadataSection {
    int32_t count;
    TpgKey* keys[TPG_METADATA_KEYS];
};

// Key release flags.
constexpr int TPG_KEY_FREE_VALUE = 1;
constexpr int TPG_KEY_FREE_RECORD = 2;

void TpgMetadata_InitMetadataSection(TpgMetadataSection* section);
int32_t TpgMetadata_AddValue(TpgMetadataSection* section, int32_t id, int32_t elementSize, int32_t count,
                             const void* data);
int32_t TpgMetadata_RemoveValue(TpgMetadataSection* section, int32_t id);
void TpgMetadata_RemoveAllValues(TpgMetadataSection* section);
void TpgMetadata_ReleaseMetadataSection(TpgMetadataSection* section);
int32_t TpgMetadata_GetKeyCount(const TpgMetadataSection* section);
int32_t TpgMetadata_GetKeyInfo(const TpgMetadataSection* section, int32_t id, int32_t* elementSize, int32_t* count);
int32_t TpgMetadata_GetValue(const TpgMetadataSection* section, int32_t id, int32_t first, int32_t count,
                             void* destination);
// The file open for reading and writing.
int32_t TpgMetadata_Write(FILE* file, const TpgMetadataSection* section);
int32_t TpgMetadata_Read(FILE* file, TpgMetadataSection* section);
// Width, height and tile size from the 52-byte header.
int32_t TpgMetadata_GetImageInfo(FILE* file, int32_t* width, int32_t* height, int32_t* tileSize);

// The value's bytes (in the record or the copy).
uint8_t* TpgKey_Value(TpgKey* key);
TpgKey* TpgKey_New(int32_t id, int32_t elementSize, int32_t count, const void* data, TpgKey* record);
TpgKey* TpgKey_Load(int32_t id, int32_t elementSize, int32_t count, FILE* file, TpgKey* record);
void TpgKey_Release(TpgKey* key, int flags);
