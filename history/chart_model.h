#pragma once

#include "config/display_units.h"
#include "history/chart_slices.h"
#include "history/chart_ticks.h"
#include "history/history_range.h"
#include "history/log_store.h"
#include "history/log_summary.h"

#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <vector>

// What the charts of "Verlauf" show, made from the store and the range
// shown: no widgets, so the content is known (and tested) without a window.
// The views only paint it.

enum class ChartAxis { Left, Right };
// 0xRRGGBB; the views make their colours of it.
using ChartRgb = uint32_t;

struct ChartLine {
    QString name;  // in the legend; none for a line that belongs to a band
    ChartRgb color = 0;
    std::vector<ChartPoint> points;
    ChartAxis axis = ChartAxis::Left;
};
struct ChartBand {
    ChartRgb color = 0;
    std::vector<BandPoint> points;
    ChartAxis axis = ChartAxis::Left;
};
struct ChartDots {
    QString name;
    ChartRgb color = 0;
    std::vector<ChartPoint> points;
    ChartAxis axis = ChartAxis::Left;
};
struct ChartBars {
    QString name;
    ChartRgb color = 0;
    std::vector<RainBar> bars;
    ChartAxis axis = ChartAxis::Left;
};
// Drawn bands first, then bars, lines (the first on top) and points; the
// legend names the lines first. An axis without ticks is not shown.
struct ChartContent {
    // Set when no line lies in the range: the chart shows this text and no
    // value axes ("keine Daten in diesem Zeitraum").
    QString noData;
    ValueScale left;
    ValueScale right;
    std::vector<ChartBand> bands;
    std::vector<ChartBars> bars;
    std::vector<ChartLine> lines;
    std::vector<ChartDots> dots;
};

// The charts, top to bottom: temperature, humidity, pressure, rain, wind.
// Their titles are German (the charts' object names), translated in the
// context "HistoryWindow".
const std::vector<const char*>& historyChartTitles();

// The room the charts have: their width decides how many slices and time
// ticks fit, their height how many value ticks.
struct ChartLayout {
    double plotWidth = 0;
    double plotHeight = 0;
    int timeLabelWidth = 0;  // the space one time label needs
    int lineHeight = 0;      // the height of the font of the axes
};

struct HistoryCharts {
    qint64 from = 0;
    qint64 to = 1;  // at least from + 1
    std::vector<TimeTick> ticks;  // the same in every chart
    std::vector<ChartContent> charts;  // in the order of historyChartTitles()
};

// Up to two months the lines themselves (the smallest and largest value of
// every two pixel columns), beyond the days' ranges as bands with their
// means; up to eight days the rain of each hour, beyond of each day. Every
// value in `units`, the scales made from what is drawn.
HistoryCharts historyCharts(LogStore& store, const HistoryRange& range, const ChartLayout& layout,
                            const DisplaySettings& units, const RegionalFormats& regional, const QTimeZone& zone);

// The read-out of the line nearest to `msecs` inside the range shown: time,
// every value in `units`, trend and forecast; "keine Daten in diesem
// Zeitraum" when no line lies in the range, empty when the log is empty.
QString historyReadOut(LogStore& store, qint64 msecs, const HistoryRange& range, const DisplaySettings& units,
                       const RegionalFormats& regional);
// "keine Daten in diesem Zeitraum", in the language of the windows.
QString noDataText();
