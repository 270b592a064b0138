#pragma once
// LocalSettings: the player's own choices kept on the device, in the preference store:
// sound volumes, graphics level, frame rate, voice-over, dialogue skipping, the VIP
// badge flag and two summon options. Every change is written to the store at once;
// nothing is batched or deleted.
//
// Keys of the store come in two shapes: device-wide ones are plain ("music_volume",
// "sfx_volume"), shared by every account on the device; per-account ones are the base
// key, "_" and the player id (GetPrefString: "{0}_{1}"), so a second account on the
// device keeps its own values. The volumes are device-wide, everything else here is
// per account.
//
// State is process-wide and static. The component comes with the scenes and carries
// the mixer ("mixer", a resource path) whose "MusicVol" and "SfxVol" the volumes drive.
// When it starts it applies the stored volumes; the per-account settings are read by
// Init, which the login flow calls once the login has finished, and they stay until the
// next login's Init. A stored value of the wrong type, out of range or unreadable is
// taken as absent or clamped, never trusted. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

class AudioMixer;

class LocalSettings : public Component {
 public:
  static constexpr int numFramerateLevels = 2;
  // Target frames per second by frame-rate level.
  static constexpr std::array<int, numFramerateLevels> targetFramerates{60, 30};
  // Mixer levels in dB at volume 0+ and at volume 1.
  static constexpr float minVol = -20.0f;
  static constexpr float maxVol = 5.0f;

  // The started host; null before it starts and once it is destroyed.
  static Ref<LocalSettings> mInstance;

  // The mixer the volumes are applied to; may be null (the volumes are then only kept).
  std::shared_ptr<AudioMixer> mixer;

  // The per-account key of a base key: "{0}_{1}" with the key and the player id. Only
  // meaningful while an account is logged in.
  static std::string GetPrefString(std::string_view key);

  // Volumes 0 to 1, device-wide. The setter clamps the value to 0 to 1 (a value that
  // is not a number counts as the default 0.8), stores it under "music_volume" or
  // "sfx_volume" and applies it to the mixer: above 0.01 the level runs linearly from
  // minVol to maxVol, at 0.01 and below it is silent.
  static float musicVolume() { return mMusicVolume; }
  static void musicVolume(float value);
  static float sfxVolume() { return mSfxVolume; }
  static void sfxVolume(float value);

  // The graphics level, a QualityLevel 0 to 3 (clamped). The setter stores it under
  // "graphics_level", makes it the engine's quality level and logs the level in force.
  static int32_t graphicsLevel() { return mGraphicsLevel; }
  static void graphicsLevel(int32_t level);
  // Bloom is drawn only above the low graphics levels.
  static bool bloomEnabled() { return mGraphicsLevel > 1; }

  // Index into targetFramerates, clamped to its range. The setter stores it under
  // "framerate_level" and sets the engine's target frame rate.
  static int32_t framerateLevel() { return mFramerateLevel; }
  static void framerateLevel(int32_t level);

  // Flags stored as 1 or 0 under "voice_over", "skip_dialogue" and "hide_vip_info"; any
  // stored value above 0 reads as on.
  static bool voiceOverEnabled() { return mVoiceOverEnabled > 0; }
  static void voiceOverEnabled(bool value);
  static bool skipDialogue() { return mSkipDialogue > 0; }
  static void skipDialogue(bool value);
  static bool hideVipInfo() { return mHideVipInfo > 0; }
  static void hideVipInfo(bool value);
  // Summon options under "autosalvage_summon" and "skipanimation_summon"; on only when
  // the held value is exactly 1.
  static bool autoSalvage() { return mAutoSalvageSummon == 1; }
  static void autoSalvage(bool value);
  static bool skipAnimation() { return mSkipAnimationSummon == 1; }
  static void skipAnimation(bool value);

  // Loads the logged-in account's settings: the graphics level, the frame rate, voice-over
  // off, dialogue skipping, the VIP flag from the account record, the summon options.
  static void Init();
  // The account's stored graphics level or, when it never chose one, a level from the
  // processor's speed (below 2000 MHz 0, below 2200 MHz 1, else 2); applied and stored.
  static void InitQualitySetting();

  // Every static back to its value before the first start; for tests.
  static void Reset();

  const std::string& mixerPath() const { return mMixerPath; }
  void SetMixerPath(const std::string& path);

  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static void SetVolume(float& field, std::string_view key, std::string_view parameter, float value);
  static void ApplyVolume(std::string_view parameter, float volume);

  std::string mMixerPath;

  static inline float mMusicVolume = 1.0f;
  static inline float mSfxVolume = 1.0f;
  static inline int32_t mGraphicsLevel = 2;
  static inline int32_t mFramerateLevel = 1;
  static inline int32_t mVoiceOverEnabled = 0;
  static inline int32_t mSkipDialogue = 0;
  static inline int32_t mHideVipInfo = 0;
  static inline int32_t mAutoSalvageSummon = 0;
  static inline int32_t mSkipAnimationSummon = 0;
};
