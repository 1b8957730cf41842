#include "ui/dialogs/wingt_settings_dialog.h"


#include <QGroupBox>
#include <QLabel>

namespace {

// One frame: "Alle" [minutes] <what>, then the folder with its caption.
QGroupBox* outputFrame(QWidget* parent, int y, const QString& title, const QString& what, const QString& folderCaption,
                       MinuteBox** minutes)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setGeometry(8, y, 376, 104);
    (new QLabel(QStringLiteral("Alle"), frame))->setGeometry(12, 26, 26, 21);
    *minutes = new MinuteBox(frame);
    (*minutes)->setGeometry(40, 26, 49, 21);
    (new QLabel(what, frame))->setGeometry(96, 26, 272, 21);
    (new QLabel(folderCaption, frame))->setGeometry(12, 54, 260, 16);
    return frame;
}

}  // namespace

Twingtprop::Twingtprop(QWidget* parent, Tordner& chooser, Prompter& prompter)
    : SettingsDialog(parent, chooser, prompter, QStringLiteral("WinGT Einstellungen"), 392, 280)
{
    importFrame = outputFrame(this, 8, QStringLiteral("Importdatei"), QStringLiteral("Minuten eine WinGT-Importdatei erzeugen."),
                              QStringLiteral("WinGT Importverzeichnis:"), &importMinutes);
    importFolder = addFolderRow(importFrame, 12, 72, 266, &importBrowse);
    readFrame = outputFrame(this, 118, QStringLiteral("Readdatei"), QStringLiteral("Minuten eine WinGT-Readdatei erzeugen."),
                            QStringLiteral("WinGT Readverzeichnis:"), &readMinutes);
    readFolder = addFolderRow(readFrame, 12, 72, 266, &readBrowse);
    note = new QLabel(QStringLiteral("Wird als Interval 0 angegeben, so wird keine Datei erzeugt"), this);
    note->setGeometry(12, 226, 372, 16);
}

std::optional<Twingtprop::Edited> Twingtprop::edit(const Values& values)
{
    importMinutes->showPeriod(values.importPeriodMs);
    readMinutes->showPeriod(values.readPeriodMs);
    importFolder->setText(values.importFolder);
    readFolder->setText(values.readFolder);
    importMinutes->setFocus();
    if (!run())
        return std::nullopt;
    for (MinuteBox* box : {importMinutes, readMinutes})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    return Edited{importFolder->text(), readFolder->text(), importMinutes->entry(), readMinutes->entry()};
}
