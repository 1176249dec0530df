#pragma once
// Where things are on the battlefield as the view draws it, world units: the lane units walk
// on, the field's width, and the camera's height. The battle itself places units between
// GameConstant::MIN_Y and MAX_Y; the lane's edges sit a little outside that.
#include <cstdint>

struct FieldLayout {
  /// The lane's back edge (the horizon of the ground) and its front edge.
  static constexpr float kLaneBack = 1.5f;
  static constexpr float kLaneFront = -4.5f;
  /// The lighter, trodden strip along the middle of the lane.
  static constexpr float kStripBack = -0.2f;
  static constexpr float kStripFront = -3.2f;
  /// The field's x range (its centre 16, half width 26.67).
  static constexpr float kLeft = 16.f - 26.6667f;
  static constexpr float kRight = 16.f + 26.6667f;
  /// Height of the camera's centre: the lane's front sits just above the purchase row.
  static constexpr float kCameraY = -1.0f;

  /// A well-mixed 32-bit hash of two integers: the same cell always scatters the same things.
  static constexpr uint32_t Hash(int32_t a, int32_t b, uint32_t salt = 0) {
    uint32_t h = uint32_t(a) * 0x8DA6B343u ^ uint32_t(b) * 0xD8163841u ^ (salt + 0x9E3779B9u) * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
  }
  /// The hash as a number in [0, 1).
  static constexpr float Unit(uint32_t h) { return float(h >> 8) / 16777216.f; }
  /// Another number in [0, 1) from the same hash (its bits rotated by `k`, 1..31), for a second
  /// or third independent-looking value.
  static constexpr float UnitAt(uint32_t h, int k) { return Unit((h << k) | (h >> (32 - k))); }
};
