#include "ui/history/chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

const QColor GridColor(225, 225, 225);
const QColor MajorGridColor(185, 185, 185);
const QColor FrameColor(150, 150, 150);
const QColor TextColor(60, 60, 60);

// Splits points into runs that are drawn joined; a break starts a new run.
template <typename Point, typename Draw>
void forEachRun(const std::vector<Point>& points, Draw draw)
{
    size_t start = 0;
    for (size_t i = 1; i <= points.size(); ++i)
        if (i == points.size() || points[i].breakBefore) {
            draw(start, i);
            start = i;
        }
}

}  // namespace

HistoryChartView::HistoryChartView(const QString& title, QWidget* parent) : QWidget(parent), title_(title)
{
    setObjectName(title);
    setMouseTracking(true);
    setMinimumHeight(110);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HistoryChartView::setContent(ChartContent content)
{
    content_ = std::move(content);
    update();
}

void HistoryChartView::setTimeRange(qint64 from, qint64 to, const std::vector<TimeTick>& ticks)
{
    from_ = from;
    to_ = std::max(to, from + 1);
    ticks_ = ticks;
    update();
}

QRectF HistoryChartView::plotArea() const
{
    if (!marginsKnown_ || marginsFont_ != font()) {
        marginsKnown_ = true;
        // Room for the legend above, the time labels below and the value
        // labels at the sides, the same in every chart.
        const QFontMetrics m(font());
        margins_ = QMarginsF(m.horizontalAdvance(QStringLiteral("-1000,0")) + 12, m.height() + 8,
                             m.horizontalAdvance(QStringLiteral("1000,0")) + 12, m.height() + 8);
        marginsFont_ = font();
    }
    return QRectF(margins_.left(), margins_.top(), std::max(10.0, width() - margins_.left() - margins_.right()),
                  std::max(10.0, height() - margins_.top() - margins_.bottom()));
}

double HistoryChartView::xFor(qint64 msecs) const
{
    const QRectF a = plotArea();
    return a.left() + double(msecs - from_) / double(to_ - from_) * a.width();
}

qint64 HistoryChartView::timeAt(double x) const
{
    const QRectF a = plotArea();
    return from_ + qint64(std::llround((x - a.left()) / a.width() * double(to_ - from_)));
}

double HistoryChartView::yFor(double value, ChartAxis axis) const
{
    const ValueScale& v = axis == ChartAxis::Left ? content_.left : content_.right;
    const QRectF a = plotArea();
    const double span = v.max - v.min;
    return a.bottom() - (span > 0 ? (value - v.min) / span : 0.5) * a.height();
}

int HistoryChartView::timeLabelWidth() const
{
    return QFontMetrics(font()).horizontalAdvance(QStringLiteral("00.00.0000")) + 12;
}

void HistoryChartView::paintLegend(QPainter& p)
{
    const QFontMetrics m(font());
    std::vector<std::pair<QString, QColor>> entries;
    for (const ChartLine& l : content_.lines)
        if (!l.name.isEmpty())
            entries.emplace_back(l.name, QColor(l.color));
    for (const ChartBars& b : content_.bars)
        if (!b.name.isEmpty())
            entries.emplace_back(b.name, QColor(b.color));
    for (const ChartDots& d : content_.dots)
        if (!d.name.isEmpty())
            entries.emplace_back(d.name, QColor(d.color));
    int total = 0;
    for (const auto& e : entries)
        total += m.horizontalAdvance(e.first) + m.height() + 16;
    const QRectF area = plotArea();
    double x = area.left() + std::max(0.0, (area.width() - total) / 2);
    const double y = 3;
    for (const auto& [name, color] : entries) {
        const int box = m.height() - 6;
        p.fillRect(QRectF(x, y + 3, box, box), color);
        p.setPen(TextColor);
        p.drawText(QPointF(x + box + 5, y + m.ascent()), name);
        x += m.horizontalAdvance(name) + m.height() + 16;
    }
}

void HistoryChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QRectF area = plotArea();
    // The mappings of xFor and yFor, with the plot area worked out once.
    const double xScale = area.width() / double(to_ - from_);
    auto xFor = [&](qint64 msecs) { return area.left() + double(msecs - from_) * xScale; };
    auto yFor = [&](double value, ChartAxis axis) {
        const ValueScale& v = axis == ChartAxis::Left ? content_.left : content_.right;
        const double span = v.max - v.min;
        return area.bottom() - (span > 0 ? (value - v.min) / span : 0.5) * area.height();
    };
    p.fillRect(area, Qt::white);
    const QFontMetrics m(font());

    // Grid and labels of the time axis; a label that would touch the one
    // before is left out.
    double lastLabelEnd = -1e9;
    for (const TimeTick& t : ticks_) {
        const double x = xFor(t.msecs);
        if (x < area.left() - 0.5 || x > area.right() + 0.5)
            continue;
        p.setPen(t.major ? MajorGridColor : GridColor);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        const int w = m.horizontalAdvance(t.label);
        const double left = std::clamp(x - w / 2.0, 0.0, double(width() - w));
        if (left > lastLabelEnd + 4) {
            p.setPen(TextColor);
            p.drawText(QPointF(left, area.bottom() + m.ascent() + 4), t.label);
            lastLabelEnd = left + w;
        }
    }
    if (!content_.noData.isEmpty()) {
        p.setPen(TextColor);
        p.drawText(area, Qt::AlignCenter, content_.noData);
        paintLegend(p);
        return;
    }
    // Value axes: grid from the left one, labels on both sides.
    for (const auto& [value, label] : content_.left.ticks) {
        const double y = yFor(value, ChartAxis::Left);
        if (y < area.top() - 0.5 || y > area.bottom() + 0.5)
            continue;
        p.setPen(GridColor);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(TextColor);
        p.drawText(QRectF(0, y - m.height() / 2.0, area.left() - 6, m.height()), Qt::AlignRight | Qt::AlignVCenter,
                   label);
    }
    for (const auto& [value, label] : content_.right.ticks) {
        const double y = yFor(value, ChartAxis::Right);
        if (y < area.top() - 0.5 || y > area.bottom() + 0.5)
            continue;
        p.setPen(TextColor);
        p.drawText(QRectF(area.right() + 6, y - m.height() / 2.0, width() - area.right() - 6, m.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
    }

    p.save();
    p.setClipRect(area.adjusted(0, -1, 1, 1));
    for (const ChartBars& b : content_.bars) {
        const double zero =
            yFor(std::max(0.0, b.axis == ChartAxis::Left ? content_.left.min : content_.right.min), b.axis);
        QColor fill(b.color);
        fill.setAlpha(150);
        for (const RainBar& bar : b.bars) {
            if (bar.mm <= 0)
                continue;
            const double x0 = xFor(bar.from), x1 = xFor(bar.to);
            const double top = yFor(bar.mm, b.axis);
            // A bar is at least a pixel wide, with a pixel of space where there is room.
            const double w = std::max(1.0, x1 - x0 - (x1 - x0 >= 4 ? 1 : 0));
            p.fillRect(QRectF(x0, top, w, std::max(1.0, zero - top)), fill);
        }
    }
    for (const ChartBand& b : content_.bands) {
        QColor fill(b.color);
        fill.setAlpha(60);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        forEachRun(b.points, [&](size_t begin, size_t end) {
            QPolygonF polygon;
            polygon.reserve(qsizetype(2 * (end - begin) + 2));
            for (size_t i = begin; i < end; ++i)
                polygon << QPointF(xFor(b.points[i].msecs), yFor(b.points[i].high, b.axis));
            for (size_t i = end; i-- > begin;)
                polygon << QPointF(xFor(b.points[i].msecs), yFor(b.points[i].low, b.axis));
            if (end - begin == 1) {
                // A single day is a short upright stroke.
                const double x = polygon[0].x();
                polygon = QPolygonF({QPointF(x - 1, polygon[0].y()), QPointF(x + 1, polygon[0].y()),
                                     QPointF(x + 1, polygon[1].y()), QPointF(x - 1, polygon[1].y())});
            }
            p.drawPolygon(polygon);
        });
    }
    p.setBrush(Qt::NoBrush);
    // The first line on top.
    for (auto it = content_.lines.rbegin(); it != content_.lines.rend(); ++it) {
        const ChartLine& l = *it;
        // A thin cosmetic pen takes the painter's fast path.
        QPen pen(QColor(l.color), 1);
        pen.setCosmetic(true);
        p.setPen(pen);
        forEachRun(l.points, [&](size_t begin, size_t end) {
            if (end - begin == 1) {
                const QPointF at(xFor(l.points[begin].msecs), yFor(l.points[begin].value, l.axis));
                p.drawLine(at - QPointF(1, 0), at + QPointF(1, 0));  // a line of one point stays visible
                return;
            }
            QPolygonF polyline;
            polyline.reserve(qsizetype(end - begin));
            for (size_t i = begin; i < end; ++i)
                polyline << QPointF(xFor(l.points[i].msecs), yFor(l.points[i].value, l.axis));
            p.drawPolyline(polyline);
        });
    }
    for (const ChartDots& d : content_.dots) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(d.color));
        for (const ChartPoint& pt : d.points)
            p.drawRect(QRectF(xFor(pt.msecs) - 1.5, yFor(pt.value, d.axis) - 1.5, 3, 3));
    }
    p.restore();

    p.setPen(FrameColor);
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
    if (dragging_) {
        const QRectF band(QPointF(std::min(dragStart_, dragNow_), area.top()),
                          QPointF(std::max(dragStart_, dragNow_), area.bottom()));
        p.fillRect(band, QColor(70, 120, 200, 50));
        p.setPen(QColor(70, 120, 200));
        p.drawRect(band);
    }
    paintLegend(p);
}

void HistoryChartView::wheelEvent(QWheelEvent* event)
{
    const double turns = event->angleDelta().y() / 120.0;
    if (turns != 0)
        emit wheelZoom(timeAt(event->position().x()), std::pow(0.8, turns));
    event->accept();
}

void HistoryChartView::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (event->button() == Qt::LeftButton && plotArea().contains(at)) {
        dragging_ = true;
        dragStart_ = dragNow_ = at.x();
    }
    event->accept();
}

void HistoryChartView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (dragging_) {
        dragNow_ = std::clamp(at.x(), plotArea().left(), plotArea().right());
        update();
    }
    if (plotArea().contains(at))
        emit pointerAt(timeAt(at.x()));
}

void HistoryChartView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (event->button() == Qt::RightButton) {
        emit zoomOut(timeAt(at.x()));
    } else if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        dragNow_ = std::clamp(at.x(), plotArea().left(), plotArea().right());
        update();
        // A click is no rectangle.
        if (std::abs(dragNow_ - dragStart_) >= 4)
            emit rangeChosen(timeAt(std::min(dragStart_, dragNow_)), timeAt(std::max(dragStart_, dragNow_)));
    }
    event->accept();
}
