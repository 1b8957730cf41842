#pragma once

#include "ui/settings_dialog.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

// "Allgemein...": which files the activation writes at once, and the rain
// gauge.
class TAlgprop : public SettingsDialog {
    Q_OBJECT
public:
    TAlgprop(TForm1& form, Tordner& chooser);

    QGroupBox* autoFrame = nullptr;  // "Automatisch erstellen"
    QCheckBox* autoImport = nullptr;  // "Import (WinGT)"
    QCheckBox* autoRead = nullptr;    // "Read (WinGT)"
    QCheckBox* autoLog = nullptr;     // "LogUpdate"
    QCheckBox* autoAprs = nullptr;    // "APRS"
    QGroupBox* rainGaugeChoice = nullptr;  // "Regenmesser"
    QRadioButton* normalGauge = nullptr;   // "Normal "
    QRadioButton* rebuiltGauge = nullptr;  // "Umbau (235mm)"

protected:
    void fillControls() override;
    void applyControls() override;
};
