/*
 * Asks for one line of text in a modal dialog whose widgets sit at fixed pixel positions. The
 * constructor builds them once and sets the texts through retranslate, which a language change
 * runs again. A caller runs execute and, when it returns true, reads the text with name.
 */
#include "ui/dialogs/profile_name_dialog.h"

#include "ui/component/button_row.h"

#include "ui/display_fonts.h"
#include "ui/component/one_line_edit.h"
#include "ui/window_placement.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent)
{
    setFont(DisplayFonts::standard());

    nameLabel = new QLabel(this);
    nameLabel->setGeometry(8, 8, 237, 16);
    nameBox = new OneLineEdit(this);
    nameBox->setObjectName(QStringLiteral("nameBox"));
    nameBox->setGeometry(8, 26, 237, 22);
    nameLabel->setBuddy(nameBox);

    buttons_ = ButtonRow::add(*this, QSize(253, 99), {QPoint(89, 64), QPoint(170, 64)});
    okButton = buttons_.ok;
    cancelButton = buttons_.cancel;
    // Comes last because it uses the label and the button row made above.
    retranslate();
}

void TPasswordDlg::retranslate()
{
    setWindowTitle(tr("Neues Profil"));
    nameLabel->setText(tr("Name eingeben:"));
    buttons_.retranslate();
}

void TPasswordDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

bool TPasswordDlg::execute()
{
    centreOnScreen(*this);
    // The name typed last time stays, selected, so typing replaces it.
    nameBox->selectAll();
    nameBox->setFocus();
    return exec() == QDialog::Accepted;
}

// Returns what stands in the box even after a cancel, so the result of execute has to be looked at
// first.
QString TPasswordDlg::name() const { return nameBox->text(); }
