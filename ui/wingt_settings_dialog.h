#pragma once

#include "ui/settings_dialog.h"

class MinuteBox;
class QGroupBox;

// "WinGT...": the periods of the import and read timers and the two WinGT
// folders.
class Twingtprop : public SettingsDialog {
    Q_OBJECT
public:
    Twingtprop(TForm1& form, Tordner& chooser);

    QGroupBox* importFrame = nullptr;  // "Importdatei"
    MinuteBox* importMinutes = nullptr;
    QLabel* importFolder = nullptr;
    QPushButton* importBrowse = nullptr;
    QGroupBox* readFrame = nullptr;  // "Readdatei"
    MinuteBox* readMinutes = nullptr;
    QLabel* readFolder = nullptr;
    QPushButton* readBrowse = nullptr;
    QLabel* note = nullptr;

protected:
    void fillControls() override;
    void applyControls() override;
};
