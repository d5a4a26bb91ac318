// The system-wide sync of the user-data tests: counted in ud_Calls(), not
// done, so that the tests can see which writes sync and do not wait for
// the host's disks.
#include "road/userdata/tests/userdata_calls.h"

extern "C" void sync() { ++ud_Calls().syncs; }
