/*
 * Opens the shared map once per process and points descriptor 1 at /dev/null for a QuietOutput's
 * lifetime.
 */
#include "fuzz/fuzz_road_map.h"

#include "fuzz/fuzz_support.h"
#include "platform/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

TestMap& fuzz_RoadMap()
{
    fuzz_Sandbox();
    static TestMap map(host_Path("/mnt/SD/FUZZMAP"), "/mnt/SD/FUZZMAP");
    static const bool opened = map.Open();
    fuzz_Require(opened, "the fuzz map does not open");
    return map;
}

QuietOutput::QuietOutput()
{
    std::fflush(stdout);
    saved_ = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
}

QuietOutput::~QuietOutput()
{
    // Flushed before descriptor 1 is restored, so lines still buffered go to /dev/null too.
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
}
