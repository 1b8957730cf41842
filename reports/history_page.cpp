#include "reports/history_page.h"

#include "history/chart_model.h"
#include "history/history_exports.h"
#include "history/history_range.h"
#include "history/log_statistics.h"
#include "platform/qt_translations.h"
#include "reports/svg_chart.h"
#include "reports/web_page.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr qint64 DayMs = 24 * 3600 * 1000LL;

const QString PagePath = QStringLiteral("/verlauf");
const QString ApiPath = QStringLiteral("/api/history");
const QString MonthlyPath = QStringLiteral("/verlauf/monatsuebersicht");
const QString YearlyPath = QStringLiteral("/verlauf/jahresuebersicht");
const QString StylePath = QStringLiteral("/verlauf/stil.css");
const QString ScriptPath = QStringLiteral("/verlauf/ansicht.js");

// The charts' names in paths, in the order of historyChartTitles().
constexpr std::array<const char*, 5> ChartPaths{"temperatur", "luftfeuchtigkeit", "luftdruck", "regen", "wind"};

const SvgChartSize ChartSize{720, 200, 12};
// The same chart for a phone's width (about 360-430 CSS pixels): drawn for
// that width by the same model, so its text stays at 10-12 px instead of
// shrinking with a 720 px drawing, and a little higher for the room its
// legend rows take.
const SvgChartSize PhoneChartSize{372, 240, 11, "phone", 5};

// The window's words, in the page's language (a ShownLanguageScope is open
// around every reply that shows any).
QString hw(const char* text)
{
    return shownText("HistoryWindow", text);
}

// The page's own words (QT_TRANSLATE_NOOP shows them to lupdate).
QString wh(const char* text)
{
    return shownText("WebHistory", text);
}

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

WebReply reply(int status, const char* type, QByteArray body)
{
    WebReply r;
    r.status = status;
    r.contentType = type;
    r.body = std::move(body);
    return r;
}

WebReply badRequest(const QString& path, const QString& reason)
{
    if (path == ApiPath) {
        QByteArray body = "{\"error\":\"";
        for (QChar c : reason) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                body += '\\';
            body += QString(c).toUtf8();
        }
        return reply(400, "application/json", body + "\"}\n");
    }
    return reply(400, "text/plain; charset=utf-8", utf8(reason) + '\n');
}

// --- Ranges ----------------------------------------------------------------

struct PresetName {
    const char* key;
    RangePreset preset;
};
constexpr std::array<PresetName, 9> Presets{{{"tag", RangePreset::Day},
                                             {"woche", RangePreset::Week},
                                             {"monat", RangePreset::Month},
                                             {"jahr", RangePreset::Year},
                                             {"24h", RangePreset::Last24Hours},
                                             {"7t", RangePreset::Last7Days},
                                             {"31t", RangePreset::Last31Days},
                                             {"366t", RangePreset::Last366Days},
                                             {"alles", RangePreset::All}}};

QString presetKey(RangePreset p)
{
    for (const PresetName& n : Presets)
        if (n.preset == p)
            return QLatin1String(n.key);
    return QStringLiteral("tag");
}

// A local date ("2026-02-03": its noon, so a period holding it is found
// whatever the clock change) or a date and time.
std::optional<qint64> parseMoment(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid() && text.size() == 10)
        return QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch();
    const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (when.isValid())
        return when.toMSecsSinceEpoch();
    return std::nullopt;
}

struct PageRequest {
    HistoryRange range;
    DisplaySettings units;
    QString language;       // "de" or "en" of the page's texts
    bool anchored = false;  // "bei" was given
    QString unitsQuery;     // the units asked for, to keep in the links
    QList<std::pair<QString, QString>> unitItems;  // the same as key and value
};

std::optional<PageRequest> parsePage(LogStore& store, const QUrlQuery& query, const HistoryRequestContext& context,
                                     QString& error)
{
    PageRequest r;
    // The units as the live page reads them from its query (one place for
    // it); kept in the links only when the request names any of them.
    r.units = webView(query, context.units, context.languageCode);
    r.language = webLanguageCode(r.units, context.languageCode);
    for (const char* key : {"lang", "temp", "press", "wind", "rain"})
        if (query.hasQueryItem(QLatin1String(key))) {
            const QString view = webViewQuery(r.units);
            r.unitsQuery = QLatin1Char('&') + view;
            r.unitItems = QUrlQuery(view).queryItems(QUrl::FullyDecoded);
            break;
        }

    RangePreset preset = RangePreset::Day;
    if (query.hasQueryItem(QStringLiteral("zeitraum"))) {
        const QString key = query.queryItemValue(QStringLiteral("zeitraum"));
        preset = RangePreset::None;
        for (const PresetName& n : Presets)
            if (key == QLatin1String(n.key))
                preset = n.preset;
        if (preset == RangePreset::None) {
            error = wh(QT_TRANSLATE_NOOP("WebHistory", "Unbekannter Zeitraum: %1")).arg(key);
            return std::nullopt;
        }
    }
    const auto [first, last] = store.span();
    HistoryRange range;
    range = range.withPreset(preset, first, last, context.now);
    if (query.hasQueryItem(QStringLiteral("bei")) && preset != RangePreset::All) {
        const QString text = query.queryItemValue(QStringLiteral("bei"));
        const std::optional<qint64> at = parseMoment(text);
        if (!at) {
            error = wh(QT_TRANSLATE_NOOP("WebHistory", "Kein Datum: bei=%1")).arg(text);
            return std::nullopt;
        }
        r.anchored = true;
        if (isCalendarPeriod(preset)) {
            std::tie(range.from, range.to) = calendarPeriod(preset, *at);
        } else {
            range.to = *at;
            range.from = *at - presetSpan(preset);
        }
        range.followLatest = range.to >= last;
    }
    r.range = range;
    return r;
}

// Where the link of a range points: a calendar period by a day in it, a
// rolling range by its end.
QString anchorOf(const HistoryRange& range)
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(isCalendarPeriod(range.preset) ? range.from : range.to);
    return isCalendarPeriod(range.preset) ? t.date().toString(Qt::ISODate) : t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString link(const QString& path, RangePreset preset, const QString& anchor, const QString& unitsQuery)
{
    QString url = path + QStringLiteral("?zeitraum=") + presetKey(preset);
    if (!anchor.isEmpty())
        url += QStringLiteral("&bei=") + anchor;
    return (url + unitsQuery).toHtmlEscaped();
}

// --- The page --------------------------------------------------------------

QString pageStyle()
{
    return QStringLiteral(
        ":root{color-scheme:light dark}"
        "body{font-family:sans-serif;margin:0 auto;max-width:1100px;padding:8px 12px;background:#f7f7f7;color:#222}"
        "h1{font-size:1.4em;margin:.3em 0}h2{font-size:1.15em;margin:1em 0 .3em}"
        "nav{display:flex;flex-wrap:wrap;gap:4px;align-items:center}"
        "nav a,nav span{padding:4px 9px;border:1px solid #aaa;border-radius:4px;text-decoration:none;color:inherit}"
        "nav a.on{background:#2a7ab8;border-color:#2a7ab8;color:#fff}nav span{opacity:.4}"
        "form{display:inline-flex;flex-wrap:wrap;gap:4px;align-items:center;margin:6px 8px 0 0}"
        ".info{margin:.4em 0}.muted{opacity:.75}"
        "figure{margin:6px 0}figcaption{font-weight:bold;margin-bottom:2px}"
        ".scroll{overflow-x:auto}table{border-collapse:collapse;font-size:13px}"
        "th,td{padding:3px 7px;border-bottom:1px solid #ccc;text-align:right;white-space:nowrap}"
        "th{vertical-align:bottom}th:first-child,td:first-child{text-align:left}"
        "tr:last-child td{font-weight:bold}pre{overflow-x:auto;font-size:13px}"
        "@media (prefers-color-scheme:dark){body{background:#121315;color:#ddd}a{color:#8ab4f8}"
        "th,td{border-color:#3a3a3a}nav a,nav span{border-color:#555}}"
        "@media (max-width:600px){body{padding:6px}nav a,nav span{padding:6px 8px}}"
        // Each chart comes twice, for a wide and a narrow screen: the 720 px
        // drawing would shrink its text to 6 px on a phone. CSS alone picks
        // one, so the page needs no script for it; above 640 px the wide one
        // keeps at least 10 px text, below that the narrow one is shown.
        ".narrow{display:none}.narrow .wb-chart{max-width:480px}"
        "@media (max-width:640px){.wide{display:none}.narrow{display:block}}") +
        svgChartStyle();
}

// The page's one script, as the live page's: the reader's language and
// units are kept in the browser (shared with the live page), so /verlauf
// opened without them shows the last choice; a unit chosen takes effect at
// once. Without it the links and the form's button carry the choice.
QByteArray viewScript()
{
    return "(function () {\n"
           "  \"use strict\";\n"
           "  var key = \"wolkenbote-view\";\n"
           "  var query = document.body.getAttribute(\"data-query\");\n"
           "  var search = window.location.search;\n"
           "  var chosen = /[?&]lang=/.test(search);\n"
           "  var stored = null;\n"
           "  try { stored = window.localStorage.getItem(key); } catch (e) { /* storage off */ }\n"
           "  if (!chosen && stored && stored !== query) {\n"
           "    window.location.replace(window.location.pathname + (search ? search + \"&\" : \"?\") + stored);\n"
           "    return;\n"
           "  }\n"
           "  if (chosen) { try { window.localStorage.setItem(key, query); } catch (e) { /* storage off */ } }\n"
           "  var form = document.getElementById(\"ansicht\");\n"
           "  if (form) form.addEventListener(\"change\", function () { form.submit(); });\n"
           "})();\n";
}

QString pageStart(const QString& title, const QString& languageCode, const QString& viewQuery = {},
                  const QString& extraHead = {})
{
    QString head = extraHead;
    QString body = QStringLiteral("<body>");
    if (!viewQuery.isEmpty()) {
        head += QStringLiteral("<script src=\"") + ScriptPath + QStringLiteral("\" defer></script>");
        body = QStringLiteral("<body data-query=\"") + viewQuery.toHtmlEscaped() + QStringLiteral("\">");
    }
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"") + languageCode +
           QStringLiteral("\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">") +
           head + QStringLiteral("<title>") + title.toHtmlEscaped() +
           QStringLiteral("</title><link rel=\"stylesheet\" href=\"") + StylePath +
           QStringLiteral("\"></head>") + body;
}

QString statusText(LogStore& store, const RegionalFormats& regional)
{
    // Not the window's "no lines under <folder>": a page names no path of the computer.
    if (store.empty())
        return noDataText();
    const auto [first, last] = store.span();
    QString text = hw("%1 Zeilen von %2 bis %3")
                       .arg(store.lineCount())
                       .arg(regional.shortDate(QDateTime::fromMSecsSinceEpoch(first).date()),
                            regional.shortDate(QDateTime::fromMSecsSinceEpoch(last).date()));
    const qint64 unreadable = store.unreadableCount();
    if (unreadable == 1)
        text += hw(", 1 Zeile nicht lesbar");
    else if (unreadable > 1)
        text += hw(", %1 Zeilen nicht lesbar").arg(unreadable);
    return text;
}

template <typename Unit, size_t N>
QString unitChoice(const char* key, const QString& label, Unit chosen, const std::array<Unit, N>& all)
{
    QString out = QStringLiteral("<label>") + label.toHtmlEscaped() + QStringLiteral(" <select name=\"") +
                  QLatin1String(key) + QStringLiteral("\">");
    for (Unit u : all)
        out += QStringLiteral("<option value=\"") + iniValue(u) + QLatin1Char('"') +
               (u == chosen ? QStringLiteral(" selected") : QString()) + QLatin1Char('>') +
               Units::symbol(u).toHtmlEscaped() + QStringLiteral("</option>");
    return out + QStringLiteral("</select></label>");
}

QString statisticsSection(LogStore& store, const HistoryRange& range, const DisplaySettings& units,
                          const RegionalFormats& regional)
{
    const SummaryPeriod period = statisticsPeriod(range.from, range.to);
    const QString what = period == SummaryPeriod::Day ? hw("Tageswerte") : hw("Monatswerte");
    const StatisticsTable table =
        statisticsTableOfRange(store.days(), range.from, range.to, regional, units, TableWords::Screen);
    QString out = QStringLiteral("<section id=\"statistik\"><h2>") + hw("Statistik").toHtmlEscaped() +
                  QStringLiteral("</h2><p class=\"info\">") +
                  (what + QStringLiteral(" (") + rangeText(range, regional) + QLatin1Char(')')).toHtmlEscaped() +
                  QStringLiteral("</p>");
    if (table.rows.empty())
        return out + QStringLiteral("<p>") + noDataText().toHtmlEscaped() + QStringLiteral("</p></section>");
    const QStringList& heads = table.shortHeading.size() == table.heading.size() ? table.shortHeading : table.heading;
    out += QStringLiteral("<div class=\"scroll\"><table><thead><tr>");
    for (qsizetype c = 0; c < heads.size(); ++c)
        out += QStringLiteral("<th title=\"") + table.heading[c].toHtmlEscaped() + QStringLiteral("\">") +
               heads[c].toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</th>");
    out += QStringLiteral("</tr></thead><tbody>");
    for (const QStringList& row : table.rows) {
        out += QStringLiteral("<tr>");
        for (const QString& field : row)
            out += QStringLiteral("<td>") + field.toHtmlEscaped() + QStringLiteral("</td>");
        out += QStringLiteral("</tr>");
    }
    return out + QStringLiteral("</tbody></table></div></section>");
}

WebReply page(LogStore& store, const PageRequest& request, const HistoryRequestContext& context)
{
    const HistoryRange& range = request.range;
    const auto [first, last] = store.span();
    const HistoryCharts charts = historyCharts(store, range, svgChartLayout(ChartSize), request.units,
                                               context.regional, QTimeZone::systemTimeZone());
    const HistoryCharts phoneCharts = historyCharts(store, range, svgChartLayout(PhoneChartSize), request.units,
                                                    context.regional, QTimeZone::systemTimeZone());

    QString out = pageStart(hw("Verlauf"), request.language, webViewQuery(request.units));
    out += QStringLiteral("<header><p><a href=\"/") +
           (request.unitsQuery.isEmpty() ? QString() : QLatin1Char('?') + request.unitsQuery.mid(1)).toHtmlEscaped() +
           QStringLiteral("\">") + shownText("WebPage", "Wetterstation").toHtmlEscaped() +
           QStringLiteral("</a></p><h1>") + hw("Verlauf").toHtmlEscaped() + QStringLiteral("</h1><nav>");
    // Back and on by the range's unit, as the window's arrows; an arrow
    // with nothing behind it is shown, but not as a link.
    const bool stepping = range.preset != RangePreset::All && !store.empty();
    auto arrow = [&](int direction, const char* glyph, const char* tip) {
        const HistoryRange to = range.stepped(direction, last);
        const bool any = direction < 0 ? to.to >= first : to.from <= last;
        const QString text = QString::fromUtf8(glyph);
        if (!stepping || !any)
            return QStringLiteral("<span>") + text + QStringLiteral("</span>");
        return QStringLiteral("<a href=\"") + link(PagePath, range.preset, anchorOf(to), request.unitsQuery) +
               QStringLiteral("\" title=\"") + hw(tip).toHtmlEscaped() + QStringLiteral("\" rel=\"") +
               (direction < 0 ? QStringLiteral("prev") : QStringLiteral("next")) + QStringLiteral("\">") + text +
               QStringLiteral("</a>");
    };
    out += arrow(-1, "◀", "Zurück");
    for (const PresetName& n : Presets) {
        out += QStringLiteral("<a href=\"") + link(PagePath, n.preset, QString(), request.unitsQuery) +
               QLatin1Char('"') + (n.preset == range.preset ? QStringLiteral(" class=\"on\"") : QString()) +
               QLatin1Char('>') + presetName(n.preset).toHtmlEscaped() + QStringLiteral("</a>");
    }
    out += arrow(1, "▶", "Weiter");
    out += QStringLiteral("</nav>");

    // "Gehe zu..." and the units: plain forms, no script needed.
    const QString showButton = QStringLiteral("<button>") +
                               wh(QT_TRANSLATE_NOOP("WebHistory", "Zeigen")).toHtmlEscaped() +
                               QStringLiteral("</button></form>");
    out += QStringLiteral("<form method=\"get\" action=\"") + PagePath + QStringLiteral("\">");
    out += QStringLiteral("<input type=\"hidden\" name=\"zeitraum\" value=\"") +
           presetKey(isCalendarPeriod(range.preset) ? range.preset : RangePreset::Day) + QStringLiteral("\">");
    out += QStringLiteral("<label>") + hw("Gehe zu...").toHtmlEscaped() +
           QStringLiteral(" <input type=\"date\" name=\"bei\" value=\"") +
           QDateTime::fromMSecsSinceEpoch(range.from).date().toString(Qt::ISODate) + QStringLiteral("\"></label>");
    for (const auto& [key, value] : request.unitItems)
        out += QStringLiteral("<input type=\"hidden\" name=\"") + key + QStringLiteral("\" value=\"") + value +
               QStringLiteral("\">");
    out += showButton;
    out += QStringLiteral("<form id=\"ansicht\" method=\"get\" action=\"") + PagePath + QStringLiteral("\">");
    out += QStringLiteral("<input type=\"hidden\" name=\"zeitraum\" value=\"") + presetKey(range.preset) +
           QStringLiteral("\">");
    if (request.anchored)
        out += QStringLiteral("<input type=\"hidden\" name=\"bei\" value=\"") + anchorOf(range) + QStringLiteral("\">");
    const DisplaySettings& u = request.units;
    const bool english = u.language == Language::English;
    out += QStringLiteral("<label>") + shownText("WebPage", "Sprache").toHtmlEscaped() +
           QStringLiteral(" <select name=\"lang\"><option value=\"de\"") +
           (english ? QString() : QStringLiteral(" selected")) +
           QStringLiteral(">Deutsch</option><option value=\"en\"") +
           (english ? QStringLiteral(" selected") : QString()) + QStringLiteral(">English</option></select></label>");
    out += unitChoice("temp", hw(historyChartTitles()[0]), u.temperature,
                      std::array{TemperatureUnit::Celsius, TemperatureUnit::Fahrenheit});
    out += unitChoice("press", hw(historyChartTitles()[2]), u.pressure,
                      std::array{PressureUnit::Hectopascal, PressureUnit::InchesOfMercury,
                                 PressureUnit::MillimetresOfMercury});
    out += unitChoice("wind", hw(historyChartTitles()[4]), u.wind,
                      std::array{WindUnit::MetresPerSecond, WindUnit::KilometresPerHour, WindUnit::MilesPerHour,
                                 WindUnit::Knots, WindUnit::Beaufort});
    out += unitChoice("rain", hw(historyChartTitles()[3]), u.rain, std::array{RainUnit::Millimetres, RainUnit::Inches});
    out += showButton;
    out += QStringLiteral("<p class=\"info\"><strong>") + rangeText(range, context.regional).toHtmlEscaped() +
           QStringLiteral("</strong> <span class=\"muted\">") + statusText(store, context.regional).toHtmlEscaped() +
           QStringLiteral("</span></p></header>");

    out += QStringLiteral("<section id=\"diagramme\">");
    for (size_t i = 0; i < charts.charts.size(); ++i)
        out += QStringLiteral("<figure><figcaption>") + hw(historyChartTitles()[i]).toHtmlEscaped() +
               QStringLiteral("</figcaption><div class=\"wide\">") + svgChart(charts, i, ChartSize, false) +
               QStringLiteral("</div><div class=\"narrow\">") + svgChart(phoneCharts, i, PhoneChartSize, false) +
               QStringLiteral("</div></figure>");
    out += QStringLiteral("</section>");

    out += statisticsSection(store, range, request.units, context.regional);
    const QString anchor = request.anchored ? anchorOf(range) : QString();
    out += QStringLiteral("<p><a href=\"") + link(MonthlyPath, range.preset, anchor, request.unitsQuery) +
           QStringLiteral("\">") + hw("Monatsübersicht").toHtmlEscaped() + QStringLiteral("</a> · <a href=\"") +
           link(YearlyPath, range.preset, anchor, request.unitsQuery) + QStringLiteral("\">") +
           hw("Jahresübersicht").toHtmlEscaped() + QStringLiteral("</a> · <a href=\"") +
           (ApiPath + QStringLiteral("?from=") +
            QDateTime::fromMSecsSinceEpoch(range.from).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
            QStringLiteral("&to=") +
            QDateTime::fromMSecsSinceEpoch(range.to).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
               .toHtmlEscaped() +
           QStringLiteral("\">JSON</a></p></body></html>\n");
    return reply(200, "text/html; charset=utf-8", utf8(out));
}

WebReply summaries(LogStore& store, const PageRequest& request, const HistoryRequestContext& context, bool yearly)
{
    const HistoryRange& range = request.range;
    const QStringList lines = yearly ? yearlySummaries(store.days(), range.from, range.to, context.regional)
                                     : monthlySummaries(store.days(), range.from, range.to, context.regional);
    const QString title = yearly ? hw("Jahresübersicht") : hw("Monatsübersicht");
    QString out = pageStart(title, request.language);
    out += QStringLiteral("<p><a href=\"") +
           link(PagePath, range.preset, request.anchored ? anchorOf(range) : QString(), request.unitsQuery) +
           QStringLiteral("\">") + hw("Verlauf").toHtmlEscaped() + QStringLiteral("</a></p><h1>") +
           title.toHtmlEscaped() + QStringLiteral("</h1><p class=\"info\">") +
           rangeText(range, context.regional).toHtmlEscaped() + QStringLiteral("</p><pre>") +
           lines.join(QLatin1Char('\n')).toHtmlEscaped() + QStringLiteral("</pre></body></html>\n");
    return reply(200, "text/html; charset=utf-8", utf8(out));
}

// --- /api/history ----------------------------------------------------------

// The keys of the MQTT state message, the log's units (°C, %, hPa, mm/h, m/s, °).
constexpr std::array<const char*, LogColumnCount> ColumnKeys{
    "humidity_out", "humidity_in",  "temp_in",   "temp_out",   "dewpoint_in", "dewpoint_out",
    "pressure_local", "pressure_sea", "rain_rate", "wind_speed", "wind_dir",    "wind_chill"};

void appendJsonNumber(QByteArray& out, double v, int decimals = 1)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(v * scale) / scale;
    if (rounded == 0)
        rounded = 0;  // never "-0"
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    out.append(buffer, ec == std::errc() ? end - buffer : 0);
}

void appendJsonString(QByteArray& out, const QString& s)
{
    out += '"';
    for (QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += '\\';
            out += char(c.unicode());
        } else if (c.unicode() < 0x20) {
            out += QByteArray("\\u00") + QByteArray::number(c.unicode(), 16).rightJustified(2, '0');
        } else {
            out += QString(c).toUtf8();
        }
    }
    out += '"';
}

QByteArray isoTime(qint64 msecs)
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(msecs);
    return t.toOffsetFromUtc(t.offsetFromUtc()).toString(Qt::ISODate).toLatin1();
}

std::optional<qint64> parseApiTime(const QString& text, bool end)
{
    bool digits = !text.isEmpty();
    for (QChar c : text)
        digits = digits && c.isDigit();
    if (digits && text.size() <= 12)
        return text.toLongLong() * 1000 + (end ? 999 : 0);
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid() && text.size() == 10)
        return end ? date.addDays(1).startOfDay().toMSecsSinceEpoch() - 1 : date.startOfDay().toMSecsSinceEpoch();
    const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (when.isValid())
        return when.toMSecsSinceEpoch();
    return std::nullopt;
}

WebReply api(LogStore& store, const QUrlQuery& query, qint64 maxLines)
{
    const QString from = query.queryItemValue(QStringLiteral("from"));
    const QString to = query.queryItemValue(QStringLiteral("to"));
    if (from.isEmpty() || to.isEmpty())
        return badRequest(ApiPath, QStringLiteral("from and to are needed (ISO 8601 or seconds since 1970)"));
    const std::optional<qint64> start = parseApiTime(from, false);
    if (!start)
        return badRequest(ApiPath, QStringLiteral("from is no date or time: ") + from);
    const std::optional<qint64> stop = parseApiTime(to, true);
    if (!stop)
        return badRequest(ApiPath, QStringLiteral("to is no date or time: ") + to);
    if (*stop < *start)
        return badRequest(ApiPath, QStringLiteral("to lies before from"));
    const QString resolution = query.queryItemValue(QStringLiteral("resolution"));
    if (!resolution.isEmpty() && resolution != QLatin1String("lines") && resolution != QLatin1String("days"))
        return badRequest(ApiPath, QStringLiteral("resolution is lines or days"));

    // The days the range touches say how many lines it holds, before any is read.
    const std::vector<LogSummary>& days = store.days();
    const QDate firstDay = QDateTime::fromMSecsSinceEpoch(*start).date();
    const QDate lastDay = QDateTime::fromMSecsSinceEpoch(*stop).date();
    if (firstDay.daysTo(lastDay) + 1 > HistoryApiMaxDays)
        return badRequest(ApiPath, QStringLiteral("at most %1 days at once").arg(HistoryApiMaxDays));
    qint64 lines = 0;
    for (const LogSummary& d : days)
        if (d.date >= firstDay && d.date <= lastDay)
            lines += d.lines;
    bool asLines = resolution != QLatin1String("days") && lines <= maxLines;
    if (resolution == QLatin1String("lines") && !asLines)
        return badRequest(ApiPath, QStringLiteral("more than %1 lines in the range: ask for a shorter one or "
                                                  "resolution=days")
                                       .arg(maxLines));

    QByteArray out;
    out.reserve(asLines ? qsizetype(lines) * 200 + 256 : 4096);
    out += "{\"from\":\"" + isoTime(*start) + "\",\"to\":\"" + isoTime(*stop) + "\",\"resolution\":\"" +
           (asLines ? "lines" : "days") +
           "\",\"units\":{\"temperature\":\"°C\",\"humidity\":\"%\",\"pressure\":\"hPa\",\"rain_rate\":\"mm/h\","
           "\"rain\":\"mm\",\"wind_speed\":\"m/s\",\"wind_dir\":\"°\"},";
    if (asLines) {
        const LogData data = store.records(*start, *stop);
        out += "\"lines\":[";
        bool firstLine = true;
        for (const LogRecord& r : data.records) {
            if (r.msecs < *start || r.msecs > *stop)
                continue;  // the neighbours outside the range the store adds
            out += firstLine ? "{" : ",{";
            firstLine = false;
            out += "\"time\":\"" + isoTime(r.msecs) + '"';
            if (r.gapBefore)
                out += ",\"gap_before\":true";
            for (int c = 0; c < LogColumnCount; ++c) {
                const float v = r.values[size_t(c)];
                if (isMissing(v))
                    continue;  // not received: absent, never 0
                out += ",\"";
                out += ColumnKeys[size_t(c)];
                out += "\":";
                appendJsonNumber(out, v);
            }
            if (r.trend) {
                out += ",\"pressure_trend\":";
                appendJsonString(out, data.words.value(r.trend));
            }
            if (r.forecast) {
                out += ",\"forecast\":";
                appendJsonString(out, data.words.value(r.forecast));
            }
            out += '}';
        }
        out += "]}\n";
    } else {
        out += "\"days\":[";
        bool firstDayOut = true;
        for (const LogSummary& d : days) {
            if (d.date < firstDay || d.date > lastDay || d.lines == 0)
                continue;
            out += firstDayOut ? "{" : ",{";
            firstDayOut = false;
            out += "\"date\":\"" + d.date.toString(Qt::ISODate).toLatin1() + "\",\"lines\":" +
                   QByteArray::number(d.lines) + ",\"rain\":";
            appendJsonNumber(out, d.rain, 2);
            for (int c = 0; c < LogColumnCount; ++c) {
                const LogColumn column = LogColumn(c);
                const ColumnStats& s = d.column(column);
                if (s.empty() || column == LogColumn::WindDirection)
                    continue;
                out += ",\"";
                out += ColumnKeys[size_t(c)];
                out += "\":{\"min\":";
                appendJsonNumber(out, s.min);
                out += ",\"min_time\":\"" + isoTime(s.minAt) + "\",\"max\":";
                appendJsonNumber(out, s.max);
                out += ",\"max_time\":\"" + isoTime(s.maxAt) + "\",\"mean\":";
                appendJsonNumber(out, s.mean(), 2);
                out += '}';
            }
            const float direction = d.windDirection();
            if (!std::isnan(direction)) {
                out += ",\"wind_dir_mean\":";
                appendJsonNumber(out, direction, 0);
            }
            out += '}';
        }
        out += "]}\n";
    }
    return reply(200, "application/json", std::move(out));
}

std::optional<size_t> chartOfPath(const QString& path)
{
    const QString prefix = PagePath + QLatin1Char('/');
    if (!path.startsWith(prefix) || !path.endsWith(QLatin1String(".svg")))
        return std::nullopt;
    const QString name = path.mid(prefix.size(), path.size() - prefix.size() - 4);
    for (size_t i = 0; i < ChartPaths.size(); ++i)
        if (name == QLatin1String(ChartPaths[i]))
            return i;
    return std::nullopt;
}

}  // namespace

QString historyPageLanguage(const QUrlQuery& query, const HistoryRequestContext& context)
{
    return webLanguageCode(webView(query, context.units, context.languageCode), context.languageCode);
}

bool isHistoryPath(const QString& path)
{
    return path == PagePath || path == ApiPath || path == MonthlyPath || path == YearlyPath || path == StylePath ||
           path == ScriptPath || chartOfPath(path).has_value();
}

WebReply historyReply(LogStore& store, const QString& path, const QUrlQuery& query,
                      const HistoryRequestContext& context)
{
    if (!isHistoryPath(path))
        return reply(404, "text/plain; charset=utf-8", "Not found\n");
    if (path == ApiPath)
        return api(store, query, context.maxApiLines);
    if (path == StylePath)
        return reply(200, "text/css; charset=utf-8", utf8(pageStyle()));
    if (path == ScriptPath)
        return reply(200, "text/javascript; charset=utf-8", viewScript());
    // Every text of the reply in the reader's language, on this thread only.
    const ShownLanguageScope shown(historyPageLanguage(query, context));
    QString error;
    const std::optional<PageRequest> request = parsePage(store, query, context, error);
    if (!request)
        return badRequest(path, error);
    if (path == MonthlyPath || path == YearlyPath)
        return summaries(store, *request, context, path == YearlyPath);
    if (const std::optional<size_t> chart = chartOfPath(path)) {
        const HistoryCharts charts = historyCharts(store, request->range, svgChartLayout(ChartSize), request->units,
                                                   context.regional, QTimeZone::systemTimeZone());
        return reply(200, "image/svg+xml", utf8(svgChart(charts, *chart, ChartSize, true)));
    }
    return page(store, *request, context);
}

WebReply historyLoadingReply(const QString& path, const QString& languageCode)
{
    if (path == StylePath)
        return reply(200, "text/css; charset=utf-8", utf8(pageStyle()));  // needs no log
    if (path == ScriptPath)
        return reply(200, "text/javascript; charset=utf-8", viewScript());
    const ShownLanguageScope shown(languageCode);
    WebReply r;
    r.status = 503;
    r.headers.emplace_back("Retry-After", "5");
    const QString text = hw("Wetterlog wird gelesen...");
    if (path == ApiPath) {
        r.contentType = "application/json";
        r.body = "{\"error\":";
        appendJsonString(r.body, text);
        r.body += "}\n";
    } else if (chartOfPath(path)) {
        // An image that says so, where the page shows one.
        r.contentType = "image/svg+xml";
        r.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                 "viewBox=\"0 0 720 200\" width=\"720\" height=\"200\"><text x=\"360\" y=\"100\" "
                 "text-anchor=\"middle\" font-family=\"sans-serif\" font-size=\"14\" fill=\"#888\">" +
                 text.toHtmlEscaped().toUtf8() + "</text></svg>\n";
    } else {
        r.contentType = "text/html; charset=utf-8";
        r.body = utf8(pageStart(hw("Verlauf"), languageCode, QString(), QStringLiteral("<meta http-equiv=\"refresh\" content=\"5\">")) +
                      QStringLiteral("<h1>") + hw("Verlauf").toHtmlEscaped() + QStringLiteral("</h1><p>") +
                      text.toHtmlEscaped() + QStringLiteral("</p></body></html>\n"));
    }
    return r;
}
