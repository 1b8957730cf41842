#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TForm1;
class Tordner;

// What the settings dialogs share. Each opening fills the controls from the
// current settings; "OK" copies them back, "Abbrechen" and Esc apply nothing.
// Dialogs are children of the main window and are created once.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The menu command: fill, show modally, and on "OK" apply.
    void execute();

    QPushButton* okButton = nullptr;      // "OK", the default button
    QPushButton* cancelButton = nullptr;  // "Abbrechen", also Esc

protected:
    // A fixed-size dialog with that client area; OK and Abbrechen at the
    // bottom right.
    SettingsDialog(TForm1& form, Tordner& chooser, const QString& caption, int width, int height);

    // On every opening, before the dialog shows.
    virtual void fillControls() = 0;
    // After "OK", with the dialog already closed.
    virtual void applyControls() = 0;
    // Where the dialog appears on each opening: centred on the desktop
    // unless a dialog says otherwise.
    virtual void place();

    // A folder label and its "Durchsuchen..." button in one row of `parent`.
    QLabel* addFolderRow(QWidget* parent, int x, int y, int labelWidth, QPushButton** browse);

    TForm1& form_;
    Tordner& chooser_;
};
