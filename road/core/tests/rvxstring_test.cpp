// The string holder: empty and null texts, texts taken from the holder's
// own buffer, and copies (run under AddressSanitizer, which sees a buffer
// used after its release or released twice).
#include "road/core/RVXSTRING.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(RvxString, NullAndEmptyTexts)
{
    RVXSTRING s;
    EXPECT_EQ(s.GetBuffer(), nullptr);
    EXPECT_STREQ(s.c_str(), "");
    s.Set("abc");
    s.Set(nullptr);
    EXPECT_STREQ(s.GetBuffer(), "abc");
    RVXSTRING empty;
    s.Assign(empty);
    EXPECT_STREQ(s.GetBuffer(), "abc") << "an empty holder assigns nothing";
    s.Set("");
    ASSERT_NE(s.GetBuffer(), nullptr) << "an empty text is a one-byte buffer";
    EXPECT_EQ(s.GetBuffer()[0], '\0');
    RVXSTRING other;
    other.Assign(s);
    ASSERT_NE(other.GetBuffer(), nullptr) << "an empty text is assigned";
    EXPECT_STREQ(other.GetBuffer(), "");
}

TEST(RvxString, TextsFromTheHoldersOwnBuffer)
{
    RVXSTRING s;
    s.Set("Via Roma");
    s.Set(s.GetBuffer());
    EXPECT_STREQ(s.GetBuffer(), "Via Roma");
    s.Set(s.GetBuffer() + 4);
    EXPECT_STREQ(s.GetBuffer(), "Roma");
    s.Assign(s);
    EXPECT_STREQ(s.GetBuffer(), "Roma");
    RVXSTRING& same = s;
    s = same;
    EXPECT_STREQ(s.GetBuffer(), "Roma");
}

TEST(RvxString, CopiesOwnTheirText)
{
    RVXSTRING a;
    a.Set("A1");
    RVXSTRING b(a);
    a.Set("A2");
    EXPECT_STREQ(b.GetBuffer(), "A1");
    EXPECT_NE(a.GetBuffer(), b.GetBuffer());
    // Copied from an empty holder: empty, unlike Assign.
    RVXSTRING empty;
    b = empty;
    EXPECT_EQ(b.GetBuffer(), nullptr);
    EXPECT_EQ(RVXSTRING(empty).GetBuffer(), nullptr);
    RVXSTRING moved(std::move(a));
    EXPECT_STREQ(moved.GetBuffer(), "A2");
    // Records holding texts copied and moved as a vector grows.
    std::vector<RVXSTRING> names;
    for (int i = 0; i < 40; ++i) {
        RVXSTRING name;
        name.Set(("road " + std::to_string(i)).c_str());
        names.push_back(name);
    }
    std::vector<RVXSTRING> copy = names;
    names.clear();
    EXPECT_STREQ(copy[0].GetBuffer(), "road 0");
    EXPECT_STREQ(copy[39].GetBuffer(), "road 39");
}

} // namespace
