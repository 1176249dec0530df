#pragma once
// A class part that can start one attack when the unit controller's pacing allows it.

class IFightable {
 public:
  virtual ~IFightable() = default;
  /// Starts one attack if the body allows it (each class decides; most refuse while falling or
  /// already attacking).
  virtual void Attack() = 0;
};
