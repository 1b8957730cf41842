#include "reports/report_writer.h"

#include "config/program_places.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/print_action.h"
#include "platform/prompter.h"
#include "platform/regional_formats.h"
#include "platform/text_file.h"
#include "reports/weather_log.h"
#include "reports/wingt_file.h"
#include "station/station_readings.h"

#include <QFileInfo>
#include <QLocale>

ReportWriter::ReportWriter(const StationReadings& readings, const Settings& settings, const ProgramPlaces& places,
                           Prompter& prompter, const Clock& clock, const RegionalFormats& regional,
                           PrintAction* printer, QObject* parent)
    : QObject(parent),
      context_{readings, settings, places, prompter, clock, regional},
      printer_(printer)
{
}

bool ReportWriter::WriteWinGtFile(uint8_t profileNumber, QStringList* content)
{
    if (profileNumber < 1 || profileNumber > MaxProfiles)
        return false;
    const Settings& s = context_.settings;
    const MailProfile& profile = s.Profiles[profileNumber - 1];
    const bool readFile = profileNumber == 1;

    TextFile file;
    if (readFile) {
        const QString path = joinPath(s.ReadFolder, ReadFileName);
        if (!LastReadFileName.isEmpty()) {
            switch (TextFile::presence(LastReadFileName)) {
            case TextFile::Presence::Present:
                // The new file replaces one of the same name in one step, so
                // a reader never finds the folder without it; only a file left
                // in an earlier read folder is removed.
                if (LastReadFileName != path)
                    TextFile::remove(LastReadFileName);  // a failed removal is not worth a word
                break;
            case TextFile::Presence::Unknown:
                context_.prompter.message(tr("Fehler beim Löschen der (veralteten) Read-Datei."), tr("Read"));
                break;
            case TextFile::Presence::Absent:
                break;
            }
        }
        // Set before the attempt, so the next run still tries to delete.
        LastReadFileName = path;
        makeDefaultFolderIfMissing(s.ReadFolder, context_.places);
        if (!file.create(LastReadFileName))
            context_.prompter.message(tr("Fehler beim Erstellen der Read-Datei"), tr("Read"));
    } else {
        // A name that would lead out of the import folder cannot name a file there.
        const QString path = isUsableProfileFileName(profile.Name)
                                 ? joinPath(s.ImportFolder, profile.Name + QStringLiteral(".txt"))
                                 : QString();
        makeDefaultFolderIfMissing(s.ImportFolder, context_.places);
        if (!file.create(path))
            context_.prompter.message(tr("Fehler beim  Erstellen der Datei für Profil %1").arg(profile.Name),
                                   tr("Import"));
    }

    // After a failed creation the writing fails at once and says so too.
    const QStringList lines =
        buildWinGtLines(context_.readings, profile, !readFile, s.NormalRainGauge, context_.clock.now(), context_.regional);
    bool written = file.writeLines(lines);
    written = file.close() && written;
    if (!written) {
        context_.prompter.message(tr("Fehler beim Einfügen von Daten in die Datei für Profil %1").arg(profile.Name),
                               tr("Import"));
        return false;
    }
    if (content)
        *content = lines;
    return true;
}

void ReportWriter::WriteWeatherLog()
{
    const Settings& s = context_.settings;
    const QDateTime now = context_.clock.now();
    const QString name = logFileName(s.LogFilePeriod, now.date(), context_.regional);
    const QString path = name.isEmpty() ? QString() : joinPath(s.LogFolder, name);

    // Only ever appended to: an existing file keeps every earlier line. A file
    // that is there but empty was left by a failed first write and still
    // wants its header.
    makeDefaultFolderIfMissing(s.LogFolder, context_.places);
    const bool existed = TextFile::presence(path) == TextFile::Presence::Present;
    const bool needsHeader = !existed || QFileInfo(path).size() == 0;
    TextFile file;
    bool ok = file.append(path);
    if (ok && needsHeader)
        ok = file.writeLine(logHeaderLine());
    if (ok)
        ok = file.writeLine(buildLogLine(context_.readings, logSnapshotTime(context_.readings.Clock, now), context_.regional));
    ok = file.close() && ok;
    if (!ok && !existed)
        TextFile::remove(path);  // no empty file without its header
    if (!ok)
        context_.prompter.message(tr("Fehler beim erstellen oder beim Anhängen von Daten des Wetterlogs"),
                               tr("Wetterlog"));
}

QString ReportWriter::printFileName() const
{
    return QStringLiteral("WX-Aktuell am ") + QLocale::c().toString(context_.clock.now(), QStringLiteral("dd.MM. HH-mm")) +
           QStringLiteral(".txt");
}

void ReportWriter::printSnapshot(const QStringList& content)
{
    if (!printer_)
        return;
    // A copy under its own name: the read file itself is replaced every few
    // seconds, possibly before the print system has read it.
    const QString path = joinPath(context_.settings.ReadFolder, printFileName());
    if (TextFile::replaceWith(path, content))
        printer_->print(path);
}
