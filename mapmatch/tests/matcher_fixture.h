// A matcher of the test's own on a network the test builds, set up as the
// activity log sets up the library.
#pragma once

#include "mapmatch/map_matcher.h"
#include "mapmatch/mapmatcherlib.h"
#include "mapmatch/tests/mm_host.h"

#include <gtest/gtest.h>

class MatcherFixture : public ::testing::Test {
protected:
    void TearDown() override { MAPMATCHERLIB_Release(); }

    // Sets the matcher up on the network as it stands.
    void Start(int16_t useCase = 0) { ConfigureMatcher(matcher_, network_, useCase); }
    int32_t Match(const tagGPSSIGNAL& fix)
    {
        info_ = Untouched();
        return matcher_.MatchGPSPosition(fix, &info_);
    }

    networkgen::Network network_;
    CMapMatcher matcher_;
    tagGPSMATCHEDINFO info_ = Untouched();
};
