#include "ui/component/minute_box.h"

#include "platform/prompter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>

#include <algorithm>

QString minutesText(int periodMs) { return QString::number(periodMs / MillisecondsPerMinute); }

std::optional<int> periodOfMinutes(const QString& text)
{
    bool ok = false;
    const int minutes = text.toInt(&ok);
    // A negative period makes no sense for a timer; it counts as no number.
    if (!ok || minutes < 0 || minutes > MaxPeriodMinutes)
        return std::nullopt;
    return minutes * MillisecondsPerMinute;
}

QString refusedMinutesMessage(const QString& text)
{
    // A minus and digits, however many: a whole number, just not one of ours.
    static const QRegularExpression negative(QStringLiteral("^-[0-9]*[1-9][0-9]*$"));
    if (negative.match(text.trimmed()).hasMatch())
        return QCoreApplication::translate("MinuteBox", "Bitte eine Zahl ab 0 eingeben.");
    return notAnIntegerMessage(text);
}

QString notAnIntegerMessage(const QString& text)
{
    return QCoreApplication::translate("MinuteBox", "'%1' ist kein gültiger Integerwert").arg(text);
}

bool applyMinutePeriods(std::initializer_list<std::pair<MinutesEntry, int*>> entries, Prompter& prompter,
                        const QString& caption)
{
    for (const auto& [entry, period] : entries) {
        if (!entry.period) {
            prompter.message(refusedMinutesMessage(entry.text), caption);
            return false;
        }
        *period = *entry.period;
    }
    return true;
}

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isTypedNonDigit(QChar c) { return c.isPrint() && !isDigit(c); }

}  // namespace

MinuteBox::MinuteBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& now) { changed_ = now != shownText_; });
}

void MinuteBox::showPeriod(int periodMs)
{
    shownPeriod_ = periodMs;
    shownText_ = minutesText(periodMs);
    setText(shownText_);
    changed_ = false;
}

std::optional<int> MinuteBox::period() const
{
    if (!changed_)
        return shownPeriod_;
    return periodOfMinutes(text());
}

void MinuteBox::keyPressEvent(QKeyEvent* event)
{
    constexpr Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString typed = event->text();
    const bool digits = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), isDigit);
    if (digits || event->key() == Qt::Key_Backspace) {
        // Held modifiers would make the line edit take a digit as a shortcut
        // (Ctrl) or Backspace as a word deletion; here they are the plain keys.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~held, typed, event->isAutoRepeat(),
                        ushort(event->count()));
        QLineEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    // Ctrl alone (with or without Shift) never types a character: those are
    // the box's shortcuts. Every other key with a printable character is
    // typing, with Alt, AltGr (Ctrl+Alt) or Meta held as well. Keys without
    // one (Enter for the default button, Esc, the arrows) go through.
    const bool shortcut = (event->modifiers() & held) == Qt::ControlModifier;
    if (!shortcut && std::any_of(typed.begin(), typed.end(), isTypedNonDigit)) {
        event->accept();  // dropped
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MinuteBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Characters composed by an input method are typed characters too.
    for (const QChar c : event->commitString()) {
        if (isTypedNonDigit(c)) {
            event->setCommitString(QString());
            break;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

MinutesEntry MinuteBox::entry() const { return {period(), text()}; }
