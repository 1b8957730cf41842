#pragma once

// Small helpers the benchmarks share: a monotonic clock in milliseconds and
// the figures they print.
#include <QString>

#include <algorithm>
#include <chrono>
#include <vector>

inline double monotonicMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

inline QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// "12..40 ms": the smallest and largest of the samples.
inline QString spread(const std::vector<double>& v)
{
    if (v.empty())
        return QStringLiteral("none");
    return fixed(*std::min_element(v.begin(), v.end()), 0) + QStringLiteral("..") +
           fixed(*std::max_element(v.begin(), v.end()), 0) + QStringLiteral(" ms");
}
