#pragma once

#include "ui/dialogs/settings_dialog.h"

#include <optional>

class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

// "APRS...": whose clock stamps the APRS file and the folder it goes to,
// with the file as it is now.
class Taprsprop : public SettingsDialog {
    Q_OBJECT
public:
    // Opened first near the top left corner of `parent`, after that where
    // the user left it.
    Taprsprop(QWidget* parent, Tordner& chooser, Prompter& prompter);

    struct Values {
        bool usePcTime = true;
        QString aprsFolder;
    };
    // `fileText`: the APRS file to show; nothing keeps the text shown before.
    std::optional<Values> edit(const Values& values, const std::optional<QString>& fileText);

    QGroupBox* timeChoice = nullptr;     // "Verwendete Zeiteinstellung"
    QRadioButton* stationTime = nullptr;  // "Wetterstation"
    QRadioButton* pcTime = nullptr;       // "Rechner"
    QGroupBox* folderFrame = nullptr;     // "Zielordner für APRS-Datei"
    QLabel* aprsFolder = nullptr;
    QPushButton* aprsBrowse = nullptr;
    QGroupBox* fileFrame = nullptr;  // "Aktueller APRS-Tag (das ist englisch :)"
    QPlainTextEdit* fileText = nullptr;

protected:
    void place() override;
    void retranslate() override;

private:
    bool placed_ = false;
};
