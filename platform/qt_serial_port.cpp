#include "platform/qt_serial_port.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSerialPortInfo>

QString systemPortName(const QString& name)
{
#ifdef Q_OS_WIN
    return name;
#else
    static const QRegularExpression com(QStringLiteral("^COM([1-8])$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(name.trimmed());
    if (m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return name.trimmed();
#endif
}

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent)
{
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
    // Taken as they arrive, so the limit below drops the oldest bytes rather
    // than leaving the newest in the system's buffer.
    port_.setReadBufferSize(MaxUnreadBytes);
    connect(&port_, &QSerialPort::readyRead, this, [this] { takeReceived(); });
}

void QtSerialPort::takeReceived()
{
    if (!port_.isOpen())
        return;
    while (port_.bytesAvailable() > 0) {
        const QByteArray chunk = port_.read(MaxUnreadBytes);
        if (chunk.isEmpty())
            break;
        unread_.append(chunk);
    }
    const qsizetype waiting = unread_.size() - unreadStart_;
    if (waiting > MaxUnreadBytes)
        unreadStart_ = unread_.size() - MaxUnreadBytes;
    if (unreadStart_ > MaxUnreadBytes) {
        unread_.remove(0, unreadStart_);
        unreadStart_ = 0;
    }
}

QtSerialPort::~QtSerialPort()
{
    if (port_.isOpen())
        port_.close();
}

bool QtSerialPort::open()
{
    if (port_.isOpen())
        port_.close();
    unread_.clear();
    unreadStart_ = 0;
    port_.setPortName(systemPortName(name_));
    if (!port_.open(QIODevice::ReadOnly))
        return false;
    // Each setting is tried even when one before was refused.
    bool taken = port_.setBaudRate(baudRate);
    taken = port_.setDataBits(dataBits) && taken;
    taken = port_.setStopBits(stopBits) && taken;
    taken = port_.setParity(parity) && taken;
    taken = port_.setFlowControl(flowControl) && taken;
    lineSettingsTaken_ = taken;
    // Not every device has these lines (a pseudo-terminal has none); that is
    // no line error.
    port_.setDataTerminalReady(false);
    port_.setRequestToSend(false);
    return true;
}

void QtSerialPort::close()
{
    if (port_.isOpen())
        port_.close();
}

bool QtSerialPort::isOpen() const { return port_.isOpen(); }

QtSerialPort::LineSettings QtSerialPort::lineSettings() const
{
    return {port_.baudRate(), port_.dataBits(), port_.parity(), port_.stopBits(), port_.flowControl()};
}

bool QtSerialPort::readByte(uint8_t& b)
{
    if (!port_.isOpen())
        return false;
    takeReceived();
    if (unreadStart_ >= unread_.size())
        return false;
    b = static_cast<uint8_t>(unread_.at(unreadStart_++));
    return true;
}

qint64 QtSerialPort::bytesWaiting() const
{
    if (!port_.isOpen())
        return 0;
    // Asking is no change the caller could see: what has arrived is only moved
    // from the port's buffer into ours.
    const_cast<QtSerialPort*>(this)->takeReceived();
    return unread_.size() - unreadStart_;
}

bool QtSerialPort::setPortName(const QString& name)
{
    if (name == name_)
        return true;
    name_ = name;
    if (port_.isOpen())
        return open();
    return true;
}

void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
        // A vanished device keeps reporting until closed: close at once and
        // report the fault a single time.
        if (port_.isOpen()) {
            port_.close();
            emit lineError();
        }
        break;
    default:
        // Open failures are reported by open(); unsupported line controls
        // are harmless.
        break;
    }
}

bool QtSerialPort::setupDialog(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Communication Settings"));
    auto* form = new QFormLayout(&dialog);

    auto* portBox = new QComboBox(&dialog);
    portBox->setEditable(true);  // device paths such as pseudo-terminals are never listed
    QStringList names;
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("COM%1").arg(i);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        if (!names.contains(path))
            names << path;
    }
    portBox->addItems(names);
    portBox->setCurrentText(name_);
    form->addRow(QStringLiteral("Port"), portBox);

    auto addChoice = [&](const QString& label, const QList<QPair<QString, int>>& items, int current) {
        auto* box = new QComboBox(&dialog);
        for (const auto& [text, value] : items) {
            box->addItem(text, value);
            if (value == current)
                box->setCurrentIndex(box->count() - 1);
        }
        form->addRow(label, box);
        return box;
    };
    auto* baudBox = addChoice(QStringLiteral("Baud rate"),
                              {{"1200", 1200}, {"2400", 2400}, {"4800", 4800}, {"9600", 9600},
                               {"19200", 19200}, {"38400", 38400}, {"57600", 57600}, {"115200", 115200}},
                              baudRate);
    auto* dataBox = addChoice(QStringLiteral("Data bits"), {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}, dataBits);
    auto* stopBox = addChoice(QStringLiteral("Stop bits"),
                              {{"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop},
                               {"2", QSerialPort::TwoStop}},
                              stopBits);
    auto* parityBox = addChoice(QStringLiteral("Parity"),
                                {{"None", QSerialPort::NoParity}, {"Odd", QSerialPort::OddParity},
                                 {"Even", QSerialPort::EvenParity}, {"Mark", QSerialPort::MarkParity},
                                 {"Space", QSerialPort::SpaceParity}},
                                parity);
    auto* flowBox = addChoice(QStringLiteral("Flow control"),
                              {{"None", QSerialPort::NoFlowControl}, {"Hardware", QSerialPort::HardwareControl},
                               {"Software", QSerialPort::SoftwareControl}},
                              flowControl);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    if (dialog.exec() != QDialog::Accepted)
        return true;

    baudRate = static_cast<QSerialPort::BaudRate>(baudBox->currentData().toInt());
    dataBits = static_cast<QSerialPort::DataBits>(dataBox->currentData().toInt());
    stopBits = static_cast<QSerialPort::StopBits>(stopBox->currentData().toInt());
    parity = static_cast<QSerialPort::Parity>(parityBox->currentData().toInt());
    flowControl = static_cast<QSerialPort::FlowControl>(flowBox->currentData().toInt());

    const QString newName = portBox->currentText().trimmed();
    if (port_.isOpen()) {
        name_ = newName.isEmpty() ? name_ : newName;
        return open();  // apply the new line settings
    }
    if (!newName.isEmpty())
        name_ = newName;
    return true;
}
