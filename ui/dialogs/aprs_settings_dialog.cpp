#include "ui/dialogs/aprs_settings_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

Taprsprop::Taprsprop(QWidget* parent, Tordner& chooser, Prompter& prompter)
    : SettingsDialog(parent, chooser, prompter, 345, 240)
{
    timeChoice = new QGroupBox(this);
    timeChoice->setGeometry(8, 8, 329, 46);
    stationTime = new QRadioButton(timeChoice);
    stationTime->setGeometry(10, 22, 120, 18);
    pcTime = new QRadioButton(timeChoice);
    pcTime->setGeometry(140, 22, 120, 18);

    folderFrame = new QGroupBox(this);
    folderFrame->setGeometry(8, 60, 329, 56);
    aprsFolder = addFolderRow(folderFrame, 10, 26, 223, &aprsBrowse);

    fileFrame = new QGroupBox(this);
    fileFrame->setGeometry(8, 122, 329, 78);
    fileText = new QPlainTextEdit(fileFrame);
    fileText->setGeometry(10, 24, 309, 44);
    fileText->setReadOnly(true);
    fileText->setLineWrapMode(QPlainTextEdit::NoWrap);
    retranslate();
}

void Taprsprop::retranslate()
{
    SettingsDialog::retranslate();
    setWindowTitle(tr("APRS "));
    timeChoice->setTitle(tr("Verwendete Zeiteinstellung"));
    stationTime->setText(tr("Wetterstation"));
    pcTime->setText(tr("Rechner"));
    folderFrame->setTitle(tr("Zielordner für APRS-Datei"));
    //: "Tag" is German for "day"; the joke is that the APRS "tag" is an English word.
    fileFrame->setTitle(tr("Aktueller APRS-Tag (das ist englisch :)"));
}

std::optional<Taprsprop::Values> Taprsprop::edit(const Values& values, const std::optional<QString>& fileText)
{
    (values.usePcTime ? pcTime : stationTime)->setChecked(true);
    aprsFolder->setText(values.aprsFolder);
    // The file of the folder set at opening; choosing another folder does
    // not refresh it.
    if (fileText)
        this->fileText->setPlainText(*fileText);
    if (!run())
        return std::nullopt;
    return Values{pcTime->isChecked(), aprsFolder->text()};
}

void Taprsprop::place()
{
    // Not centred: the first opening puts it near the main window's top left
    // corner; after that it opens wherever the user left it.
    if (placed_)
        return;
    placed_ = true;
    if (parentWidget())
        move(parentWidget()->frameGeometry().topLeft() + QPoint(40, 60));
}
