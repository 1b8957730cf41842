// The mail profile dialog and its name dialog, driven through their widgets as
// a user would: typing, clicks, Esc, paste. The dialog works on the one
// profile table, so the table is what each test checks afterwards.
#include "ui/dialogs/mail_profile_dialog.h"
#include "ui/component/one_line_edit.h"
#include "ui/dialogs/profile_name_dialog.h"

#include "config/comma_text.h"
#include "config/ini_file.h"
#include "config/settings_file.h"
#include "tests/support/fakes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>

namespace {

// The subject that the box shows while the table is empty. It is compared character by character,
// both in the box and in the stored profile, so the two blanks in it count.
const QString InitialSubject = QStringLiteral("WX-Musterstadt  AA00AA %time% MESZ");

// Builds a profile in which each text field ends in the name, so a value that lands in the wrong
// field or the wrong profile fails the comparison. The comma in the two texts separates lines:
// "Moin,A" shows as "Moin" over "A". The hour comes from the first letter, 'A' = 65 gives 65 % 24
// = 17 and 'B' gives 18, so `name` must not be empty.
MailProfile filled(const QString& name)
{
    return MailProfile{name,
                       QStringLiteral("WETTER@") + name,
                       QStringLiteral("DL1") + name,
                       QStringLiteral("Wetter ") + name,
                       QStringLiteral("Moin,") + name,
                       QStringLiteral("73,") + name,
                       1,
                       uint8_t(name.at(0).unicode() % 24)};
}

// A profile with only its name set and the other fields at their defaults, which is what "&Neu..."
// puts into the table before anything is stored.
MailProfile named(const QString& name)
{
    MailProfile p;
    p.Name = name;
    return p;
}

// Writes straight into the table; an open dialog would not be told, so the tests call it before
// `run`. There is no bounds check: the list must fit into `Profiles`.
void setTable(Settings& s, std::initializer_list<MailProfile> profiles)
{
    // Setting the count to 0 alone would leave old profiles behind in the upper slots, and several
    // tests compare those slots with an empty profile.
    s.Profiles.fill(MailProfile{});
    s.ProfileCount = 0;
    for (const MailProfile& p : profiles)
        s.Profiles[s.ProfileCount++] = p;
}

// Reads only the slots below `ProfileCount`; what the slots above it hold has to be checked
// separately.
QStringList namesIn(const Settings& s)
{
    QStringList names;
    for (int i = 0; i < s.ProfileCount; ++i)
        names << s.Profiles[size_t(i)].Name;
    return names;
}

QStringList chooserItems(const QComboBox& chooser)
{
    QStringList items;
    for (int i = 0; i < chooser.count(); ++i)
        items << chooser.itemText(i);
    return items;
}

// Types `text` key by key; letters beyond ASCII (umlauts) come as key
// events carrying their text, as a German keyboard sends them.
void type(QWidget* widget, const QString& text)
{
    // The loop takes UTF-16 units one at a time, which fits umlauts; a character outside the basic
    // plane would arrive as two separate key events.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces the text of a one-line box by typing.
void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    // Clearing with Backspace instead of setText sends the box through the same path as a user's
    // edit. It also makes an empty `text` work: the box is then simply left empty, which the hour
    // test relies on. With a length limit, the new text starts counting from zero.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    type(box, text);
}

// Types lines into a text box, pressing Enter between them (and after the
// last one when `enterAtEnd`).
void typeLines(QPlainTextEdit* box, const QStringList& lines, bool enterAtEnd = false)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // Enter comes before each line but the first, so n lines get n - 1 breaks. {"Hallo", "", "73"}
    // is typed as Hallo, Enter, Enter, 73, and an empty list only clears the box.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        type(box, lines[i]);
    }
    if (enterAtEnd)
        QTest::keyClick(box, Qt::Key_Return);
}

// Pastes with Ctrl+V over the selected text, so line breaks and length limits are handled by the
// box itself. The application's clipboard is overwritten and not restored.
void paste(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Holds one dialog, its name dialog and the settings they work on. Both dialogs are modal and
// block their caller, so each action on them has to be queued with a zero timer before the call
// that opens them; the timer fires inside the dialog's own event loop. After `run` returns, a test
// reads the table through `s`. `run` may be called repeatedly on the same dialog, which is how the
// tests see what survives from one opening to the next.
class ProfileDialog : public ::testing::Test {
protected:
    // Opens the dialog as the menu command does; `script` acts on it while it
    // is open and must close it.
    void run(const std::function<void()>& script)
    {
        bool ran = false;
        // Queued before `execute`, which returns only once the dialog is closed. Capturing by
        // reference works because the timer fires while `run` is still waiting in `execute`.
        QTimer::singleShot(0, [&] {
            ran = true;
            // With another window in front the script's clicks would not reach the dialog. It is
            // closed here so that `execute` returns and the test fails instead of hanging.
            if (QApplication::activeModalWidget() != &dialog) {
                ADD_FAILURE() << "the profile dialog is not the modal window";
                dialog.reject();
                return;
            }
            script();
            // Without this an incomplete script would keep `execute` waiting for ever. The
            // rejection turns that into a reported failure.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the script left the dialog open";
                dialog.reject();
            }
        });
        dialog.execute();
        // Catches an `execute` that returns without having run the event loop; otherwise the
        // expectations inside the script would be skipped unnoticed.
        EXPECT_TRUE(ran);
    }

    // Answers the name dialog that the next "&Neu..." opens: types `typed`
    // over the selected old name (nothing typed when empty) and leaves with
    // `button` ("OK", "Abbrechen" or "Esc"). `shownName` gets what the box
    // showed when it opened.
    void answerNameDialog(const QString& typed, const QString& button, QString* shownName = nullptr)
    {
        // Call this directly before the click on "&Neu...", since that click does not return until
        // the name dialog is closed. The flag is cleared so that an earlier opening cannot satisfy
        // the test's check of this one.
        nameDialogOpened = false;
        // `typed` and `button` are copied because this function has returned long before the timer
        // fires. `shownName` is copied only as a pointer, so the string it points to must live
        // until the click on "&Neu..." is over.
        QTimer::singleShot(0, [=, this] {
            if (QApplication::activeModalWidget() != &names) {
                ADD_FAILURE() << "the name dialog is not the modal window";
                return;
            }
            nameDialogOpened = true;
            // Has to be read before typing: the old name is selected, so the first key replaces
            // it.
            if (shownName)
                *shownName = names.nameBox->text();
            if (!typed.isEmpty())
                type(names.nameBox, typed);
            if (button == QStringLiteral("Esc"))
                QTest::keyClick(names.nameBox, Qt::Key_Escape);
            else
                QTest::mouseClick(button == QStringLiteral("OK") ? names.okButton : names.cancelButton, Qt::LeftButton);
            // The click on "&Neu..." is still waiting further up the stack, so a name dialog left
            // open would block the whole test.
            if (names.isVisible()) {
                ADD_FAILURE() << "the name dialog stayed open";
                names.reject();
            }
        });
    }

    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The order of these members matters. Each is built from the ones above it, and they are
    // destroyed in reverse: first the dialog, then the name dialog it uses, then the edit on the
    // settings, and the context that owns the settings last.
    TestContext t;
    // The test's own changes to the profiles, announced when it ends.
    const SettingsStore::Edit testsEdit = t.records.settings.edit();
    // The same table that the dialog changes, not a copy, so tests can look at it even while the
    // dialog is open.
    Settings& s = *testsEdit;
    TPasswordDlg names;
    Tmailprop dialog{t.records.settings, t.prompter, names};
    // Set by the timer once it has found the name dialog in front. It lets a test tell "opened and
    // left" from "never opened".
    bool nameDialogOpened = false;
};

TEST_F(ProfileDialog, CaptionsAndSizesAreTheFixedOnes)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Profile"));
    EXPECT_EQ(dialog.size(), QSize(489, 413));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.profileFrame->title(), QStringLiteral("Profil wählen"));
    EXPECT_EQ(dialog.settingsFrame->title(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(dialog.intervalChoice->title(), QStringLiteral("Intervall"));
    EXPECT_EQ(dialog.newButton->text(), QStringLiteral("&Neu..."));
    EXPECT_EQ(dialog.deleteButton->text(), QStringLiteral("&Löschen"));
    EXPECT_EQ(dialog.storeButton->text(), QStringLiteral("&Speichern"));
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.okButton->isDefault());
    EXPECT_EQ(dialog.cancelButton->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(dialog.likeImportOption->text(), QStringLiteral("Wie WinGT-Import"));
    // The sixteen blanks are the gap in the option's caption over which the hour box lies; the
    // geometry checks further down depend on it.
    EXPECT_EQ(dialog.onceDailyOption->text(), QStringLiteral("1x täglich um") + QString(16, u' ') + QStringLiteral("Uhr"));
    EXPECT_FALSE(dialog.profileChooser->isEditable());

    // Every label names the box it stands for.
    QMap<QString, QWidget*> labels;
    // Collects the labels by caption. A caption that is missing gives a null pointer from `value`,
    // so the comparison fails without a crash.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels[label->text()] = label->buddy();
    EXPECT_EQ(labels.value(QStringLiteral("Absender")), dialog.senderBox);
    EXPECT_EQ(labels.value(QStringLiteral("Empfänger")), dialog.recipientBox);
    EXPECT_EQ(labels.value(QStringLiteral("Betreff")), dialog.subjectBox);
    EXPECT_EQ(labels.value(QStringLiteral("Kurzer Text VOR den Wetterdaten")), dialog.textBeforeBox);
    EXPECT_EQ(labels.value(QStringLiteral("Kurzer Text NACH den Wetterdaten")), dialog.textAfterBox);
    for (QPlainTextEdit* box : {dialog.textBeforeBox, dialog.textAfterBox}) {
        EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    // The hour box lies inside the second option, between "um" and "Uhr".
    const QRect option = dialog.onceDailyOption->geometry();
    const QRect hour = dialog.hourBox->geometry();
    // Both geometries are relative to the parent widget, so comparing them means something only if
    // the two share one parent.
    EXPECT_EQ(dialog.hourBox->parentWidget(), dialog.onceDailyOption->parentWidget());
    EXPECT_GT(hour.left(), option.left() + 20);
    EXPECT_LT(hour.right(), option.right());

    EXPECT_EQ(names.windowTitle(), QStringLiteral("Neues Profil"));
    EXPECT_EQ(names.nameLabel->text(), QStringLiteral("Name eingeben:"));
    EXPECT_EQ(names.nameBox->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(names.okButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(names.okButton->isDefault());
    EXPECT_EQ(names.cancelButton->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(names.minimumSize(), names.maximumSize());
}

TEST_F(ProfileDialog, BothDialogsOpenCentredOnTheScreen)
{
    QPoint profileCentre;
    QPoint nameCentre;
    run([&] {
        profileCentre = dialog.frameGeometry().center();
        // Queued before the click, because the click stays inside the name dialog until this timer
        // has closed it. The position has to be taken while the dialog is showing.
        QTimer::singleShot(0, [&] {
            nameCentre = names.frameGeometry().center();
            names.reject();
        });
        click(dialog.newButton);
        click(dialog.cancelButton);
    });
    const QPoint screenCentre = dialog.screen()->availableGeometry().center();
    // Before the first showing the window frame is not known yet, so the
    // middle may be off by the frame's thickness.
    const auto frameOf = [](const QWidget& w) {
        return w.frameGeometry().width() - w.width() + w.frameGeometry().height() - w.height();
    };
    EXPECT_LE((profileCentre - screenCentre).manhattanLength(), frameOf(dialog));
    EXPECT_LE((nameCentre - screenCentre).manhattanLength(), frameOf(names));
}

// Starts with an empty table, where the boxes show their initial texts. Creating a profile leaves
// these texts standing, and "OK" then stores them under the new name.
TEST_F(ProfileDialog, FirstProfileTakesTheInitialTexts)
{
    run([&] {
        EXPECT_EQ(dialog.profileChooser->count(), 0);
        EXPECT_EQ(dialog.profileChooser->currentIndex(), -1);
        EXPECT_EQ(dialog.senderBox->text(), QStringLiteral("NOCALL"));
        EXPECT_EQ(dialog.recipientBox->text(), QStringLiteral("METEO @DL"));
        EXPECT_EQ(dialog.subjectBox->text(), InitialSubject);
        EXPECT_EQ(dialog.textBeforeBox->toPlainText(), QStringLiteral("Memo1"));
        EXPECT_EQ(dialog.textAfterBox->toPlainText(), QStringLiteral("Memo2"));
        EXPECT_TRUE(dialog.likeImportOption->isChecked());
        EXPECT_EQ(dialog.hourBox->text(), QString());
        EXPECT_FALSE(dialog.hourBox->isEnabled());

        answerNameDialog(QStringLiteral("Funk"), QStringLiteral("OK"));
        click(dialog.newButton);
        EXPECT_TRUE(nameDialogOpened);
        // In the table at once, with only its name.
        EXPECT_EQ(s.ProfileCount, 1);
        EXPECT_TRUE(s.Profiles[0] == named(QStringLiteral("Funk")));
        EXPECT_EQ(chooserItems(*dialog.profileChooser), QStringList{QStringLiteral("Funk")});
        EXPECT_EQ(dialog.profileChooser->currentIndex(), 0);
        EXPECT_EQ(dialog.senderBox->text(), QStringLiteral("NOCALL"));  // the boxes are not refreshed
        click(dialog.okButton);
    });
    // The fields go by position: name, recipient, sender, subject, the two texts, interval, hour.
    // Interval 0 is the first option, and the empty hour box counts as hour 0.
    const MailProfile expected{QStringLiteral("Funk"), QStringLiteral("METEO @DL"), QStringLiteral("NOCALL"),
                               InitialSubject, QStringLiteral("Memo1"), QStringLiteral("Memo2"), 0, 0};
    EXPECT_TRUE(s.Profiles[0] == expected) << s.Profiles[0].Subject.toStdString();
    EXPECT_TRUE(s.Profiles[1] == MailProfile{});
    EXPECT_TRUE(t.prompter.messages.empty());
}

// How the profile dialog is left after "&Neu...": the new profile stays in
// the table either way; only "OK" gives it the values of the boxes.
struct LeaveCase {
    const char* how;  // "OK", "Abbrechen", "Esc"
    bool stored;
};
// GoogleTest finds this overload through the argument's type and uses it in failure messages;
// without it the case would be printed as raw bytes. The other PrintTo functions below do the same
// for their cases.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.how; }

class ProfileDialogLeave : public ProfileDialog, public ::testing::WithParamInterface<LeaveCase> {};

// The subject is edited while A is shown, and only then is B created. Because creating does not
// refresh the boxes, "OK" stores A's values with the edited subject in B, while A keeps its old
// subject.
TEST_P(ProfileDialogLeave, NewProfileStaysInTheTable)
{
    setTable(s, {filled(QStringLiteral("A"))});
    run([&] {
        retype(dialog.subjectBox, QStringLiteral("Geändert"));
        answerNameDialog(QStringLiteral("B"), QStringLiteral("OK"));
        click(dialog.newButton);
        const QString how = QString::fromUtf8(GetParam().how);
        if (how == QStringLiteral("OK"))
            click(dialog.okButton);
        else if (how == QStringLiteral("Abbrechen"))
            click(dialog.cancelButton);
        else
            QTest::keyClick(dialog.subjectBox, Qt::Key_Escape);
    });
    EXPECT_EQ(namesIn(s), (QStringList{"A", "B"}));
    EXPECT_TRUE(s.Profiles[0] == filled(QStringLiteral("A")));
    if (GetParam().stored) {
        MailProfile b = filled(QStringLiteral("A"));
        b.Name = QStringLiteral("B");
        b.Subject = QStringLiteral("Geändert");
        EXPECT_TRUE(s.Profiles[1] == b);
    } else {
        EXPECT_TRUE(s.Profiles[1] == named(QStringLiteral("B")));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ProfileDialogLeave,
                         ::testing::Values(LeaveCase{"OK", true}, LeaveCase{"Abbrechen", false},
                                           LeaveCase{"Esc", false}));

TEST_F(ProfileDialog, NameDialogLeftWithoutOkCreatesNothing)
{
    setTable(s, {filled(QStringLiteral("A"))});
    // The same dialog is opened twice, so the second way of leaving also runs against whatever the
    // first one left behind.
    for (const QString& how : {QStringLiteral("Abbrechen"), QStringLiteral("Esc")}) {
        run([&] {
            answerNameDialog(QStringLiteral("Neu"), how);
            click(dialog.newButton);
            EXPECT_TRUE(nameDialogOpened) << how.toStdString();
            EXPECT_EQ(chooserItems(*dialog.profileChooser), QStringList{QStringLiteral("A")});
            click(dialog.cancelButton);
        });
        EXPECT_EQ(namesIn(s), QStringList{QStringLiteral("A")}) << how.toStdString();
        EXPECT_TRUE(s.Profiles[1] == MailProfile{});
    }
}

TEST_F(ProfileDialog, NameDialogOpensWithTheNameTypedLastTime)
{
    // Starts with a text the box never holds, so the empty string expected later proves that the
    // box was really read.
    QString shownFirst = QStringLiteral("unset");
    QString shownSecond;
    run([&] {
        answerNameDialog(QStringLiteral("Funk"), QStringLiteral("OK"), &shownFirst);
        click(dialog.newButton);
        // Types nothing, so the name dialog is only opened, read and left.
        answerNameDialog(QString(), QStringLiteral("Abbrechen"), &shownSecond);
        click(dialog.newButton);
        click(dialog.cancelButton);
    });
    EXPECT_EQ(shownFirst, QString());
    EXPECT_EQ(shownSecond, QStringLiteral("Funk"));
    // Typing replaces the old name, which opens selected.
    run([&] {
        // Uses its own timer rather than `answerNameDialog` because it leaves with Enter, which
        // that helper does not offer.
        QTimer::singleShot(0, [&] {
            type(names.nameBox, QStringLiteral("Lokal"));
            QTest::keyClick(names.nameBox, Qt::Key_Return);
        });
        click(dialog.newButton);
        click(dialog.cancelButton);
    });
    EXPECT_EQ(namesIn(s), (QStringList{"Funk", "Lokal"}));
}

// First leaves the dialog with profile two chosen and an edit not stored, then changes the table
// while the dialog is closed. The next opening must show the third name, go back to the first
// profile and have forgotten the edit.
TEST_F(ProfileDialog, OpeningRebuildsTheListAndShowsProfileOne)
{
    setTable(s, {filled(QStringLiteral("A")), filled(QStringLiteral("B"))});
    run([&] {
        dialog.profileChooser->setFocus();
        QTest::keyClick(dialog.profileChooser, Qt::Key_Down);
        EXPECT_EQ(dialog.senderBox->text(), QStringLiteral("DL1B"));
        retype(dialog.senderBox, QStringLiteral("XX"));
        click(dialog.cancelButton);
    });
    EXPECT_TRUE(s.Profiles[1] == filled(QStringLiteral("B")));

    s.Profiles[2] = filled(QStringLiteral("D"));
    s.ProfileCount = 3;
    run([&] {
        EXPECT_EQ(chooserItems(*dialog.profileChooser), (QStringList{"A", "B", "D"}));
        EXPECT_EQ(dialog.profileChooser->currentIndex(), 0);
        EXPECT_EQ(dialog.senderBox->text(), QStringLiteral("DL1A"));
        click(dialog.cancelButton);
    });
}

// Moving the choice loads the boxes from the table, so an edit made before is lost even on
// returning to the same profile. The final "OK" then stores A's own values over A, which leaves
// both profiles as they were.
TEST_F(ProfileDialog, ChoosingAnotherProfileDropsWhatWasNotStored)
{
    setTable(s, {filled(QStringLiteral("A")), filled(QStringLiteral("B"))});
    run([&] {
        retype(dialog.recipientBox, QStringLiteral("NIE@GESPEICHERT"));
        dialog.profileChooser->setFocus();
        QTest::keyClick(dialog.profileChooser, Qt::Key_Down);
        const MailProfile b = filled(QStringLiteral("B"));
        EXPECT_EQ(dialog.recipientBox->text(), b.Recipient);
        EXPECT_EQ(dialog.senderBox->text(), b.Sender);
        EXPECT_EQ(dialog.subjectBox->text(), b.Subject);
        // The stored "Moin,B" is split at the comma into two lines.
        EXPECT_EQ(dialog.textBeforeBox->toPlainText(), QStringLiteral("Moin\nB"));
        EXPECT_EQ(dialog.textAfterBox->toPlainText(), QStringLiteral("73\nB"));
        EXPECT_TRUE(dialog.onceDailyOption->isChecked());
        EXPECT_EQ(dialog.hourBox->text(), QString::number(b.DailyHour));
        QTest::keyClick(dialog.profileChooser, Qt::Key_Up);
        EXPECT_EQ(dialog.recipientBox->text(), QStringLiteral("WETTER@A"));
        click(dialog.okButton);
    });
    EXPECT_TRUE(s.Profiles[0] == filled(QStringLiteral("A")));
    EXPECT_TRUE(s.Profiles[1] == filled(QStringLiteral("B")));
}

// Deleting: the table, the list and the shown profile afterwards.
struct DeleteCase {
    const char* name;
    std::vector<const char*> before;
    // A zero-based index, reached by pressing Down that many times from the first profile.
    int selected;
    bool confirmed;
    std::vector<const char*> after;
    const char* shownSender;  // what the sender box shows afterwards
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class ProfileDialogDelete : public ProfileDialog, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ProfileDialogDelete, TableListAndShownProfile)
{
    const DeleteCase& c = GetParam();
    // Filled by hand because `setTable` takes only a braced list, while these names come from the
    // test case.
    s.Profiles.fill(MailProfile{});
    s.ProfileCount = 0;
    for (const char* n : c.before)
        s.Profiles[s.ProfileCount++] = filled(QString::fromUtf8(n));
    // Set before the dialog opens, since the click on "&Löschen" gets its answer from here while
    // it is still being handled.
    t.prompter.confirmAnswer = c.confirmed;
    QStringList expected;
    for (const char* n : c.after)
        expected << QString::fromUtf8(n);

    run([&] {
        dialog.profileChooser->setFocus();
        for (int i = 0; i < c.selected; ++i)
            QTest::keyClick(dialog.profileChooser, Qt::Key_Down);
        click(dialog.deleteButton);
        EXPECT_EQ(chooserItems(*dialog.profileChooser), expected);
        // After a deletion the first profile is chosen, wherever the deleted one stood. A refusal
        // leaves the choice alone, and an empty list has index -1.
        EXPECT_EQ(dialog.profileChooser->currentIndex(), expected.isEmpty() ? -1 : c.confirmed ? 0 : c.selected);
        EXPECT_EQ(dialog.senderBox->text(), QString::fromUtf8(c.shownSender));
        // "OK" writes the boxes into the chosen profile. If the boxes still showed the deleted
        // profile while another was chosen, this would overwrite it and the comparison below would
        // fail.
        click(dialog.okButton);  // with no profile left it stores nothing
    });
    ASSERT_EQ(t.prompter.confirmations.size(), 1u);
    EXPECT_EQ(t.prompter.confirmations[0].text, QStringLiteral("Ausgewähltes Profil löschen?"));
    EXPECT_EQ(t.prompter.confirmations[0].caption, QStringLiteral("Bestätigung"));
    EXPECT_EQ(namesIn(s), expected);
    // The remaining profiles must move up whole, not just by name. When B is deleted from A, B, C,
    // then C with all its values is in slot 1.
    for (int i = 0; i < s.ProfileCount; ++i)
        EXPECT_TRUE(s.Profiles[size_t(i)] == filled(expected[i])) << i;
    // The slots that became free must be empty again, up to the end of the table.
    for (size_t i = s.ProfileCount; i < s.Profiles.size(); ++i)
        EXPECT_TRUE(s.Profiles[i] == MailProfile{}) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileDialogDelete,
    ::testing::Values(DeleteCase{"MiddleOfThree", {"A", "B", "C"}, 1, true, {"A", "C"}, "DL1A"},
                      // The former profile 2 now frames the read file.
                      DeleteCase{"ProfileOne", {"A", "B", "C"}, 0, true, {"B", "C"}, "DL1B"},
                      DeleteCase{"LastOfThree", {"A", "B", "C"}, 2, true, {"A", "B"}, "DL1A"},
                      // The boxes go on showing the deleted profile.
                      DeleteCase{"TheOnlyOne", {"A"}, 0, true, {}, "DL1A"},
                      DeleteCase{"AnsweredAbbrechen", {"A", "B", "C"}, 1, false, {"A", "B", "C"}, "DL1B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileDialog, DeleteWithNoProfilesAsksNothing)
{
    run([&] {
        click(dialog.deleteButton);
        click(dialog.okButton);
    });
    EXPECT_TRUE(t.prompter.confirmations.empty());
    EXPECT_EQ(s.ProfileCount, 0);
}

TEST_F(ProfileDialog, NextSaveRenumbersTheProfileKeys)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wolke.ini"));
    const StoredSettings stored;
    setTable(s, {filled(QStringLiteral("A")), filled(QStringLiteral("B")), filled(QStringLiteral("C"))});
    // Saves three profiles first, so that the second save meets a file in which C is still number
    // 3.
    ASSERT_TRUE(saveSettingsFile(path, s, stored));

    run([&] {
        dialog.profileChooser->setFocus();
        QTest::keyClick(dialog.profileChooser, Qt::Key_Down);
        click(dialog.deleteButton);
        click(dialog.okButton);
    });
    ASSERT_TRUE(saveSettingsFile(path, s, stored));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const IniDocument ini = IniDocument::fromBytes(file.readAll());
    EXPECT_EQ(ini.value(QStringLiteral("Alles"), QStringLiteral("MaxProfil")), QStringLiteral("2"));
    // The keys count from 1 while the table counts from 0: C has moved from slot 2 to slot 1 and
    // so becomes Profil2.
    EXPECT_EQ(ini.value(QStringLiteral("Profile"), QStringLiteral("Profil1")), QStringLiteral("A"));
    EXPECT_EQ(ini.value(QStringLiteral("Profile"), QStringLiteral("Profil2")), QStringLiteral("C"));

    // The next start reads A and C, C with all its values.
    Settings again;
    StoredSettings storedAgain;
    loadSettingsFile(path, folder.path() + QLatin1Char('/'), again, storedAgain);
    EXPECT_EQ(namesIn(again), (QStringList{"A", "C"}));
    EXPECT_TRUE(again.Profiles[1] == filled(QStringLiteral("C")));
}

// The text boxes give back what the file holds: a non-breaking space (0xA0
// in the file) stays one, a tab stays a tab, in a box left untouched and in
// one typed in. The file is written again byte for byte when nothing changed.
TEST_F(ProfileDialog, TextBoxesKeepNonBreakingSpacesAndTabs)
{
    const QString nbsp(QChar(0x00A0));
    const QStringList before{QStringLiteral("Moin") + nbsp + QStringLiteral("Anna"), QStringLiteral("Temp\t°C")};
    const QStringList after{QStringLiteral("73") + nbsp + QStringLiteral("de\tDL1")};
    // The first pass only opens and stores, the second types one character as well, so a loss on
    // showing can be told from a loss on typing.
    for (bool typed : {false, true}) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("wolke.ini"));
        MailProfile a = filled(QStringLiteral("A"));
        a.TextBefore = linesToCommaText(before);
        a.TextAfter = linesToCommaText(after);
        setTable(s, {a});
        StoredSettings stored;
        ASSERT_TRUE(saveSettingsFile(path, s, stored));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        // The literal is split because a hex escape takes in every hex digit that follows: in one
        // piece, "\xA0Anna" would read the A as part of the number. The same goes for the "C" and
        // "de" literals below. The check shows that the file holds one byte for each of these
        // characters.
        ASSERT_TRUE(written.contains("Moin\xA0" "Anna")) << written.toStdString();
        ASSERT_TRUE(written.contains("Temp\t\xB0" "C")) << written.toStdString();

        // What the next start reads, and the file it writes back when nothing
        // changes (the sections the first file lacked filled in).
        loadSettingsFile(path, folder.path() + QLatin1Char('/'), s, stored);
        ASSERT_EQ(commaTextToLines(s.Profiles[0].TextBefore), before);
        ASSERT_TRUE(saveSettingsFile(path, s, stored));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // This second file, not `written`, is the one to compare with at the end, because sections
        // missing from the first file have been added by now.
        const QByteArray unchanged = file.readAll();
        file.close();
        run([&] {
            if (typed) {
                dialog.textBeforeBox->setFocus();
                // Ctrl+End puts the cursor after the last character of the last line, so the "!"
                // ends up behind "Temp", tab, "°C".
                QTest::keyClick(dialog.textBeforeBox, Qt::Key_End, Qt::ControlModifier);
                type(dialog.textBeforeBox, QStringLiteral("!"));
            }
            // Stores twice from the same boxes, first with "&Speichern" and then with "OK"; the
            // second time must not alter the text either.
            click(dialog.storeButton);
            click(dialog.okButton);
        });
        QStringList expectedBefore = before;
        if (typed)
            expectedBefore.last() += QLatin1Char('!');
        EXPECT_EQ(commaTextToLines(s.Profiles[0].TextBefore), expectedBefore) << (typed ? "typed in" : "untouched");
        EXPECT_EQ(commaTextToLines(s.Profiles[0].TextAfter), after) << (typed ? "typed in" : "untouched");

        ASSERT_TRUE(saveSettingsFile(path, s, stored));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray again = file.readAll();
        if (typed)
            EXPECT_TRUE(again.contains("Temp\t\xB0" "C!")) << again.toStdString();
        else
            EXPECT_EQ(again.toStdString(), unchanged.toStdString());
        EXPECT_TRUE(again.contains("Moin\xA0" "Anna")) << again.toStdString();
        EXPECT_TRUE(again.contains("73\xA0" "de\tDL1")) << again.toStdString();
    }
}

// The hour box: the digit 0 and its text make the number, kept in 8 bits; a
// text that is no whole number keeps the old hour and says so, the fields
// before it are stored all the same.
struct HourCase {
    const char* typed;
    // The value after it has been cut to 8 bits, which can differ from the number typed.
    int expectedHour;     // -1: the old hour stays
    const char* message;  // nullptr: none
};
void PrintTo(const HourCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ProfileDialogHour : public ProfileDialog, public ::testing::WithParamInterface<HourCase> {};

TEST_P(ProfileDialogHour, StoredHourAndMessage)
{
    const HourCase& c = GetParam();
    MailProfile a = filled(QStringLiteral("A"));
    // The old hour 7 is not the result of any case, so an hour that was kept cannot be mistaken
    // for one that was stored. Interval 0 likewise makes the change to 1 visible.
    a.DailyHour = 7;
    a.IntervalMode = 0;
    setTable(s, {a});
    // Both buttons store, so each case runs once with each. The casts give the list a single
    // element type, which the loop needs.
    for (QAbstractButton* leave : {static_cast<QAbstractButton*>(dialog.storeButton), static_cast<QAbstractButton*>(dialog.okButton)}) {
        // Undoes what the previous button stored; without this the second pass would begin with
        // the result of the first.
        s.Profiles[0] = a;
        t.prompter.messages.clear();
        bool openAfterStore = false;
        run([&] {
            // Has to come before the typing, because the hour box is disabled as long as the first
            // option is selected.
            click(dialog.onceDailyOption);
            retype(dialog.subjectBox, QStringLiteral("Neuer Betreff"));
            retype(dialog.hourBox, QString::fromUtf8(c.typed));
            click(leave);
            // Noted while the script runs, since the dialog is closed afterwards in either case.
            // "&Speichern" keeps it open and "OK" closes it, even when the hour was refused.
            openAfterStore = dialog.isVisible();
            if (dialog.isVisible())
                click(dialog.cancelButton);
        });
        EXPECT_EQ(openAfterStore, leave == dialog.storeButton);
        // Subject and interval are expected to be new in every case, including those whose hour is
        // refused.
        EXPECT_EQ(s.Profiles[0].Subject, QStringLiteral("Neuer Betreff"));
        EXPECT_EQ(s.Profiles[0].IntervalMode, 1);
        EXPECT_EQ(s.Profiles[0].DailyHour, c.expectedHour < 0 ? 7 : c.expectedHour);
        if (c.message) {
            ASSERT_EQ(t.prompter.messages.size(), 1u);
            EXPECT_EQ(t.prompter.messages[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(t.prompter.messages.empty());
        }
    }
}

// With the 0 in front, "300" is read as 0300 = 300 and kept as 300 - 256 = 44; "256" becomes 0,
// and the empty text is just "0". In "-1" and " 5" the leading 0 puts the sign or the blank in the
// middle, so they are no numbers, and the last one is too large to convert. The messages quote the
// text with its 0.
INSTANTIATE_TEST_SUITE_P(Texts, ProfileDialogHour,
                         ::testing::Values(HourCase{"300", 44, nullptr}, HourCase{"", 0, nullptr},
                                           HourCase{"16", 16, nullptr}, HourCase{"256", 0, nullptr},
                                           HourCase{"abc", -1, "'0abc' ist kein gültiger Integerwert"},
                                           HourCase{"-1", -1, "'0-1' ist kein gültiger Integerwert"},
                                           HourCase{" 5", -1, "'0 5' ist kein gültiger Integerwert"},
                                           HourCase{"99999999999", -1,
                                                    "'099999999999' ist kein gültiger Integerwert"}));

// The hour box is enabled exactly while the second option is selected: right
// after opening, and after every change of the option.
TEST_F(ProfileDialog, HourBoxEnabledExactlyWithTheSecondOption)
{
    // The first pass ends with the hour box disabled. The second opens the same dialog on a
    // profile with mode 1, so opening itself has to enable the box again.
    for (const int mode : {0, 1}) {
        MailProfile a = filled(QStringLiteral("A"));
        a.IntervalMode = uint8_t(mode);
        setTable(s, {a});
        run([&] {
            EXPECT_EQ(dialog.onceDailyOption->isChecked(), mode == 1);
            EXPECT_EQ(dialog.hourBox->isEnabled(), mode == 1) << "mode " << mode;
            click(dialog.likeImportOption);
            EXPECT_FALSE(dialog.hourBox->isEnabled());
            click(dialog.onceDailyOption);
            EXPECT_TRUE(dialog.hourBox->isEnabled());
            click(dialog.likeImportOption);
            EXPECT_FALSE(dialog.hourBox->isEnabled());
            click(dialog.okButton);
        });
        // The last option clicked is the first one, so 0 is stored whichever mode the profile
        // began with.
        EXPECT_EQ(s.Profiles[0].IntervalMode, 0);
    }
}

// Sender and recipient take at most 9 and 19 typed characters; a longer value
// from the file is shown and stored whole.
struct LimitCase {
    const char* box;
    int limit;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.box; }

class ProfileDialogLimit : public ProfileDialog, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ProfileDialogLimit, TypingOnlyIsLimited)
{
    const auto boxOf = [&]() -> OneLineEdit* {
        return QString::fromUtf8(GetParam().box) == QStringLiteral("sender") ? dialog.senderBox : dialog.recipientBox;
    };
    const int limit = GetParam().limit;
    // 26 characters, longer than either limit, put directly into the table as if read from a file.
    const QString longValue = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    MailProfile a = filled(QStringLiteral("A"));
    a.Sender = longValue;
    a.Recipient = longValue;
    setTable(s, {a});
    run([&] {
        EXPECT_EQ(boxOf()->text(), longValue);
        // Storing without an edit must not shorten the value to the limit.
        click(dialog.storeButton);
        EXPECT_TRUE(s.Profiles[0] == a);

        QTest::keyClick(boxOf(), Qt::Key_End);
        // The text is already over the limit, so typed characters are refused, but nothing that is
        // there is cut off.
        type(boxOf(), QStringLiteral("123"));
        EXPECT_EQ(boxOf()->text(), longValue);

        retype(boxOf(), QStringLiteral("0123456789012345678901234"));
        // Of the 25 digits typed, the sender keeps "012345678" and the recipient
        // "0123456789012345678". Pasting is held to the same limits, although it brings the whole
        // text at once.
        EXPECT_EQ(boxOf()->text(), QStringLiteral("0123456789012345678901234").left(limit));
        paste(boxOf(), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        EXPECT_EQ(boxOf()->text(), QStringLiteral("abcdefghijklmnopqrstuvwxyz").left(limit));
        click(dialog.okButton);
    });
    EXPECT_EQ(boxOf() == dialog.senderBox ? s.Profiles[0].Sender : s.Profiles[0].Recipient,
              QStringLiteral("abcdefghijklmnopqrstuvwxyz").left(limit));
}

INSTANTIATE_TEST_SUITE_P(Boxes, ProfileDialogLimit,
                         ::testing::Values(LimitCase{"sender", 9}, LimitCase{"recipient", 19}));

// The two text boxes hold lines; they are stored as comma text and shown
// back line by line.
struct LinesCase {
    std::vector<const char*> lines;
    bool enterAtEnd;
    const char* commaText;
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << '"' << c.commaText << '"'; }

class ProfileDialogLines : public ProfileDialog, public ::testing::WithParamInterface<LinesCase> {};

// Needs two profiles, because only a change of the choice and back loads the boxes from the table
// again.
TEST_P(ProfileDialogLines, StoredAsCommaTextAndShownBack)
{
    const LinesCase& c = GetParam();
    QStringList lines;
    for (const char* l : c.lines)
        lines << QString::fromUtf8(l);
    setTable(s, {filled(QStringLiteral("A")), filled(QStringLiteral("B"))});
    run([&] {
        typeLines(dialog.textBeforeBox, lines, c.enterAtEnd);
        typeLines(dialog.textAfterBox, {QStringLiteral("Tschüss")});
        click(dialog.storeButton);
        EXPECT_EQ(s.Profiles[0].TextBefore, QString::fromUtf8(c.commaText));
        EXPECT_EQ(s.Profiles[0].TextAfter, QStringLiteral("Tschüss"));

        dialog.profileChooser->setFocus();
        // Down and up drop what the box holds and rebuild it from the stored comma text, so the
        // comparison below tests the way back and not just the typed text.
        QTest::keyClick(dialog.profileChooser, Qt::Key_Down);
        QTest::keyClick(dialog.profileChooser, Qt::Key_Up);
        EXPECT_EQ(dialog.textBeforeBox->toPlainText(), lines.join(u'\n'));
        click(dialog.cancelButton);
    });
}

// A line with a blank, a comma or a quotation mark is put in quotation marks, with inner ones
// doubled. The empty middle line leaves nothing between two commas. The Enter after "Moin" adds no
// line to the stored text, so the box shows "Moin" without a break afterwards.
INSTANTIATE_TEST_SUITE_P(Texts, ProfileDialogLines,
                         ::testing::Values(LinesCase{{"Hallo", "", "73"}, false, "Hallo,,73"},
                                           LinesCase{{"Wetter am Mittag"}, false, "\"Wetter am Mittag\""},
                                           LinesCase{{"Moin"}, true, "Moin"},
                                           LinesCase{{"a,b", "Er sagte \"Hi\""}, false,
                                                     "\"a,b\",\"Er sagte \"\"Hi\"\"\""},
                                           LinesCase{{}, false, ""}));

TEST_F(ProfileDialog, NoNewProfileWhenAllSlotsAreUsed)
{
    s.Profiles.fill(MailProfile{});
    // Leaves exactly one slot free: the first new profile must still fit, and the second must be
    // refused before any name is asked for.
    for (int i = 0; i < MaxProfiles - 1; ++i)
        s.Profiles[size_t(i)] = named(QStringLiteral("P%1").arg(i + 1));
    s.ProfileCount = MaxProfiles - 1;
    run([&] {
        answerNameDialog(QStringLiteral("Hundert"), QStringLiteral("OK"));
        click(dialog.newButton);
        EXPECT_TRUE(nameDialogOpened);
        EXPECT_TRUE(t.prompter.messages.empty());

        // Should the name dialog open, the test closes it and tells.
        nameDialogOpened = false;
        // `answerNameDialog` would report a failure here, as it expects the dialog to open. This
        // timer does nothing if it does not, and closes it if it does, so the click cannot hang.
        QTimer::singleShot(0, [&] {
            if (QApplication::activeModalWidget() == &names) {
                nameDialogOpened = true;
                names.reject();
            }
        });
        click(dialog.newButton);
        EXPECT_FALSE(nameDialogOpened);
        EXPECT_EQ(dialog.profileChooser->count(), MaxProfiles);
        EXPECT_EQ(dialog.profileChooser->currentIndex(), MaxProfiles - 1);
        click(dialog.cancelButton);
    });
    EXPECT_EQ(s.ProfileCount, MaxProfiles);
    EXPECT_EQ(s.Profiles[MaxProfiles - 1].Name, QStringLiteral("Hundert"));
    // No message had been given after the first creation, so this one comes from the refused
    // second click.
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_TRUE(t.prompter.messages[0].text.contains(QStringLiteral("100")));
    EXPECT_TRUE(t.prompter.messages[0].waits);
}

// Names and one-line values never hold a line break: Enter cannot type one,
// and a pasted one becomes a blank, as the settings file would store it.
struct PasteCase {
    const char* pasted;
    const char* stored;
};
void PrintTo(const PasteCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

class ProfileDialogPaste : public ProfileDialog, public ::testing::WithParamInterface<PasteCase> {};

// Pastes the same text into the name, the subject and the sender, which must all treat line breaks
// alike.
TEST_P(ProfileDialogPaste, LineBreaksBecomeBlanks)
{
    const QString pasted = QString::fromUtf8(GetParam().pasted);
    const QString stored = QString::fromUtf8(GetParam().stored);
    run([&] {
        // Its own timer, because `answerNameDialog` types its text key by key and this test has to
        // paste it.
        QTimer::singleShot(0, [&] {
            paste(names.nameBox, pasted);
            click(names.okButton);
        });
        click(dialog.newButton);
        paste(dialog.subjectBox, pasted);
        paste(dialog.senderBox, pasted);
        click(dialog.okButton);
    });
    ASSERT_EQ(s.ProfileCount, 1);
    EXPECT_EQ(s.Profiles[0].Name, stored);
    EXPECT_EQ(dialog.profileChooser->itemText(0), stored);
    EXPECT_EQ(s.Profiles[0].Subject, stored);
    // The sender is also limited to 9 characters; the longest text here has 8 after replacement,
    // so nothing is cut off yet.
    EXPECT_EQ(s.Profiles[0].Sender, stored.left(9));
}

// Each character of a line break becomes its own blank, so "\r\n" gives two. Blanks at the
// beginning and end are kept, as in " DB0 ".
INSTANTIATE_TEST_SUITE_P(Texts, ProfileDialogPaste,
                         ::testing::Values(PasteCase{"Funk\nWX", "Funk WX"}, PasteCase{"Funk\r\nWX", "Funk  WX"},
                                           PasteCase{"\nDB0\n", " DB0 "}, PasteCase{"Funk", "Funk"}));

TEST_F(ProfileDialog, EnterInANameOrValueBoxIsOkNotALineBreak)
{
    run([&] {
        QTimer::singleShot(0, [&] {
            type(names.nameBox, QStringLiteral("Funk"));
            QTest::keyClick(names.nameBox, Qt::Key_Return);
            // If Enter did not close the name dialog, the waiting click on "&Neu..." would never
            // return.
            if (names.isVisible()) {
                ADD_FAILURE() << "Enter did not close the name dialog";
                names.reject();
            }
        });
        click(dialog.newButton);
        retype(dialog.subjectBox, QStringLiteral("Wetter"));
        // Enter must act as "OK" here: it both stores the subject and closes the dialog. If it did
        // not close, `run` would report the dialog as left open.
        QTest::keyClick(dialog.subjectBox, Qt::Key_Return);
    });
    EXPECT_EQ(namesIn(s), QStringList{QStringLiteral("Funk")});
    EXPECT_EQ(s.Profiles[0].Subject, QStringLiteral("Wetter"));
}

#ifdef WOLKE_SCREENSHOTS
// Only in the picture tool (scripts/screenshots), not in the test run:
// pictures of both dialogs for docs/.
TEST_F(ProfileDialog, Screenshots)
{
    setTable(s, {MailProfile{QStringLiteral("Lokal"), QStringLiteral("METEO @DB0XYZ"), QStringLiteral("DL1ABC"),
                             QStringLiteral("WX-Musterstadt  JO62QM %time% MESZ"),
                             QStringLiteral("\"Moin aus Musterstadt,\",\"hier das aktuelle Wetter:\""),
                             QStringLiteral("\"73 de DL1ABC\""), 1, 16},
                 filled(QStringLiteral("DB0XYZ"))});
    // The name box opens with the text it last held, so setting it beforehand gives the picture a
    // name to show.
    names.nameBox->setText(QStringLiteral("DB0ABC"));
    const QString out = QDir::currentPath() + QLatin1Char('/');
    run([&] {
        EXPECT_TRUE(dialog.grab().save(out + QStringLiteral("dialog-profile.png")));
        QTimer::singleShot(0, [&] {
            // Lets events that are still waiting, such as layout and painting, be handled before
            // the picture is taken.
            QApplication::processEvents();
            EXPECT_TRUE(names.grab().save(out + QStringLiteral("dialog-profile-name.png")));
            names.reject();
        });
        click(dialog.newButton);
        dialog.reject();
    });
}

#endif

}  // namespace
