#pragma once

class Clock;
class Prompter;
struct ProgramPlaces;
struct RegionalFormats;
struct Settings;
struct StationReadings;

// What an output may use: the readings, its settings, the program's places,
// the prompter for its failures, the clock and the regional formats.
struct OutputContext {
    const StationReadings& readings;
    const Settings& settings;
    const ProgramPlaces& places;
    Prompter& prompter;
    const Clock& clock;
    const RegionalFormats& regional;
};

// One output of the station's values (a file, a broker, a network). It says
// when it runs and what it does then; the output scheduler
// (reports/output_scheduler.h) keeps its timer, follows the link's
// activation and skips its timed runs while there is nothing (new) to send.
// An output holds only what it needs (the readings or the snapshot, the
// clock, the prompter, its settings), never the whole station.
class Output {
public:
    virtual ~Output() = default;

    struct When {
        // A period from the settings, in ms (0 never fires); none: no timer.
        int Settings::*period = nullptr;
        const char* timerName = nullptr;  // its handler's name ("readtimer")
        bool minuteTick = false;
        // Every good group, whatever the line did before it (no skip rule).
        bool goodGroup = false;
        // Every tick of the poll, also while the link is off.
        bool poll = false;
        // Its period and minute tick count only while the link is active.
        bool whileActive = false;
    };
    virtual When when() const = 0;

    // Once after each activation, when every kind of group is in: whether
    // the settings want this output then, and what it writes then.
    virtual bool atActivation(const Settings&) const { return false; }
    virtual void activated() { run(); }

    // Its step when its period, minute tick or good group comes; also what
    // a "JETZT ..." command asks of it.
    virtual void run() = 0;
    // Its step at the poll's tick (When::poll).
    virtual void polled() {}
};
