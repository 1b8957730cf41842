#pragma once

#include "config/mqtt_password.h"
#include "config/settings.h"
#include "ui/component/button_row.h"

#include <QDialog>
#include <optional>

class Prompter;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "MQTT...": the broker the readings are published to, its login and TLS,
// the topics and Home Assistant's discovery. It edits the values it is given
// and hands them back on "OK"; the caller applies them. The password is shown
// masked and kept out of "wolke.ini" (config/mqtt_password.h).
class MqttSettingsDialog : public QDialog {
    Q_OBJECT
public:
    MqttSettingsDialog(Prompter& prompter, QWidget* parent = nullptr);

    struct Values {
        MqttSettings settings;
        std::optional<QString> newPassword;  // set when the password was changed here
    };
    // Fills the controls, shows the dialog modally and returns the edited
    // values on "OK", nothing on "Abbrechen".
    std::optional<Values> edit(const MqttSettings& settings, const MqttPassword& password);
    // What the connection is doing, shown at the bottom while open.
    void showStatus(const QString& text);
    // The settings file the values are for: an empty "Client-ID" shows the
    // id the connection makes for it as its placeholder.
    void setSettingsPath(const QString& path) { settingsPath_ = path; }

    // Controls, in the order they appear.
    QCheckBox* activeBox = nullptr;  // "MQTT aktiv"
    QLineEdit* serverEdit = nullptr;
    QSpinBox* portBox = nullptr;
    QLineEdit* clientIdEdit = nullptr;
    QLineEdit* userEdit = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QCheckBox* tlsBox = nullptr;
    QLineEdit* caFileEdit = nullptr;
    QLineEdit* certFileEdit = nullptr;
    QLineEdit* keyFileEdit = nullptr;
    QLineEdit* prefixEdit = nullptr;
    QCheckBox* discoveryBox = nullptr;
    QLineEdit* discoveryPrefixEdit = nullptr;
    QSpinBox* intervalBox = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    ButtonRow buttons_;
    void retranslate();
    // The password box's placeholder: where the password comes from or goes.
    void showPasswordPlace();
    void accept() override;
    // Why the values cannot be taken as they are, or nothing.
    QString whatIsWrong() const;
    void enableControls();
    void showAutomaticClientId();

    Prompter& prompter_;
    QString storedPassword_;
    bool passwordEditable_ = true;
    MqttPassword::Source passwordSource_ = MqttPassword::Source::None;
    std::optional<QString> status_;  // as last shown, for a language switch
    QString settingsPath_;
    QGroupBox* serverFrame_ = nullptr;
    QGroupBox* tlsFrame_ = nullptr;
    QGroupBox* topicsFrame_ = nullptr;
    QLabel* serverLabel_ = nullptr;
    QLabel* portLabel_ = nullptr;
    QLabel* clientIdLabel_ = nullptr;
    QLabel* userLabel_ = nullptr;
    QLabel* passwordLabel_ = nullptr;
    QLabel* caFileLabel_ = nullptr;
    QLabel* certFileLabel_ = nullptr;
    QLabel* keyFileLabel_ = nullptr;
    QLabel* prefixLabel_ = nullptr;
    QLabel* discoveryPrefixLabel_ = nullptr;
    QLabel* intervalLabel_ = nullptr;
};
