#pragma once

#include "history/chart_model.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QString>
#include <QWidget>
#include <vector>

// One chart of the window "Verlauf", painted by hand: value axes on both
// sides, the window's time ticks, lines that break at gaps, min/max bands,
// points and bars. The margins are the same in every chart, so their time
// axes stand exactly above each other.
class HistoryChartView : public QWidget {
    Q_OBJECT
public:
    // What it shows comes from the chart model (history/chart_model.h).
    HistoryChartView(const QString& title, QWidget* parent = nullptr);

    void setContent(ChartContent content);
    const ChartContent& content() const { return content_; }
    void setTimeRange(qint64 from, qint64 to, const std::vector<TimeTick>& ticks);
    qint64 rangeFrom() const { return from_; }
    qint64 rangeTo() const { return to_; }
    const std::vector<TimeTick>& timeTicks() const { return ticks_; }
    const QString& title() const { return title_; }

    // Where things are drawn, in the widget's pixels.
    QRectF plotArea() const;
    double xFor(qint64 msecs) const;
    qint64 timeAt(double x) const;
    double yFor(double value, ChartAxis axis) const;

    // The space a time label needs, for the window to choose the tick step.
    int timeLabelWidth() const;

signals:
    // A wheel turn over the chart: the range times `factor` around `centre`.
    void wheelZoom(qint64 centre, double factor);
    void pointerAt(qint64 msecs);
    // A rectangle dragged across the chart.
    void rangeChosen(qint64 from, qint64 to);
    // A right click.
    void zoomOut(qint64 centre);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintLegend(QPainter& p);
    QString title_;
    ChartContent content_;
    qint64 from_ = 0;
    qint64 to_ = 1;
    std::vector<TimeTick> ticks_;
    mutable QMarginsF margins_;
    mutable QFont marginsFont_;
    mutable bool marginsKnown_ = false;
    bool dragging_ = false;
    double dragStart_ = 0;
    double dragNow_ = 0;
};
