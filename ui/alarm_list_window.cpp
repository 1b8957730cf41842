/*
 * Shows the alarm captions beside a copy of the main window's alarm texts in a two-column grid.
 * The constructor creates each grid item once; afterwards retranslate() rewrites the captions and
 * FormShow() the values, both looking the items up again. The caption table counts the header as
 * entry 0, so its entry n lives in grid row n - 1 throughout. Values are pulled when the window is
 * shown or, while visible, when the language changes; nothing here follows later changes.
 */
#include "ui/alarm_list_window.h"

#include "reports/shown_texts.h"
#include "ui/display_fonts.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 15;

// Each panel's "Alarm Hi" field is captioned " Max", its "Alarm Lo" field " Min".
// The captions are translated where they are shown.
constexpr AlarmListRow Rows[AlarmListRowCount] = {
    {QT_TRANSLATE_NOOP("Talarmfrm", "Alarm"), std::nullopt},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Wecker"), ShownField::AlarmClock},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Luftfeuchte aussen"), std::nullopt},
    {QT_TRANSLATE_NOOP("Talarmfrm", " Max"), ShownField::OutdoorHumidityAlarmHi},
    {QT_TRANSLATE_NOOP("Talarmfrm", " Min"), ShownField::OutdoorHumidityAlarmLo},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Luftfeuchte innen"), std::nullopt},
    {QT_TRANSLATE_NOOP("Talarmfrm", " Max"), ShownField::IndoorHumidityAlarmHi},
    {QT_TRANSLATE_NOOP("Talarmfrm", " Min"), ShownField::IndoorHumidityAlarmLo},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Temperatur aussen"), std::nullopt},
    {QT_TRANSLATE_NOOP("Talarmfrm", " Max"), ShownField::OutdoorTempAlarmHi},
    {QT_TRANSLATE_NOOP("Talarmfrm", " Min"), ShownField::OutdoorTempAlarmLo},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Temperatur innen"), std::nullopt},
    {QT_TRANSLATE_NOOP("Talarmfrm", " Max"), ShownField::IndoorTempAlarmHi},
    {QT_TRANSLATE_NOOP("Talarmfrm", " Min"), ShownField::IndoorTempAlarmLo},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Taupunkt aussen"), ShownField::OutdoorDewPointAlarm},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Taupnkt innen"), ShownField::IndoorDewPointAlarm},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Windchill"), ShownField::WindChillAlarm},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Luftdruck"), ShownField::PressureAlarm},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Windgeschwindigkeit"), ShownField::WindAlarm},
    {QT_TRANSLATE_NOOP("Talarmfrm", "Regenrate"), ShownField::RainAlarm},
};

}  // namespace

// The index is not checked, so `row` must lie within 0..19; 0 yields the header's own entry.
const AlarmListRow& alarmListRow(int row) { return Rows[row]; }

Talarmfrm::Talarmfrm(TForm1& form) : QWidget(&form, Qt::Tool), form_(form)
{
    setFont(DisplayFonts::standard());

    // 20 entries less the header one make 19 body rows.
    StringGrid1 = new QTableWidget(AlarmListRowCount - 1, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The header items must exist before retranslate() runs, as it writes through them without a
    // null check.
    StringGrid1->setHorizontalHeaderItem(0, new QTableWidgetItem);
    StringGrid1->setHorizontalHeaderItem(1, new QTableWidgetItem);
    StringGrid1->verticalHeader()->setVisible(false);
    // Left unset, the minimum comes from the header's font metrics and could exceed 15 pixels,
    // keeping the rows taller than the default asked for below.
    StringGrid1->verticalHeader()->setMinimumSectionSize(RowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setFixedHeight(RowHeight + 1);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Half of the small window is narrow for "Luftfeuchte aussen": a narrow
    // face at the same height keeps the captions whole, and where a text
    // still does not fit, its ends stay readable and its tool tip tells all.
    QFont gridFont = DisplayFonts::narrowFace();
    gridFont.setPixelSize(DisplayFonts::standard().pixelSize());
    StringGrid1->setFont(gridFont);
    StringGrid1->setTextElideMode(Qt::ElideMiddle);
    // Starting widths only: the first showing replaces them with equal halves in FormResize().
    StringGrid1->setColumnWidth(0, 88);
    StringGrid1->setColumnWidth(1, 90);
    for (int row = 1; row < AlarmListRowCount; ++row) {
        // Each body cell gets its item here, heading rows included, because retranslate() and
        // FormShow() use item() unchecked. The table owns the items.
        StringGrid1->setItem(row - 1, 0, new QTableWidgetItem);
        StringGrid1->setItem(row - 1, 1, new QTableWidgetItem);
    }
    // The columns follow the table's client width, which moves with its
    // scroll bar as well as with the window.
    StringGrid1->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1);
    resize(193, 186);
    retranslate();
}

void Talarmfrm::retranslate()
{
    setWindowTitle(tr("Alarme"));
    StringGrid1->horizontalHeaderItem(0)->setText(tr("Alarm"));
    StringGrid1->horizontalHeaderItem(1)->setText(tr("Wert"));
    for (int row = 1; row < AlarmListRowCount; ++row) {
        QTableWidgetItem* caption = StringGrid1->item(row - 1, 0);
        // tr() looks in the context of this class, "Talarmfrm", the same one the captions are
        // marked with in the table.
        caption->setText(tr(Rows[row].caption));
        // The leading space that indents " Max" and " Min" is dropped for the tool tip.
        caption->setToolTip(caption->text().trimmed());
    }
}

void Talarmfrm::changeEvent(QEvent* event)
{
    // The setFont() call in the constructor can already bring a font change here while StringGrid1
    // is still null, so the grid is touched for a language change alone.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The alarm texts are the main window's, which shows them in the new
        // language before its own windows hear of the switch.
        if (isVisible())
            FormShow();
    }
    QWidget::changeEvent(event);
}

// Row 3, for example, reads grid row 2, the first " Max" caption. A column or row outside the grid
// has no item and gives an empty string.
QString Talarmfrm::Cells(int col, int row) const
{
    const QTableWidgetItem* item =
        row == 0 ? StringGrid1->horizontalHeaderItem(col) : StringGrid1->item(row - 1, col);
    return item ? item->text() : QString();
}

void Talarmfrm::FormShow()
{
    for (int row = 1; row < AlarmListRowCount; ++row) {
        const auto field = Rows[row].field;
        QTableWidgetItem* cell = StringGrid1->item(row - 1, 1);
        // Heading rows have no field and get an empty value, and with it an empty tool tip.
        cell->setText(field ? form_.shownTexts().text(*field) : QString());
        cell->setToolTip(cell->text());
    }
    // Resizes that came while the window was hidden were skipped, so the columns are brought up to
    // date here.
    FormResize();
}

void Talarmfrm::FormResize()
{
    // Halving rounds down: a viewport 175 wide gives 87 and 87, leaving one pixel free, so the
    // columns never add up to more than the viewport.
    const int half = StringGrid1->viewport()->width() / 2;
    StringGrid1->setColumnWidth(0, half);
    StringGrid1->setColumnWidth(1, half);
}

void Talarmfrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // position and copied values then stay as they were.
    if (event->spontaneous())
        return;
    centreOverOnce(*this, form_, placed_);
    FormShow();
}

void Talarmfrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        FormResize();
}

bool Talarmfrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1->viewport() && event->type() == QEvent::Resize && isVisible())
        FormResize();
    // The event is passed on, not consumed, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void Talarmfrm::closeEvent(QCloseEvent* event)
{
    // Hidden, not destroyed; the menu's check mark follows.
    event->accept();
    hide();
    form_.Alarme1->setChecked(false);
}
