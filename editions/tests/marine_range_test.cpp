// The marine range label: nautical miles in every distance unit, down to
// "1/64", halved with easy view.
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/info/fe_rangewin.h"

#include "ui/cl_lang.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares the range label with a table of ranges, units and easy view settings.
class MarineRange : public FrontEndTest {};

TEST_F(MarineRange, TheLabelIsInNauticalMilesDownToOneSixtyFourth)
{
    ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
    // The label is the largest power of two not above the range: 3.9 gives 2NM and 0.05 gives
    // 1/32NM. Easy view 2 halves the range first. Values above 4096 stay at 4096NM, and below 1/64
    // only the unit is left.
    const struct {
        double range;
        int32_t unit, easyView;
        const char* label;
    } cases[] = {
        {0.015625, 1, 1, "1/64NM"}, {0.0156, 1, 1, "NM"},     {0.03125, 4, 1, "1/32NM"}, {0.05, 3, 1, "1/32NM"},
        {0.5, 3, 1, "1/2NM"},       {1.0, 4, 1, "1NM"},       {2.0, 1, 2, "1NM"},        {2.0, 1, 1, "2NM"},
        {0.03125, 1, 2, "1/64NM"},  {3.9, 2, 1, "2NM"},       {4096, 4, 1, "4096NM"},    {10000, 1, 1, "4096NM"},
        {8192, 1, 2, "4096NM"},
    };
    for (const auto& c : cases) {
        char text[8] = {};
        fe_RangeLabel(c.range, c.unit, c.easyView, text);
        EXPECT_EQ(std::string(text), c.label) << c.range << " unit " << c.unit << " easy view " << c.easyView;
    }
}

} // namespace
