#include "tools/sim_options.h"

#include <charconv>
#include <string_view>

namespace {

template <typename T>
bool number(std::string_view text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

} // namespace

const char* simUsage()
{
    return "Usage: wx200-sim [options]\n"
           "Simulates a WM918/WX200 weather station on a serial line. Opens a pseudo-terminal\n"
           "and prints the path of its device (the end a program reads from) as the first\n"
           "line of standard output, then sends the station's five data groups: 0x8F, 0x9F,\n"
           "0xAF and 0xBF every 10 s, 0xCF every 5 s, paced like a 9600-baud line.\n"
           "\n"
           "Options:\n"
           "  --device PATH       write to this serial device instead of a new pseudo-terminal\n"
           "  --link PATH         keep a symbolic link PATH to the line (the path printed) while\n"
           "                      running, a stable name for demos and tests: made at the start\n"
           "                      (replacing an older link there, never another kind of file)\n"
           "                      and removed at the end, also after SIGTERM, SIGINT or SIGHUP\n"
           "  --speed N           simulated time runs N times faster (cadence and weather), default 1\n"
           "  --scenario FILE     hold the values of FILE fixed: \"Field=value\" lines with the\n"
           "                      names of StationReadings, e.g. OutdoorTemp=40,\n"
           "                      OutdoorTempPositive=0, Clock.Day=5, Clock.Month=3; time stamps\n"
           "                      take .Minute .Hour .Day .Month (the clock also .Second); flags\n"
           "                      0/1 or true/false; '#' starts a comment line. Clock fields not\n"
           "                      named keep running. An unknown name or a bad value is an error\n"
           "                      naming the line (exit status 2).\n"
           "  --replay FILE       send the bytes of a recording (wolkenbote --record FILE) with\n"
           "                      their pauses (divided by --speed) instead of the station's\n"
           "                      groups, then exit 0 once a reader has taken them (waiting at\n"
           "                      most 3 s). The pauses count from when a reader has taken the\n"
           "                      first chunk. Only --device, --speed and --hangup-after go with\n"
           "                      it. A bad file is an error naming the line (exit status 2).\n"
           "  --garbage N         send 0..N random non-header bytes before each group\n"
           "  --bad-checksum P    each group has probability P (0..1) of a wrong checksum\n"
           "  --split MS          send each group in two halves with MS ms between them\n"
           "  --hangup-after S    close the line (hang up) after S real seconds and exit 0\n"
           "  --count N           stop after N groups and exit 0 (after a reader has taken them,\n"
           "                      waiting at most 3 s)\n"
           "  --interval-ms A:B   instead of the station's cadence wait a random A..B ms between\n"
           "                      groups, in the order 8F CF 9F AF CF BF (0xCF twice as often)\n"
           "  --seed N            random seed, for reproducible runs\n"
           "  --log               one line per sent group on standard error, written when its\n"
           "                      last byte is out: \"<ms since start> <header in hex, e.g. CF> <ok|bad>\"\n"
           "  --help              this text\n"
           "\n"
           "The line keeps 9600 baud whatever the speed; --split, --hangup-after and\n"
           "--interval-ms count real time. Until a reader opens the device the groups wait\n"
           "there; once more than about 2 KB lie unread they are thrown away, as on a line.\n"
           "Stopped (SIGSTOP, Ctrl+Z) and continued, it goes on at the station's cadence with\n"
           "the groups due now; the ones due meanwhile are not sent. SIGTERM, SIGINT or SIGHUP\n"
           "ends the simulator cleanly. Exit status: 0 done, 1 line failure or no link,\n"
           "2 bad command line, scenario or recording.\n";
}

bool parseSimOptions(int argc, char** argv, SimOptions& o, std::string& error)
{
    // A recording is sent as it is: nothing that shapes the simulated groups
    // goes with it.
    std::string_view notWithReplay;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        static constexpr std::string_view kShaping[] = {"--scenario", "--garbage", "--bad-checksum", "--split",
                                                        "--count", "--interval-ms", "--seed", "--log"};
        for (std::string_view k : kShaping)
            if (k == arg && notWithReplay.empty())
                notWithReplay = k;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--log") {
            o.log = true;
            continue;
        }
        static constexpr std::string_view kWithValue[] = {"--device", "--link", "--speed", "--scenario", "--replay",
                                                          "--garbage", "--bad-checksum", "--split",
                                                          "--hangup-after", "--count", "--interval-ms", "--seed"};
        bool known = false;
        for (std::string_view k : kWithValue)
            known = known || k == arg;
        if (!known) {
            error = "unknown option " + std::string(arg);
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(arg);
            return false;
        }
        const std::string_view value = argv[++i];
        auto bad = [&](const char* what) {
            error = "bad value \"" + std::string(value) + "\" for " + std::string(arg) + ": " + what;
            return false;
        };

        if (arg == "--device") {
            o.device = value;
        } else if (arg == "--link") {
            if (value.empty())
                return bad("expected a file name");
            o.link = value;
        } else if (arg == "--speed") {
            if (!number(value, o.speed) || !(o.speed > 0))
                return bad("expected a number above 0");
        } else if (arg == "--scenario") {
            o.scenarioFile = value;
        } else if (arg == "--replay") {
            if (value.empty())
                return bad("expected a file name");
            o.replayFile = value;
        } else if (arg == "--garbage") {
            if (!number(value, o.garbage) || o.garbage < 0)
                return bad("expected a count of 0 or more");
        } else if (arg == "--bad-checksum") {
            if (!number(value, o.badChecksum) || o.badChecksum < 0 || o.badChecksum > 1)
                return bad("expected a probability 0..1");
        } else if (arg == "--split") {
            if (!number(value, o.splitMs) || o.splitMs < 0)
                return bad("expected milliseconds, 0 or more");
        } else if (arg == "--hangup-after") {
            if (!number(value, o.hangupAfter) || o.hangupAfter < 0)
                return bad("expected seconds, 0 or more");
        } else if (arg == "--count") {
            if (!number(value, o.count) || o.count < 0)
                return bad("expected a count of 0 or more");
        } else if (arg == "--interval-ms") {
            const auto colon = value.find(':');
            if (colon == std::string_view::npos || !number(value.substr(0, colon), o.intervalMinMs) ||
                !number(value.substr(colon + 1), o.intervalMaxMs) || o.intervalMinMs < 0 ||
                o.intervalMaxMs < o.intervalMinMs)
                return bad("expected A:B with 0 <= A <= B");
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!number(value, seed))
                return bad("expected a whole number");
            o.seed = seed;
        }
    }
    if (!o.replayFile.empty() && !notWithReplay.empty()) {
        error = std::string(notWithReplay) + " does not go with --replay (the recording is sent as it is)";
        return false;
    }
    return true;
}
