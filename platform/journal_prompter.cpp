#include "platform/journal_prompter.h"

#include "platform/clock.h"

#include <algorithm>

void JournalPrompter::message(const QString& text, const QString& caption) { say(Priority::Error, text, caption); }

void JournalPrompter::information(const QString& text, const QString& caption)
{
    if (!about().isEmpty())
        for (const QString& key : faultsAbout_.take(about()))
            seen_.remove(key);
    say(Priority::Info, text, caption);
}

void JournalPrompter::note(const QString& text, const QString& caption) { say(Priority::Info, text, caption); }

bool JournalPrompter::confirm(const QString& text, const QString& caption)
{
    say(Priority::Warning, text + tr(" (ohne Antwort: Abbrechen)"), caption);
    return false;
}

QString JournalPrompter::lineOf(const QString& text, const QString& caption)
{
    QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
    // One message, one line of the journal.
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

void JournalPrompter::sayEachTime(Priority priority, const QString& text, const QString& caption)
{
    const QString line = lineOf(text, caption);
    if (priority == Priority::Error) {
        lastError_ = line;
        lastErrorMs_ = clock_.monotonicMs();
    }
    write(priority, line);
}

void JournalPrompter::say(Priority priority, const QString& text, const QString& caption)
{
    QString line = lineOf(text, caption);
    const qint64 now = clock_.monotonicMs();
    if (priority == Priority::Error) {
        lastError_ = line;
        lastErrorMs_ = now;
    }

    const QString key = keyOf(priority, line);
    if (priority == Priority::Error && !about().isEmpty()) {
        QStringList& keys = faultsAbout_[about()];
        if (!keys.contains(key))
            keys << key;
        // Texts with a time in them differ each time; the oldest are long forgotten in seen_.
        while (keys.size() > MaxRemembered)
            keys.removeFirst();
    }
    auto it = seen_.find(key);
    if (it == seen_.end()) {
        forgetOld(now);
        seen_.insert(key, Seen{now, now, 0});
        write(priority, line);
        return;
    }
    it->lastSeenMs = now;
    if (now - it->writtenMs < RepeatAfterMs) {
        ++it->held;
        return;
    }
    const quint64 held = it->held;
    it->writtenMs = now;
    it->held = 0;
    if (held > 0)
        line += tr(" (seit der letzten Meldung %1-mal wiederholt)").arg(held + 1);
    write(priority, line);
}

void JournalPrompter::write(Priority priority, const QString& line)
{
    const QByteArray bytes = QStringLiteral("<%1>").arg(int(priority)).toUtf8() + line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out_);
    std::fflush(out_);
}

void JournalPrompter::forgetOld(qint64 nowMs)
{
    if (seen_.size() < MaxRemembered)
        return;
    // Texts quiet for the whole repeat time would be written again anyway.
    seen_.removeIf([nowMs](const auto& entry) { return nowMs - entry.value().lastSeenMs >= RepeatAfterMs; });
    while (seen_.size() >= MaxRemembered) {
        auto oldest = std::min_element(seen_.begin(), seen_.end(),
                                       [](const Seen& a, const Seen& b) { return a.lastSeenMs < b.lastSeenMs; });
        seen_.erase(oldest);
    }
}
