// What a refresh asks to be painted, and that the start paints the window
// before a box about the port can stand in front of it.
#include "ui/main_window.h"

#include "tests/support/fakes.h"
#include "tests/ui/ui_fixtures.h"
#include "ui/component/field_label.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Counts the paint events each watched widget gets.
class PaintLog : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
    void watch(QWidget* w) { w->installEventFilter(this); }
    int of(QObject* w) const
    {
        const auto found = paints.find(w);
        return found == paints.end() ? 0 : found->second;
    }
    int total() const
    {
        int n = 0;
        for (const auto& [w, count] : paints)
            n += count;
        return n;
    }
    std::map<QObject*, int> paints;
};

class RefreshPaintTest : public ::testing::Test {
protected:
    RefreshPaintTest()
    {
        t.ctx.ProgramFolder = folder.path() + QLatin1Char('/');
        t.ctx.pictures = &pictures;
        t.ctx.readings = typicalDay();
        form = std::make_unique<TForm1>(t.ctx);
        form->show();
        form->RefreshDisplay();
        settle();
        // Everything in the window: the panels, the fields, the bars and the
        // window and strip beneath them.
        log.watch(form.get());
        for (QWidget* w : form->findChildren<QWidget*>())
            log.watch(w);
    }

    // Lets every paint asked for so far happen.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    QTemporaryDir folder;
    TestContext t;
    CountingPictureLoader pictures;
    std::unique_ptr<TForm1> form;
    PaintLog log;
};

TEST_F(RefreshPaintTest, UnchangedReadingsPaintNothing)
{
    form->RefreshDisplay();
    settle();
    EXPECT_EQ(log.total(), 0);
}

TEST_F(RefreshPaintTest, TheSameTextOrValueAgainAsksForNoPaint)
{
    auto* field = static_cast<FieldLabel*>(form->Label8);
    auto* bar = static_cast<PanelBar*>(form->ProgressBar1);
    EXPECT_FALSE(field->showText(field->text()));
    EXPECT_FALSE(bar->showValue(bar->value()));
    settle();
    EXPECT_EQ(log.total(), 0);
}

TEST_F(RefreshPaintTest, AChangedValuePaintsItsFieldAndBarAlone)
{
    ++t.ctx.readings.IndoorHumidity;  // Label8 "Aktuell" and ProgressBar1
    form->RefreshDisplay();
    settle();
    EXPECT_EQ(form->Label8->text(), "Aktuell 46%");
    EXPECT_EQ(form->ProgressBar1->value(), 46);
    EXPECT_GE(log.of(form->Label8), 1);
    EXPECT_GE(log.of(form->ProgressBar1), 1);
    // Nothing else in the window but what lies beneath the bar (which does
    // not paint its panel's colour itself).
    for (const auto& [w, count] : log.paints) {
        if (w == form->Label8 || w == form->ProgressBar1)
            continue;
        const bool beneathBar = w == static_cast<QObject*>(form->GroupBox2) || w == form->centralWidget() || w == form.get();
        EXPECT_TRUE(beneathBar) << w->objectName().toStdString() << " painted " << count;
    }
    for (int n = 1; n < 79; ++n) {
        QLabel* other = form->labelByNumber[n];
        if (other && other != form->Label8) {
            EXPECT_EQ(log.of(other), 0) << "Label" << n;
        }
    }
    for (QProgressBar* other : {form->ProgressBar2, form->ProgressBar3, form->ProgressBar4, form->ProgressBar5})
        EXPECT_EQ(log.of(other), 0) << other->objectName().toStdString();
}

TEST_F(RefreshPaintTest, AChangedFieldTextPaintsThatFieldAlone)
{
    t.ctx.readings.IndoorHumidityHi = 59;  // Label9 "Hi", no bar
    form->RefreshDisplay();
    settle();
    EXPECT_EQ(form->Label9->text(), "Hi 59%");
    EXPECT_GE(log.of(form->Label9), 1);
    for (const auto& [w, count] : log.paints)
        EXPECT_EQ(w, form->Label9) << w->objectName().toStdString() << " painted " << count;
}

// The station's clock may come several times a second; the strip shows the
// newest time but paints it at most once a second.
TEST_F(RefreshPaintTest, TheClockTakesItsNewestTextButPaintsAtMostOncePerSecond)
{
    QTest::qWait(1100);  // the clock of the first refresh is a second old
    t.ctx.readings.Clock = stampAt(14, 7, 9, 5, 8);
    form->RefreshDisplay();
    settle();
    EXPECT_EQ(form->Label1->text(), "09:05:08");
    const int first = log.of(form->Label1);
    EXPECT_GE(first, 1);

    t.ctx.readings.Clock = stampAt(14, 7, 9, 5, 9);
    form->RefreshDisplay();
    settle();
    EXPECT_EQ(form->Label1->text(), "09:05:09");
    EXPECT_EQ(log.of(form->Label1), first);  // held back

    // The held paint comes when the second is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.of(form->Label1) > first; }, 3000));
}

// A port that does not open at start: the window is painted first, the box
// comes after.
TEST(StartPaint, TheWindowIsPaintedBeforeTheBoxAboutThePort)
{
    QTemporaryDir folder;
    {
        QFile ini(folder.filePath("wolke.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Alles]\r\nActiveAtStratup=1\r\n");
    }
    TestContext t;
    t.ctx.ProgramFolder = folder.path() + QLatin1Char('/');
    t.serial.openSucceeds = false;
    TForm1 form(t.ctx);
    PaintLog log;
    log.watch(&form);

    form.show();
    EXPECT_TRUE(t.prompter.messages.empty()) << "a message before the window was painted";
    // The paints there had been when the message came.
    int paintsAtMessage = -1;
    QElapsedTimer waited;
    waited.start();
    while (paintsAtMessage < 0 && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!t.prompter.messages.empty())
            paintsAtMessage = log.of(&form);
    }
    ASSERT_GE(paintsAtMessage, 0) << "no message about the port";
    EXPECT_GE(paintsAtMessage, 1);
    QTest::qWait(100);
    EXPECT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_TRUE(form.C1->isChecked());  // it waits for the port to come
}

// Closed before the link came on: the file still says it should start on.
TEST(StartPaint, ActivationStillDueIsSavedAsDue)
{
    QTemporaryDir folder;
    {
        QFile ini(folder.filePath("wolke.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Alles]\r\nActiveAtStratup=1\r\n");
    }
    TestContext t;
    t.ctx.ProgramFolder = folder.path() + QLatin1Char('/');
    {
        TForm1 form(t.ctx);
        form.show();
        form.hide();  // saves, before the loop could switch the link on
    }
    QFile ini(folder.filePath("wolke.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("ActiveAtStratup=1"));
}

}  // namespace
