/*
 * Tests choosing a folder from the pure path functions up to the whole dialog. The path functions
 * are checked with tables; the dialog runs against a small real folder tree in a temporary
 * directory. Most dialog tests put a path into a label, arrange what happens once the chooser is
 * up, call browseForFolder and then compare the label and the recorded messages. The actions must
 * be arranged before that call, since it returns only when the chooser is closed or could not
 * open. Chooser, label and prompter are shared by the cases of a test, so each case sets the label
 * again.
 */
#include "ui/dialogs/folder_chooser.h"

#include "tests/support/fakes.h"
#include "tests/ui/dialog_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(ChosenFolderPath, NoTrailingSeparatorButTheRoot)
{
    // Doubled separators collapse and ".." is resolved, so "/var/tmp/../log/" gives "/var/log".
    // The root keeps its slash because nothing would be left without it, and an empty path stays
    // empty.
    const struct {
        const char* given;
        const char* handedBack;
    } cases[] = {
        {"/var/log/", "/var/log"}, {"/var/log", "/var/log"}, {"/", "/"},  {"//", "/"},
        {"/var//log//", "/var/log"}, {"/var/tmp/../log/", "/var/log"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosenFolderPath(QString::fromUtf8(c.given)), QString::fromUtf8(c.handedBack)) << c.given;
}

TEST(FolderListLines, PathFromTheRootThenSubfolders)
{
    using L = FolderListLine;
    // A line holds the text shown, the full path and the depth. Each part of the open path is one
    // level deeper than the part before, and the subfolders come one level below the last: under
    // "/home/anna", at depth 2, "Wetter" has depth 3.
    EXPECT_EQ(folderListLines(QStringLiteral("/"), {QStringLiteral("etc"), QStringLiteral("home")}),
              (QList<L>{{"/", "/", 0}, {"etc", "/etc", 1}, {"home", "/home", 1}}));
    EXPECT_EQ(folderListLines(QStringLiteral("/home/anna"), {QStringLiteral("Wetter")}),
              (QList<L>{{"/", "/", 0}, {"home", "/home", 1}, {"anna", "/home/anna", 2},
                        {"Wetter", "/home/anna/Wetter", 3}}));
    EXPECT_EQ(folderListLines(QStringLiteral("/srv"), {}), (QList<L>{{"/", "/", 0}, {"srv", "/srv", 1}}));
}

// A folder tree: <tmp>/station with the subfolders "aprs", "Logs" and "read",
// and a plain file "notes.txt" beside them.
class FolderChooserTest : public ::testing::Test {
protected:
    FolderChooserTest()
    {
        // mkpath creates the missing parents too, so the first round also makes "station" itself.
        for (const char* sub : {"aprs", "Logs", "read"})
            QDir().mkpath(station() + QLatin1Char('/') + QLatin1String(sub));
        // Opening for writing is enough to create the file. It is there to show that files are
        // left out of the folder list.
        QFile file(station() + QStringLiteral("/notes.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Cleaned like the paths the chooser hands back, so that the two can be compared as plain
    // strings.
    QString station() const { return QDir::cleanPath(tmp.path()) + QStringLiteral("/station"); }

    // The lines the folder list shows, top to bottom.
    QStringList lines() const
    {
        QStringList texts;
        for (int i = 0; i < chooser.folderList->count(); ++i)
            texts << chooser.folderList->item(i)->text();
        return texts;
    }

    // Declared first and so destroyed last: the folder tree is still there while the chooser is
    // taken down.
    QTemporaryDir tmp;
    RecordingPrompter prompter;
    Tordner chooser;
    QLabel label;
};

TEST_F(FolderChooserTest, LooksAsItShould)
{
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Ordner wählen..."));
    EXPECT_EQ(chooser.size(), QSize(272, 177));
    EXPECT_EQ(chooser.folderList->size(), QSize(257, 97));
    EXPECT_EQ(chooser.driveList->size(), QSize(257, 19));
    EXPECT_EQ(chooser.okButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(chooser.okButton->isDefault());
    EXPECT_EQ(chooser.cancelButton->text(), QStringLiteral("Abbrechen"));
    // The cancel button sits to the left of "OK".
    EXPECT_LT(chooser.cancelButton->x(), chooser.okButton->x());
    // No drive letters here: the root is the only drive.
    ASSERT_EQ(chooser.driveList->count(), 1);
    EXPECT_EQ(chooser.driveList->itemText(0), QStringLiteral("/"));
}

TEST_F(FolderChooserTest, ListsThePathDownThenTheSubfolders)
{
    // The path goes in with a trailing separator, and folder() must give it back without one.
    ASSERT_TRUE(chooser.openFolder(station() + QLatin1Char('/')));
    // Expected are the root, one line for each part of the temporary path, and then the
    // subfolders. "Logs" stands between "aprs" and "read", so the sorting ignores case; by
    // character code the capital would come first.
    QStringList expected{QStringLiteral("/")};
    expected += station().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    expected += QStringList{QStringLiteral("aprs"), QStringLiteral("Logs"), QStringLiteral("read")};
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(chooser.folderList->currentItem()->text(), QStringLiteral("station"));
    EXPECT_EQ(chooser.folder(), station());
}

// The label before, what is done in the chooser, the label after.
TEST_F(FolderChooserTest, OkHandsBackTheOpenFolder)
{
    // What is done in the open chooser before "OK" is clicked.
    enum Action { Nothing, SingleClickSubfolder, DoubleClickSubfolder, EnterOnSubfolder, DoubleClickRoot };
    const struct {
        const char* name;
        QString label;
        Action action;
        QString handedBack;
    } cases[] = {
        {"trailing separator", station() + QLatin1Char('/'), Nothing, station()},
        {"no trailing separator", station(), Nothing, station()},
        {"the root", QStringLiteral("/"), Nothing, QStringLiteral("/")},
        {"a single click only selects", station(), SingleClickSubfolder, station()},
        {"a double click opens", station(), DoubleClickSubfolder, station() + QStringLiteral("/Logs")},
        {"Enter opens", station(), EnterOnSubfolder, station() + QStringLiteral("/Logs")},
        {"up to the root", station() + QLatin1Char('/'), DoubleClickRoot, QStringLiteral("/")},
    };
    for (const auto& c : cases) {
        label.setText(c.label);
        // Works on whichever dialog browseForFolder brings up below. It ends with the click on
        // "OK", without which that call would not return.
        whenModal<Tordner>([&](Tordner& d) {
            QListWidget* list = d.folderList;
            switch (c.action) {
            case Nothing:
                break;
            case SingleClickSubfolder:
                // The click makes "Logs" the current line but must not open it, so "OK" still
                // hands back "station".
                clickLine(list, lineOf(list, QStringLiteral("Logs")));
                EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Logs")) << c.name;
                break;
            case DoubleClickSubfolder:
                doubleClickLine(list, lineOf(list, QStringLiteral("Logs")));
                break;
            case EnterOnSubfolder:
                // Enter acts on the current line, so the line is selected first.
                clickLine(list, lineOf(list, QStringLiteral("Logs")));
                QTest::keyClick(list, Qt::Key_Return);
                // Enter opened the folder and left the dialog open.
                EXPECT_TRUE(d.isVisible()) << c.name;
                // "Logs" has no subfolders, so once it is open it is the last line. In the list of
                // "station" the last line was "read".
                EXPECT_EQ(list->item(list->count() - 1)->text(), QStringLiteral("Logs")) << c.name;
                break;
            case DoubleClickRoot:
                doubleClickLine(list, list->item(0));
                break;
            }
            click(d.okButton);
        });
        browseForFolder(label, chooser, prompter);
        EXPECT_EQ(label.text(), c.handedBack) << c.name;
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(FolderChooserTest, AbbrechenAndEscLeaveTheLabel)
{
    for (bool esc : {false, true}) {
        // The trailing separator is the proof: a label written by the chooser would have lost it.
        label.setText(station() + QLatin1Char('/'));
        whenModal<Tordner>([&](Tordner& d) {
            // Another folder is opened first, so the test shows that cancelling throws away a real
            // change.
            doubleClickLine(d.folderList, lineOf(d.folderList, QStringLiteral("read")));
            ASSERT_EQ(d.folder(), station() + QStringLiteral("/read"));
            if (esc)
                QTest::keyClick(d.folderList, Qt::Key_Escape);
            else
                click(d.cancelButton);
        });
        browseForFolder(label, chooser, prompter);
        EXPECT_EQ(label.text(), station() + QLatin1Char('/')) << (esc ? "Esc" : "Abbrechen");
    }
}

// The label's folder, the folder the chooser opens on (none: the message
// comes instead). "Abbrechen" leaves the label, "OK" puts the open folder in.
TEST_F(FolderChooserTest, OpensOnTheFolderOrItsNearestExistingParent)
{
    const QString locked = station() + QStringLiteral("/locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    // Takes away every permission, which leaves a folder that exists but cannot be listed.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    // The target does not exist: the link is there, but leads to nothing.
    ASSERT_TRUE(QFile::link(station() + QStringLiteral("/nowhere"), station() + QStringLiteral("/gone-link")));
    // Root reads any folder whatever its mode, so there a locked folder opens.
#ifdef _WIN32
    const bool root = false;  // (the case is left out on Windows: no modes)
#else
    // Looks at the effective user, whose rights count when a folder is read.
    const bool root = geteuid() == 0;
#endif
    // An empty "opened" means that the chooser must not come up and one message is expected. A
    // missing folder falls back to its nearest existing parent, but a file, a dead link or an
    // unreadable folder on the way ends the search.
    const struct {
        const char* name;
        QString label;
        QString opened;
        bool rootReadsIt = false;
    } cases[] = {
        {"existing folder", station() + QStringLiteral("/read/"), station() + QStringLiteral("/read")},
        {"missing, its parent exists", station() + QStringLiteral("/wingt/"), station()},
        {"missing several levels", station() + QStringLiteral("/wingt/mail/import/"), station()},
        {"missing, no trailing separator", station() + QStringLiteral("/wingt/read"), station()},
        {"a file", station() + QStringLiteral("/notes.txt"), {}},
        {"missing below a file", station() + QStringLiteral("/notes.txt/read/"), {}},
        {"a link pointing nowhere", station() + QStringLiteral("/gone-link/"), {}},
        {"missing below a link pointing nowhere", station() + QStringLiteral("/gone-link/read/"), {}},
        {"a folder that cannot be read", locked + QLatin1Char('/'), {}, true},
        {"missing below a folder that cannot be read", locked + QStringLiteral("/read/"), {}, true},
        {"a Windows path", QStringLiteral("c:\\wingt\\read\\"), {}},
        {"empty", QString(), {}},
    };
    // Opened before on another folder: a failed opening must not leave the
    // old folder for the caller to show.
    ASSERT_TRUE(chooser.openFolder(station() + QStringLiteral("/aprs")));
    for (const auto& c : cases) {
        if (root && c.rootReadsIt)
            continue;
        // Each label is tried with both ways out: rejecting must leave the label, accepting must
        // put in the folder that was opened.
        for (bool ok : {false, true}) {
            prompter.messages.clear();
            label.setText(c.label);
            // Notes what comes up and leaves it, should it come up at all.
            bool shown = false;
            QString openedOn;
            // The timer fires in the chooser's own event loop if it opens. If it does not, the
            // call below returns with the timer still waiting.
            QTimer::singleShot(0, &chooser, [&] {
                shown = chooser.isVisible();
                openedOn = chooser.folder();
                if (ok)
                    chooser.accept();
                else
                    chooser.reject();
            });
            browseForFolder(label, chooser, prompter);
            // Runs a timer that is still waiting. It holds references to variables of this round,
            // so it must not fire in a later one.
            QApplication::processEvents();
            if (c.opened.isEmpty()) {
                EXPECT_FALSE(shown) << c.name;
                EXPECT_EQ(label.text(), c.label) << c.name;
                ASSERT_EQ(prompter.messages.size(), 1u) << c.name;
                // The message names the path just as the label has it, not a cleaned form.
                EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Ordner %1 kann nicht geöffnet werden").arg(c.label));
                EXPECT_EQ(prompter.messages[0].caption, QStringLiteral("Ordner wählen"));
            } else {
                EXPECT_TRUE(shown) << c.name;
                EXPECT_EQ(openedOn, c.opened) << c.name;
                EXPECT_EQ(label.text(), ok ? c.opened : c.label) << c.name << (ok ? " OK" : " Abbrechen");
                EXPECT_TRUE(prompter.messages.empty()) << c.name;
            }
        }
    }
    // Gives the owner the rights back before the temporary tree is removed.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FolderChooserTest, AFolderRemovedWhileShownStaysClosed)
{
    ASSERT_TRUE(chooser.openFolder(station()));
    // Taken while the folder still exists: the list goes on showing a line whose folder is removed
    // next.
    QListWidgetItem* aprs = lineOf(chooser.folderList, QStringLiteral("aprs"));
    ASSERT_TRUE(QDir(station() + QStringLiteral("/aprs")).removeRecursively());
    chooser.show();
    doubleClickLine(chooser.folderList, aprs);
    EXPECT_EQ(chooser.folder(), station());
    // Looked up anew by its text, because the refreshed list may have deleted the old item. The
    // failed opening also took the dead line out of the list.
    EXPECT_EQ(lineOf(chooser.folderList, QStringLiteral("aprs")), nullptr);
    chooser.hide();
}

}  // namespace
