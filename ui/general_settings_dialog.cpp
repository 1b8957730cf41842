#include "ui/general_settings_dialog.h"

#include "ui/main_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TAlgprop::TAlgprop(TForm1& form, Tordner& chooser) : SettingsDialog(form, chooser, QStringLiteral("Allgemein"), 290, 232)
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

void TAlgprop::fillControls()
{
    const Settings& s = form_.ctx.settings;
    (s.NormalRainGauge ? normalGauge : rebuiltGauge)->setChecked(true);
    autoImport->setChecked(s.AutoImport);
    autoRead->setChecked(s.AutoRead);
    autoLog->setChecked(s.AutoLog);
    autoAprs->setChecked(s.AutoAprs);
}

void TAlgprop::applyControls()
{
    Settings& s = form_.ctx.settings;
    s.NormalRainGauge = normalGauge->isChecked();
    s.AutoImport = autoImport->isChecked();
    s.AutoRead = autoRead->isChecked();
    s.AutoLog = autoLog->isChecked();
    s.AutoAprs = autoAprs->isChecked();
}
