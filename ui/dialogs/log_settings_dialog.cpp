#include "ui/dialogs/log_settings_dialog.h"


#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

Tlogprop::Tlogprop(QWidget* parent, Tordner& chooser, Prompter& prompter)
    : SettingsDialog(parent, chooser, prompter, QStringLiteral("Wetterlog Einstellungen"), 354, 182)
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
        newFileGroup_->addButton(newFileOption[i], i);
    }

    (new QLabel(QStringLiteral("Snapshot alle"), this))->setGeometry(170, 84, 68, 21);
    logMinutes = new MinuteBox(this);
    logMinutes->setGeometry(240, 84, 45, 21);
    (new QLabel(QStringLiteral("Minuten."), this))->setGeometry(291, 84, 55, 21);
}

int Tlogprop::newFileIndex() const { return newFileGroup_->checkedId(); }

std::optional<Tlogprop::Edited> Tlogprop::edit(const Values& values)
{
    logFolder->setText(values.logFolder);
    // A value outside the three options selects none, as the file had it.
    if (values.newFilePeriod < 3) {
        newFileOption[values.newFilePeriod]->setChecked(true);
    } else if (QAbstractButton* checked = newFileGroup_->checkedButton()) {
        newFileGroup_->setExclusive(false);
        checked->setChecked(false);
        newFileGroup_->setExclusive(true);
    }
    logMinutes->showPeriod(values.logPeriodMs);
    logMinutes->setFocus();
    if (!run())
        return std::nullopt;
    Edited e{logFolder->text(), std::nullopt, logMinutes->entry()};
    if (newFileIndex() >= 0)
        e.newFilePeriod = uint8_t(newFileIndex());
    return e;
}
