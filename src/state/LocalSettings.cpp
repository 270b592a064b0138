/*
 * Holds the player's settings in static fields, with each setter cleaning its value, writing it to
 * the preference store and, where there is an engine or mixer side, applying it there. Loading
 * runs in two stages: Start publishes the host and brings in the volumes, while Init brings in the
 * per-account values and needs the account's id and record to be in place. Most loading goes back
 * through the setters, so a stored value that was out of range is replaced by its corrected form.
 * Volumes reach the mixer through the host in mInstance; without one they are still kept and
 * stored.
 */
#include "state/LocalSettings.h"

#include <algorithm>
#include <cmath>

#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "platform/AudioMixer.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "state/LocalPlayer.h"
#include "state/QualityLevel.h"

Ref<LocalSettings> LocalSettings::mInstance;

namespace {

constexpr std::string_view kAccountKeyFormat = "{0}_{1}";

constexpr std::string_view kMusicVolumeKey = "music_volume";
constexpr std::string_view kSfxVolumeKey = "sfx_volume";
constexpr std::string_view kGraphicsLevelKey = "graphics_level";
constexpr std::string_view kFramerateLevelKey = "framerate_level";
constexpr std::string_view kVoiceOverKey = "voice_over";
constexpr std::string_view kSkipDialogueKey = "skip_dialogue";
constexpr std::string_view kHideVipInfoKey = "hide_vip_info";
constexpr std::string_view kAutoSalvageKey = "autosalvage_summon";
constexpr std::string_view kSkipAnimationKey = "skipanimation_summon";

constexpr std::string_view kMusicParameter = "MusicVol";
constexpr std::string_view kSfxParameter = "SfxVol";

constexpr float kDefaultVolume = 0.8f;
constexpr float kMutedVolume = 0.01f;  // this and below is silent
constexpr int32_t kGraphicsLevelUnset = -1;
constexpr int32_t kDefaultFramerateLevel = 1;

// A volume fit to keep: 0 to 1, the default for a value that is not a number.
float CleanVolume(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : kDefaultVolume; }

// The per-account value of a base key, the default when it is absent or not an int.
int32_t AccountInt(std::string_view key, int32_t defaultValue) {
  // The key is built on each call, so it follows whichever account is current at that moment.
  return Preferences::GetInt(LocalSettings::GetPrefString(key), defaultValue);
}

// A per-account setting changed: kept in its field and written at once.
void StoreAccountInt(int32_t& field, std::string_view key, int32_t value) {
  field = value;
  Preferences::SetInt(LocalSettings::GetPrefString(key), value);
}

// The level a device gets before its player chooses one; the top level never.
int32_t LevelForProcessor(int32_t megahertz) {
  // The bounds are exclusive: 1999 gives VeryLow, 2000 and 2199 give Low, 2200 gives Meduim. A
  // reported speed of 0 also ends up at VeryLow.
  if (megahertz < 2000) return static_cast<int32_t>(QualityLevel::VeryLow);
  if (megahertz < 2200) return static_cast<int32_t>(QualityLevel::Low);
  return static_cast<int32_t>(QualityLevel::Meduim);
}

}  // namespace

// For base key "graphics_level" and player id 42 this gives "graphics_level_42".
std::string LocalSettings::GetPrefString(std::string_view key) {
  return TextFormat::Format(kAccountKeyFormat, key, LocalPlayer::guid());
}

void LocalSettings::ApplyVolume(std::string_view parameter, float volume) {
  LocalSettings* host = mInstance.Get();
  // Leaving early loses nothing, because SetVolume has already stored the value and Start applies
  // the stored volumes.
  if (!host || !host->mixer) return;
  // Full volume gives 5 dB, 0.8 gives -20 + 25 * 0.8 = 0 dB and 0.5 gives -7.5 dB. The scale does
  // not fade into silence: just above 0.01 it is still near -19.75 dB, and at 0.01 it drops to the
  // silent level.
  const float decibels = volume > kMutedVolume ? minVol + (maxVol - minVol) * volume : AudioMixer::kSilentDb;
  host->mixer->SetFloat(parameter, decibels);
}

void LocalSettings::SetVolume(float& field, std::string_view key, std::string_view parameter, float value) {
  // Cleaned first so that the field, the store and the mixer all get the same value. An infinite
  // value also becomes the default 0.8 and not 1. The key is used plain, without GetPrefString,
  // which is what makes volumes device-wide.
  field = CleanVolume(value);
  Preferences::SetFloat(key, field);
  ApplyVolume(parameter, field);
}

void LocalSettings::musicVolume(float value) { SetVolume(mMusicVolume, kMusicVolumeKey, kMusicParameter, value); }

void LocalSettings::sfxVolume(float value) { SetVolume(mSfxVolume, kSfxVolumeKey, kSfxParameter, value); }

void LocalSettings::graphicsLevel(int32_t level) {
  // Derived from Count, so the clamp follows the enum when a level is added before Count.
  const int32_t top = static_cast<int32_t>(QualityLevel::Count) - 1;
  StoreAccountInt(mGraphicsLevel, kGraphicsLevelKey, std::clamp(level, 0, top));
  Screen::SetQualityLevel(mGraphicsLevel);
  // Read back from the engine, so the log shows what it reports and not merely what was asked for.
  const int32_t current = Screen::qualityLevel();
  Log::Info("Current QualityLevel is {0}({1})", current, QualityLevelName(static_cast<QualityLevel>(current)));
}

void LocalSettings::framerateLevel(int32_t level) {
  // The clamp also guards the array index on the next line: a level of 5 becomes 1 and gives 30
  // frames per second, -1 becomes 0 and gives 60.
  StoreAccountInt(mFramerateLevel, kFramerateLevelKey, std::clamp(level, 0, numFramerateLevels - 1));
  Screen::SetTargetFrameRate(targetFramerates[static_cast<size_t>(mFramerateLevel)]);
}

void LocalSettings::voiceOverEnabled(bool value) { StoreAccountInt(mVoiceOverEnabled, kVoiceOverKey, value ? 1 : 0); }

void LocalSettings::skipDialogue(bool value) { StoreAccountInt(mSkipDialogue, kSkipDialogueKey, value ? 1 : 0); }

void LocalSettings::hideVipInfo(bool value) { StoreAccountInt(mHideVipInfo, kHideVipInfoKey, value ? 1 : 0); }

void LocalSettings::autoSalvage(bool value) { StoreAccountInt(mAutoSalvageSummon, kAutoSalvageKey, value ? 1 : 0); }

void LocalSettings::skipAnimation(bool value) {
  StoreAccountInt(mSkipAnimationSummon, kSkipAnimationKey, value ? 1 : 0);
}

void LocalSettings::InitQualitySetting() {
  int32_t level = AccountInt(kGraphicsLevelKey, kGraphicsLevelUnset);
  // Any negative stored level counts as unset. The setter below then stores the derived level, so
  // later logins find it and skip the processor test.
  if (level < 0) level = LevelForProcessor(Device::processorFrequency());
  graphicsLevel(level);
}

void LocalSettings::Init() {
  InitQualitySetting();
  framerateLevel(AccountInt(kFramerateLevelKey, kDefaultFramerateLevel));
  // Voice-over starts off at every login, whatever was stored.
  voiceOverEnabled(false);
  skipDialogue(AccountInt(kSkipDialogueKey, 0) > 0);
  // The server keeps the VIP badge flag: the account record decides it.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  hideVipInfo(account && account->mHideVip > 0);
  // The two summon options are assigned directly, without a write to the store. A stored 2 is
  // therefore held as 2 and reads as off, whereas the dialogue flag above turns any positive value
  // into 1.
  mAutoSalvageSummon = AccountInt(kAutoSalvageKey, 0);
  mSkipAnimationSummon = AccountInt(kSkipAnimationKey, 0);
}

// Changes the fields alone: nothing is written to the store or sent to the mixer or the engine.
void LocalSettings::Reset() {
  mMusicVolume = 1.0f;
  mSfxVolume = 1.0f;
  mGraphicsLevel = 2;
  mFramerateLevel = 1;
  mVoiceOverEnabled = 0;
  mSkipDialogue = 0;
  mHideVipInfo = 0;
  mAutoSalvageSummon = 0;
  mSkipAnimationSummon = 0;
}

void LocalSettings::SetMixerPath(const std::string& path) {
  mMixerPath = path;
  // Loading applies no volume by itself; that happens in Start or at the next volume change.
  mixer = path.empty() ? nullptr : AudioMixer::Load(path);
}

void LocalSettings::Start() {
  // Must come before the two setters, because ApplyVolume finds the mixer through mInstance.
  mInstance = this;
  musicVolume(Preferences::GetFloat(kMusicVolumeKey, kDefaultVolume));
  sfxVolume(Preferences::GetFloat(kSfxVolumeKey, kDefaultVolume));
}

void LocalSettings::OnDestroy() {
  // If another host has started in the meantime, mInstance already points to it and must stay.
  if (mInstance.Get() == this) mInstance = nullptr;
}

void LocalSettings::Register() {
  ComponentRegistry::Register<LocalSettings>("LocalSettings")
      .Property<std::string>("mixer", &LocalSettings::SetMixerPath, &LocalSettings::mixerPath);
}
