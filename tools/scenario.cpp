/*
 * Turns "Field=value" text into a list of table rows with checked numbers, which can later be
 * written over a StationReadings. loadScenario reads the file and passes its text to
 * parseScenario, which looks up each name, parses the number and checks it against the row's
 * range. Because this happens while parsing, apply can call the setters without further checks.
 */
#include "tools/scenario.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Carriage returns count as blanks, so files with CRLF line ends parse the same. A text of blanks
// alone gives an empty view.
std::string_view trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The whole text must be a number: "12x" fails because from_chars stops before the x.
bool parseNumber(std::string_view text, bool isFlag, int64_t& value)
{
    if (isFlag && (text == "true" || text == "false")) {
        value = text == "true" ? 1 : 0;
        return true;
    }
    // from_chars does not accept a leading plus sign, so it is dropped first and "+5" reads as 5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The program's own values: the station never sends them.
bool isProgramValue(std::string_view name)
{
    return name == "WindMaxThisMinute" || name.starts_with("WindMaxLastMinutes") ||
           name.starts_with("GroupReceived");
}

} // namespace

// Values are written in file order, so when a field is named twice the later line wins.
void Scenario::apply(StationReadings& r) const
{
    for (const Value& v : values)
        v.field->set(r, v.value);
}

bool Scenario::fixes(std::string_view name) const
{
    for (const Value& v : values)
        if (v.field->name == name)
            return true;
    return false;
}

bool parseScenario(std::string_view text, std::string_view sourceName, Scenario& out, std::string& error)
{
    // Collected apart from `out`, which keeps its former content when a line is bad.
    Scenario result;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        // A last line without a newline leaves nothing to read and ends the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNumber;

        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#')
            continue;

        // GCC 12 warns falsely on chains of std::string +; a stream avoids them.
        std::ostringstream why;
        // Reads `why` when called, so the message has to be streamed in first; the returns below
        // do so with the comma operator and pass on the false.
        auto fail = [&] {
            std::ostringstream s;
            s << sourceName << ':' << lineNumber << ": " << why.str() << " in \"" << line << '"';
            error = s.str();
            return false;
        };

        const auto eq = line.find('=');
        if (eq == std::string_view::npos)
            return why << "expected Field=value", fail();
        const std::string_view name = trim(line.substr(0, eq));
        const std::string_view valueText = trim(line.substr(eq + 1));

        const ReadingField* field = findReadingField(name);
        if (!field) {
            if (isProgramValue(name))
                why << '"' << name << "\" is kept by the program, the station does not send it";
            else
                why << "unknown field \"" << name << '"';
            return fail();
        }
        int64_t value = 0;
        if (!parseNumber(valueText, field->min == 0 && field->max == 1, value))
            return why << '"' << valueText << "\" is not a number", fail();
        // Keeps the setter's narrowing cast from changing the number.
        if (value < field->min || value > field->max)
            return why << "value out of range " << field->min << ".." << field->max, fail();
        result.values.push_back({field, value});
    }
    out = std::move(result);
    return true;
}

bool loadScenario(const std::string& path, Scenario& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // The temporary string may go after this call, since a Scenario keeps only row pointers and
    // numbers. An empty file gives an empty scenario and succeeds.
    return parseScenario(content.str(), path, out, error);
}
