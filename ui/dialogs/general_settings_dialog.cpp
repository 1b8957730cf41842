#include "ui/dialogs/general_settings_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TAlgprop::TAlgprop(QWidget* parent, Tordner& chooser, Prompter& prompter)
    : SettingsDialog(parent, chooser, prompter, QStringLiteral("Allgemein"), 290, 232)
{
    autoFrame = new QGroupBox(QStringLiteral("Automatisch erstellen"), this);
    autoFrame->setGeometry(8, 8, 274, 132);
    auto* text = new QLabel(QStringLiteral("Folgende Dateien bei Aktivierung automatisch erstellen:"), autoFrame);
    text->setWordWrap(true);
    text->setGeometry(10, 22, 254, 30);
    QCheckBox** boxes[] = {&autoImport, &autoRead, &autoLog, &autoAprs};
    const char* captions[] = {"Import (WinGT)", "Read (WinGT)", "LogUpdate", "APRS"};
    for (int i = 0; i < 4; ++i) {
        *boxes[i] = new QCheckBox(QString::fromUtf8(captions[i]), autoFrame);
        (*boxes[i])->setGeometry(10, 54 + 18 * i, 250, 18);
    }

    rainGaugeChoice = new QGroupBox(QStringLiteral("Regenmesser"), this);
    rainGaugeChoice->setGeometry(8, 146, 274, 44);
    normalGauge = new QRadioButton(QStringLiteral("Normal "), rainGaugeChoice);
    normalGauge->setGeometry(10, 20, 100, 18);
    rebuiltGauge = new QRadioButton(QStringLiteral("Umbau (235mm)"), rainGaugeChoice);
    rebuiltGauge->setGeometry(120, 20, 144, 18);
}

std::optional<TAlgprop::Values> TAlgprop::edit(const Values& v)
{
    (v.normalRainGauge ? normalGauge : rebuiltGauge)->setChecked(true);
    autoImport->setChecked(v.autoImport);
    autoRead->setChecked(v.autoRead);
    autoLog->setChecked(v.autoLog);
    autoAprs->setChecked(v.autoAprs);
    if (!run())
        return std::nullopt;
    return Values{autoImport->isChecked(), autoRead->isChecked(), autoLog->isChecked(), autoAprs->isChecked(),
                  normalGauge->isChecked()};
}
