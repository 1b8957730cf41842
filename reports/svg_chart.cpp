#include "reports/svg_chart.h"

#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Text widths without a font at hand: an average sans-serif letter. The
// browser's font differs a little; labels keep some room for that.
double textWidth(const QString& text, int fontSize)
{
    return double(text.size()) * fontSize * 0.6;
}

int lineHeight(int fontSize)
{
    return int(std::lround(fontSize * 1.25));
}

struct Margins {
    double left, top, right, bottom;
};

Margins marginsFor(const SvgChartSize& size)
{
    // As the window leaves them: the widest value label on either side, a
    // line for the legend above and one for the time labels below.
    const double h = lineHeight(size.fontSize);
    return {textWidth(QStringLiteral("-1000,0"), size.fontSize) + 12, h + 8,
            textWidth(QStringLiteral("1000,0"), size.fontSize) + 12, h + 8};
}

// The margins the charts' value labels need, the same for every chart of
// the set so their plots stand one above the other; on the right only half
// a time label when no chart has a scale there. On a phone's width every
// pixel the labels do not need goes to the plot.
Margins marginsFor(const SvgChartSize& size, const HistoryCharts& charts)
{
    Margins m = marginsFor(size);
    double left = 0, right = 0;
    for (const ChartContent& c : charts.charts) {
        for (const auto& [value, label] : c.left.ticks)
            left = std::max(left, textWidth(label, size.fontSize));
        for (const auto& [value, label] : c.right.ticks)
            right = std::max(right, textWidth(label, size.fontSize));
    }
    // A time label at either end reaches half its width beyond the plot.
    const double edge = textWidth(QStringLiteral("00.00."), size.fontSize) / 2;
    m.left = std::min(m.left, std::max(left + 10, edge));
    m.right = std::min(m.right, right > 0 ? right + 10 : edge);
    return m;
}

// Numbers for coordinates: one decimal is finer than a pixel, and short.
void appendNumber(QString& out, double v)
{
    if (!std::isfinite(v))
        v = 0;
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::round(v * 10) / 10,
                                         std::chars_format::fixed, v == std::floor(v) ? 0 : 1);
    if (ec == std::errc())
        out += QLatin1String(buffer, int(end - buffer));
    else
        out += QLatin1Char('0');
}

QString colour(ChartRgb rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Splits points into runs drawn joined; a break starts a new run (a gap in
// the log stays open).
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

class Plot {
public:
    Plot(const HistoryCharts& charts, const ChartContent& content, const SvgChartSize& size)
        : content_(content), from_(charts.from), to_(std::max(charts.to, charts.from + 1))
    {
        const Margins m = marginsFor(size, charts);
        left = m.left;
        top = m.top;
        width = std::max(10.0, size.width - m.left - m.right);
        height = std::max(10.0, size.height - m.top - m.bottom);
    }
    double x(qint64 msecs) const { return left + double(msecs - from_) / double(to_ - from_) * width; }
    double y(double value, ChartAxis axis) const
    {
        const ValueScale& v = axis == ChartAxis::Left ? content_.left : content_.right;
        const double span = v.max - v.min;
        return bottom() - (span > 0 ? (value - v.min) / span : 0.5) * height;
    }
    double right() const { return left + width; }
    double bottom() const { return top + height; }

    double left = 0, top = 0, width = 0, height = 0;

private:
    const ChartContent& content_;
    qint64 from_, to_;
};

void appendPoint(QString& d, char command, double x, double y)
{
    d += QLatin1Char(command);
    appendNumber(d, x);
    d += QLatin1Char(' ');
    appendNumber(d, y);
}

void appendRect(QString& out, const char* cls, double x, double y, double w, double h, const QString& fill = {},
                const char* opacity = nullptr)
{
    out += QStringLiteral("<rect class=\"") + QLatin1String(cls) + QStringLiteral("\" x=\"");
    appendNumber(out, x);
    out += QStringLiteral("\" y=\"");
    appendNumber(out, y);
    out += QStringLiteral("\" width=\"");
    appendNumber(out, w);
    out += QStringLiteral("\" height=\"");
    appendNumber(out, h);
    out += QLatin1Char('"');
    if (!fill.isEmpty())
        out += QStringLiteral(" fill=\"") + fill + QLatin1Char('"');
    if (opacity)
        out += QStringLiteral(" fill-opacity=\"") + QLatin1String(opacity) + QLatin1Char('"');
    out += QStringLiteral("/>");
}

void appendText(QString& out, const char* cls, double x, double y, const char* anchor, const QString& text)
{
    out += QStringLiteral("<text class=\"") + QLatin1String(cls) + QStringLiteral("\" x=\"");
    appendNumber(out, x);
    out += QStringLiteral("\" y=\"");
    appendNumber(out, y);
    // Light colours as attributes: a page whose style may not load still reads.
    out += QStringLiteral("\" fill=\"#3c3c3c\" text-anchor=\"") + QLatin1String(anchor) + QStringLiteral("\">") + escaped(text) +
           QStringLiteral("</text>");
}

}  // namespace

ChartLayout svgChartLayout(const SvgChartSize& size)
{
    // The model needs the plot's width before any label is known: it gets
    // the width of the common ones ("-10,0", "1030"); wider labels take a
    // few pixels from the plot afterwards.
    Margins m = marginsFor(size);
    m.left = m.right = textWidth(QStringLiteral("-10,0"), size.fontSize) + 10;
    return {std::max(10.0, size.width - m.left - m.right), std::max(10.0, size.height - m.top - m.bottom),
            int(std::ceil(textWidth(QString(size.timeLabelChars, QLatin1Char('0')), size.fontSize))) +
                (size.timeLabelChars < 10 ? 4 : 12),
            lineHeight(size.fontSize)};
}

QString svgChartStyle()
{
    return QStringLiteral(
        ".wb-chart{font-family:sans-serif;font-size:12px;width:100%;max-width:960px;height:auto;display:block}"
        ".wb-chart .plot{fill:#fff}.wb-chart .grid{stroke:#e1e1e1;fill:none}"
        ".wb-chart .major{stroke:#b9b9b9;fill:none}.wb-chart .frame{stroke:#969696;fill:none}"
        ".wb-chart text{fill:#3c3c3c}.wb-chart .line{fill:none;stroke-width:1.3;stroke-linejoin:round}"
        "@media (prefers-color-scheme:dark){.wb-chart .plot{fill:#1c1d20}.wb-chart .grid{stroke:#34373c}"
        ".wb-chart .major{stroke:#555a61}.wb-chart .frame{stroke:#71757c}.wb-chart text{fill:#d8d8d8}}");
}

QString svgChart(const HistoryCharts& charts, size_t index, const SvgChartSize& size, bool standalone)
{
    if (index >= charts.charts.size())
        return QString();
    const ChartContent& content = charts.charts[index];
    const QString title = shownText("HistoryWindow", historyChartTitles()[index]);
    const Plot plot(charts, content, size);
    const int fontSize = size.fontSize;
    const double ascent = fontSize * 0.8;

    // The legend above the plot, centred: lines, bars, points; in as many
    // rows of the chart's width as it needs, the chart growing by the rows
    // beyond the first.
    std::vector<std::pair<QString, ChartRgb>> entries;
    for (const ChartLine& l : content.lines)
        if (!l.name.isEmpty())
            entries.emplace_back(l.name, l.color);
    for (const ChartBars& b : content.bars)
        if (!b.name.isEmpty())
            entries.emplace_back(b.name, b.color);
    for (const ChartDots& d : content.dots)
        if (!d.name.isEmpty())
            entries.emplace_back(d.name, d.color);
    const double box = lineHeight(fontSize) - 6;
    auto entryWidth = [&](const QString& name) { return textWidth(name, fontSize) + box + 16; };
    std::vector<std::pair<size_t, double>> rows;  // first entry and width of each row
    for (size_t i = 0; i < entries.size(); ++i) {
        const double w = entryWidth(entries[i].first);
        if (rows.empty() || (rows.back().second + w > size.width - 8 && rows.back().second > 0))
            rows.emplace_back(i, 0.0);
        rows.back().second += w;
    }
    const int extra = rows.size() > 1 ? int(rows.size() - 1) * lineHeight(fontSize) : 0;
    QString legend;
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t end = r + 1 < rows.size() ? rows[r + 1].first : entries.size();
        double x = std::max(4.0, (size.width - rows[r].second) / 2);
        const double y = 3 + double(r) * lineHeight(fontSize);
        for (size_t i = rows[r].first; i < end; ++i) {
            appendRect(legend, "key", x, y + 3, box, box, colour(entries[i].second));
            appendText(legend, "label legend", x + box + 5, y + ascent, "start", entries[i].first);
            x += entryWidth(entries[i].first);
        }
    }


    QString out;
    out.reserve(16384);
    if (standalone)
        out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out += QStringLiteral("<svg class=\"wb-chart");
    if (size.extraClass)
        out += QLatin1Char(' ') + QLatin1String(size.extraClass);
    out += QLatin1Char('"');
    if (standalone)
        out += QStringLiteral(" xmlns=\"http://www.w3.org/2000/svg\"");
    out += QStringLiteral(" viewBox=\"0 0 %1 %2\" width=\"%1\" height=\"%2\" font-family=\"sans-serif\" font-size=\"%4\" "
                          "role=\"img\" aria-label=\"%3\">")
               .arg(size.width)
               .arg(size.height + extra)
               .arg(escaped(title))
               .arg(fontSize);
    out += QStringLiteral("<title>") + escaped(title) + QStringLiteral("</title>");
    if (standalone)
        out += QStringLiteral("<style>") + svgChartStyle() + QStringLiteral("</style>");
    out += legend;
    if (extra > 0)
        out += QStringLiteral("<g transform=\"translate(0 %1)\">").arg(extra);
    appendRect(out, "plot", plot.left, plot.top, plot.width, plot.height, QStringLiteral("#fff"));

    // The time axis: grid and labels; a label that would touch the one
    // before is left out, as in the window.
    QString minor, major, labels;
    double lastLabelEnd = -1e9;
    for (const TimeTick& t : charts.ticks) {
        const double x = plot.x(t.msecs);
        if (x < plot.left - 0.5 || x > plot.right() + 0.5)
            continue;
        QString& grid = t.major ? major : minor;
        appendPoint(grid, 'M', x, plot.top);
        grid += QLatin1Char('V');
        appendNumber(grid, plot.bottom());
        const double w = textWidth(t.label, fontSize);
        const double left = std::clamp(x - w / 2, 0.0, std::max(0.0, size.width - w));
        if (left > lastLabelEnd + 4) {
            appendText(labels, "label time", left + w / 2, plot.bottom() + ascent + 4, "middle", t.label);
            lastLabelEnd = left + w;
        }
    }
    // Value axes: the grid from the left one, labels on both sides.
    for (const auto& [value, label] : content.left.ticks) {
        const double y = plot.y(value, ChartAxis::Left);
        if (y < plot.top - 0.5 || y > plot.bottom() + 0.5)
            continue;
        appendPoint(minor, 'M', plot.left, y);
        minor += QLatin1Char('H');
        appendNumber(minor, plot.right());
        appendText(labels, "label value", plot.left - 6, y + ascent / 2 - 1, "end", label);
    }
    for (const auto& [value, label] : content.right.ticks) {
        const double y = plot.y(value, ChartAxis::Right);
        if (y < plot.top - 0.5 || y > plot.bottom() + 0.5)
            continue;
        appendText(labels, "label value", plot.right() + 6, y + ascent / 2 - 1, "start", label);
    }
    if (!minor.isEmpty())
        out += QStringLiteral("<path class=\"grid\" fill=\"none\" stroke=\"#e1e1e1\" d=\"") + minor + QStringLiteral("\"/>");
    if (!major.isEmpty())
        out += QStringLiteral("<path class=\"major\" fill=\"none\" stroke=\"#b9b9b9\" d=\"") + major + QStringLiteral("\"/>");
    out += labels;

    if (!content.noData.isEmpty()) {
        appendText(out, "nodata", plot.left + plot.width / 2, plot.top + plot.height / 2 + ascent / 2, "middle",
                   content.noData);
    } else {
        // Unique in a page that holds the same chart at several sizes.
        const QString clip = QStringLiteral("wbclip%1-%2").arg(index).arg(size.width);
        out += QStringLiteral("<clipPath id=\"") + clip + QStringLiteral("\">");
        appendRect(out, "clip", plot.left, plot.top - 1, plot.width + 1, plot.height + 2);
        out += QStringLiteral("</clipPath><g clip-path=\"url(#") + clip + QStringLiteral(")\">");
        // Drawn as the window draws them: bands, bars, lines (the first on
        // top), points.
        for (const ChartBand& b : content.bands) {
            QString d;
            forEachRun(b.points, [&](size_t begin, size_t end) {
                if (end - begin == 1) {
                    // A single day is a short upright stroke.
                    const double x = plot.x(b.points[begin].msecs);
                    const double high = plot.y(b.points[begin].high, b.axis);
                    const double low = plot.y(b.points[begin].low, b.axis);
                    appendPoint(d, 'M', x - 1, high);
                    appendPoint(d, 'L', x + 1, high);
                    appendPoint(d, 'L', x + 1, low);
                    appendPoint(d, 'L', x - 1, low);
                    d += QLatin1Char('Z');
                    return;
                }
                for (size_t i = begin; i < end; ++i)
                    appendPoint(d, i == begin ? 'M' : 'L', plot.x(b.points[i].msecs), plot.y(b.points[i].high, b.axis));
                for (size_t i = end; i-- > begin;)
                    appendPoint(d, 'L', plot.x(b.points[i].msecs), plot.y(b.points[i].low, b.axis));
                d += QLatin1Char('Z');
            });
            if (!d.isEmpty())
                out += QStringLiteral("<path class=\"band\" fill=\"") + colour(b.color) +
                       QStringLiteral("\" fill-opacity=\"0.24\" d=\"") + d + QStringLiteral("\"/>");
        }
        for (const ChartBars& b : content.bars) {
            const ValueScale& scale = b.axis == ChartAxis::Left ? content.left : content.right;
            const double zero = plot.y(std::max(0.0, scale.min), b.axis);
            const QString fill = colour(b.color);
            // Bars narrower than a pixel (years of days) that start in the
            // same pixel column are one rectangle as high as the highest,
            // which is what the window's overlapping bars show.
            struct Pending {
                double x0, w, top;
            };
            std::optional<Pending> pending;
            QString d;  // one rectangle a bar, all in one path
            auto flush = [&] {
                if (pending) {
                    const double top = std::min(pending->top, zero - 1);
                    appendPoint(d, 'M', pending->x0, top);
                    d += QLatin1Char('h');
                    appendNumber(d, pending->w);
                    d += QLatin1Char('V');
                    appendNumber(d, zero);
                    d += QLatin1Char('h');
                    appendNumber(d, -pending->w);
                    d += QLatin1Char('Z');
                }
                pending.reset();
            };
            for (const RainBar& bar : b.bars) {
                if (bar.mm <= 0)
                    continue;
                const double x0 = plot.x(bar.from), x1 = plot.x(bar.to);
                const double top = plot.y(bar.mm, b.axis);
                // At least a pixel wide, with a pixel of space where there is room.
                const double w = std::max(1.0, x1 - x0 - (x1 - x0 >= 4 ? 1 : 0));
                if (pending && std::floor(pending->x0) == std::floor(x0) && x1 - x0 < 1) {
                    pending->top = std::min(pending->top, top);
                    continue;
                }
                flush();
                pending = Pending{x0, w, top};
            }
            flush();
            if (!d.isEmpty())
                out += QStringLiteral("<path class=\"bars\" fill=\"") + fill +
                       QStringLiteral("\" fill-opacity=\"0.59\" d=\"") + d + QStringLiteral("\"/>");
        }
        for (auto it = content.lines.rbegin(); it != content.lines.rend(); ++it) {
            const ChartLine& l = *it;
            QString d;
            forEachRun(l.points, [&](size_t begin, size_t end) {
                const double x0 = plot.x(l.points[begin].msecs), y0 = plot.y(l.points[begin].value, l.axis);
                if (end - begin == 1) {
                    // A line of one point stays visible.
                    appendPoint(d, 'M', x0 - 1, y0);
                    appendPoint(d, 'L', x0 + 1, y0);
                    return;
                }
                appendPoint(d, 'M', x0, y0);
                for (size_t i = begin + 1; i < end; ++i)
                    appendPoint(d, 'L', plot.x(l.points[i].msecs), plot.y(l.points[i].value, l.axis));
            });
            if (!d.isEmpty())
                out += QStringLiteral("<path class=\"line\" stroke=\"") + colour(l.color) +
                       QStringLiteral("\" fill=\"none\" stroke-width=\"1.3\" d=\"") +
                       d + QStringLiteral("\"/>");
        }
        for (const ChartDots& dots : content.dots) {
            QString d;
            for (const ChartPoint& p : dots.points) {
                appendPoint(d, 'M', plot.x(p.msecs) - 1.5, plot.y(p.value, dots.axis) - 1.5);
                d += QStringLiteral("h3v3h-3z");
            }
            if (!d.isEmpty())
                out += QStringLiteral("<path class=\"dots\" fill=\"") + colour(dots.color) + QStringLiteral("\" d=\"") +
                       d + QStringLiteral("\"/>");
        }
        out += QStringLiteral("</g>");
    }
    appendRect(out, "frame", plot.left, plot.top, plot.width, plot.height, QStringLiteral("none"));
    out.insert(out.size() - 2, QStringLiteral(" stroke=\"#969696\""));
    if (extra > 0)
        out += QStringLiteral("</g>");

    out += QStringLiteral("</svg>");
    return out;
}
