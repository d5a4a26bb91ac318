// The PCM prompt clips of one language, held in memory by name: each ".pcm"
// file of a folder read whole into a slot of its own, so that a prompt part
// is found and read without touching the card.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CPcmClipStore {
public:
    static constexpr int SLOT_COUNT = 200;

    CPcmClipStore();
    ~CPcmClipStore();
    CPcmClipStore(const CPcmClipStore&) = delete;
    CPcmClipStore& operator=(const CPcmClipStore&) = delete;

    // Frees every clip and forgets every name.
    void Clear();
    // Replaces the store's content by the ".pcm" files of the folder (a
    // path ending in "/"), in name order, slots handed out from 0.
    void Load(const std::string& folder);
    // Appends the names of the folder's ".pcm" files that do not begin with
    // ".", sorted; the number appended (0 for a folder that cannot be read).
    int ListFiles(const std::string& folder, std::vector<std::string>& names) const;
    // The slot of the clip, or -1.
    int16_t Find(const std::string& name) const;
    // Copies up to count bytes of the slot from offset on; the number copied.
    int32_t Read(int16_t slot, uint8_t* destination, int32_t offset, int32_t count) const;

private:
    std::map<std::string, int16_t> m_names;
    uint8_t* m_clips[SLOT_COUNT];
    int32_t m_sizes[SLOT_COUNT];
};
