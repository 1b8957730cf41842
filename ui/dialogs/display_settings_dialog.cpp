#include "ui/dialogs/display_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The entries of a box are the enum's values in order.
template <typename Enum>
Enum chosen(const QComboBox* box)
{
    return Enum(std::max(0, box->currentIndex()));
}

void fillUnits(QComboBox* box, std::initializer_list<QString> names)
{
    for (const QString& name : names)
        box->addItem(name);
}

}  // namespace

DisplaySettingsDialog::DisplaySettingsDialog(QWidget* parent) : QDialog(parent)
{
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);

    languageBox = new QComboBox(this);
    languageBox->setObjectName(QStringLiteral("languageBox"));
    languageBox->addItems({QString(), QString(), QString()});  // texts in retranslate()
    languageLabel_ = new QLabel(this);
    form->addRow(languageLabel_, languageBox);

    // Unit symbols are the same in every language.
    temperatureBox = new QComboBox(this);
    temperatureBox->setObjectName(QStringLiteral("temperatureBox"));
    fillUnits(temperatureBox, {QStringLiteral("°C"), QStringLiteral("°F")});
    temperatureLabel_ = new QLabel(this);
    form->addRow(temperatureLabel_, temperatureBox);

    pressureBox = new QComboBox(this);
    pressureBox->setObjectName(QStringLiteral("pressureBox"));
    fillUnits(pressureBox, {QStringLiteral("hPa (mb)"), QStringLiteral("inHg"), QStringLiteral("mmHg")});
    pressureLabel_ = new QLabel(this);
    form->addRow(pressureLabel_, pressureBox);

    windBox = new QComboBox(this);
    windBox->setObjectName(QStringLiteral("windBox"));
    fillUnits(windBox, {QStringLiteral("m/s"), QStringLiteral("km/h"), QStringLiteral("mph"), QStringLiteral("kn"),
                        QStringLiteral("Bft")});
    windLabel_ = new QLabel(this);
    form->addRow(windLabel_, windBox);

    rainBox = new QComboBox(this);
    rainBox->setObjectName(QStringLiteral("rainBox"));
    fillUnits(rainBox, {QStringLiteral("mm"), QStringLiteral("in")});
    rainLabel_ = new QLabel(this);
    form->addRow(rainLabel_, rainBox);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    top->addWidget(note_);

    // Qt's own buttons, in the language of Qt's texts ("Abbrechen", "Cancel").
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);

    retranslate();
}

void DisplaySettingsDialog::retranslate()
{
    setWindowTitle(tr("Darstellung"));
    languageLabel_->setText(tr("Sprache:"));
    languageBox->setItemText(int(Language::German), QStringLiteral("Deutsch"));
    languageBox->setItemText(int(Language::English), QStringLiteral("English"));
    languageBox->setItemText(int(Language::Desktop), tr("wie der Desktop"));
    temperatureLabel_->setText(tr("Temperatur:"));
    pressureLabel_->setText(tr("Luftdruck:"));
    windLabel_->setText(tr("Wind:"));
    rainLabel_->setText(tr("Regen:"));
    note_->setText(tr("Nur die Anzeige folgt; die Dateien behalten ihre Einheiten."));
}

void DisplaySettingsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

DisplaySettings DisplaySettingsDialog::values() const
{
    return {chosen<Language>(languageBox), chosen<TemperatureUnit>(temperatureBox),
            chosen<PressureUnit>(pressureBox), chosen<WindUnit>(windBox), chosen<RainUnit>(rainBox)};
}

void DisplaySettingsDialog::setValues(const DisplaySettings& s)
{
    languageBox->setCurrentIndex(int(s.language));
    temperatureBox->setCurrentIndex(int(s.temperature));
    pressureBox->setCurrentIndex(int(s.pressure));
    windBox->setCurrentIndex(int(s.wind));
    rainBox->setCurrentIndex(int(s.rain));
}

std::optional<DisplaySettings> DisplaySettingsDialog::edit(const DisplaySettings& settings)
{
    setValues(settings);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return values();
}
