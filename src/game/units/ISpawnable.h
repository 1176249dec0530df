#pragma once
// A class part that armies train and place in the defence formation.

class ISpawnable {
 public:
  virtual ~ISpawnable() = default;
  /// Seconds of training before the unit enters the field.
  virtual float GetTrainingTime() const = 0;
  virtual void SetTrainingTime(float seconds) = 0;
  /// Rank for defence slots: a larger number stands further forward.
  virtual int GetPriority() const = 0;
};
