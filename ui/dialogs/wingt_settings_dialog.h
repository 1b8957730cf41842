#pragma once

#include "ui/component/minute_box.h"
#include "ui/dialogs/settings_dialog.h"

#include <optional>

class QGroupBox;

// "WinGT...": the periods of the import and read timers and the two WinGT
// folders.
class Twingtprop : public SettingsDialog {
    Q_OBJECT
public:
    Twingtprop(QWidget* parent, Tordner& chooser, Prompter& prompter);

    struct Values {
        QString importFolder;
        QString readFolder;
        int importPeriodMs = 0;
        int readPeriodMs = 0;
    };
    struct Edited {
        QString importFolder;
        QString readFolder;
        MinutesEntry importMinutes;  // an empty box counts as 0
        MinutesEntry readMinutes;
    };
    std::optional<Edited> edit(const Values& values);

    QGroupBox* importFrame = nullptr;  // "Importdatei"
    MinuteBox* importMinutes = nullptr;
    QLabel* importFolder = nullptr;
    QPushButton* importBrowse = nullptr;
    QGroupBox* readFrame = nullptr;  // "Readdatei"
    MinuteBox* readMinutes = nullptr;
    QLabel* readFolder = nullptr;
    QPushButton* readBrowse = nullptr;
    QLabel* note = nullptr;

    // The captions around a frame's minute box and above its folder.
    struct FrameLabels {
        QLabel* every = nullptr;   // "Alle"
        QLabel* what = nullptr;    // "Minuten eine WinGT-...datei erzeugen."
        QLabel* folder = nullptr;  // "WinGT ...verzeichnis:"
    };

protected:
    void retranslate() override;

private:
    FrameLabels importLabels_;
    FrameLabels readLabels_;
};
