/*
 * Sorts its own copy of a series to read the median and 95th percentile by position.
 */
#include "statistics.h"

#include <algorithm>
#include <cmath>

Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    Spread spread;
    spread.median = n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    // Ten values give ceil(9.5) - 1 = 9, the last index.
    spread.p95 = values[size_t(std::ceil(0.95 * double(n))) - 1];
    return spread;
}
