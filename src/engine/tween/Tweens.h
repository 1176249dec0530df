#pragma once
// The tween manager: makes tweens, advances them in the tween phase of every frame, and ends
// them by id or by target. Tweens run on game time unless made real-time.
//
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 1.f, 0.5f);
//   Tweens::MoveX(unit->transform, 4.f, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweens::CountUp(0, 1500, 1.f, [label](int n) { label->SetNumber(n); }).SetRealtime();
//
// A tween made before or during a frame's Update first advances in that frame's tween phase
// (by the whole frame time); one made by an OnComplete starts on the next frame. Its start
// value is read when its delay is over.
//
// New kinds of property (anchored position, alpha, fill amount...) are a getter/setter pair
// passed to To, tied to the object that owns the property with SetTarget, so a destroyed
// owner stops the tween and Tweens::Kill(owner) ends it:
//
//   Tween& Fade(Image& img, float to, float d) {
//     return Tweens::To([&img] { return img.color.a; }, [&img](float a) { img.color.a = a; }, to, d)
//         .SetTarget(&img);
//   }
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChannel.h"

namespace rc {

class Tweens {
 public:
  /// Tweens the value read by `getter` to `end` over `duration` seconds, writing it with
  /// `setter` each frame. The value type (float, int, Vector2, Vector3, Color) is what the
  /// getter returns; `setter` takes that type. Both are kept until the tween is over; anything
  /// they capture must outlive the tween or be its target (SetTarget).
  /// The returned tween is valid for configuration only right now (see Tween).
  template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
  static Tween& To(Getter getter, Setter setter, std::type_identity_t<T> end, float duration) {
    static_assert(kTweenable<T>, "tweens drive float, int, Vector2, Vector3 or Color");
    static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the getter's type");
    return Add(std::make_unique<ValueChannel<T, Getter, Setter>>(std::move(getter), std::move(setter), end), duration);
  }

  /// Counts from `from` to `to` over `duration` seconds, passing each whole number once to
  /// `setter` (the first at the start, the last exactly `to`). For currency labels.
  static Tween& CountUp(int from, int to, float duration, std::function<void(int)> setter);

  // ---- transform helpers: the target is the transform's object ----------------------------
  /// World position (all of it, x only, y only).
  static Tween& Move(Transform& t, Vector3 to, float duration);
  static Tween& MoveX(Transform& t, float to, float duration);
  static Tween& MoveY(Transform& t, float to, float duration);
  /// Position relative to the parent.
  static Tween& LocalMove(Transform& t, Vector3 to, float duration);
  static Tween& LocalMoveX(Transform& t, float to, float duration);
  static Tween& LocalMoveY(Transform& t, float to, float duration);
  /// Local scale, per axis or the same on every axis.
  static Tween& Scale(Transform& t, Vector3 to, float duration);
  static Tween& Scale(Transform& t, float to, float duration);
  /// Rotation about z in degrees, world or local; a plain number tween (370 turns past 360).
  static Tween& Rotate(Transform& t, float toDegrees, float duration);
  static Tween& LocalRotate(Transform& t, float toDegrees, float duration);

  // ---- ending tweens -----------------------------------------------------------------------
  /// Ends every tween of `target` (and, for a game object, of its components). Without
  /// `complete` the values stay where they are and no OnComplete runs; with it, each jumps to
  /// its end and calls OnComplete. Returns how many were ended. Safe from inside callbacks.
  static int Kill(const GameObject* target, bool complete = false);
  static int Kill(const Component* target, bool complete = false);
  static bool Kill(TweenId id, bool complete = false);
  static void KillAll(bool complete = false);

  static bool IsActive(TweenId id);
  static bool IsTweening(const GameObject* target);
  /// Tweens not yet over (for tests and benchmarks).
  static size_t ActiveCount();

  /// Adds a tween driving `channel`; the building block of To for channels of one's own.
  static Tween& Add(std::unique_ptr<TweenChannel> channel, float duration);

 private:
  struct List;
  /// The tweens, with the frame hooks that drive them registered on first use (`hookUp`).
  static List& State(bool hookUp = true);
  static void Update();
  static void OnSceneUnloaded();
  static int KillMatching(Handle object, bool complete);
};

}  // namespace rc
