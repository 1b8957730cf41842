/*
 * Checks a dialog that joins a font part with a list of colours, and the chooser call that opens
 * it modally. The tests set a choice, act on the widgets as a user would, then compare what the
 * dialog returns with what its list and sample text show. Blocking calls are answered by a helper
 * that queues its answer before the dialog opens, so the order is always queue first, then open.
 * The last test swaps the translation while a dialog exists and compares its texts before, during
 * and after.
 */
#include "platform/panel_dialogs.h"

#include "tests/support/pseudo_translator.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Runs `answer` on the modal dialog of type T once it is open.
template <class T>
void whenOpen(std::function<void(T&)> answer)
{
    // The zero timer cannot fire until an event loop runs, which here is the loop of the modal
    // dialog opened next. So this must be called before the blocking call, and whatever the answer
    // captures by reference must live until that call returns.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

QColor sampleColour(const FontColourDialog& d)
{
    // The edit is found by the object name Qt gives it. If it is not there, the invalid colour
    // returned matches none of the expected ones, so the test fails instead of crashing.
    const auto* sample = d.fontPart->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    return sample ? sample->palette().color(QPalette::Text) : QColor();
}

QFont styledFont()
{
    QFont f(QStringLiteral("Liberation Serif"), 12);
    f.setBold(true);
    f.setItalic(true);
    f.setUnderline(true);
    f.setStrikeOut(true);
    return f;
}

TEST(FontColourDialog, HoldsFaceSizeStyleAndColour)
{
    // Two colours that have a name in the list and one that has none, which must appear under the
    // custom entry.
    const struct {
        QColor colour;
        const char* shown;
    } cases[] = {
        {QColor(0, 0, 128), "Marineblau"},
        {QColor(255, 255, 255), "Weiß"},
        {QColor(0x12, 0x34, 0x56), "Benutzerdefiniert"},
    };
    for (const auto& c : cases) {
        FontColourDialog d;
        d.setChoice(PanelFont{styledFont(), c.colour});
        const PanelFont chosen = d.choice();
        EXPECT_EQ(chosen.colour, c.colour) << c.shown;
        EXPECT_EQ(d.colourBox->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(sampleColour(d), c.colour) << c.shown;
        EXPECT_EQ(chosen.font.family(), "Liberation Serif");
        EXPECT_EQ(chosen.font.pointSize(), 12);
        EXPECT_TRUE(chosen.font.bold() && chosen.font.italic() && chosen.font.underline() && chosen.font.strikeOut());
    }
}

TEST(FontColourDialog, NamedColourFromTheList)
{
    FontColourDialog d;
    // Starting on an unnamed colour puts the extra custom entry in the list: 16 names, the custom
    // entry and "more" make 18, and 17 are left once a named colour is picked.
    d.setChoice(PanelFont{styledFont(), QColor(0x12, 0x34, 0x56)});
    const int withCustom = d.colourBox->count();
    const int red = d.colourBox->findText(QStringLiteral("Rot"));
    ASSERT_GE(red, 0);
    d.colourBox->setCurrentIndex(red);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is emitted by hand.
    emit d.colourBox->activated(red);
    EXPECT_EQ(d.choice().colour, QColor(255, 0, 0));
    EXPECT_EQ(sampleColour(d), QColor(255, 0, 0));
    // The custom colour gave way; the list is the named colours and "more".
    EXPECT_EQ(d.colourBox->count(), withCustom - 1);
    EXPECT_EQ(d.colourBox->findText(QStringLiteral("Benutzerdefiniert")), -1);
}

TEST(FontColourDialog, AnyOtherColourThroughTheColourChooser)
{
    FontColourDialog d;
    d.setChoice(PanelFont{styledFont(), QColor(0, 128, 0)});
    const int more = d.colourBox->findText(QStringLiteral("Weitere Farben..."));
    ASSERT_GE(more, 0);

    QColor startedOn;
    whenOpen<QColorDialog>([&](QColorDialog& chooser) {
        startedOn = chooser.currentColor();
        chooser.setCurrentColor(QColor(0x12, 0x34, 0x56));
        chooser.accept();
    });
    // The emit returns after the chooser has closed, so startedOn is already filled in on the next
    // line.
    emit d.colourBox->activated(more);
    EXPECT_EQ(startedOn, QColor(0, 128, 0));
    EXPECT_EQ(d.choice().colour, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(d.colourBox->currentText(), "Benutzerdefiniert");

    // Cancelled: the colour stays, and so does what the list shows.
    whenOpen<QColorDialog>([](QColorDialog& chooser) {
        chooser.setCurrentColor(Qt::yellow);
        chooser.reject();
    });
    // The index is looked up again because the custom entry now stands before "more" and has moved
    // it from 16 to 17.
    emit d.colourBox->activated(d.colourBox->findText(QStringLiteral("Weitere Farben...")));
    EXPECT_EQ(d.choice().colour, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(d.colourBox->currentText(), "Benutzerdefiniert");
}

// The real choosers, answered through their buttons.
class RealChoosers : public QtPanelDialogs {};

void press(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // The font part's own box is hidden; this dialog's is the one shown.
    for (auto* box : dialog.findChildren<QDialogButtonBox*>())
        if (box->isVisible())
            buttons = box;
    QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

TEST(FontColourDialog, TheFontChooserOpensOnWhatItHoldsAndKeepsItOnCancel)
{
    RealChoosers choosers;
    choosers.font = PanelFont{styledFont(), QColor(128, 0, 0)};

    PanelFont shown;
    whenOpen<FontColourDialog>([&](FontColourDialog& d) {
        shown = d.choice();
        QFont other(QStringLiteral("Liberation Mono"), 14);
        // Changed before Cancel, so that an edit leaking through into choosers.font would show.
        d.setChoice(PanelFont{other, QColor(0, 0, 255)});
        press(d, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(choosers.executeFont(nullptr));
    EXPECT_EQ(shown.colour, QColor(128, 0, 0));
    EXPECT_EQ(shown.font.family(), "Liberation Serif");
    EXPECT_EQ(choosers.font.font.family(), "Liberation Serif");
    EXPECT_EQ(choosers.font.colour, QColor(128, 0, 0));

    whenOpen<FontColourDialog>([&](FontColourDialog& d) {
        d.setChoice(PanelFont{QFont(QStringLiteral("Liberation Mono"), 14), QColor(0, 0, 255)});
        press(d, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(choosers.executeFont(nullptr));
    EXPECT_EQ(choosers.font.font.family(), "Liberation Mono");
    EXPECT_EQ(choosers.font.font.pointSize(), 14);
    EXPECT_EQ(choosers.font.colour, QColor(0, 0, 255));
}

TEST(FontColourDialog, EscapeInTheFontPartCancelsTheWhole)
{
    FontColourDialog d;
    bool stillOpen = false;
    QTimer::singleShot(0, &d, [&] {
        // The key goes to the embedded font part, which is a dialog itself and could close alone,
        // leaving the outer one open without it.
        QTest::keyClick(d.fontPart, Qt::Key_Escape);
        // Fires only if the key left the dialog open and its loop running.
        QTimer::singleShot(0, &d, [&] {
            stillOpen = d.isVisible();
            // Ends exec() even when the key did not, so a failure is reported instead of hanging
            // the test.
            d.reject();
        });
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(d.fontPart->isVisibleTo(&d));  // whole again for the next use
}

TEST(FontColourDialog, FollowsTheLanguageAtOnce)
{
    FontColourDialog d;
    d.setChoice(PanelFont{styledFont(), QColor(0x12, 0x34, 0x56)});  // with "Benutzerdefiniert"
    QLabel* colourLabel = nullptr;
    // Found through its buddy, since its text changes with the language.
    for (QLabel* label : d.findChildren<QLabel*>())
        if (label->buddy() == d.colourBox)
            colourLabel = label;
    ASSERT_NE(colourLabel, nullptr);
    const auto texts = [&] {
        // Title and label come first, so list entry i stands at i + 2: the names fill 2 to 17, the
        // custom entry is 18 and "more" is 19.
        QStringList shown{d.windowTitle(), colourLabel->text()};
        for (int i = 0; i < d.colourBox->count(); ++i)
            shown << d.colourBox->itemText(i);
        return shown;
    };
    const QStringList german = texts();
    ASSERT_EQ(german.size(), 2 + 16 + 2);
    EXPECT_EQ(german.mid(0, 3), (QStringList{"Schriftart", "&Farbe:", "Schwarz"}));
    EXPECT_EQ(german.mid(18), (QStringList{"Benutzerdefiniert", "Weitere Farben..."}));
    // Qt posts the change to every window.
    const auto languageChanged = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); };
    {
        const PseudoTranslator pseudo;
        languageChanged();
        QStringList bracketed;
        for (const QString& text : german)
            bracketed << '[' + text + ']';
        EXPECT_EQ(texts(), bracketed);
        // The chooser behind "Weitere Farben..." is named as it opens.
        const std::unique_ptr<QColorDialog> chooser(makeColourChooser(Qt::red, &d));
        EXPECT_EQ(chooser->windowTitle(), "[Farbe]");
    }
    // The translator went out of scope with the block above; delivering the posted change now must
    // bring the German texts back.
    languageChanged();
    EXPECT_EQ(texts(), german);
}

}  // namespace
