#pragma once
// The game's sound output: one music player and a pool of effect players, playing the clips
// made from the recipes in assets/sounds/ (one clip per file, by file name). Effects are
// synthesised at start-up; long music (in sections, or on real instruments) is made in the
// background into the render cache, read back when it is played (only the current piece is in
// memory), and starts as soon as it is ready.
// Without a sound device (headless runs, tests) a null device answers instead: effects are
// finished at once, so lists of players can be pruned the same way.
//
// Main thread only. Every call is safe before Init and after Shutdown (it does nothing).
#include <string>
#include <vector>

#include "engine/audio/EffectHandle.h"

namespace rc {

class Audio {
 public:
  /// Reads every recipe under Assets::Root()/sounds and opens the sound output: SDL_mixer at
  /// 44.1 kHz when `headless` is false and a device opens (the clips are then synthesised, in a
  /// fraction of a second), else the null device, with one log line saying why. A broken recipe
  /// is logged (file and field) and that one clip is left out. Calling Init again starts over.
  /// Returns true when sound is really heard, false when the null device stands in.
  static bool Init(bool headless);
  /// Stops everything, closes the device and forgets the clips.
  static void Shutdown();

  /// Replaces the current music with `name` from its start (looping unless told otherwise);
  /// the old track fades out over a third of a second. A track still being made starts when
  /// it is ready (silence until then). An unknown name logs once and leaves no music playing.
  static void PlayMusic(const std::string& name, bool loop = true);
  /// Fades the music out.
  static void StopMusic();
  /// The name of the music playing or about to, or "" (a one-shot track reads "" once it has
  /// ended). A reference, so asking every frame costs no copy; it holds until the next music call.
  static const std::string& CurrentMusic();
  /// True while the music asked for is still being made.
  static bool IsMusicWaiting();

  /// Starts an effect on a free player (the oldest gives way when all are busy). An unknown
  /// name logs once, plays nothing and returns a handle that reads as finished.
  static EffectHandle PlayEffect(const std::string& name, bool loop = false);
  /// Stops that effect; does nothing when it has already ended or its player was reused.
  static void StopEffect(EffectHandle handle);
  /// True once the effect has ended or was stopped (always, on the null device).
  static bool IsFinished(EffectHandle handle);
  /// Loudness of one running effect, 0..1, on top of the effects volume (a muted player that
  /// keeps running until its clip ends).
  static void SetEffectVolume(EffectHandle handle, float v);

  /// Volumes 0 (off) to 1 (as made); they hold for what plays now and later, across Init.
  static void SetMusicVolume(float v);
  static void SetEffectsVolume(float v);

  static bool HasClip(const std::string& name);
  /// Every clip's name, sorted.
  static std::vector<std::string> ClipNames();
  /// The recipe problems of the last Init, one line each (file and field).
  static std::vector<std::string> LoadErrors();
  /// Seconds the last Init spent synthesising (0 on the null device).
  static double SynthesisSeconds();
  /// Waits until every piece of music is made (tests and tools; the game never waits).
  static void WaitForMusic();
};

}  // namespace rc
