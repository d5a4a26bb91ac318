// The letter selector of the name-search windows' base: candidates in
// their order, cycling without filtering, taking, backing and deleting
// letters.
#include "road/gui/CWinUtil.h"
#include "road/gui/search/NameFilter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t kDone = 0x80000000u;

// A window that only hands out its names.
class NamesOnly : public CWinUtil {
public:
    explicit NamesOnly(std::vector<std::string> names) : names_(std::move(names))
    {
        m_nEntrySlot = 2;
        std::memset(g_KbdTypedText[2], 0, KBD_TEXT_SIZE);
        g_KbdTypedLength[2] = 0;
    }
    uint32_t DrawList() override { return kDone; }
    std::vector<std::string>* GetNames() override { return &names_; }
    uint32_t InitRowScrollBar() override { return kDone; }
    uint32_t SetRowScrollPos() override { return kDone; }
    uint32_t InitColumnScrollBar() override { return kDone; }
    uint32_t SetColumnScrollPos() override { return kDone; }
    uint32_t DrawEntryIcons() override { return kDone; }

    // The first right step: the pick-first flag cleared, candidates afresh.
    void Start()
    {
        m_bPickFirst = 0;
        LetterStart();
    }
    std::vector<int32_t>& Filter() { return m_vFilter; }
    std::string Typed() const { return std::string(g_KbdTypedText[2], static_cast<size_t>(TypedLength())); }
    std::string SlotText() const { return g_KbdTypedText[2]; }

private:
    std::vector<std::string> names_;
};

TEST(LetterSelector, CandidatesCycleTakeBackAndDelete)
{
    NamesOnly win({"Bern", "Basel", "Biel", "Zug", "Aarau", "Bo 1", "\xC9pinal", "bern"});
    win.Filter() = {0, 1, 2, 3, 4, 5, 6};   // the last name filtered out

    win.Start();
    // Every word's first letter: "1" of "Bo 1" among them.
    EXPECT_STREQ(win.Candidates(), " ABZ1\xC9");
    EXPECT_EQ(win.CandidateCount(), 6);
    EXPECT_EQ(win.CandidateIndex(), 0);
    EXPECT_STREQ(win.Letters(), " ");
    EXPECT_EQ(win.SlotText(), "") << "the blank is no typed letter";

    // Up past the last wraps to candidate 1, down below 1 to the last; the
    // blank is never shown again and the filter is left alone.
    const std::pair<int32_t, const char*> steps[] = {{1, "A"}, {1, "B"}, {1, "Z"}, {1, "1"}, {1, "\xC9"}, {1, "A"}, {-1, "\xC9"}};
    for (const auto& [direction, shown] : steps) {
        win.LetterCycle(direction);
        EXPECT_STREQ(win.Letters(), shown);
        EXPECT_EQ(win.SlotText(), shown);
    }
    EXPECT_EQ(win.Filter().size(), 7u);

    win.LetterCycle(-1);   // 1
    win.LetterCycle(-1);   // Z
    win.LetterCycle(-1);   // B
    ASSERT_TRUE(win.LetterTake());
    EXPECT_EQ(win.Typed(), "B");
    EXPECT_STREQ(win.Candidates(), " AEIO");
    EXPECT_STREQ(win.Letters(), "B ");

    for (int i = 0; i < 4; ++i) {
        win.LetterCycle(1);   // O
    }
    ASSERT_TRUE(win.LetterTake());
    EXPECT_STREQ(win.Candidates(), "  ") << "a real blank follows Bo";
    win.LetterCycle(1);
    EXPECT_EQ(win.CandidateIndex(), 1);
    ASSERT_TRUE(win.LetterTake());
    EXPECT_EQ(win.Typed(), "BO ");
    EXPECT_STREQ(win.Candidates(), " 1");
    win.LetterCycle(1);
    EXPECT_FALSE(win.LetterTake()) << "nothing follows Bo 1";
    EXPECT_EQ(win.Typed(), "BO ");
    EXPECT_STREQ(win.Letters(), "BO 1");

    // Delete with a letter shown blanks it; again, it backs a letter.
    win.LetterDelete();
    EXPECT_EQ(win.CandidateIndex(), 0);
    EXPECT_STREQ(win.Letters(), "BO  ");
    win.LetterDelete();
    EXPECT_EQ(win.Typed(), "BO");
    EXPECT_STREQ(win.Letters(), "BO ");
    win.LetterBack();
    win.LetterBack();
    EXPECT_EQ(win.Typed(), "");
    EXPECT_STREQ(win.Candidates(), " ABZ1\xC9");
    // With nothing typed, delete shows the first real candidate.
    win.LetterDelete();
    EXPECT_EQ(win.CandidateIndex(), 1);
    EXPECT_STREQ(win.Letters(), "A");
}

TEST(LetterSelector, LeftWithThePickFirstFlagStartsAfresh)
{
    NamesOnly win({"Bern", "Aarau"});
    std::strcpy(g_KbdTypedText[2], "Q");
    g_KbdTypedLength[2] = 1;
    win.LetterBack();
    EXPECT_EQ(win.Typed(), "");
    EXPECT_STREQ(win.Candidates(), " AB");
    win.LetterBack();   // the flag is spent: nothing typed, nothing changes
    EXPECT_STREQ(win.Candidates(), " AB");
}

TEST(LetterSelector, CandidatesStayWithinTheirBuffer)
{
    std::vector<std::string> names;
    for (int i = 0; i < 90; ++i) {
        names.push_back(std::string(1, static_cast<char>(0x21 + i)) + "x");
    }
    NamesOnly win(names);
    win.LetterStart();
    EXPECT_EQ(win.CandidateCount(), 1 + NAME_NEXT_CHARS_MAX);
    EXPECT_EQ(win.Candidates()[0], ' ');
    EXPECT_EQ(std::string(win.Candidates()).substr(1, 3), "ABC");
}

TEST(LetterSelector, SortOrder)
{
    char out[CWINUTIL_CANDIDATES];
    CWinUtil::SortCandidates("\xE9z9Q- A\xC9", out, sizeof out);
    EXPECT_STREQ(out, "AQ -9z\xC9\xE9");
    CWinUtil::SortCandidates("DCBA", out, 3);
    EXPECT_STREQ(out, "AB");
}

}  // namespace
