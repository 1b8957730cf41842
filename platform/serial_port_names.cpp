#include "platform/serial_port_names.h"

#include "platform/qt_serial_port.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

QString defaultByIdFolder() { return QStringLiteral("/dev/serial/by-id"); }

AdapterName adapterFromLinkName(const QString& fileName)
{
    // udev builds the name as "usb-" + maker_model[_serial] + "-ifNN[-portN]",
    // with every blank and odd character turned into '_'.
    QString rest = fileName;
    if (rest.startsWith(QLatin1String("usb-")))
        rest.remove(0, 4);
    static const QRegularExpression interfacePart(QStringLiteral("(-if[0-9A-Fa-f]+)?(-port[0-9]+)?$"));
    rest.remove(interfacePart);
    QStringList words = rest.split(QLatin1Char('_'), Qt::SkipEmptyParts);

    // The serial number is optional and not marked as such. Serial numbers
    // are letters and digits with at least one digit ("A50285BI", "0001");
    // the last word of a model name seldom is. Maker and model stay in any
    // case, so "1a86_USB2.0-Serial" (no serial number) keeps both words.
    AdapterName name;
    static const QRegularExpression serialWord(QStringLiteral("^(?=.*[0-9])[0-9A-Za-z]+$"));
    if (words.size() >= 3 && serialWord.match(words.last()).hasMatch())
        name.serialNumber = words.takeLast();
    name.adapter = words.join(QLatin1Char(' '));
    if (name.adapter.isEmpty())
        name.adapter = fileName;
    return name;
}

QList<ByIdLink> byIdLinks(const QString& byIdFolder)
{
    // System as well: the links point at character devices, and no link
    // should hang on how QDir files those.
    const QFileInfoList entries = QDir(byIdFolder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QList<ByIdLink> links;
    for (const QFileInfo& entry : entries) {
        // A link left behind by an adapter that is gone names nothing to open.
        if (!entry.isSymLink() || !entry.exists())
            continue;
        links.append({entry.absoluteFilePath(), QDir::cleanPath(entry.symLinkTarget()),
                      adapterFromLinkName(entry.fileName())});
    }
    return links;
}

namespace {

const ByIdLink* linkTo(const QString& name, const QList<ByIdLink>& links)
{
    const QString device = QDir::cleanPath(name.trimmed());
    if (!device.startsWith(QLatin1Char('/')))
        return nullptr;
    for (const ByIdLink& link : links)
        if (link.device == device)
            return &link;
    return nullptr;
}

}  // namespace

QString stablePortName(const QString& name, const QString& byIdFolder)
{
    const QList<ByIdLink> links = byIdLinks(byIdFolder);
    const ByIdLink* link = linkTo(name, links);
    return link ? link->path : name;
}

QList<SystemPort> availableSystemPorts()
{
    QList<SystemPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        // "COM3", as the user knows it and QSerialPort opens it, not "\\.\COM3".
        ports.append({info.portName(), info.description()});
#else
        ports.append({info.systemLocation(), info.description()});
#endif
    }
    return ports;
}

PortChoices portChoices(const QString& current, const QList<SystemPort>& systemPorts,
                        const QString& byIdFolder)
{
    const QList<ByIdLink> links = byIdLinks(byIdFolder);
    PortChoices choices;
    auto listed = [&](const QString& device) {
        for (const PortChoice& c : choices.list)
            if (c.device == device)
                return true;
        return false;
    };

    // Two alike adapters are told apart by their serial numbers; the device
    // alone would not say which is which after the next replugging.
    auto twin = [&](const ByIdLink& link) {
        for (const ByIdLink& other : links)
            if (&other != &link && other.name.adapter == link.name.adapter)
                return true;
        return false;
    };
    // With one adapter plugged in, that is almost surely the station.
    const bool oneLink = links.size() == 1;
    for (const ByIdLink& link : links) {
        QString label = link.name.adapter;
        if (twin(link) && !link.name.serialNumber.isEmpty())
            label = QCoreApplication::translate("SerialPortNames", "%1, Seriennr. %2")
                        .arg(label, link.name.serialNumber);
        label += QString::fromUtf8(" – ") + link.device;
        if (oneLink)
            label = QCoreApplication::translate("SerialPortNames", "%1 (empfohlen)").arg(label);
        choices.list.append({link.path, label, link.device, oneLink});
    }

    for (int i = 1; i <= 8; ++i) {
        const QString com = QStringLiteral("COM%1").arg(i);
        const QString device = systemPortName(com);
        const QString label = device == com ? com : QStringLiteral("%1 (%2)").arg(com, device);
        choices.list.append({com, label, device, false});
    }

    for (const SystemPort& port : systemPorts) {
        if (listed(port.location))
            continue;
        QString label = port.location;
        if (!port.description.isEmpty())
            label += QString::fromUtf8(" – ") + port.description;
        choices.list.append({port.location, label, port.location, false});
    }

    choices.preselected = current;
    if (const ByIdLink* link = linkTo(current, links)) {
        choices.preselected = link->path;
    } else if (oneLink) {
        // An empty name, or the first start's "COM2" on a machine without
        // that port: nothing the user chose, so the adapter is offered.
        const QString name = current.trimmed();
        const QString com2 = systemPortName(QStringLiteral("COM2"));
        const bool com2Missing = std::none_of(systemPorts.begin(), systemPorts.end(),
                                              [&](const SystemPort& p) { return p.location == com2; });
        if (name.isEmpty() || (name.compare(QLatin1String("COM2"), Qt::CaseInsensitive) == 0 && com2Missing))
            choices.preselected = links.first().path;
    }
    return choices;
}

QString chosenPortName(const QString& boxText, const QList<PortChoice>& list)
{
    const QString text = boxText.trimmed();
    for (const PortChoice& c : list)
        if (c.label == text)
            return c.name;
    return text;
}
