#include "tools/symbolgen/symbolgen.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolGen, ParsesATable)
{
    SymDocument doc;
    std::string error;
    ASSERT_TRUE(sym_ParseDocument("output x.cpp\ntable 60 T 24x15 12 2 pivots P\n", "x.sym", &doc, &error)) << error;
}

} // namespace
