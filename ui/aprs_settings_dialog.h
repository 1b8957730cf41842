#pragma once

#include "ui/settings_dialog.h"

class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

// "APRS...": whose clock stamps the APRS file and the folder it goes to.
// Opening writes the APRS file and shows it.
class Taprsprop : public SettingsDialog {
    Q_OBJECT
public:
    Taprsprop(TForm1& form, Tordner& chooser);

    QGroupBox* timeChoice = nullptr;     // "Verwendete Zeiteinstellung"
    QRadioButton* stationTime = nullptr;  // "Wetterstation"
    QRadioButton* pcTime = nullptr;       // "Rechner"
    QGroupBox* folderFrame = nullptr;     // "Zielordner für APRS-Datei"
    QLabel* aprsFolder = nullptr;
    QPushButton* aprsBrowse = nullptr;
    QGroupBox* fileFrame = nullptr;  // "Aktueller APRS-Tag (das ist englisch :)"
    QPlainTextEdit* fileText = nullptr;

protected:
    void fillControls() override;
    void applyControls() override;
    void place() override;

private:
    bool placed_ = false;
};
