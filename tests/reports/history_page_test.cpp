#include "reports/history_page.h"
#include "tests/history/history_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// /api/history stays bounded: a range of more lines than allowed gives day
// summaries, or a 400 with the reason when lines were asked for.
namespace {

using namespace history_fixture;

TEST(HistoryPage, TheApiNeverGivesMoreLinesThanItsBound)
{
    QTemporaryDir dir;
    LogStore store{dir.path(), logReadingFormats(RegionalFormats::german()), QString()};
    store.reset({readFixture(dir).state});
    HistoryRequestContext context;
    context.regional = RegionalFormats::german();
    context.maxApiLines = 200;  // the fixture's two days hold 252 lines, the first 144
    const struct {
        const char* query;
        int status;
        const char* resolution;
    } cases[] = {
        {"from=2026-02-03&to=2026-02-03", 200, "lines"},
        {"from=2026-02-03&to=2026-02-04", 200, "days"},
        {"from=2026-02-03&to=2026-02-04&resolution=lines", 400, nullptr},
        {"from=2026-02-03&to=2026-02-03&resolution=days", 200, "days"},
    };
    for (const auto& c : cases) {
        const WebReply r = historyReply(store, QStringLiteral("/api/history"), QUrlQuery(QLatin1String(c.query)), context);
        EXPECT_EQ(r.status, c.status) << c.query;
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        if (c.resolution) {
            EXPECT_EQ(o[QStringLiteral("resolution")].toString(), QLatin1String(c.resolution)) << c.query;
        } else {
            EXPECT_TRUE(o[QStringLiteral("error")].toString().contains(QStringLiteral("200 lines"))) << r.body.toStdString();
        }
    }
}

// A phone gets each chart drawn for its width (the CSS shows one of the
// two), with the same content: a drawing of its own size, the same legend,
// and ids that do not clash with the wide one's in the same page.
TEST(HistoryPage, EachChartComesWideAndForAPhoneWithIdsOfItsOwn)
{
    QTemporaryDir dir;
    LogStore store{dir.path(), logReadingFormats(RegionalFormats::german()), QString()};
    store.reset({readFixture(dir).state});
    HistoryRequestContext context;
    context.regional = RegionalFormats::german();
    const QString page = QString::fromUtf8(
        historyReply(store, QStringLiteral("/verlauf"), QUrlQuery(QStringLiteral("zeitraum=tag&bei=2026-02-03")), context)
            .body);
    const QRegularExpression svg(QStringLiteral("<svg class=\"wb-chart( phone)?\" viewBox=\"0 0 (\\d+) \\d+\"[^>]*>"
                                                "<title>([^<]*)</title>"));
    QStringList wide, phone;
    for (const QRegularExpressionMatch& m : svg.globalMatch(page)) {
        if (m.captured(1).isEmpty()) {
            EXPECT_EQ(m.captured(2), "720");
            wide << m.captured(3);
        } else {
            EXPECT_LT(m.captured(2).toInt(), 400) << "a phone's width";
            phone << m.captured(3);
        }
    }
    EXPECT_EQ(wide.size(), 5);
    EXPECT_EQ(phone, wide) << "the same charts in the same order";
    QStringList ids;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral(" id=\"([^\"]+)\"")).globalMatch(page))
        ids << m.captured(1);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << ids.join(' ').toStdString();
    EXPECT_GE(ids.filter(QStringLiteral("wbclip")).size(), 10) << "a clip of its own for each drawing";
    // Only the style picks the one shown: no script is needed for it.
    const QString style = QString::fromUtf8(
        historyReply(store, QStringLiteral("/verlauf/stil.css"), QUrlQuery(), context).body);
    EXPECT_TRUE(style.contains(QStringLiteral(".narrow{display:none}")));
    EXPECT_TRUE(style.contains(QStringLiteral("@media (max-width:640px){.wide{display:none}.narrow{display:block}}")));
}

}  // namespace
