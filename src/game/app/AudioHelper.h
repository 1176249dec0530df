#pragma once
// One clip player: plays a named clip once or looping, as music or as an effect, and removes its
// own object when a clip that does not loop has ended. Created by SoundManager.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"

class AudioHelper : public rc::Component {
  RC_COMPONENT(AudioHelper)

 public:
  /// Starts `clip` (a name from the sound list; "" or an unknown name plays silence) on the
  /// music player when `music`, else on an effect channel. Call once, right after creation.
  /// Without `loop` the object destroys itself once the clip has ended.
  void Play(const std::string& clip, bool loop, bool music);
  /// Silences this player for good; the clip runs on unheard until it ends (then the object goes).
  void Silence();
  /// Ends the sound now; the object is left to its owner.
  void Stop();

  const std::string& clip() const { return clip_; }
  bool loop() const { return loop_; }
  bool music() const { return music_; }
  /// 1 or 0: whether this player is audible under the switches as last applied.
  float volume() const { return volume_; }
  /// Sets this player's loudness (0 or 1); a silenced player stays at 0.
  void SetVolume(float v);
  /// True once Silence ran.
  bool silenced() const { return silenced_; }
  /// True until the clip has ended (a looping clip plays until stopped).
  bool IsPlaying() const;

 private:
  rc::Routine DestroyWhenFinished();

  std::string clip_;
  bool loop_ = false;
  bool music_ = false;
  bool silenced_ = false;
  bool stopped_ = false;
  float volume_ = 1.f;
  rc::EffectHandle handle_{};
};
