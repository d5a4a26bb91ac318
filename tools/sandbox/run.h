// Running a program in a sandbox with its serial port held open.
#pragma once

#include <string>

// Links a fresh pseudo-terminal as the sandbox's GPS port, starts program
// (a null-terminated argument vector) with K5_ROOT set to root, feeds it the
// lines of nmeaFile when one is named, passes SIGINT, SIGTERM and SIGHUP on
// to it, and returns its exit status (128 + signal when a signal ended it).
// A workDir (relative to root) is the program's working directory; empty
// keeps the caller's.
int sandbox_Run(const std::string& root, const std::string& nmeaFile, char** program,
                const std::string& workDir = "");
