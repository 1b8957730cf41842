#include "platform/service_notifier.h"

#ifdef Q_OS_WIN
// No systemd on Windows; the service is Linux only and nothing listens.
SystemdNotifier::SystemdNotifier() = default;
void SystemdNotifier::notify(const QByteArray&) {}
#else
#include <systemd/sd-daemon.h>

SystemdNotifier::SystemdNotifier()
{
    uint64_t usec = 0;
    // Also checks WATCHDOG_PID: a watchdog meant for another process is none.
    if (sd_watchdog_enabled(0, &usec) > 0)
        watchdogMs_ = qint64(usec / 1000);
}

void SystemdNotifier::notify(const QByteArray& state)
{
    // A manager that does not listen is no reason to stop reading the station.
    sd_notify(0, state.constData());
}
#endif
