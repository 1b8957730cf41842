#include "platform/serial_port_names.h"
#include "platform/qt_serial_port.h"
#include "tests/support/fake_dev.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct Shown {
    QString name;
    QString label;
};

std::vector<Shown> shown(const QList<PortChoice>& list)
{
    std::vector<Shown> s;
    for (const PortChoice& c : list)
        s.push_back({c.name, c.label});
    return s;
}

void PrintTo(const Shown& s, std::ostream* os) { *os << s.name.toStdString() << " | " << s.label.toStdString(); }
bool operator==(const Shown& a, const Shown& b) { return a.name == b.name && a.label == b.label; }

std::vector<Shown> comPorts()
{
    std::vector<Shown> s;
    for (int i = 1; i <= 8; ++i)
        s.push_back({QStringLiteral("COM%1").arg(i), QStringLiteral("COM%1 (/dev/ttyS%2)").arg(i).arg(i - 1)});
    return s;
}

}  // namespace

TEST(SerialPortNames, AdapterReadFromTheLinkName)
{
    const struct {
        const char* link;
        const char* adapter;
        const char* serialNumber;
    } cases[] = {
        {"usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "FTDI FT232R USB UART", "A50285BI"},
        {"usb-FTDI_TTL232R-3V3_FTB3L9UB-if00-port0", "FTDI TTL232R-3V3", "FTB3L9UB"},
        // The second port of a two-port chip.
        {"usb-FTDI_Dual_RS232-HS_FT4Z6QX1-if01-port0", "FTDI Dual RS232-HS", "FT4Z6QX1"},
        {"usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0",
         "Silicon Labs CP2102 USB to UART Bridge Controller", "0001"},
        // No serial number: maker and model stay whole.
        {"usb-1a86_USB2.0-Serial-if00-port0", "1a86 USB2.0-Serial", ""},
        {"usb-Prolific_Technology_Inc._USB-Serial_Controller_D-if00-port0",
         "Prolific Technology Inc. USB-Serial Controller D", ""},
        {"usb-FTDI_FT232R-if00-port0", "FTDI FT232R", ""},
        // A modem-class device has no "-portN"; udev's '_' for "(" and ")".
        {"usb-Arduino__www.arduino.cc__0043_85734323430351D0E1B1-if00", "Arduino www.arduino.cc 0043",
         "85734323430351D0E1B1"},
        {"station", "station", ""},
    };
    for (const auto& c : cases) {
        const AdapterName name = adapterFromLinkName(QString::fromLatin1(c.link));
        EXPECT_EQ(name.adapter, QString::fromLatin1(c.adapter)) << c.link;
        EXPECT_EQ(name.serialNumber, QString::fromLatin1(c.serialNumber)) << c.link;
    }
}

// Links first, then COM1..COM8, then the system's ports no link names; a link
// whose device is gone and anything that is no link are left out.
TEST(SerialPortNames, ChoicesNamesAndLabels)
{
    FakeDev dev;
    for (const char* d : {"ttyUSB0", "ttyUSB1", "ttyACM0"})
        dev.addDevice(QString::fromLatin1(d));
    dev.addLink(ftdi, QStringLiteral("ttyUSB1"));
    dev.addLink(ch340, QStringLiteral("ttyUSB0"));
    dev.addLink(arduino, QStringLiteral("ttyACM0"));
    // A real character device, as udev's links have.
    dev.addLink(prolific, QStringLiteral("/dev/null"));
    dev.addLink(QStringLiteral("usb-Gone_Adapter_X1234-if00-port0"), QStringLiteral("ttyUSB7"));
    QFile notALink(dev.link(QStringLiteral("README")));
    ASSERT_TRUE(notALink.open(QIODevice::WriteOnly));
    notALink.close();

    const QList<SystemPort> system = {
        {QStringLiteral("/dev/ttyS0"), {}},
        {dev.device(QStringLiteral("ttyUSB0")), QStringLiteral("USB2.0-Serial")},
        {QStringLiteral("/dev/ttyAMA0"), {}},
        {QStringLiteral("/dev/ttyACM5"), QStringLiteral("Arduino Uno")},
    };
    const PortChoices choices = portChoices(QStringLiteral("COM1"), system, dev.byId());

    const QString dash = QString::fromUtf8(" – ");
    std::vector<Shown> expected = {
        {dev.link(ch340), "1a86 USB2.0-Serial" + dash + dev.device("ttyUSB0")},
        {dev.link(arduino), "Arduino www.arduino.cc 0043" + dash + dev.device("ttyACM0")},
        {dev.link(ftdi), "FTDI FT232R USB UART" + dash + dev.device("ttyUSB1")},
        {dev.link(prolific), "Prolific Technology Inc. USB-Serial Controller D" + dash + "/dev/null"},
    };
    for (const Shown& com : comPorts())
        expected.push_back(com);
    expected.push_back({"/dev/ttyAMA0", "/dev/ttyAMA0"});
    expected.push_back({"/dev/ttyACM5", "/dev/ttyACM5" + dash + "Arduino Uno"});
    EXPECT_EQ(shown(choices.list), expected);
    EXPECT_EQ(choices.preselected, "COM1");
    for (const PortChoice& c : choices.list)
        EXPECT_FALSE(c.recommended) << c.label.toStdString();
}

// One adapter plugged in is recommended and offered in place of a name that
// names nothing; with two there is no telling which is the station. A device
// with a link is offered as its link either way.
TEST(SerialPortNames, RecommendationAndPreselection)
{
    FakeDev one;
    FakeDev two;
    for (FakeDev* dev : {&one, &two}) {
        dev->addDevice(QStringLiteral("ttyUSB0"));
        dev->addDevice(QStringLiteral("ttyUSB1"));
        dev->addLink(ftdi, QStringLiteral("ttyUSB0"));
    }
    two.addLink(ftdiTwin, QStringLiteral("ttyUSB1"));
    const QList<SystemPort> noCom2 = {{QStringLiteral("/dev/ttyS0"), {}}};
    const QList<SystemPort> withCom2 = {{QStringLiteral("/dev/ttyS1"), {}}};

    const struct {
        const char* what;
        const FakeDev& dev;
        QString current;
        QList<SystemPort> system;
        QString preselected;
    } cases[] = {
        {"one link, no name yet", one, "", noCom2, one.link(ftdi)},
        {"one link, default COM2 missing", one, "COM2", noCom2, one.link(ftdi)},
        {"one link, COM2 there", one, "COM2", withCom2, "COM2"},
        {"one link, COM1 chosen", one, "COM1", noCom2, "COM1"},
        {"one link, its device", one, one.device("ttyUSB0"), noCom2, one.link(ftdi)},
        {"one link, another device", one, one.device("ttyUSB1"), noCom2, one.device("ttyUSB1")},
        {"one link, a pseudo-terminal", one, "/dev/pts/3", noCom2, "/dev/pts/3"},
        {"one link, the link itself", one, one.link(ftdi), noCom2, one.link(ftdi)},
        {"two links, no name yet", two, "", noCom2, ""},
        {"two links, default COM2 missing", two, "COM2", noCom2, "COM2"},
        {"two links, a device of one", two, two.device("ttyUSB1"), noCom2, two.link(ftdiTwin)},
    };
    for (const auto& c : cases) {
        const PortChoices choices = portChoices(c.current, c.system, c.dev.byId());
        EXPECT_EQ(choices.preselected, c.preselected) << c.what;
    }

    const QString dash = QString::fromUtf8(" – ");
    const QList<PortChoice> single = portChoices({}, noCom2, one.byId()).list;
    ASSERT_FALSE(single.isEmpty());
    EXPECT_TRUE(single[0].recommended);
    EXPECT_EQ(single[0].label, "FTDI FT232R USB UART" + dash + one.device("ttyUSB0") + " (empfohlen)");

    // Two alike adapters: the serial numbers tell them apart, nothing recommended.
    const QList<PortChoice> pair = portChoices({}, noCom2, two.byId()).list;
    ASSERT_GE(pair.size(), 2);
    EXPECT_EQ(shown(pair.mid(0, 2)),
              (std::vector<Shown>{
                  {two.link(ftdi), "FTDI FT232R USB UART, Seriennr. A50285BI" + dash + two.device("ttyUSB0")},
                  {two.link(ftdiTwin), "FTDI FT232R USB UART, Seriennr. A9GLQ3MN" + dash + two.device("ttyUSB1")},
              }));
    EXPECT_FALSE(pair[0].recommended || pair[1].recommended);
}

TEST(SerialPortNames, StableName)
{
    FakeDev dev;
    dev.addDevice(QStringLiteral("ttyUSB0"));
    dev.addDevice(QStringLiteral("ttyUSB1"));
    const QString link = dev.addLink(ftdi, QStringLiteral("ttyUSB0"));

    const struct {
        QString name;
        QString stable;
    } cases[] = {
        {dev.device("ttyUSB0"), link},
        {dev.device("ttyUSB0") + " ", link},
        {dev.device("../dev/ttyUSB0"), link},
        {dev.device("ttyUSB1"), dev.device("ttyUSB1")},
        {link, link},
        {"COM1", "COM1"},
        {"/dev/pts/3", "/dev/pts/3"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stablePortName(c.name, dev.byId()), c.stable) << c.name.toStdString();
}

// No adapter plugged in (or no udev): no links, no error, the rest as ever.
TEST(SerialPortNames, MissingFolder)
{
    QTemporaryDir tmp;
    const QString nowhere = tmp.path() + QStringLiteral("/dev/serial/by-id");
    EXPECT_TRUE(byIdLinks(nowhere).isEmpty());
    EXPECT_EQ(stablePortName(QStringLiteral("/dev/ttyUSB0"), nowhere), "/dev/ttyUSB0");
    const PortChoices choices = portChoices({}, {}, nowhere);
    EXPECT_EQ(shown(choices.list), comPorts());
    EXPECT_EQ(choices.preselected, "");
}

TEST(SerialPortNames, ChosenNameFromTheBoxText)
{
    const QList<PortChoice> list = {
        {QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"),
         QString::fromUtf8("FTDI FT232R USB UART – /dev/ttyUSB0 (empfohlen)"), QStringLiteral("/dev/ttyUSB0"), true},
        {QStringLiteral("COM1"), QStringLiteral("COM1 (/dev/ttyS0)"), QStringLiteral("/dev/ttyS0"), false},
    };
    const struct {
        QString text;
        QString name;
    } cases[] = {
        {QString::fromUtf8("FTDI FT232R USB UART – /dev/ttyUSB0 (empfohlen)"),
         "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"},
        {"COM1 (/dev/ttyS0)", "COM1"},
        {"COM3", "COM3"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {" /dev/pts/4 ", "/dev/pts/4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosenPortName(c.text, list), c.name) << c.text.toStdString();
}
