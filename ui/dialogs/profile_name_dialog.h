#pragma once

#include "ui/component/button_row.h"

#include <QDialog>
#include <QString>

class OneLineEdit;
class QLabel;
class QPushButton;

// "Neues Profil": asks for the name of a new mail profile. Created once and
// reused; the name box keeps the name typed last time.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);

    // Shows the dialog modally, centred on the screen. True when left with "OK".
    bool execute();
    // The text of the name box.
    QString name() const;

    QLabel* nameLabel = nullptr;
    OneLineEdit* nameBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    ButtonRow buttons_;
    void retranslate();
};
