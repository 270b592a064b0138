// The stored settings over a real preference file: the device-wide volumes and their
// mixer levels, the graphics level chosen at first login, what a login reads and
// writes, two accounts on one device across a restart, and stored values that are of
// the wrong type, out of range or not numbers.

#include "state/LocalSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "LocalPlayerTestAccess.h"
#include "model/AccountInfo.h"
#include "platform/AudioMixer.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "state/LocalCache.h"
#include "state/LocalPlayer.h"
#include "support/TempFolder.h"

namespace {

// Per-account preference keys end in these ids, so the two accounts never share a key.
constexpr int32_t kFirstPlayer = 1001;
constexpr int32_t kSecondPlayer = 1002;

// Music and effects are separate groups with one exposed parameter each, so a volume written to
// the wrong one would show in the levels.
constexpr const char* kMixer = R"({
  "groups": {"name": "Master", "children": [{"name": "MusicLoop"}, {"name": "Sfx"}]},
  "exposed": {"MusicVol": "MusicLoop", "SfxVol": "Sfx"},
  "snapshots": [{"name": "Default"}]
})";

class LocalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder belongs to the fixture object, and gtest builds a new one for each test, so every
    // test begins with its own empty store.
    ASSERT_TRUE(Preferences::Open(mFolder / "prefs.db"));
    // The settings are static and outlive a test, so they are reset here as well as in TearDown.
    LocalSettings::Reset();
    LocalCache::Reset();
    Screen::Reset();
    Device::Reset();
    LocalPlayer::Clear();
  }
  void TearDown() override {
    // The engine goes first, so that the host's components are gone before the store closes and
    // the static state is reset.
    mEngine.reset();
    Preferences::Close();
    LocalSettings::Reset();
    LocalCache::Reset();
    Screen::Reset();
    Device::Reset();
    LocalPlayer::Clear();
    LocalPlayer::Setup(0, 0);
  }

  // The host object as the scenes author it, started by one frame.
  void StartHost() {
    // The engine has to exist before the host object is created in it.
    mEngine = std::make_unique<Engine>();
    GameObject* caches = GameObject::Create("Caches");
    LocalSettings* settings = caches->AddComponent<LocalSettings>();
    mMixer = AudioMixer::FromBytes("TestMixer", AssetType::DataAsset, kMixer);
    ASSERT_NE(mMixer, nullptr);
    // Assigned before the first frame, because the host applies the stored volumes to the mixer
    // when it starts.
    settings->mixer = mMixer;
    (void)caches->AddComponent<LocalCache>();
    mEngine->Step(1.0f / 60);
  }
  // The end of a login as the login flow runs it.
  static void Login(int32_t player) {
    // Setup comes first: it sets the player id from which Init builds the per-account keys.
    // Calling Init earlier would read another account's values.
    LocalPlayer::Setup(player, 1);
    LocalPlayer::SetLoaded();
    LocalSettings::Init();
    LocalCache::Init();
  }
  float Level(const char* parameter) const {
    // Starts as not-a-number, which equals nothing, so a parameter that couldn't be read also
    // fails the comparison in the caller.
    float value = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(mMixer->GetFloat(parameter, value)) << parameter;
    return value;
  }
  // Builds the stored key, for example graphics_level_1001.
  static std::string Key(const char* base, int32_t player) { return std::string(base) + "_" + std::to_string(player); }

  TempFolder mFolder{"settings"};
  std::unique_ptr<Engine> mEngine;
  std::shared_ptr<AudioMixer> mMixer;
};

TEST_F(LocalSettingsTest, HostStartAppliesAndWritesBackTheDeviceVolumes) {
  // Planted before the host starts, since the volumes are read at that moment and not at login.
  Preferences::SetFloat("music_volume", 0.5f);
  StartHost();
  ASSERT_NE(LocalSettings::mInstance.Get(), nullptr);
  ASSERT_NE(LocalCache::mInstance.Get(), nullptr);
  EXPECT_FLOAT_EQ(LocalSettings::musicVolume(), 0.5f);
  // -20 + 25 * 0.5 = -7.5 dB; the default of 0.8 gives exactly 0 dB.
  EXPECT_FLOAT_EQ(Level("MusicVol"), -7.5f);
  EXPECT_FLOAT_EQ(LocalSettings::sfxVolume(), 0.8f) << "absent: the default";
  EXPECT_FLOAT_EQ(Level("SfxVol"), 0.0f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("sfx_volume", -1.0f), 0.8f) << "written back at start";
  // Until a login only the volumes are applied.
  EXPECT_EQ(LocalSettings::graphicsLevel(), 2);
  EXPECT_EQ(LocalSettings::framerateLevel(), 1);
  EXPECT_EQ(Screen::targetFrameRate(), Screen::kPlatformDefault);
}

// A volume is kept clamped to 0..1 and reaches the mixer as -20 + 25 v dB, silent at
// 0.01 and below; a value that is not a number counts as the default.
TEST_F(LocalSettingsTest, VolumeToMixerLevel) {
  StartHost();
  struct Case {
    float volume;
    float kept;
    float decibels;
  };
  // 0.01 and 0.011 sit on either side of the silence limit: the first gives -80, the second -20 +
  // 0.275 = -19.725. Infinity falls back to the default 0.8 and is not clamped to 1 as 1.5 is.
  const Case cases[] = {
      {0.0f, 0.0f, -80.0f},
      {0.01f, 0.01f, -80.0f},
      {0.011f, 0.011f, -19.725f},
      {0.8f, 0.8f, 0.0f},
      {1.0f, 1.0f, 5.0f},
      {1.5f, 1.0f, 5.0f},
      {-0.3f, 0.0f, -80.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.8f, 0.0f},
      {std::numeric_limits<float>::infinity(), 0.8f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    LocalSettings::musicVolume(c.volume);
    LocalSettings::sfxVolume(c.volume);
    EXPECT_FLOAT_EQ(LocalSettings::musicVolume(), c.kept);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("music_volume", -1.0f), c.kept);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("sfx_volume", -1.0f), c.kept);
    EXPECT_NEAR(Level("MusicVol"), c.decibels, 1e-4f);
    EXPECT_NEAR(Level("SfxVol"), c.decibels, 1e-4f);
  }
}

// At an account's first login the processor's speed picks the level, which is applied
// and stored for that account; a stored level, even 0 on a fast device, stays.
TEST_F(LocalSettingsTest, FirstLoginDerivesTheGraphicsLevelFromTheProcessor) {
  struct Case {
    int32_t megahertz;
    int32_t level;
    const char* name;
  };
  // The pairs 1999 and 2000, and 2199 and 2200, fix both limits: each limit already belongs to the
  // higher level. Level 3 is never derived.
  const Case cases[] = {{1900, 0, "VeryLow"}, {1999, 0, "VeryLow"}, {2000, 1, "Low"},
                        {2199, 1, "Low"},     {2200, 2, "Meduim"},  {4000, 2, "Meduim"}};
  int32_t player = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megahertz);
    Device::SetProcessorFrequency(c.megahertz);
    LogCapture log;
    // A new player id for each case, because the level is derived only when the account has none
    // stored. No host is started, so this part of a login works without one.
    Login(++player);
    EXPECT_EQ(LocalSettings::graphicsLevel(), c.level);
    EXPECT_EQ(Screen::qualityLevel(), c.level);
    EXPECT_EQ(Preferences::GetInt(Key("graphics_level", player), -1), c.level);
    EXPECT_TRUE(log.Contains("Current QualityLevel is " + std::to_string(c.level) + "(" + c.name + ")"));
    EXPECT_FALSE(log.Contains(LocalPlayer::deviceHash())) << "the device identity is never logged";
  }

  Device::SetProcessorFrequency(3000);
  // At 3000 MHz the derived level would be 2, so reading 0 shows that a stored 0 is not taken as
  // absent.
  Preferences::SetInt(Key("graphics_level", kFirstPlayer), 0);
  Login(kFirstPlayer);
  EXPECT_EQ(LocalSettings::graphicsLevel(), 0);
  EXPECT_FALSE(LocalSettings::bloomEnabled());
}

TEST_F(LocalSettingsTest, LoginReadsTheAccountsSettings) {
  StartHost();
  // The planted values disagree with what the login should produce, or test how a flag is read: 3
  // turns skip_dialogue on, while autosalvage_summon needs exactly 1, so its 2 reads as off.
  Preferences::SetInt(Key("voice_over", kFirstPlayer), 1);
  Preferences::SetInt(Key("skip_dialogue", kFirstPlayer), 3);
  Preferences::SetInt(Key("hide_vip_info", kFirstPlayer), 0);
  Preferences::SetInt(Key("autosalvage_summon", kFirstPlayer), 2);
  Preferences::SetInt(Key("skipanimation_summon", kFirstPlayer), 1);
  Preferences::SetInt(Key("NewCommonTalentBook", kFirstPlayer), 4);
  // Contradicts the stored 0 for hide_vip_info. The account record wins, and its value is written
  // over the preference.
  LocalPlayerTestAccess::account().mHideVip = 1;
  Login(kFirstPlayer);

  EXPECT_EQ(LocalSettings::framerateLevel(), 1) << "absent: level 1";
  EXPECT_EQ(Screen::targetFrameRate(), 30);
  EXPECT_EQ(Preferences::GetInt(Key("framerate_level", kFirstPlayer), -1), 1);
  EXPECT_FALSE(LocalSettings::voiceOverEnabled()) << "off at every login";
  EXPECT_EQ(Preferences::GetInt(Key("voice_over", kFirstPlayer), -1), 0);
  EXPECT_TRUE(LocalSettings::skipDialogue());
  EXPECT_TRUE(LocalSettings::hideVipInfo()) << "from the account record";
  EXPECT_EQ(Preferences::GetInt(Key("hide_vip_info", kFirstPlayer), -1), 1);
  EXPECT_FALSE(LocalSettings::autoSalvage()) << "on only when exactly 1";
  EXPECT_EQ(Preferences::GetInt(Key("autosalvage_summon", kFirstPlayer), -1), 2) << "not written back";
  EXPECT_TRUE(LocalSettings::skipAnimation());
  EXPECT_EQ(LocalCache::newCommonTalentBook(), 4);

  // Level 0 is the faster one, 60 frames per second, and level 1 is 30. The setter takes effect at
  // once, without another login.
  LocalSettings::framerateLevel(0);
  EXPECT_EQ(Screen::targetFrameRate(), 60);
  LocalSettings::autoSalvage(true);
  EXPECT_EQ(Preferences::GetInt(Key("autosalvage_summon", kFirstPlayer), -1), 1);
  EXPECT_TRUE(LocalSettings::autoSalvage());
}

// Per-account values stay with their account, through a restart of the client; the
// volumes are the device's and stay whoever logs in.
TEST_F(LocalSettingsTest, SecondAccountOnTheDeviceKeepsItsOwnValues) {
  StartHost();
  Login(kFirstPlayer);
  // Every value set here differs from what a first login yields, so a leak into the second account
  // would be visible.
  LocalSettings::framerateLevel(0);
  LocalSettings::skipDialogue(true);
  LocalSettings::graphicsLevel(3);
  LocalCache::newCommonTalentBook(3);
  LocalSettings::musicVolume(0.3f);

  Login(kSecondPlayer);
  EXPECT_EQ(LocalSettings::framerateLevel(), 1);
  EXPECT_FALSE(LocalSettings::skipDialogue());
  EXPECT_EQ(LocalSettings::graphicsLevel(), 2);
  EXPECT_EQ(LocalCache::newCommonTalentBook(), 0);
  EXPECT_FLOAT_EQ(LocalSettings::musicVolume(), 0.3f);
  // Set while the second player is logged in, so it is stored under that account and must not
  // appear for the first.
  LocalSettings::skipAnimation(true);

  // A restart: the store is read again from its file and the host starts anew.
  mEngine.reset();
  Preferences::Close();
  // Clears the values held in memory, so that whatever is found after the restart can only have
  // come from the reopened file.
  LocalSettings::Reset();
  LocalCache::Reset();
  ASSERT_TRUE(Preferences::Open(mFolder / "prefs.db"));
  StartHost();
  EXPECT_FLOAT_EQ(LocalSettings::musicVolume(), 0.3f);
  // -20 + 25 * 0.3 = -12.5 dB, applied at host start before any login.
  EXPECT_NEAR(Level("MusicVol"), -12.5f, 1e-4f);

  Login(kFirstPlayer);
  EXPECT_EQ(LocalSettings::framerateLevel(), 0);
  EXPECT_EQ(Screen::targetFrameRate(), 60);
  EXPECT_TRUE(LocalSettings::skipDialogue());
  EXPECT_EQ(LocalSettings::graphicsLevel(), 3);
  EXPECT_TRUE(LocalSettings::bloomEnabled());
  EXPECT_EQ(LocalCache::newCommonTalentBook(), 3);
  EXPECT_FALSE(LocalSettings::skipAnimation()) << "the second account's choice";
  Login(kSecondPlayer);
  EXPECT_TRUE(LocalSettings::skipAnimation());
  // The key follows the account logged in at the time of the call, here 1002.
  EXPECT_EQ(LocalCache::GetPrefString("NewCommonTalentBook"), "NewCommonTalentBook_1002");
}

// A damaged store: each planted value is taken as absent or clamped, and whatever the
// setting writes back is in range.
TEST_F(LocalSettingsTest, BadStoredValuesFallBack) {
  // plant writes the bad value before the host starts, and check runs after the login, so one case
  // type serves device-wide and per-account settings alike.
  struct Case {
    const char* name;
    std::function<void()> plant;
    std::function<void()> check;
  };
  const std::string frameKey = Key("framerate_level", kFirstPlayer);
  const std::string graphicsKey = Key("graphics_level", kFirstPlayer);
  const Case cases[] = {
      {"frame-rate level above its range", [&] { Preferences::SetInt(frameKey, 7); },
       [&] {
         // 7 is above the highest level, 1, and is stored back as 1. A negative value goes to the
         // other end, level 0.
         EXPECT_EQ(LocalSettings::framerateLevel(), 1);
         EXPECT_EQ(Screen::targetFrameRate(), 30);
         EXPECT_EQ(Preferences::GetInt(frameKey, -1), 1);
       }},
      {"frame-rate level below its range", [&] { Preferences::SetInt(frameKey, -3); },
       [&] {
         EXPECT_EQ(LocalSettings::framerateLevel(), 0);
         EXPECT_EQ(Screen::targetFrameRate(), 60);
       }},
      {"frame-rate level as text", [&] { Preferences::SetString(frameKey, "fast"); },
       [&] { EXPECT_EQ(LocalSettings::framerateLevel(), 1); }},
      {"graphics level above its range", [&] { Preferences::SetInt(graphicsKey, 9); },
       [&] {
         // Clamped to the top level and not derived anew: a number out of range still counts as a
         // stored choice, unlike a value of the wrong type.
         EXPECT_EQ(LocalSettings::graphicsLevel(), 3);
         EXPECT_EQ(Preferences::GetInt(graphicsKey, -1), 3);
       }},
      {"graphics level as a float", [&] { Preferences::SetFloat(graphicsKey, 1.0f); },
       [&] { EXPECT_EQ(LocalSettings::graphicsLevel(), 0) << "derived from the 1900 MHz processor"; }},
      {"music volume as text", [] { Preferences::SetString("music_volume", "loud"); },
       [] { EXPECT_FLOAT_EQ(LocalSettings::musicVolume(), 0.8f); }},
      {"music volume above 1", [] { Preferences::SetFloat("music_volume", 40.0f); },
       [] { EXPECT_FLOAT_EQ(LocalSettings::musicVolume(), 1.0f); }},
      {"sfx volume not a number", [] { Preferences::SetFloat("sfx_volume", std::nanf("")); },
       [] {
         EXPECT_FLOAT_EQ(LocalSettings::sfxVolume(), 0.8f);
         EXPECT_FLOAT_EQ(Preferences::GetFloat("sfx_volume", -1.0f), 0.8f);
       }},
      {"dialogue flag as text", [] { Preferences::SetString(Key("skip_dialogue", kFirstPlayer), "yes"); },
       [] { EXPECT_FALSE(LocalSettings::skipDialogue()); }},
      {"negative talent book count", [] { Preferences::SetInt(Key("NewCommonTalentBook", kFirstPlayer), -4); },
       [] { EXPECT_EQ(LocalCache::newCommonTalentBook(), 0); }},
      {"talent book count as text", [] { Preferences::SetString(Key("NewCommonTalentBook", kFirstPlayer), "7"); },
       [] { EXPECT_EQ(LocalCache::newCommonTalentBook(), 0); }},
  };
  // This speed derives level 0, which differs from the planted float 1.0, so that case can tell a
  // derived level from a converted one.
  Device::SetProcessorFrequency(1900);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mEngine.reset();
    // Also removes what the previous case wrote back. The resets that follow do the same for the
    // values in memory.
    Preferences::DeleteAll();
    LocalSettings::Reset();
    LocalCache::Reset();
    c.plant();
    // The order matters: the volumes are read at host start and the account's values at login, so
    // the planted value has to be in the store before both.
    StartHost();
    Login(kFirstPlayer);
    c.check();
  }
}

}  // namespace
