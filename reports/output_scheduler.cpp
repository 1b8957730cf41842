#include "reports/output_scheduler.h"

#include "config/settings_store.h"
#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "reports/output.h"

OutputScheduler::OutputScheduler(SettingsStore& settings, Prompter& prompter, std::function<bool()> timedMayRun,
                                 TimerFactory* timers, QObject* parent)
    : QObject(parent), settings_(settings), prompter_(prompter), timedMayRun_(std::move(timedMayRun)), timers_(timers)
{
    connect(&settings_, &SettingsStore::changed, this, &OutputScheduler::followSettings);
}

OutputScheduler::~OutputScheduler() = default;

void OutputScheduler::add(Output& output)
{
    const Output::When when = output.when();
    Entry entry{&output, nullptr, when.whileActive};
    if (when.period) {
        const int period = settings_.values().*when.period;
        const QString name = QString::fromLatin1(when.timerName);
        entry.timer = timers_ ? timers_->make(name, period, runsNow(entry))
                              : std::make_unique<PeriodicTimer>(period, runsNow(entry));
        connect(entry.timer.get(), &PeriodicTimer::timeout, this, [this, &output] { timerFired(output); });
    }
    entries_.push_back(std::move(entry));
}

void OutputScheduler::followSettings()
{
    // Setting the period a timer already has leaves its count alone.
    for (const Entry& e : entries_)
        if (e.timer)
            e.timer->setInterval(settings_.values().*(e.output->when().period));
}

void OutputScheduler::setActive(bool on)
{
    active_ = on;
    for (const Entry& e : entries_)
        if (e.timer && e.whileActive)
            e.timer->setEnabled(on);
}

// Timer handlers never wait on a message box (see Prompter): the poll and
// the other outputs go on while a box waits for an answer. The timed outputs
// skip without a word while there is nothing (new) to write.
void OutputScheduler::timerFired(Output& output)
{
    Prompter::TimerHandlerScope scope(&prompter_);
    if (timedMayRun_())
        output.run();
}

void OutputScheduler::minuteTick()
{
    for (const Entry& e : entries_)
        if (e.output->when().minuteTick && runsNow(e) && timedMayRun_())
            e.output->run();
}

void OutputScheduler::goodGroup()
{
    for (const Entry& e : entries_)
        if (e.output->when().goodGroup)
            e.output->run();
}

void OutputScheduler::polled()
{
    for (const Entry& e : entries_)
        if (e.output->when().poll)
            e.output->polled();
}

void OutputScheduler::RunAutoOutputs()
{
    for (const Entry& e : entries_)
        if (e.output->atActivation(settings_.values()))
            e.output->activated();
}

PeriodicTimer* OutputScheduler::timerOf(const Output& output) const
{
    for (const Entry& e : entries_)
        if (e.output == &output)
            return e.timer.get();
    return nullptr;
}
