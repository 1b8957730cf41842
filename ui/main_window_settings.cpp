// "wolke.ini" and the main window: the load at its first show, the save when
// it is hidden at exit. The core reads and writes the file and applies what
// it holds for the link and the timers; here only the window's own parts
// (panel looks, the history window's place) are copied.
#include "ui/panel_style.h"
#include "config/settings_file.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "config/mqtt_password.h"
#include "core/mqtt_publisher.h"
#include "platform/prompter.h"
#include "ui/mqtt_settings_dialog.h"

#include <QAction>
#include <QGroupBox>
#include <QTimer>

namespace {
constexpr int StartWithoutPaintMs = 2000;
}

void TForm1::LoadSettings() { loadSettings(StationCore::Activation::AsSaved); }

void TForm1::loadSettings(StationCore::Activation activation)
{
    const StoredSettings stored = core->LoadSettings(activation);
    if (activation == StationCore::Activation::Later && stored.ActiveAtStartup) {
        activationPending_ = true;
        // A window that is never painted (started minimised) reads the
        // station all the same.
        QTimer::singleShot(StartWithoutPaintMs, this, &TForm1::activateAtStart);
    }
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
    StoredSettings stored = core->storedNow();
    // Closed before the link was switched on: the file still wants it on.
    if (activationPending_)
        stored.ActiveAtStartup = true;
    // A panel that does not exist leaves its lines in the file as they were.
    const auto panels = settingsPanels();
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i])
            stored.Panels[i] = PanelLook{panelColour(panels[i]), panelFontSize(panels[i])};
    if (verlauf)
        stored.History = verlauf->place();
    core->SaveSettings(stored);
}

void TForm1::Mqtt1Click()
{
    const QString settingsPath = core->settingsPath();
    // The connection's state while the dialog is open.
    const auto status = connect(core->mqtt, &MqttPublisher::statusChanged, mqttprop,
                                [this] { mqttprop->showStatus(core->mqtt->statusText()); });
    mqttprop->showStatus(core->mqtt->statusText());
    const auto edited = mqttprop->edit(ctx.settings.Mqtt, readMqttPassword(settingsPath));
    disconnect(status);
    if (!edited)
        return;
    ctx.settings.Mqtt = edited->settings;
    if (edited->newPassword) {
        QString error;
        if (!writeMqttPassword(settingsPath, *edited->newPassword, &error))
            ctx.prompter->message(error, QStringLiteral("MQTT"));
    }
    core->settingsEdited();
}
