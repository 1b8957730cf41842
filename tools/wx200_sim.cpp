// wx200-sim: a WM918/WX200 weather station on a pseudo-terminal (or a given
// serial device), for trying the program without the hardware.
#include "platform/raw_recording.h"
#include "station/group_decoders.h"
#include "tools/scenario.h"
#include "tools/sim_options.h"
#include "tools/weather_model.h"
#include "tools/wx200_encoding.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

constexpr int64_t kNsPerByte = 1'000'000'000LL * 10 / 9600;  // start + 8 data + stop bits
constexpr std::size_t kChunk = 4;
// Unread bytes beyond this on the far end mean nobody is reading: drop them,
// as a real line would, so a reader that comes later gets fresh groups.
constexpr int kStaleBytes = 2048;
// A group this late was missed while the simulator was stopped.
constexpr int64_t kResumeAfterNs = 2'000'000'000LL;

int64_t monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// The sending end of the line: paced writes, the hang-up deadline and the
// stop signal in one place.
class Line {
public:
    Line(int64_t startNs, int64_t hangupAtNs) : startNs_(startNs), hangupAtNs_(hangupAtNs) {}
    ~Line() { closeAll(); }

    bool openPseudoTerminal(std::string& path, std::string& error)
    {
        fd_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ < 0 || grantpt(fd_) != 0 || unlockpt(fd_) != 0) {
            error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
            return false;
        }
        char name[128] = {};
        if (ptsname_r(fd_, name, sizeof name) != 0) {
            error = std::string("no name for the pseudo-terminal: ") + std::strerror(errno);
            return false;
        }
        path = name;
        // Our own hold on the far end keeps it usable for the whole run, with
        // its raw settings, whether or not a reader has it open.
        farEnd_ = ::open(name, O_RDWR | O_NOCTTY);
        if (farEnd_ < 0) {
            error = std::string("cannot open ") + name + ": " + std::strerror(errno);
            return false;
        }
        rawLine(farEnd_);
        // Never block on a full buffer: bytes nobody takes are lost.
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
        return true;
    }

    bool openDevice(const std::string& path, std::string& error)
    {
        fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY);
        if (fd_ < 0) {
            error = "cannot open " + path + ": " + std::strerror(errno);
            return false;
        }
        if (isatty(fd_))
            rawLine(fd_);
        return true;
    }

    // Sends bytes at the line's pace; false when the run must end.
    bool send(const std::vector<uint8_t>& bytes, std::size_t from, std::size_t to)
    {
        dropStaleBytes();
        for (std::size_t i = from; i < to; i += kChunk) {
            if (!waitUntil(lineFreeNs_))
                return false;
            const std::size_t n = std::min(kChunk, to - i);
            if (!writeAll(bytes.data() + i, n))
                return false;
            lineFreeNs_ = monotonicNs() + int64_t(n) * kNsPerByte;
        }
        return true;
    }

    // Sleeps until `ns` (monotonic); false on a stop signal, the hang-up time
    // or a broken line.
    bool waitUntil(int64_t ns)
    {
        for (;;) {
            if (g_stop || failed_)
                return false;
            const int64_t now = monotonicNs();
            if (hangupAtNs_ >= 0 && now >= hangupAtNs_) {
                hungUp_ = true;
                return false;
            }
            if (now >= ns)
                return true;
            int64_t until = ns;
            if (hangupAtNs_ >= 0)
                until = std::min(until, hangupAtNs_);
            const int64_t sleepNs = std::min<int64_t>(until - now, 50'000'000);
            timespec ts{time_t(sleepNs / 1'000'000'000), long(sleepNs % 1'000'000'000)};
            nanosleep(&ts, nullptr);  // a signal cuts it short
        }
    }

    // Until a reader has taken everything sent so far; false when the run
    // must end first. On a device of its own nothing tells: true at once.
    bool waitForReader()
    {
        if (!waitUntil(lineFreeNs_))
            return false;
        int queued = 0;
        while (farEnd_ >= 0 && ioctl(farEnd_, FIONREAD, &queued) == 0 && queued > 0)
            if (!waitUntil(monotonicNs() + 10'000'000))
                return false;
        return true;
    }

    // After the last group: give a reader up to `maxNs` to take what is queued,
    // since closing the line discards it, and `lookNs` to look at it.
    void drain(int64_t maxNs, int64_t lookNs = 100'000'000)
    {
        waitUntil(lineFreeNs_);
        const int64_t deadline = monotonicNs() + maxNs;
        if (farEnd_ >= 0) {
            int queued = 0;
            while (!g_stop && ioctl(farEnd_, FIONREAD, &queued) == 0 && queued > 0 && monotonicNs() < deadline)
                waitUntil(monotonicNs() + 10'000'000);
            // The reader has the bytes; let it look at them before the hang-up.
            if (!g_stop)
                waitUntil(monotonicNs() + lookNs);
        } else if (fd_ >= 0 && isatty(fd_)) {
            tcdrain(fd_);
        }
    }

    void closeAll()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (farEnd_ >= 0)
            ::close(farEnd_);
        fd_ = farEnd_ = -1;
    }

    bool hungUp() const { return hungUp_; }
    bool failed() const { return failed_; }
    int64_t msSinceStart() const { return (monotonicNs() - startNs_) / 1'000'000; }

private:
    static void rawLine(int fd)
    {
        termios tio{};
        if (tcgetattr(fd, &tio) != 0)
            return;
        cfmakeraw(&tio);
        cfsetispeed(&tio, B9600);
        cfsetospeed(&tio, B9600);
        tio.c_cflag |= CLOCAL;
        tio.c_cflag &= ~tcflag_t(CRTSCTS);  // no flow control: the station never waits
        tcsetattr(fd, TCSANOW, &tio);
    }

    void dropStaleBytes()
    {
        int queued = 0;
        if (farEnd_ >= 0 && ioctl(farEnd_, FIONREAD, &queued) == 0 && queued > kStaleBytes)
            tcflush(farEnd_, TCIFLUSH);
    }

    bool writeAll(const uint8_t* p, std::size_t n)
    {
        while (n > 0) {
            const ssize_t w = ::write(fd_, p, n);
            if (w > 0) {
                p += w;
                n -= std::size_t(w);
            } else if (w < 0 && errno == EINTR) {
                if (g_stop)
                    return false;
            } else if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EIO)) {
                return true;  // full or nobody there: the bytes are lost on the line
            } else {
                std::cerr << "wx200-sim: write failed: " << std::strerror(errno) << '\n';
                failed_ = true;
                return false;
            }
        }
        return true;
    }

    int fd_ = -1;
    int farEnd_ = -1;
    int64_t startNs_;
    int64_t hangupAtNs_;
    int64_t lineFreeNs_ = 0;
    bool hungUp_ = false;
    bool failed_ = false;
};

// The stable name of the line (--link): a symbolic link made under a
// temporary name beside it and renamed into place, so that a reader never
// finds the name missing or half made, even while an older link is replaced.
class LineLink {
public:
    LineLink() = default;
    LineLink(const LineLink&) = delete;
    LineLink& operator=(const LineLink&) = delete;
    ~LineLink() { remove(); }

    bool make(const std::string& link, const std::string& target, std::string& error)
    {
        struct stat st{};
        if (::lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
            error = link + " exists and is not a symbolic link; it is left as it is";
            return false;
        }
        const std::string temp = link + ".tmp-" + std::to_string(::getpid());
        ::unlink(temp.c_str());  // left by a simulator of the same number that was killed
        if (::symlink(target.c_str(), temp.c_str()) != 0) {
            error = "cannot make the link " + temp + ": " + std::strerror(errno);
            return false;
        }
        if (::rename(temp.c_str(), link.c_str()) != 0) {
            error = "cannot make the link " + link + ": " + std::strerror(errno);
            ::unlink(temp.c_str());
            return false;
        }
        link_ = link;
        target_ = target;
        return true;
    }

    // Only while the link still names this line: one a later simulator put
    // in its place is its own.
    void remove()
    {
        if (link_.empty())
            return;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(link_.c_str(), buf, sizeof buf);
        if (n >= 0 && std::string(buf, std::size_t(n)) == target_)
            ::unlink(link_.c_str());
        link_.clear();
    }

private:
    std::string link_;
    std::string target_;
};

// Which group comes next and when (in simulated seconds).
class Schedule {
public:
    explicit Schedule(const SimOptions& o) : options_(o) {}

    // The station: 0xCF every 5 s, the others every 10 s, spread out.
    struct Slot {
        double offset;
        uint8_t header;
    };
    static constexpr Slot kStation[] = {{0.0, 0xCF}, {1.0, 0x8F}, {2.5, 0x9F}, {5.0, 0xCF}, {6.0, 0xAF}, {8.0, 0xBF}};
    static constexpr uint8_t kMix[] = {0x8F, 0xCF, 0x9F, 0xAF, 0xCF, 0xBF};

    uint8_t header() const { return randomGaps() ? kMix[index_ % 6] : kStation[index_ % 6].header; }
    // Due time of the next group in simulated seconds (station cadence only).
    double dueSim() const { return double(index_ / 6) * 10.0 + kStation[index_ % 6].offset; }
    bool randomGaps() const { return options_.intervalMinMs >= 0; }
    void next() { ++index_; }

private:
    const SimOptions& options_;
    uint64_t index_ = 0;
};

std::vector<uint8_t> garbageBytes(std::mt19937_64& rng, int maxCount)
{
    std::vector<uint8_t> bytes;
    if (maxCount <= 0)
        return bytes;
    const int n = std::uniform_int_distribution<int>(0, maxCount)(rng);
    std::uniform_int_distribution<int> any(0, 255);
    while (int(bytes.size()) < n) {
        const auto b = uint8_t(any(rng));
        if (!isGroupHeader(b))
            bytes.push_back(b);
    }
    return bytes;
}

// Sends a recording with its pauses, divided by `speed`. The pauses count
// from when a reader has taken the first chunk: sent to nobody, the chunks
// would pile up on the line and be thrown away. False when the run ended
// before the last chunk.
bool replay(Line& line, const QList<RawChunk>& chunks, double speed)
{
    int64_t zeroNs = 0;
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        const RawChunk& chunk = chunks[i];
        if (i > 0 && !line.waitUntil(zeroNs + int64_t(double(chunk.ms - chunks[0].ms) / speed * 1e6)))
            return false;
        const std::vector<uint8_t> bytes(chunk.bytes.begin(), chunk.bytes.end());
        if (!line.send(bytes, 0, bytes.size()))
            return false;
        if (i == 0) {
            if (!line.waitForReader())
                return false;
            zeroNs = monotonicNs();
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    SimOptions options;
    std::string error;
    if (!parseSimOptions(argc, argv, options, error)) {
        std::cerr << "wx200-sim: " << error << "\n(see wx200-sim --help)\n";
        return 2;
    }
    if (options.help) {
        std::cout << simUsage();
        return 0;
    }
    Scenario scenario;
    if (!options.scenarioFile.empty() && !loadScenario(options.scenarioFile, scenario, error)) {
        std::cerr << "wx200-sim: " << error << '\n';
        return 2;
    }
    RawRecording recording;
    if (!options.replayFile.empty()) {
        QString why;
        if (!readRawRecording(QString::fromStdString(options.replayFile), recording, why)) {
            std::cerr << "wx200-sim: " << why.toStdString() << '\n';
            return 2;
        }
    }

    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);  // the terminal of a demo closed
    std::signal(SIGPIPE, SIG_IGN);

    const int64_t startNs = monotonicNs();
    const int64_t hangupAtNs = options.hangupAfter >= 0 ? startNs + int64_t(options.hangupAfter * 1e9) : -1;
    Line line(startNs, hangupAtNs);
    std::string path = options.device;
    const bool opened = options.device.empty() ? line.openPseudoTerminal(path, error)
                                               : line.openDevice(options.device, error);
    if (!opened) {
        std::cerr << "wx200-sim: " << error << '\n';
        return 1;
    }
    // Made before the path is printed: whoever reads that line finds the link.
    LineLink link;
    if (!options.link.empty() && !link.make(options.link, path, error)) {
        std::cerr << "wx200-sim: " << error << '\n';
        return 1;
    }
    std::cout << path << '\n' << std::flush;

    if (!options.replayFile.empty()) {
        // A program that polls its port once a second has seen every byte
        // before the line is gone.
        if (replay(line, recording.chunks, options.speed))
            line.drain(3'000'000'000LL, 1'500'000'000LL);
        link.remove();
        line.closeAll();
        return line.failed() ? 1 : 0;
    }

    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    std::mt19937_64 rng(seed ^ 0x5eedf00dULL);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    WeatherModel weather(seed, std::time(nullptr));
    Schedule schedule(options);

    int64_t sent = 0;
    int64_t nextDueNs = startNs;
    while (options.count < 0 || sent < options.count) {
        double simNow = 0;
        if (schedule.randomGaps()) {
            if (!line.waitUntil(nextDueNs))
                break;
            simNow = double(monotonicNs() - startNs) / 1e9 * options.speed;
        } else {
            auto dueNs = [&] { return startNs + int64_t(schedule.dueSim() / options.speed * 1e9); };
            if (!line.waitUntil(dueNs()))
                break;
            // Stopped (SIGSTOP) or suspended and now going on: a station sends
            // what is due now, not a burst of the groups it missed, with old
            // clock times, ahead of it.
            if (monotonicNs() - dueNs() > kResumeAfterNs) {
                while (dueNs() < monotonicNs())
                    schedule.next();
                continue;
            }
            simNow = schedule.dueSim();
        }

        const uint8_t header = schedule.header();
        schedule.next();
        weather.advanceTo(simNow);
        StationReadings readings = weather.readings();
        scenario.apply(readings);
        std::vector<uint8_t> group = encodeGroup(header, readings);
        const bool bad = options.badChecksum > 0 && unit(rng) < options.badChecksum;
        if (bad)
            group.back() = uint8_t(group.back() + std::uniform_int_distribution<int>(1, 255)(rng));

        const std::vector<uint8_t> garbage = garbageBytes(rng, options.garbage);
        if (!line.send(garbage, 0, garbage.size()))
            break;
        bool ok = true;
        if (options.splitMs >= 0) {
            const std::size_t half = group.size() / 2;
            ok = line.send(group, 0, half) && line.waitUntil(monotonicNs() + int64_t(options.splitMs) * 1'000'000) &&
                 line.send(group, half, group.size());
        } else {
            ok = line.send(group, 0, group.size());
        }
        if (!ok)
            break;
        if (options.log) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", header);
            std::cerr << line.msSinceStart() << ' ' << hex << ' ' << (bad ? "bad" : "ok") << ' '
                      << monotonicNs() / 1000 << std::endl;
        }
        ++sent;
        if (schedule.randomGaps()) {
            const int gap = std::uniform_int_distribution<int>(options.intervalMinMs, options.intervalMaxMs)(rng);
            nextDueNs = monotonicNs() + int64_t(gap) * 1'000'000;
        }
    }

    if (options.count >= 0 && sent >= options.count)
        line.drain(3'000'000'000LL);
    link.remove();
    line.closeAll();
    return line.failed() ? 1 : 0;
}
