#pragma once

#include "platform/qt_serial_port.h"

// The station line with its setup dialog "Communication Settings", for the
// window program.
class SerialPortWithDialog : public QtSerialPort {
    Q_OBJECT
public:
    using QtSerialPort::QtSerialPort;
    bool setupDialog(QWidget* parent) override;
};
