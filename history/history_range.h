#pragma once

#include "platform/regional_formats.h"

#include <QString>
#include <tuple>
#include <utility>

// The time range the history shows and how the buttons, the mouse wheel
// and new lines move it. Pure values: the window keeps one and replaces it.

// The calendar's periods (a day from midnight to midnight, a week from
// Monday, a calendar month and year, in local time), the rolling ones that
// end where the range shown ends, and the whole log.
enum class RangePreset {
    None,
    Day,
    Week,
    Month,
    Year,
    Last24Hours,
    Last7Days,
    Last31Days,
    Last366Days,
    All
};

bool isCalendarPeriod(RangePreset preset);
// The length of a rolling range; 0 for the others.
qint64 presetSpan(RangePreset preset);
// "Tag", "Woche", "Monat", "Jahr", "Letzte 24 Stunden", …, "Alles" in the
// language of the windows; empty for none.
QString presetName(RangePreset preset);
// The calendar period of `preset` holding `msecs`: from its first
// millisecond to its last (the next period's start less one).
std::pair<qint64, qint64> calendarPeriod(RangePreset preset, qint64 msecs);

struct HistoryRange {
    qint64 from = 0;
    qint64 to = 0;
    // The range shows the newest line and moves along with new ones.
    bool followLatest = true;
    // The button whose range this is, while it is (a step keeps it, a zoom does not).
    RangePreset preset = RangePreset::None;

    static constexpr qint64 MinimumSpan = 10 * 60 * 1000;

    qint64 span() const { return to - from; }
    bool operator==(const HistoryRange&) const = default;

    // A button: "Alles" shows the log from its first to its last line; the
    // others take the end of the range shown (the newest line while the range
    // follows it, `now` when the log is empty): a calendar period the one
    // holding it, a rolling range its length up to it.
    HistoryRange withPreset(RangePreset p, qint64 dataFirst, qint64 dataLast, qint64 now) const;
    // One range back (-1) or on (+1): a calendar period by its unit.
    HistoryRange stepped(int direction, qint64 dataLast) const;
    // "Gehe zu...": the calendar period (of the kind shown, else the day)
    // holding `msecs`.
    HistoryRange goneTo(qint64 msecs, qint64 dataLast) const;
    // The span times `factor` (at least MinimumSpan) with `centre` staying
    // where it is on the axis.
    HistoryRange zoomed(qint64 centre, double factor, qint64 dataLast) const;
    // A range chosen by hand (a dragged rectangle).
    HistoryRange chosen(qint64 newFrom, qint64 newTo, qint64 dataLast) const;
    // After new lines: a range that follows the log moves so the newest line
    // (`dataLast`) stays at its end ("Alles" grows instead); `lastBefore` is
    // the newest line before them.
    HistoryRange following(qint64 lastBefore, qint64 dataFirst, qint64 dataLast) const;
};

// What the window says about the range: "Tag: 03.01.2027", "Woche:
// 28.12.2026 bis 03.01.2027", "Monat: Januar 2027", "Jahr: 2027", "Letzte 7
// Tage: 07.12.2026 00:00 bis 14.12.2026 00:00", "Ausschnitt: …" for a range
// of no button; in the language of the windows.
QString rangeText(const HistoryRange& range, const RegionalFormats& regional);
