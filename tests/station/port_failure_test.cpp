// The port failure sequence on the real main window: every way into it ends
// in the same state.
#include "platform/periodic_timer.h"
#include "station/station_link.h"
#include "tests/support/fakes.h"
#include "ui/main_window.h"

#include <QAction>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(PortFailure, EveryWayInShowsTheMessageAndLeavesTheLinkInactive)
{
    const struct {
        const char* way;
        // Whether the link is switched on first. The busy port has to fail during the activation
        // itself, so that case starts inactive.
        bool fromActive;
        std::function<void(TForm1&, FakeSerialPort&)> fail;
    } cases[] = {
        {"busy port at Aktiv", false,
         [](TForm1& f, FakeSerialPort& port) {
             // The flag must be set before the trigger, which tries to open the port.
             port.openSucceeds = false;
             f.C1->trigger();
         }},
        {"failing setup dialog", true,
         [](TForm1& f, FakeSerialPort& port) {
             port.setupSucceeds = false;
             f.COMPort2->trigger();
         }},
        {"line error", true, [](TForm1&, FakeSerialPort& port) { port.raiseLineError(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // A new context per case keeps the message count below at this failure alone. It is
        // declared before the form, so it outlives it.
        TestContext t;
        t.serial.name = QStringLiteral("COM3");  // the message names the port in use
        TForm1 form(t.ctx);
        if (c.fromActive) {
            form.C1->trigger();
            // Without this proof of a running link, the checks after the failure could pass on a
            // window that had never started.
            ASSERT_TRUE(form.C1->isChecked());
            ASSERT_TRUE(t.serial.isOpen());
            ASSERT_TRUE(form.importtimer->isCounting() && form.readtimer->isCounting());
        }

        c.fail(form, t.serial);

        // Exactly one message, however many steps the failure passes through.
        ASSERT_EQ(t.prompter.messages.size(), 1u);
        EXPECT_EQ(t.prompter.messages[0].text.toStdString(), "COM3 kann nich geöffnet werden.");
        EXPECT_EQ(t.prompter.messages[0].caption.toStdString(), "Comport belegt");
        EXPECT_FALSE(form.C1->isChecked());
        EXPECT_FALSE(form.link->active());
        EXPECT_FALSE(t.serial.isOpen());
        // Both states are checked, since a timer must be neither enabled nor still counting.
        for (const PeriodicTimer* timer : {form.importtimer, form.readtimer}) {
            EXPECT_FALSE(timer->enabled());
            EXPECT_FALSE(timer->isCounting());
        }
        EXPECT_EQ(form.windowTitle().toStdString(), "Wolkenbote b0.94 - Inactive");
    }
}

}  // namespace
