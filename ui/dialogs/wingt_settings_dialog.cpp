/*
 * Edits two period and folder pairs, one for the import file and one for the read file, each in a
 * frame of the same layout. The constructor builds both frames through outputFrame and
 * addFolderRow and then sets all texts. Each call of edit overwrites the widgets with the given
 * values, runs the dialog, and returns what they hold, or nothing on a cancel.
 */
#include "ui/dialogs/wingt_settings_dialog.h"


#include <QGroupBox>
#include <QLabel>

namespace {

// One frame: "Alle" [minutes] <what>, then the folder with its caption. The
// captions are set by retranslate().
QGroupBox* outputFrame(QWidget* parent, int y, Twingtprop::FrameLabels& labels, MinuteBox** minutes)
{
    // Everything inside is placed relative to the frame, so both frames share the same numbers and
    // differ only in `y`.
    auto* frame = new QGroupBox(parent);
    frame->setGeometry(8, y, 376, 104);
    labels.every = new QLabel(frame);
    labels.every->setGeometry(12, 26, 26, 21);
    *minutes = new MinuteBox(frame);
    (*minutes)->setGeometry(40, 26, 49, 21);
    labels.what = new QLabel(frame);
    labels.what->setGeometry(96, 26, 272, 21);
    labels.folder = new QLabel(frame);
    labels.folder->setGeometry(12, 54, 260, 16);
    return frame;
}

}  // namespace

Twingtprop::Twingtprop(QWidget* parent, Tordner& chooser, Prompter& prompter)
    : SettingsDialog(parent, chooser, prompter, 392, 280)
{
    importFrame = outputFrame(this, 8, importLabels_, &importMinutes);
    // The row just fits the frame: 12 + 266 for the label, a gap of 6 and 84 for the button end at
    // 368 of 376 pixels.
    importFolder = addFolderRow(importFrame, 12, 72, 266, &importBrowse);
    readFrame = outputFrame(this, 118, readLabels_, &readMinutes);
    readFolder = addFolderRow(readFrame, 12, 72, 266, &readBrowse);
    note = new QLabel(this);
    note->setGeometry(12, 226, 372, 16);
    // Runs after all widgets exist, since it writes to the frames, their labels and the note.
    retranslate();
}

void Twingtprop::retranslate()
{
    SettingsDialog::retranslate();
    setWindowTitle(tr("WinGT Einstellungen"));
    importFrame->setTitle(tr("Importdatei"));
    readFrame->setTitle(tr("Readdatei"));
    //: Stands before the minute box: "Alle [5] Minuten eine WinGT-Importdatei erzeugen."
    const QString every = tr("Alle");
    importLabels_.every->setText(every);
    readLabels_.every->setText(every);
    importLabels_.what->setText(tr("Minuten eine WinGT-Importdatei erzeugen."));
    readLabels_.what->setText(tr("Minuten eine WinGT-Readdatei erzeugen."));
    importLabels_.folder->setText(tr("WinGT Importverzeichnis:"));
    readLabels_.folder->setText(tr("WinGT Readverzeichnis:"));
    note->setText(tr("Wird als Interval 0 angegeben, so wird keine Datei erzeugt"));
}

std::optional<Twingtprop::Edited> Twingtprop::edit(const Values& values)
{
    // Loaded on each call, so edits left from an earlier cancel do not come back.
    importMinutes->showPeriod(values.importPeriodMs);
    readMinutes->showPeriod(values.readPeriodMs);
    importFolder->setText(values.importFolder);
    readFolder->setText(values.readFolder);
    importMinutes->setFocus();
    if (!run())
        return std::nullopt;
    // Puts a visible 0 into an empty box before entry() reads it, so an empty period and a typed 0
    // give the same result.
    for (MinuteBox* box : {importMinutes, readMinutes})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    return Edited{importFolder->text(), readFolder->text(), importMinutes->entry(), readMinutes->entry()};
}
