#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

// A stand-in for /dev: device files under <tmp>/dev and udev's links under
// <tmp>/dev/serial/by-id, relative ("../../ttyUSB0") as udev makes them.
class FakeDev {
public:
    FakeDev()
    {
        EXPECT_TRUE(tmp_.isValid());
        EXPECT_TRUE(QDir(tmp_.path()).mkpath(QStringLiteral("dev/serial/by-id")));
    }
    QString byId() const { return tmp_.path() + QStringLiteral("/dev/serial/by-id"); }
    QString device(const QString& name) const { return tmp_.path() + QStringLiteral("/dev/") + name; }
    QString link(const QString& name) const { return byId() + QLatin1Char('/') + name; }

    void addDevice(const QString& name)
    {
        QFile f(device(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // `target` as the link holds it; a plain device name becomes "../../name".
    QString addLink(const QString& name, const QString& target)
    {
        const QString held = target.startsWith(QLatin1Char('/')) ? target : QStringLiteral("../../") + target;
        EXPECT_EQ(::symlink(QFile::encodeName(held).constData(), QFile::encodeName(link(name)).constData()), 0);
        return link(name);
    }

private:
    QTemporaryDir tmp_;
};

// Link names of adapters under /dev/serial/by-id, as udev makes them.
inline const QString ftdi = QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
inline const QString ftdiTwin = QStringLiteral("usb-FTDI_FT232R_USB_UART_A9GLQ3MN-if00-port0");
inline const QString ch340 = QStringLiteral("usb-1a86_USB2.0-Serial-if00-port0");
inline const QString arduino = QStringLiteral("usb-Arduino__www.arduino.cc__0043_85734323430351D0E1B1-if00");
inline const QString prolific = QStringLiteral("usb-Prolific_Technology_Inc._USB-Serial_Controller_D-if00-port0");
