// The house-number picker over small sorted lists: the characters each
// position offers, the steps' answers, regrouping after an earlier position
// changes, completing to the group's first whole number, the ten positions.
#include "road/gui/search/HouseNumberPicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One key script: R right, L left, U up (next), D down (previous), X
// delete, E enter; the answers in order, then where the pick stands.
struct Script {
    const char* name;
    std::vector<std::string> numbers;
    std::string keys;
    std::vector<int32_t> answers;
    std::string picked;
    int32_t cursor;
    int32_t depth;
    std::string groupFirst;
};

int32_t press(HouseNumberPicker& picker, char key)
{
    switch (key) {
    case 'R':
        return picker.StepRight();
    case 'L':
        return picker.Back();
    case 'U':
        return picker.Next();
    case 'D':
        return picker.Prev();
    case 'X':
        return picker.DeleteLevel();
    default:
        return picker.Complete();
    }
}

std::string chars(const std::vector<char>& level) { return std::string(level.begin(), level.end()); }

} // namespace

TEST(HouseNumberPicker, KeyScripts)
{
    const std::vector<Script> scripts = {
        {"whole first number accepted", {"1", "12", "12A", "2"}, "E", {0}, "1", 0, 0, "1"},
        {"after 1 only 2 follows", {"1", "12", "12A", "2"}, "RU", {1, 0}, "12", 1, 1, "12"},
        {"second character, then the A", {"1", "12", "12A", "2"}, "RRE", {1, 1, 0}, "12A", 2, 2, "12A"},
        {"12 is whole under 12A", {"1", "12", "12A", "2"}, "RE", {1, 0}, "12", 1, 1, "12"},
        {"completed to 10, then accepted", {"10", "12"}, "EE", {1, 0}, "10", 0, 1, "10"},
        {"completed along first characters", {"105", "107", "11"}, "E", {1}, "105", 0, 2, "105"},
        {"single characters do not cycle", {"5", "57"}, "UDRUD", {0, 0, 1, 0, 0}, "57", 1, 1, "57"},
        {"up and down wrap", {"1", "2", "3"}, "DDDU", {1, 1, 1, 1}, "2", 0, 0, "2"},
        {"an earlier change drops the later", {"10", "12", "21", "23"}, "RULU", {1, 1, 1, 1}, "2", 0, 0, "21"},
        {"the later level rebuilt for the new prefix", {"10", "12", "21", "23"}, "RLURU", {1, 1, 1, 1, 1}, "23", 1, 1,
         "23"},
        {"right with nothing following", {"1", "2"}, "UR", {1, 0}, "2", 0, 0, "2"},
        {"right over a computed level", {"10", "12"}, "RLR", {1, 1, 2}, "10", 1, 1, "10"},
        {"delete at the first position", {"10", "12"}, "XL", {1, 0}, "1", 0, 0, "10"},
        {"delete the second position", {"10", "12", "21"}, "RUX", {1, 1, 2}, "1", 0, 0, "10"},
        {"delete the third keeps the second's group", {"123", "124", "135"}, "RRUXR", {1, 1, 1, 2, 1}, "123", 2, 2,
         "123"},
        {"delete the third after the second changed", {"123", "124", "135"}, "RURX", {1, 1, 1, 2}, "13", 1, 1, "135"},
        {"enter on an earlier position only moves", {"100", "12"}, "RLE", {1, 1, 2}, "10", 1, 1, "100"},
        {"enter on an earlier position accepts a whole number", {"10", "12"}, "RULE", {1, 1, 1, 0}, "12", 0, 1, "12"},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        HouseNumberPicker picker;
        picker.Start(&script.numbers);
        std::vector<int32_t> answers;
        for (const char key : script.keys) {
            answers.push_back(press(picker, key));
        }
        EXPECT_EQ(answers, script.answers);
        EXPECT_EQ(picker.PickedText(), script.picked);
        EXPECT_EQ(picker.Cursor(), script.cursor);
        EXPECT_EQ(picker.Depth(), script.depth);
        EXPECT_EQ(picker.GroupFirst(), script.groupFirst);
    }
}

TEST(HouseNumberPicker, LevelsOfferTheCharactersOfTheGroup)
{
    const std::vector<std::string> numbers = {"1", "12", "12A", "14", "2", "21", "3"};
    HouseNumberPicker picker;
    picker.Start(&numbers);
    EXPECT_EQ(chars(picker.Level(0)), "123");
    EXPECT_EQ(picker.Starts(), (std::vector<int32_t>{0, 4, 6, 6}));
    ASSERT_EQ(picker.StepRight(), 1);
    EXPECT_EQ(chars(picker.Level(1)), "24");
    // The group of 1: the texts from 12 to 14; the last group ends at the
    // range's last index.
    EXPECT_EQ(picker.Starts(), (std::vector<int32_t>{1, 3, 3}));
    ASSERT_EQ(picker.Next(), 1);
    EXPECT_EQ(picker.PickedText(), "14");
    EXPECT_EQ(picker.StepRight(), 0);
    // Back on level 0, 2's group: only 1 follows it.
    picker.Back();
    ASSERT_EQ(picker.Next(), 1);
    EXPECT_EQ(picker.PrefixLeft(), "");
    ASSERT_EQ(picker.StepRight(), 1);
    EXPECT_EQ(chars(picker.Level(1)), "1");
    EXPECT_EQ(picker.PickedText(), "21");
    EXPECT_EQ(picker.PrefixLeft(), "2");
    // 3 is the last group at level 0: nothing follows it.
    picker.Back();
    ASSERT_EQ(picker.Next(), 1);
    EXPECT_EQ(picker.GroupFirst(), "3");
    EXPECT_EQ(picker.StepRight(), 0);
    EXPECT_EQ(picker.Complete(), 0);
}

TEST(HouseNumberPicker, ResetAndEmptyLists)
{
    const std::vector<std::string> empty;
    const std::vector<std::string> numbers = {"4", "6"};
    HouseNumberPicker picker;
    for (const std::vector<std::string>* list : {static_cast<const std::vector<std::string>*>(nullptr), &empty}) {
        picker.Start(&numbers);
        picker.Start(list);
        EXPECT_EQ(picker.Depth(), -1);
        EXPECT_EQ(picker.Cursor(), -1);
        EXPECT_EQ(picker.Group(), -1);
        EXPECT_EQ(picker.Chosen(0), -1);
        EXPECT_TRUE(picker.Level(0).empty());
        EXPECT_TRUE(picker.Starts().empty());
        EXPECT_EQ(picker.PickedText(), "");
        // Every key is harmless on a reset picker.
        EXPECT_EQ(picker.StepRight(), 0);
        EXPECT_EQ(picker.Next(), 0);
        EXPECT_EQ(picker.Prev(), 0);
        EXPECT_EQ(picker.Back(), 0);
        EXPECT_EQ(picker.DeleteLevel(), 1);
        EXPECT_EQ(picker.Complete(), 0);
    }
}

TEST(HouseNumberPicker, LongTextsStopAtTheTenthPosition)
{
    const std::vector<std::string> numbers = {"12345678901", "12345678902", "2"};
    HouseNumberPicker picker;
    picker.Start(&numbers);
    for (int32_t step = 1; step < HOUSENUMBER_LEVELS; ++step) {
        ASSERT_EQ(picker.StepRight(), 1) << step;
    }
    EXPECT_EQ(picker.Depth(), HOUSENUMBER_LEVELS - 1);
    EXPECT_EQ(picker.StepRight(), 0);
    EXPECT_EQ(picker.Depth(), HOUSENUMBER_LEVELS - 1);
    EXPECT_EQ(picker.PickedText(), "1234567890");
    // Enter cannot extend further: it accepts the group's first text.
    EXPECT_EQ(picker.Complete(), 0);
    EXPECT_EQ(picker.GroupFirst(), "12345678901");
    // From the start Enter stops at the tenth position as well.
    picker.Start(&numbers);
    EXPECT_EQ(picker.Complete(), 1);
    EXPECT_EQ(picker.Depth(), HOUSENUMBER_LEVELS - 1);
    EXPECT_EQ(picker.Cursor(), 0);
}
