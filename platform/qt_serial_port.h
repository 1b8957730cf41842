#pragma once

#include "platform/serial_port.h"

#include <QSerialPort>

// Port names as the settings hold them, turned into what the system opens:
// on Linux "COM1".."COM8" are /dev/ttyS0../dev/ttyS7, a name starting with
// "/" is a device path; elsewhere names are used as they are.
QString systemPortName(const QString& name);

// The station line on QSerialPort: 9600 baud, 8N1, no flow control, DTR and
// RTS off; reads never block.
class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    bool open() override;
    void close() override;
    bool isOpen() const override;
    bool readByte(uint8_t& b) override;
    qint64 bytesWaiting() const override;
    QString portName() const override { return name_; }
    QString failureReason() const override { return failureReason_; }
    bool setPortName(const QString& name) override;
    Setup setup() const override;
    bool applySetup(const Setup& setup) override;

    // The line settings that "COM-Port..." may change until the program ends.
    QSerialPort::BaudRate baudRate = QSerialPort::Baud9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    // What the open port was set to, as QSerialPort reports it. A
    // pseudo-terminal stays at 8 bits without parity whatever it is told,
    // so there only this shows what the line was asked for.
    struct LineSettings {
        qint32 baudRate;
        QSerialPort::DataBits dataBits;
        QSerialPort::Parity parity;
        QSerialPort::StopBits stopBits;
        QSerialPort::FlowControl flowControl;
    };
    LineSettings lineSettings() const;
    // Whether the device took every line setting at the last opening. One it
    // refuses stays as it was, and lineSettings() shows the old value (a
    // pseudo-terminal refuses even parity and 7 data bits, for one).
    bool lineSettingsTaken() const { return lineSettingsTaken_; }

    // Unread bytes kept at most. The station sends well under 100 bytes a
    // second and the poll takes them every 100 ms; should the poll ever be
    // held up, the oldest (stale) bytes go first and memory stays bounded.
    static constexpr qsizetype MaxUnreadBytes = 4096;

signals:
    // Every chunk as it is taken from the line, before the limit above may
    // drop any of it (for a recording of the raw stream).
    void arrived(const QByteArray& bytes);

private:
    void onError(QSerialPort::SerialPortError error);
    // Moves what the port has received into unread_, keeping the newest bytes.
    void takeReceived();

    QSerialPort port_;
    QByteArray unread_;
    qsizetype unreadStart_ = 0;  // unread_ before this index is already taken
    bool lineSettingsTaken_ = false;
    QString name_ = QStringLiteral("COM2");
    QString failureReason_;
};
