#include "tests/support/fakes.h"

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

TestContext::TestContext()
{
    ctx.serial = &serial;
    ctx.prompter = &prompter;
    ctx.clock = &clock;
    ctx.regional = &regional;
}
