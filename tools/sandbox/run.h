// Running a program in a sandbox with its serial port held open.
#pragma once

#include <string>

struct SandboxRunOptions {
    // The lines of a recorded NMEA file, fed over and over ("": none).
    std::string nmeaFile;
    // The generated moving feed over the program's card (drive.h); for the
    // road program the route feed in the root (SANDBOX_ROAD_DRIVE).
    bool drive = false;
    // The program's working directory, relative to the root ("": the caller's).
    std::string workDir;
    // The program's standard output and error go into the root's
    // console.log; the terminal gets one line when the program is up and
    // the halt screen's text when a fatal code ends it.
    bool quiet = false;
    // A window program, started as WINDOW ROOT --scale N for as long as the
    // program runs; the window's end stops the program as SIGINT does.
    std::string window;
    int scale = 2;
};


// Links a fresh pseudo-terminal as the sandbox's GPS port, starts program
// (a null-terminated argument vector) with K5_ROOT set to root, feeds it
// the options' NMEA, passes the key events of the run's keypad side on to
// it with the repeats of held keys (keyrepeat.h), passes SIGINT, SIGTERM
// and SIGHUP on to it, and returns its exit status (128 + signal when a
// signal ended it).
int sandbox_Run(const std::string& root, const SandboxRunOptions& options, char** program);
