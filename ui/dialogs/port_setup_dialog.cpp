#include "ui/dialogs/port_setup_dialog.h"

#include "platform/serial_port_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

std::optional<PortSetupChoice> editPortSetup(QWidget* parent, const SerialPort::Setup& current,
                                             std::optional<bool> autoReconnect, const QString& byIdFolder)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Communication Settings"));
    auto* form = new QFormLayout(&dialog);

    // Each line shows a label and keeps the name to store; a typed name is
    // taken as it is (pseudo-terminals are never listed).
    const PortChoices choices = portChoices(current.name, availableSystemPorts(), byIdFolder);
    auto* portBox = new QComboBox(&dialog);
    portBox->setEditable(true);
    portBox->setInsertPolicy(QComboBox::NoInsert);
    for (const PortChoice& c : choices.list) {
        portBox->addItem(c.label, c.name);
        portBox->setItemData(portBox->count() - 1, c.name, Qt::ToolTipRole);
    }
    const int preselected = portBox->findData(choices.preselected);
    if (preselected >= 0)
        portBox->setCurrentIndex(preselected);
    else
        portBox->setEditText(choices.preselected);
    form->addRow(QStringLiteral("Port"), portBox);
    auto* hint = new QLabel(QStringLiteral("Die Namen unter /dev/serial/by-id/ bleiben gleich, wenn der "
                                           "USB-Adapter neu eingesteckt wird; /dev/ttyUSB0 usw. können "
                                           "dann wechseln."),
                            &dialog);
    hint->setWordWrap(true);
    form->addRow(hint);

    QCheckBox* reconnectBox = nullptr;
    if (autoReconnect) {
        reconnectBox = new QCheckBox(QStringLiteral("Verbindung nach Ausfall selbst wiederherstellen"), &dialog);
        reconnectBox->setChecked(*autoReconnect);
        form->addRow(reconnectBox);
    }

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
                              current.baudRate);
    auto* dataBox = addChoice(QStringLiteral("Data bits"), {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}, current.dataBits);
    auto* stopBox = addChoice(QStringLiteral("Stop bits"),
                              {{"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop},
                               {"2", QSerialPort::TwoStop}},
                              current.stopBits);
    auto* parityBox = addChoice(QStringLiteral("Parity"),
                                {{"None", QSerialPort::NoParity}, {"Odd", QSerialPort::OddParity},
                                 {"Even", QSerialPort::EvenParity}, {"Mark", QSerialPort::MarkParity},
                                 {"Space", QSerialPort::SpaceParity}},
                                current.parity);
    auto* flowBox = addChoice(QStringLiteral("Flow control"),
                              {{"None", QSerialPort::NoFlowControl}, {"Hardware", QSerialPort::HardwareControl},
                               {"Software", QSerialPort::SoftwareControl}},
                              current.flowControl);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    PortSetupChoice chosen;
    SerialPort::Setup& s = chosen.setup;
    s.name = chosenPortName(portBox->currentText(), choices.list);
    s.baudRate = static_cast<QSerialPort::BaudRate>(baudBox->currentData().toInt());
    s.dataBits = static_cast<QSerialPort::DataBits>(dataBox->currentData().toInt());
    s.stopBits = static_cast<QSerialPort::StopBits>(stopBox->currentData().toInt());
    s.parity = static_cast<QSerialPort::Parity>(parityBox->currentData().toInt());
    s.flowControl = static_cast<QSerialPort::FlowControl>(flowBox->currentData().toInt());
    if (reconnectBox)
        chosen.autoReconnect = reconnectBox->isChecked();
    return chosen;
}
