#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// The computer's time zone for the life of one test (TZ, as a desktop or a
// board sets it), given back afterwards.
class TimeZoneForTest {
public:
    explicit TimeZoneForTest(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneForTest()
    {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneForTest(const TimeZoneForTest&) = delete;
    TimeZoneForTest& operator=(const TimeZoneForTest&) = delete;

private:
    bool had_;
    QByteArray old_;
};
