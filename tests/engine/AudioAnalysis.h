#pragma once
// Small measurements of synthesised sound for the audio tests: loudness over a stretch, the
// strongest frequency, and how much of the energy lies under a frequency.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace audio_test {

constexpr double kRate = 44100.0;

inline double Rms(const std::vector<float>& x, size_t begin, size_t end) {
  end = std::min(end, x.size());
  if (begin >= end) return 0.0;
  double e = 0.0;
  for (size_t i = begin; i < end; ++i) e += double(x[i]) * x[i];
  return std::sqrt(e / double(end - begin));
}

inline double Peak(const std::vector<float>& x) {
  double p = 0.0;
  for (float s : x) p = std::max(p, double(std::fabs(s)));
  return p;
}

// Power of the Hann-windowed stretch [begin, begin + n) for bins 0..n/2; n is a power of two.
inline std::vector<double> PowerSpectrum(const std::vector<float>& x, size_t begin, size_t n) {
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i) {
    double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n - 1));
    a[i] = begin + i < x.size() ? w * x[begin + i] : 0.0;
  }
  for (size_t i = 1, j = 0; i < n; ++i) {  // bit reversal
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1.0;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  std::vector<double> p(n / 2 + 1);
  for (size_t k = 0; k < p.size(); ++k) p[k] = std::norm(a[k]);
  return p;
}

// The strongest frequency (hertz) in [begin, begin + n).
inline double PeakFrequency(const std::vector<float>& x, size_t begin, size_t n = 8192) {
  std::vector<double> p = PowerSpectrum(x, begin, n);
  size_t best = 1;
  for (size_t k = 1; k < p.size(); ++k)
    if (p[k] > p[best]) best = k;
  return double(best) * kRate / double(n);
}

// Share (0..1) of the whole clip's energy below `hz`, over consecutive windows.
inline double ShareBelow(const std::vector<float>& x, double hz, size_t n = 4096) {
  double below = 0.0, total = 0.0;
  for (size_t begin = 0; begin < x.size(); begin += n) {
    std::vector<double> p = PowerSpectrum(x, begin, n);
    for (size_t k = 0; k < p.size(); ++k) {
      total += p[k];
      if (double(k) * kRate / double(n) < hz) below += p[k];
    }
  }
  return total > 0.0 ? below / total : 0.0;
}

}  // namespace audio_test
