/*
 * Gives the settings dialogs their shared frame: the OK and cancel buttons, folder rows with a
 * browse button, modal display and renewed texts on a language change. A derived dialog adds its
 * widgets in its constructor, fills them, and calls run. Browse buttons are remembered as they are
 * added, so retranslate can reach them all.
 */
#include "ui/dialogs/settings_dialog.h"

#include "ui/component/button_row.h"

#include "ui/window_placement.h"
#include "ui/display_fonts.h"
#include "ui/dialogs/folder_chooser.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QPushButton>

namespace {

constexpr int Margin = 8;

// A folder label shows the end of a long path, where the folder's own name
// stands, and the whole path as its tool tip. text() is always the whole path.
class FolderLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        // Leaves 3 pixels free on each side, and the text is shortened to this same width, so the
        // two have to stay together.
        const QRect area = contentsRect().adjusted(3, 0, -3, 0);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideLeft, area.width()));
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
            // Marks the event as handled, so QLabel does not also deal with the tool tip.
            return true;
        }
        return QLabel::event(e);
    }
};

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent, Tordner& chooser, Prompter& prompter, int width, int height)
    : QDialog(parent), chooser_(chooser), prompter_(prompter)
{
    setFont(DisplayFonts::standard());
    // The buttons in the bottom right corner.
    const int y = height - Margin - ButtonRow::ButtonSize.height();
    // One button and the gap to its right: OK starts two steps from the right edge and Cancel one,
    // which leaves a margin after Cancel.
    const int step = ButtonRow::ButtonSize.width() + Margin;
    buttons_ = ButtonRow::add(*this, QSize(width, height),
                              {QPoint(width - 2 * step, y), QPoint(width - step, y), ButtonRow::Tab::OkFirst,
                               ButtonRow::Enter::AlwaysOk});
    okButton = buttons_.ok;
    cancelButton = buttons_.cancel;
    // Named in full because a virtual call in a constructor does not reach a derived class; each
    // dialog calls its own version later.
    SettingsDialog::retranslate();
}

void SettingsDialog::retranslate()
{
    buttons_.retranslate();
    for (QPushButton* button : browseButtons_)
        button->setText(tr("Durchsuchen..."));
}

void SettingsDialog::changeEvent(QEvent* event)
{
    // Here the call is virtual, so the derived dialog's captions are renewed too.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

bool SettingsDialog::run()
{
    place();
    return exec() == QDialog::Accepted;
}

void SettingsDialog::place() { centreOnScreen(*this); }

QLabel* SettingsDialog::addFolderRow(QWidget* parent, int x, int y, int labelWidth, QPushButton** browse)
{
    auto* label = new FolderLabel(parent);
    label->setGeometry(x, y, labelWidth, 21);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* button = new QPushButton(tr("Durchsuchen..."), parent);
    browseButtons_.push_back(button);
    button->setGeometry(x + labelWidth + 6, y - 1, 84, 23);
    // Keeps Enter from pressing the browse button when it has the focus.
    button->setAutoDefault(false);
    // The label is both the start and the target of the choice, so edit() later reads the folder
    // from its text.
    connect(button, &QPushButton::clicked, this, [this, label] { browseForFolder(*label, chooser_, prompter_); });
    *browse = button;
    return label;
}
