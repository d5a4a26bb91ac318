// The way descriptions' files: road names ".rvn" and signposts ".spi",
// and their damaged forms.
#include "tools/roadnet/bytes.h"
#include "tools/roadnet/roadnet.h"

#include <algorithm>

namespace roadnet {

namespace {

// Returns the bare zlib stream without the length words. compressBound gives room for the worst
// case; compress2 then sets size to the real length, to which the buffer is cut.
Bytes packed(const Bytes& plain)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    Bytes out(size);
    compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 9);
    out.resize(size);
    return out;
}

}  // namespace

Bytes RoadNameFile(const Network& network, const std::vector<int32_t>& linksByNumber, Damage damage)
{
    const size_t links = linksByNumber.size();
    // Words 0 .. links + 1: word k starts link k's name, word k + 1 ends it.
    const size_t words = links + 2;
    // Two links named "Ab" and "" give the words 16, 16, 19, 19: the table takes 16 bytes, the
    // first name 3 with its zero, and the second none.
    Bytes names;
    std::vector<uint32_t> table(words, 0);
    const uint32_t start = static_cast<uint32_t>(4 * words);
    // Link numbers start at 1, so word 0 belongs to no link and repeats the start of the names.
    table[0] = start;
    table[1] = start;
    for (size_t k = 1; k <= links; ++k) {
        const std::string& name = network.links[static_cast<size_t>(linksByNumber[k - 1])].name;
        // An unnamed link adds no bytes, not even a terminator; its start and end words are equal.
        if (!name.empty()) {
            names.insert(names.end(), name.begin(), name.end());
            if (damage != Damage::RvnUnterminated) {
                names.push_back(0);
            }
        }
        table[k + 1] = start + static_cast<uint32_t>(names.size());
    }
    if (damage == Damage::RvnReversed) {
        std::reverse(table.begin(), table.end());
    }
    Bytes out;
    for (uint32_t w : table) {
        put32(out, damage == Damage::RvnBeyondEnd ? w + 0x10000 : w);
    }
    out.insert(out.end(), names.begin(), names.end());
    if (damage == Damage::RvnTruncated) {
        // Keeps the whole table and half of the name bytes, so later words point past the end.
        out.resize(start + names.size() / 2);
    } else if (damage == Damage::RvnTableCut) {
        // Ends the file in the middle of the second table word.
        out.resize(6);
    }
    return out;
}

Bytes SignpostFile(const Network& network, const std::vector<int32_t>& linkNumbers, Damage damage)
{
    // An index outside linkNumbers, such as a negative one, becomes number 0.
    auto numberOf = [&](int32_t index) {
        return index >= 0 && static_cast<size_t>(index) < linkNumbers.size() ? linkNumbers[static_cast<size_t>(index)]
                                                                             : 0;
    };
    std::vector<const Signpost*> sorted;
    for (const Signpost& s : network.signposts) {
        sorted.push_back(&s);
    }
    // Sorting by number must come before the table and offsets are built, as both follow this
    // order. Stability keeps the signposts of one link in their input order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Signpost* a, const Signpost* b) { return numberOf(a->link) < numberOf(b->link); });
    const uint32_t count = static_cast<uint32_t>(sorted.size());

    Bytes table;
    Bytes data;
    // Offsets count from a base that is not 0: a reader takes o[v] - o[0].
    constexpr uint32_t kBase = 16;
    std::vector<uint32_t> offsets;
    for (const Signpost* s : sorted) {
        put32(table, static_cast<uint32_t>(numberOf(s->link)));
        // Each text takes 10 bytes and its characters. A single signpost with the text "Roma" thus
        // has the offsets 16 and 30.
        offsets.push_back(kBase + static_cast<uint32_t>(data.size()));
        for (const SignpostText& t : s->texts) {
            put32(data, static_cast<uint32_t>(numberOf(t.first)));
            put32(data, static_cast<uint32_t>(numberOf(t.second)));
            put16(data, damage == Damage::SpiTextLengthHuge ? 0xFFFF : static_cast<uint16_t>(t.text.size()));
            data.insert(data.end(), t.text.begin(), t.text.end());
        }
    }
    // The closing offset ends the last signpost's data, so a sound index has one offset more than
    // there are signposts.
    if (damage != Damage::SpiIndexShort) {
        offsets.push_back(kBase + static_cast<uint32_t>(data.size()));
    }
    if (damage == Damage::SpiOffsetsReversed) {
        std::reverse(offsets.begin(), offsets.end());
    } else if (damage == Damage::SpiOffsetsBeyond) {
        // The first offset stays as it is, because the others are measured from it.
        for (size_t v = 1; v < offsets.size(); ++v) {
            offsets[v] += 0x100000;
        }
    }
    // The data block follows the index's unpacked length: the index's
    // stream must not be longer, so its last offset is repeated until it
    // packs into that length, and the gap is padded.
    Bytes index;
    for (uint32_t o : offsets) {
        put32(index, o);
    }
    const uint32_t last = offsets.empty() ? kBase : offsets.back();
    Bytes indexStream = packed(index);
    // With no signposts the index is one 4-byte word, and zlib's header and checksum alone take 6.
    // Sixteen repeats make it 68 bytes, and such repeats pack well, so the loop ends.
    while (indexStream.size() > index.size()) {
        for (int k = 0; k < 16; ++k) {
            put32(index, last);
        }
        indexStream = packed(index);
    }

    Bytes out;
    put32(out, damage == Damage::SpiCountHuge ? 0xFFFFFFF0u : count);
    const size_t tableAt = out.size();
    putBlock(out, table);
    const size_t indexAt = out.size();
    put32(out, static_cast<uint32_t>(index.size()));
    put32(out, static_cast<uint32_t>(indexStream.size()));
    out.insert(out.end(), indexStream.begin(), indexStream.end());
    // Pads from the end of the stream to the unpacked length behind the two length words. The loop
    // above ensures that this doesn't cut the stream.
    out.resize(indexAt + 8 + index.size(), 0);
    const size_t dataAt = out.size();
    // Without any texts a single zero byte is packed instead of empty input.
    putBlock(out, data.empty() ? Bytes{0} : data);
    switch (damage) {
    case Damage::SpiTruncated:
        // Keeps the data block's 8 header bytes and half of its packed bytes.
        out.resize(dataAt + 8 + (out.size() - dataAt - 8) / 2);
        break;
    case Damage::SpiTableBadZlib:
        breakBlock(out, tableAt);
        break;
    case Damage::SpiIndexBadZlib:
        breakBlock(out, indexAt);
        break;
    case Damage::SpiDataBadZlib:
        breakBlock(out, dataAt);
        break;
    default:
        break;
    }
    return out;
}

}  // namespace roadnet
