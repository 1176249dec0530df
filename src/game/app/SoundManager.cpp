/*
 * Plays music and effects through AudioHelper players parented to one lasting object, and keeps
 * their volumes in line with two stored switches. The static calls reach the instance through
 * s_api, which Awake fills and OnDestroy clears. Without an instance, playing, stopping and muting
 * do nothing, the switch queries read the store, and LowerMusic still records its flag. Players
 * are held by rc::Ref, so each use checks that the player still exists.
 */
#include "game/app/SoundManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/PlayerPrefController.h"

SoundManager* SoundManager::Create() {
  if (SoundManager* existing = s_api.Get()) return existing;
  rc::GameObject* go = rc::Scene::CreateObject("SoundManager");
  rc::Scene::DontDestroyOnLoad(go);
  return go->AddComponent<SoundManager>();
}

void SoundManager::Awake() {
  // The first instance to wake keeps the slot; a later one does not replace it.
  if (!s_api) s_api = this;
  LoadCache();
  m_durationConfig = {{"archer_fire", 0.1f}};
  m_duration.clear();
  ApplyMusicVolume();
  ApplySoundVolume();
}

void SoundManager::OnDestroy() {
  // This object is already being destroyed, hence the lookup that still finds it. An instance that
  // does not hold the slot leaves the slot alone.
  if (s_api.GetEvenIfDestroying() == this) {
    if (AudioHelper* m = m_music.GetEvenIfDestroying()) m->Stop();
    s_api.Reset();
  }
}

// ---- static operations on the instance ------------------------------------------------------

AudioHelper* SoundManager::PlaySound(const std::string& clipName, bool loop, bool music) {
  SoundManager* self = s_api.Get();
  if (!self) return nullptr;
  return music ? self->PlayMusicClip(clipName, loop) : self->PlayEffectClip(clipName, loop);
}

void SoundManager::StopMusic() {
  SoundManager* self = s_api.Get();
  if (!self) return;
  if (AudioHelper* m = self->m_music.Get()) {
    m->Stop();
    rc::Scene::Destroy(&m->gameObject());
  }
  // Cleared at once, so that music asked for right after a stop starts a new track instead of
  // getting the old player back.
  self->m_music.Reset();
}

void SoundManager::StopSound(const std::string& clipName) {
  SoundManager* self = s_api.Get();
  if (!self) return;
  for (const rc::Ref<AudioHelper>& ref : self->m_sounds)
    if (AudioHelper* p = ref.Get(); p && p->clip() == clipName) p->Silence();
}

void SoundManager::MuteMusic(bool mute, bool save) {
  SoundManager* self = s_api.Get();
  if (!self) return;
  if (save) {
    self->m_musicOn = !mute;
    self->SaveCache();
  } else if (mute) {
    self->m_musicOn = false;
  } else {
    // Goes back to the stored choice rather than simply on: a player who had switched the music
    // off does not get it back when a temporary mute ends.
    self->LoadCache();
  }
  self->ApplyMusicVolume();
}

void SoundManager::LowerMusic(bool lowered) {
  // Static and set before the instance check, so a manager created later picks it up when Awake
  // applies the music volume.
  s_musicLowered = lowered;
  if (SoundManager* self = s_api.Get()) self->ApplyMusicVolume();
}

void SoundManager::MuteSound(bool mute, bool save) {
  SoundManager* self = s_api.Get();
  if (!self) return;
  if (save) {
    self->m_soundOn = !mute;
    self->SaveCache();
  } else if (mute) {
    self->m_soundOn = false;
  } else {
    self->LoadCache();
  }
  self->PruneSounds();
  self->ApplySoundVolume();
}

bool SoundManager::IsMusicOn() {
  if (SoundManager* self = s_api.Get()) return self->m_musicOn;
  return PlayerPrefController::Store().GetInt(PLAYER_PREF_MUSIC, 1) == 1;
}

bool SoundManager::IsSoundOn() {
  if (SoundManager* self = s_api.Get()) return self->m_soundOn;
  return PlayerPrefController::Store().GetInt(PLAYER_PREF_SOUND, 1) == 1;
}

// ---- instance -------------------------------------------------------------------------------

std::string SoundManager::GetClip(const std::string& clipName) const {
  return rc::Audio::HasClip(clipName) ? clipName : std::string();
}

void SoundManager::LoadCache() {
  rc::KeyValueStore& store = PlayerPrefController::Store();
  // Any stored value other than 1 counts as off.
  m_musicOn = store.GetInt(PLAYER_PREF_MUSIC, 1) == 1;
  m_soundOn = store.GetInt(PLAYER_PREF_SOUND, 1) == 1;
}

void SoundManager::SaveCache() {
  rc::KeyValueStore& store = PlayerPrefController::Store();
  store.SetInt(PLAYER_PREF_MUSIC, m_musicOn ? 1 : 0);
  store.SetInt(PLAYER_PREF_SOUND, m_soundOn ? 1 : 0);
  store.Save();
}

AudioHelper* SoundManager::NewPlayer(const std::string& clipName) {
  // Players hang under the manager so they share its life across scene changes.
  rc::GameObject* go = rc::Scene::CreateObject("sound " + clipName, &gameObject());
  return go->AddComponent<AudioHelper>();
}

AudioHelper* SoundManager::PlayMusicClip(const std::string& clipName, bool loop) {
  // One track at a time: whoever changes the music stops the old track first.
  if (AudioHelper* playing = m_music.Get()) return playing;
  AudioHelper* player = NewPlayer(clipName);
  player->Play(GetClip(clipName), loop, true);
  m_music = player;
  // Has to follow the assignment above, because it reaches the new player through m_music.
  ApplyMusicVolume();
  return player;
}

AudioHelper* SoundManager::PlayEffectClip(const std::string& clipName, bool loop) {
  const double now = rc::Time::time();
  // Looping effects skip the interval check, but their start is still recorded below.
  if (!loop) {
    auto interval = m_durationConfig.find(clipName);
    auto last = m_duration.find(clipName);
    if (interval != m_durationConfig.end() && last != m_duration.end() && now - last->second < interval->second)
      return nullptr;
  }
  // Not reached by a skipped start, so the interval runs from the last one that played. With 0.1
  // s, requests at 0, 0.06 and 0.12 play the first and the third.
  m_duration[clipName] = now;

  // Dropping ended players before each new one keeps the list from growing over a long session.
  PruneSounds();
  AudioHelper* player = NewPlayer(clipName);
  player->Play(GetClip(clipName), loop, false);
  // A muted effect still gets a player, at volume 0, so ApplySoundVolume can bring it up if the
  // sound is switched on while it plays.
  player->SetVolume(m_soundOn ? 1.f : 0.f);
  m_sounds.push_back(player);
  rc::Audio::SetEffectsVolume(m_soundOn ? 1.f : 0.f);
  return player;
}

void SoundManager::PruneSounds() {
  std::erase_if(m_sounds, [](const rc::Ref<AudioHelper>& r) { return !r; });
}

void SoundManager::ApplyMusicVolume() {
  // The switch wins over lowering: off gives 0 either way, on gives 1, or 0.25 while lowered.
  float v = m_musicOn ? (s_musicLowered ? MUSIC_LOWERED_VOLUME : 1.f) : 0.f;
  if (AudioHelper* m = m_music.Get()) m->SetVolume(v);
  rc::Audio::SetMusicVolume(v);
}

void SoundManager::ApplySoundVolume() {
  float v = m_soundOn ? 1.f : 0.f;
  // A player silenced by StopSound stays silent.
  for (const rc::Ref<AudioHelper>& ref : m_sounds)
    if (AudioHelper* p = ref.Get(); p && !p->silenced()) p->SetVolume(v);
  rc::Audio::SetEffectsVolume(v);
}
