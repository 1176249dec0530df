#pragma once
// Name <-> value helpers shared by the game's enumerations, whose values run 0..N-1 and whose
// names appear in saved keys and configuration files, so both directions must be exact.
#include <array>
#include <optional>
#include <string_view>

namespace enumtext {

/// The name of `value`, or "" when it lies outside the table.
template <class E, std::size_t N>
constexpr std::string_view Name(E value, const std::array<std::string_view, N>& names) {
  const auto i = static_cast<long long>(value);
  return (i >= 0 && i < static_cast<long long>(N)) ? names[static_cast<std::size_t>(i)] : std::string_view{};
}

/// The value called exactly `name` (case matters, as in stored keys), or nullopt.
template <class E, std::size_t N>
constexpr std::optional<E> FromName(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

/// The value stored as the integer `value`, or nullopt when no value has that number.
template <class E, std::size_t N>
constexpr std::optional<E> FromInt(long long value, const std::array<std::string_view, N>&) {
  if (value < 0 || value >= static_cast<long long>(N)) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace enumtext
