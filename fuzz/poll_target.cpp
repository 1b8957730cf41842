// The station byte stream through the real poll and the five decoders.
//
// The first input byte sets how many bytes arrive per 100 ms tick (so groups
// arrive whole, in parts, or too slowly and are cut); the rest is the stream.
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/serial_port.h"
#include "station/group_decoders.h"
#include "station/station_link.h"

#include <QCoreApplication>

#include <deque>
#include <numeric>
#include <vector>

namespace {

class StreamPort : public SerialPort {
public:
    bool open() override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool readByte(uint8_t& b) override
    {
        if (!open_ || waiting.empty())
            return false;
        b = waiting.front();
        waiting.pop_front();
        taken.push_back(b);
        return true;
    }
    qint64 bytesWaiting() const override { return open_ ? qint64(waiting.size()) : 0; }
    QString portName() const override { return QStringLiteral("COM2"); }
    bool setPortName(const QString&) override { return true; }
    Setup setup() const override { return {}; }
    bool applySetup(const Setup&) override { return true; }

    std::deque<uint8_t> waiting;
    std::vector<uint8_t> taken;  // what the poll read in the current tick

private:
    bool open_ = false;
};

class SilentPrompter : public Prompter {
public:
    void message(const QString&, const QString&) override {}
    bool confirm(const QString&, const QString&) override { return false; }
};

class TickClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 5), QTime(14, 30)).addMSecs(ms); }
    qint64 monotonicMs() const override { return ms; }
    qint64 ms = 1000;
};

// A whole group with a good checksum: header, its data bytes, the sum.
bool isGoodGroup(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty() || !isGroupHeader(bytes[0]))
        return false;
    const size_t length = 1 + size_t(groupDataLength(bytes[0]));
    if (bytes.size() != length)
        return false;
    const uint8_t sum = std::accumulate(bytes.begin(), bytes.end() - 1, uint8_t(0),
                                        [](uint8_t a, uint8_t b) { return uint8_t(a + b); });
    return sum == bytes.back();
}

}  // namespace

void fuzzPoll(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    ensureFuzzApplication();
    const size_t perTick = size_t(data[0] % 48) + 1;
    const std::vector<uint8_t> stream(data + 1, data + size);

    StationReadings readings;
    LinkState link;
    StreamPort port;
    SilentPrompter prompter;
    TickClock clock;
    int refreshes = 0;
    StationLink::Hooks hooks;
    hooks.refreshDisplay = [&] { ++refreshes; };
    StationLink poll(readings, link, port, prompter, clock, hooks);
    poll.toggleActive();
    FUZZ_CHECK(poll.active(), "the link did not come up");

    size_t sent = 0;
    std::vector<uint8_t> attempt;  // a header and what was read after it, until decoded or dropped
    // Every byte is taken one a tick at worst; a cut group waits 5 ticks.
    const size_t tickLimit = stream.size() * 7 + 20;
    for (size_t tick = 0; tick < tickLimit; ++tick) {
        const size_t now = std::min(perTick, stream.size() - sent);
        port.waiting.insert(port.waiting.end(), stream.begin() + qsizetype(sent), stream.begin() + qsizetype(sent + now));
        sent += now;

        const StationReadings before = readings;
        const uint64_t decodedBefore = poll.groupsDecoded();
        const int refreshesBefore = refreshes;
        port.taken.clear();
        poll.poll();
        clock.ms += 100;
        attempt.insert(attempt.end(), port.taken.begin(), port.taken.end());

        FUZZ_CHECK(poll.groupsDecoded() - decodedBefore <= 1, "more than one group in one tick");
        FUZZ_CHECK(refreshes - refreshesBefore <= 1, "more than one refresh in one tick");
        const bool finished = refreshes != refreshesBefore;  // a group was decoded or dropped
        const bool good = finished && isGoodGroup(attempt);
        FUZZ_CHECK(readings == before || good, "readings changed without a whole group with a good checksum");
        if (good)
            FUZZ_CHECK(readings.GroupReceived[size_t((attempt[0] >> 4) - 8)], "a good group was not taken");
        if (finished || (!attempt.empty() && !isGroupHeader(attempt[0])))
            attempt.clear();

        if (sent == stream.size() && port.waiting.empty() && attempt.empty())
            break;
    }
    FUZZ_CHECK(sent == stream.size() && port.waiting.empty(), "the stream did not drain");
}
