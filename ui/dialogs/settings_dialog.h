#pragma once

#include "ui/component/button_row.h"

#include <QDialog>
#include <QList>
#include <QString>

class Prompter;
class QLabel;
class QPushButton;
class Tordner;

// What the settings dialogs share. Each takes the values it edits, shows them,
// and on "OK" hands the edited values back for the caller to apply;
// "Abbrechen" and Esc give nothing. Dialogs are children of the main window
// and are created once.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* okButton = nullptr;      // "OK", the default button
    QPushButton* cancelButton = nullptr;  // "Abbrechen", also Esc

protected:
    // A fixed-size dialog with that client area; OK and Abbrechen at the
    // bottom right. "Durchsuchen..." opens `chooser`; what goes wrong there
    // is said through `prompter`.
    SettingsDialog(QWidget* parent, Tordner& chooser, Prompter& prompter, int width, int height);

    // Sets the texts in the current language: here the buttons, in each
    // dialog its caption and captions (after calling this one). Each dialog
    // calls it at the end of its constructor; a language switch calls it again.
    virtual void retranslate();
    void changeEvent(QEvent* event) override;

    // Shows the filled dialog modally where place() says; true on "OK".
    bool run();
    // Where the dialog appears on each opening: centred on the desktop
    // unless a dialog says otherwise.
    virtual void place();

    // A folder label and its "Durchsuchen..." button in one row of `parent`.
    QLabel* addFolderRow(QWidget* parent, int x, int y, int labelWidth, QPushButton** browse);

    Tordner& chooser_;
    Prompter& prompter_;

private:
    ButtonRow buttons_;
    QList<QPushButton*> browseButtons_;
};
