// Where the panels' contents stand: inside their frames, clear of each other,
// and wide enough for every clock and stamp text the regional formats give.
#include "tests/ui/ui_fixtures.h"
#include "ui/main_window.h"

#include "ui/panel_style.h"
#include "tests/support/fakes.h"
#include "reports/display_texts.h"
#include "ui/component/field_label.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct PanelFrame {
    QRect inside;  // the panel's ground inside the frame line
    QRect title;   // the title's ink and the gap it makes in the line
};

// Where the panel's style draws its frame and title, found in pictures of
// twin panels without children: inward from each edge, past the frame line,
// to the first pixel of the panel's ground; the title is what differs from a
// twin titled with a blank.
PanelFrame frameOf(const QGroupBox& panel)
{
    auto picture = [&](const QString& title) {
        QGroupBox twin(title);
        twin.setStyle(panel.style());
        twin.setFont(panel.font());
        twin.setPalette(panel.palette());
        twin.resize(panel.size());
        return twin.grab().toImage();
    };
    const QImage titled = picture(panel.title());
    const QImage blank = picture(QStringLiteral(" "));
    const int w = titled.width(), h = titled.height();
    const QRgb ground = blank.pixel(w / 2, h / 2);
    auto inward = [&](QPoint at, QPoint step) {
        bool crossedLine = false;
        for (; titled.rect().contains(at); at += step) {
            if (blank.pixel(at) != ground)
                crossedLine = true;
            else if (crossedLine)
                return at;
        }
        return at;
    };
    // Along lines clear of the title: the right part and the middle.
    const int top = inward({w - 12, 0}, {0, 1}).y();
    const int bottom = inward({w - 12, h - 1}, {0, -1}).y();
    const int left = inward({0, h / 2}, {1, 0}).x();
    const int right = inward({w - 1, h / 2}, {-1, 0}).x();
    QRect title;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (titled.pixel(x, y) != blank.pixel(x, y))
                title |= QRect(x, y, 1, 1);
    return {QRect(QPoint(left, top), QPoint(right, bottom)), title};
}

class PanelLayout : public ::testing::Test {
protected:
    void build(const RegionalFormats& formats)
    {
        form.reset();  // it holds on to the old context
        t = std::make_unique<TestContext>();
        t->regional = formats;
        t->records.ProgramFolder = folder.path() + QLatin1Char('/');
        form = std::make_unique<TestForm>(*t);
    }
    QTemporaryDir folder;
    std::unique_ptr<TestContext> t;
    std::unique_ptr<TForm1> form;
};

TEST_F(PanelLayout, FieldsBarsScaleTextsAndPictureStandInsideTheFrameAndApart)
{
    build(RegionalFormats::german());
    // As built, and in English with the widest marks beside the bars.
    for (const DisplaySettings& units :
         {DisplaySettings{}, DisplaySettings{Language::English, TemperatureUnit::Fahrenheit, PressureUnit::Hectopascal,
                                             WindUnit::KilometresPerHour, RainUnit::Inches}}) {
        t->records.settings.edit()->Display = units;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        for (QGroupBox* panel : form->settingsPanels()) {
            const std::string name = iniValue(units.language).toStdString() + " " + panel->objectName().toStdString();
            const PanelFrame frame = frameOf(*panel);
            ASSERT_FALSE(frame.title.isEmpty()) << name;
            std::vector<QWidget*> shown;
            for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisibleTo(panel))
                    shown.push_back(child);
            ASSERT_GE(shown.size(), 3u) << name;
            for (QWidget* child : shown) {
                const QRect r = child->geometry();
                const std::string what = name + " " + child->objectName().toStdString() + " \"" +
                                         (qobject_cast<QLabel*>(child) ? qobject_cast<QLabel*>(child)->text().toStdString() : "") + "\"";
                EXPECT_TRUE(frame.inside.contains(r))
                    << what << " at " << r.left() << "," << r.top() << " " << r.width() << "x" << r.height()
                    << " outside the frame's inside " << frame.inside.left() << "," << frame.inside.top() << " to "
                    << frame.inside.right() << "," << frame.inside.bottom();
                EXPECT_FALSE(r.intersects(frame.title)) << what << " over the title";
                for (QWidget* other : shown) {
                    if (other != child) {
                        EXPECT_FALSE(r.intersects(other->geometry()))
                            << what << " overlaps " << other->objectName().toStdString();
                    }
                }
            }
        }
    }
    t->records.settings.edit()->Display = {};
}

// Widest text of `texts` in `font`; each font measured once.
class WidestByFont {
public:
    explicit WidestByFont(QStringList texts) : texts_(std::move(texts)) {}
    int width(const QFont& font)
    {
        auto found = widths_.find(font.key());
        if (found == widths_.end()) {
            const QFontMetrics metrics(font);
            int widest = 0;
            for (const QString& text : texts_)
                widest = std::max(widest, metrics.horizontalAdvance(text));
            found = widths_.insert(font.key(), widest);
        }
        return *found;
    }

private:
    QStringList texts_;
    QHash<QString, int> widths_;
};

const int StampFields[] = {7, 13, 18, 19, 27, 28, 34, 35, 47, 48, 52, 53, 58, 71, 74};

struct LocaleCase {
    const char* name;
    RegionalFormats formats;
};

std::vector<LocaleCase> locales()
{
    return {
        {"German", RegionalFormats::german()},
        {"en_US", RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates))},
        {"C", RegionalFormats::fromLocale(QLocale::c())},
    };
}

TEST_F(PanelLayout, ClockAndStampFieldsHoldEveryTextOfTheRegionalFormats)
{
    for (const LocaleCase& locale : locales()) {
        const RegionalFormats& f = locale.formats;
        // Every day of 2001 at every hour, with the minutes and seconds at
        // both ends; the header's time and date on their own.
        QStringList stamps, times, dates;
        for (QDate day(2001, 1, 1); day.year() == 2001; day = day.addDays(1)) {
            dates << f.shortDate(day);
            for (int hour = 0; hour < 24; ++hour)
                for (int ms : {0, 59})
                    stamps << *DisplayTexts::stampText(stampAt(day.day(), day.month(), hour, ms, ms), f);
        }
        for (int hour = 0; hour < 24; ++hour)
            for (int minute = 0; minute < 60; ++minute)
                times << f.longTime(QTime(hour, minute, 59 - minute));
        WidestByFont widestStamp(stamps), widestTime(times), widestDate(dates);

        build(f);
        auto check = [&](const char* when) {
            for (int id : StampFields) {
                const auto* field = dynamic_cast<const FieldLabel*>(form->labelByNumber[id]);
                ASSERT_NE(field, nullptr) << id;
                EXPECT_LE(widestStamp.width(field->shownFont()), field->width())
                    << locale.name << ", " << when << ": Label" << id;
            }
            const auto* clock = dynamic_cast<const FieldLabel*>(form->Label1);
            const auto* date = dynamic_cast<const FieldLabel*>(form->Label2);
            ASSERT_TRUE(clock && date);
            EXPECT_LE(widestTime.width(clock->shownFont()), clock->width()) << locale.name << ", " << when;
            EXPECT_LE(widestDate.width(date->shownFont()), date->width()) << locale.name << ", " << when;
        };
        check("as built");
        if (std::string(locale.name) == "German") {
            // Where the text fits, the field keeps its font.
            for (int id : StampFields) {
                const auto* field = dynamic_cast<const FieldLabel*>(form->labelByNumber[id]);
                EXPECT_EQ(field->shownFont(), field->font()) << "Label" << id;
            }
        }
        // A larger font on every panel: the stamps still show whole.
        for (QGroupBox* panel : form->settingsPanels())
            setPanelFontSize(panel, 10);
        check("10-point panels");
    }
}

TEST_F(PanelLayout, AStampShowsWithItsYearInEnglishFormats)
{
    // What the dew point panel cut off: "9:50:00 PM 12/15/200".
    build(RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    t->records.readings.OutdoorDewPointHiTime = stampAt(15, 12, 21, 50);
    t->records.readings.OutdoorDewPointLoTime = stampAt(28, 12, 22, 59, 59);
    form->RefreshDisplay();
    for (int id : {52, 53}) {
        const auto* field = dynamic_cast<const FieldLabel*>(form->labelByNumber[id]);
        ASSERT_NE(field, nullptr);
        EXPECT_LE(QFontMetrics(field->shownFont()).horizontalAdvance(field->text()), field->width()) << "Label" << id;
    }
    EXPECT_EQ(form->Label52->text(), "9:50:00 PM  12/15/2001");
    EXPECT_EQ(form->Label53->text(), "10:59:59 PM  12/28/2001");
}

// Readings at the ends of what the station measures, for the widest texts.
StationReadings extremes(bool cold)
{
    StationReadings r;
    r.IndoorHumidity = r.IndoorHumidityHi = r.OutdoorHumidity = r.OutdoorHumidityHi = 100;
    r.IndoorHumidityLo = r.OutdoorHumidityLo = 10;
    r.IndoorTemp = r.IndoorTempHi = r.IndoorTempLo = cold ? 0 : 499;
    r.IndoorTempPositive = r.IndoorTempHiPositive = r.IndoorTempLoPositive = true;
    r.OutdoorTemp = r.OutdoorTempHi = r.OutdoorTempLo = cold ? 399 : 599;
    r.OutdoorTempPositive = r.OutdoorTempHiPositive = r.OutdoorTempLoPositive = !cold;
    r.PressureLocal = 1049;
    r.PressureSeaLevel = 10505;
    r.PressureTrend = 2;
    r.Forecast = cold ? 8 : 2;  // rainy, partly cloudy
    r.IndoorDewPoint = r.IndoorDewPointHi = r.IndoorDewPointLo = cold ? 0 : 47;
    r.OutdoorDewPoint = r.OutdoorDewPointHi = r.OutdoorDewPointLo = cold ? -40 : 56;
    r.RainRate = 998;
    r.RainYesterday = 9998;
    r.RainTotal = 9998;
    r.WindSpeed = r.WindAverageSpeed = r.WindGustHi = 558;
    r.WindDirection = r.WindAverageDirection = r.WindGustHiDirection = 338;
    r.WindMaxLastMinutes = {558, 558, 558, 558, 558};
    r.WindChill = r.WindChillLo = cold ? -85 : 60;
    r.GroupReceived.fill(true);
    return r;
}

TEST_F(PanelLayout, ValueTextsFitTheirFieldsInEveryLanguageAndUnit)
{
    const DisplaySettings widest[] = {
        {},
        {Language::German, TemperatureUnit::Fahrenheit, PressureUnit::MillimetresOfMercury,
         WindUnit::KilometresPerHour, RainUnit::Inches},
        {Language::German, TemperatureUnit::Fahrenheit, PressureUnit::InchesOfMercury, WindUnit::MilesPerHour,
         RainUnit::Inches},
        {Language::German, TemperatureUnit::Celsius, PressureUnit::Hectopascal, WindUnit::Beaufort,
         RainUnit::Millimetres},
    };
    build(RegionalFormats::german());
    for (Language language : {Language::German, Language::English}) {
        for (DisplaySettings units : widest) {
            units.language = language;
            t->records.settings.edit()->Display = units;
            if (language == Language::English) {
                ASSERT_EQ(QCoreApplication::translate("DisplayTexts", "Aktuell "), "Current ");
            }
            for (bool cold : {true, false}) {
                t->records.readings = extremes(cold);
                form->RefreshDisplay();
                const std::string when = std::string(language == Language::English ? "English" : "German") + ", " +
                                         iniValue(units.temperature).toStdString() + "/" +
                                         iniValue(units.pressure).toStdString() + "/" +
                                         iniValue(units.wind).toStdString() + "/" +
                                         iniValue(units.rain).toStdString() + (cold ? ", cold" : ", hot");
                for (QGroupBox* panel : form->settingsPanels()) {
                    // The title stays inside the panel, clear of its corners.
                    EXPECT_LE(QFontMetrics(panel->font()).horizontalAdvance(panel->title()) + 16, panel->width())
                        << when << ": " << panel->title().toStdString();
                    for (auto* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                        const auto* field = dynamic_cast<const FieldLabel*>(label);
                        if (!field || !field->isVisibleTo(panel))
                            continue;
                        EXPECT_LE(QFontMetrics(field->shownFont()).horizontalAdvance(field->text()), field->width())
                            << when << ": " << field->objectName().toStdString() << " \""
                            << field->text().toStdString() << "\"";
                    }
                }
            }
        }
    }
    t->records.settings.edit()->Display = {};
}

}  // namespace
