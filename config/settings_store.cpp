// "wolke.ini": the settings load at the first show of the main window, the
// save when it is hidden at exit, and the panels' colour and font commands.
#include "config/ini_file.h"
#include "config/panel_style.h"
#include "platform/panel_dialogs.h"
#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "platform/serial_port.h"
#include "ui/main_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QSaveFile>

#include <array>
#include <utility>

namespace {

const QString kAlles = QStringLiteral("Alles");
const QString kFarben = QStringLiteral("Farben");
const QString kSchriften = QStringLiteral("Schriften");
const QString kProfile = QStringLiteral("Profile");

// Qt's font chooser offers sizes up to 512 points; anything else in the file
// is no font size this program can show.
constexpr int MaxPanelFontSize = 512;

QString settingsPath(const AppContext& ctx) { return ctx.ProgramFolder + QStringLiteral("wolke.ini"); }

QString groupKey(int panelNumber) { return QStringLiteral("Group%1").arg(panelNumber); }
QString profileKey(int profileNumber) { return QStringLiteral("Profil%1").arg(profileNumber); }

// A line break in a name or value would start a new line in the file; it is
// saved as a blank instead, so the profile or folder survives in one line.
QString oneLine(QString s)
{
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

void readProfile(const IniDocument& ini, const QString& name, MailProfile& p)
{
    p.Name = name;
    p.Recipient = ini.readString(name, QStringLiteral("Empfänger"), QString());
    p.Sender = ini.readString(name, QStringLiteral("Absender"), QString());
    p.Subject = ini.readString(name, QStringLiteral("Betreff"), QString());
    p.TextBefore = ini.readString(name, QStringLiteral("VOR"), QStringLiteral("nix"));
    p.TextAfter = ini.readString(name, QStringLiteral("NACH"), QStringLiteral("nix"));
    p.IntervalMode = uint8_t(ini.readInteger(name, QStringLiteral("WieWinGT"), 0) & 0xFF);
    p.DailyHour = uint8_t(ini.readInteger(name, QStringLiteral("Uhrzeit"), 16) & 0xFF);
}

void writeProfile(IniDocument& ini, const MailProfile& p)
{
    const QString section = oneLine(p.Name);
    ini.writeString(section, QStringLiteral("Empfänger"), oneLine(p.Recipient));
    ini.writeString(section, QStringLiteral("Absender"), oneLine(p.Sender));
    ini.writeString(section, QStringLiteral("Betreff"), oneLine(p.Subject));
    ini.writeString(section, QStringLiteral("VOR"), oneLine(p.TextBefore));
    ini.writeString(section, QStringLiteral("NACH"), oneLine(p.TextAfter));
    ini.writeInteger(section, QStringLiteral("WieWinGT"), p.IntervalMode);
    ini.writeInteger(section, QStringLiteral("Uhrzeit"), p.DailyHour);
}

}  // namespace

std::array<QGroupBox*, 10> TForm1::settingsPanels() const
{
    return {GroupBox2, GroupBox3, GroupBox4, GroupBox5, GroupBox6,
            GroupBox7, GroupBox8, GroupBox9, GroupBox10, GroupBox11};
}

void TForm1::LoadSettings()
{
    // A missing or unreadable file reads as one in which every key is missing.
    IniDocument ini;
    QFile file(settingsPath(ctx));
    if (file.open(QIODevice::ReadOnly))
        ini = IniDocument::fromBytes(file.readAll());
    file.close();

    Settings& s = ctx.settings;
    s.Profiles.fill(MailProfile{});

    ctx.serial->setPortName(ini.readString(kAlles, QStringLiteral("Comport"), QStringLiteral("COM2")));
    s.ImportFolder = ini.readString(kAlles, QStringLiteral("WinGTImport"), defaultImportFolder());
    s.LogFolder = ini.readString(kAlles, QStringLiteral("LogOrdner"), ctx.ProgramFolder);
    s.ReadFolder = ini.readString(kAlles, QStringLiteral("WinGTRead"), defaultReadFolder());
    readtimer->setInterval(ini.readInteger(kAlles, QStringLiteral("ReadInterval"), 3000));
    importtimer->setInterval(ini.readInteger(kAlles, QStringLiteral("ImportInterval"), 14400000));
    // Kept in 8 bits like the file has always meant it; the table has 100 slots.
    s.ProfileCount = uint8_t(std::min(ini.readInteger(kAlles, QStringLiteral("maxprofil"), 0) & 0xFF, MaxProfiles));
    s.LogFilePeriod = uint8_t(ini.readInteger(kAlles, QStringLiteral("LogUpdate"), 0) & 0xFF);
    logtimer->setInterval(ini.readInteger(kAlles, QStringLiteral("LogInterval"), 600000));
    s.NormalRainGauge = ini.readBool(kAlles, QStringLiteral("NormalRegen"), true);
    s.AprsUsePcTime = ini.readBool(kAlles, QStringLiteral("APRSRechnerZeit"), true);
    s.AprsFolder = ini.readString(kAlles, QStringLiteral("APRSFolder"), ctx.ProgramFolder);
    s.AutoImport = ini.readBool(kAlles, QStringLiteral("autoImport"), true);
    s.AutoRead = ini.readBool(kAlles, QStringLiteral("autoRead"), true);
    s.AutoLog = ini.readBool(kAlles, QStringLiteral("autoLog"), true);
    s.AutoAprs = ini.readBool(kAlles, QStringLiteral("autoAPRS"), true);
    // As if chosen from the menu; a busy port shows its message and the load goes on.
    if (ini.readBool(kAlles, QStringLiteral("ActiveAtStratup"), false) && !C1->isChecked())
        C1Click();

    const auto panels = settingsPanels();
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i])
            setPanelColour(panels[i], ini.readInteger(kFarben, groupKey(int(i) + 2), ButtonFaceColour));
    }
    for (size_t i = 0; i < panels.size(); ++i) {
        if (!panels[i])
            continue;
        int size = ini.readInteger(kSchriften, groupKey(int(i) + 2), DefaultPanelFontSize);
        if (size < 1 || size > MaxPanelFontSize)
            size = DefaultPanelFontSize;
        setPanelFontSize(panels[i], size);
    }

    if (!ini.sectionHasKeys(kProfile))
        return;
    for (int i = 1; i <= s.ProfileCount; ++i) {
        const auto name = ini.value(kProfile, profileKey(i));
        if (name)
            readProfile(ini, *name, s.Profiles[size_t(i - 1)]);
    }
}

void TForm1::SaveSettings()
{
    const QString path = settingsPath(ctx);
    auto fail = [&] {
        ctx.prompter->message(QStringLiteral("nach %1 kann nicht geschrieben werden").arg(path),
                              QStringLiteral("Wolkenbote"));
    };

    // The new text is built in memory over the old one and replaces it in one
    // step, so a save that fails half-way leaves the old file whole.
    IniDocument ini;
    {
        QFile old(path);
        if (old.open(QIODevice::ReadOnly)) {
            ini = IniDocument::fromBytes(old.readAll());
        } else if (QFileInfo::exists(path)) {
            fail();  // rewriting it without its old lines would lose them
            return;
        }
    }

    const Settings& s = ctx.settings;
    ini.writeString(kAlles, QStringLiteral("Comport"), oneLine(ctx.serial->portName()));
    ini.writeString(kAlles, QStringLiteral("WinGTImport"), oneLine(s.ImportFolder));
    ini.writeString(kAlles, QStringLiteral("WinGTRead"), oneLine(s.ReadFolder));
    ini.writeString(kAlles, QStringLiteral("LogOrdner"), oneLine(s.LogFolder));
    ini.writeInteger(kAlles, QStringLiteral("ImportInterval"), importtimer->interval());
    ini.writeInteger(kAlles, QStringLiteral("ReadInterval"), readtimer->interval());
    ini.writeInteger(kAlles, QStringLiteral("LogInterval"), logtimer->interval());
    ini.writeInteger(kAlles, QStringLiteral("LogUpdate"), s.LogFilePeriod);
    ini.writeBool(kAlles, QStringLiteral("ActiveAtStratup"), C1->isChecked());
    ini.writeBool(kAlles, QStringLiteral("NormalRegen"), s.NormalRainGauge);
    ini.writeBool(kAlles, QStringLiteral("APRSRechnerZeit"), s.AprsUsePcTime);
    ini.writeString(kAlles, QStringLiteral("APRSFolder"), oneLine(s.AprsFolder));
    ini.writeBool(kAlles, QStringLiteral("autoImport"), s.AutoImport);
    ini.writeBool(kAlles, QStringLiteral("autoRead"), s.AutoRead);
    ini.writeBool(kAlles, QStringLiteral("autoLog"), s.AutoLog);
    ini.writeBool(kAlles, QStringLiteral("autoAPRS"), s.AutoAprs);
    ini.writeInteger(kAlles, QStringLiteral("MaxProfil"), s.ProfileCount);

    // A panel that does not exist leaves its line in the file as it was.
    const auto panels = settingsPanels();
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i])
            ini.writeInteger(kFarben, groupKey(int(i) + 2), panelColour(panels[i]));
    }
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i])
            ini.writeInteger(kSchriften, groupKey(int(i) + 2), panelFontSize(panels[i]));
    }

    const int count = std::min(int(s.ProfileCount), MaxProfiles);
    for (int i = 1; i <= count; ++i) {
        const MailProfile& p = s.Profiles[size_t(i - 1)];
        ini.writeString(kProfile, profileKey(i), oneLine(p.Name));
        writeProfile(ini, p);
    }

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        fail();
        return;
    }
    // QSaveFile commits a file cut short by a failed flush (a full disk, a
    // size limit), so every byte is checked before the old file is replaced.
    const QByteArray bytes = ini.toBytes();
    const bool whole = out.write(bytes) == bytes.size() && out.flush() && out.size() == bytes.size();
    if (!whole) {
        out.cancelWriting();
        fail();
        return;
    }
    if (!out.commit())
        fail();
}

void TForm1::Farben2Click()
{
    if (!ctx.panelDialogs || !ctx.panelDialogs->executeColour(this))
        return;
    if (popupTarget)
        setPanelColour(popupTarget, numberFromColour(ctx.panelDialogs->colour));
}

void TForm1::Zeichen1Click()
{
    if (!ctx.panelDialogs)
        return;
    if (popupTarget)
        ctx.panelDialogs->font = panelFont(popupTarget);
    if (!ctx.panelDialogs->executeFont(this))
        return;
    if (popupTarget)
        setPanelFont(popupTarget, ctx.panelDialogs->font);
}
