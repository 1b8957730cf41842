// The real message boxes: inside a timer handler they are shown and the
// handler goes on; a text already on screen is not opened twice.
#include "platform/message_box_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QStringList textsOf(const MessageBoxPrompter& p)
{
    QStringList texts;
    for (QMessageBox* box : p.openBoxes())
        texts << box->text();
    return texts;
}

TEST(MessageBoxPrompter, InATimerHandlerABoxIsShownAndTheHandlerGoesOn)
{
    MessageBoxPrompter prompter;
    {
        Prompter::TimerHandlerScope scope(&prompter);
        prompter.message(QStringLiteral("Fehler beim Erstellen der Read-Datei"), QStringLiteral("Read"));
        prompter.message(QStringLiteral("Fehler beim Einfügen"), QStringLiteral("Import"));
    }
    // Both open at once, in the order raised, none of them modal.
    EXPECT_EQ(textsOf(prompter), (QStringList{"Fehler beim Erstellen der Read-Datei", "Fehler beim Einfügen"}));
    for (QMessageBox* box : prompter.openBoxes()) {
        EXPECT_FALSE(box->isModal());
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QMessageBox* box : prompter.openBoxes())
        box->close();
}

TEST(MessageBoxPrompter, ATextOnScreenIsNotOpenedAgainUntilItsBoxIsClosed)
{
    MessageBoxPrompter prompter;
    Prompter::TimerHandlerScope scope(&prompter);
    const QString aprs = QStringLiteral("Fehler beim Erstellen der APRS-Datei");
    for (int minute = 0; minute < 5; ++minute)
        prompter.message(aprs, QStringLiteral("APRS"));
    EXPECT_EQ(textsOf(prompter), QStringList{aprs});

    prompter.message(QStringLiteral("Datei nicht gefunden: /x/image1.bmp"), QStringLiteral("Wolkenbote"));
    EXPECT_EQ(prompter.openBoxes().size(), 2);  // a new text gets its own box

    prompter.openBoxes().first()->button(QMessageBox::Ok)->click();
    QApplication::processEvents();
    EXPECT_EQ(textsOf(prompter), QStringList{"Datei nicht gefunden: /x/image1.bmp"});
    prompter.message(aprs, QStringLiteral("APRS"));  // the next failure after OK shows again
    EXPECT_EQ(textsOf(prompter), (QStringList{"Datei nicht gefunden: /x/image1.bmp", aprs}));
    for (QMessageBox* box : prompter.openBoxes())
        box->close();
}

// A port lost, silent, back: one box about it, saying what is true now,
// where it was; a box about something else stays beside it.
TEST(MessageBoxPrompter, ABoxAboutTheSamePortTakesTheNewTextInPlace)
{
    MessageBoxPrompter prompter;
    Prompter::TimerHandlerScope scope(&prompter);
    {
        const Prompter::AboutScope about(prompter, QStringLiteral("COM2"));
        prompter.message(QStringLiteral("COM2 kann nich geöffnet werden."), QStringLiteral("Comport belegt"));
    }
    prompter.message(QStringLiteral("Fehler beim Erstellen der APRS-Datei"), QStringLiteral("APRS"));
    ASSERT_EQ(prompter.openBoxes().size(), 2);
    QMessageBox* port = prompter.openBoxes().first();
    port->move(140, 90);
    {
        const Prompter::AboutScope about(prompter, QStringLiteral("COM2"));
        prompter.information(QStringLiteral("COM2 ist wieder da (16.12.2026 03:00:49), die Verbindung war 41 s unterbrochen."),
                             QStringLiteral("Comport"));
    }
    {
        const Prompter::AboutScope about(prompter, QStringLiteral("/dev/ttyUSB0"));
        prompter.message(QStringLiteral("/dev/ttyUSB0 kann nich geöffnet werden."), QStringLiteral("Comport belegt"));
    }
    EXPECT_EQ(textsOf(prompter),
              (QStringList{"COM2 ist wieder da (16.12.2026 03:00:49), die Verbindung war 41 s unterbrochen.",
                           "Fehler beim Erstellen der APRS-Datei", "/dev/ttyUSB0 kann nich geöffnet werden."}));
    EXPECT_EQ(prompter.openBoxes().first(), port);
    EXPECT_EQ(port->windowTitle(), "Comport");
    EXPECT_EQ(port->pos(), QPoint(140, 90));
    EXPECT_TRUE(prompter.about().isEmpty()) << "the scope ends with its block";

    // Closed, the next word about the port opens a box of its own again.
    port->close();
    QApplication::processEvents();
    {
        const Prompter::AboutScope about(prompter, QStringLiteral("COM2"));
        prompter.message(QStringLiteral("COM2 kann nich geöffnet werden."), QStringLiteral("Comport belegt"));
    }
    EXPECT_EQ(prompter.openBoxes().size(), 3);
    for (QMessageBox* box : prompter.openBoxes())
        box->close();
}

TEST(MessageBoxPrompter, OutsideTimerHandlersTheMessageWaitsForItsAnswer)
{
    MessageBoxPrompter prompter;
    QString seen;
    bool wasModal = false;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = box->text();
            wasModal = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    prompter.message(QStringLiteral("COM2 kann nich geöffnet werden."), QStringLiteral("Comport belegt"));
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(seen, QStringLiteral("COM2 kann nich geöffnet werden."));
    EXPECT_TRUE(prompter.openBoxes().isEmpty());
}

TEST(MessageBoxPrompter, ToStandardErrorShowsNoBox)
{
    MessageBoxPrompter prompter;
    prompter.setToStandardError(true);
    testing::internal::CaptureStderr();
    prompter.message(QStringLiteral("nach /x/wolke.ini kann nicht geschrieben werden"), QStringLiteral("Wolkenbote"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nach /x/wolke.ini kann nicht geschrieben werden"), std::string::npos);
    EXPECT_TRUE(prompter.openBoxes().isEmpty());
}

// A signal ends the program with a box still open from the poll: the box is
// closed unread, so its text is said on standard error when nobody is at the
// screen any more.
TEST(MessageBoxPrompter, BoxesOpenWhenSwitchedToStandardErrorAreSaidThere)
{
    MessageBoxPrompter prompter;
    {
        Prompter::TimerHandlerScope scope(&prompter);
        prompter.message(QStringLiteral("Datei nicht gefunden: /x/image1.bmp"), QStringLiteral("Wolkenbote"));
    }
    testing::internal::CaptureStderr();
    prompter.setToStandardError(true);
    prompter.setToStandardError(true);  // said once, not again
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Wolkenbote: Datei nicht gefunden: /x/image1.bmp\n");
    for (QMessageBox* box : prompter.openBoxes())
        box->close();
}

// The question of a deletion: answered "OK" it goes on; "Abbrechen" or Esc stop it.
struct ConfirmCase {
    const char* answer;  // "OK", "Abbrechen" or "Esc"
    bool result;
};

class MessageBoxPrompterConfirm : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(MessageBoxPrompterConfirm, ButtonsReadOkAndAbbrechen)
{
    MessageBoxPrompter prompter;
    QStringList buttons;
    QString seen;
    QString caption;
    const QString answer = QString::fromUtf8(GetParam().answer);
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = box->text();
        caption = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        if (answer == QStringLiteral("Esc")) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == answer)
                b->click();
    });
    const bool result = prompter.confirm(QStringLiteral("Ausgewähltes Profil löschen?"), QStringLiteral("Bestätigung"));
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(seen, QStringLiteral("Ausgewähltes Profil löschen?"));
    EXPECT_EQ(caption, QStringLiteral("Bestätigung"));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Abbrechen", "OK"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, MessageBoxPrompterConfirm,
                         ::testing::Values(ConfirmCase{"OK", true}, ConfirmCase{"Abbrechen", false},
                                           ConfirmCase{"Esc", false}));

}  // namespace
