/*
 * Turns the argument list into a CommandLine and answers the calls that end before the program
 * proper starts. parseCommandLine fills the struct in one pass and puts a mistake into its error
 * field instead of printing it; answerCommandLine then prints what is due and gives the exit code.
 * Both work without a QCoreApplication object, because translate is static and returns the source
 * text when there is none, so a caller can parse first and create the right kind of application
 * afterwards.
 */
#include "app/command_line.h"

#include "platform/program_version.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

// The file of "--name FILE" or "--name=FILE" (empty when it is missing), or
// nothing when `arg` is another option. An option of ours after "--name" is
// no file: "--record --service" would otherwise quietly record into a file
// "--service" and start the window.
std::optional<QString> fileOption(const QString& arg, const char* name, int& i, int argc, const char* const* argv)
{
    const QString option = QLatin1String(name);
    if (arg == option) {
        // A missing name comes back as an optional that holds an empty string, which the caller
        // can tell from nullopt, another option. Only a double dash is refused: "--record -x"
        // takes "-x" as the file.
        if (i + 1 >= argc || qstrncmp(argv[i + 1], "--", 2) == 0)
            return QString();
        // Moves the caller's index onto the name, so that its loop does not read the name as an
        // argument of its own.
        return QString::fromLocal8Bit(argv[++i]);
    }
    // The "=" is part of the prefix, so "--configs" does not match. "--config=a.ini" is cut after
    // 8 + 1 characters, which leaves "a.ini".
    if (arg.startsWith(option + QLatin1Char('=')))
        return arg.mid(option.size() + 1);
    return std::nullopt;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv, bool serviceProgram)
{
    CommandLine cl;
    cl.service = serviceProgram;
    bool toolkitArgs = false;
    // The first mistake ends the loop and is the one reported. A repeated --config or --record
    // replaces the earlier name.
    for (int i = 1; i < argc && cl.error.isEmpty(); ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--service")) {
            cl.service = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            cl.help = true;
        } else if (arg == QLatin1String("--version")) {
            cl.version = true;
        } else if (const auto value = fileOption(arg, "--config", i, argc, argv)) {
            if (value->isEmpty())
                cl.error =
                    QCoreApplication::translate("CommandLine", "Nach --config fehlt der Name der Einstellungsdatei.");
            else
                cl.config = *value;
        } else if (const auto value = fileOption(arg, "--record", i, argc, argv)) {
            if (value->isEmpty())
                cl.error =
                    QCoreApplication::translate("CommandLine", "Nach --record fehlt der Name der Aufnahmedatei.");
            else
                cl.record = *value;
        } else if (arg.startsWith(QLatin1String("--")) || arg == QLatin1String("-")) {
            cl.error = QCoreApplication::translate("CommandLine", "Unbekannte Option „%1“.").arg(arg);
        } else if (arg.startsWith(QLatin1Char('-'))) {
            // Only noted here, because --service may still follow; the check after the loop sees
            // both. Without the skip below, "offscreen" would end as an unknown argument.
            toolkitArgs = true;
            // The toolkit's options may take a value (-platform offscreen).
            if (i + 1 < argc && argv[i + 1][0] != '-')
                ++i;
        } else {
            cl.error = QCoreApplication::translate("CommandLine", "Unbekanntes Argument „%1“.").arg(arg);
        }
    }
    if (cl.error.isEmpty() && cl.service && toolkitArgs)
        cl.error = QCoreApplication::translate(
            "CommandLine", "Der Dienst hat kein Fenster und nimmt keine Optionen des Fenstersystems.");
    // Skipped for --help and --version, which need no settings file. A folder of that name is
    // refused as well, since isFile is false for it.
    if (cl.error.isEmpty() && !cl.help && !cl.version && !cl.config.isEmpty() && !QFileInfo(cl.config).isFile())
        cl.error = QCoreApplication::translate("CommandLine", "Die Einstellungsdatei %1 gibt es nicht.").arg(cl.config);
    return cl;
}

// The return values listed in the text have to agree with answerCommandLine and runService.
QString usageText()
{
    return QCoreApplication::translate(
        "CommandLine",
        "Aufruf: wolkenbote [--service] [--config DATEI] [--record DATEI]\n"
        "Liest eine Wetterstation WM918/WX200 an der seriellen Schnittstelle, zeigt ihre Werte\n"
        "und schreibt die Dateien für WinGT, das Wetterlog und APRS.\n"
        "\n"
        "  --service        ohne Fenster als Dienst laufen (etwa unter systemd): jede Meldung\n"
        "                   wird eine Zeile auf der Standardfehlerausgabe, und die Verbindung\n"
        "                   zur Station wird beim Start immer aktiviert\n"
        "  --config DATEI   diese Einstellungsdatei statt wolke.ini nehmen\n"
        "  --record DATEI   alles, was von der Station kommt, roh an DATEI anhängen\n"
        "                   (wx200-sim --replay DATEI spielt es wieder ab)\n"
        "  --version        die Version zeigen\n"
        "  --help           diesen Text zeigen\n"
        "\n"
        "Als Dienst: SIGTERM oder SIGINT speichert die Einstellungen und beendet das Programm,\n"
        "SIGHUP liest die Einstellungsdatei neu.\n"
        "Rückgabewert: 0 alles gut, 1 Einstellungen nicht gespeichert oder das Programm läuft\n"
        "schon mit dieser Einstellungsdatei, 2 falscher Aufruf.\n");
}

QString versionText() { return QStringLiteral("Wolkenbote " WOLKENBOTE_SHOWN_VERSION "\n"); }

int answerCommandLine(const CommandLine& cl)
{
    // A mistake wins over --help: "--help --foo" prints the error and returns 2.
    if (!cl.error.isEmpty()) {
        std::fputs(qPrintable(QStringLiteral("wolkenbote: ") + cl.error + QLatin1Char('\n') +
                              QCoreApplication::translate("CommandLine", "Aufruf: wolkenbote --help") +
                              QLatin1Char('\n')),
                   stderr);
        return 2;
    }
    if (cl.help) {
        std::fputs(qPrintable(usageText()), stdout);
        return 0;
    }
    if (cl.version) {
        std::fputs(qPrintable(versionText()), stdout);
        return 0;
    }
    // Negative, because the callers take any value from 0 up as the exit code.
    return -1;
}
