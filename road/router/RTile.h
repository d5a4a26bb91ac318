// A decoded route tile: the link words, lengths, connection stream and
// extra values of the link classes a search needs, from ".snt" (classes 1
// to 5, one zlib block per class and tile) and the class-0 data of ".snx"
// or ".sna" (through the tile reader).
//
// A link word: offset bits 0-16 (the link's first connection entry in the
// tile's stream, in uint16 units), restricted 17, wide 18 (4-byte entries),
// forwardCount 19-22 (entries of the even directed id, which come first),
// linkKind 23-26, roadType 27-31. An extra value: extraLow bits 0-8,
// extraMid 9-12, difficulty 13-15. A 2-byte entry is a target relative to
// the tile's first directed id (bits 0-14) with a flag (bit 15), a 4-byte
// one a directed id (bits 0-30) with a flag (bit 31).
#pragma once

#include "road/router/CNetworkFiles.h"
#include "road/router/CRouteOptions.h"

#include <cstdint>
#include <vector>

class CLinkStore;

// The fields of a link that its record takes, read at once.
struct RTILEFIELDS {
    uint16_t length;
    uint8_t linkKind;
    uint8_t roadType;
    uint8_t difficulty;
};

// The bytes a class block may inflate to: the decoding buffer.
constexpr int32_t RTILE_DECODING_BUFFER = 45000;
// Decode kinds: in full, or one array of one class.
constexpr uint8_t RTILE_KIND_FULL = 5;
constexpr uint8_t RTILE_KIND_WORDS = 1;
constexpr uint8_t RTILE_KIND_ATTRIBUTES = 2;
constexpr uint8_t RTILE_KIND_EXTRAS = 4;
// The decode's result without files, classes or tile.
constexpr int32_t RTILE_NO_DATA = -11;

// Blocks per tile in the ".snt" offset table.
inline int32_t rtile_BlocksPerTile(int32_t dataVersion) { return dataVersion <= 3 ? 3 : 6; }

class RTile {
public:
    explicit RTile(int32_t tile);
    ~RTile();
    RTile(const RTile&) = delete;
    RTile& operator=(const RTile&) = delete;

    void SetRange(int32_t first, int32_t end, const CRouteOptions* options, uint8_t useLinkMask);
    int32_t GetTile() const { return m_tile; }
    int32_t GetByteSize() const { return m_byteSize; }

    // Decodes the n listed classes (0, 1, ... level) in full: 1; 0 for a
    // class -1 in the list; RTILE_NO_DATA without files or classes or for a
    // negative tile. A class whose block cannot be read, whose size is too
    // small for its links or larger than the decoding buffer, or which
    // inflates to another size, is not loaded.
    int32_t Decode(const int32_t* classes, int32_t n, const int32_t counts[6], CNetworkFiles* files);
    // One array of one class for an attribute query: link words (selectors
    // 1-4), lengths (5) or extra values (6-8). 1, or RTILE_NO_DATA.
    int32_t DecodeClass(int32_t linkClass, const int32_t counts[6], CNetworkFiles* files, int32_t selector);

    // The directed id's position among the loaded classes (entry
    // PositionOf / 2 of the arrays); -1 beyond class 5.
    int32_t PositionOf(int32_t directed) const;

    // The fields of the link of a directed id; 0 outside the tile or for a
    // class that is not loaded.
    uint8_t GetLinkKind(int32_t directed) const;
    uint8_t GetRoadType(int32_t directed) const;
    uint16_t GetLength(int32_t directed) const;
    uint8_t IsUnrestricted(int32_t directed) const;
    uint8_t GetDifficulty(int32_t directed) const;
    uint8_t GetExtraMid(int32_t directed) const;
    uint16_t GetExtraLow(int32_t directed) const;
    // Length, link kind, road type and difficulty as the getters above give
    // them, the link's entry found once.
    RTILEFIELDS GetFields(int32_t directed) const;

    // The connection targets of a directed id, at most 16: 0 with none when
    // the options refuse the link, else 1. With useLinkMask the entries of
    // masked links are appended after the filtered ones.
    int32_t GetConnections(const CLinkStore* store, int32_t directed, int32_t* targets, uint8_t* count) const;

    uint8_t GetKind() const { return m_kind; }
    // What a decode in full read: the serial of the files (0 before one)
    // and the number of classes listed.
    uint64_t GetDecodedFrom() const { return m_decodedFrom; }
    int32_t GetDecodedClasses() const { return m_decodedClasses; }
    uint8_t GetUseLinkMask() const { return m_useLinkMask; }
    uint8_t GetSingleClass() const { return m_singleClass; }
    uint8_t IsLoaded(int32_t linkClass) const { return linkClass >= 0 && linkClass < 6 ? m_loaded[linkClass] : 0; }
    uint8_t HasExtras() const { return m_hasExtras; }
    // The directed ids of the loaded classes.
    int64_t GetLoadedIds() const;
    int32_t GetBaseOffset() const { return m_baseOffset; }
    int32_t GetFirst() const { return m_first; }
    int32_t GetEnd() const { return m_end; }
    const std::vector<uint32_t>& GetLinkWords() const { return m_linkWords; }
    const std::vector<uint16_t>& GetStream() const { return m_stream; }

private:
    // The link's entry in the arrays, or -1.
    int32_t EntryOf(int32_t directed) const;
    int32_t Word(int32_t directed, uint32_t* word) const;
    // The extra value, or false without one.
    bool Extra(int32_t directed, uint16_t* value) const;
    void DecodeMaskedConnections(const CLinkStore* store, int32_t directed, int32_t offset, int32_t width,
                                 int32_t n, int32_t* targets, uint8_t* count) const;

    int32_t m_tile;
    int32_t m_byteSize = 0;
    int32_t m_first = 0;
    int32_t m_end = 0;
    std::vector<uint32_t> m_linkWords;
    std::vector<uint16_t> m_attributes;
    std::vector<uint16_t> m_stream;
    std::vector<uint16_t> m_extras;
    uint8_t m_singleClass = 0;
    int32_t m_counts[6] = {};
    uint8_t m_loaded[6] = {};
    uint8_t m_useLinkMask = 0;
    uint8_t m_hasExtras = 0;
    int32_t m_baseOffset = 0;
    uint8_t m_kind = 0;
    const CRouteOptions* m_options = nullptr;
    uint64_t m_decodedFrom = 0;
    int32_t m_decodedClasses = 0;
};
