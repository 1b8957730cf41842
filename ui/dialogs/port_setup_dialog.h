#pragma once

#include "platform/serial_port.h"

#include <QString>
#include <optional>

class QWidget;

// What "COM-Port..." hands back on "OK".
struct PortSetupChoice {
    SerialPort::Setup setup;
    std::optional<bool> autoReconnect;  // when the dialog had its check box
};

// The modal "Communication Settings" dialog of "COM-Port...": the port (the
// stable names under `byIdFolder` first) and the line settings of `current`,
// and the check box "Verbindung nach Ausfall selbst wiederherstellen" when
// `autoReconnect` is given. Nothing on "Cancel"; the caller applies the
// choice.
std::optional<PortSetupChoice> editPortSetup(QWidget* parent, const SerialPort::Setup& current,
                                             std::optional<bool> autoReconnect, const QString& byIdFolder);
