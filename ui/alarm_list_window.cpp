#include "ui/alarm_list_window.h"

#include "ui/display_fonts.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 15;

// Each panel's "Alarm Hi" field is captioned " Max", its "Alarm Lo" field " Min".
constexpr AlarmListRow Rows[AlarmListRowCount] = {
    {"Alarm", 0},
    {"Wecker", 6},
    {"Luftfeuchte aussen", 0},
    {" Max", 16},
    {" Min", 17},
    {"Luftfeuchte innen", 0},
    {" Max", 11},
    {" Min", 12},
    {"Temperatur aussen", 0},
    {" Max", 32},
    {" Min", 33},
    {"Temperatur innen", 0},
    {" Max", 25},
    {" Min", 26},
    {"Taupunkt aussen", 51},
    {"Taupnkt innen", 45},
    {"Windchill", 75},
    {"Luftdruck", 41},
    {"Windgeschwindigkeit", 69},
    {"Regenrate", 64},
};

}  // namespace

const AlarmListRow& alarmListRow(int row) { return Rows[row]; }

Talarmfrm::Talarmfrm(TForm1& form) : QWidget(&form, Qt::Tool), form_(form)
{
    setWindowTitle(QStringLiteral("Alarme"));
    setFont(DisplayFonts::standard());

    StringGrid1 = new QTableWidget(AlarmListRowCount - 1, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Alarm"), QStringLiteral("Wert")});
    StringGrid1->verticalHeader()->setVisible(false);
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
    StringGrid1->setColumnWidth(0, 88);
    StringGrid1->setColumnWidth(1, 90);
    for (int row = 1; row < AlarmListRowCount; ++row) {
        auto* caption = new QTableWidgetItem(QString::fromUtf8(Rows[row].caption));
        caption->setToolTip(caption->text().trimmed());
        StringGrid1->setItem(row - 1, 0, caption);
        StringGrid1->setItem(row - 1, 1, new QTableWidgetItem);
    }
    // The columns follow the table's client width, which moves with its
    // scroll bar as well as with the window.
    StringGrid1->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1);
    resize(193, 186);
}

QString Talarmfrm::Cells(int col, int row) const
{
    const QTableWidgetItem* item =
        row == 0 ? StringGrid1->horizontalHeaderItem(col) : StringGrid1->item(row - 1, col);
    return item ? item->text() : QString();
}

void Talarmfrm::FormShow()
{
    for (int row = 1; row < AlarmListRowCount; ++row) {
        const int label = Rows[row].label;
        QTableWidgetItem* cell = StringGrid1->item(row - 1, 1);
        cell->setText(label ? form_.labelByNumber[label]->text() : QString());
        cell->setToolTip(cell->text());
    }
    FormResize();
}

void Talarmfrm::FormResize()
{
    const int half = StringGrid1->viewport()->width() / 2;
    StringGrid1->setColumnWidth(0, half);
    StringGrid1->setColumnWidth(1, half);
}

void Talarmfrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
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
    return QWidget::eventFilter(watched, event);
}

void Talarmfrm::closeEvent(QCloseEvent* event)
{
    // Hidden, not destroyed; the menu's check mark follows.
    event->accept();
    hide();
    form_.Alarme1->setChecked(false);
}
