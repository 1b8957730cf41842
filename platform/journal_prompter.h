#pragma once

#include "platform/prompter.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdio>

class Clock;

// Messages of the service: one line each on standard error, which the
// journal keeps, prefixed with the syslog priority it reads ("<3>" error,
// "<4>" warning, "<6>" information) and "caption: text". Nobody is there to
// answer a box, so every message is an error line, information an
// information line, and a question is answered "Abbrechen".
//
// A fault that repeats (a missing folder, every few seconds, all night) is
// written once, then at most once every ten minutes with how often it came
// meanwhile. Only a bounded number of texts is remembered for that. A fault
// about a thing (Prompter::AboutScope) is held back the same way until the
// thing is said to be back; its next fault is then a new one, written at once.
class JournalPrompter : public Prompter {
    Q_DECLARE_TR_FUNCTIONS(JournalPrompter)

public:
    enum class Priority { Error = 3, Warning = 4, Info = 6 };

    static constexpr qint64 RepeatAfterMs = 10 * 60 * 1000;
    static constexpr int MaxRemembered = 64;

    explicit JournalPrompter(const Clock& clock, std::FILE* out = stderr) : clock_(clock), out_(out) {}

    void message(const QString& text, const QString& caption) override;
    void information(const QString& text, const QString& caption) override;
    void note(const QString& text, const QString& caption) override;
    bool confirm(const QString& text, const QString& caption) override;

    // One line of the service's own; `caption` may be empty.
    void say(Priority priority, const QString& text, const QString& caption = {});
    // The same, never held back as a repeat: an answer to something the
    // user did (a reload) is said each time.
    void sayEachTime(Priority priority, const QString& text, const QString& caption = {});

    // The last error said ("caption: text"), for the service's status line.
    QString lastError() const { return lastError_; }
    // When that error last came (monotonic ms), repeats held back included.
    qint64 lastErrorMs() const { return lastErrorMs_; }
    // How many texts it remembers for holding back repeats.
    int remembered() const { return int(seen_.size()); }

private:
    struct Seen {
        qint64 writtenMs = 0;   // when it was last written
        qint64 lastSeenMs = 0;  // when it last came
        quint64 held = 0;       // how often it came since, unwritten
    };
    static QString keyOf(Priority priority, const QString& line) { return QString::number(int(priority)) + line; }
    static QString lineOf(const QString& text, const QString& caption);
    void write(Priority priority, const QString& line);
    void forgetOld(qint64 nowMs);

    const Clock& clock_;
    std::FILE* out_;
    QHash<QString, Seen> seen_;
    QHash<QString, QStringList> faultsAbout_;  // keys in seen_ of the faults said about a thing
    QString lastError_;
    qint64 lastErrorMs_ = 0;
};
