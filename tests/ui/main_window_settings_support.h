#pragma once

#include "tests/ui/ui_fixtures.h"
#include "platform/panel_dialogs.h"
#include "tests/support/fakes.h"
#include "ui/main_window.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// Colour and font choosers that answer as the test says (nothing: Cancel) and
// remember what they were opened on.
class ScriptedPanelDialogs : public PanelDialogs {
public:
    std::optional<QColor> colourAnswer;
    std::optional<PanelFont> fontAnswer;
    std::vector<QColor> colourShown;
    std::vector<PanelFont> fontShown;

protected:
    bool pickColour(QColor& c, QWidget*) override
    {
        colourShown.push_back(c);
        if (!colourAnswer)
            return false;
        c = *colourAnswer;
        return true;
    }
    bool pickFont(PanelFont& f, QWidget*) override
    {
        fontShown.push_back(f);
        if (!fontAnswer)
            return false;
        f = *fontAnswer;
        return true;
    }
};

// One program run after another over the same folder: each run is a fresh
// context and main window; "wolke.ini" is what carries over.
class SettingsRun {
public:
    explicit SettingsRun(const QString& folder)
    {
        t.records.ProgramFolder = folder;
        form = std::make_unique<TestForm>(t, nullptr, &dialogs);
    }
    TestContext t;
    ScriptedPanelDialogs dialogs;
    std::unique_ptr<TForm1> form;
    const Settings& settings() const { return t.records.settings.values(); }
    SettingsStore::Edit editSettings() { return t.records.settings.edit(); }
};

class SettingsFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path() + "/"; }
    QString iniPath() const { return dir.path() + "/wolke.ini"; }

    void writeIni(const QByteArray& bytes) const
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readIni() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<SettingsRun> start() const
    {
        auto run = std::make_unique<SettingsRun>(folder());
        run->form->LoadSettings();
        return run;
    }
};

// "a", "b" -> "a\r\nb\r\n"
inline QByteArray crlfLines(std::initializer_list<QByteArray> lines)
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}
