#pragma once

#include "history/log_records.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;

// The tab "Rekorde" of the window "Verlauf": the records of the whole log,
// a year or a calendar month of every year, chosen above the table; a
// click on a record asks for its day.
class RecordsView : public QWidget {
    Q_OBJECT
public:
    explicit RecordsView(QWidget* parent = nullptr);

    // The scopes to offer (the choice is kept when it is still offered).
    void setScopes(const std::vector<RecordScope>& scopes, const QStringList& names);
    RecordScope scope() const;
    // The rows of recordRows() and the day each one opens.
    void setRecords(const std::vector<QStringList>& rows, const std::vector<QDate>& days);

    QComboBox* scopeBox = nullptr;
    QTableWidget* table = nullptr;

signals:
    void scopeChosen();
    void dayChosen(const QDate& day);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QLabel* scopeLabel_ = nullptr;
    std::vector<RecordScope> scopes_;
    std::vector<QDate> days_;
};
