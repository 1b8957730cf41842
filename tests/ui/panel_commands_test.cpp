#include "ui/panel_style.h"
#include "tests/ui/main_window_settings_support.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>

#include <cstdlib>
#include <string>

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// The panel's text fields ("Label39" ...) or its scale texts.
std::vector<QLabel*> texts(QGroupBox* panel, bool scale)
{
    std::vector<QLabel*> out;
    for (QLabel* l : panel->findChildren<QLabel*>()) {
        const bool isScale = l->property("scaleText").toBool();
        const bool isField = l->objectName().startsWith("Label");
        if (scale ? isScale : isField && !isScale)
            out.push_back(l);
    }
    return out;
}

// Share of the label's area painted in the colour, as the panel shows it (the
// style may shade a panel's inside by a few steps).
double shareOf(QGroupBox* panel, QLabel* label, const QColor& colour)
{
    const QImage image = panel->grab().toImage();
    const QRect r = label->geometry() & image.rect();
    int hits = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int diff = std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green()) +
                             std::abs(qBlue(p) - colour.blue());
            hits += diff <= 12 ? 1 : 0;
        }
    }
    return r.isEmpty() ? 0.0 : double(hits) / double(r.width() * r.height());
}

// The roles in which two palettes differ, "" when none.
std::string paletteDifference(const QPalette& a, const QPalette& b)
{
    std::string out;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (a.color(g, r) != b.color(g, r))
                out += " group " + std::to_string(group) + " role " + std::to_string(role) + ": " +
                       a.color(g, r).name().toStdString() + " -> " + b.color(g, r).name().toStdString();
        }
    }
    return out;
}

class PanelCommands : public SettingsFolder {};

TEST_F(PanelCommands, ColourOnTheRainPanelLastsAcrossARestart)
{
    {
        auto run = start();
        TForm1& f = *run->form;
        run->dialogs.colourAnswer = kRed;
        f.popupTarget = f.GroupBox9;
        f.Farben2Click();

        ASSERT_EQ(run->dialogs.colourShown.size(), 1u);
        EXPECT_EQ(run->dialogs.colourShown[0], QColor(Qt::black));
        EXPECT_EQ(panelColour(f.GroupBox9), 0x0000FF);
        EXPECT_EQ(f.GroupBox9->palette().color(QPalette::Window), kRed);
        const auto labels = texts(f.GroupBox9, false);
        ASSERT_FALSE(labels.empty());
        for (QLabel* l : labels)
            EXPECT_GT(shareOf(f.GroupBox9, l, kRed), 0.5) << l->objectName().toStdString();
        for (QGroupBox* other : f.settingsPanels()) {
            if (other != f.GroupBox9) {
                EXPECT_EQ(panelColour(other), ButtonFaceColour) << other->objectName().toStdString();
            }
        }
        for (QLabel* l : texts(f.GroupBox10, false))
            EXPECT_EQ(shareOf(f.GroupBox10, l, kRed), 0.0);
        f.SaveSettings();
    }
    auto run = start();
    EXPECT_EQ(panelColour(run->form->GroupBox9), 0x0000FF);
    EXPECT_EQ(run->form->GroupBox9->palette().color(QPalette::Window), kRed);
    EXPECT_EQ(panelColour(run->form->GroupBox10), ButtonFaceColour);
}

TEST_F(PanelCommands, ColourDialogStartsOnItsLastChoiceNotOnThePanel)
{
    writeIni(crlfLines({"[Farben]", "Group9=65280"}));  // green
    auto run = start();
    TForm1& f = *run->form;
    ASSERT_EQ(f.GroupBox9->palette().color(QPalette::Window), kGreen);

    run->dialogs.colourAnswer = kRed;
    f.popupTarget = f.GroupBox2;
    f.Farben2Click();
    run->dialogs.colourAnswer = QColor(0, 0, 255);
    f.popupTarget = f.GroupBox9;
    f.Farben2Click();

    ASSERT_EQ(run->dialogs.colourShown.size(), 2u);
    EXPECT_EQ(run->dialogs.colourShown[1], kRed);
    EXPECT_EQ(panelColour(f.GroupBox9), 0xFF0000);
}

TEST_F(PanelCommands, WithoutATargetTheDialogsChangeNoPanel)
{
    auto run = start();
    TForm1& f = *run->form;
    f.popupTarget = nullptr;
    run->dialogs.colourAnswer = kRed;
    run->dialogs.fontAnswer = PanelFont{QFont("Arial", 20), kRed};
    f.Farben2Click();
    f.Zeichen1Click();
    EXPECT_EQ(run->dialogs.colourShown.size(), 1u);
    ASSERT_EQ(run->dialogs.fontShown.size(), 1u);
    for (QGroupBox* panel : f.settingsPanels()) {
        EXPECT_EQ(panelColour(panel), ButtonFaceColour);
        EXPECT_EQ(panelFontSize(panel), 8);
    }
    // The choosers keep the choice for next time, and the font chooser opened
    // without a target shows what it last held.
    EXPECT_EQ(run->dialogs.colour, kRed);
    f.Zeichen1Click();
    EXPECT_EQ(run->dialogs.fontShown[1].font.pointSize(), 20);
}

TEST_F(PanelCommands, CancelChangesNothing)
{
    writeIni(crlfLines({"[Farben]", "Group9=65280", "[Schriften]", "Group9=10"}));
    auto run = start();
    TForm1& f = *run->form;
    const QFont fontBefore = f.GroupBox9->font();
    f.popupTarget = f.GroupBox9;
    f.Farben2Click();
    f.Zeichen1Click();
    EXPECT_EQ(run->dialogs.colourShown.size(), 1u);
    EXPECT_EQ(run->dialogs.fontShown.size(), 1u);
    EXPECT_EQ(panelColour(f.GroupBox9), 65280);
    EXPECT_EQ(f.GroupBox9->font(), fontBefore);
    EXPECT_EQ(run->dialogs.colour, QColor(Qt::black));
}

TEST_F(PanelCommands, FontOnTheWindPanelKeepsOnlyItsSizeAcrossARestart)
{
    QFont chosen("Arial", 12);
    chosen.setBold(true);
    chosen.setItalic(true);
    {
        auto run = start();
        TForm1& f = *run->form;
        run->dialogs.fontAnswer = PanelFont{chosen, QColor(0, 0, 128)};
        f.popupTarget = f.GroupBox10;
        f.Zeichen1Click();

        // The dialog opened on a copy of the panel's font.
        ASSERT_EQ(run->dialogs.fontShown.size(), 1u);
        EXPECT_EQ(run->dialogs.fontShown[0].font.pointSize(), 8);
        EXPECT_FALSE(run->dialogs.fontShown[0].font.bold());

        const auto labels = texts(f.GroupBox10, false);
        ASSERT_FALSE(labels.empty());
        for (QLabel* l : labels) {
            EXPECT_TRUE(l->font().bold()) << l->objectName().toStdString();
            EXPECT_TRUE(l->font().italic());
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        }
        EXPECT_EQ(panelFontSize(f.GroupBox10), 12);
        for (QLabel* l : texts(f.GroupBox5, false))
            EXPECT_FALSE(l->font().bold());
        f.SaveSettings();
    }
    auto run = start();
    TForm1& f = *run->form;
    EXPECT_EQ(panelFontSize(f.GroupBox10), 12);
    EXPECT_FALSE(f.GroupBox10->font().bold());
    EXPECT_FALSE(f.GroupBox10->font().italic());
    EXPECT_EQ(f.GroupBox10->font().family(), f.GroupBox5->font().family());
    EXPECT_EQ(panelFontSize(f.GroupBox5), 8);
}

TEST_F(PanelCommands, ChosenFaceReachesEveryFieldOfThePanel)
{
    auto run = start();
    TForm1& f = *run->form;
    run->dialogs.fontAnswer = PanelFont{QFont("Courier", 10), QColor(Qt::black)};
    f.popupTarget = f.GroupBox7;  // its time stamps start in a narrow face
    f.Zeichen1Click();
    const auto labels = texts(f.GroupBox7, false);
    ASSERT_FALSE(labels.empty());
    for (QLabel* l : labels)
        EXPECT_EQ(l->font().family(), "Courier") << l->objectName().toStdString();
}

TEST_F(PanelCommands, ScaleTextsKeepTheirOwnFont)
{
    auto run = start();
    TForm1& f = *run->form;
    // The wind panel has scale texts; without their marking the panel's font
    // would reach them, so finding none is a fault, not a reason to skip.
    const auto scales = texts(f.GroupBox10, true);
    ASSERT_FALSE(scales.empty()) << "the wind panel's scale texts carry no \"scaleText\" property";
    std::vector<QFont> before;
    std::vector<QColor> colourBefore;
    for (QLabel* l : scales) {
        before.push_back(l->font());
        colourBefore.push_back(l->palette().color(QPalette::WindowText));
    }
    QFont chosen("Arial", 14);
    chosen.setBold(true);
    run->dialogs.fontAnswer = PanelFont{chosen, kRed};
    run->dialogs.colourAnswer = kGreen;
    f.popupTarget = f.GroupBox10;
    f.Zeichen1Click();
    f.Farben2Click();
    for (size_t i = 0; i < scales.size(); ++i) {
        EXPECT_EQ(scales[i]->font(), before[i]);
        EXPECT_EQ(scales[i]->palette().color(QPalette::WindowText), colourBefore[i]);
        // but they take the panel's colour
        EXPECT_EQ(scales[i]->palette().color(QPalette::Window), kGreen);
    }
}

TEST_F(PanelCommands, BarsAndTheTrendPictureKeepTheirLookWhateverThePanelsColourAndFont)
{
    auto run = start();
    TForm1& f = *run->form;
    QFont chosen("Courier", 14);
    chosen.setBold(true);
    run->dialogs.colourAnswer = kRed;
    run->dialogs.fontAnswer = PanelFont{chosen, kGreen};
    const struct {
        QWidget* widget;
        QGroupBox* panel;
    } cases[] = {
        {f.ProgressBar1, f.GroupBox2}, {f.ProgressBar2, f.GroupBox3}, {f.ProgressBar3, f.GroupBox5},
        {f.ProgressBar4, f.GroupBox4}, {f.ProgressBar5, f.GroupBox10}, {f.Image1, f.GroupBox6},
    };
    for (const auto& c : cases) {
        const std::string name = c.widget->objectName().toStdString();
        const QPalette palette = c.widget->palette();
        const QFont font = c.widget->font();
        const QImage look = c.widget->grab().toImage();
        f.popupTarget = c.panel;
        f.Farben2Click();
        f.Zeichen1Click();
        ASSERT_EQ(c.panel->palette().color(QPalette::Window), kRed) << name;
        EXPECT_EQ(paletteDifference(palette, c.widget->palette()), "") << name;
        EXPECT_EQ(c.widget->font(), font) << name;
        EXPECT_EQ(c.widget->grab().toImage(), look) << name;
    }
}

TEST_F(PanelCommands, ABarInAPanelColouredAtStartLooksLikeAnyOther)
{
    writeIni(crlfLines({"[Farben]", "Group10=255", "[Schriften]", "Group10=14"}));
    auto run = start();
    TForm1& f = *run->form;
    ASSERT_EQ(f.GroupBox10->palette().color(QPalette::Window), kRed);
    // Both empty, in panels of their own colours: red and the button face.
    EXPECT_EQ(paletteDifference(f.ProgressBar2->palette(), f.ProgressBar5->palette()), "");
    EXPECT_EQ(f.ProgressBar5->grab().toImage(), f.ProgressBar2->grab().toImage());
}

}  // namespace
