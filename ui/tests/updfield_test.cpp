// Update fields: the formats and their dashes, and the drawing that removes
// the text on screen by printing it again in XOR mode.
#include "ui/wn_api.h"
#include "toolkit.h"

#include <cmath>
#include <limits>

namespace {

// Checks update fields on two levels. The format tests hand a bare control from Field() to the
// formatting functions and look only at status and text. The drawing tests put fields into a real
// window through FieldWindow, update them through the window API and compare copies of its pixels,
// often with a second window that never showed the earlier text. The control's drawn member
// matters most there: it holds the text now on screen, which the next update has to remove before
// it prints.
constexpr uint8_t kZero = WIN_UF_ZERO_FILL;
constexpr uint8_t kSpaces = 0;
const std::string kDeg(1, WIN_DEGREE_SIGN);

// Builds a control without a window. langBase defaults to 1, so in the abbreviation and language
// string formats a value v picks code 1 + v: 2 gives code 3, MARCH, shown as MAR.
UpdFieldControl Field(uint8_t format, int32_t length = 0, int32_t decimals = 0, int32_t langBase = 1)
{
    UpdFieldControl field{};
    Widget widget{};
    win_UpdFieldReset(&widget, &field);
    field.format = format;
    field.length = length;
    field.decimals = decimals;
    field.langBase = langBase;
    return field;
}

class UpdFields : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // 15 is the number of strings in the list below and has to change with it. The table
        // points into the fixture's strings member, which lives as long as the test.
        WinStringTable table = {strings.data(), 15};
        ASSERT_EQ(WN_AddLangTable(&table), KTX_SUCCESS);
    }

    // Codes 1 to 12 the months, 13 a word, 14 a string longer than a field.
    const std::vector<uint8_t> strings =
        CountedStrings({"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER",
                        "OCTOBER", "NOVEMBER", "DECEMBER", "NORTH", "SIXTEEN CHARS AB", "SE"});
};

struct FormatCase {
    const char* name;
    UpdFieldControl field;
    WinValue value;
    std::string text;
    KtxStatus status;
};

// A value out of range gives dashes in the shape of the format with WIN_BOUNDED, but the time
// format clamps: 1234567 has 123 hours and shows 99:45. An invalid date gives dashes too, with
// KTX_SUCCESS in the two all-digit date formats and WIN_BOUNDED in the one with the month name.
TEST_F(UpdFields, FormatTable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // nextafter(0.5, 1.0) is the next double above one half. Its row still expects 1/2, so
    // fractions have to be matched with a tolerance and not by equality.
    const double half = 0.5;
    // Latitude 12.9999999 has 59.999994 minutes, which round to 60.000 and carry into 13 degrees.
    // Durations and times are packed as hours, minutes, seconds: 13045 is 1:30:45 and shows hours
    // and minutes, while 3045 has no hours and shows minutes and seconds. Dates are packed as day,
    // month, year, as in 311207. The length counts the decimal point, so 6 with 2 decimals gives
    // "---.--", and dashes stop at 15: length 20 with 3 decimals gives 11 dashes, the point and 3
    // dashes.
    const FormatCase cases[] = {
        {"latitude south", Field(WIN_UF_LATITUDE), Number(-45.5), "45" + kDeg + "30.000'S", KTX_SUCCESS},
        {"latitude minutes carry", Field(WIN_UF_LATITUDE), Number(12.9999999), "13" + kDeg + "00.000'N",
         KTX_SUCCESS},
        {"latitude space fill", Field(WIN_UF_LATITUDE), Number(5.25), " 5" + kDeg + "15.000'N", KTX_SUCCESS},
        {"latitude zero fill", Field(WIN_UF_LATITUDE | kZero), Number(5.25), "05" + kDeg + "15.000'N", KTX_SUCCESS},
        {"latitude beyond 99", Field(WIN_UF_LATITUDE), Number(100.0), "--" + kDeg + "--.---'-", WIN_BOUNDED},
        {"longitude west", Field(WIN_UF_LONGITUDE), Number(-122.5), "122" + kDeg + "30.000'W", KTX_SUCCESS},
        {"longitude zero fill", Field(WIN_UF_LONGITUDE | kZero), Number(7.5), "007" + kDeg + "30.000'E",
         KTX_SUCCESS},
        {"longitude beyond 999", Field(WIN_UF_LONGITUDE), Number(1000.0), "---" + kDeg + "--.---'-", WIN_BOUNDED},
        {"integer", Field(WIN_UF_INTEGER, 4), Integer(12), "  12", KTX_SUCCESS},
        {"integer zero fill", Field(WIN_UF_INTEGER | kZero, 4), Integer(12), "0012", KTX_SUCCESS},
        {"integer negative", Field(WIN_UF_INTEGER, 4), Integer(-5), "  -5", KTX_SUCCESS},
        {"integer past its digits", Field(1, 4), Integer(12345), "----", WIN_BOUNDED},
        {"signed with decimals", Field(WIN_UF_SIGNED, 6, 2), Number(3.14159), "  3.14", KTX_SUCCESS},
        {"signed bounded", Field(WIN_UF_SIGNED, 6, 2), Number(1000.0), "---.--", WIN_BOUNDED},
        {"automatic decimals below 10", Field(WIN_UF_AUTO_DECIMALS, 4), Number(5.678), "5.68", KTX_SUCCESS},
        {"automatic decimals below 100", Field(WIN_UF_AUTO_DECIMALS, 4), Number(56.78), "56.8", KTX_SUCCESS},
        {"automatic decimals above 100", Field(WIN_UF_AUTO_DECIMALS, 4), Number(567.8), " 568", KTX_SUCCESS},
        {"automatic decimals in 3 digits", Field(WIN_UF_AUTO_DECIMALS, 3), Number(5.678), "5.7", KTX_SUCCESS},
        {"angle rounds up to 360", Field(WIN_UF_ANGLE, 3), Number(359.6), "360" + kDeg, KTX_SUCCESS},
        {"angle past 360", Field(WIN_UF_ANGLE, 3), Number(360.6), "---", WIN_BOUNDED},
        {"angle zero fill", Field(WIN_UF_ANGLE_2 | kZero, 3), Number(7.0), "007" + kDeg, KTX_SUCCESS},
        {"fraction 1/2", Field(WIN_UF_FRACTION), Number(0.5), "1/2", KTX_SUCCESS},
        {"fraction one ulp off", Field(WIN_UF_FRACTION), Number(std::nextafter(half, 1.0)), "1/2", KTX_SUCCESS},
        {"fraction 1/16", Field(WIN_UF_FRACTION), Number(0.0625), "1/16", KTX_SUCCESS},
        {"fraction up to 1/64", Field(WIN_UF_FRACTION), Number(0.01), "1/64", KTX_SUCCESS},
        {"no fraction", Field(WIN_UF_FRACTION), Number(3.7), "3", KTX_SUCCESS},
        {"string cut to 15", Field(WIN_UF_STRING), String("ABCDEFGHIJKLMNOPQRS"), "ABCDEFGHIJKLMNO", KTX_SUCCESS},
        {"no string", Field(WIN_UF_STRING), String(nullptr), "", KTX_SUCCESS},
        {"up to 999 with a decimal", Field(WIN_UF_UP_TO_999, 4), Number(45.25), "45.3", KTX_SUCCESS},
        {"up to 999 without", Field(WIN_UF_UP_TO_999, 4), Number(123.4), "123", KTX_SUCCESS},
        {"up to 999 bounded", Field(WIN_UF_UP_TO_999, 4), Number(1000.0), "----", WIN_BOUNDED},
        {"duration in hours", Field(WIN_UF_DURATION | kZero), Number(13045), "01 30", KTX_SUCCESS},
        {"duration in minutes", Field(WIN_UF_DURATION | kZero), Number(3045), "30 45", KTX_SUCCESS},
        {"duration space fill", Field(WIN_UF_DURATION), Number(13045), " 1 30", KTX_SUCCESS},
        {"duration of 99 hours", Field(WIN_UF_DURATION), Number(990000), "-- --", WIN_BOUNDED},
        {"duration of 61 minutes", Field(WIN_UF_DURATION), Number(6100), "-- --", WIN_BOUNDED},
        {"date with month name", Field(WIN_UF_DATE_MONTH_NAME), Integer(311207), "31 DEC 07", KTX_SUCCESS},
        {"date with month 13", Field(WIN_UF_DATE_MONTH_NAME), Integer(311307), "-- --- --", WIN_BOUNDED},
        {"month name missing", Field(WIN_UF_DATE_MONTH_NAME, 0, 0, 20), Integer(311207), "-- --- --", WIN_BOUNDED},
        {"time", Field(WIN_UF_TIME), Number(123456), "12:34", KTX_SUCCESS},
        {"time clamped", Field(WIN_UF_TIME), Number(1234567), "99:45", WIN_BOUNDED},
        {"two digits", Field(WIN_UF_TWO_DIGITS | kZero, 2), Integer(7), "07", KTX_SUCCESS},
        {"two digits bounded", Field(WIN_UF_TWO_DIGITS + 1, 2), Integer(100), "--", WIN_BOUNDED},
        {"abbreviation", Field(WIN_UF_LANG_ABBREVIATION), Integer(2), "MAR", KTX_SUCCESS},
        {"short abbreviation", Field(WIN_UF_LANG_ABBREVIATION), Integer(14), "SE", KTX_SUCCESS},
        {"abbreviation missing", Field(WIN_UF_LANG_ABBREVIATION, 3), Integer(40), "---", WIN_BOUNDED},
        {"up to 9999", Field(WIN_UF_UP_TO_9999, 4), Number(45.25), "45.3", KTX_SUCCESS},
        {"signed up to 999", Field(WIN_UF_SIGNED_999, 4), Number(-50.5), "-50.5", KTX_SUCCESS},
        {"language string", Field(WIN_UF_LANG_STRING), Integer(12), "NORTH", KTX_SUCCESS},
        {"language string too long", Field(WIN_UF_LANG_STRING, 4), Integer(13), "----", WIN_BOUNDED},
        {"language string missing", Field(WIN_UF_LANG_STRING, 4), Integer(-5), "----", WIN_BOUNDED},
        {"percentage", Field(WIN_UF_PERCENTAGE | kZero, 3), Integer(5), "005", KTX_SUCCESS},
        {"percentage above 100", Field(WIN_UF_PERCENTAGE, 3), Integer(101), "---", WIN_BOUNDED},
        {"east", Field(WIN_UF_EAST_WEST), Number(12.3), " 12E", KTX_SUCCESS},
        {"west with a decimal", Field(WIN_UF_EAST_WEST), Number(-5.25), "5.3W", KTX_SUCCESS},
        {"east west past 180", Field(WIN_UF_EAST_WEST), Number(181.0), "-.--", WIN_BOUNDED},
        {"four digits", Field(WIN_UF_FOUR_DIGITS, 4), Number(12.0), "  12", KTX_SUCCESS},
        {"four digits bounded", Field(WIN_UF_FOUR_DIGITS, 4), Number(10000.0), "----", WIN_BOUNDED},
        {"by size 1234", Field(WIN_UF_SIGNED_BY_SIZE, 4), Number(1234.0), "1234", KTX_SUCCESS},
        {"by size small", Field(WIN_UF_SIGNED_BY_SIZE, 4), Number(5.25), "5.3", KTX_SUCCESS},
        {"by size small negative", Field(WIN_UF_SIGNED_BY_SIZE, 4), Number(-5.25), "-5.3", KTX_SUCCESS},
        {"by size -50", Field(WIN_UF_SIGNED_BY_SIZE, 4), Number(-50.0), "-50", KTX_SUCCESS},
        {"by size bounded", Field(WIN_UF_SIGNED_BY_SIZE, 4), Number(12345.0), "----", WIN_BOUNDED},
        {"signed angle", Field(WIN_UF_SIGNED_ANGLE, 4), Number(-45.4), " -45" + kDeg, KTX_SUCCESS},
        {"signed angle past 180", Field(WIN_UF_SIGNED_ANGLE, 4), Number(-180.6), "----", WIN_BOUNDED},
        {"day month year", Field(WIN_UF_DATE_DMY), Integer(311207), "31/12/07", KTX_SUCCESS},
        {"day month year space fill", Field(WIN_UF_DATE_DMY), Integer(10203), " 1/ 2/03", KTX_SUCCESS},
        {"day month year zero fill", Field(WIN_UF_DATE_DMY | kZero), Integer(10203), "01/02/03", KTX_SUCCESS},
        {"no date", Field(WIN_UF_DATE_DMY), Integer(0), "--/--/--", KTX_SUCCESS},
        {"month day year", Field(WIN_UF_DATE_MDY), Integer(311207), "12/31/07", KTX_SUCCESS},
        {"not a date", Field(WIN_UF_DATE_MDY), Integer(320107), "--/--/--", KTX_SUCCESS},
        {"not a number", Field(WIN_UF_SIGNED, 5, 1), Number(nan), "---.-", WIN_BOUNDED},
        {"dashes bounded to 15", Field(WIN_UF_INTEGER, 20), Integer(-2000000000), "---------------", WIN_BOUNDED},
        {"dashes with decimals bounded", Field(WIN_UF_SIGNED, 20, 3), Number(nan), "-----------.---",
         WIN_BOUNDED},
    };
    for (const FormatCase& c : cases) {
        // The buffer starts with a text that no row expects, so a call that writes nothing fails
        // its row, even the one that expects an empty text. The extra char holds the terminator.
        char text[WIN_UF_TEXT_CHARS + 1] = "unchanged";
        EXPECT_EQ(win_UFFormatValue(&c.field, c.value, text), c.status) << c.name;
        EXPECT_EQ(std::string(text), c.text) << c.name;
    }
}

// Both functions have to refuse the format before they write: the buffer still reads "kept" after
// the two calls.
TEST_F(UpdFields, FormatsPast26AreRefused)
{
    char text[WIN_UF_TEXT_CHARS + 1] = "kept";
    const UpdFieldControl field = Field(WIN_UF_FORMATS);
    EXPECT_EQ(win_UFFormatValue(&field, Number(1.0), text), WIN_ERR_FORMAT);
    EXPECT_EQ(win_UFBadValueText(&field, text), WIN_ERR_FORMAT);
    EXPECT_STREQ(text, "kept");
}

// A window holding update fields over a plain background.
struct FieldWindow {
    // The records are in place before Create, because Build takes pointers into the vector. The
    // check is an EXPECT since an ASSERT expands to a return that a constructor cannot hold.
    explicit FieldWindow(std::initializer_list<UpdFieldInit> fields)
    {
        for (const UpdFieldInit& f : fields) {
            w.updFields.inits.push_back(f);
        }
        EXPECT_EQ(w.Create(), KTX_SUCCESS);
    }
    KtxStatus Update(int index, WinValue value) { return WN_UFUpdate(&w.frame, index, &value, nullptr); }
    std::vector<uint16_t> Pixels() const
    {
        std::vector<uint16_t> out;
        // Reading through At makes the result independent of how rows are stored or padded: 120 *
        // 40 = 4800 entries, comparable between windows of the same size.
        for (int y = 0; y < w.wn.height; ++y) {
            for (int x = 0; x < w.wn.width; ++x) {
                out.push_back(w.At(x, y));
            }
        }
        return out;
    }
    int Inked() const
    {
        int n = 0;
        for (uint16_t p : Pixels()) {
            // Anything but the background colour given to w below counts as ink, so the two
            // colours must stay the same.
            n += p != kGrey;
        }
        return n;
    }
    UpdFieldControl& field(int i) { return w.updFields.controls[static_cast<size_t>(i)]; }

    TestWindow w{Window(0, 0, 120, 40, 0, kGrey)};
};

using UpdFieldDrawing = UpdFields;

// Six characters wide and space filled, so 7 is drawn as five spaces and a 7. The 2 is the rack
// slot that kSmallFont names. Two such fields at x 0 and 60 fill the 120 pixels of the window
// without overlap.
UpdFieldInit Integers(int32_t x, uint32_t attributes = 0)
{
    return UpdField(Head(x, 10, 60, 14, attributes, kGrey, kBlack), 2, WIN_UF_INTEGER, 6);
}

TEST_F(UpdFieldDrawing, AnUpdateRemovesTheTextBeforeIt)
{
    FieldWindow f({Integers(4)});
    ASSERT_EQ(f.Update(0, Integer(123456)), KTX_SUCCESS);
    // Without ink the comparisons below would also hold for a window that shows nothing.
    ASSERT_GT(f.Inked(), 0);
    const std::vector<uint16_t> once = f.Pixels();
    // If the update only printed the new text, this second XOR print would cancel the first and
    // leave a blank field.
    ASSERT_EQ(f.Update(0, Integer(123456)), KTX_SUCCESS);
    EXPECT_EQ(f.Pixels(), once) << "the same text twice leaves the screen as it was";
    ASSERT_EQ(f.Update(0, Integer(7)), KTX_SUCCESS);
    EXPECT_STREQ(f.field(0).drawn, "     7");
    // Against a field that never showed the longer text.
    FieldWindow fresh({Integers(4)});
    ASSERT_EQ(fresh.Update(0, Integer(7)), KTX_SUCCESS);
    EXPECT_EQ(f.Pixels(), fresh.Pixels()) << "no trace of the longer text";
}

TEST_F(UpdFieldDrawing, DrawPrintsTheTextOnceOverTheRepaintedWindow)
{
    FieldWindow f({Integers(4)});
    ASSERT_EQ(f.Update(0, Integer(42)), KTX_SUCCESS);
    const std::vector<uint16_t> shown = f.Pixels();
    // The repaint has already wiped the old text, so drawing must print it just once. Removing it
    // first, as an update does, would make two prints that cancel each other.
    ASSERT_EQ(WN_EvDraw(&f.w.frame), KTX_SUCCESS);
    EXPECT_EQ(f.Pixels(), shown);
    ASSERT_EQ(WN_UFBadValue(&f.w.frame, 0, nullptr), KTX_SUCCESS);
    EXPECT_EQ(f.field(0).badValue, 1);
    // The dashes take the field's length of 6 and count as drawn text, so the next update removes
    // them as it would digits.
    EXPECT_STREQ(f.field(0).drawn, "------");
    ASSERT_EQ(f.Update(0, Integer(42)), KTX_SUCCESS);
    EXPECT_EQ(f.field(0).badValue, 0);
    EXPECT_EQ(f.Pixels(), shown) << "the dashes are removed again";
}

TEST_F(UpdFieldDrawing, AFailedPrintKeepsTheDrawnText)
{
    FieldWindow f({Integers(4)});
    ASSERT_EQ(f.Update(0, Integer(42)), KTX_SUCCESS);
    f.field(0).font.font = 7;    // an empty slot of the rack
    EXPECT_EQ(f.Update(0, Integer(99)), GR_ERR_STRING_KIND);
    // drawn has to describe what is on screen, and that is still 42. Had it become 99, the next
    // update would print 99 over 42 in XOR mode and leave a mixture of both.
    EXPECT_STREQ(f.field(0).drawn, "    42");
    // The removal must use the font that drew the text, or the pixels would not cancel.
    f.field(0).font.font = kSmallFont;
    ASSERT_EQ(f.Update(0, Integer(5)), KTX_SUCCESS);
    FieldWindow fresh({Integers(4)});
    ASSERT_EQ(fresh.Update(0, Integer(5)), KTX_SUCCESS);
    EXPECT_EQ(f.Pixels(), fresh.Pixels());
}

// The choice of font depends on where the text starts. The left-aligned text starts at offset 0
// and takes the alternate; the right-aligned one starts further in and keeps the small font. Each
// half of the window is compared with the window that uses the expected font there.
TEST_F(UpdFieldDrawing, TheAlternateFontServesTextsAtOffsetZero)
{
    // Left-aligned and right-aligned fields with the title font as alternate,
    // beside fields that use the title font and the small font throughout.
    FieldWindow f({Integers(0), Integers(60, WGL_ALIGN_RIGHT)});
    UpdFieldInit titleFont = Integers(0);
    titleFont.font.font = kTitleFont;
    FieldWindow big({titleFont});
    FieldWindow small({Integers(0), Integers(60, WGL_ALIGN_RIGHT)});
    int32_t alternate = kTitleFont;
    for (int i = 0; i < 2; ++i) {
        // The alternate is set before the first update, while no text is on screen that was drawn
        // in another font.
        ASSERT_EQ(f.w.Send(WK_UPD_FIELD, i, WEV_AppendFont, &alternate), KTX_SUCCESS);
        ASSERT_EQ(f.Update(i, Integer(12)), KTX_SUCCESS);
        ASSERT_EQ(small.Update(i, Integer(12)), KTX_SUCCESS);
    }
    ASSERT_EQ(big.Update(0, Integer(12)), KTX_SUCCESS);
    ASSERT_NE(big.Pixels(), small.Pixels());
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            ASSERT_EQ(f.w.At(x, y), big.w.At(x, y)) << x << "," << y;
            ASSERT_EQ(f.w.At(x + 60, y), small.w.At(x + 60, y)) << x << "," << y;
        }
    }
}

// A change of format brings its own value along. The test moves between the three date formats
// first and then tries changes that must be refused and leave the text alone.
TEST_F(UpdFieldDrawing, ChangeFormatOnlyBetweenDates)
{
    FieldWindow f({UpdField(Head(4, 10, 100, 14, 0, kGrey, kBlack), 2, WIN_UF_DATE_MONTH_NAME | kZero)});
    TestWindow& w = f.w;
    UfChangeFormat change = {Integer(311207), WIN_UF_DATE_DMY};
    ASSERT_EQ(w.Send(WK_UPD_FIELD, 0, WEV_ChangeFormat, &change), KTX_SUCCESS);
    EXPECT_STREQ(w.updFields.controls[0].text, "31/12/07");
    // The event names the bare format; the zero fill comes from the format the field had before.
    EXPECT_EQ(w.updFields.controls[0].format, WIN_UF_DATE_DMY | kZero) << "the fill bits stay";
    change.format = WIN_UF_DATE_MDY;
    ASSERT_EQ(w.Send(WK_UPD_FIELD, 0, WEV_ChangeFormat, &change), KTX_SUCCESS);
    EXPECT_STREQ(w.updFields.controls[0].text, "12/31/07");
    change = {Integer(0), WIN_UF_DATE_DMY};
    // 0 is no date, so the text turns to dashes, but the status is success, as in the "no date"
    // row of the format table.
    EXPECT_EQ(w.Send(WK_UPD_FIELD, 0, WEV_ChangeFormat, &change), KTX_SUCCESS) << "an invalid date succeeds";
    EXPECT_STREQ(w.updFields.controls[0].text, "--/--/--");
    // WIN_UF_DATE_DMY is a date format and is refused here all the same: the change just above
    // already asked for it.
    for (int32_t to : {WIN_UF_TIME, WIN_UF_DATE_DMY, 63}) {
        // The value is a valid date again, so the refusal comes from the format and not from the
        // date, and an accepted change to a date format would replace the dashes with digits.
        change = {Integer(311207), to};
        EXPECT_EQ(w.Send(WK_UPD_FIELD, 0, WEV_ChangeFormat, &change), WIN_ERR_CHANGE_FORMAT) << to;
        EXPECT_STREQ(w.updFields.controls[0].text, "--/--/--") << to;
    }
}

} // namespace
