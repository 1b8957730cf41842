#include "platform/serial_setup_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSerialPortInfo>

bool SerialPortWithDialog::setupDialog(QWidget* parent)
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
    portBox->setCurrentText(portName());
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
    return applyChoice(portBox->currentText());
}
