/*
 * Median and nearest-rank percentile, each sorting its own copy of the samples and returning 0
 * when there are none.
 */
#pragma once
// The statistics the figures are taken with.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace zvbench {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The nearest-rank percentile.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // With 7 samples, p=99 gives rank ceil(6.93)=7, the largest; p=0 gives rank 0, clamped to 1, the
  // smallest.
  const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

}  // namespace zvbench
