#include "tests/support/fakes.h"

#include "core/station_core.h"
#include "reports/report_writer.h"

bool FakeSerialPort::open()
{
    ++openCount;
    open_ = openSucceeds;
    return open_;
}

bool FakeSerialPort::readByte(uint8_t& b)
{
    if (!open_ || bytes.empty())
        return false;
    b = bytes.front();
    bytes.pop_front();
    return true;
}

bool FakeSerialPort::setPortName(const QString& n)
{
    if (n == name)
        return true;
    name = n;
    if (open_) {
        close();
        return open();
    }
    return true;
}

void FakeSerialPort::push(const QByteArray& data)
{
    for (char c : data)
        bytes.push_back(static_cast<uint8_t>(c));
    emit received();
}

void FakeSerialPort::push(const std::vector<uint8_t>& data)
{
    bytes.insert(bytes.end(), data.begin(), data.end());
    emit received();
}

std::unique_ptr<StationCore> TestContext::makeCore()
{
    return std::make_unique<StationCore>(records, otherSerial ? *otherSerial : serial,
                                         otherPrompter ? *otherPrompter : prompter, clock, regional, printer, mqtt);
}

std::unique_ptr<ReportWriter> TestContext::makeReportWriter()
{
    return std::make_unique<ReportWriter>(records.readings, records.settings.values(), records.Places,
                                          otherPrompter ? *otherPrompter : prompter, clock, regional, printer);
}

OutputContext TestContext::outputContext()
{
    return OutputContext{records.readings, records.settings.values(), records.Places,
                         otherPrompter ? *otherPrompter : prompter, clock, regional};
}

StationCoreTestAccess::Parts StationCoreTestAccess::of(StationCore& core)
{
    return Parts{core.Timer1,   core.minutencount, core.importtimer, core.readtimer,
                 core.logtimer, core.link,         core.reports,     core.mqtt};
}
