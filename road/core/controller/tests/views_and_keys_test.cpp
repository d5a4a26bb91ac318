#include "road/core/controller/tests/controller_fakes.h"
#include <gtest/gtest.h>
TEST(ControllerViews, Placeholder) { ResetFakes(); CNewRVXController c; EXPECT_EQ(c.ProcessKey(28), 0x80000000u); ReleaseFakeClock(); }
