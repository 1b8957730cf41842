#pragma once

#include "config/display_units.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QEvent;
class QLabel;

// "Darstellung...": the language of the windows and the units values are
// shown in. It edits the values it is given and hands them back on "OK"; the
// caller applies them, at once. Only the screen follows: the files keep the
// station's units and their German words.
class DisplaySettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DisplaySettingsDialog(QWidget* parent = nullptr);

    // Fills the controls, shows the dialog modally and returns the edited
    // values on "OK", nothing on "Abbrechen".
    std::optional<DisplaySettings> edit(const DisplaySettings& settings);

    // The controls' choice and setting them, for the dialog and its tests.
    DisplaySettings values() const;
    void setValues(const DisplaySettings& settings);

    QComboBox* languageBox = nullptr;
    QComboBox* temperatureBox = nullptr;
    QComboBox* pressureBox = nullptr;
    QComboBox* windBox = nullptr;
    QComboBox* rainBox = nullptr;
    QDialogButtonBox* buttons = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* languageLabel_ = nullptr;
    QLabel* temperatureLabel_ = nullptr;
    QLabel* pressureLabel_ = nullptr;
    QLabel* windLabel_ = nullptr;
    QLabel* rainLabel_ = nullptr;
    QLabel* note_ = nullptr;
};
