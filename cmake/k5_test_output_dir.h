// The folder of the build tree where a test writes the pictures to be
// looked at and those that differ from their references
// (K5_TEST_OUTPUT_DIR): the build folder of its test program, whatever the
// working directory is; defined in the source the build generates for each
// test program.
#pragma once

const char* k5_TestOutputDir();

#define K5_TEST_OUTPUT_DIR k5_TestOutputDir()
