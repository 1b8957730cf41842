#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <cstdint>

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
    // Why the last open() failed or the line was lost, in one sentence of
    // the system's reason ("Das Gerät /dev/ttyUSB0 gibt es nicht ..."); empty
    // when not known.
    virtual QString failureReason() const { return {}; }
    // Setting another name while open closes and reopens; false when the
    // reopening fails.
    virtual bool setPortName(const QString& name) = 0;

    // What "COM-Port..." shows and may change: the name and, until the
    // program ends, the line settings (the station's are the defaults).
    struct Setup {
        QString name;
        QSerialPort::BaudRate baudRate = QSerialPort::Baud9600;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
        bool operator==(const Setup&) const = default;
    };
    virtual Setup setup() const = 0;
    // Takes another setup (an empty name keeps the name), reopening an open
    // port with it. False when the reopening fails.
    virtual bool applySetup(const Setup& setup) = 0;

signals:
    // Bytes arrived (they wait for readByte).
    void received();
    // A line error (or the far end went away). Emitted at most once until the
    // port is opened again.
    void lineError();
};
