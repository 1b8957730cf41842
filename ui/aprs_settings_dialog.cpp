#include "ui/aprs_settings_dialog.h"

#include "platform/prompter.h"
#include "platform/text_file.h"
#include "platform/windows1252.h"
#include "reports/aprs_file.h"
#include "ui/main_window.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

Taprsprop::Taprsprop(TForm1& form, Tordner& chooser) : SettingsDialog(form, chooser, QStringLiteral("APRS "), 345, 240)
{
    timeChoice = new QGroupBox(QStringLiteral("Verwendete Zeiteinstellung"), this);
    timeChoice->setGeometry(8, 8, 329, 46);
    stationTime = new QRadioButton(QStringLiteral("Wetterstation"), timeChoice);
    stationTime->setGeometry(10, 22, 120, 18);
    pcTime = new QRadioButton(QStringLiteral("Rechner"), timeChoice);
    pcTime->setGeometry(140, 22, 120, 18);

    folderFrame = new QGroupBox(QStringLiteral("Zielordner für APRS-Datei"), this);
    folderFrame->setGeometry(8, 60, 329, 56);
    aprsFolder = addFolderRow(folderFrame, 10, 26, 223, &aprsBrowse);

    fileFrame = new QGroupBox(QStringLiteral("Aktueller APRS-Tag (das ist englisch :)"), this);
    fileFrame->setGeometry(8, 122, 329, 78);
    fileText = new QPlainTextEdit(fileFrame);
    fileText->setGeometry(10, 24, 309, 44);
    fileText->setReadOnly(true);
    fileText->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void Taprsprop::fillControls()
{
    // The file as it is now, whether or not the link is active; a failed
    // write is reported by the writer.
    form_.WriteAprsFile();

    const Settings& s = form_.ctx.settings;
    (s.AprsUsePcTime ? pcTime : stationTime)->setChecked(true);
    aprsFolder->setText(s.AprsFolder);

    // The file of the folder set at opening; choosing another folder does
    // not refresh it. A file that cannot be read leaves the old text.
    const QString path = joinPath(s.AprsFolder, AprsFileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        form_.ctx.prompter->message(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path),
                                    QStringLiteral("APRS"));
        return;
    }
    QString text = fromWindows1252(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    fileText->setPlainText(text);
}

void Taprsprop::applyControls()
{
    Settings& s = form_.ctx.settings;
    s.AprsUsePcTime = pcTime->isChecked();
    s.AprsFolder = aprsFolder->text();
}

void Taprsprop::place()
{
    // Not centred: the first opening puts it near the main window's top left
    // corner; after that it opens wherever the user left it.
    if (placed_)
        return;
    placed_ = true;
    move(form_.frameGeometry().topLeft() + QPoint(40, 60));
}
