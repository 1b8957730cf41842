#include "ui/component/one_line_edit.h"

#include <QValidator>

#include <algorithm>

namespace {

// Turns every line break into a blank, so a pasted text stays one line.
class LineBreaksToBlanks : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input.replace(u'\r', u' ');
        input.replace(u'\n', u' ');
        input.replace(QChar::LineSeparator, u' ');
        input.replace(QChar::ParagraphSeparator, u' ');
        return Acceptable;
    }
};

}  // namespace

OneLineEdit::OneLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new LineBreaksToBlanks(this));
    // The box's own length limit cuts texts put in by the program too; it
    // follows the text so that only typing and pasting are held to the limit.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { fitLimitTo(text.size()); });
}

void OneLineEdit::setTypingLimit(int characters)
{
    typingLimit_ = characters;
    fitLimitTo(text().size());
}

void OneLineEdit::setWholeText(const QString& text)
{
    fitLimitTo(text.size());
    setText(text);
}

void OneLineEdit::fitLimitTo(qsizetype length)
{
    if (typingLimit_ > 0)
        setMaxLength(int(std::max<qsizetype>(typingLimit_, length)));
}
