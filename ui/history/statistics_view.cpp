#include "ui/history/statistics_view.h"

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
    csvButton = new QPushButton(QStringLiteral("Als CSV speichern..."), this);
    monthlyButton = new QPushButton(QString::fromUtf8("Monatsübersicht speichern..."), this);
    yearlyButton = new QPushButton(QString::fromUtf8("Jahresübersicht speichern..."), this);
    monthlyButton->setToolTip(QString::fromUtf8(
        "Klimaübersicht jedes Monats im gezeigten Bereich als Text: eine Zeile je Tag, Summen und Extreme darunter"));
    yearlyButton->setToolTip(QString::fromUtf8(
        "Klimaübersicht jedes Jahres im gezeigten Bereich als Text: eine Zeile je Monat, Summen und Extreme darunter"));
    row->addWidget(csvButton);
    row->addWidget(monthlyButton);
    row->addWidget(yearlyButton);
    layout->addLayout(row);
    table = new QTableWidget(this);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setWordWrap(false);
    layout->addWidget(table, 1);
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
