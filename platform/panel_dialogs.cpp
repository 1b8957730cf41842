#include "platform/panel_dialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QVBoxLayout>

#include <iterator>
#include <memory>

namespace {

struct NamedColour {
    const char* name;
    QRgb rgb;
};

// The sixteen colours of the classic font dialog, named in the dialog's
// language when shown.
constexpr NamedColour NamedColours[] = {
    {QT_TRANSLATE_NOOP("FontColourDialog", "Schwarz"), 0x000000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Kastanienbraun"), 0x800000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Grün"), 0x008000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Olivgrün"), 0x808000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Marineblau"), 0x000080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Violett"), 0x800080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Blaugrün"), 0x008080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Grau"), 0x808080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Silber"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Rot"), 0xFF0000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Hellgrün"), 0x00FF00},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Gelb"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Blau"), 0x0000FF},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Türkis"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Weiß"), 0xFFFFFF},
};
constexpr int NamedCount = int(std::size(NamedColours));

const char* const CustomText = QT_TRANSLATE_NOOP("FontColourDialog", "Benutzerdefiniert");
const char* const MoreText = QT_TRANSLATE_NOOP("FontColourDialog", "Weitere Farben...");

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

}  // namespace

PanelDialogs::PanelDialogs()
    : colour(Qt::black),
      font{QFont(QStringLiteral("MS Sans Serif"), 8), QGuiApplication::palette().color(QPalette::WindowText)}
{
}

bool PanelDialogs::executeColour(QWidget* parent)
{
    QColor chosen = colour;
    if (!pickColour(chosen, parent))
        return false;
    colour = chosen;
    return true;
}

bool PanelDialogs::executeFont(QWidget* parent)
{
    PanelFont chosen = font;
    if (!pickFont(chosen, parent))
        return false;
    font = chosen;
    return true;
}

QColorDialog* makeColourChooser(const QColor& start, QWidget* parent)
{
    auto* dialog = new QColorDialog(start, parent);
    dialog->setWindowTitle(QCoreApplication::translate("PanelDialogs", "Farbe"));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    return dialog;
}

bool QtPanelDialogs::pickColour(QColor& colour, QWidget* parent)
{
    const std::unique_ptr<QColorDialog> dialog(makeColourChooser(colour, parent));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    colour = dialog->selectedColor();
    return true;
}

bool QtPanelDialogs::pickFont(PanelFont& font, QWidget* parent)
{
    FontColourDialog dialog(parent);
    dialog.setChoice(font);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.choice();
    return true;
}

FontColourDialog::FontColourDialog(QWidget* parent) : QDialog(parent)
{
    // Qt's font dialog, set into this one as a part: its own buttons give
    // way to the ones below the colour.
    fontPart = new QFontDialog(this);
    fontPart->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fontPart->setWindowFlags(Qt::Widget);
    fontPart->setSizeGripEnabled(false);
    // Escape inside the part would only hide the part: it cancels the whole.
    connect(fontPart, &QDialog::finished, this, [this] {
        fontPart->show();
        reject();
    });

    colourBox = new QComboBox;
    // Named by retranslate().
    for (const NamedColour& c : NamedColours)
        colourBox->addItem(swatch(QColor(c.rgb)), QString(), QColor(c.rgb));
    colourBox->addItem(QString());
    connect(colourBox, &QComboBox::activated, this, &FontColourDialog::colourActivated);
    colourLabel_ = new QLabel;
    colourLabel_->setBuddy(colourBox);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel_);
    colourRow->addWidget(colourBox);
    colourRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fontPart);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    showColour(QGuiApplication::palette().color(QPalette::WindowText));
    retranslate();
}

void FontColourDialog::retranslate()
{
    setWindowTitle(tr("Schriftart"));
    colourLabel_->setText(tr("&Farbe:"));
    for (int i = 0; i < NamedCount; ++i)
        colourBox->setItemText(i, tr(NamedColours[i].name));
    if (colourBox->count() > NamedCount + 1)
        colourBox->setItemText(NamedCount, tr(CustomText));
    colourBox->setItemText(colourBox->count() - 1, tr(MoreText));
}

void FontColourDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void FontColourDialog::setChoice(const PanelFont& font)
{
    fontPart->setCurrentFont(font.font);
    showColour(font.colour);
}

PanelFont FontColourDialog::choice() const { return PanelFont{fontPart->currentFont(), colour_}; }

void FontColourDialog::showColour(const QColor& colour)
{
    colour_ = colour;
    // A colour outside the named ones stands as "Benutzerdefiniert" before
    // "Weitere Farben...".
    if (colourBox->count() > NamedCount + 1)
        colourBox->removeItem(NamedCount);
    int index = -1;
    for (int i = 0; i < NamedCount; ++i)
        if (QColor(NamedColours[i].rgb) == colour.toRgb())
            index = i;
    if (index < 0) {
        index = NamedCount;
        colourBox->insertItem(index, swatch(colour), tr(CustomText), colour);
    }
    colourBox->setCurrentIndex(index);
    // The sample of the font part shows the colour too.
    if (auto* sample = fontPart->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
        QPalette p = sample->palette();
        p.setColor(QPalette::Text, colour);
        sample->setPalette(p);
    }
}

void FontColourDialog::colourActivated(int index)
{
    QColor chosen = colourBox->itemData(index).value<QColor>();
    if (!chosen.isValid()) {  // "Weitere Farben...": any colour
        const std::unique_ptr<QColorDialog> dialog(makeColourChooser(colour_, this));
        chosen = dialog->exec() == QDialog::Accepted ? dialog->selectedColor() : colour_;
    }
    showColour(chosen);
}
