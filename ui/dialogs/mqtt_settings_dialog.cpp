#include "ui/dialogs/mqtt_settings_dialog.h"

#include "platform/prompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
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

// A file name with its "..." chooser; `title` (through the translation) is
// the chooser's caption.
QWidget* fileRow(QLineEdit*& edit, const char* title, QWidget* parent)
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
        const QString file = QFileDialog::getOpenFileName(
            row->window(), QCoreApplication::translate("MqttSettingsDialog", title), start);
        if (!file.isEmpty())
            edit->setText(file);
    });
    return row;
}

// A row of `form`: a caption (set by retranslate()) and its field.
QLabel* addRow(QFormLayout* form, QWidget* field)
{
    auto* label = new QLabel(form->parentWidget());
    label->setBuddy(field);
    form->addRow(label, field);
    return label;
}

bool isTopicPrefix(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && !t.contains(u'+') && !t.contains(u'#');
}

}  // namespace

MqttSettingsDialog::MqttSettingsDialog(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter)
{
    auto* top = new QVBoxLayout(this);

    activeBox = new QCheckBox(this);
    top->addWidget(activeBox);

    serverFrame_ = new QGroupBox(this);
    auto* server = new QFormLayout(serverFrame_);
    serverEdit = new QLineEdit(serverFrame_);
    serverLabel_ = addRow(server, serverEdit);
    portBox = new QSpinBox(serverFrame_);
    portBox->setRange(1, 65535);
    portLabel_ = addRow(server, portBox);
    clientIdEdit = new QLineEdit(serverFrame_);
    clientIdLabel_ = addRow(server, clientIdEdit);
    userEdit = new QLineEdit(serverFrame_);
    userLabel_ = addRow(server, userEdit);
    passwordEdit = new QLineEdit(serverFrame_);
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordLabel_ = addRow(server, passwordEdit);
    top->addWidget(serverFrame_);

    tlsFrame_ = new QGroupBox(this);
    auto* tls = new QFormLayout(tlsFrame_);
    tlsBox = new QCheckBox(tlsFrame_);
    tls->addRow(tlsBox);
    caFileLabel_ = addRow(tls, fileRow(caFileEdit, QT_TRANSLATE_NOOP("MqttSettingsDialog", "CA-Datei wählen"), tlsFrame_));
    certFileLabel_ =
        addRow(tls, fileRow(certFileEdit, QT_TRANSLATE_NOOP("MqttSettingsDialog", "Zertifikat wählen"), tlsFrame_));
    keyFileLabel_ =
        addRow(tls, fileRow(keyFileEdit, QT_TRANSLATE_NOOP("MqttSettingsDialog", "Schlüssel wählen"), tlsFrame_));
    top->addWidget(tlsFrame_);

    topicsFrame_ = new QGroupBox(this);
    auto* topics = new QFormLayout(topicsFrame_);
    prefixEdit = new QLineEdit(topicsFrame_);
    prefixLabel_ = addRow(topics, prefixEdit);
    discoveryBox = new QCheckBox(topicsFrame_);
    topics->addRow(discoveryBox);
    discoveryPrefixEdit = new QLineEdit(topicsFrame_);
    discoveryPrefixLabel_ = addRow(topics, discoveryPrefixEdit);
    intervalBox = new QSpinBox(topicsFrame_);
    intervalBox->setRange(0, 86400);
    intervalBox->setSuffix(QStringLiteral(" s"));
    intervalLabel_ = addRow(topics, intervalBox);
    top->addWidget(topicsFrame_);

    statusLabel = new QLabel(this);
    statusLabel->setWordWrap(true);
    top->addWidget(statusLabel);

    buttons_ = ButtonRow::addToLayout(*this, *top);
    okButton = buttons_.ok;
    cancelButton = buttons_.cancel;

    for (QCheckBox* box : {activeBox, tlsBox, discoveryBox})
        connect(box, &QCheckBox::toggled, this, &MqttSettingsDialog::enableControls);
    // The automatic id is made with the prefix.
    connect(prefixEdit, &QLineEdit::textChanged, this, &MqttSettingsDialog::showAutomaticClientId);
    setMinimumWidth(420);
    retranslate();
}

void MqttSettingsDialog::retranslate()
{
    setWindowTitle(tr("MQTT"));
    showAutomaticClientId();
    activeBox->setText(tr("Messwerte an einen MQTT-Server senden"));
    serverFrame_->setTitle(tr("Server"));
    serverEdit->setPlaceholderText(tr("z. B. homeassistant.local"));
    serverLabel_->setText(tr("Server:"));
    portLabel_->setText(tr("Port:"));
    clientIdLabel_->setText(tr("Client-ID:"));
    userEdit->setPlaceholderText(tr("leer: ohne Anmeldung"));
    userLabel_->setText(tr("Benutzer:"));
    passwordLabel_->setText(tr("Passwort:"));
    showPasswordPlace();
    tlsFrame_->setTitle(tr("Verschlüsselung"));
    tlsBox->setText(tr("TLS (Port meist 8883)"));
    caFileLabel_->setText(tr("CA-Datei:"));
    caFileEdit->setPlaceholderText(tr("leer: die des Systems"));
    certFileLabel_->setText(tr("Zertifikat:"));
    keyFileLabel_->setText(tr("Schlüssel:"));
    topicsFrame_->setTitle(tr("Themen"));
    prefixLabel_->setText(tr("Präfix:"));
    discoveryBox->setText(tr("Home Assistant findet die Station selbst (Discovery)"));
    discoveryPrefixLabel_->setText(tr("Discovery-Präfix:"));
    intervalBox->setSpecialValueText(tr("nach jeder Gruppe"));
    intervalLabel_->setText(tr("Höchstens alle:"));
    if (status_)
        statusLabel->setText(tr("Zustand: ") + *status_);
    buttons_.retranslate();
}

void MqttSettingsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void MqttSettingsDialog::showPasswordPlace()
{
    if (passwordSource_ == MqttPassword::Source::Environment)
        passwordEdit->setPlaceholderText(tr("aus der Umgebung (%1)").arg(QLatin1String(MqttPasswordVariable)));
    else if (passwordSource_ == MqttPassword::Source::Credential)
        passwordEdit->setPlaceholderText(tr("aus dem systemd-Credential %1").arg(QLatin1String(MqttPasswordVariable)));
    else
        passwordEdit->setPlaceholderText(tr("wird in \"mqtt-passwort\" neben wolke.ini gespeichert"));
}

void MqttSettingsDialog::enableControls()
{
    for (QLineEdit* e : {caFileEdit, certFileEdit, keyFileEdit})
        e->parentWidget()->setEnabled(tlsBox->isChecked());
    discoveryPrefixEdit->setEnabled(discoveryBox->isChecked());
}

void MqttSettingsDialog::showAutomaticClientId()
{
    MqttSettings automatic;
    automatic.ClientId.clear();
    automatic.Prefix = prefixEdit->text().trimmed();
    while (automatic.Prefix.endsWith(u'/'))
        automatic.Prefix.chop(1);
    clientIdEdit->setPlaceholderText(tr("automatisch: %1").arg(mqttClientId(automatic, settingsPath_)));
}

void MqttSettingsDialog::showStatus(const QString& text)
{
    status_ = text;
    statusLabel->setText(tr("Zustand: ") + text);
}

std::optional<MqttSettingsDialog::Values> MqttSettingsDialog::edit(const MqttSettings& s, const MqttPassword& password)
{
    activeBox->setChecked(s.Active);
    serverEdit->setText(s.Server);
    portBox->setValue(s.Port);
    // Only an id chosen is shown as text; one the connection makes itself
    // (also for the id earlier versions wrote for everybody) is the
    // placeholder, so the owner sees which id the broker gets.
    const QString used = mqttClientId(s, settingsPath_);
    clientIdEdit->setText(used == s.ClientId.trimmed() ? used : QString());
    userEdit->setText(s.User);
    tlsBox->setChecked(s.Tls);
    caFileEdit->setText(s.CaFile);
    certFileEdit->setText(s.CertFile);
    keyFileEdit->setText(s.KeyFile);
    prefixEdit->setText(s.Prefix);
    showAutomaticClientId();
    discoveryBox->setChecked(s.Discovery);
    discoveryPrefixEdit->setText(s.DiscoveryPrefix);
    intervalBox->setValue(s.Interval);

    // A password from the environment or a credential is the service
    // manager's to change, not this dialog's.
    passwordEditable_ = password.source == MqttPassword::Source::None || password.source == MqttPassword::Source::File;
    storedPassword_ = passwordEditable_ ? password.password : QString();
    passwordEdit->setText(storedPassword_);
    passwordEdit->setEnabled(passwordEditable_);
    passwordSource_ = password.source;
    showPasswordPlace();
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
        return tr("Bitte den MQTT-Server angeben (Name oder Adresse).");
    if (!isTopicPrefix(prefixEdit->text()))
        return tr("Das Präfix darf nicht leer sein und kein \"+\" oder \"#\" enthalten.");
    if (!isTopicPrefix(discoveryPrefixEdit->text()))
        return tr("Das Discovery-Präfix darf nicht leer sein und kein \"+\" oder \"#\" enthalten.");
    if (tlsBox->isChecked() && certFileEdit->text().trimmed().isEmpty() != keyFileEdit->text().trimmed().isEmpty())
        return tr("Zertifikat und Schlüssel gehören zusammen: bitte beide angeben oder keins.");
    return QString();
}

void MqttSettingsDialog::accept()
{
    const QString wrong = whatIsWrong();
    if (!wrong.isEmpty()) {
        prompter_.message(wrong, tr("MQTT"));
        return;
    }
    QDialog::accept();
}
