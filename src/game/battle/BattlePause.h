#pragma once
// The battle's pause, held by whoever asked for it: a pop-up, the pause panel, the level banner,
// an advertisement. Each takes a Hold and only that holder releases it (Release, or the Hold
// going out of scope with its owner); the battle runs again only when no hold is left. Once the
// battle has ended (a statue fell, a survival day was won) it never runs again, whatever is
// released; the next battle starts clean.
//
// While paused the game's time scale is 0 and GameController::isPause is set, so battle logic
// stops while interface animations and real-time waits go on.
//
//   BattlePause::Hold hold = BattlePause::Take("pause panel");   // the battle stops
//   ...
//   hold.Release();                                              // it runs again if no one else holds it
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class BattlePause {
 public:
  /// One holder's claim on the pause. Move-only in effect: a copy holds nothing (so components
  /// that keep one stay copyable), and an empty Hold releases nothing.
  class Hold {
   public:
    Hold() = default;
    Hold(const Hold&) {}
    Hold& operator=(const Hold& o) {
      if (this != &o) Release();
      return *this;
    }
    Hold(Hold&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    Hold& operator=(Hold&& o) noexcept;
    ~Hold() { Release(); }

    /// Gives the claim up; the battle runs again if it was the last one (and the battle has not
    /// ended). Releasing twice, or a hold of an earlier battle, does nothing.
    void Release();
    /// True while this hold is one of the battle's holds.
    bool held() const;

   private:
    friend class BattlePause;
    explicit Hold(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
  };

  /// Pauses the battle until the returned hold (and every other) is released. `holder` names it
  /// in logs and tests.
  [[nodiscard]] static Hold Take(const std::string& holder);
  /// Ends the battle: paused from now on; releases no longer restart it.
  static void EndBattle();
  /// Forgets every hold and the end, and lets time run (a new battle starts).
  static void Reset();

  static bool IsPaused();
  static bool Ended();
  /// Who holds the pause now, in the order they took it.
  static std::vector<std::string> Holders();
  /// Raised when the last hold is released and the battle runs again.
  static rc::Event<>& resumedEvent();

 private:
  static void Apply();
};
