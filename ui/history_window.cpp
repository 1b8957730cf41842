#include "ui/history_window.h"

#include "config/settings.h"
#include "config/settings_file.h"
#include "platform/prompter.h"
#include "platform/windows1252.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QDateTimeAxis>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QThread>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QtConcurrent>
#include <algorithm>

namespace {

constexpr qint64 Minute = 60 * 1000;
constexpr qint64 Day = 24 * 60 * Minute;

}  // namespace

// A chart that hands wheel turns and the pointer's time to the window; a
// dragged rectangle zooms through the chart itself.
class HistoryChartView : public QChartView {
    Q_OBJECT
public:
    HistoryChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
    {
        setRubberBand(QChartView::HorizontalRubberBand);
        setRenderHint(QPainter::Antialiasing, false);  // a year of min/max lines draws faster without
        setMouseTracking(true);
    }

signals:
    void wheelZoom(qint64 centre, double factor);
    void pointerAt(qint64 msecs);

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        const qint64 at = qint64(chart()->mapToValue(event->position()).x());
        const double turns = event->angleDelta().y() / 120.0;
        if (turns != 0)
            emit wheelZoom(at, std::pow(0.8, turns));
        event->accept();
    }
    // The same margins in every chart, so their time axes stand exactly
    // above each other whatever the width of their value labels.
    void resizeEvent(QResizeEvent* event) override
    {
        QChartView::resizeEvent(event);
        const QFontMetrics metrics(font());
        const qreal top = metrics.height() * 2 + 4;  // the legend
        const qreal bottom = metrics.height() + 12;  // time labels
        const qreal left = metrics.horizontalAdvance(QStringLiteral("-1000.0")) + 16;
        const qreal right = metrics.horizontalAdvance(QStringLiteral("360")) + 20;
        chart()->setPlotArea(QRectF(left, top, std::max(10.0, width() - left - right),
                                    std::max(10.0, height() - top - bottom)));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QChartView::mouseMoveEvent(event);
        if (chart()->plotArea().contains(event->position()))
            emit pointerAt(qint64(chart()->mapToValue(event->position()).x()));
    }
};

HistoryWindow::HistoryWindow(const Settings& settings, const RegionalFormats& regional, Prompter* prompter,
                             QWidget* parent)
    : QWidget(parent, Qt::Window),
      settings_(settings),
      regional_(regional),
      prompter_(prompter),
      formats_(logReadingFormats(regional))
{
    setWindowTitle(QStringLiteral("Verlauf"));
    setObjectName(QStringLiteral("Verlauf"));
    resize(900, 760);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& text) {
        auto* b = new QPushButton(text, this);
        buttons->addWidget(b);
        return b;
    };
    backButton = button(QString::fromUtf8("◀"));
    backButton->setToolTip(QStringLiteral("Zurück"));
    dayButton = button(QStringLiteral("Tag"));
    weekButton = button(QStringLiteral("Woche"));
    monthButton = button(QStringLiteral("Monat"));
    yearButton = button(QStringLiteral("Jahr"));
    allButton = button(QStringLiteral("Alles"));
    forwardButton = button(QString::fromUtf8("▶"));
    forwardButton->setToolTip(QStringLiteral("Weiter"));
    buttons->addStretch();
    pictureButton = button(QStringLiteral("Als Bild speichern..."));
    csvButton = button(QStringLiteral("Als CSV speichern..."));
    layout->addLayout(buttons);

    auto* statusRow = new QHBoxLayout;
    statusLabel = new QLabel(this);
    progress = new QProgressBar(this);
    progress->setVisible(false);
    progress->setFormat(QStringLiteral("Wetterlog wird gelesen: %p %"));
    statusRow->addWidget(statusLabel, 1);
    statusRow->addWidget(progress, 1);
    layout->addLayout(statusRow);

    buildCharts();
    for (Plot& p : plots_)
        layout->addWidget(p.view, 1);

    readOutLabel = new QLabel(this);
    readOutLabel->setWordWrap(true);
    readOutLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readOutLabel->setMinimumHeight(readOutLabel->fontMetrics().lineSpacing() * 2);
    layout->addWidget(readOutLabel);

    connect(dayButton, &QPushButton::clicked, this, [this] { showSpan(Day); });
    connect(weekButton, &QPushButton::clicked, this, [this] { showSpan(7 * Day); });
    connect(monthButton, &QPushButton::clicked, this, [this] { showSpan(31 * Day); });
    connect(yearButton, &QPushButton::clicked, this, [this] { showSpan(366 * Day); });
    connect(allButton, &QPushButton::clicked, this, [this] {
        const auto [first, last] = dataSpan();
        followLatest_ = true;
        setRange(first, std::max(last, first + Minute));
    });
    connect(backButton, &QPushButton::clicked, this, [this] { step(-1); });
    connect(forwardButton, &QPushButton::clicked, this, [this] { step(1); });
    connect(pictureButton, &QPushButton::clicked, this, &HistoryWindow::askPicture);
    connect(csvButton, &QPushButton::clicked, this, &HistoryWindow::askCsv);

    watcher_ = new QFutureWatcher<LogFolderRead>(this);
    connect(watcher_, &QFutureWatcherBase::progressRangeChanged, progress, &QProgressBar::setRange);
    connect(watcher_, &QFutureWatcherBase::progressValueChanged, progress, &QProgressBar::setValue);
    connect(watcher_, &QFutureWatcherBase::finished, this, &HistoryWindow::loadFinished);

    files_ = new QFileSystemWatcher(this);
    // A snapshot may touch the folder and the file in one go: read once.
    appendDelay_ = new QTimer(this);
    appendDelay_->setSingleShot(true);
    appendDelay_->setInterval(100);
    connect(appendDelay_, &QTimer::timeout, this, &HistoryWindow::readAppended);
    connect(files_, &QFileSystemWatcher::fileChanged, appendDelay_, qOverload<>(&QTimer::start));
    connect(files_, &QFileSystemWatcher::directoryChanged, appendDelay_, qOverload<>(&QTimer::start));
    updateStatus();
}

HistoryWindow::~HistoryWindow()
{
    if (watcher_->isRunning()) {
        watcher_->cancel();
        watcher_->waitForFinished();
    }
}

HistoryWindow::Plot& HistoryWindow::addPlot(const QString& title, std::initializer_list<LogColumn> columns,
                                            bool directionPoints)
{
    Plot p;
    p.chart = new QChart;
    p.chart->setObjectName(title);
    p.chart->setLocalizeNumbers(true);  // the computer's decimal separator, as the main window
    p.chart->setLocale(regional_.locale);
    p.chart->legend()->setAlignment(Qt::AlignTop);
    p.chart->setMargins(QMargins(4, 2, 4, 2));
    p.time = new QDateTimeAxis;
    p.time->setFormat(QStringLiteral("dd.MM. HH:mm"));
    p.time->setTickCount(7);
    p.time->setTruncateLabels(false);
    p.chart->addAxis(p.time, Qt::AlignBottom);
    p.values = new QValueAxis;
    p.values->setTruncateLabels(false);  // the margins are fixed for them (HistoryChartView)
    p.values->setLabelFormat(QStringLiteral("%.1f"));
    p.chart->addAxis(p.values, Qt::AlignLeft);
    for (LogColumn c : columns) {
        QXYSeries* s = nullptr;
        if (directionPoints && c == LogColumn::WindDirection) {
            auto* points = new QScatterSeries;
            points->setMarkerSize(4);
            points->setBorderColor(Qt::transparent);
            s = points;
        } else {
            s = new QLineSeries;
        }
        s->setName(logColumnName(c) + QStringLiteral(" (") + logColumnUnit(c) + QLatin1Char(')'));
        s->setUseOpenGL(false);
        p.chart->addSeries(s);
        if (!(directionPoints && c == LogColumn::WindDirection)) {
            // Thin lines take the painter's fast path; the theme's wide pen
            // costs a stroke of every segment.
            QPen pen = s->pen();
            pen.setWidth(1);
            pen.setCosmetic(true);
            s->setPen(pen);
        }
        s->attachAxis(p.time);
        if (directionPoints && c == LogColumn::WindDirection) {
            if (!p.directions) {
                p.directions = new QValueAxis;
                p.directions->setRange(0, 360);
                p.directions->setTickCount(5);
                p.directions->setLabelFormat(QStringLiteral("%d"));
                p.directions->setTruncateLabels(false);
                p.chart->addAxis(p.directions, Qt::AlignRight);
            }
            s->attachAxis(p.directions);
        } else {
            s->attachAxis(p.values);
        }
        p.series.emplace_back(c, s);
    }
    p.view = new HistoryChartView(p.chart, this);
    p.view->setMinimumHeight(110);
    plots_.push_back(p);
    return plots_.back();
}

void HistoryWindow::buildCharts()
{
    using C = LogColumn;
    addPlot(QStringLiteral("Temperatur"),
            {C::OutdoorTemp, C::IndoorTemp, C::OutdoorDewPoint, C::IndoorDewPoint, C::WindChill});
    addPlot(QStringLiteral("Luftfeuchtigkeit"), {C::OutdoorHumidity, C::IndoorHumidity});
    addPlot(QStringLiteral("Luftdruck"), {C::PressureSeaLevel, C::PressureLocal});
    addPlot(QStringLiteral("Regen"), {C::RainRate});
    addPlot(QStringLiteral("Wind"), {C::WindSpeed, C::WindDirection}, true);
    for (Plot& p : plots_) {
        connect(p.view, &HistoryChartView::wheelZoom, this, &HistoryWindow::zoomAt);
        connect(p.view, &HistoryChartView::pointerAt, this, &HistoryWindow::pointerAt);
        // A dragged rectangle (or a right click, which zooms back out) moves
        // this chart's axis; all others follow.
        connect(p.time, &QDateTimeAxis::rangeChanged, this, [this](const QDateTime& min, const QDateTime& max) {
            if (!redrawing_)
                setRange(min.toMSecsSinceEpoch(), max.toMSecsSinceEpoch());
        });
    }
}

void HistoryWindow::open()
{
    show();
    raise();
    activateWindow();
}

void HistoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    everShown_ = true;
    if (!loadedOnce_ || folder_ != settings_.LogFolder)
        startLoad();
}

void HistoryWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
}

void HistoryWindow::reload()
{
    startLoad();
}

bool HistoryWindow::loading() const
{
    return loading_;
}

void HistoryWindow::startLoad()
{
    if (watcher_->isRunning()) {
        watcher_->cancel();
        watcher_->waitForFinished();
    }
    loadedOnce_ = true;
    loading_ = true;
    folder_ = settings_.LogFolder;
    progress->setRange(0, 0);
    progress->setVisible(true);
    statusLabel->setText(QStringLiteral("Wetterlog wird gelesen..."));
    const QString folder = folder_;
    const std::vector<RegionalFormats> formats = formats_;
    // Parsing runs on pool threads; the watcher hands the result back to the
    // UI thread by queued signal.
    watcher_->setFuture(QtConcurrent::run([folder, formats](QPromise<LogFolderRead>& promise) {
        promise.setProgressRange(0, 1);
        bool ranged = false;
        LogFolderRead read = readLogFolder(
            folder, formats, std::max(1, QThread::idealThreadCount()),
            [&](int done, int total) {
                if (!ranged) {
                    promise.setProgressRange(0, total);
                    ranged = true;
                }
                promise.setProgressValue(done);
            },
            [&] { return promise.isCanceled(); });
        promise.addResult(std::move(read));
    }));
}

void HistoryWindow::loadFinished()
{
    if (!watcher_->isFinished())
        return;  // a late signal of a read that a newer one replaced
    loading_ = false;
    progress->setVisible(false);
    if (watcher_->isCanceled() || watcher_->future().resultCount() == 0) {
        updateStatus();
        return;
    }
    LogFolderRead read = watcher_->future().takeResult();
    data_ = std::move(read.data);
    offsets_.clear();
    for (const auto& [path, offset] : read.offsets)
        offsets_[path] = offset;

    if (!files_->files().isEmpty())
        files_->removePaths(files_->files());
    if (!files_->directories().isEmpty())
        files_->removePaths(files_->directories());
    if (QDir(folder_).exists())
        files_->addPath(folder_);
    QStringList paths;
    for (const auto& entry : offsets_)
        paths << entry.first;
    if (!paths.isEmpty())
        files_->addPaths(paths);

    followLatest_ = true;
    showSpan(to_ > from_ ? to_ - from_ : Day);
    updateStatus();
    emit loaded();
}

void HistoryWindow::readAppended()
{
    if (loading_)
        return;  // the load in progress reads it
    if (folder_ != settings_.LogFolder) {
        startLoad();
        return;
    }
    const qint64 lastBefore = data_.records.empty() ? 0 : data_.records.back().msecs;
    bool changed = false;
    for (const QString& path : logFilesIn(folder_)) {
        const qint64 size = QFileInfo(path).size();
        auto known = offsets_.find(path);
        const qint64 offset = known == offsets_.end() ? 0 : known->second;
        if (size < offset) {
            startLoad();  // rewritten by hand: read all again
            return;
        }
        if (size == offset)
            continue;
        LogFileChunk chunk = readLogFile(path, offset, formats_);
        offsets_[path] = chunk.endOffset;
        if (known == offsets_.end())
            files_->addPath(path);
        data_.merge(std::move(chunk.data));
        changed = true;
    }
    if (!changed)
        return;
    // While the newest lines are in view, the range moves along with them.
    if (followLatest_ && !data_.records.empty() && to_ >= lastBefore) {
        const qint64 span = to_ - from_;
        const qint64 last = data_.records.back().msecs;
        if (last > to_)
            setRange(last - span, last);
        else
            redraw();
    } else {
        redraw();
    }
    updateStatus();
}

std::pair<qint64, qint64> HistoryWindow::dataSpan() const
{
    if (data_.records.empty())
        return {0, 0};
    return {data_.records.front().msecs, data_.records.back().msecs};
}

void HistoryWindow::showSpan(qint64 span)
{
    const auto [first, last] = dataSpan();
    // The range keeps its end (at first the newest line) and takes the new length.
    qint64 end = to_ > from_ && !followLatest_ ? to_ : last;
    if (data_.records.empty())
        end = QDateTime::currentMSecsSinceEpoch();
    setRange(end - span, end);
    followLatest_ = end >= last;
}

void HistoryWindow::step(int direction)
{
    const qint64 span = to_ - from_;
    if (span <= 0)
        return;
    setRange(from_ + direction * span, to_ + direction * span);
    followLatest_ = to_ >= dataSpan().second;
}

void HistoryWindow::zoomAt(qint64 centre, double factor)
{
    const qint64 span = to_ - from_;
    if (span <= 0)
        return;
    centre = std::clamp(centre, from_, to_);
    const double newSpan = std::max(double(span) * factor, double(10 * Minute));
    const double left = double(centre - from_) / double(span);
    const qint64 from = centre - qint64(newSpan * left);
    setRange(from, from + qint64(newSpan));
    followLatest_ = to_ >= dataSpan().second;
}

void HistoryWindow::setRange(qint64 from, qint64 to)
{
    if (to <= from)
        to = from + Minute;
    from_ = from;
    to_ = to;
    redraw();
}

void HistoryWindow::redraw()
{
    QElapsedTimer timer;
    timer.start();
    redrawing_ = true;
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(from_);
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(to_);
    const qint64 span = to_ - from_;
    const QString format = span <= 2 * Day     ? QStringLiteral("HH:mm")
                           : span <= 40 * Day  ? QStringLiteral("dd.MM. HH:mm")
                           : span <= 800 * Day ? QStringLiteral("dd.MM.")
                                               : QStringLiteral("MM.yyyy");
    // The min and max of every two pixel columns: about one point a pixel,
    // and still every extreme. The charts share their width, so one pass
    // serves them all.
    int pixels = 100;
    for (const Plot& p : plots_)
        pixels = std::max(pixels, int(p.chart->plotArea().width()));
    const auto decimated = decimateMinMaxAll(data_.records, from_, to_, (pixels + 1) / 2);
    for (Plot& p : plots_) {
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        std::vector<QList<QPointF>> lists;
        for (auto& [column, series] : p.series) {
            const std::vector<ChartPoint>& points = decimated[size_t(column)];
            QList<QPointF> list;
            list.reserve(qsizetype(points.size()));
            // Directions are points, not a line: one in two is plenty and
            // halves the markers to draw.
            const size_t stride = column == LogColumn::WindDirection ? 2 : 1;
            for (size_t i = 0; i < points.size(); i += stride) {
                const ChartPoint& pt = points[i];
                list.append(QPointF(double(pt.msecs), double(pt.value)));
                if (column != LogColumn::WindDirection && pt.msecs >= from_ && pt.msecs <= to_) {
                    lo = std::min(lo, pt.value);
                    hi = std::max(hi, pt.value);
                }
            }
            lists.push_back(std::move(list));
        }
        if (lo > hi) {
            lo = 0;
            hi = 1;
        }
        const float pad = std::max(0.5f, (hi - lo) * 0.05f);
        // Every axis change lays out the chart's series again: empty them
        // first, so the points are laid out once, by the replace.
        for (auto& entry : p.series)
            entry.second->clear();
        p.time->setFormat(format);
        p.time->setRange(from, to);
        p.values->setRange(double(lo - pad), double(hi + pad));
        p.values->applyNiceNumbers();
        for (size_t i = 0; i < p.series.size(); ++i)
            p.series[i].second->replace(lists[i]);
    }
    redrawing_ = false;
    lastRedrawMs_ = double(timer.nsecsElapsed()) / 1e6;
    emit redrawn();
}

void HistoryWindow::updateStatus()
{
    QString text;
    if (data_.records.empty())
        text = QStringLiteral("Keine Zeilen im Wetterlog unter %1").arg(QDir::toNativeSeparators(folder_));
    else
        text = QStringLiteral("%1 Zeilen von %2 bis %3")
                   .arg(data_.records.size())
                   .arg(regional_.shortDate(QDateTime::fromMSecsSinceEpoch(data_.records.front().msecs).date()),
                        regional_.shortDate(QDateTime::fromMSecsSinceEpoch(data_.records.back().msecs).date()));
    if (data_.unreadableLines > 0)
        text += QStringLiteral(", %1 Zeilen nicht lesbar").arg(data_.unreadableLines);
    statusLabel->setText(text);
}

QString HistoryWindow::readOut(qint64 msecs) const
{
    const auto& records = data_.records;
    if (records.empty())
        return QString();
    auto it = std::lower_bound(records.begin(), records.end(), msecs,
                               [](const LogRecord& r, qint64 t) { return r.msecs < t; });
    if (it == records.end() || (it != records.begin() && msecs - std::prev(it)->msecs < it->msecs - msecs))
        it = it == records.begin() ? it : std::prev(it);
    const LogRecord& r = *it;
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(r.msecs);
    QStringList parts{regional_.shortDate(when.date()) + QLatin1Char(' ') + regional_.longTime(when.time())};
    for (int c = 0; c < LogColumnCount; ++c) {
        const QString value = logValueText(LogColumn(c), r.values[size_t(c)], regional_);
        parts << logColumnName(LogColumn(c)) + QLatin1Char(' ') +
                     (value.isEmpty() ? QStringLiteral("-") : value + QLatin1Char(' ') + logColumnUnit(LogColumn(c)));
    }
    if (r.trend)
        parts << QStringLiteral("Trend ") + data_.words.value(r.trend);
    if (r.forecast)
        parts << QStringLiteral("Vorhersage ") + data_.words.value(r.forecast);
    return parts.join(QStringLiteral(" · "));
}

void HistoryWindow::pointerAt(qint64 msecs)
{
    readOutLabel->setText(readOut(msecs));
}

namespace {

bool reportFailure(Prompter* prompter, const QString& path)
{
    if (prompter)
        prompter->message(QStringLiteral("%1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(path)),
                          QStringLiteral("Verlauf"));
    return false;
}

}  // namespace

bool HistoryWindow::savePicture(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !grab().save(&file, "PNG") || !file.commit())
        return reportFailure(prompter_, path);
    return true;
}

bool HistoryWindow::saveCsv(const QString& path)
{
    QSaveFile file(path);
    const QStringList lines = logCsvLines(data_, from_, to_, regional_);
    const QByteArray bytes = toWindows1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return reportFailure(prompter_, path);
    return true;
}

void HistoryWindow::askPicture()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Als Bild speichern"),
                                                      QStringLiteral("Verlauf.png"),
                                                      QStringLiteral("PNG-Bilder (*.png)"));
    if (!path.isEmpty())
        savePicture(path);
}

void HistoryWindow::askCsv()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Als CSV speichern"),
                                                      QStringLiteral("Verlauf.csv"),
                                                      QStringLiteral("CSV-Dateien (*.csv)"));
    if (!path.isEmpty())
        saveCsv(path);
}

std::optional<WindowPlace> HistoryWindow::place() const
{
    if (!everShown_)
        return std::nullopt;
    const QRect g = geometry();
    return WindowPlace{g.x(), g.y(), g.width(), g.height()};
}

void HistoryWindow::setPlace(const WindowPlace& place)
{
    setGeometry(place.Left, place.Top, place.Width, place.Height);
    everShown_ = true;  // keep it in the file even when not opened this time
}

#include "history_window.moc"
