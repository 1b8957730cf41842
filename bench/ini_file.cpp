// Settings file benchmark: a typical "wolke.ini" loaded, read, written and
// saved many times, then one generated file of many one-key sections (about
// 16 MB for 10^6) loaded, looked up, written and saved once. Prints seconds
// and the peak resident memory of the process.
//   build/bin/bench-ini [sections]
#include "bench/bench_support.h"
#include "config/ini_file.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <sys/resource.h>

namespace {

// Linux gives ru_maxrss in kilobytes, as a high-water mark that never falls. Each figure printed
// later therefore still includes the peaks of the earlier phases.
long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QString mb(double bytes) { return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB"); }
// mb() takes bytes, so the kilobytes are scaled up first.
QString peakRss() { return mb(double(peakRssKb()) * 1024.0); }
QString seconds(qint64 ns) { return QString::number(double(ns) / 1e9, 'f', 3) + QStringLiteral(" s"); }

// Sections of one key, 16 bytes each: "[s000042]\r\nk=42\r\n" with the key's
// value cut to one digit so every section has the same length.
QByteArray manySections(int count)
{
    QByteArray text;
    text.reserve(qsizetype(count) * 16);
    for (int i = 0; i < count; ++i) {
        // rightJustified pads to six digits but does not cut. The default count ends at index
        // 999999, the last that fits the 16 bytes per section which reserve() and the prefix check
        // in main count on.
        const QByteArray n = QByteArray::number(i).rightJustified(6, '0');
        text += "[s" + n + "]\r\nk=" + n.right(1) + "\r\n";
    }
    return text;
}

// Capital S, where manySections writes a small s: the lookups in main succeed only if section
// names match without regard to case.
QString sectionName(int i) { return QStringLiteral("S") + QString::number(i).rightJustified(6, u'0'); }

// What the program keeps: the general section, colours and fonts of ten
// panels, and two mail profiles, with a comment and an unknown key.
QByteArray typicalFile()
{
    QByteArray t = "; Wolkenbote\r\n[Alles]\r\nComport=COM2\r\nWinGTImport=c:\\wingt\\mail\\import\\\r\n"
                   "WinGTRead=c:\\wingt\\read\\\r\nLogOrdner=c:\\wolke\\\r\nImportInterval=14400000\r\n"
                   "ReadInterval=3000\r\nLogInterval=600000\r\nLogUpdate=1\r\nActiveAtStratup=0\r\n"
                   "NormalRegen=1\r\nAPRSRechnerZeit=1\r\nAPRSFolder=c:\\aprs\\\r\nautoImport=1\r\n"
                   "autoRead=1\r\nautoLog=1\r\nautoAPRS=0\r\nMaxProfil=2\r\nunbekannt=bleibt\r\n\r\n";
    for (const char* section : {"Farben", "Schriften"}) {
        t += QByteArray("[") + section + "]\r\n";
        // Gives Group2=74 up to Group11=407, the same index range that typicalRound reads and
        // writes.
        for (int i = 2; i <= 11; ++i)
            t += "Group" + QByteArray::number(i) + "=" + QByteArray::number(i * 37) + "\r\n";
        t += "\r\n";
    }
    t += "[Profile]\r\nProfil1=DK0XY\r\nProfil2=Wetter Nord\r\n\r\n";
    for (const char* section : {"DK0XY", "Wetter Nord"}) {
        // \xe4 is a single byte, the Latin-1 form of the umlaut, and the escape ends there because
        // n is no hex digit. typicalRound asks for this key as Unicode text.
        t += QByteArray("[") + section + "]\r\nEmpf\xe4nger=wetter@example.org\r\nAbsender=dk0xy@example.org\r\n"
                                         "Betreff=Wetter\r\nVOR=nix\r\nNACH=nix\r\nWieWinGT=0\r\nUhrzeit=16\r\n\r\n";
    }
    return t;
}

// The 17 known keys of [Alles]. "unbekannt" is left out on purpose of the list, so no read or
// write names it and it passes through load and save.
const QStringList kAllesKeys = {"Comport",    "WinGTImport",     "WinGTRead",   "LogOrdner",
                                "ImportInterval", "ReadInterval", "LogInterval", "LogUpdate",
                                "ActiveAtStratup", "NormalRegen", "APRSRechnerZeit", "APRSFolder",
                                "autoImport", "autoRead",        "autoLog",     "autoAPRS",
                                "MaxProfil"};

// A load and a save as the settings store does them; returns a checksum so
// nothing is left out by the optimiser.
qsizetype typicalRound(const QByteArray& bytes)
{
    // Adds up string lengths and integer values alike. Group2 to Group11 hold 37 * 65 = 2405 per
    // section, for example.
    qsizetype sum = 0;
    const IniDocument read = IniDocument::fromBytes(bytes);
    for (const QString& key : kAllesKeys)
        sum += read.readString("Alles", key, QString()).size();
    for (int i = 2; i <= 11; ++i) {
        sum += read.readInteger("Farben", QStringLiteral("Group%1").arg(i), 0);
        sum += read.readInteger("Schriften", QStringLiteral("Group%1").arg(i), 0);
    }
    // This query and the 53 value reads (17 keys, 20 groups, 2 names, 14 profile values) make the
    // 54 reads that main prints.
    if (read.sectionHasKeys("Profile")) {
        for (int i = 1; i <= 2; ++i) {
            // The value read here is itself the name of the next section to read: Profil1=DK0XY
            // leads to [DK0XY].
            const QString name = read.readString("Profile", QStringLiteral("Profil%1").arg(i), QString());
            for (const char* key : {"Empfänger", "Absender", "Betreff", "VOR", "NACH", "WieWinGT", "Uhrzeit"})
                sum += read.readString(name, QString::fromUtf8(key), QString()).size();
        }
    }

    // Parsed again from the same bytes, so the writes start from the unchanged file and each round
    // costs two loads.
    IniDocument write = IniDocument::fromBytes(bytes);
    for (const QString& key : kAllesKeys)
        write.writeString("Alles", key, QStringLiteral("1"));
    for (int i = 2; i <= 11; ++i) {
        write.writeInteger("Farben", QStringLiteral("Group%1").arg(i), i);
        write.writeInteger("Schriften", QStringLiteral("Group%1").arg(i), 8);
    }
    for (int i = 1; i <= 2; ++i) {
        const QString name = i == 1 ? QStringLiteral("DK0XY") : QStringLiteral("Wetter Nord");
        write.writeString("Profile", QStringLiteral("Profil%1").arg(i), name);
        for (const char* key : {"Empfänger", "Absender", "Betreff", "VOR", "NACH", "WieWinGT", "Uhrzeit"})
            write.writeString(name, QString::fromUtf8(key), QStringLiteral("x"));
    }
    // The size of the saved bytes goes into the sum, which makes the writes and the save count
    // towards the result.
    return sum + write.toBytes().size();
}

}  // namespace

int main(int argc, char** argv)
{
    if (printedBenchHelp(argc, argv,
        "Usage: bench-ini [SECTIONS]\n"
        "Times loading, reading, writing and saving a typical wolke.ini, then one generated\n"
        "file of SECTIONS one-key sections (default 1000000). Prints seconds and peak RSS.\n"))
        return 0;
    QTextStream out(stdout);
    bool ok = false;
    // toInt clears ok for text that is no number or does not fit an int. With no argument ok stays
    // false, and zero or a negative count also falls back to the default below.
    const int count = argc > 1 ? QByteArray(argv[1]).toInt(&ok) : 0;
    const int sections = ok && count > 0 ? count : 1000000;

    const QByteArray typical = typicalFile();
    const int rounds = 2000;
    QElapsedTimer timer;
    timer.start();
    qsizetype check = 0;
    for (int i = 0; i < rounds; ++i)
        check += typicalRound(typical);
    const qint64 typicalNs = timer.nsecsElapsed();
    out << "typical file (" << typical.size() << " bytes): load, 54 reads, a second load, 53 writes and a save: "
        << QString::number(double(typicalNs) / rounds / 1000.0, 'f', 1) << " us per round (check " << check
        << ")\n";
    out << "peak RSS after the typical file: " << peakRss() << "\n";

    const QByteArray big = manySections(sections);
    out << "large file: " << sections << " sections, " << big.size() << " bytes (" << mb(double(big.size()))
        << "); peak RSS with it generated: " << peakRss() << "\n";
    // Flushed before the next timer starts, so the output so far shows during a long load and its
    // writing is not measured.
    out.flush();

    const int middle = sections / 2;
    timer.restart();
    IniDocument ini = IniDocument::fromBytes(big);
    const qint64 loadNs = timer.nsecsElapsed();

    timer.restart();
    int found = 0;
    // First, middle and last section, so a lookup whose cost grows with the position would show.
    // With one section all three are index 0 and found still reaches 3.
    for (int i : {0, middle, sections - 1}) {
        // manySections kept the last digit of the index as the value, hence i % 10: section 999999
        // holds 9.
        if (ini.value(sectionName(i), "K") == QString::number(i % 10))
            ++found;
    }
    // Two different misses: a section that does not exist, and an unknown key in one that does.
    // With the three hits they are the 5 lookups printed.
    const bool missing = !ini.value("nirgends", "k") && !ini.value(sectionName(middle), "x");
    const qint64 lookupNs = timer.nsecsElapsed();

    timer.restart();
    // A key replaced and one added in the middle, and a new section at the end.
    const bool written = ini.writeString(sectionName(middle), "k", "replaced") &&
                         ini.writeString(sectionName(middle), "neu", "1") && ini.writeString("Neu", "k", "1");
    // The && chain stops at the first write that fails, so this time covers all three writes only
    // when written is true.
    const qint64 writeNs = timer.nsecsElapsed();

    timer.restart();
    const QByteArray saved = ini.toBytes();
    const qint64 saveNs = timer.nsecsElapsed();

    // "k=0" became "k=replaced", "neu=1\r\n" and "[Neu]\r\nk=1\r\n" came in.
    const qsizetype expectedSize = big.size() + 7 + 7 + 12;
    // The default 16000000 bytes must grow by 26. The size is compared first because first() needs
    // a length within the view. The bytes before the middle section, 8000000 by default, must be
    // unchanged; those after it are checked by the total size only.
    const bool right = found == 3 && missing && written && saved.size() == expectedSize &&
                       QByteArrayView(saved).first(qsizetype(middle) * 16) ==
                           QByteArrayView(big).first(qsizetype(middle) * 16);
    out << "fromBytes " << seconds(loadNs) << ", 5 lookups " << seconds(lookupNs) << ", 3 writes "
        << seconds(writeNs) << ", toBytes " << seconds(saveNs) << "; total "
        << seconds(loadNs + lookupNs + writeNs + saveNs) << " (target < 2 s for 16 MB)\n";
    // The generated text, the document and the saved copy are all still alive here, so the peak
    // covers more than the document alone.
    out << "peak RSS: " << peakRss() << " (target < 100 MB for 16 MB)\n";
    out << (right ? "results as expected\n" : "WRONG RESULTS\n");
    // The exit code depends on the correctness checks only; a missed time or memory target does
    // not change it.
    return right ? 0 : 1;
}
