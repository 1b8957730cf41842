#pragma once

#include "ui/settings_dialog.h"

class MinuteBox;
class QButtonGroup;
class QGroupBox;
class QRadioButton;

// "Wetterlog...": the log folder, how often a new log file starts, and the
// period of the log timer.
class Tlogprop : public SettingsDialog {
    Q_OBJECT
public:
    Tlogprop(TForm1& form, Tordner& chooser);

    QGroupBox* folderFrame = nullptr;  // "Ordner für Wetterlog"
    QLabel* logFolder = nullptr;
    QPushButton* logBrowse = nullptr;
    QGroupBox* newFileChoice = nullptr;  // "Neue Datei erstellen"
    QRadioButton* newFileOption[3] = {};  // "täglich", "wöchentlich", "monatlich"
    MinuteBox* logMinutes = nullptr;

    // The selected option of "Neue Datei erstellen" (0 daily, 1 weekly, 2 monthly).
    int newFileIndex() const;

protected:
    void fillControls() override;
    void applyControls() override;

private:
    QButtonGroup* newFileGroup_ = nullptr;
};
