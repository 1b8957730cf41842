#include "ui/dialogs/profile_name_dialog.h"

#include "ui/display_fonts.h"
#include "ui/component/one_line_edit.h"
#include "ui/window_placement.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent)
{
    setFont(DisplayFonts::standard());
    setFixedSize(253, 99);

    nameLabel = new QLabel(this);
    nameLabel->setGeometry(8, 8, 237, 16);
    nameBox = new OneLineEdit(this);
    nameBox->setObjectName(QStringLiteral("nameBox"));
    nameBox->setGeometry(8, 26, 237, 22);
    nameLabel->setBuddy(nameBox);

    okButton = new QPushButton(this);
    okButton->setGeometry(89, 64, 75, 25);
    okButton->setDefault(true);
    cancelButton = new QPushButton(this);
    cancelButton->setGeometry(170, 64, 75, 25);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
}

void TPasswordDlg::retranslate()
{
    setWindowTitle(tr("Neues Profil"));
    nameLabel->setText(tr("Name eingeben:"));
    okButton->setText(tr("OK"));
    cancelButton->setText(tr("Abbrechen"));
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

QString TPasswordDlg::name() const { return nameBox->text(); }
