#include "ui/dialogs/general_settings_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TAlgprop::TAlgprop(QWidget* parent, Tordner& chooser, Prompter& prompter)
    : SettingsDialog(parent, chooser, prompter, 290, 232)
{
    autoFrame = new QGroupBox(this);
    autoFrame->setGeometry(8, 8, 274, 132);
    autoText_ = new QLabel(autoFrame);
    autoText_->setWordWrap(true);
    autoText_->setGeometry(10, 22, 254, 30);
    QCheckBox** boxes[] = {&autoImport, &autoRead, &autoLog, &autoAprs};
    for (int i = 0; i < 4; ++i) {
        *boxes[i] = new QCheckBox(autoFrame);
        (*boxes[i])->setGeometry(10, 54 + 18 * i, 250, 18);
    }

    rainGaugeChoice = new QGroupBox(this);
    rainGaugeChoice->setGeometry(8, 146, 274, 44);
    normalGauge = new QRadioButton(rainGaugeChoice);
    normalGauge->setGeometry(10, 20, 100, 18);
    rebuiltGauge = new QRadioButton(rainGaugeChoice);
    rebuiltGauge->setGeometry(120, 20, 144, 18);
    retranslate();
}

void TAlgprop::retranslate()
{
    SettingsDialog::retranslate();
    setWindowTitle(tr("Allgemein"));
    autoFrame->setTitle(tr("Automatisch erstellen"));
    autoText_->setText(tr("Folgende Dateien bei Aktivierung automatisch erstellen:"));
    autoImport->setText(tr("Import (WinGT)"));
    autoRead->setText(tr("Read (WinGT)"));
    autoLog->setText(tr("LogUpdate"));
    autoAprs->setText(tr("APRS"));
    rainGaugeChoice->setTitle(tr("Regenmesser"));
    normalGauge->setText(tr("Normal "));
    rebuiltGauge->setText(tr("Umbau (235mm)"));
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
