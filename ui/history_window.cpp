#include "ui/history_window.h"

#include "station/weather_words.h"

#include "config/settings.h"
#include "config/settings_file.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/windows1252.h"
#include "history/chart_slices.h"
#include "history/chart_ticks.h"
#include "history/log_display.h"
#include "history/log_export.h"
#include "ui/history/chart_view.h"
#include "ui/history/log_follower.h"
#include "ui/history/statistics_view.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
constexpr qint64 DayMs = 24 * 60 * MinuteMs;
// Up to two months the charts draw the lines themselves; beyond, the days'
// summaries. Up to eight days the rain bars are hours, beyond days.
constexpr qint64 LinesUpTo = 62 * DayMs;
constexpr qint64 RainHoursUpTo = 8 * DayMs;

QColor colourOf(LogColumn c)
{
    switch (c) {
    case LogColumn::OutdoorTemp:
    case LogColumn::OutdoorHumidity:
    case LogColumn::PressureSeaLevel:
    case LogColumn::RainRate:
    case LogColumn::WindSpeed: return QColor(32, 159, 223);
    case LogColumn::IndoorTemp:
    case LogColumn::IndoorHumidity:
    case LogColumn::PressureLocal: return QColor(130, 180, 60);
    case LogColumn::OutdoorDewPoint: return QColor(246, 166, 37);
    case LogColumn::IndoorDewPoint: return QColor(109, 95, 213);
    case LogColumn::WindChill: return QColor(191, 89, 62);
    case LogColumn::WindDirection: return QColor(130, 180, 60);
    }
    return Qt::black;
}

QString seriesName(LogColumn c, const DisplaySettings& units)
{
    return logColumnTitle(c) + QStringLiteral(" (") + shownUnit(c, units) + QLatin1Char(')');
}

struct ChartPlan {
    const char* title;  // German, the chart's object name
    std::vector<LogColumn> columns;  // the first is the one with the band in long ranges
};

const std::vector<ChartPlan>& chartPlans()
{
    using C = LogColumn;
    static const std::vector<ChartPlan> plans{
        {QT_TRANSLATE_NOOP("HistoryWindow", "Temperatur"),
         {C::OutdoorTemp, C::IndoorTemp, C::OutdoorDewPoint, C::IndoorDewPoint, C::WindChill}},
        {QT_TRANSLATE_NOOP("HistoryWindow", "Luftfeuchtigkeit"), {C::OutdoorHumidity, C::IndoorHumidity}},
        {QT_TRANSLATE_NOOP("HistoryWindow", "Luftdruck"), {C::PressureSeaLevel, C::PressureLocal}},
        {QT_TRANSLATE_NOOP("HistoryWindow", "Regen"), {C::RainRate}},
        {QT_TRANSLATE_NOOP("HistoryWindow", "Wind"), {C::WindSpeed, C::WindDirection}},
    };
    return plans;
}

// The smallest and largest value drawn inside the range.
struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

// The room around the values of a quantity: a mb, a degree or a mm/h of
// the station's units in the chosen one.
ValueRoom roomFor(LogQuantity quantity, bool fromZero, const DisplaySettings& units)
{
    ValueRoom room;
    room.fromZero = fromZero;
    room.minHigh = shownSpan(quantity, 1.0, units);
    room.minPad = shownSpan(quantity, 0.5, units);
    room.whole = quantity == LogQuantity::WindSpeed && units.wind == WindUnit::Beaufort;
    return room;
}

template <typename Points>
void extend(Extent& e, const Points& points, qint64 from, qint64 to)
{
    for (const auto& p : points)
        if (p.msecs >= from && p.msecs <= to) {
            if constexpr (requires { p.low; }) {
                e.add(double(p.low));
                e.add(double(p.high));
            } else {
                e.add(double(p.value));
            }
        }
}

bool reportFailure(Prompter& prompter, const QString& path)
{
    prompter.message(QCoreApplication::translate("HistoryWindow", "%1 kann nicht geschrieben werden")
                              .arg(QDir::toNativeSeparators(path)),
                          QCoreApplication::translate("HistoryWindow", "Verlauf"));
    return false;
}

}  // namespace

HistoryWindow::HistoryWindow(const Settings& settings, const RegionalFormats& regional, Prompter& prompter,
                             const Clock& clock, QWidget* parent, const QString& cacheRoot)
    : QWidget(parent, Qt::Window),
      settings_(settings),
      regional_(regional),
      prompter_(prompter),
      clock_(clock),
      cacheRoot_(cacheRoot),
      formats_(logReadingFormats(regional))
{
    setObjectName(QStringLiteral("Verlauf"));
    resize(900, 760);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& text) {
        auto* b = new QPushButton(text, this);
        buttons->addWidget(b);
        return b;
    };
    // The texts in retranslate().
    backButton = button(QString::fromUtf8("◀"));
    dayButton = button(QString());
    weekButton = button(QString());
    monthButton = button(QString());
    yearButton = button(QString());
    allButton = button(QString());
    forwardButton = button(QString::fromUtf8("▶"));
    presets_ = new QButtonGroup(this);
    for (QPushButton* b : {dayButton, weekButton, monthButton, yearButton, allButton}) {
        b->setCheckable(true);
        presets_->addButton(b);
    }
    rangeLabel = new QLabel(this);
    buttons->addSpacing(8);
    buttons->addWidget(rangeLabel);
    buttons->addStretch();
    pictureButton = button(QString());
    csvButton = button(QString());
    layout->addLayout(buttons);

    auto* statusRow = new QHBoxLayout;
    statusLabel = new QLabel(this);
    unreadableButton = new QPushButton(this);
    unreadableButton->setVisible(false);
    progress = new QProgressBar(this);
    progress->setVisible(false);
    statusRow->addWidget(statusLabel);
    statusRow->addWidget(unreadableButton);
    statusRow->addStretch();
    statusRow->addWidget(progress, 1);
    layout->addLayout(statusRow);

    tabs = new QTabWidget(this);
    auto* chartPage = new QWidget(tabs);
    auto* chartLayout = new QVBoxLayout(chartPage);
    chartLayout->setContentsMargins(0, 4, 0, 0);
    chartLayout->setSpacing(2);
    for (const ChartPlan& plan : chartPlans()) {
        auto* view = new HistoryChartView(QString::fromUtf8(plan.title), chartPage);
        chartLayout->addWidget(view, 1);
        charts.push_back(view);
        connect(view, &HistoryChartView::wheelZoom, this, [this](qint64 centre, double factor) {
            autoRange_ = false;
            showRange(range_.zoomed(centre, factor, dataSpan().second));
        });
        connect(view, &HistoryChartView::rangeChosen, this, [this](qint64 from, qint64 to) {
            autoRange_ = false;
            showRange(range_.chosen(from, to, dataSpan().second));
        });
        connect(view, &HistoryChartView::zoomOut, this, [this](qint64 centre) {
            autoRange_ = false;
            showRange(range_.zoomed(centre, 2.0, dataSpan().second));
        });
        connect(view, &HistoryChartView::pointerAt, this, &HistoryWindow::pointerAt);
    }
    tabs->addTab(chartPage, QString());
    statistics = new StatisticsView(tabs);
    tabs->addTab(statistics, QString());
    layout->addWidget(tabs, 1);

    readOutLabel = new QLabel(this);
    readOutLabel->setWordWrap(true);
    readOutLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readOutLabel->setMinimumHeight(readOutLabel->fontMetrics().lineSpacing() * 2);
    layout->addWidget(readOutLabel);

    connect(dayButton, &QPushButton::clicked, this, [this] { preset(RangePreset::Day); });
    connect(weekButton, &QPushButton::clicked, this, [this] { preset(RangePreset::Week); });
    connect(monthButton, &QPushButton::clicked, this, [this] { preset(RangePreset::Month); });
    connect(yearButton, &QPushButton::clicked, this, [this] { preset(RangePreset::Year); });
    connect(allButton, &QPushButton::clicked, this, [this] { preset(RangePreset::All); });
    connect(backButton, &QPushButton::clicked, this, [this] {
        autoRange_ = false;
        showRange(range_.stepped(-1, dataSpan().second));
    });
    connect(forwardButton, &QPushButton::clicked, this, [this] {
        autoRange_ = false;
        showRange(range_.stepped(1, dataSpan().second));
    });
    // The names offered are only suggestions: they follow the language.
    connect(pictureButton, &QPushButton::clicked, this, [this] {
        ask(tr("Als Bild speichern"), tr("Verlauf.png"), tr("PNG-Bilder (*.png)"), &HistoryWindow::savePicture);
    });
    connect(csvButton, &QPushButton::clicked, this, [this] {
        ask(tr("Als CSV speichern"), tr("Verlauf.csv"), tr("CSV-Dateien (*.csv)"), &HistoryWindow::saveCsv);
    });
    connect(statistics->csvButton, &QPushButton::clicked, this, [this] {
        ask(tr("Als CSV speichern"), tr("Statistik.csv"), tr("CSV-Dateien (*.csv)"), &HistoryWindow::saveStatisticsCsv);
    });
    connect(statistics->monthlyButton, &QPushButton::clicked, this, [this] {
        ask(tr("Monatsübersicht speichern"), tr("Monatsübersicht.txt"), tr("Textdateien (*.txt)"),
            &HistoryWindow::saveMonthlySummary);
    });
    connect(statistics->yearlyButton, &QPushButton::clicked, this, [this] {
        ask(tr("Jahresübersicht speichern"), tr("Jahresübersicht.txt"), tr("Textdateien (*.txt)"),
            &HistoryWindow::saveYearlySummary);
    });
    connect(unreadableButton, &QPushButton::clicked, this, &HistoryWindow::showUnreadable);
    connect(tabs, &QTabWidget::currentChanged, this, [this] { updateStatistics(); });

    planWatcher_ = new QFutureWatcher<LogFolderPlan>(this);
    connect(planWatcher_, &QFutureWatcherBase::finished, this, &HistoryWindow::planReady);

    follower_ = new LogFollower(this);
    connect(follower_, &LogFollower::filesChanged, this, &HistoryWindow::filesChanged);
    connect(follower_, &LogFollower::folderChanged, this, &HistoryWindow::folderChanged);
    saveTimer_ = new QTimer(this);
    saveTimer_->setInterval(60 * 60 * 1000);
    connect(saveTimer_, &QTimer::timeout, this, &HistoryWindow::saveCache);
    saveTimer_->start();
    units_ = settings_.Display;
    retranslate();
}

void HistoryWindow::retranslate()
{
    setWindowTitle(tr("Verlauf"));
    backButton->setToolTip(tr("Zurück"));
    forwardButton->setToolTip(tr("Weiter"));
    dayButton->setText(tr("Tag"));
    weekButton->setText(tr("Woche"));
    monthButton->setText(tr("Monat"));
    yearButton->setText(tr("Jahr"));
    allButton->setText(tr("Alles"));
    pictureButton->setText(tr("Als Bild speichern..."));
    csvButton->setText(tr("Als CSV speichern..."));
    unreadableButton->setText(tr("Anzeigen..."));
    unreadableButton->setToolTip(tr("Die nicht lesbaren Zeilen mit Datei und Zeilennummer"));
    progress->setFormat(tr("Wetterlog wird gelesen: %p %"));
    tabs->setTabText(0, tr("Diagramme"));
    tabs->setTabText(1, tr("Statistik"));
    for (size_t i = 0; i < charts.size(); ++i)
        charts[i]->setAccessibleName(tr(chartPlans()[i].title));
    // What was built from words: range, status, charts, table, read-out.
    updateButtons();
    updateStatus();
    rerender();
}

void HistoryWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void HistoryWindow::rerender()
{
    redraw();
    updateStatistics();
    if (pointer_)
        readOutLabel->setText(readOut(*pointer_));
}

HistoryWindow::~HistoryWindow()
{
    stopReading();
    // Whatever was read before closing need not be read again.
    if (store_ && loading_) {
        std::vector<LogFileState> states = std::move(read_);
        for (QFutureWatcher<LogFileResult>* reader : readers_) {
            const QFuture<LogFileResult> future = reader->future();
            for (int i = delivered_[reader]; i < future.resultCount(); ++i)
                if (future.isResultReadyAt(i))
                    states.push_back(future.resultAt(i).state);
        }
        store_->update(std::move(states));
    }
    loading_ = false;
    saveCache();
}

LogStore& HistoryWindow::store()
{
    if (!store_)
        store_ = std::make_unique<LogStore>(settings_.LogFolder, formats_,
                                            logCacheFolder(cacheRoot_.isEmpty() ? defaultLogCacheRoot() : cacheRoot_,
                                                           settings_.LogFolder));
    return *store_;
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
    if (!loadedOnce_ || folderStale_)
        startLoad(true);
}

void HistoryWindow::settingsChanged()
{
    // Other units: what is in memory is drawn again in them.
    if (!(units_ == settings_.Display))
        rerender();
    if (!loadedOnce_ || folder_ == settings_.LogFolder)
        return;
    if (isVisible())
        startLoad(true);
    else
        folderStale_ = true;
}

void HistoryWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    saveCache();
    hide();
}

void HistoryWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (store_)
        redraw();  // slices and ticks follow the width
}

void HistoryWindow::reload()
{
    startLoad(true);
}

void HistoryWindow::saveCache()
{
    if (store_ && store_->hasUnsaved() && !loading_) {
        store_->save();
        removeStaleLogRecords(store_->cacheFolder(), store_->files());
    }
}

void HistoryWindow::startLoad(bool fromIndex)
{
    if (loading_ && !fromIndex) {
        refreshWanted_ = true;
        return;
    }
    stopReading();
    dropReaders();
    loading_ = false;
    if (fromIndex || !store_ || folder_ != settings_.LogFolder) {
        saveCache();
        folder_ = settings_.LogFolder;
        folderStale_ = false;
        store_.reset();
        store();
        fromIndex = true;
        autoRange_ = true;
        follower_->stop();
        statusLabel->setText(tr("Wetterlog wird gelesen..."));
        unreadableButton->setVisible(false);
    } else {
        saveCache();
    }
    loadedOnce_ = true;
    loading_ = true;
    refreshWanted_ = false;
    read_.clear();
    progress->setRange(0, 0);
    progress->setVisible(true);
    const QString folder = folder_;
    const QString cache = store_->cacheFolder();
    const QString key = logReadingFormatsKey(formats_);
    std::optional<std::vector<LogFileState>> known;
    if (!fromIndex)
        known = store_->files();
    // Reading the index and looking at every file's size and time runs off
    // the UI thread too: a log folder on a network drive may be slow.
    planWatcher_->setFuture(QtConcurrent::run([folder, cache, key, known]() {
        return planLogFolder(folder, known ? *known : readLogCacheIndex(cache, folder, key).value_or(
                                                          std::vector<LogFileState>{}));
    }));
}

void HistoryWindow::planReady()
{
    if (!loading_ || planWatcher_->isCanceled() || planWatcher_->future().resultCount() == 0)
        return;
    LogFolderPlan plan = planWatcher_->result();
    // While the changed files are read, what the cache knew of them stays in view.
    std::vector<LogFileState> states = std::move(plan.unchanged);
    QSet<QString> busy;
    for (const LogFileJob& job : plan.jobs) {
        if (job.previous)
            states.push_back(*job.previous);
        busy.insert(QFileInfo(job.path).fileName());
    }
    store_->reset(std::move(states));
    store_->setBusy(busy);
    auto queue = std::make_shared<ReadQueue>();
    queue->jobs = std::move(plan.jobs);
    if (autoRange_)
        placeAtNewest();
    redraw();
    updateStatus();
    if (queue->jobs.empty()) {
        loadFinished();
        return;
    }
    progress->setRange(0, int(queue->jobs.size()));
    progress->setValue(0);
    // A few workers take the files one by one, the newest first, and hand
    // each back as it is read (QtConcurrent::mapped would hand back whole
    // blocks of hundreds of files at once).
    const std::vector<RegionalFormats> formats = formats_;
    const QString cache = store_->cacheFolder();
    const int workers = std::clamp(QThread::idealThreadCount(), 1, int(queue->jobs.size()));
    for (int w = 0; w < workers; ++w) {
        auto* reader = new QFutureWatcher<LogFileResult>(this);
        readers_.push_back(reader);
        delivered_[reader] = 0;
        connect(reader, &QFutureWatcherBase::resultReadyAt, this, [this, reader](int index) {
            // Results come in order; a late signal may find them taken already,
            // or its read replaced by a newer one.
            auto delivered = delivered_.find(reader);
            if (delivered == delivered_.end())
                return;
            for (int& i = delivered->second; i <= index; ++i)
                fileRead(reader->resultAt(i).state);
        });
        connect(reader, &QFutureWatcherBase::finished, this, &HistoryWindow::loadFinished);
        reader->setFuture(QtConcurrent::run([queue, formats, cache](QPromise<LogFileResult>& promise) {
            for (size_t i = queue->next++; i < queue->jobs.size() && !promise.isCanceled(); i = queue->next++)
                promise.addResult(runLogFileJob(queue->jobs[i], formats, cache));
        }));
    }
}

void HistoryWindow::stopReading()
{
    if (planWatcher_->isRunning()) {
        planWatcher_->cancel();
        planWatcher_->waitForFinished();
    }
    for (QFutureWatcher<LogFileResult>* reader : readers_)
        if (reader->isRunning()) {
            reader->cancel();
            reader->waitForFinished();
        }
}

void HistoryWindow::dropReaders()
{
    for (QFutureWatcher<LogFileResult>* reader : readers_)
        reader->deleteLater();
    readers_.clear();
    delivered_.clear();
}

void HistoryWindow::fileRead(const LogFileState& state)
{
    if (!loading_)
        return;
    read_.push_back(state);
    progress->setValue(progress->value() + 1);
    // The results come faster than a timer would ever fire between them:
    // the charts catch up a few times a second, the newest days first.
    if (!catchUp_.isValid() || catchUp_.elapsed() >= 250) {
        store_->update(std::move(read_));
        read_.clear();
        if (autoRange_)
            placeAtNewest();
        redraw();
        updateStatus();
        catchUp_.start();
    }
}

void HistoryWindow::loadFinished()
{
    if (!loading_ || planWatcher_->isRunning())
        return;
    for (QFutureWatcher<LogFileResult>* reader : readers_)
        if (reader->isRunning())
            return;
    // Results whose signals have not come yet.
    for (QFutureWatcher<LogFileResult>* reader : readers_)
        for (int& i = delivered_[reader]; i < reader->future().resultCount(); ++i)
            read_.push_back(reader->resultAt(i).state);
    dropReaders();
    loading_ = false;
    store_->update(std::move(read_));
    read_.clear();
    catchUp_.invalidate();
    progress->setVisible(false);
    saveCache();
    watchNewest();
    if (autoRange_)
        placeAtNewest();
    redraw();
    updateStatus();
    updateStatistics();
    emit loaded();
    if (refreshWanted_)
        startLoad(false);
}

void HistoryWindow::watchNewest()
{
    // The files written to now: the newest one, and the one before it for
    // the last lines of a period that has just ended.
    std::vector<const LogFileState*> files;
    for (const LogFileState& f : store_->files())
        files.push_back(&f);
    std::sort(files.begin(), files.end(), [](auto* a, auto* b) { return a->modified > b->modified; });
    QStringList paths;
    for (size_t i = 0; i < files.size() && i < 2; ++i)
        paths << QDir(folder_).filePath(files[i]->name);
    follower_->watch(folder_, paths);
}

void HistoryWindow::filesChanged(const QStringList& paths)
{
    if (folder_ != settings_.LogFolder) {
        startLoad(true);
        return;
    }
    if (loading_) {
        refreshWanted_ = true;  // the read in progress may have missed it
        return;
    }
    const qint64 lastBefore = dataSpan().second;
    bool appended = false, unknown = false;
    for (const QString& path : paths) {
        const LogStore::Tail tail = store_->readTail(path);
        appended = appended || tail == LogStore::Tail::Appended;
        unknown = unknown || tail == LogStore::Tail::NeedsRead;
    }
    if (appended) {
        const auto [first, last] = dataSpan();
        showRange(range_.following(lastBefore, first, last));
        updateStatus();
    }
    if (unknown)
        startLoad(false);
}

void HistoryWindow::folderChanged()
{
    // New files, or files gone: the plan finds them; another folder is read anew.
    startLoad(folder_ != settings_.LogFolder);
}

std::pair<qint64, qint64> HistoryWindow::dataSpan() const
{
    return store_ ? store_->span() : std::pair<qint64, qint64>{0, 0};
}

void HistoryWindow::placeAtNewest()
{
    const auto [first, last] = dataSpan();
    const RangePreset p = range_.preset == RangePreset::None && range_.span() <= 0 ? RangePreset::Day : range_.preset;
    if (p != RangePreset::None) {
        HistoryRange r = range_;
        r.followLatest = true;
        range_ = r.withPreset(p, first, last, clock_.now().toMSecsSinceEpoch());
    } else {
        range_.to = last;
        range_.from = last - range_.span();
        range_.followLatest = true;
    }
    updateButtons();
}

void HistoryWindow::preset(RangePreset p)
{
    autoRange_ = false;
    const auto [first, last] = dataSpan();
    showRange(range_.withPreset(p, first, last, clock_.now().toMSecsSinceEpoch()));
}

void HistoryWindow::setRange(qint64 from, qint64 to)
{
    autoRange_ = false;
    showRange(range_.chosen(from, to, dataSpan().second));
}

void HistoryWindow::showRange(const HistoryRange& range)
{
    range_ = range;
    updateButtons();
    redraw();
    updateStatistics();
}

void HistoryWindow::updateButtons()
{
    // The button of the range shown is pressed; after a zoom none is.
    QAbstractButton* active = nullptr;
    switch (range_.preset) {
    case RangePreset::Day: active = dayButton; break;
    case RangePreset::Week: active = weekButton; break;
    case RangePreset::Month: active = monthButton; break;
    case RangePreset::Year: active = yearButton; break;
    case RangePreset::All: active = allButton; break;
    case RangePreset::None: break;
    }
    if (active) {
        active->setChecked(true);
    } else {
        presets_->setExclusive(false);
        for (QAbstractButton* b : presets_->buttons())
            b->setChecked(false);
        presets_->setExclusive(true);
    }
    rangeLabel->setText(range_.span() > 0 ? rangeText(range_, regional_) : QString());
}

void HistoryWindow::redraw()
{
    if (!store_)
        return;
    QElapsedTimer timer;
    timer.start();
    units_ = settings_.Display;
    const DisplaySettings& units = units_;
    const qint64 from = range_.from, to = std::max(range_.to, range_.from + 1);
    HistoryChartView* first = charts.front();
    const double width = first->plotArea().width();
    // The min and max of every two pixel columns: about one point a pixel,
    // and still every extreme.
    const int sliceCount = std::max(20, int(width / 2));
    const bool fromDays = to - from > LinesUpTo;
    std::vector<ChartSlice> slices;
    std::vector<RainBar> bars;
    bool hourlyRain = false;
    if (fromDays) {
        slices = sliceDays(store_->days(), from, to, sliceCount);
        bars = rainBars(store_->days(), from, to);
    } else {
        const LogData data = store_->records(from, to);
        slices = sliceRecords(data.records, from, to, sliceCount);
        hourlyRain = to - from <= RainHoursUpTo;
        bars = hourlyRain ? rainBars(data.records, from, to, RainBucket::Hour) : rainBars(store_->days(), from, to);
    }
    const qint64 minSpacing = qint64(double(first->timeLabelWidth()) / std::max(1.0, width) * double(to - from));
    const TimeTicks ticks = timeTicks(from, to, minSpacing, QTimeZone::systemTimeZone(), regional_);
    const int rowHeight = first->fontMetrics().height() * 2;
    const int maxTicks = std::max(3, int(first->plotArea().height()) / std::max(1, rowHeight) + 1);
    auto valueAxis = [&](const Extent& e, const ValueRoom& room) {
        return valueScale(e.low, e.high, maxTicks, room, regional_);
    };

    for (size_t i = 0; i < charts.size(); ++i) {
        const ChartPlan& plan = chartPlans()[i];
        HistoryChartView::Content c;
        Extent left, right;
        const LogColumn main = plan.columns.front();
        const LogQuantity quantity = logQuantity(main);
        // Every value in the chosen units before the scales are made from them.
        auto shown = [&](auto points) {
            toShownUnit(points, quantity, units);
            return points;
        };
        if (main == LogColumn::WindSpeed) {
            // Speed and gusts as lines, the direction as points on its own axis.
            HistoryChartView::Line gusts{tr("Böen (%1)").arg(shownUnit(quantity, units)), QColor(230, 150, 60),
                                         shown(maxPoints(slices, main))};
            HistoryChartView::Line speed{seriesName(main, units), colourOf(main), shown(meanPoints(slices, main))};
            extend(left, gusts.points, from, to);
            extend(left, speed.points, from, to);
            c.lines = {std::move(speed), std::move(gusts)};
            c.dots.push_back({seriesName(LogColumn::WindDirection, units), colourOf(LogColumn::WindDirection),
                              directionPoints(slices), HistoryChartView::Axis::Right});
            c.left = valueAxis(left, roomFor(quantity, true, units));
            c.right.min = 0;
            c.right.max = 360;
            for (int degrees = 0; degrees <= 360; degrees += 90)
                c.right.ticks.emplace_back(degrees, shownCompassPoint(float(degrees)));
        } else if (main == LogColumn::RainRate) {
            HistoryChartView::Line rate{seriesName(main, units), colourOf(main),
                                        shown(fromDays ? maxPoints(slices, main) : minMaxPoints(slices, main))};
            extend(left, rate.points, from, to);
            c.lines.push_back(std::move(rate));
            toShownUnit(bars, units);
            for (const RainBar& b : bars)
                if (b.to > from && b.from <= to)
                    right.add(b.mm);
            const QString amount = shownUnit(LogQuantity::Rain, units);
            c.bars.push_back({hourlyRain ? tr("Regen je Stunde (%1)").arg(amount) : tr("Regen je Tag (%1)").arg(amount),
                              QColor(90, 110, 200), std::move(bars), HistoryChartView::Axis::Right});
            c.left = valueAxis(left, roomFor(quantity, true, units));
            c.right = valueAxis(right, roomFor(LogQuantity::Rain, true, units));
        } else {
            if (fromDays) {
                HistoryChartView::Band band{colourOf(main), shown(bandPoints(slices, main))};
                extend(left, band.points, from, to);
                c.bands.push_back(std::move(band));
            }
            for (LogColumn column : plan.columns) {
                HistoryChartView::Line line{
                    seriesName(column, units), colourOf(column),
                    shown(fromDays ? meanPoints(slices, column) : minMaxPoints(slices, column))};
                extend(left, line.points, from, to);
                c.lines.push_back(std::move(line));
            }
            c.left = valueAxis(left, roomFor(quantity, false, units));
        }
        charts[i]->setTimeRange(from, to, ticks.ticks);
        charts[i]->setContent(std::move(c));
    }
    lastRedrawMs_ = double(timer.nsecsElapsed()) / 1e6;
    emit redrawn();
}

void HistoryWindow::updateStatistics()
{
    if (!store_ || tabs->currentWidget() != statistics)
        return;
    const SummaryPeriod period = statisticsPeriod(range_.from, range_.to);
    const std::vector<LogSummary> rows = summariesIn(store_->days(), range_.from, range_.to, period);
    const QString what = period == SummaryPeriod::Day ? tr("Tageswerte") : tr("Monatswerte");
    statistics->setTable(what + QStringLiteral(" (") + rangeText(range_, regional_) + QLatin1Char(')'),
                         statisticsTable(rows, period, regional_, settings_.Display, TableWords::Screen));
}

void HistoryWindow::updateStatus()
{
    if (!store_)
        return;
    QString text;
    const auto [first, last] = dataSpan();
    if (store_->empty())
        text = loading_ ? tr("Wetterlog wird gelesen...")
                        : tr("Keine Zeilen im Wetterlog unter %1").arg(QDir::toNativeSeparators(folder_));
    else
        text = tr("%1 Zeilen von %2 bis %3")
                   .arg(store_->lineCount())
                   .arg(regional_.shortDate(QDateTime::fromMSecsSinceEpoch(first).date()),
                        regional_.shortDate(QDateTime::fromMSecsSinceEpoch(last).date()));
    const qint64 unreadable = store_->unreadableCount();
    if (unreadable == 1)
        text += tr(", 1 Zeile nicht lesbar");
    else if (unreadable > 1)
        text += tr(", %1 Zeilen nicht lesbar").arg(unreadable);
    statusLabel->setText(text);
    unreadableButton->setVisible(unreadable > 0);
}

QString HistoryWindow::readOut(qint64 msecs)
{
    if (!store_)
        return QString();
    const LogData nearest = store_->nearest(msecs);
    if (nearest.records.empty())
        return QString();
    const LogRecord& r = nearest.records.front();
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(r.msecs);
    QStringList parts{regional_.shortDate(when.date()) + QLatin1Char(' ') + regional_.longTime(when.time())};
    const DisplaySettings& units = settings_.Display;
    for (int c = 0; c < LogColumnCount; ++c) {
        const LogColumn column = LogColumn(c);
        const QString value = shownValueText(column, r.values[size_t(c)], units, regional_);
        parts << logColumnTitle(column) + QLatin1Char(' ') +
                     (value.isEmpty() ? QStringLiteral("-") : value + QLatin1Char(' ') + shownUnit(column, units));
    }
    if (r.trend)
        parts << tr("Trend %1").arg(ShownWeatherWord(nearest.words.value(r.trend)));
    if (r.forecast)
        parts << tr("Vorhersage %1").arg(ShownWeatherWord(nearest.words.value(r.forecast)));
    return parts.join(QStringLiteral(" · "));
}

void HistoryWindow::pointerAt(qint64 msecs)
{
    pointer_ = msecs;
    readOutLabel->setText(readOut(msecs));
}

bool HistoryWindow::savePicture(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !grab().save(&file, "PNG") || !file.commit())
        return reportFailure(prompter_, path);
    return true;
}

bool HistoryWindow::saveCsv(const QString& path)
{
    // A file at a time: "Alles" of many years is more than memory should hold.
    QSaveFile file(path);
    // German names as every file of the program has, the values in the units
    // the window shows.
    const DisplaySettings& units = settings_.Display;
    bool ok = file.open(QIODevice::WriteOnly) && file.write(textFileBytes({logCsvHeading(units)})) >= 0;
    if (ok && store_)
        store_->forEachFile(range_.from, range_.to, [&](const LogData& piece) {
            QStringList lines;
            lines.reserve(qsizetype(piece.records.size()));
            for (const LogRecord& r : piece.records)
                lines << logCsvLine(r, piece.words, regional_, units);
            const QByteArray bytes = textFileBytes(lines);
            ok = file.write(bytes) == bytes.size();
            return ok;
        });
    if (!ok || !file.commit())
        return reportFailure(prompter_, path);
    return true;
}

bool HistoryWindow::writeLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    const QByteArray bytes = textFileBytes(lines);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return reportFailure(prompter_, path);
    return true;
}

bool HistoryWindow::saveStatisticsCsv(const QString& path)
{
    const SummaryPeriod period = statisticsPeriod(range_.from, range_.to);
    const std::vector<LogSummary> rows =
        store_ ? summariesIn(store_->days(), range_.from, range_.to, period) : std::vector<LogSummary>{};
    return writeLines(path, statisticsCsvLines(statisticsTable(rows, period, regional_, settings_.Display)));
}

bool HistoryWindow::saveMonthlySummary(const QString& path)
{
    QStringList lines;
    if (store_) {
        const QDate first = QDateTime::fromMSecsSinceEpoch(range_.from).date();
        const QDate last = QDateTime::fromMSecsSinceEpoch(range_.to).date();
        for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
            if (!lines.isEmpty())
                lines << QString() << QString();
            lines << monthlyClimateSummary(store_->days(), m.year(), m.month(), regional_);
        }
    }
    return writeLines(path, lines);
}

bool HistoryWindow::saveYearlySummary(const QString& path)
{
    QStringList lines;
    if (store_) {
        const int first = QDateTime::fromMSecsSinceEpoch(range_.from).date().year();
        const int last = QDateTime::fromMSecsSinceEpoch(range_.to).date().year();
        for (int year = first; year <= last; ++year) {
            if (!lines.isEmpty())
                lines << QString() << QString();
            lines << yearlyClimateSummary(store_->days(), year, regional_);
        }
    }
    return writeLines(path, lines);
}

void HistoryWindow::ask(const QString& title, const QString& name, const QString& filter,
                        bool (HistoryWindow::*save)(const QString&))
{
    const QString path = QFileDialog::getSaveFileName(this, title, name, filter);
    if (!path.isEmpty())
        (this->*save)(path);
}

QStringList HistoryWindow::unreadableLineTexts()
{
    QStringList out;
    if (!store_)
        return out;
    const std::vector<LogStore::UnreadableLine> lines = store_->unreadableLines();
    QString current;
    QList<QByteArray> content;
    for (const LogStore::UnreadableLine& u : lines) {
        if (u.file != current) {
            // The text of the lines, read again for the list; a file is short.
            current = u.file;
            QFile file(QDir(folder_).filePath(u.file));
            content = file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>{};
        }
        QString text = u.line - 1 < content.size()
                           ? fromWindows1252(content[u.line - 1]).trimmed().left(80)
                           : QString();
        out << tr("%1, Zeile %2: %3").arg(u.file).arg(u.line).arg(text);
    }
    const qint64 more = store_->unreadableCount() - qint64(lines.size());
    if (more > 0)
        out << tr("… und %1 weitere").arg(more);
    return out;
}

void HistoryWindow::showUnreadable()
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Nicht lesbare Zeilen"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(tr("Diese Zeilen des Wetterlogs sind keine Datenzeilen:"), &dialog));
    auto* list = new QListWidget(&dialog);
    list->addItems(unreadableLineTexts());
    layout->addWidget(list);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(box);
    dialog.resize(600, 320);
    dialog.exec();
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
