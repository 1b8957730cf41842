// "COM-Port...": the dialog offers the adapters' stable names and hands back
// the line's setup and the reconnect setting.
#include "platform/qt_serial_port.h"
#include "platform/serial_port_names.h"
#include "tests/support/fake_dev.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/dialogs/port_setup_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>

#include <functional>

#include <gtest/gtest.h>

namespace {

// "COM-Port..." as the window runs it: the dialog, then its choice applied
// to the port (true after "Cancel", as nothing had to be applied).
bool setUpThroughDialog(QtSerialPort& port, bool* autoReconnect, const QString& byIdFolder = defaultByIdFolder())
{
    // A null pointer becomes an empty optional, which tells the dialog that there is no reconnect
    // setting to offer and so no check box to show.
    const auto chosen = editPortSetup(nullptr, port.setup(),
                                      autoReconnect ? std::optional<bool>(*autoReconnect) : std::nullopt, byIdFolder);
    if (!chosen)
        return true;
    // The setting is stored before the port takes its setup, so the user's choice is kept even if
    // applySetup() then returns false.
    if (autoReconnect && chosen->autoReconnect)
        *autoReconnect = *chosen->autoReconnect;
    return port.applySetup(chosen->setup);
}

}  // namespace

namespace {

// Tells the port box from the dialog's other combo boxes by its being editable, which typing a
// device name requires. Gives null if there is none; the caller then has to close the dialog
// itself.
QComboBox* portBoxOf(QDialog& d)
{
    for (QComboBox* box : d.findChildren<QComboBox*>())
        if (box->isEditable())
            return box;
    return nullptr;
}

void press(QDialog& d, QDialogButtonBox::StandardButton which)
{
    auto* buttons = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    click(buttons->button(which));
}

}  // namespace

// "COM-Port..." with two adapters plugged in and the port set to the second
// one's device: the box offers its link, OK keeps what the box and the check
// box hold, Cancel nothing.
TEST(SerialSetupDialog, OffersTheLinkAndKeepsTheChoice)
{
    FakeDev dev;
    dev.addDevice(QStringLiteral("ttyUSB0"));
    dev.addDevice(QStringLiteral("ttyUSB1"));
    const QString first = dev.addLink(ftdi, QStringLiteral("ttyUSB0"));
    const QString second = dev.addLink(ftdiTwin, QStringLiteral("ttyUSB1"));
    const QString device = dev.device(QStringLiteral("ttyUSB1"));

    using Answer = std::function<void(QDialog&, QComboBox*, QCheckBox*)>;
    // Each case starts with the port on the second adapter's device and the setting on; portName
    // and setting are what must hold afterwards. A plain OK already moves the port from the device
    // to its link, because the link is what the box offers.
    const struct {
        const char* what;
        Answer answer;
        QString portName;
        bool setting;
    } cases[] = {
        {"OK as offered", [](QDialog& d, QComboBox*, QCheckBox*) { press(d, QDialogButtonBox::Ok); }, second, true},
        {"check box unticked, OK",
         [](QDialog& d, QComboBox*, QCheckBox* reconnect) {
             click(reconnect);
             press(d, QDialogButtonBox::Ok);
         },
         second, false},
        {"the other adapter, OK",
         [&](QDialog& d, QComboBox* box, QCheckBox*) {
             box->setCurrentIndex(box->findData(first));
             press(d, QDialogButtonBox::Ok);
         },
         first, true},
        {"the device typed, OK",
         [&](QDialog& d, QComboBox* box, QCheckBox*) {
             // The device is not among the entries, so it goes in through the line edit. It has to
             // come back as typed and not be turned into its link.
             retype(box->lineEdit(), device);
             press(d, QDialogButtonBox::Ok);
         },
         device, true},
        {"all changed, Cancel",
         [](QDialog& d, QComboBox* box, QCheckBox* reconnect) {
             click(reconnect);
             box->setCurrentIndex(box->findData(QStringLiteral("COM1")));
             press(d, QDialogButtonBox::Cancel);
         },
         device, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QtSerialPort port;
        ASSERT_TRUE(port.setPortName(device));
        bool autoReconnect = true;

        QStringList listed;
        QString offered;
        bool shownTicked = false;
        bool answered = false;
        whenModal<QDialog>([&](QDialog& d) {
            QComboBox* box = portBoxOf(d);
            auto* reconnect = d.findChild<QCheckBox*>();
            // Without the reject the modal call would wait for good. As answered stays false, the
            // check after the call reports what was missing.
            if (!box || !reconnect) {
                d.reject();
                return;
            }
            // Reads the data behind the entries, as that holds the port name handed back, while
            // the visible text may say more.
            for (int i = 0; i < box->count(); ++i)
                listed << box->itemData(i).toString();
            offered = box->currentData().toString();
            shownTicked = reconnect->isChecked();
            answered = true;
            c.answer(d, box, reconnect);
        });
        EXPECT_TRUE(setUpThroughDialog(port, &autoReconnect, dev.byId()));
        ASSERT_TRUE(answered) << "no port box or check box";

        EXPECT_TRUE(listed.contains(first) && listed.contains(second)) << listed.join(", ").toStdString();
        EXPECT_FALSE(listed.contains(device)) << "the device is listed beside its link";
        EXPECT_EQ(offered, second);
        EXPECT_TRUE(shownTicked);
        EXPECT_EQ(port.portName(), c.portName);
        EXPECT_EQ(autoReconnect, c.setting);
    }
}

TEST(SerialSetupDialog, NoCheckBoxWithoutTheSetting)
{
    QtSerialPort port;
    // Starts as the opposite of what is expected, so the test fails if the callback is not run at
    // all.
    bool hadCheckBox = true;
    whenModal<QDialog>([&](QDialog& d) {
        hadCheckBox = d.findChild<QCheckBox*>() != nullptr;
        d.reject();
    });
    setUpThroughDialog(port, nullptr);
    EXPECT_FALSE(hadCheckBox);
}

// A setting that is off is shown off, and ticking the box turns it on.
TEST(SerialSetupDialog, TickingTheBoxTurnsTheSettingOn)
{
    QtSerialPort port;
    bool autoReconnect = false;
    bool shownTicked = true;
    whenModal<QDialog>([&](QDialog& d) {
        auto* reconnect = d.findChild<QCheckBox*>();
        if (!reconnect) {
            d.reject();
            return;
        }
        shownTicked = reconnect->isChecked();
        click(reconnect);
        press(d, QDialogButtonBox::Ok);
    });
    // This reads the machine's real adapter folder, so what is listed depends on what is plugged
    // in. The checks therefore look at the check box and the setting alone, and the result of
    // applying the port is left aside.
    setUpThroughDialog(port, &autoReconnect);
    EXPECT_FALSE(shownTicked);
    EXPECT_TRUE(autoReconnect);
}
