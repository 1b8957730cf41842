#pragma once

#include "reports/weather_log_reader.h"

#include <QFutureWatcher>
#include <QWidget>
#include <map>
#include <optional>

class QChart;
class QChartView;
class QDateTimeAxis;
class QFileSystemWatcher;
class QLabel;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QScatterSeries;
class QTimer;
class QValueAxis;
class QXYSeries;
class HistoryChartView;
class Prompter;
struct Settings;
struct WindowPlace;

// The window "Verlauf": the weather log as charts over one shared time axis.
// The log folder is read off the UI thread; appended lines follow while the
// window is open.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    // `prompter` (may be none) reports a picture or table that cannot be written.
    HistoryWindow(const Settings& settings, const RegionalFormats& regional, Prompter* prompter = nullptr,
                  QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Opens the window, reading the log folder at the first show.
    void open();
    // Reads the whole folder again (the folder setting may have changed).
    void reload();

    // The place kept in "wolke.ini"; empty while the window was never shown.
    std::optional<WindowPlace> place() const;
    void setPlace(const WindowPlace& place);

    // The time range shown, milliseconds since the epoch.
    qint64 rangeFrom() const { return from_; }
    qint64 rangeTo() const { return to_; }
    void setRange(qint64 from, qint64 to);
    // Whole range of the data, or [0, 0] when there is none.
    std::pair<qint64, qint64> dataSpan() const;

    const LogData& data() const { return data_; }
    // True from the start of a read until its result is shown.
    bool loading() const;
    // The read-out text for a moment (the record nearest to it).
    QString readOut(qint64 msecs) const;

    // Files the window writes; the dialogs ask for the names. A failure is
    // reported through the prompter and gives false.
    bool savePicture(const QString& path);
    bool saveCsv(const QString& path);

    // Controls, named for tests.
    QPushButton* dayButton = nullptr;    // "Tag"
    QPushButton* weekButton = nullptr;   // "Woche"
    QPushButton* monthButton = nullptr;  // "Monat"
    QPushButton* yearButton = nullptr;   // "Jahr"
    QPushButton* allButton = nullptr;    // "Alles"
    QPushButton* backButton = nullptr;
    QPushButton* forwardButton = nullptr;
    QPushButton* pictureButton = nullptr;  // "Als Bild speichern..."
    QPushButton* csvButton = nullptr;      // "Als CSV speichern..."
    QLabel* statusLabel = nullptr;         // line count, unreadable lines
    QLabel* readOutLabel = nullptr;
    QProgressBar* progress = nullptr;

    // How long the last redraw took, in milliseconds.
    double lastRedrawMs() const { return lastRedrawMs_; }

signals:
    void loaded();
    void redrawn();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Plot {
        QChart* chart = nullptr;
        HistoryChartView* view = nullptr;
        QDateTimeAxis* time = nullptr;
        QValueAxis* values = nullptr;
        QValueAxis* directions = nullptr;  // the wind chart's second axis
        std::vector<std::pair<LogColumn, QXYSeries*>> series;
    };
    void buildCharts();
    Plot& addPlot(const QString& title, std::initializer_list<LogColumn> columns, bool directionPoints = false);
    void startLoad();
    void loadFinished();
    void readAppended();
    void showSpan(qint64 span);
    void step(int direction);
    void zoomAt(qint64 centre, double factor);
    void redraw();
    void updateStatus();
    void pointerAt(qint64 msecs);
    void askPicture();
    void askCsv();

    const Settings& settings_;
    const RegionalFormats& regional_;
    Prompter* prompter_;
    std::vector<RegionalFormats> formats_;
    QString folder_;
    LogData data_;
    std::map<QString, qint64> offsets_;
    QFutureWatcher<LogFolderRead>* watcher_ = nullptr;
    QFileSystemWatcher* files_ = nullptr;
    QTimer* appendDelay_ = nullptr;
    std::vector<Plot> plots_;
    qint64 from_ = 0;
    qint64 to_ = 0;
    bool followLatest_ = true;  // the range moves with new lines while it shows the newest
    bool redrawing_ = false;
    bool everShown_ = false;
    bool loadedOnce_ = false;
    bool loading_ = false;  // from the start of a read until its result is in the window
    double lastRedrawMs_ = 0;
};
