#pragma once
// The median of some timings: what the benchmark reports, as noise on a
// shared machine lies mostly on one side.

#include <algorithm>
#include <vector>

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
