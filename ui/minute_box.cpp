#include "ui/minute_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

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

QString notAnIntegerMessage(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

namespace {

bool isTypedNonDigit(QChar c) { return c.isPrint() && (c < QLatin1Char('0') || c > QLatin1Char('9')); }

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
    // Only printable characters are "typed"; control keys (backspace, Enter
    // for the default button, Esc, the box's own shortcuts such as Ctrl+V)
    // go through.
    const QString typed = event->text();
    const bool withShortcutKeys = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!withShortcutKeys && !typed.isEmpty()) {
        for (const QChar c : typed) {
            if (isTypedNonDigit(c)) {
                event->accept();  // dropped
                return;
            }
        }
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
