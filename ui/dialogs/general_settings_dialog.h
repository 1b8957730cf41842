#pragma once

#include "ui/dialogs/settings_dialog.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QRadioButton;

// "Allgemein...": which files the activation writes at once, and the rain
// gauge.
class TAlgprop : public SettingsDialog {
    Q_OBJECT
public:
    TAlgprop(QWidget* parent, Tordner& chooser, Prompter& prompter);

    struct Values {
        bool autoImport = false;
        bool autoRead = false;
        bool autoLog = false;
        bool autoAprs = false;
        bool normalRainGauge = true;
        bool operator==(const Values&) const = default;
    };
    std::optional<Values> edit(const Values& values);

    QGroupBox* autoFrame = nullptr;  // "Automatisch erstellen"
    QCheckBox* autoImport = nullptr;  // "Import (WinGT)"
    QCheckBox* autoRead = nullptr;    // "Read (WinGT)"
    QCheckBox* autoLog = nullptr;     // "LogUpdate"
    QCheckBox* autoAprs = nullptr;    // "APRS"
    QGroupBox* rainGaugeChoice = nullptr;  // "Regenmesser"
    QRadioButton* normalGauge = nullptr;   // "Normal "
    QRadioButton* rebuiltGauge = nullptr;  // "Umbau (235mm)"

protected:
    void retranslate() override;

private:
    QLabel* autoText_ = nullptr;  // "Folgende Dateien bei Aktivierung automatisch erstellen:"
};
