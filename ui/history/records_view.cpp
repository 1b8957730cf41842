#include "ui/history/records_view.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

RecordsView::RecordsView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    scopeLabel_ = new QLabel(this);
    scopeBox = new QComboBox(this);
    row->addWidget(scopeLabel_);
    row->addWidget(scopeBox);
    row->addStretch();
    layout->addLayout(row);
    table = new QTableWidget(0, 3, this);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table, 1);
    connect(scopeBox, &QComboBox::currentIndexChanged, this, [this] { emit scopeChosen(); });
    connect(table, &QTableWidget::cellClicked, this, [this](int r, int) {
        if (r >= 0 && size_t(r) < days_.size() && days_[size_t(r)].isValid())
            emit dayChosen(days_[size_t(r)]);
    });
    retranslate();
}

void RecordsView::retranslate()
{
    scopeLabel_->setText(tr("Rekorde für:"));
    table->setHorizontalHeaderLabels({tr("Rekord"), tr("Wert"), tr("Wann")});
    table->setToolTip(tr("Ein Klick auf einen Rekord zeigt seinen Tag"));
}

void RecordsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void RecordsView::setScopes(const std::vector<RecordScope>& scopes, const QStringList& names)
{
    const RecordScope before = scope();
    const QSignalBlocker quiet(scopeBox);
    scopes_ = scopes;
    scopeBox->clear();
    scopeBox->addItems(names);
    for (size_t i = 0; i < scopes_.size(); ++i)
        if (scopes_[i].kind == before.kind && scopes_[i].number == before.number)
            scopeBox->setCurrentIndex(int(i));
}

RecordScope RecordsView::scope() const
{
    const int i = scopeBox->currentIndex();
    return i >= 0 && size_t(i) < scopes_.size() ? scopes_[size_t(i)] : RecordScope{};
}

void RecordsView::setRecords(const std::vector<QStringList>& rows, const std::vector<QDate>& days)
{
    days_ = days;
    table->setRowCount(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            table->setItem(int(r), c, new QTableWidgetItem(rows[r].value(c)));
    table->resizeColumnsToContents();
}
