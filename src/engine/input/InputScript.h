#pragma once
// Replays pointer and key events from a text file, by frame number, so a run can be driven
// without a player (--input-script). One event a line:
//
//   # a comment (also after an event)
//   30 down 960 540      press at (960, 540)
//   31 move 900 540      move there (a drag while pressed)
//   40 up 900 540        release there
//   70 tap 400 980       press on frame 70, release on frame 71, same place
//   50 key D             key held from frame 50 (names as SDL gives them: D, Left, Escape, Left Shift)
//   60 keyup D
//   80 wheel -3          turn the wheel 3 notches toward the player (positive: away)
//   90 minimise          the window is minimised (the app pauses)
//   120 restore          the window comes back (the app resumes)
//
// Coordinates are in the interface's 1920 x 1080 reference layout (origin bottom-left, y up),
// with the reference area centred in the window, so one script drives any window size; a run
// without a window counts as 1920 x 1080. A step plays during the input phase of the frame
// whose Time::frameCount() equals its number (the first frame is 1), so with a fixed frame
// time a script replays exactly. Lines may come in any order; equal frames keep file order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace rc {

class InputScript {
 public:
  enum class Action : uint8_t { Down, Move, Up, Key, KeyUp, Wheel, Minimise, Restore };
  struct Step {
    uint64_t frame = 0;
    Action action = Action::Down;
    Vector2 at{};        ///< reference-layout units (Down, Move, Up)
    float amount = 0.f;  ///< notches (Wheel)
    std::string key;     ///< (Key, KeyUp)
    int line = 0;
  };

  /// Parses `text`; on a malformed line returns false with `error` naming `source` and the line.
  static bool Parse(std::string_view text, const std::string& source, InputScript& out, std::string& error);
  /// Reads and parses the file and installs it as the input feeder (replacing any other).
  /// Returns an empty string, or the reason it could not (missing file, malformed line).
  static std::string Load(const std::string& path);
  /// Makes `script` the one that plays from the next input phase on.
  static void Install(InputScript script);
  /// Stops the installed script, if any.
  static void Uninstall();

  const std::vector<Step>& steps() const { return steps_; }
  /// Pushes every step due at or before `frame` that has not played yet onto the InputQueue,
  /// in window pixels for a window of `window` pixels.
  void PlayUntil(uint64_t frame, Vector2 window);
  bool finished() const { return next_ >= steps_.size(); }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};

}  // namespace rc
