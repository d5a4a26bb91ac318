// A route file of the road program ("CAR_CURR.INI" ...): the input is the
// file. Each line gives a point when its first 99 characters start with two
// decimal 32-bit integers (blanks before each, an optional sign); every
// other line is passed over. The points read, written back and read again,
// are the same.
#include "fuzz/fuzz_support.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/tests/userdata_calls.h"

#include <cstring>
#include <optional>

namespace {

constexpr const char* kRoutes = "/mnt/SD/FuzzMap/user/routes";
// Characters past the 99th are dropped, not read as a line of their own, since expectedPoints goes
// on after the newline.
constexpr size_t kLineRoom = 99;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// One integer from *at on, as "%ld" reads it, within 32 bits.
std::optional<int32_t> integer(const std::string& text, size_t* at)
{
    // *at moves only on success, to just past the last digit, so a second call goes on from there:
    // "12-5" gives 12, then -5 with no blank between.
    size_t i = *at;
    while (i < text.size() && blank(text[i])) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') {
        return std::nullopt;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The cap of 2^40 keeps value * 10 within 64 bits however many digits follow, and still
        // lies outside 32 bits, so a capped number is refused below.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 40);
    }
    // The sign goes on before the range test, so -2147483648 is accepted and 2147483648 refused.
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    *at = i;
    return static_cast<int32_t>(value);
}

// Works out from the raw bytes, without the storage class, which points LoadModeRoute has to
// return, in file order.
std::vector<tagVERTEX> expectedPoints(const uint8_t* data, size_t size)
{
    std::vector<tagVERTEX> points;
    size_t start = 0;
    while (start < size) {
        const void* newline = std::memchr(data + start, '\n', size - start);
        const size_t end = newline != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(newline) - data) : size;
        std::string line(reinterpret_cast<const char*>(data + start), std::min(end - start, kLineRoom));
        line = line.substr(0, line.find('\0'));
        size_t at = 0;
        const std::optional<int32_t> x = integer(line, &at);
        // Text after the second integer is ignored: "3 4 abc" gives (3, 4), but "1.5 2" gives no
        // point, as y would start at ".5".
        const std::optional<int32_t> y = x ? integer(line, &at) : std::nullopt;
        if (x && y) {
            points.push_back({*x, *y});
        }
        // Without a last newline, end is size and this steps past it, which ends the loop.
        start = end + 1;
    }
    return points;
}

bool same(const std::vector<tagVERTEX>& a, const std::vector<tagVERTEX>& b)
{
    // The sizes are compared first because std::equal takes no end for b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](tagVERTEX p, tagVERTEX q) { return p.x == q.x && p.y == q.y; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    CRouteStorage& storage = *GetUserDataManager()->GetRouteStorage();
    static const bool ready = [&] {
        fuzz_WriteText(std::string(kRoutes) + "/.keep", "");
        return storage.SetFolder(kRoutes) == 1;
    }();
    fuzz_Require(ready, "the route folder is refused");
    fuzz_WriteFile(std::string(kRoutes) + "/CAR_CURR.INI", data, size);
    ud_Calls().travelMode = 3;
    // The point put in beforehand shows up a load that finds no points but leaves the vector as it
    // was.
    std::vector<tagVERTEX> points{{1, 1}};
    const int16_t result = storage.LoadModeRoute(&points);
    const std::vector<tagVERTEX> expected = expectedPoints(data, size);
    fuzz_Require(result == (expected.empty() ? 0 : 1), "the result does not say whether points were read");
    fuzz_Require(same(points, expected), "the points are not the file's");
    if (!points.empty()) {
        fuzz_Require(storage.SaveRoute("again.rte", points) == 1, "the route is not written back");
        std::vector<tagVERTEX> again;
        fuzz_Require(storage.LoadRoute("again.rte", &again) == 1 && same(again, points),
                     "the route written back reads otherwise");
    }
    return 0;
}
