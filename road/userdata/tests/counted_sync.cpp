// The system-wide sync of the user-data tests: counted in ud_Calls(), not
// done, so that the tests can see which writes sync and do not wait for
// the host's disks; a file's sync (which the writer's hooks stand for in
// the power-cut tests) is not done either.
#include "road/userdata/tests/userdata_calls.h"

extern "C" void sync() { ++ud_Calls().syncs; }
extern "C" int fsync(int) { return 0; }
