// The route tiles: link words, lengths, connection entries and extra
// values per tile and class, by the format's rules.
#include "tools/roadnet/tiles.h"

#include <algorithm>
#include <array>

namespace roadnet {

namespace {

// One class of one tile before it is stored.
struct ClassData {
    // One element per link in words, lengths and extras, in the same order; stream holds the
    // links' connection entries one after another as 16-bit halves.
    std::vector<uint32_t> words;
    std::vector<uint16_t> lengths;
    std::vector<uint16_t> stream;
    std::vector<uint16_t> extras;
};

// The low 17 bits of a link word, which hold the link's stream offset in halves.
constexpr uint32_t kOffsetBits = 0x1FFFF;

uint32_t linkWord(const Link& link, uint32_t offset, bool wide, size_t forward)
{
    // Bits 0 to 16 hold the offset, 17 restricted, 18 wide, 19 to 22 the forward count, 23 to 26
    // the link kind, and the road type sits from 27 up. No part is masked, so each must fit its
    // width. Offset 5, restricted, wide and 2 forward entries give 0x160005 before kind and type.
    return offset | (link.restricted ? 1u : 0u) << 17 | (wide ? 1u : 0u) << 18 |
           static_cast<uint32_t>(forward) << 19 | static_cast<uint32_t>(link.linkKind) << 23 |
           static_cast<uint32_t>(link.roadType) << 27;
}

uint16_t extraOf(const Link& link)
{
    // extraLow has bits 0 to 8, extraMid 9 to 12 and difficulty 13 to 15; values 5, 2 and 3 give
    // 0x6405.
    return static_cast<uint16_t>(link.extraLow | link.extraMid << 9 | link.difficulty << 13);
}

// A 2-byte entry: bit 15 the flag, the target relative to the tile's first
// directed id; a 4-byte one (low half first): bit 31 the flag, the target.
void putEntries(const Network& network, const std::vector<Connection>& list, bool wide, int32_t tileFirst,
                std::vector<uint16_t>* stream)
{
    for (const Connection& c : list) {
        // Link id n has the directed ids 2n - 2 (even) and 2n - 1 (odd), so id 5 gives 8 and 9.
        const uint32_t directed =
            static_cast<uint32_t>(2 * network.links[static_cast<size_t>(c.link)].id - (c.odd ? 1 : 2));
        if (wide) {
            const uint32_t entry = directed | (c.flag ? 0x80000000u : 0u);
            stream->push_back(static_cast<uint16_t>(entry));
            stream->push_back(static_cast<uint16_t>(entry >> 16));
        } else {
            // The distance from tileFirst must fit 15 bits, or it runs into the flag; a link with
            // a farther target has to be wide. With tileFirst 6, a flagged target 9 becomes
            // 0x8003.
            stream->push_back(static_cast<uint16_t>((directed - static_cast<uint32_t>(tileFirst)) |
                                                    (c.flag ? 0x8000u : 0u)));
        }
    }
}

void putWords(Bytes& out, const std::vector<uint32_t>& words)
{
    for (uint32_t w : words) {
        put32(out, w);
    }
}

void putHalves(Bytes& out, const std::vector<uint16_t>& halves)
{
    for (uint16_t h : halves) {
        put16(out, h);
    }
}

void damageWords(Damage damage, std::array<ClassData, 6>& classes)
{
    // Pointers to the words of all six classes in stream order, so a damage runs across class
    // borders. They hold because no vector grows while they are in use.
    std::vector<uint32_t*> words;
    for (ClassData& c : classes) {
        for (uint32_t& w : c.words) {
            words.push_back(&w);
        }
    }
    if (damage == Damage::StreamOffsetsBeyond) {
        for (uint32_t* w : words) {
            *w |= kOffsetBits;
        }
    } else if (damage == Damage::StreamOffsetsReversed) {
        // j is compared before it is decremented: four words swap 0 with 3, then 1 with 2. With no
        // words the test fails at once. Only the offsets change places; the other bits stay with
        // their links.
        for (size_t i = 0, j = words.size(); i + 1 < j--; ++i) {
            const uint32_t a = *words[i] & kOffsetBits;
            const uint32_t b = *words[j] & kOffsetBits;
            *words[i] = (*words[i] & ~kOffsetBits) | b;
            *words[j] = (*words[j] & ~kOffsetBits) | a;
        }
    } else if (damage == Damage::ForwardCountsFull) {
        // Sets all four forward-count bits, so each link claims 15 forward entries.
        for (uint32_t* w : words) {
            *w |= 0xFu << 19;
        }
    }
}

// The class-0 block: n link words and the end word, the lengths, 2 bytes
// of padding for an odd n, the stream and (version 4) the extra values.
Bytes classZeroBlock(const ClassData& c, uint32_t streamEnd, bool extras)
{
    Bytes out;
    putWords(out, c.words);
    put32(out, streamEnd);
    putHalves(out, c.lengths);
    // n + 1 words and n lengths end on a 4-byte step only for an even n. For n = 3 that is 16 + 6
    // bytes, and the padding moves the stream to 24.
    if (c.words.size() % 2 == 1) {
        put16(out, 0);
    }
    putHalves(out, c.stream);
    if (extras) {
        putHalves(out, c.extras);
    }
    return out;
}

// A block of classes 1 to 5: the link words, the lengths, the stream and
// (version 4) the extra values.
Bytes classBlock(const ClassData& c, bool extras, size_t padding)
{
    Bytes out;
    putWords(out, c.words);
    putHalves(out, c.lengths);
    putHalves(out, c.stream);
    // Padding lies between the stream and the extra values, so with a padding above 0 the extras
    // move back by that much.
    out.resize(out.size() + padding, 0);
    if (extras) {
        putHalves(out, c.extras);
    }
    return out;
}

void damageHeader(Damage damage, Bytes& snt, size_t at)
{
    // The block at this position must already be written: its first word is the unpacked length
    // that most of these damages overwrite.
    const uint32_t unpacked = get32(snt, at);
    if (damage == Damage::SntUnpackedSmall) {
        set32(snt, at, 4);
    } else if (damage == Damage::SntUnpackedLarge) {
        set32(snt, at, kMaxClassBlock + 1);
    } else if (damage == Damage::SntUnpackedMismatch) {
        set32(snt, at, unpacked + 2);
    } else if (damage == Damage::SntBadZlib) {
        breakBlock(snt, at);
    }
}

}  // namespace

std::string EncodeTiles(const Network& network, const Layout& layout, Damage damage, TileFiles* out)
{
    const bool extras = network.dataVersion >= 4;
    // Table slots per tile: classes 0 to 5 from version 4 on, classes 0 to 2 before.
    const size_t perTile = extras ? 6 : 3;
    const size_t tiles = layout.tiles.size();
    std::vector<std::array<std::vector<size_t>, 6>> links(tiles);
    // Going through the links by number keeps that order within each tile and class.
    for (int32_t i : layout.linksByNumber) {
        const size_t index = static_cast<size_t>(i);
        links[static_cast<size_t>(layout.tileOfLink[index])][network.links[index].linkClass].push_back(index);
    }
    // The file opens with the position table. A slot left at 0 means no block, which is
    // unambiguous because blocks start behind the table. Class 0 slots stay 0, as that class goes
    // into classZeroData.
    out->snt.assign(4 * perTile * tiles, 0);
    out->classZeroTable.assign(tiles + 1, 0);
    out->classZeroData.clear();
    bool oversized = false;
    for (size_t t = 0; t < tiles; ++t) {
        const int32_t tileFirst = layout.tiles[t].firstDirected;
        std::array<ClassData, 6> classes;
        // Counts halves through all six classes of the tile and isn't reset between them.
        uint32_t offset = 0;
        uint32_t classZeroEnd = 0;
        for (size_t c = 0; c < 6; ++c) {
            for (size_t i : links[t][c]) {
                const Link& link = network.links[i];
                const std::vector<Connection>& even = layout.connections[kEven][i];
                const std::vector<Connection>& odd = layout.connections[kOdd][i];
                const bool wide = layout.wide[i];
                ClassData& data = classes[c];
                // The offset is taken before the link's own entries are added, and only the even
                // side's count is stored; the even entries must therefore come first in the
                // stream.
                data.words.push_back(linkWord(link, offset, wide, even.size()));
                data.lengths.push_back(layout.lengths[i]);
                data.extras.push_back(extraOf(link));
                const size_t before = data.stream.size();
                putEntries(network, even, wide, tileFirst, &data.stream);
                putEntries(network, odd, wide, tileFirst, &data.stream);
                // A wide connection counts two halves, so three of them move the offset by 6.
                offset += static_cast<uint32_t>(data.stream.size() - before);
            }
            // Class 1 starts on a 4-byte step of the stream and (version 4)
            // the class-0 extra values.
            const size_t step = offset + (extras ? links[t][0].size() : 0);
            if (c == 0) {
                classZeroEnd = offset;
                // The padding half isn't added to offset, so the end word and the first class-1
                // link both name the end of the real entries. With 5 halves and 2 extra values the
                // sum 7 is odd, and one zero half makes it 8.
                if (!links[t][1].empty() && step % 2 == 1) {
                    classes[0].stream.push_back(0);
                }
            }
            // An offset past the limit would spill into the flag bits of the link word, so the
            // tile is given up before it is stored. Earlier tiles remain in out after an error.
            if (offset > static_cast<uint32_t>(kMaxStreamOffset)) {
                return "tile " + std::to_string(t) + ": " + std::to_string(offset) +
                       " connection entries' halves, more than the 17-bit offsets reach: use smaller tiles";
            }
        }
        // Damaging after the offset check lets the broken words through to the files.
        damageWords(damage, classes);

        // A tile without class-0 links gets equal start and end positions.
        out->classZeroTable[t] = static_cast<uint32_t>(out->classZeroData.size());
        if (!classes[0].words.empty()) {
            // The end word's offset marks the end of the class-0 entries.
            const Bytes block = classZeroBlock(classes[0], classZeroEnd, extras);
            out->classZeroData.insert(out->classZeroData.end(), block.begin(), block.end());
        }
        out->classZeroTable[t + 1] = static_cast<uint32_t>(out->classZeroData.size());

        for (size_t c = 1; c < perTile; ++c) {
            if (classes[c].words.empty()) {
                continue;
            }
            Bytes plain = classBlock(classes[c], extras, 0);
            if (damage == Damage::SntBlockOversized && !oversized) {
                // Zeros after the stream until the block passes the limit.
                const size_t limit = static_cast<size_t>(kMaxClassBlock) + 2;
                // Only the first block stored in the file is enlarged, to two bytes past the
                // limit, and it skips the size check below.
                plain = classBlock(classes[c], extras, plain.size() < limit ? limit - plain.size() : 0);
                oversized = true;
            } else if (plain.size() > static_cast<size_t>(kMaxClassBlock)) {
                return "tile " + std::to_string(t) + " class " + std::to_string(c) + ": a block of " +
                       std::to_string(plain.size()) + " bytes, more than 45000: use smaller tiles";
            }
            const size_t at = out->snt.size();
            // Positions count from the start of the file. With 6 slots per tile, the slot of tile
            // 1, class 2 is at byte 32.
            set32(out->snt, 4 * (perTile * t + c), static_cast<uint32_t>(at));
            putBlock(out->snt, plain);
            damageHeader(damage, out->snt, at);
        }
    }
    return "";
}

}  // namespace roadnet
