// "wolke.ini" and the main window: the load at its first show, the save when
// it is hidden at exit. What the file holds is read and written in config/;
// here it is only copied to and from the widgets, timers and the link.
#include "ui/panel_style.h"
#include "config/settings_file.h"
#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "platform/serial_port.h"
#include "ui/history_window.h"
#include "ui/main_window.h"

#include <QAction>
#include <QGroupBox>

namespace {

QString settingsPath(const AppContext& ctx) { return ctx.Places.SettingsFolder + QStringLiteral("wolke.ini"); }

}  // namespace

void TForm1::LoadSettings()
{
    StoredSettings stored;
    loadSettingsFile(settingsPath(ctx), ctx.Places.DataFolder, ctx.settings, stored);

    ctx.serial->setPortName(stored.Comport);
    readtimer->setInterval(stored.ReadInterval);
    importtimer->setInterval(stored.ImportInterval);
    logtimer->setInterval(stored.LogInterval);
    // As if chosen from the menu; a busy port shows its message and the load goes on.
    if (stored.ActiveAtStartup && !C1->isChecked())
        C1Click();

    const auto panels = settingsPanels();
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i] && stored.Panels[i]) {
            setPanelColour(panels[i], stored.Panels[i]->Colour);
            setPanelFontSize(panels[i], stored.Panels[i]->FontSize);
        }
    }
    if (verlauf && stored.History)
        verlauf->setPlace(*stored.History);
}

void TForm1::SaveSettings()
{
    StoredSettings stored;
    stored.Comport = ctx.serial->portName();
    stored.ReadInterval = readtimer->interval();
    stored.ImportInterval = importtimer->interval();
    stored.LogInterval = logtimer->interval();
    stored.ActiveAtStartup = C1->isChecked();
    // A panel that does not exist leaves its lines in the file as they were.
    const auto panels = settingsPanels();
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i])
            stored.Panels[i] = PanelLook{panelColour(panels[i]), panelFontSize(panels[i])};
    if (verlauf)
        stored.History = verlauf->place();

    const QString path = settingsPath(ctx);
    // A folder that cannot be made fails the save below, which says so.
    makeSettingsFolderIfMissing(ctx.Places);
    if (!saveSettingsFile(path, ctx.settings, stored))
        ctx.prompter->message(QStringLiteral("nach %1 kann nicht geschrieben werden").arg(path),
                              QStringLiteral("Wolkenbote"));
}
