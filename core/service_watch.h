#pragma once

#include <QObject>
#include <QString>
#include <functional>

class Clock;
class ServiceNotifier;
class StationCore;

// Tells the service manager how the station runs: READY once the settings
// are loaded and the link opened (or failed), WATCHDOG=1 from the poll tick
// itself at half the period the manager asked for (so a poll that stalls
// gets the service restarted), a STATUS line, and STOPPING on the way out.
class ServiceWatch : public QObject {
    Q_OBJECT
public:
    // A changed status line goes out at most this often.
    static constexpr qint64 StatusEveryMs = 5000;

    // `lastError` gives the last error said, or an empty text.
    ServiceWatch(StationCore& core, ServiceNotifier& notifier, const Clock& clock,
                 std::function<QString()> lastError, QObject* parent = nullptr);

    void ready();
    void stopping();

    // "Letzte Gruppe 16.12.2026 14:30:15, 1234 Gruppen gelesen, 2 verworfen,
    // letzter Fehler: ..."
    QString statusLine() const;
    // How often the watchdog is fed; 0 when the manager keeps none.
    qint64 pingEveryMs() const { return pingEveryMs_; }

private:
    void onPolled();
    void sendStatus(qint64 nowMs);

    StationCore& core_;
    ServiceNotifier& notifier_;
    const Clock& clock_;
    std::function<QString()> lastError_;
    qint64 pingEveryMs_ = 0;
    qint64 lastPingMs_ = 0;
    qint64 lastStatusMs_ = 0;
    QString lastStatus_;
};
