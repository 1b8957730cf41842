/*
 * Edits how often the two WinGT files are produced and into which folders. On opening,
 * fillControls reads the periods from the main window's timers and the folders from the settings.
 * After OK, applyControls stores the folders first and then passes each period to its timer,
 * stopping at the first one refused.
 */
#include "ui/wingt_settings_dialog.h"

#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "ui/main_window.h"
#include "ui/minute_box.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// One frame: "Alle" [minutes] <what>, then the folder with its caption.
QGroupBox* outputFrame(QWidget* parent, int y, const QString& title, const QString& what, const QString& folderCaption,
                       MinuteBox** minutes)
{
    // With a height of 104, frames at y 8 and 118 end at 112 and 222, just clear of each other and
    // of the note at 226.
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

Twingtprop::Twingtprop(TForm1& form, Tordner& chooser)
    : SettingsDialog(form, chooser, QStringLiteral("WinGT Einstellungen"), 392, 280)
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

void Twingtprop::fillControls()
{
    // The box remembers the exact milliseconds, so an untouched one gives them back unrounded:
    // 90000 shows as 1 minute yet returns 90000.
    importMinutes->showPeriod(form_.importtimer->interval());
    readMinutes->showPeriod(form_.readtimer->interval());
    importFolder->setText(form_.ctx.settings.ImportFolder);
    readFolder->setText(form_.ctx.settings.ReadFolder);
    importMinutes->setFocus();
}

void Twingtprop::applyControls()
{
    Settings& s = form_.ctx.settings;
    s.ImportFolder = importFolder->text();
    s.ReadFolder = readFolder->text();
    // An emptied box counts as 0. Clearing it by hand has already marked it as changed, so
    // period() parses the new text instead of returning the old interval.
    if (importMinutes->text().isEmpty())
        importMinutes->setText(QStringLiteral("0"));
    if (readMinutes->text().isEmpty())
        readMinutes->setText(QStringLiteral("0"));

    // Each period in turn: a box that is no number stops here, so the read
    // period changes only when both boxes hold numbers. setInterval leaves a
    // stopped timer stopped.
    for (auto [box, timer] : {std::pair{importMinutes, form_.importtimer}, std::pair{readMinutes, form_.readtimer}}) {
        // Empty for text that is no integer, is negative or exceeds MaxPeriodMinutes. With 5 and
        // then "abc", the import timer already has its 5 minutes when the read box is refused.
        const std::optional<int> period = box->period();
        if (!period) {
            form_.ctx.prompter->message(refusedMinutesMessage(box->text()), windowTitle());
            return;
        }
        timer->setInterval(*period);
    }
}
