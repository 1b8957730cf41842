#pragma once

#include "ui/component/minute_box.h"
#include "ui/dialogs/settings_dialog.h"

#include <cstdint>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QRadioButton;

// "Wetterlog...": the log folder, how often a new log file starts, and the
// period of the log timer.
class Tlogprop : public SettingsDialog {
    Q_OBJECT
public:
    Tlogprop(QWidget* parent, Tordner& chooser, Prompter& prompter);

    struct Values {
        QString logFolder;
        uint8_t newFilePeriod = 0;  // 0 daily, 1 weekly, 2 monthly; other values select none
        int logPeriodMs = 0;
    };
    struct Edited {
        QString logFolder;
        std::optional<uint8_t> newFilePeriod;  // none when no option is selected
        MinutesEntry logMinutes;
    };
    std::optional<Edited> edit(const Values& values);

    QGroupBox* folderFrame = nullptr;  // "Ordner für Wetterlog"
    QLabel* logFolder = nullptr;
    QPushButton* logBrowse = nullptr;
    QGroupBox* newFileChoice = nullptr;  // "Neue Datei erstellen"
    QRadioButton* newFileOption[3] = {};  // "täglich", "wöchentlich", "monatlich"
    MinuteBox* logMinutes = nullptr;

    // The selected option of "Neue Datei erstellen" (0 daily, 1 weekly, 2 monthly).
    int newFileIndex() const;

protected:
    void retranslate() override;

private:
    QButtonGroup* newFileGroup_ = nullptr;
    QLabel* everyLabel_ = nullptr;    // "Snapshot alle"
    QLabel* minutesLabel_ = nullptr;  // "Minuten."
};
