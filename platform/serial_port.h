#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class QWidget;

// The serial line from the station, as the program needs it: reads never
// block. Real: QtSerialPort (platform/qt_serial_port.h). Tests: an in-memory
// byte queue (tests/support).
class SerialPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialPort() override = default;

    // Opens the named port with the station's line settings; false when the
    // port is busy or absent.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Takes the next received byte; false (and b untouched) when none waits.
    virtual bool readByte(uint8_t& b) = 0;
    virtual qint64 bytesWaiting() const = 0;
    virtual QString portName() const = 0;
    // Setting another name while open closes and reopens; false when the
    // reopening fails.
    virtual bool setPortName(const QString& name) = 0;
    // The modal "Communication Settings" dialog. False when applying the
    // choice failed (the port could not be reopened).
    virtual bool setupDialog(QWidget* parent) = 0;

signals:
    // Bytes arrived (they wait for readByte).
    void received();
    // A line error (or the far end went away). Emitted at most once until the
    // port is opened again.
    void lineError();
};
