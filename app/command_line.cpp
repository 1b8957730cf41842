#include "app/command_line.h"

#include "platform/program_version.h"

#include <QFileInfo>

#include <cstdio>

CommandLine parseCommandLine(int argc, const char* const* argv, bool serviceProgram)
{
    CommandLine cl;
    cl.service = serviceProgram;
    bool toolkitArgs = false;
    for (int i = 1; i < argc && cl.error.isEmpty(); ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--service")) {
            cl.service = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            cl.help = true;
        } else if (arg == QLatin1String("--version")) {
            cl.version = true;
        } else if (arg == QLatin1String("--config") || arg.startsWith(QLatin1String("--config="))) {
            QString file;
            if (arg == QLatin1String("--config")) {
                if (i + 1 >= argc) {
                    cl.error = QStringLiteral("Nach --config fehlt der Name der Einstellungsdatei.");
                    break;
                }
                file = QString::fromLocal8Bit(argv[++i]);
            } else {
                file = arg.mid(int(qstrlen("--config=")));
            }
            if (file.isEmpty())
                cl.error = QStringLiteral("Nach --config fehlt der Name der Einstellungsdatei.");
            else
                cl.config = file;
        } else if (arg.startsWith(QLatin1String("--")) || arg == QLatin1String("-")) {
            cl.error = QStringLiteral("Unbekannte Option \u201E%1\u201C.").arg(arg);
        } else if (arg.startsWith(QLatin1Char('-'))) {
            toolkitArgs = true;
            // The toolkit's options may take a value (-platform offscreen).
            if (i + 1 < argc && argv[i + 1][0] != '-')
                ++i;
        } else {
            cl.error = QStringLiteral("Unbekanntes Argument \u201E%1\u201C.").arg(arg);
        }
    }
    if (cl.error.isEmpty() && cl.service && toolkitArgs)
        cl.error = QStringLiteral("Der Dienst hat kein Fenster und nimmt keine Optionen des Fenstersystems.");
    if (cl.error.isEmpty() && !cl.help && !cl.version && !cl.config.isEmpty() && !QFileInfo(cl.config).isFile())
        cl.error = QStringLiteral("Die Einstellungsdatei %1 gibt es nicht.").arg(cl.config);
    return cl;
}

QString usageText()
{
    return QStringLiteral(
        "Aufruf: wolkenbote [--service] [--config DATEI]\n"
        "Liest eine Wetterstation WM918/WX200 an der seriellen Schnittstelle, zeigt ihre Werte\n"
        "und schreibt die Dateien f\u00FCr WinGT, das Wetterlog und APRS.\n"
        "\n"
        "  --service        ohne Fenster als Dienst laufen (etwa unter systemd): jede Meldung\n"
        "                   wird eine Zeile auf der Standardfehlerausgabe, und die Verbindung\n"
        "                   zur Station wird beim Start immer aktiviert\n"
        "  --config DATEI   diese Einstellungsdatei statt wolke.ini nehmen\n"
        "  --version        die Version zeigen\n"
        "  --help           diesen Text zeigen\n"
        "\n"
        "Als Dienst: SIGTERM oder SIGINT speichert die Einstellungen und beendet das Programm,\n"
        "SIGHUP liest die Einstellungsdatei neu.\n"
        "R\u00FCckgabewert: 0 alles gut, 1 Einstellungen nicht gespeichert oder das Programm l\u00E4uft\n"
        "schon mit dieser Einstellungsdatei, 2 falscher Aufruf.\n");
}

QString versionText() { return QStringLiteral("Wolkenbote " WOLKENBOTE_SHOWN_VERSION "\n"); }

int answerCommandLine(const CommandLine& cl)
{
    if (!cl.error.isEmpty()) {
        std::fputs(qPrintable(QStringLiteral("wolkenbote: ") + cl.error +
                              QStringLiteral("\nAufruf: wolkenbote --help\n")),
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
    return -1;
}
