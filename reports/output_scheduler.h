#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class Output;
class PeriodicTimer;
class Prompter;
class SettingsStore;
class TimerFactory;

// When each output runs (reports/output.h says how an output tells it): it
// owns a timer per period from the settings and follows a changed period
// (an unchanged one keeps its count), runs the minute tick's, the good
// groups' and the poll's outputs when the core says so, switches the
// outputs that run "only while active" with the link, and runs the
// activation's outputs in the order they were added. Each output reports
// its own failure, so a failed file never stops the next one.
class OutputScheduler : public QObject {
    Q_OBJECT
public:
    // `timedMayRun` is asked before each timed run (period, minute tick):
    // false skips it silently (nothing new from the station to write).
    // `timers` makes the outputs' timers (none: the real ones).
    OutputScheduler(SettingsStore& settings, Prompter& prompter, std::function<bool()> timedMayRun,
                    TimerFactory* timers = nullptr, QObject* parent = nullptr);
    ~OutputScheduler() override;

    // An output that lives at least as long as the scheduler.
    void add(Output& output);

    // The link went on or off.
    void setActive(bool on);
    bool active() const { return active_; }

    // minutencountTimer's part for the outputs.
    void minuteTick();
    void goodGroup();
    void polled();
    // After activation, once every kind of group is in: what the settings
    // choose, in the order the outputs were added.
    void RunAutoOutputs();

    // The timer of an output with a period (none otherwise): its period and
    // whether it counts, for the window's tests and the benchmarks.
    PeriodicTimer* timerOf(const Output& output) const;

private:
    struct Entry {
        Output* output;
        std::unique_ptr<PeriodicTimer> timer;
        bool whileActive;
    };
    void followSettings();
    void timerFired(Output& output);
    bool runsNow(const Entry& entry) const { return !entry.whileActive || active_; }

    SettingsStore& settings_;
    Prompter& prompter_;
    std::function<bool()> timedMayRun_;
    TimerFactory* timers_;
    std::vector<Entry> entries_;
    bool active_ = false;
};
