#pragma once

#include <QByteArray>

// What a service tells its service manager (systemd's sd_notify): ready,
// still alive, a status line, stopping. Real: SystemdNotifier. Tests: a
// recorder, or a datagram socket of their own as NOTIFY_SOCKET.
class ServiceNotifier {
public:
    virtual ~ServiceNotifier() = default;
    // One notification, such as "READY=1" or "STATUS=...".
    virtual void notify(const QByteArray& state) = 0;
    // The watchdog period the manager asked for, in milliseconds; 0 for none.
    virtual qint64 watchdogMs() const = 0;
};

// sd_notify(3) through libsystemd. Without NOTIFY_SOCKET (not started by
// systemd) nothing is sent and there is no watchdog.
class SystemdNotifier : public ServiceNotifier {
public:
    SystemdNotifier();
    void notify(const QByteArray& state) override;
    qint64 watchdogMs() const override { return watchdogMs_; }

private:
    qint64 watchdogMs_ = 0;
};
