/*
 * Builds the dialog for the weather log and moves its values in and out of the controls. Filling
 * takes the folder and file option from the settings but the minutes from the running log timer,
 * and applying writes each back to where it came from. An option outside the three known ones
 * survives an apply as long as none is picked.
 */
#include "ui/log_settings_dialog.h"

#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "ui/main_window.h"
#include "ui/minute_box.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

Tlogprop::Tlogprop(TForm1& form, Tordner& chooser)
    : SettingsDialog(form, chooser, QStringLiteral("Wetterlog Einstellungen"), 354, 182)
{
    folderFrame = new QGroupBox(QStringLiteral("Ordner für Wetterlog"), this);
    folderFrame->setGeometry(8, 8, 338, 58);
    logFolder = addFolderRow(folderFrame, 10, 26, 232, &logBrowse);

    newFileChoice = new QGroupBox(QStringLiteral("Neue Datei erstellen"), this);
    newFileChoice->setGeometry(8, 74, 150, 100);
    newFileGroup_ = new QButtonGroup(this);
    const char* options[] = {"täglich", "wöchentlich", "monatlich"};
    for (int i = 0; i < 3; ++i) {
        newFileOption[i] = new QRadioButton(QString::fromUtf8(options[i]), newFileChoice);
        newFileOption[i]->setGeometry(10, 24 + 22 * i, 130, 20);
        // The id is the loop index, so checkedId() gives 0 to 2 directly, and -1 while no option
        // is selected.
        newFileGroup_->addButton(newFileOption[i], i);
    }

    (new QLabel(QStringLiteral("Snapshot alle"), this))->setGeometry(170, 84, 68, 21);
    logMinutes = new MinuteBox(this);
    logMinutes->setGeometry(240, 84, 45, 21);
    (new QLabel(QStringLiteral("Minuten."), this))->setGeometry(291, 84, 55, 21);
}

int Tlogprop::newFileIndex() const { return newFileGroup_->checkedId(); }

void Tlogprop::fillControls()
{
    const Settings& s = form_.ctx.settings;
    logFolder->setText(s.LogFolder);
    // A value outside the three options selects none, as the file had it.
    if (s.LogFilePeriod < 3) {
        newFileOption[s.LogFilePeriod]->setChecked(true);
    } else if (QAbstractButton* checked = newFileGroup_->checkedButton()) {
        // An exclusive group ignores unchecking its checked button, so exclusivity is lifted for
        // that one call.
        newFileGroup_->setExclusive(false);
        checked->setChecked(false);
        newFileGroup_->setExclusive(true);
    }
    logMinutes->showPeriod(form_.logtimer->interval());
    logMinutes->setFocus();
}

void Tlogprop::applyControls()
{
    // The period first: a box that is no number applies nothing at all.
    const std::optional<int> period = logMinutes->period();
    if (!period) {
        form_.ctx.prompter->message(refusedMinutesMessage(logMinutes->text()), windowTitle());
        return;
    }
    form_.logtimer->setInterval(*period);
    Settings& s = form_.ctx.settings;
    // With none selected the index is -1 and the stored value stays: a 7 remains 7, where the cast
    // would turn -1 into 255.
    if (newFileIndex() >= 0)
        s.LogFilePeriod = uint8_t(newFileIndex());
    s.LogFolder = logFolder->text();
}
