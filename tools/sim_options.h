#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Command line of wx200-sim.
struct SimOptions {
    std::string device;          // empty: a new pseudo-terminal
    std::string link;            // a symbolic link to the line kept here while running; empty: none
    double speed = 1.0;          // simulated seconds per real second
    std::string scenarioFile;
    std::string replayFile;      // send this recording instead of the simulated station
    int garbage = 0;             // up to this many garbage bytes before each group
    double badChecksum = 0.0;    // probability of a wrong checksum
    int splitMs = -1;            // pause inside each group; -1: no split
    double hangupAfter = -1.0;   // real seconds; -1: never
    int64_t count = -1;          // groups to send; -1: unlimited
    int intervalMinMs = -1;      // random gaps instead of the station's cadence
    int intervalMaxMs = -1;
    std::optional<uint64_t> seed;
    bool log = false;
    bool help = false;
};

// Parses argv; false with a message in `error` for a bad command line.
bool parseSimOptions(int argc, char** argv, SimOptions& out, std::string& error);

const char* simUsage();
