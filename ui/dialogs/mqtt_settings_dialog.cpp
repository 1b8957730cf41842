#include "ui/dialogs/mqtt_settings_dialog.h"

#include "platform/prompter.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A file name with its "..." chooser.
QWidget* fileRow(QLineEdit*& edit, const QString& title, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(row);
    auto* choose = new QPushButton(QStringLiteral("..."), row);
    choose->setFixedWidth(28);
    layout->addWidget(edit);
    layout->addWidget(choose);
    QObject::connect(choose, &QPushButton::clicked, row, [edit, title, row] {
        const QString start = edit->text().isEmpty() ? QString() : QFileInfo(edit->text()).absolutePath();
        const QString file = QFileDialog::getOpenFileName(row->window(), title, start);
        if (!file.isEmpty())
            edit->setText(file);
    });
    return row;
}

bool isTopicPrefix(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && !t.contains(u'+') && !t.contains(u'#');
}

}  // namespace

MqttSettingsDialog::MqttSettingsDialog(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter)
{
    setWindowTitle(QStringLiteral("MQTT"));
    auto* top = new QVBoxLayout(this);

    activeBox = new QCheckBox(QStringLiteral("Messwerte an einen MQTT-Server senden"), this);
    top->addWidget(activeBox);

    auto* serverFrame = new QGroupBox(QStringLiteral("Server"), this);
    auto* server = new QFormLayout(serverFrame);
    serverEdit = new QLineEdit(serverFrame);
    serverEdit->setPlaceholderText(QStringLiteral("z. B. homeassistant.local"));
    server->addRow(QStringLiteral("Server:"), serverEdit);
    portBox = new QSpinBox(serverFrame);
    portBox->setRange(1, 65535);
    server->addRow(QStringLiteral("Port:"), portBox);
    clientIdEdit = new QLineEdit(serverFrame);
    server->addRow(QStringLiteral("Client-ID:"), clientIdEdit);
    userEdit = new QLineEdit(serverFrame);
    userEdit->setPlaceholderText(QStringLiteral("leer: ohne Anmeldung"));
    server->addRow(QStringLiteral("Benutzer:"), userEdit);
    passwordEdit = new QLineEdit(serverFrame);
    passwordEdit->setEchoMode(QLineEdit::Password);
    server->addRow(QStringLiteral("Passwort:"), passwordEdit);
    top->addWidget(serverFrame);

    auto* tlsFrame = new QGroupBox(QStringLiteral("Verschlüsselung"), this);
    auto* tls = new QFormLayout(tlsFrame);
    tlsBox = new QCheckBox(QStringLiteral("TLS (Port meist 8883)"), tlsFrame);
    tls->addRow(tlsBox);
    tls->addRow(QStringLiteral("CA-Datei:"), fileRow(caFileEdit, QStringLiteral("CA-Datei wählen"), tlsFrame));
    caFileEdit->setPlaceholderText(QStringLiteral("leer: die des Systems"));
    tls->addRow(QStringLiteral("Zertifikat:"), fileRow(certFileEdit, QStringLiteral("Zertifikat wählen"), tlsFrame));
    tls->addRow(QStringLiteral("Schlüssel:"), fileRow(keyFileEdit, QStringLiteral("Schlüssel wählen"), tlsFrame));
    top->addWidget(tlsFrame);

    auto* topicsFrame = new QGroupBox(QStringLiteral("Themen"), this);
    auto* topics = new QFormLayout(topicsFrame);
    prefixEdit = new QLineEdit(topicsFrame);
    topics->addRow(QStringLiteral("Präfix:"), prefixEdit);
    discoveryBox = new QCheckBox(QStringLiteral("Home Assistant findet die Station selbst (Discovery)"), topicsFrame);
    topics->addRow(discoveryBox);
    discoveryPrefixEdit = new QLineEdit(topicsFrame);
    topics->addRow(QStringLiteral("Discovery-Präfix:"), discoveryPrefixEdit);
    intervalBox = new QSpinBox(topicsFrame);
    intervalBox->setRange(0, 86400);
    intervalBox->setSuffix(QStringLiteral(" s"));
    intervalBox->setSpecialValueText(QStringLiteral("nach jeder Gruppe"));
    topics->addRow(QStringLiteral("Höchstens alle:"), intervalBox);
    top->addWidget(topicsFrame);

    statusLabel = new QLabel(this);
    statusLabel->setWordWrap(true);
    top->addWidget(statusLabel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    top->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    for (QCheckBox* box : {activeBox, tlsBox, discoveryBox})
        connect(box, &QCheckBox::toggled, this, &MqttSettingsDialog::enableControls);
    setMinimumWidth(420);
}

void MqttSettingsDialog::enableControls()
{
    for (QLineEdit* e : {caFileEdit, certFileEdit, keyFileEdit})
        e->parentWidget()->setEnabled(tlsBox->isChecked());
    discoveryPrefixEdit->setEnabled(discoveryBox->isChecked());
}

void MqttSettingsDialog::showStatus(const QString& text) { statusLabel->setText(QStringLiteral("Zustand: ") + text); }

std::optional<MqttSettingsDialog::Values> MqttSettingsDialog::edit(const MqttSettings& s, const MqttPassword& password)
{
    activeBox->setChecked(s.Active);
    serverEdit->setText(s.Server);
    portBox->setValue(s.Port);
    clientIdEdit->setText(s.ClientId.isEmpty() ? defaultMqttSettings().ClientId : s.ClientId);
    userEdit->setText(s.User);
    tlsBox->setChecked(s.Tls);
    caFileEdit->setText(s.CaFile);
    certFileEdit->setText(s.CertFile);
    keyFileEdit->setText(s.KeyFile);
    prefixEdit->setText(s.Prefix);
    discoveryBox->setChecked(s.Discovery);
    discoveryPrefixEdit->setText(s.DiscoveryPrefix);
    intervalBox->setValue(s.Interval);

    // A password from the environment or a credential is the service
    // manager's to change, not this dialog's.
    passwordEditable_ = password.source == MqttPassword::Source::None || password.source == MqttPassword::Source::File;
    storedPassword_ = passwordEditable_ ? password.password : QString();
    passwordEdit->setText(storedPassword_);
    passwordEdit->setEnabled(passwordEditable_);
    if (password.source == MqttPassword::Source::Environment)
        passwordEdit->setPlaceholderText(QStringLiteral("aus der Umgebung (%1)").arg(QLatin1String(MqttPasswordVariable)));
    else if (password.source == MqttPassword::Source::Credential)
        passwordEdit->setPlaceholderText(QStringLiteral("aus dem systemd-Credential %1").arg(QLatin1String(MqttPasswordVariable)));
    else
        passwordEdit->setPlaceholderText(QStringLiteral("wird in \"mqtt-passwort\" neben wolke.ini gespeichert"));
    enableControls();
    adjustSize();

    if (exec() != QDialog::Accepted)
        return std::nullopt;
    Values v;
    MqttSettings& m = v.settings;
    m.Active = activeBox->isChecked();
    m.Server = serverEdit->text().trimmed();
    m.Port = portBox->value();
    m.ClientId = clientIdEdit->text().trimmed();
    if (m.ClientId.isEmpty())
        m.ClientId = defaultMqttSettings().ClientId;
    m.User = userEdit->text();
    m.Tls = tlsBox->isChecked();
    m.CaFile = caFileEdit->text().trimmed();
    m.CertFile = certFileEdit->text().trimmed();
    m.KeyFile = keyFileEdit->text().trimmed();
    m.Prefix = prefixEdit->text().trimmed();
    while (m.Prefix.endsWith(u'/'))
        m.Prefix.chop(1);
    m.Discovery = discoveryBox->isChecked();
    m.DiscoveryPrefix = discoveryPrefixEdit->text().trimmed();
    while (m.DiscoveryPrefix.endsWith(u'/'))
        m.DiscoveryPrefix.chop(1);
    m.Interval = intervalBox->value();
    if (passwordEditable_ && passwordEdit->text() != storedPassword_)
        v.newPassword = passwordEdit->text();
    return v;
}

QString MqttSettingsDialog::whatIsWrong() const
{
    if (activeBox->isChecked() && serverEdit->text().trimmed().isEmpty())
        return QStringLiteral("Bitte den MQTT-Server angeben (Name oder Adresse).");
    if (!isTopicPrefix(prefixEdit->text()))
        return QStringLiteral("Das Präfix darf nicht leer sein und kein \"+\" oder \"#\" enthalten.");
    if (!isTopicPrefix(discoveryPrefixEdit->text()))
        return QStringLiteral("Das Discovery-Präfix darf nicht leer sein und kein \"+\" oder \"#\" enthalten.");
    if (tlsBox->isChecked() && certFileEdit->text().trimmed().isEmpty() != keyFileEdit->text().trimmed().isEmpty())
        return QStringLiteral("Zertifikat und Schlüssel gehören zusammen: bitte beide angeben oder keins.");
    return QString();
}

void MqttSettingsDialog::accept()
{
    const QString wrong = whatIsWrong();
    if (!wrong.isEmpty()) {
        prompter_.message(wrong, QStringLiteral("MQTT"));
        return;
    }
    QDialog::accept();
}
