#pragma once

#include <QLineEdit>

// A one-line box for texts that end up as one line of "wolke.ini" (profile
// names, addresses, the subject). Enter cannot put a line break into it, and
// a text pasted with line breaks keeps them as blanks, as the file would.
//
// A typing limit holds only for what the user types or pastes: a longer text
// the program puts in (a value from the file) is shown and kept whole.
class OneLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit OneLineEdit(QWidget* parent = nullptr);

    // 0: no limit of our own.
    void setTypingLimit(int characters);
    // Shows `text` whole, even when it is longer than the typing limit.
    void setWholeText(const QString& text);

private:
    void fitLimitTo(qsizetype length);
    int typingLimit_ = 0;
};
