// What the program makes of its command line.
#include "app/command_line.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLine parse(std::vector<const char*> args, bool serviceProgram = false)
{
    args.insert(args.begin(), "wolkenbote");
    return parseCommandLine(int(args.size()), args.data(), serviceProgram);
}

TEST(CommandLine, OptionsOfOurOwn)
{
    QTemporaryFile ini;
    ASSERT_TRUE(ini.open());
    const QByteArray path = ini.fileName().toLocal8Bit();
    const QByteArray configIs = "--config=" + path;

    struct Case {
        std::vector<const char*> args;
        bool service;
        QString config;
        QString record = {};
    };
    for (const Case& c : {Case{{}, false, {}},
                          Case{{"--service"}, true, {}},
                          Case{{"--service", "--config", path.constData()}, true, ini.fileName()},
                          Case{{configIs.constData()}, false, ini.fileName()},
                          // The window toolkit's own options are left to it.
                          Case{{"-platform", "offscreen", "-style", "fusion"}, false, {}},
                          // A recording need not exist yet; it is made, or appended to.
                          Case{{"--record", "/nicht/da/aufnahme.txt"}, false, {}, "/nicht/da/aufnahme.txt"},
                          Case{{"--service", "--record=aufnahme.txt", "--config", path.constData()}, true,
                               ini.fileName(), "aufnahme.txt"},
                          Case{{"--record=a.txt", "--record", "b.txt"}, false, {}, "b.txt"}}) {
        const CommandLine cl = parse(c.args);
        EXPECT_TRUE(cl.error.isEmpty()) << cl.error.toStdString();
        EXPECT_EQ(cl.service, c.service);
        EXPECT_EQ(cl.config, c.config);
        EXPECT_EQ(cl.record, c.record);
    }
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_TRUE(parse({}, true).service) << "the lean program is the service, asked or not";
}

TEST(CommandLine, WrongCommandLinesAreNamed)
{
    struct Case {
        std::vector<const char*> args;
        bool serviceProgram;
        const char* says;
    };
    for (const Case& c : {Case{{"--bogus"}, false, "Unbekannte Option \u201E--bogus\u201C."},
                          Case{{"--service", "--Service"}, false, "Unbekannte Option \u201E--Service\u201C."},
                          Case{{"wolke.ini"}, false, "Unbekanntes Argument \u201Ewolke.ini\u201C."},
                          Case{{"--config"}, false, "Nach --config fehlt der Name der Einstellungsdatei."},
                          Case{{"--config="}, false, "Nach --config fehlt der Name der Einstellungsdatei."},
                          Case{{"--record"}, false, "Nach --record fehlt der Name der Aufnahmedatei."},
                          Case{{"--record="}, false, "Nach --record fehlt der Name der Aufnahmedatei."},
                          Case{{"--service", "--record"}, false, "Nach --record fehlt der Name der Aufnahmedatei."},
                          Case{{"--record", "--service"}, false, "Nach --record fehlt der Name der Aufnahmedatei."},
                          Case{{"--config", "--service"}, false, "Nach --config fehlt der Name der Einstellungsdatei."},
                          Case{{"--recording=a.txt"}, false, "Unbekannte Option \u201E--recording=a.txt\u201C."},
                          Case{{"--config", "/nicht/da/wolke.ini"}, false,
                               "Die Einstellungsdatei /nicht/da/wolke.ini gibt es nicht."},
                          Case{{"--service", "-platform", "offscreen"}, false,
                               "Der Dienst hat kein Fenster und nimmt keine Optionen des Fenstersystems."},
                          Case{{"-platform", "offscreen"}, true,
                               "Der Dienst hat kein Fenster und nimmt keine Optionen des Fenstersystems."}}) {
        EXPECT_EQ(parse(c.args, c.serviceProgram).error, QString::fromUtf8(c.says));
    }
    EXPECT_EQ(answerCommandLine(parse({"--bogus"})), 2);
    EXPECT_EQ(answerCommandLine(parse({"--service"})), -1);
}

}  // namespace
