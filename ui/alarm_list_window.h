#pragma once

#include "reports/display_texts.h"

#include <QString>
#include <QWidget>
#include <optional>

class QTableWidget;
class TForm1;

// Rows of the alarm list below its header row "Alarm" / "Wert": a caption
// (German; shown translated in context "Talarmfrm"), and the quantity whose
// text the row copies (none: a heading row).
struct AlarmListRow {
    const char* caption;
    std::optional<ShownField> field;
};
inline constexpr int AlarmListRowCount = 20;  // header row included
// Row 1..19 of the list.
const AlarmListRow& alarmListRow(int row);

// The alarm list: a snapshot of the alarm texts the main window shows (its
// ShownTexts), taken each time the window is shown.
class Talarmfrm : public QWidget {
    Q_OBJECT
public:
    explicit Talarmfrm(TForm1& form);

    // Row 0 is the table's fixed header; rows 1..19 its body.
    QTableWidget* StringGrid1 = nullptr;
    // The text in column `col`, row `row` (0 the header), as the grid shows it.
    QString Cells(int col, int row) const;

    void FormShow();
    void FormResize();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();

    TForm1& form_;
    bool placed_ = false;
};
