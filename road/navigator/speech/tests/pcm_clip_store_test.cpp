#include "road/navigator/speech/CPcmClipStore.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kClips = "/mnt/SD/audio/En/PCM/";

class PcmClips : public SandboxTest {
protected:
    bool Put(const std::string& absolute, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(Path(absolute)).parent_path());
        return Write(absolute, text);
    }
    void Clip(const std::string& name, const std::string& bytes, const std::string& folder = kClips)
    {
        ASSERT_TRUE(Put(folder + name, bytes));
    }
    std::string ReadClip(const CPcmClipStore& store, int16_t slot, int32_t offset, int32_t count)
    {
        std::string out(static_cast<size_t>(count > 0 ? count : 0) + 8, '#');
        const int32_t copied = store.Read(slot, reinterpret_cast<uint8_t*>(out.data()), offset, count);
        EXPECT_EQ(out.substr(static_cast<size_t>(copied > 0 ? copied : 0)), std::string(out.size() - (copied > 0 ? copied : 0), '#'))
            << "nothing copied past what is counted";
        return out.substr(0, static_cast<size_t>(copied > 0 ? copied : 0));
    }
};

TEST_F(PcmClips, ClipsAreFoundByNameAndReadWithinTheirSize)
{
    Clip("1092.pcm", "abcdefghijklmnopqrst");  // 20 bytes
    Clip("1000.pcm", "0123456789");            // 10 bytes
    Clip(".hidden.pcm", "hidden");
    Clip("notes.txt", "text");
    Clip("empty.pcm", "");
    std::filesystem::create_symlink(Path("/nowhere.pcm"), Path(std::string(kClips) + "broken.pcm"));

    CPcmClipStore store;
    std::vector<std::string> names{"kept"};
    EXPECT_EQ(store.ListFiles(kClips, names), 4);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "1000.pcm", "1092.pcm", "broken.pcm", "empty.pcm"}));

    testing::internal::CaptureStderr();
    store.Load(kClips);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("failed opening file: "), std::string::npos) << err;

    struct Find {
        const char* name;
        int16_t slot;
    } finds[] = {{"1000", 0}, {"1092", 1}, {"1093", -1}, {"broken", -1}, {"empty", -1}, {".hidden", -1}, {"notes", -1}};
    for (const Find& f : finds) {
        EXPECT_EQ(store.Find(f.name), f.slot) << f.name;
    }

    struct Case {
        int16_t slot;
        int32_t offset;
        int32_t count;
        const char* bytes;
    } reads[] = {
        {0, 4, 10, "456789"},  // runs past the end: the rest
        {0, 10, 10, ""},       // at the end
        {0, 0, 10, "0123456789"},
        {0, 0, 6, "012345"},
        {0, 9, 0, ""},
        {1, 15, 3, "pqr"},
        {2, 0, 4, ""},   // an empty slot
        {-1, 0, 4, ""},  // what Find answers for a missing name
        {0, -2, 4, ""},
    };
    for (const Case& r : reads) {
        EXPECT_EQ(ReadClip(store, r.slot, r.offset, r.count), r.bytes) << r.slot << " " << r.offset << " " << r.count;
    }
}

TEST_F(PcmClips, ALoadReplacesWhatWasThere)
{
    Clip("1000.pcm", "first");
    Clip("1047.pcm", "second", "/mnt/SD/audio/It/PCM/");
    CPcmClipStore store;
    store.Load(kClips);
    ASSERT_EQ(store.Find("1000"), 0);

    testing::internal::CaptureStdout();
    store.Load("/mnt/SD/audio/It/PCM/");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "clearing pcm audio info \n");
    EXPECT_EQ(store.Find("1000"), -1);
    EXPECT_EQ(store.Find("1047"), 0);
    EXPECT_EQ(ReadClip(store, 0, 0, 6), "second");

    // A folder without clips, or none at all, leaves the store empty.
    store.Load("/mnt/SD/audio/Fr/PCM/");
    EXPECT_EQ(store.Find("1047"), -1);
    EXPECT_EQ(ReadClip(store, 0, 0, 6), "");
}

TEST_F(PcmClips, TwoHundredSlotsAtMost)
{
    for (int i = 0; i < 201; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.pcm", i);
        Clip(name, std::string(1, static_cast<char>('A' + i % 26)));
    }
    CPcmClipStore store;
    testing::internal::CaptureStdout();
    store.Load(kClips);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("pcm clip store full"), std::string::npos) << out;
    EXPECT_EQ(store.Find("0000"), 0);
    EXPECT_EQ(store.Find("0199"), 199);
    EXPECT_EQ(ReadClip(store, 199, 0, 1), std::string(1, static_cast<char>('A' + 199 % 26)));
    EXPECT_EQ(store.Find("0200"), -1);
}

} // namespace
