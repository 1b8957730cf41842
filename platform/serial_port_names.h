#pragma once

#include <QList>
#include <QString>

// Port names that survive unplugging. A USB adapter becomes /dev/ttyUSB0 or
// /dev/ttyUSB1 in the order it is found, but udev also gives it a link under
// /dev/serial/by-id/ named after maker, model and serial number; that link
// names the same adapter after every replugging and reboot.

// Where udev keeps those links.
QString defaultByIdFolder();

// What a link's file name says about the adapter:
// "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0" is "FTDI FT232R USB UART"
// with serial number "A50285BI".
struct AdapterName {
    QString adapter;
    QString serialNumber;  // empty when the name carries none
};
AdapterName adapterFromLinkName(const QString& fileName);

// One link of the by-id folder whose device is there.
struct ByIdLink {
    QString path;    // the link itself, the name to keep
    QString device;  // where it points now, e.g. "/dev/ttyUSB0"
    AdapterName name;
};
// The folder's links in name order; none when the folder is missing (no USB
// adapter plugged in, or no udev).
QList<ByIdLink> byIdLinks(const QString& byIdFolder = defaultByIdFolder());

// The link that names `name`'s device, or `name` unchanged when there is none
// (a COMn name, a pseudo-terminal, a device without a link, a link already).
QString stablePortName(const QString& name, const QString& byIdFolder = defaultByIdFolder());

// A port the system lists (QSerialPortInfo).
struct SystemPort {
    QString location;     // "/dev/ttyACM0"
    QString description;  // "Arduino Uno", often empty
};
QList<SystemPort> availableSystemPorts();

// One line of the port box.
struct PortChoice {
    QString name;   // what the settings keep
    QString label;  // what the box shows
    QString device; // what opening the name opens now
    bool recommended = false;
};

struct PortChoices {
    // The adapters' links, then COM1..COM8, then the system's other ports.
    QList<PortChoice> list;
    // The name the box starts with: `current`, its link when it is a device
    // with one, or the recommended link when `current` names nothing useful.
    QString preselected;
};
PortChoices portChoices(const QString& current, const QList<SystemPort>& systemPorts,
                        const QString& byIdFolder = defaultByIdFolder());

// The name meant by what the port box holds: a line's label stands for its
// name, anything else (a typed device path, "COM3") is used as it is.
QString chosenPortName(const QString& boxText, const QList<PortChoice>& list);
