#include "ui/history/statistics_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

StatisticsView::StatisticsView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    titleLabel = new QLabel(this);
    row->addWidget(titleLabel, 1);
    csvButton = new QPushButton(this);
    monthlyButton = new QPushButton(this);
    yearlyButton = new QPushButton(this);
    showMonthlyButton = new QPushButton(this);
    showYearlyButton = new QPushButton(this);
    row->addWidget(csvButton);
    row->addWidget(monthlyButton);
    row->addWidget(yearlyButton);
    layout->addLayout(row);
    auto* shows = new QHBoxLayout;
    shows->addStretch();
    shows->addWidget(showMonthlyButton);
    shows->addWidget(showYearlyButton);
    layout->addLayout(shows);
    table = new QTableWidget(this);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setWordWrap(false);
    layout->addWidget(table, 1);
    retranslate();
}

void StatisticsView::retranslate()
{
    // The title and the table are the window's: it builds them anew.
    csvButton->setText(tr("Als CSV speichern..."));
    monthlyButton->setText(tr("Monatsübersicht speichern..."));
    yearlyButton->setText(tr("Jahresübersicht speichern..."));
    showMonthlyButton->setText(tr("Monatsübersicht anzeigen..."));
    showYearlyButton->setText(tr("Jahresübersicht anzeigen..."));
    monthlyButton->setToolTip(tr("Klimaübersicht jedes Monats im gezeigten Bereich als Text: "
                                 "eine Zeile je Tag, Summen und Extreme darunter"));
    yearlyButton->setToolTip(tr("Klimaübersicht jedes Jahres im gezeigten Bereich als Text: "
                                "eine Zeile je Monat, Summen und Extreme darunter"));
}

void StatisticsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void StatisticsView::setTable(const QString& title, const StatisticsTable& content)
{
    titleLabel->setText(title);
    table->setUpdatesEnabled(false);
    table->clear();
    table->setColumnCount(int(content.heading.size()));
    table->setRowCount(int(content.rows.size()));
    table->setHorizontalHeaderLabels(content.shortHeading.size() == content.heading.size() ? content.shortHeading
                                                                                            : content.heading);
    for (int c = 0; c < int(content.heading.size()); ++c)
        if (QTableWidgetItem* h = table->horizontalHeaderItem(c))
            h->setToolTip(content.heading[c]);
    for (int r = 0; r < int(content.rows.size()); ++r)
        for (int c = 0; c < int(content.rows[size_t(r)].size()); ++c) {
            auto* item = new QTableWidgetItem(content.rows[size_t(r)][c]);
            item->setTextAlignment(c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
            table->setItem(r, c, item);
        }
    table->resizeColumnsToContents();
    table->setUpdatesEnabled(true);
}
