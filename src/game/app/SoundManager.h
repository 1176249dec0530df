#pragma once
// The game's one sound player: a single music track and short-lived effect players, with the
// music and sound switches that persist across launches. Lives on an object kept across scenes.
//
// Music and effects go out through rc::Audio (silent when headless). Effects of one name can
// have a minimum interval between starts ("archer_fire": 0.1 s of game time), so a volley does
// not stack into noise. Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/app/AudioHelper.h"

class SoundManager : public rc::Component {
 public:
  /// Store keys of the two switches (1 on, 0 off, missing on).
  static constexpr const char* PLAYER_PREF_MUSIC = "music-setting";
  static constexpr const char* PLAYER_PREF_SOUND = "sound-setting";

  /// The single instance, or nullptr before Create (or after its object was destroyed).
  static SoundManager* Instance() { return s_api.Get(); }
  /// Creates the sound player's object, kept across scene changes, and returns the instance.
  /// Call after rc::Audio::Init. A second call returns the existing instance.
  static SoundManager* Create();

  /// Plays `clipName` as music (when no music is playing; a running track keeps playing) or
  /// as an effect (skipped when its minimum interval has not passed). Returns the player, valid
  /// for this frame (keep an rc::Ref), or nullptr when skipped or when there is no instance.
  static AudioHelper* PlaySound(const std::string& clipName, bool loop, bool music);
  /// Ends the music and removes its player.
  static void StopMusic();
  /// Silences every live effect player of that clip (they end on their own).
  static void StopSound(const std::string& clipName);
  /// With `save`: sets the switch to !mute and stores both switches (flushed). Without: a mute
  /// turns it off for now, an unmute restores both switches from the store. Then the playing
  /// music (MuteMusic) or every live effect (MuteSound) follows its switch.
  static void MuteMusic(bool mute, bool save);
  static void MuteSound(bool mute, bool save);
  /// While lowered (a full-screen ad is up) the music plays at MUSIC_LOWERED_VOLUME of its
  /// volume; the switch and the store are left alone.
  static void LowerMusic(bool lowered);
  static bool IsMusicLowered() { return s_musicLowered; }
  static constexpr float MUSIC_LOWERED_VOLUME = 0.25f;
  /// The switches; without an instance, as stored.
  static bool IsMusicOn();
  static bool IsSoundOn();

  /// The clip of that name if the sound list has one; "" otherwise (it then plays silence).
  std::string GetClip(const std::string& clipName) const;
  /// Reads both switches from the store (1 = on, default on).
  void LoadCache();
  /// Writes both switches (1/0) and flushes the store.
  void SaveCache();

  /// The music's player, or nullptr.
  AudioHelper* music() const { return m_music.Get(); }
  /// Live effect players, for inspection (entries whose players have ended are pruned as new ones start).
  size_t soundCount() const { return m_sounds.size(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  AudioHelper* PlayMusicClip(const std::string& clipName, bool loop);
  AudioHelper* PlayEffectClip(const std::string& clipName, bool loop);
  AudioHelper* NewPlayer(const std::string& clipName);
  void PruneSounds();
  void ApplyMusicVolume();
  void ApplySoundVolume();

  static inline rc::Ref<SoundManager> s_api;
  static inline bool s_musicLowered = false;

  rc::Ref<AudioHelper> m_music;
  std::vector<rc::Ref<AudioHelper>> m_sounds;
  bool m_musicOn = true;
  bool m_soundOn = true;
  std::unordered_map<std::string, float> m_durationConfig;  // seconds between starts of one effect
  std::unordered_map<std::string, double> m_duration;       // last start, seconds of game time
};
