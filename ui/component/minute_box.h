#pragma once

#include <QLineEdit>
#include <QString>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

// Timer periods are whole milliseconds in a signed 32-bit int (the timers and
// the settings file hold them so); a minute box shows them in whole minutes.
inline constexpr int MillisecondsPerMinute = 60000;
inline constexpr int MaxPeriodMinutes = std::numeric_limits<int>::max() / MillisecondsPerMinute;  // 35791

// The minutes a box shows for a period: the remainder is dropped.
QString minutesText(int periodMs);
// The period of a box's text, or nothing when the text is not a whole number
// of minutes from 0 to MaxPeriodMinutes.
std::optional<int> periodOfMinutes(const QString& text);
// What "OK" says about a text periodOfMinutes refuses: "Bitte eine Zahl ab 0
// eingeben." for a negative whole number, else "'<text>' ist kein gültiger
// Integerwert".
QString refusedMinutesMessage(const QString& text);
// "'<text>' ist kein gültiger Integerwert", for every box that wants a whole number.
QString notAnIntegerMessage(const QString& text);

// A box of whole minutes for a timer period. Typing takes the digits 0-9 and
// backspace only, whatever modifier keys are held; every other typed
// character is dropped, also one typed with Alt, AltGr or Meta. Ctrl with a
// letter is a shortcut of the box (copy, paste, undo...) and goes through.
// Pasted text is not filtered (it is checked on "OK").
class Prompter;

// What "OK" took from a minute box: its period, or nothing with the text it
// refused.
struct MinutesEntry {
    std::optional<int> period;
    QString text;
};

// Each entry's period into its setting, in turn: an entry that is no number
// says so (with `caption`) and stops there, so the periods after it stay as
// they were. False when one was refused.
bool applyMinutePeriods(std::initializer_list<std::pair<MinutesEntry, int*>> entries, Prompter& prompter,
                        const QString& caption);

class MinuteBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MinuteBox(QWidget* parent = nullptr);

    // Shows a period and remembers it, so an unchanged box can give it back
    // exactly instead of rounded to whole minutes.
    void showPeriod(int periodMs);
    // Whether the user's last edit (typing, paste, undo...) left a text other
    // than the one showPeriod put there. Texts the program sets later (an
    // empty box set to "0") do not count as the user's.
    bool changed() const { return changed_; }
    // The period the box stands for: the shown period while unchanged, else
    // its minutes x 60000; nothing when the text is no valid number.
    std::optional<int> period() const;
    // The period with the text, as "OK" takes it.
    MinutesEntry entry() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QString shownText_;
    int shownPeriod_ = 0;
    bool changed_ = false;
};
