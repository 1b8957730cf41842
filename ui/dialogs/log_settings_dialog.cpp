/*
 * Edits the weather log's folder, the rhythm of new log files and the minutes between snapshots.
 * The constructor builds the controls; edit() loads the given values into them, runs the dialog
 * and returns what they then hold, or nothing when run() reports false. The button group ties the
 * three options to the numbers 0 to 2 that the values carry.
 */
#include "ui/dialogs/log_settings_dialog.h"


#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

Tlogprop::Tlogprop(QWidget* parent, Tordner& chooser, Prompter& prompter)
    : SettingsDialog(parent, chooser, prompter, 354, 182)
{
    folderFrame = new QGroupBox(this);
    folderFrame->setGeometry(8, 8, 338, 58);
    logFolder = addFolderRow(folderFrame, 10, 26, 232, &logBrowse);

    newFileChoice = new QGroupBox(this);
    newFileChoice->setGeometry(8, 74, 150, 100);
    newFileGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        newFileOption[i] = new QRadioButton(newFileChoice);
        newFileOption[i]->setGeometry(10, 24 + 22 * i, 130, 20);
        // The id equals the stored period number, so checkedId() needs no lookup.
        newFileGroup_->addButton(newFileOption[i], i);
    }

    everyLabel_ = new QLabel(this);
    everyLabel_->setGeometry(170, 84, 68, 21);
    logMinutes = new MinuteBox(this);
    logMinutes->setGeometry(240, 84, 45, 21);
    minutesLabel_ = new QLabel(this);
    minutesLabel_->setGeometry(291, 84, 55, 21);
    retranslate();
}

void Tlogprop::retranslate()
{
    SettingsDialog::retranslate();
    setWindowTitle(tr("Wetterlog Einstellungen"));
    folderFrame->setTitle(tr("Ordner für Wetterlog"));
    newFileChoice->setTitle(tr("Neue Datei erstellen"));
    newFileOption[0]->setText(tr("täglich"));
    newFileOption[1]->setText(tr("wöchentlich"));
    newFileOption[2]->setText(tr("monatlich"));
    //: Stands before the minute box: "Snapshot alle [5] Minuten."
    everyLabel_->setText(tr("Snapshot alle"));
    minutesLabel_->setText(tr("Minuten."));
}

// QButtonGroup reports -1 when no option is selected.
int Tlogprop::newFileIndex() const { return newFileGroup_->checkedId(); }

std::optional<Tlogprop::Edited> Tlogprop::edit(const Values& values)
{
    logFolder->setText(values.logFolder);
    // A value outside the three options selects none, as the file had it.
    if (values.newFilePeriod < 3) {
        newFileOption[values.newFilePeriod]->setChecked(true);
    } else if (QAbstractButton* checked = newFileGroup_->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // this one step.
        newFileGroup_->setExclusive(false);
        checked->setChecked(false);
        newFileGroup_->setExclusive(true);
    }
    logMinutes->showPeriod(values.logPeriodMs);
    logMinutes->setFocus();
    if (!run())
        return std::nullopt;
    Edited e{logFolder->text(), std::nullopt, logMinutes->entry()};
    // A loaded 7 with no option clicked gives -1 here, and the period stays empty instead of being
    // cast to 255.
    if (newFileIndex() >= 0)
        e.newFilePeriod = uint8_t(newFileIndex());
    return e;
}
