#pragma once

#include "history/log_statistics.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// The tab "Statistik" of the window "Verlauf": a row per day or per month of
// the range shown, and the buttons that save it.
class StatisticsView : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsView(QWidget* parent = nullptr);

    // The title says what the rows are ("Tageswerte …", "Monatswerte …").
    void setTable(const QString& title, const StatisticsTable& table);

    QLabel* titleLabel = nullptr;
    QTableWidget* table = nullptr;
    QPushButton* csvButton = nullptr;      // "Als CSV speichern..."
    QPushButton* monthlyButton = nullptr;  // "Monatsübersicht speichern..."
    QPushButton* yearlyButton = nullptr;   // "Jahresübersicht speichern..."
    QPushButton* showMonthlyButton = nullptr;  // "Monatsübersicht anzeigen..."
    QPushButton* showYearlyButton = nullptr;   // "Jahresübersicht anzeigen..."

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};
