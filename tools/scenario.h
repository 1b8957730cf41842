#pragma once

#include "tools/reading_fields.h"

#include <string>
#include <string_view>
#include <vector>

// Fixed values for the simulator, one "Field=value" a line, e.g.
//   OutdoorTemp=40
//   OutdoorTempPositive=0
//   Clock.Day=5
// Blank lines and lines starting with '#' are skipped. Flags take 0/1 or
// true/false. Names are those of reading_fields.h.
struct Scenario {
    struct Value {
        const ReadingField* field;
        int64_t value;
    };
    std::vector<Value> values;

    // Writes every fixed value over the simulated ones.
    void apply(StationReadings& r) const;
    bool fixes(std::string_view name) const;
};

// Parses `text`; on a bad line returns false with `error` naming the source
// and the line, e.g. "calm.txt:3: unknown field \"Foo\" in \"Foo=1\"".
bool parseScenario(std::string_view text, std::string_view sourceName, Scenario& out, std::string& error);
// Reads and parses a file; a missing file is an error too.
bool loadScenario(const std::string& path, Scenario& out, std::string& error);
