#pragma once

#include "platform/qt_serial_port.h"
#include "platform/serial_port_names.h"

// The station line with its setup dialog "Communication Settings", for the
// window program.
class SerialPortWithDialog : public QtSerialPort {
    Q_OBJECT
public:
    using QtSerialPort::QtSerialPort;
    bool setupDialog(QWidget* parent) override;

    // The setting the dialog's check box "Verbindung nach Ausfall selbst
    // wiederherstellen" shows and, on OK, writes; nullptr: no check box.
    void setAutoReconnect(bool* setting) { autoReconnect_ = setting; }

    // Where the adapters' stable names are looked up.
    QString byIdFolder = defaultByIdFolder();

private:
    bool* autoReconnect_ = nullptr;
};
