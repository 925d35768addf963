#pragma once

#include <vector>

struct Spread {
    double median = 0.0;
    double p95 = 0.0; // nearest rank: at least 95 % of the values are at most this
};

// The spread of a series; all zero for an empty one.
Spread spreadOf(std::vector<double> values);
