// Text fields: the layout of each type, texts formatted from values, the
// cursor's ring, the turning of characters by type driven by key sequences
// through the frame's dispatch, confirm and abort, and the drawing of the
// cells and the cursor.
#include "entry_window.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kFont = 2;      // the fixture's 6 x 11 font
constexpr uint16_t kBack = kWhite;
constexpr uint16_t kInk = kBlack;

ControlInitHead FieldHead(uint32_t attributes = WIN_TF_DEFAULT_ATTRIB)
{
    return Head(10, 10, 150, 16, attributes, kBack, kInk);
}

// One field in a window of its own.
struct OneField : OneEntry {
    // A constructor cannot return the status of Create, so it is kept in built for the tests to
    // check.
    explicit OneField(const TextFieldInit& init) : OneEntry(WK_TEXT_FIELD, Window(0, 0, 200, 40))
    {
        window.textFields.inits.assign(1, init);
        built = window.Create();
    }
    TextFieldControl& field() { return window.textFields.controls[0]; }
    KtxStatus SetText(const char* text) { return Send(WEV_SetTextString, const_cast<char*>(text)); }
    // The event gets the address of this function's own copy, which lives until Send returns.
    KtxStatus SetValue(WinValue value) { return Send(WEV_SetTextFromVal, &value); }
    KtxStatus SetCursor(int32_t position) { return SetElement(position); }
    // The maximum comes first, here and in WinLimits. For latitudes and longitudes the pair holds
    // the northern or eastern and the southern or western limit, both as positive amounts.
    KtxStatus SetLimits(double maximum, double minimum)
    {
        WinLimits limits = {maximum, minimum};
        return Send(WEV_SetLimitValues, &limits);
    }
};

class TextFields : public EntryTest {};

TEST_F(TextFields, EachTypeTakesItsLengthDecimalsLimitsAndFirstCell)
{
    // The second line holds what is asked for, the third what the field must hold after creation:
    // its length, decimals and first cursor cell.
    struct Case {
        uint8_t type;
        int32_t length, decimals, monthCode;
        int32_t n, d, cursor;
        double minimum, maximum;
    };
    // For decimal types the upper limit is the largest number that fits: 5 cells with 1 decimal
    // leave 5 - 1 - 1 = 3 integer digits, so 999.9, and 9 cells with 6 decimals leave 2, so
    // 99.999999. Integers are held to 9 digits and names to 15 characters. Positions, dates and
    // times ignore the length asked for, since their layout fixes it.
    const Case cases[] = {
        {WIN_TF_INTEGER, 4, 0, 0, 4, 0, 0, 0, 9999},
        {WIN_TF_INTEGER, 12, 0, 0, 9, 0, 0, 0, 999999999},     // the limit follows the length held
        {WIN_TF_INTEGER, 0, 0, 0, 9, 0, 0, 0, 999999999},
        {WIN_TF_NAME, 8, 0, 0, 8, 0, 0, 0, 0},
        {WIN_TF_NAME, 20, 0, 0, 15, 0, 0, 0, 0},
        {WIN_TF_LATITUDE, 3, 0, 0, 11, 0, 0, 90, 90},
        {WIN_TF_LONGITUDE, 3, 0, 0, 12, 0, 0, 180, 180},
        {WIN_TF_BEARING, 3, 0, 0, 3, 0, 0, 0, 359},
        {WIN_TF_BEARING, 5, 0, 0, 5, 1, 0, 0, 359.9},
        {WIN_TF_BEARING, 6, 0, 0, 6, 2, 0, 0, 359.99},
        {WIN_TF_BEARING, 40, 0, 0, 15, 0, 0, 0, 359},           // bounded to the text
        {WIN_TF_DECIMAL, 5, 1, 0, 5, 1, 0, 0, 999.9},
        {WIN_TF_DECIMAL_2, 6, 2, 0, 6, 2, 0, 0, 999.99},
        {WIN_TF_DECIMAL, 9, 0, 0, 9, 6, 0, 0, 99.999999},        // 0 decimals give 6
        {WIN_TF_DECIMAL, 9, 8, 0, 9, 0, 0, 0, 999999999},        // decimals not below n - 1: none
        {WIN_TF_DECIMAL, 5, 0, 0, 5, 3, 0, 0, 9.999},            // 6 would leave no integer digit
        {WIN_TF_DECIMAL, 2, 0, 0, 2, 0, 0, 0, 99},
        {WIN_TF_HALF_HOURS, 9, 0, 0, 5, 0, 3, 0, 0},
        {WIN_TF_DATE, 9, 0, 0, 8, 0, 0, 0, 0},
        {WIN_TF_DATE, 9, 0, kJanuary, 9, 0, 0, 0, 0},
        {WIN_TF_MIN_SEC, 9, 0, 0, 6, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        OneField f(Field(FieldHead(), kFont, c.type, c.length, c.decimals, c.monthCode));
        ASSERT_EQ(f.built, KTX_SUCCESS);
        const std::string what = "type " + std::to_string(c.type) + " length " + std::to_string(c.length);
        EXPECT_EQ(f.field().length, c.n) << what;
        EXPECT_EQ(f.field().decimals, c.d) << what;
        EXPECT_EQ(f.field().cursor, c.cursor) << what;
        EXPECT_EQ(f.field().drawnCursor, c.cursor) << what;
        // Limits such as 359.99 have no exact binary form, hence the tolerance.
        EXPECT_NEAR(f.field().minimum, c.minimum, 1e-9) << what;
        EXPECT_NEAR(f.field().maximum, c.maximum, 1e-9) << what;
        EXPECT_EQ(f.field().selected, 1) << what;
    }
    // Type 10 is not a known one, so creation has to fail before the field is linked into the
    // window.
    OneField unknown(Field(FieldHead(), kFont, 10, 4));
    EXPECT_EQ(unknown.built, WIN_ERR_FORMAT);
    EXPECT_EQ(unknown.window.control().firstChild, nullptr) << "a field of an unknown type joins no window";
}

TEST_F(TextFields, ValuesAreFormattedByType)
{
    struct Case {
        uint8_t type;
        int32_t length, decimals, monthCode;
        WinValue value;
        const char* text;
    };
    // Numbers are brought within the limits first, so 123456 in four digits shows 9999 and -5
    // shows 0000. Degrees are split into whole degrees and minutes: 6.5523 gives 0.5523 * 60 =
    // 33.138. Minutes that round up to 60.000 carry, which turns 46.9999999 into 47 degrees.
    // Packed values are read in pairs of digits: 150309 is day, month, year, and 134531 is hours,
    // minutes, seconds, with the seconds dropped rather than rounded. The literals are split after
    // \x7F because the digits that follow would otherwise belong to the escape.
    const Case cases[] = {
        {WIN_TF_INTEGER, 4, 0, 0, Integer(42), "0042"},
        {WIN_TF_INTEGER, 4, 0, 0, Integer(123456), "9999"},
        {WIN_TF_INTEGER, 4, 0, 0, Integer(-5), "0000"},
        {WIN_TF_NAME, 8, 0, 0, String("MARKER-NAME-LONGER"), "MARKER-NAME-LON"},
        {WIN_TF_NAME, 8, 0, 0, String(nullptr), ""},
        {WIN_TF_LATITUDE, 0, 0, 0, Number(45.5), "45\x7F" "30.000'N"},
        {WIN_TF_LATITUDE, 0, 0, 0, Number(-0.5), "00\x7F" "30.000'S"},
        {WIN_TF_LATITUDE, 0, 0, 0, Number(46.9999999), "47\x7F" "00.000'N"},
        {WIN_TF_LATITUDE, 0, 0, 0, Number(123.0), "90\x7F" "00.000'N"},
        {WIN_TF_LATITUDE, 0, 0, 0, Number(std::nan("")), "00\x7F" "00.000'N"},
        {WIN_TF_LONGITUDE, 0, 0, 0, Number(-6.5523), "006\x7F" "33.138'W"},
        {WIN_TF_LONGITUDE, 0, 0, 0, Number(179.25), "179\x7F" "15.000'E"},
        {WIN_TF_BEARING, 3, 0, 0, Number(271.6), "272"},
        {WIN_TF_BEARING, 5, 0, 0, Number(7.25), "007.3"},
        {WIN_TF_DECIMAL, 5, 1, 0, Number(12.5), "012.5"},
        {WIN_TF_DECIMAL, 5, 1, 0, Number(1234.5), "999.9"},
        {WIN_TF_DECIMAL_2, 6, 2, 0, Number(-3.0), "000.00"},
        {WIN_TF_DECIMAL, 12, 12, 0, Number(12345678901.0), "012345678901"},
        {WIN_TF_DECIMAL, 15, 2, 0, Number(1234567.891), "000001234567.89"},
        {WIN_TF_HALF_HOURS, 0, 0, 0, Number(134531), "13:45"},
        {WIN_TF_HALF_HOURS, 0, 0, 0, Number(235959), "23:59"},
        {WIN_TF_DATE, 0, 0, 0, Integer(150309), "15/03/09"},
        {WIN_TF_DATE, 0, 0, kJanuary, Integer(150309), "15 Mar 09"},
        {WIN_TF_DATE, 0, 0, kJanuary, Integer(151309), "15 --- 09"},   // no month 13
        {WIN_TF_DATE, 0, 0, kJanuary, Integer(150009), "15 --- 09"},
        {WIN_TF_DATE, 0, 0, 20, Integer(150309), "15 --- 09"},         // past the table
        {WIN_TF_DATE, 0, 0, 0, Integer(-20), "00/00/00"},
        {WIN_TF_MIN_SEC, 0, 0, 0, Number(1234), "12'34\""},
    };
    for (const Case& c : cases) {
        OneField f(Field(FieldHead(), kFont, c.type, c.length, c.decimals, c.monthCode));
        ASSERT_EQ(f.built, KTX_SUCCESS);
        // Text set directly is not checked against the type, so the same marker serves for all
        // rows and shows what the next SetValue saves.
        ASSERT_EQ(f.SetText("OLD"), KTX_SUCCESS);
        ASSERT_EQ(f.SetValue(c.value), KTX_SUCCESS) << c.text;
        EXPECT_EQ(TextOf(f.field()), c.text) << "type " << int{c.type};
        EXPECT_STREQ(f.field().saved, "OLD") << "the previous text is saved";
    }
}

TEST_F(TextFields, TheCursorSkipsTheSeparatorsOfItsRing)
{
    struct Case {
        uint8_t type;
        int32_t length, decimals, monthCode;
        int32_t from;
        char key;
        int32_t to;
    };
    // In a latitude, cells 2, 5 and 9 are separators, so the cursor goes 0, 1, 3, 4, 6, 7, 8, 10
    // and back to 0; a longitude has one more degree digit and its separators lie one cell further
    // on. A date with a month name stops once for the whole name, at cell 3, and then goes on to
    // the year at 7. The closing mark of minutes and seconds, cell 5, is skipped as well, so 4
    // leads to 0.
    const Case cases[] = {
        {WIN_TF_LATITUDE, 0, 0, 0, 1, 'R', 3},   {WIN_TF_LATITUDE, 0, 0, 0, 4, 'R', 6},
        {WIN_TF_LATITUDE, 0, 0, 0, 8, 'R', 10},  {WIN_TF_LATITUDE, 0, 0, 0, 10, 'R', 0},
        {WIN_TF_LATITUDE, 0, 0, 0, 0, 'L', 10},  {WIN_TF_LATITUDE, 0, 0, 0, 3, 'L', 1},
        {WIN_TF_LONGITUDE, 0, 0, 0, 2, 'R', 4},  {WIN_TF_LONGITUDE, 0, 0, 0, 9, 'R', 11},
        {WIN_TF_LONGITUDE, 0, 0, 0, 7, 'L', 5},  {WIN_TF_DATE, 0, 0, 0, 1, 'R', 3},
        {WIN_TF_DATE, 0, 0, 0, 4, 'R', 6},       {WIN_TF_DATE, 0, 0, 0, 7, 'R', 0},
        {WIN_TF_DATE, 0, 0, kJanuary, 1, 'R', 3}, {WIN_TF_DATE, 0, 0, kJanuary, 3, 'R', 7},
        {WIN_TF_DATE, 0, 0, kJanuary, 7, 'L', 3}, {WIN_TF_DATE, 0, 0, kJanuary, 3, 'L', 1},
        {WIN_TF_DATE, 0, 0, kJanuary, 8, 'R', 0}, {WIN_TF_MIN_SEC, 0, 0, 0, 1, 'R', 3},
        {WIN_TF_MIN_SEC, 0, 0, 0, 4, 'R', 0},    {WIN_TF_MIN_SEC, 0, 0, 0, 0, 'L', 4},
        {WIN_TF_DECIMAL, 5, 1, 0, 2, 'R', 4},    {WIN_TF_DECIMAL, 5, 1, 0, 4, 'L', 2},
        {WIN_TF_INTEGER, 3, 0, 0, 2, 'R', 0},    {WIN_TF_NAME, 4, 0, 0, 0, 'L', 3},
    };
    for (const Case& c : cases) {
        OneField f(Field(FieldHead(), kFont, c.type, c.length, c.decimals, c.monthCode));
        ASSERT_EQ(f.built, KTX_SUCCESS);
        // The cursor is placed directly, so each row tests a single step of the ring.
        ASSERT_EQ(f.SetCursor(c.from), KTX_SUCCESS);
        KeyAnswer answer{};
        ASSERT_EQ(f.Keys(std::string(1, c.key), &answer), KTX_SUCCESS);
        EXPECT_EQ(f.field().cursor, c.to) << "type " << int{c.type} << " " << c.key << " from " << c.from;
        EXPECT_EQ(answer.code, WIN_ANSWER_CHANGED);
        EXPECT_EQ(answer.value, c.to);
        // Compares addresses, not characters: the answer points to the field's own text, so it
        // changes when the field does.
        EXPECT_EQ(answer.text, f.field().text);
    }
}

TEST_F(TextFields, TheTimeCursorStaysAndAnUnselectedFieldRefusesToMove)
{
    OneField time(Field(FieldHead(), kFont, WIN_TF_HALF_HOURS));
    KeyAnswer answer{};
    // The key is accepted without an error, but the half-hour field has one cell to turn, so the
    // cursor stays at 3 and the answer keeps its initial 0.
    EXPECT_EQ(time.Send(WEV_KbdRight, nullptr, &answer), KTX_SUCCESS);
    EXPECT_EQ(time.field().cursor, 3);
    EXPECT_EQ(answer.code, 0) << "no answer";

    OneField name(Field(FieldHead(), kFont, WIN_TF_NAME, 6));
    int32_t off = 0;
    ASSERT_EQ(name.Send(WEV_Select, &off), KTX_SUCCESS);
    // The arrow keys need a selected field, while SetElement below still works on the unselected
    // one and checks the range alone: 0 to 5 for six cells.
    EXPECT_EQ(name.Send(WEV_KbdRight, nullptr, &answer), WIN_ERR_STATE);
    EXPECT_EQ(name.Send(WEV_KbdLeft, nullptr, &answer), WIN_ERR_STATE);
    EXPECT_EQ(name.field().cursor, 0);
    int32_t position = 6;
    EXPECT_EQ(name.Send(WEV_SetElement, &position), WIN_ERR_RANGE);
    position = -1;
    EXPECT_EQ(name.Send(WEV_SetElement, &position), WIN_ERR_RANGE);
    position = 5;
    ASSERT_EQ(name.Send(WEV_SetElement, &position), KTX_SUCCESS);
    int32_t read = 0;
    ASSERT_EQ(name.Send(WEV_GetElement, nullptr, &read), KTX_SUCCESS);
    EXPECT_EQ(read, 5);
}

// The key sequences of the editing cases: a start text, the cursor cell,
// the keys and the text they leave.
struct Edit {
    const char* what;
    uint8_t type;
    int32_t length, decimals, monthCode;
    // A null pointer leaves the field without a set, so its characters turn by the built-in cycle.
    const char* charSet;
    // Tells whether the maximum and minimum are sent at all; when false, they are fillers.
    bool limits;
    double maximum, minimum;
    const char* start;
    int32_t cursor;
    const char* keys;
    const char* text;
};

// Runs each edit on a fresh field, so no state passes from one row to the next. A failed ASSERT
// ends the whole table, because it returns from this function, while a failed EXPECT lets the
// remaining rows run.
void RunEdits(const std::vector<Edit>& edits)
{
    for (const Edit& e : edits) {
        OneField f(Field(FieldHead(), kFont, e.type, e.length, e.decimals, e.monthCode));
        ASSERT_EQ(f.built, KTX_SUCCESS) << e.what;
        if (e.charSet) {
            ASSERT_EQ(f.Send(WEV_SetCharSet, const_cast<char*>(e.charSet)), KTX_SUCCESS);
        }
        if (e.limits) {
            ASSERT_EQ(f.SetLimits(e.maximum, e.minimum), KTX_SUCCESS) << e.what;
        }
        // Text before cursor before keys: the keys turn the character found in the cursor's cell,
        // so both must be in place.
        ASSERT_EQ(f.SetText(e.start), KTX_SUCCESS);
        ASSERT_EQ(f.SetCursor(e.cursor), KTX_SUCCESS) << e.what;
        KeyAnswer answer{};
        ASSERT_EQ(f.Keys(e.keys, &answer), KTX_SUCCESS) << e.what;
        EXPECT_EQ(TextOf(f.field()), e.text) << e.what;
        // Expected even in rows where the text stays as it was: the code tells that a turning key
        // was handled, not that a character differs. The answer is the one left after the last
        // key.
        EXPECT_EQ(answer.code, WIN_ANSWER_CHANGED) << e.what;
        EXPECT_STREQ(answer.text, e.text) << e.what;
    }
}

constexpr double kNo = 0.0;

TEST_F(TextFields, LatitudesAndLongitudesStayWithinTheLimitOfTheirHemisphere)
{
    // A turned digit is tried against the limit. Up that passes it sets the digit to 0: 85 would
    // become 95, so it shows 05. Down that wraps to 9 goes on to the highest digit that fits: 05
    // would become 95, so it shows 85. With limits of 90 and 0 the southern half has no room, so 0
    // degrees 10 minutes may turn from S to N but not back.
    RunEdits({
        {"up past 90 degrees zeroes the digit", WIN_TF_LATITUDE, 0, 0, 0, nullptr, false, kNo, kNo,
         "85\x7F" "00.000'N", 0, "U", "05\x7F" "00.000'N"},
        {"down wraps and lowers the digit under the limit", WIN_TF_LATITUDE, 0, 0, 0, nullptr, false, kNo, kNo,
         "05\x7F" "00.000'N", 0, "D", "85\x7F" "00.000'N"},
        {"tens of minutes count to 5", WIN_TF_LATITUDE, 0, 0, 0, nullptr, false, kNo, kNo, "45\x7F" "00.000'N", 3,
         "D", "45\x7F" "50.000'N"},
        {"tens of minutes wrap up from 5", WIN_TF_LATITUDE, 0, 0, 0, nullptr, false, kNo, kNo,
         "45\x7F" "50.000'N", 3, "U", "45\x7F" "00.000'N"},
        {"nothing above 90", WIN_TF_LATITUDE, 0, 0, 0, nullptr, false, kNo, kNo, "90\x7F" "00.000'N", 4, "U",
         "90\x7F" "00.000'N"},
        {"thousandths wrap", WIN_TF_LATITUDE, 0, 0, 0, nullptr, false, kNo, kNo, "12\x7F" "34.569'S", 8, "UU",
         "12\x7F" "34.561'S"},
        {"south turns north within the northern limit", WIN_TF_LATITUDE, 0, 0, 0, nullptr, true, 90, 0,
         "00\x7F" "10.000'S", 10, "U", "00\x7F" "10.000'N"},
        {"north does not turn south past the southern limit", WIN_TF_LATITUDE, 0, 0, 0, nullptr, true, 90, 0,
         "00\x7F" "10.000'S", 10, "UD", "00\x7F" "10.000'N"},
        {"the southern limit holds in the south", WIN_TF_LATITUDE, 0, 0, 0, nullptr, true, 90, 10,
         "09\x7F" "00.000'S", 0, "U", "09\x7F" "00.000'S"},
        {"a separator does not turn", WIN_TF_LATITUDE, 0, 0, 0, nullptr, false, kNo, kNo, "45\x7F" "30.000'N", 5,
         "U", "45\x7F" "30.000'N"},
        {"longitude hundreds past 180", WIN_TF_LONGITUDE, 0, 0, 0, nullptr, false, kNo, kNo,
         "179\x7F" "00.000'E", 0, "U", "079\x7F" "00.000'E"},
        {"longitude tens of minutes", WIN_TF_LONGITUDE, 0, 0, 0, nullptr, false, kNo, kNo, "006\x7F" "33.138'W",
         4, "UUU", "006\x7F" "03.138'W"},
        {"longitude west turns east", WIN_TF_LONGITUDE, 0, 0, 0, nullptr, false, kNo, kNo, "006\x7F" "33.138'W",
         11, "U", "006\x7F" "33.138'E"},
    });
}

TEST_F(TextFields, DatesKeepTheirDaysWithinTheMonth)
{
    // Turning the month or year lowers a day that no longer exists: 31/01 becomes 28/02 in 2007
    // and 29/02 in 2008. Turning a digit of the day or month that would go too far sets that digit
    // back instead: 31/12 becomes 30/12, since there is no 32. A digit does not carry into its
    // neighbour, so the year 99 turns to 90. A month name that is not recognised allows 31 days.
    RunEdits({
        {"month up brings the day down to February's", WIN_TF_DATE, 0, 0, 0, nullptr, false, kNo, kNo, "31/01/07",
         4, "U", "28/02/07"},
        {"a leap year's February", WIN_TF_DATE, 0, 0, 0, nullptr, false, kNo, kNo, "31/01/08", 4, "U",
         "29/02/08"},
        {"the next year has no 29 February", WIN_TF_DATE, 0, 0, 0, nullptr, false, kNo, kNo, "29/02/08", 7, "U",
         "28/02/09"},
        {"days within the month", WIN_TF_DATE, 0, 0, 0, nullptr, false, kNo, kNo, "31/12/07", 1, "U",
         "30/12/07"},
        {"day tens within 30 days", WIN_TF_DATE, 0, 0, 0, nullptr, false, kNo, kNo, "29/04/07", 0, "U",
         "09/04/07"},
        {"months within 1 to 12", WIN_TF_DATE, 0, 0, 0, nullptr, false, kNo, kNo, "05/12/07", 4, "U",
         "05/10/07"},
        {"years wrap", WIN_TF_DATE, 0, 0, 0, nullptr, false, kNo, kNo, "05/12/99", 7, "U", "05/12/90"},
        {"month names step", WIN_TF_DATE, 0, 0, kJanuary, nullptr, false, kNo, kNo, "31 Jan 07", 3, "U",
         "28 Feb 07"},
        {"month names wrap down", WIN_TF_DATE, 0, 0, kJanuary, nullptr, false, kNo, kNo, "15 Jan 07", 3, "D",
         "15 Dec 07"},
        {"an unknown month goes to January", WIN_TF_DATE, 0, 0, kJanuary, nullptr, false, kNo, kNo, "15 --- 07",
         3, "U", "15 Jan 07"},
        {"an unknown month goes back to December", WIN_TF_DATE, 0, 0, kJanuary, nullptr, false, kNo, kNo,
         "31 Xyz 07", 3, "D", "31 Dec 07"},
        {"days of an unknown month", WIN_TF_DATE, 0, 0, kJanuary, nullptr, false, kNo, kNo, "30 --- 07", 1, "U",
         "31 --- 07"},
        {"the year of a named date", WIN_TF_DATE, 0, 0, kJanuary, nullptr, false, kNo, kNo, "29 Feb 08", 8, "U",
         "28 Feb 09"},
    });
}

TEST_F(TextFields, TimesAndMinutesTurnByTheirSteps)
{
    // A half-hour field adds or takes 30 minutes from the whole time and carries through midnight:
    // 23:45 becomes 00:15. In minutes and seconds each digit turns by itself, so 59 seconds become
    // 50 and the minutes do not change.
    RunEdits({
        {"half an hour up into the next day", WIN_TF_HALF_HOURS, 0, 0, 0, nullptr, false, kNo, kNo, "23:45", 3,
         "U", "00:15"},
        {"half an hour down into the day before", WIN_TF_HALF_HOURS, 0, 0, 0, nullptr, false, kNo, kNo, "00:15",
         3, "D", "23:45"},
        {"up within the hour", WIN_TF_HALF_HOURS, 0, 0, 0, nullptr, false, kNo, kNo, "07:10", 3, "U", "07:40"},
        {"only the minutes cell turns", WIN_TF_HALF_HOURS, 0, 0, 0, nullptr, false, kNo, kNo, "07:10", 0, "U",
         "07:10"},
        {"seconds within 59", WIN_TF_MIN_SEC, 0, 0, 0, nullptr, false, kNo, kNo, "12'55\"", 3, "U", "12'05\""},
        {"seconds units", WIN_TF_MIN_SEC, 0, 0, 0, nullptr, false, kNo, kNo, "12'59\"", 4, "U", "12'50\""},
        {"minutes within 99", WIN_TF_MIN_SEC, 0, 0, 0, nullptr, false, kNo, kNo, "92'00\"", 0, "U", "02'00\""},
    });
}

TEST_F(TextFields, NumbersAndNamesTurnWithinTheirLimitsAndSets)
{
    // Integer digits are tried in the whole number: with a limit of 120, 009 goes to 109, and the
    // next step would be 209, so the digit returns to 0. Decimals are held to the decimals of the
    // limit, so under 999.5 the text 012.5 turns to 012.0 although 12.6 is far below. A character
    // set is a closed ring of ranges: Z leads on to !, the last character 9 leads to A, and a
    // character outside the ranges enters at A.
    RunEdits({
        {"decimals", WIN_TF_DECIMAL, 5, 1, 0, nullptr, false, kNo, kNo, "012.5", 4, "U", "012.6"},
        {"a decimal 9 turns to 0", WIN_TF_DECIMAL, 5, 1, 0, nullptr, false, kNo, kNo, "012.9", 4, "U", "012.0"},
        {"a decimal 9 can be reached", WIN_TF_DECIMAL, 5, 1, 0, nullptr, false, kNo, kNo, "012.0", 4, "D",
         "012.9"},
        {"integer digits", WIN_TF_DECIMAL, 5, 1, 0, nullptr, false, kNo, kNo, "012.5", 0, "UU", "212.5"},
        {"the decimal point does not turn", WIN_TF_DECIMAL, 5, 1, 0, nullptr, false, kNo, kNo, "012.5", 3, "U",
         "012.5"},
        {"decimals within the limit's", WIN_TF_DECIMAL, 5, 1, 0, nullptr, true, 999.5, 0, "012.5", 4, "U",
         "012.0"},
        {"bearing hundreds within 359", WIN_TF_BEARING, 3, 0, 0, nullptr, false, kNo, kNo, "270", 0, "U", "070"},
        {"integer within the limits set", WIN_TF_INTEGER, 3, 0, 0, nullptr, true, 120, 0, "009", 0, "UU", "009"},
        {"integer below the limit", WIN_TF_INTEGER, 3, 0, 0, nullptr, true, 120, 0, "009", 0, "U", "109"},
        {"long numbers turn in 64 bits", WIN_TF_DECIMAL, 12, 12, 0, nullptr, false, kNo, kNo, "999999999999", 0,
         "D", "899999999999"},
        {"set: past Z", WIN_TF_NAME, 4, 0, 0, Dos_CharSet, false, kNo, kNo, "ZZZZ", 0, "U", "!ZZZ"},
        {"set: past 9 to the first", WIN_TF_NAME, 4, 0, 0, Dos_CharSet, false, kNo, kNo, "A9AA", 1, "U", "AAAA"},
        {"set: below A to the last", WIN_TF_NAME, 4, 0, 0, Dos_CharSet, false, kNo, kNo, "AAAA", 2, "D", "AA9A"},
        {"set: outside every range", WIN_TF_NAME, 4, 0, 0, Dos_CharSet, false, kNo, kNo, "aaaa", 3, "U", "aaaA"},
        {"set: back over a range", WIN_TF_NAME, 4, 0, 0, Dos_CharSet, false, kNo, kNo, "#AAA", 0, "D", "!AAA"},
        {"hemisphere set", WIN_TF_NAME, 1, 0, 0, HsprCharSet, false, kNo, kNo, "N", 0, "UU", "N"},
        {"cycle: z to !", WIN_TF_NAME, 4, 0, 0, nullptr, false, kNo, kNo, "zzzz", 0, "U", "!zzz"},
        {"cycle: space back to 9", WIN_TF_NAME, 4, 0, 0, nullptr, false, kNo, kNo, "A  A", 1, "D", "A9 A"},
        {"cycle: 9 to space", WIN_TF_NAME, 4, 0, 0, nullptr, false, kNo, kNo, "9AAA", 0, "U", " AAA"},
        {"cycle: degree sign to 0", WIN_TF_NAME, 4, 0, 0, nullptr, false, kNo, kNo, "\x7F" "AAA", 0, "U", "0AAA"},
        {"cycle: other bytes step", WIN_TF_NAME, 4, 0, 0, nullptr, false, kNo, kNo, "\x90" "AAA", 0, "D",
         "\x8F" "AAA"},
        {"an empty set turns as the cycle", WIN_TF_NAME, 4, 0, 0, "", false, kNo, kNo, "zzzz", 0, "U", "!zzz"},
    });
}

TEST_F(TextFields, AbortGoesBackToTheSavedText)
{
    OneField name(Field(FieldHead(), kFont, WIN_TF_NAME, 6));
    ASSERT_EQ(name.SetText("ALPHA"), KTX_SUCCESS);
    // A new text saves the one it replaces, so ALPHA is now the saved text.
    ASSERT_EQ(name.SetText("BRAVO"), KTX_SUCCESS);
    KeyAnswer answer{};
    ASSERT_EQ(name.Keys("A", &answer), KTX_SUCCESS);
    EXPECT_EQ(TextOf(name.field()), "ALPHA") << "the text shown before the last one";
    EXPECT_EQ(answer.code, WIN_ANSWER_ABORTED);
    // Up turns A into B, and confirming makes BLPHA the saved text. The two turns after it do not
    // save anything for a name, so one abort undoes both.
    ASSERT_EQ(name.Keys("UC", &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.code, WIN_ANSWER_CONFIRMED);
    ASSERT_EQ(name.Keys("UUA"), KTX_SUCCESS);
    EXPECT_EQ(TextOf(name.field()), "BLPHA") << "back to the confirmed text";
    // Room for three characters and the terminating zero.
    char buffer[4];
    ASSERT_EQ(WN_TFKbdConfirm(&name.window.frame, 0, buffer, sizeof buffer, nullptr), KTX_SUCCESS);
    EXPECT_STREQ(buffer, "BLP") << "cut to the caller's buffer";
    char whole[16];
    ASSERT_EQ(WN_TFKbdAbort(&name.window.frame, 0, whole, sizeof whole, nullptr), KTX_SUCCESS);
    EXPECT_STREQ(whole, "BLPHA");

    // Times, dates and minutes store the turned text as the saved one.
    OneField time(Field(FieldHead(), kFont, WIN_TF_HALF_HOURS));
    ASSERT_EQ(time.SetText("23:45"), KTX_SUCCESS);
    ASSERT_EQ(time.Keys("UA"), KTX_SUCCESS);
    // An abort that undid the turn would show 23:45 again.
    EXPECT_EQ(TextOf(time.field()), "00:15");
    OneField date(Field(FieldHead(), kFont, WIN_TF_DATE));
    ASSERT_EQ(date.SetText("31/01/07"), KTX_SUCCESS);
    ASSERT_EQ(date.SetCursor(4), KTX_SUCCESS);
    ASSERT_EQ(date.Keys("UA"), KTX_SUCCESS);
    EXPECT_EQ(TextOf(date.field()), "28/02/07");

    OneField longName(Field(FieldHead(), kFont, WIN_TF_NAME, 15));
    ASSERT_EQ(longName.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), KTX_SUCCESS);
    // O is the 15th letter, the most characters a text holds. A null text below empties the field
    // rather than being refused.
    EXPECT_EQ(TextOf(longName.field()), "ABCDEFGHIJKLMNO");
    ASSERT_EQ(longName.SetText(nullptr), KTX_SUCCESS);
    EXPECT_EQ(TextOf(longName.field()), "");
}

TEST_F(TextFields, LimitsAreRefusedWhereATypeHasNone)
{
    const std::pair<uint8_t, KtxStatus> cases[] = {
        {WIN_TF_INTEGER, KTX_SUCCESS},   {WIN_TF_NAME, WIN_ERR_STATE},   {WIN_TF_LATITUDE, KTX_SUCCESS},
        {WIN_TF_LONGITUDE, KTX_SUCCESS}, {WIN_TF_BEARING, KTX_SUCCESS},  {WIN_TF_DECIMAL, KTX_SUCCESS},
        {WIN_TF_HALF_HOURS, WIN_ERR_STATE}, {WIN_TF_DATE, WIN_ERR_STATE}, {WIN_TF_DECIMAL_2, KTX_SUCCESS},
        {WIN_TF_MIN_SEC, WIN_ERR_STATE},
    };
    for (auto [type, result] : cases) {
        OneField f(Field(FieldHead(), kFont, type, 5, 1));
        // Read before the attempt, to show that a refused call leaves the maximum as it was.
        const double before = f.field().maximum;
        EXPECT_EQ(f.SetLimits(50, 10), result) << int{type};
        EXPECT_EQ(f.field().maximum, result == KTX_SUCCESS ? 50 : before) << int{type};
    }
    OneField f(Field(FieldHead(), kFont, WIN_TF_NAME, 4));
    // Creation refuses an unknown type, so the field is built as a name and its type is changed
    // afterwards. That way the unknown type reaches the limits, the formatting and both kinds of
    // keys, and each must answer with the format error instead of the state error of a type
    // without limits.
    f.field().type = 12;
    EXPECT_EQ(f.SetLimits(50, 10), WIN_ERR_FORMAT);
    EXPECT_EQ(f.SetValue(Integer(1)), WIN_ERR_FORMAT);
    EXPECT_EQ(f.Keys("U"), WIN_ERR_FORMAT);
    EXPECT_EQ(f.Keys("R"), WIN_ERR_FORMAT);
}

// ---- Drawing ----

// Cell i of a field at (10, 10) in the 6 x 11 font: (11 + 9i, 11), 8 x 13;
// its character at (12 + 9i, 12).
int CellX(int i) { return 11 + 9 * i; }

// Takes window coordinates, with (x, y) as the lower left corner. Most callers pass a whole cell
// of 8 x 13.
int Count(const OneField& f, int x, int y, int w, int h, uint16_t color)
{
    int n = 0;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            n += f.window.At(i, j) == color;
        }
    }
    return n;
}

TEST_F(TextFields, TheCursorCellIsDrawnInTheCursorColours)
{
    OneField f(Field(FieldHead(), kFont, WIN_TF_LATITUDE));
    ASSERT_EQ(f.SetValue(Number(45.5)), KTX_SUCCESS);
    EXPECT_EQ(f.window.At(CellX(0), 11), kNavy) << "the cursor cell is filled";
    // The opposite corner of the cell: 11 + 7 = 18 and 11 + 13 - 1 = 23.
    EXPECT_EQ(f.window.At(CellX(0) + 7, 23), kNavy);
    // Ink is tested with a small lower bound, so the check does not depend on the exact shape of
    // the glyph.
    EXPECT_GT(Count(f, CellX(0), 11, 8, 13, kYellow), 5) << "its character in the cursor text colour";
    EXPECT_EQ(Count(f, CellX(1), 11, 8, 13, kNavy), 0);
    EXPECT_GT(Count(f, CellX(1), 11, 8, 13, kInk), 5) << "the other characters in the text colour";
    EXPECT_EQ(f.window.At(10, 10), kBack);

    ASSERT_EQ(f.Keys("R"), KTX_SUCCESS);
    EXPECT_EQ(Count(f, CellX(0), 11, 8, 13, kNavy), 0) << "the old cell is drawn back";
    EXPECT_GT(Count(f, CellX(0), 11, 8, 13, kInk), 5);
    EXPECT_EQ(f.window.At(CellX(1), 11), kNavy);
    EXPECT_EQ(f.field().drawnCursor, 1);

    // Cell 8 begins at 11 + 9 * 8 = 83 and holds the last digit of the minutes.
    ASSERT_EQ(f.SetCursor(8), KTX_SUCCESS);
    EXPECT_EQ(Count(f, CellX(1), 11, 8, 13, kNavy), 0) << "SetElement draws the old cell back too";
    EXPECT_EQ(f.window.At(CellX(8), 11), kNavy);

    int32_t off = 0, on = 1;
    ASSERT_EQ(f.Send(WEV_Select, &off), KTX_SUCCESS);
    EXPECT_EQ(Count(f, CellX(8), 11, 8, 13, kNavy), 0) << "unselected: no cursor";
    // Turning works without a selection but must not draw, so the pixels are compared as a whole
    // while the text goes from 30.000 to 30.001.
    const std::vector<uint32_t> before = f.Pixels();
    ASSERT_EQ(f.Keys("U"), KTX_SUCCESS);
    EXPECT_EQ(TextOf(f.field()), "45\x7F" "30.001'N") << "turned while unselected";
    EXPECT_TRUE(f.Pixels() == before) << "but nothing drawn";
    ASSERT_EQ(f.Send(WEV_Select, &on), KTX_SUCCESS);
    EXPECT_EQ(f.window.At(CellX(8), 11), kNavy);
}

TEST_F(TextFields, AnOutlineCursorAndItsOffsets)
{
    OneField f(Field(FieldHead(WIN_TF_OUTLINE_CURSOR), kFont, WIN_TF_INTEGER, 3));
    ASSERT_EQ(f.SetValue(Integer(808)), KTX_SUCCESS);
    EXPECT_EQ(f.window.At(CellX(0), 11), kNavy) << "the outline";
    EXPECT_EQ(f.window.At(CellX(0) + 7, 23), kNavy);
    // One pixel in from the corner at (11, 11), which tells an outline from a filled cell.
    EXPECT_EQ(f.window.At(CellX(0) + 1, 12), kBack) << "inside the outline the background";
    ASSERT_EQ(f.Keys("U"), KTX_SUCCESS);
    EXPECT_EQ(TextOf(f.field()), "908");
    EXPECT_GT(Count(f, CellX(0) + 1, 12, 6, 11, kYellow), 5) << "the new character in the cursor text colour";
    // The character has to be erased before the new one is drawn, or the remains of the 8 would
    // show under the 9.
    EXPECT_EQ(Count(f, CellX(0) + 1, 12, 6, 11, kInk), 0) << "and nothing left of the old one";

    TfOffsets offsets = {1, -1};
    ASSERT_EQ(f.Send(WEV_SetOffset, &offsets), KTX_SUCCESS);
    // The cell covered y 11 to 23 and now covers 10 to 24. Row 11, once its lower side, has become
    // part of the inside.
    EXPECT_EQ(f.window.At(CellX(0), 10), kNavy) << "the cell reaches a pixel lower";
    EXPECT_EQ(f.window.At(CellX(0), 24), kNavy) << "and a pixel higher";
    EXPECT_EQ(f.window.At(CellX(0), 25), kBack);
    EXPECT_EQ(f.window.At(CellX(0) + 1, 11), kBack) << "the outline's lower side has moved down";
}

TEST_F(TextFields, ColoursAndAttributes)
{
    OneField f(Field(FieldHead(), kFont, WIN_TF_INTEGER, 3));
    // The checks below tie slot 0 to the background, 1 to the characters and 11 to the cursor
    // cell.
    WinColorInput colors[] = {{0, kGreen}, {1, kRed}, {11, kBlack}, {12, kWhite}};
    for (WinColorInput& c : colors) {
        ASSERT_EQ(f.Send(WEV_SetColor, &c), KTX_SUCCESS);
    }
    WinColorInput wrong = {2, kBlue};
    EXPECT_EQ(f.Send(WEV_SetColor, &wrong), WIN_ERR_COLOR_SLOT);
    // New colours are stored without drawing; they appear with the next drawing, here the one
    // caused by SetValue.
    EXPECT_EQ(f.window.At(10, 10), kBack) << "no redraw";
    ASSERT_EQ(f.SetValue(Integer(7)), KTX_SUCCESS);
    EXPECT_EQ(f.window.At(10, 10), kGreen);
    EXPECT_EQ(f.window.At(CellX(0), 11), kBlack);
    EXPECT_GT(Count(f, CellX(2), 11, 8, 13, kRed), 5);

    // Bit 0x1 is not kept: the call succeeds, and the field then holds the outline bit alone.
    uint32_t attributes = WIN_TF_OUTLINE_CURSOR | 0x1;
    EXPECT_EQ(f.Send(WEV_SetAttrib, &attributes), KTX_SUCCESS) << "the dropped bit is not reported";
    EXPECT_EQ(f.field().core.attributes, WIN_TF_OUTLINE_CURSOR);
    // Changing the attributes redraws the field at once, unlike changing the colours. At this
    // pixel an outline shows the green background, and after the reset the filled cursor cell
    // shows black.
    EXPECT_EQ(f.window.At(CellX(0) + 1, 12), kGreen) << "redrawn with an outline";
    ASSERT_EQ(f.Send(WEV_ResetAttrib), KTX_SUCCESS);
    EXPECT_EQ(f.field().core.attributes, WIN_TF_DEFAULT_ATTRIB);
    EXPECT_EQ(f.window.At(CellX(0) + 1, 12), kBlack);
}


// Fields of every look, shown on the screen: toolkit-demo/text_fields.png.
TEST_F(TextFields, FieldsInTheirStates)
{
    FillFb(kBlack);
    EntryWindow w(Window(0, 60, 240, 200, 3, kGrey));
    w.AddPanel();
    // Places the rows from the top down, since y grows upwards: row 0 lies at 166 and row 6 at 166
    // - 26 * 6 = 10. With a height of 21, 5 pixels stay free between rows.
    const auto row = [](int32_t n, uint32_t attributes = WIN_TF_DEFAULT_ATTRIB) {
        return Head(10, 166 - 26 * n, 160, 21, attributes, kWhite, kBlack);
    };
    w.textFields.inits = {
        Field(row(0), kLargeFont, WIN_TF_LATITUDE),
        Field(row(1), kLargeFont, WIN_TF_LONGITUDE),
        Field(row(2, WIN_TF_OUTLINE_CURSOR), kLargeFont, WIN_TF_DATE, 0, 0, kJanuary),
        Field(row(3), kLargeFont, WIN_TF_HALF_HOURS),
        Field(row(4), kLargeFont, WIN_TF_DECIMAL, 5, 1),
        Field(row(5), kLargeFont, WIN_TF_NAME, 8),
        Field(row(6, WIN_TF_OUTLINE_CURSOR), kLargeFont, WIN_TF_MIN_SEC),
    };
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    ASSERT_EQ(WN_WinOpen(&w.frame, -1, -1, &screen), KTX_SUCCESS);
    // Passes the address of the lambda's own copy of the value, valid for the length of the call.
    const auto value = [&](int32_t index, WinValue v) { return WN_TFSetValue(&w.frame, index, &v, &screen); };
    KeyAnswer answer{};
    // 0.5085 * 60 = 30.510 minutes. Two steps to the right go from cell 0 to 1 and over the degree
    // sign to 3, where up turns the tens of minutes from 3 to 4.
    ASSERT_EQ(value(0, Number(46.5085)), KTX_SUCCESS);
    ASSERT_EQ(WN_TFKbdRight(&w.frame, 0, &answer, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TFKbdRight(&w.frame, 0, &answer, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TFKbdUp(&w.frame, 0, &answer, &screen), KTX_SUCCESS);
    EXPECT_STREQ(answer.text, "46\x7F" "40.510'N");
    ASSERT_EQ(value(1, Number(-6.5523)), KTX_SUCCESS);
    ASSERT_EQ(WN_TFSelect(&w.frame, 1, 0, &screen), KTX_SUCCESS);
    ASSERT_EQ(value(2, Integer(150309)), KTX_SUCCESS);
    // Cell 3 is the month name, so one key down takes the whole name from Mar to Feb.
    ASSERT_EQ(WN_TFSetElem(&w.frame, 2, 3, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TFKbdDown(&w.frame, 2, &answer, &screen), KTX_SUCCESS);
    EXPECT_STREQ(answer.text, "15 Feb 09");
    ASSERT_EQ(WN_TFSetTextString(&w.frame, 3, "23:45", &screen), KTX_SUCCESS);
    // No cursor is set for this field, because its first cell, 3, is the one that turns.
    ASSERT_EQ(WN_TFKbdUp(&w.frame, 3, &answer, &screen), KTX_SUCCESS);
    EXPECT_STREQ(answer.text, "00:15");
    ASSERT_EQ(value(4, Number(12.5)), KTX_SUCCESS);
    ASSERT_EQ(WN_TFSetElem(&w.frame, 4, 4, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TFSetCharSet(&w.frame, 5, Dos_CharSet, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TFSetTextString(&w.frame, 5, "MRK001", &screen), KTX_SUCCESS);
    TfOffsets taller = {2, -1};
    ASSERT_EQ(w.Send(WK_TEXT_FIELD, 5, WEV_SetOffset, &taller, nullptr, &screen), KTX_SUCCESS);
    // Cell 2 of MRK001 is the K, which the set turns to L.
    ASSERT_EQ(WN_TFSetElem(&w.frame, 5, 2, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TFKbdUp(&w.frame, 5, &answer, &screen), KTX_SUCCESS);
    EXPECT_STREQ(answer.text, "MRL001");
    ASSERT_EQ(value(6, Number(1234)), KTX_SUCCESS);
    ASSERT_EQ(WN_TFKbdRight(&w.frame, 6, &answer, &screen), KTX_SUCCESS);
    // Taken last, after the fields have been given their texts, cursors and selection on the
    // screen.
    FrameBufferScreenshot(Path("/dev/fb"), "text_fields");
}

} // namespace
