// Included first by every test source: the folder of the test's sources
// (K5_TEST_SOURCE_DIR), defined in a source the build generates.
#pragma once

const char* k5_TestSourceDir();
