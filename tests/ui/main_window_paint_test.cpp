// What a refresh asks to be painted, and that the start paints the window
// before a box about the port can stand in front of it.
#include "ui/main_window.h"

#include "tests/support/fakes.h"
#include "tests/ui/ui_fixtures.h"
#include "ui/display_fonts.h"
#include "ui/component/field_label.h"
#include "ui/panel_style.h"
#include "ui/wind_rose_window.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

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
        t.records.ProgramFolder = folder.path() + QLatin1Char('/');
        t.records.readings = typicalDay();
        form = std::make_unique<TestForm>(t, &pictures);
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
    ++t.records.readings.IndoorHumidity;  // Label8 "Aktuell" and ProgressBar1
    form->RefreshDisplay();
    settle();
    EXPECT_EQ(form->Label8->text(), "Aktuell 46%");
    EXPECT_EQ(form->ProgressBar1->value(), 46);
    EXPECT_GE(log.of(form->Label8), 1);
    EXPECT_GE(log.of(form->ProgressBar1), 1);
    // Nothing else in the window, not even the panel and window beneath the bar.
    for (const auto& [w, count] : log.paints)
        EXPECT_TRUE(w == form->Label8 || w == form->ProgressBar1) << w->objectName().toStdString() << " painted " << count;
}

TEST_F(RefreshPaintTest, AChangedFieldTextPaintsThatFieldAlone)
{
    t.records.readings.IndoorHumidityHi = 59;  // Label9 "Hi", no bar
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
    t.records.readings.Clock = stampAt(14, 7, 9, 5, 8);
    form->RefreshDisplay();
    settle();
    EXPECT_EQ(form->Label1->text(), "09:05:08");
    const int first = log.of(form->Label1);
    EXPECT_GE(first, 1);

    t.records.readings.Clock = stampAt(14, 7, 9, 5, 9);
    form->RefreshDisplay();
    settle();
    EXPECT_EQ(form->Label1->text(), "09:05:09");
    EXPECT_EQ(log.of(form->Label1), first);  // held back

    // The held paint comes when the second is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.of(form->Label1) > first; }, 3000));
}

// The window as the screen shows it: its backing store.
QImage onScreen(QWidget& window)
{
    const auto* image = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return image ? image->copy() : QImage();
}

// Where `part` of `window` differs between two pictures of the window, "" if
// nowhere.
std::string differences(const QImage& a, const QImage& b, QWidget& window, QWidget* part)
{
    const QRect r(part->mapTo(&window, QPoint(0, 0)), part->size());
    int count = 0;
    QPoint first;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y) - r.topLeft();
        }
    }
    if (count == 0)
        return "";
    return part->objectName().toStdString() + ": " + std::to_string(count) + " pixels, the first at " +
           std::to_string(first.x()) + "," + std::to_string(first.y());
}

// Refreshes paint only what changed, a bar only the part of it that changed,
// and a bar paints the panel's colour behind its corners itself: after
// colours and values changed, the screen still shows what a picture of the
// whole window painted anew shows.
TEST_F(RefreshPaintTest, PanelsOnTheScreenLookAsIfPaintedAnew)
{
    ASSERT_FALSE(onScreen(*form).isNull()) << "no backing store image to look at";
    setPanelColour(form->GroupBox2, numberFromColour(QColor(255, 0, 0)));
    setPanelColour(form->GroupBox5, numberFromColour(QColor(255, 255, 160)));
    setPanelColour(form->GroupBox10, numberFromColour(QColor(0, 128, 0)));
    settle();
    const struct {
        uint8_t humidityIn, humidityOut;
        uint16_t tempIn, tempOut;
        bool tempOutPositive;
        uint16_t wind;
        const char* what;
    } steps[] = {
        {45, 72, 215, 168, true, 46, "coloured"},
        {46, 71, 216, 169, true, 47, "one step"},
        {80, 20, 400, 301, true, 300, "far"},
        {0, 100, 0, 452, false, 655, "empty, full and beyond the ends"},
        {1, 99, 10, 0, true, 1, "back from the ends"},
        {45, 72, 215, 168, true, 46, "as at first"},
    };
    for (const auto& step : steps) {
        StationReadings& r = t.records.readings;
        r.IndoorHumidity = step.humidityIn;
        r.OutdoorHumidity = step.humidityOut;
        r.IndoorTemp = step.tempIn;
        r.OutdoorTemp = step.tempOut;
        r.OutdoorTempPositive = step.tempOutPositive;
        r.WindSpeed = step.wind;
        form->RefreshDisplay();
        settle();
        const QImage screen = onScreen(*form);
        const QImage anew = form->grab().toImage();
        for (QGroupBox* panel : form->settingsPanels())
            EXPECT_EQ(differences(screen, anew, *form, panel), "") << step.what;
    }
}

// The marker moves over the rose: the rose and the marker repaint, nothing
// else of either window, and the screen shows the rose drawing with the
// marker where the wind comes from.
TEST_F(RefreshPaintTest, TheWindRoseMarkerMovesOverTheRoseAlone)
{
    TWindrose& rose = *form->windrose;
    form->Windrose1->trigger();
    settle();
    for (QWidget* w : rose.findChildren<QWidget*>())
        log.watch(w);
    log.watch(&rose);
    for (const QSize size : {QSize(260, 260), QSize(390, 390)}) {
        rose.resize(size);
        settle();
        for (int direction : {0, 90, 225}) {
            log.paints.clear();
            std::map<QObject*, QString> textsBefore;
            for (QLabel* field : form->labelByNumber)
                if (field)
                    textsBefore[field] = field->text();
            t.records.readings.WindDirection = uint16_t(direction);
            form->RefreshDisplay();
            settle();
            // In the main window only the fields that name the direction.
            for (const auto& [w, count] : log.paints) {
                const auto before = textsBefore.find(w);
                const bool changedField =
                    before != textsBefore.end() && static_cast<QLabel*>(w)->text() != before->second;
                EXPECT_TRUE(w == rose.Image1 || w == rose.Shape1 || changedField)
                    << w->objectName().toStdString() << " painted " << count;
            }

            const QImage screen = onScreen(rose);
            ASSERT_FALSE(screen.isNull());
            QImage drawing(rose.size(), screen.format());
            {
                QPainter p(&drawing);
                WindRoseDrawing::paint(p, rose.width());
            }
            const QRect marker = rose.Shape1->geometry();
            int wrong = 0;
            for (int y = 0; y < rose.height(); ++y)
                for (int x = 0; x < rose.width(); ++x)
                    wrong += !marker.contains(x, y) && screen.pixel(x, y) != drawing.pixel(x, y) ? 1 : 0;
            EXPECT_EQ(wrong, 0) << "side " << size.width() << ", direction " << direction;
            EXPECT_EQ(screen.pixel(marker.center()), QColor(Qt::red).rgb()) << "side " << size.width() << ", direction " << direction;
        }
    }
}

// A field draws its text itself, with its background: it looks exactly as a
// plain label of the same text, font, colours and size, in its panel and in
// a picture of its own.
TEST(FieldLook, AsALabelOfTheSameText)
{
    QWidget panel;
    panel.resize(200, 100);
    panel.setAutoFillBackground(true);
    QPalette colours = panel.palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 160));
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    panel.setPalette(colours);
    QFont courier(QStringLiteral("Courier"), 14);
    courier.setBold(true);
    const QFont fonts[] = {DisplayFonts::standard(), DisplayFonts::header(), courier};
    const char* const texts[] = {"Aktuell 45%", "Böe 12,8 m/s 250°", "ZeitHi 22:10 13.07.", ""};
    for (const QFont& font : fonts) {
        for (const char* text : texts) {
            const std::string what = std::string(text) + " in " + font.toString().toStdString();
            FieldLabel field(QString::fromUtf8(text), &panel);
            QLabel label(QString::fromUtf8(text), &panel);
            const int height = QFontMetrics(font).height();
            for (QLabel* l : {static_cast<QLabel*>(&field), &label})
                l->setFont(font);
            field.setGeometry(4, 4, 150, height);
            label.setGeometry(4, 8 + height, 150, height);
            const QImage both = panel.grab().toImage();
            EXPECT_TRUE(field.testAttribute(Qt::WA_OpaquePaintEvent)) << what;
            EXPECT_EQ(both.copy(field.geometry()), both.copy(label.geometry())) << what;
            // (An opaque widget's picture comes without an alpha channel.)
            EXPECT_EQ(field.grab().toImage().convertToFormat(QImage::Format_ARGB32),
                      label.grab().toImage().convertToFormat(QImage::Format_ARGB32))
                << what;
        }
    }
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
    t.records.ProgramFolder = folder.path() + QLatin1Char('/');
    t.serial.openSucceeds = false;
    TestForm form(t);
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
    t.records.ProgramFolder = folder.path() + QLatin1Char('/');
    {
        TestForm form(t);
        form.show();
        form.hide();  // saves, before the loop could switch the link on
    }
    QFile ini(folder.filePath("wolke.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("ActiveAtStratup=1"));
}

}  // namespace
