#pragma once

#include "reports/display_texts.h"

#include <array>
#include <optional>
#include <vector>

// The texts a person reads of the current values, by quantity, in the
// language of the installed catalogue and the chosen units, without any
// widget. A view keeps one (the main window copies its fields into its
// controls; the alarm list and the wind rose read it too). It remembers what
// the last refresh wrote: a field a refresh leaves alone (an invalid stamp)
// keeps its text, and one no refresh has written shows its first text.
class ShownTexts {
public:
    // Reads `readings` at each refresh; the record outlives it.
    explicit ShownTexts(const StationReadings& readings);

    // Builds every text and bar anew and returns the steps in panel order,
    // for a view to apply: the trend step carries its text (prefix and
    // word) only when the word shown changes, so its picture is loaded only
    // then. `now` stands in for the station clock while it is absent.
    std::vector<DisplayTexts::Step> refresh(const RegionalFormats& formats, const QDateTime& now,
                                            const DisplaySettings& units = {});

    // What the last refreshes wrote into the field, or nothing yet.
    const std::optional<QString>& written(ShownField field) const { return texts_[size_t(field)]; }
    // What the field shows: the refresh's text, else its first text.
    QString text(ShownField field) const;
    int barValue(ShownBar bar) const { return bars_[size_t(bar)]; }
    // The wind rose marks the current direction, whenever it is asked.
    int windDirection() const { return readings_.WindDirection; }

    // The text a field shows until a refresh writes it, in the current
    // language: a word, or (clock and date) a sample value.
    static QString firstText(ShownField field);
    static bool firstTextIsSample(ShownField field);

private:
    const StationReadings& readings_;
    std::array<std::optional<QString>, ShownFieldCount> texts_;
    std::array<int, ShownBarCount> bars_{};
};
