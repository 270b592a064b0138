// The battle's sound: the beat clock against the play rate, the mixer's blend by
// battle state, the music loop by mode, and the loop's fades as enemies come and
// skirmishes end.

#include <gtest/gtest.h>

#include <list>
#include <utility>
#include <vector>

#include "PresentationFixture.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattleAudio.h"
#include "battle/presentation/BattleLoop.h"
#include "battle/presentation/BattleLoopAudio.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/BeatNoteDesc.h"
#include "battle/presentation/BeatSequencer.h"
#include "core/Events.h"
#include "core/VisualRandom.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/TeamInstance.h"
#include "platform/AssetBundleFile.h"
#include "platform/AudioSource.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "support/BattleTestViews.h"
#include "ui/framework/UIStatics.h"

// Builds small scenes, steps the engine in frames of 1/16 s and reads back beats, mixer volumes
// and audio sources. Mode changes drive the mixer blend, while the music loop answers to spawn and
// skirmish events, which the tests raise themselves. Both blends and fades are checked by counting
// frames, with the time scale altered to show that they run on unscaled time. Battle info, the
// play rate, the player's team and the random source are static and outlive a test, so tests set
// them before the code that reads them runs. BattleLoopTest extends this fixture with a ready
// scene.
class BattleAudioTest : public PresentationFixture {
 protected:
  // Runs even when a fatal assertion ends a test early, so a scripted random source never reaches
  // the next test.
  void TearDown() override {
    VisualRandom::Install(nullptr);
    PresentationFixture::TearDown();
  }
};

TEST_F(BattleAudioTest, BeatsFollowThePlayRateButNotSlowMotionAndLongFramesAreCut) {
  GameObject* beats = GameObject::Create("Beats");
  beats->SetTag("ProceduralBeats");
  auto* sequencer = beats->AddComponent<BeatSequencer>();
  EXPECT_EQ(BattleStatics::beatSequencer().Get(), sequencer) << "the tagged clock is the battle's";
  std::vector<std::pair<int32_t, int32_t>> heard;
  GameObject* listener = GameObject::Create("Listener");
  sequencer->AddOnBeat(listener, [&](int32_t period, int32_t beat) { heard.emplace_back(period, beat); });

  // 80 per minute at rate 3: a beat every 0.25 s, slow motion or not. Frames of 1/16 s.
  BattleSlowMotion::SetPlayRate(3.0f);
  // The slow motion outlasts the whole test. If the clock ran on scaled time, beats would come ten
  // times more rarely and the counts below would fail.
  BattleSlowMotion::Begin(100.0f, 0.1f);
  Steps(1);  // start: 0.1875 beat-seconds gathered
  heard.clear();
  // A beat needs 60 / 80 = 0.75 beat-seconds and a frame adds 3 x 0.0625 = 0.1875, so four frames
  // make a beat. With the first frame, 21 x 0.1875 = 3.9375, which is five beats and 0.1875 over.
  Steps(4 * 5);  // 1.25 s more: five beats
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(sequencer->totalBeats(), 5);
  // Beat indexes run within the period of 4 and the period counts on.
  const std::vector<std::pair<int32_t, int32_t>> expected{{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}};
  // The first beat heard already has index 1, and the fourth wraps to index 0 of the next period.
  EXPECT_EQ(heard, expected);

  // 0.1875 s left over. At rate 1 a frame of 1 s or 10 s counts only 0.1 s.
  BattleSlowMotion::SetPlayRate(1.0f);
  for (float frame : {1.0f, 1.0f, 1.0f, 10.0f, 10.0f}) engine.Step(frame);
  EXPECT_EQ(sequencer->totalBeats(), 5) << "0.6875 s gathered";
  // The sixth cut frame brings the sum to 0.7875, past the 0.75 that a beat needs at rate 1.
  engine.Step(10.0f);
  EXPECT_EQ(sequencer->totalBeats(), 6);

  // The listener's handler goes with it; the clock goes with its scene object.
  GameObject::DestroyImmediate(listener);
  heard.clear();
  // Ten frames of 0.1 s add 1 s, more than one beat, so the silence comes from the removed handler
  // and not from too short a wait.
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(sequencer->hasBeatHandlers());
  GameObject::DestroyImmediate(beats);
  EXPECT_EQ(BattleStatics::beatSequencer().Get(), nullptr);
}

TEST_F(BattleAudioTest, AnUntaggedClockIsNotTheBattlesAndABadTempoHoldsTheClock) {
  GameObject* beats = GameObject::Create("Beats");
  auto* sequencer = beats->AddComponent<BeatSequencer>();
  EXPECT_EQ(BattleStatics::beatSequencer().Get(), nullptr);
  // A tempo of zero has no finite beat length (60 / 0), so the clock has to stand still instead of
  // beating without end.
  sequencer->mTempo = 0.0f;
  sequencer->Setup();
  int heard = 0;
  // With no owner object, nothing but the returned token can remove this handler.
  const int32_t token = sequencer->AddOnBeat(nullptr, [&](int32_t, int32_t) { ++heard; });
  // 6.25 s, enough for eight beats at 80 per minute.
  Steps(100);
  EXPECT_EQ(heard, 0);
  sequencer->mTempo = 600.0f;  // a beat every 0.1 s
  sequencer->Setup();
  Steps(16);
  EXPECT_GT(heard, 0);
  sequencer->RemoveOnBeat(token);
  const int before = heard;
  Steps(16);
  EXPECT_EQ(heard, before);
}

TEST_F(BattleAudioTest, ABeatNoteGivesOneOfItsVariantsAndRefusesBadData) {
  auto note = BeatNoteDesc::FromBytes("Tick", AssetType::DataAsset,
                                      R"({"variants": [{"name": "tick_a", "length": 0.1}, {"name": "tick_b"}]})");
  ASSERT_TRUE(note);
  // Each GetClip draws one fraction. With two variants, 0.0 picks the first and 0.99 the last, so
  // both ends of the range are covered.
  VisualRandom::Install(ScriptedRandom::FromFractions({0.0, 0.99}));
  EXPECT_EQ(note->GetClip()->name(), "tick_a");
  EXPECT_EQ(note->GetClip()->name(), "tick_b");
  // An empty object is valid data: the note loads but has no clip to give. The inputs below differ
  // in that FromBytes itself returns null.
  EXPECT_EQ(BeatNoteDesc::FromBytes("Empty", AssetType::DataAsset, "{}")->GetClip(), nullptr);
  // In turn: broken JSON, variants that are no list, a variant without a name, and a negative
  // length. A missing length is accepted, as tick_b above shows.
  for (const char* bad : {"[", R"({"variants": 3})", R"({"variants": [{"length": 1}]})",
                          R"({"variants": [{"name": "x", "length": -1}]})"})
    EXPECT_EQ(BeatNoteDesc::FromBytes("Bad", AssetType::DataAsset, bad), nullptr) << bad;
}

namespace {

// A mixer whose one group "Music" reads -10, -20 and -30 dB in the three battle snapshots.
std::shared_ptr<AudioMixer> BattleMixer() {
  return AudioMixer::FromBytes("BattleMixer", AssetType::DataAsset, R"({
    "groups": {"name": "Master", "children": [{"name": "Music"}]},
    "snapshots": [{"name": "Default"}, {"name": "Battle", "volumes": {"Music": -10}},
                  {"name": "PreBattle", "volumes": {"Music": -20}}, {"name": "PostBattle", "volumes": {"Music": -30}}]})");
}

}  // namespace

TEST_F(BattleAudioTest, TheMixerGoesPreBattleAtOnceThenInBattleOverTwoSecondsAndPostBattleOverOne) {
  GameObject* battle = GameObject::Create("Battle");
  (void)battle->AddComponent<BattleStatics>();
  auto* mode = battle->AddComponent<BattleModeBase>();
  auto* audio = battle->AddComponent<BattleAudio>();
  // The mixer has to be in place before the first frame, because that frame already moves the mix
  // to PreBattle.
  audio->mixer = BattleMixer();
  ASSERT_TRUE(audio->mixer);
  const auto music = audio->mixer->FindMatchingGroups("Music").at(0);
  Steps(1);
  EXPECT_FLOAT_EQ(audio->mixer->GetGroupVolume(*music), -20.0f);
  EXPECT_EQ(MasterAudio::mInstance.Get(), audio) << "the battle's audio serves menus and groups";

  for (BattleState other : {BattleState::ChapterSequence, BattleState::Countdown}) mode->ChangeStateTo(other);
  // A quarter of a second, so that a blend wrongly started by either state would already have
  // moved the volume.
  Steps(4);
  EXPECT_FLOAT_EQ(audio->mixer->GetGroupVolume(*music), -20.0f) << "other states leave the mix";

  mode->ChangeStateTo(BattleState::InProgress);
  // Read before any frame: the state change picks the blend at once, and only the volumes take
  // time.
  EXPECT_EQ(audio->blend(), BattleAudio::inBattleBlend);
  EXPECT_EQ(audio->blendSeconds(), 2.0f);
  // Halfway from -20 to -10 dB is -15, so the blend is linear in decibels.
  Steps(16);  // 1 s of 2
  EXPECT_NEAR(audio->mixer->GetGroupVolume(*music), -15.0f, 1e-3f);
  Time::SetTimeScale(0.0f);  // the blend runs on unscaled time
  Steps(16);
  EXPECT_FLOAT_EQ(audio->mixer->GetGroupVolume(*music), -10.0f);
  // The time scale is global, so it goes back to normal before the next part.
  Time::SetTimeScale(1.0f);

  mode->ChangeStateTo(BattleState::EndPending);
  mode->ChangeStateTo(BattleState::EndCountdown);
  // 0.5 s of the 1 s blend: halfway from -10 to -30 dB is -20.
  Steps(8);
  EXPECT_NEAR(audio->mixer->GetGroupVolume(*music), -20.0f, 1e-3f);
  Steps(8);
  EXPECT_FLOAT_EQ(audio->mixer->GetGroupVolume(*music), -30.0f);
}

TEST_F(BattleAudioTest, ASnapshotTheMixerLacksLeavesTheBlendWithItsWeight) {
  GameObject* battle = GameObject::Create("Battle");
  (void)battle->AddComponent<BattleStatics>();
  auto* mode = battle->AddComponent<BattleModeBase>();
  auto* audio = battle->AddComponent<BattleAudio>();
  // No "Battle" snapshot: the in-battle blend has no weight left and keeps the mix.
  audio->mixer = AudioMixer::FromBytes("BattleMixer", AssetType::DataAsset, R"({
    "groups": {"name": "Master", "children": [{"name": "Music"}]},
    "snapshots": [{"name": "PostBattle", "volumes": {"Music": -30}}, {"name": "PreBattle", "volumes": {"Music": -20}}]})");
  ASSERT_TRUE(audio->mixer);
  const auto music = audio->mixer->FindMatchingGroups("Music").at(0);
  // Capturing starts before the first frame, since the missing snapshot is reported there.
  LogCapture log;
  Steps(1);
  EXPECT_TRUE(log.Contains("the mixer has no snapshot \"Battle\""));
  EXPECT_FLOAT_EQ(audio->mixer->GetGroupVolume(*music), -20.0f);

  mode->ChangeStateTo(BattleState::InProgress);
  // 2.5 s, longer than the 2 s in-battle blend, so a blend that did move the mix would have ended
  // by now.
  Steps(40);
  EXPECT_FLOAT_EQ(audio->mixer->GetGroupVolume(*music), -20.0f) << "the mix stays";

  // The weights pair with the snapshots by name, not by their order in the mixer.
  mode->ChangeStateTo(BattleState::EndPending);
  mode->ChangeStateTo(BattleState::EndCountdown);
  // 1 s, the full length of the post-battle blend. It starts from the kept -20 dB and still
  // reaches its own level.
  Steps(16);
  EXPECT_FLOAT_EQ(audio->mixer->GetGroupVolume(*music), -30.0f);
}

class BattleLoopTest : public BattleAudioTest {
 protected:
  // The source is set to play on awake, like music placed in a scene. Silence after the first
  // frame is therefore BattleLoop's doing and not a source that was never started.
  void SetUp() override {
    BattleAudioTest::SetUp();
    GameObject* battle = GameObject::Create("Battle");
    mMode = battle->AddComponent<BattleModeBase>();
    (void)battle->AddComponent<BattleStatics>();  // finds the mode when it wakes
    mLoopObject = GameObject::Create("Loop");
    mSource = mLoopObject->AddComponent<AudioSource>();
    mSource->SetClip(std::make_shared<AudioClip>("music", 8.0f));
    mSource->SetLoop(true);
    mSource->SetPlayOnAwake(true);
    mLoop = mLoopObject->AddComponent<BattleLoop>();
    // The boss flag is the one difference between the two descriptions, so differing reactions to
    // them can come only from it.
    mBoss.mIsBoss = true;
  }
  void TearDown() override {
    BattleStatics::Clear();  // forgets the units before they go
    BattleAudioTest::TearDown();
  }
  void Spawn(int32_t team, const DataStructure::BattlePawnProxyDesc* desc) {
    // The registry keeps the units: they live as long as the test.
    TestUnit& unit = mUnits.emplace_back(100.0f, 100.0f);
    // Team 1 is the player's side and team 2 the enemy's. Ids count up, so no two units of a test
    // share one.
    unit.At(mNextId++, team, glm::vec3(0.0f));
    unit.mProxyDesc = desc;
    // The explicit type argument sends a BattlePawnView*; deduction would give TestUnit*. Handlers
    // run inside the call, so tests can check the music straight after a spawn without stepping.
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, &unit);
  }

  BattleModeBase* mMode = nullptr;
  GameObject* mLoopObject = nullptr;
  AudioSource* mSource = nullptr;
  BattleLoop* mLoop = nullptr;
  DataStructure::BattlePawnProxyDesc mMinion;
  DataStructure::BattlePawnProxyDesc mBoss;
  int32_t mNextId = 1;
  // A list keeps its elements in place as it grows, so pointers handed out through the spawn event
  // stay valid. A vector could move the units.
  std::list<TestUnit> mUnits;
};

TEST_F(BattleLoopTest, SilentUntilTheFirstEnemyThenABossHoldsItOffUntilTheSkirmishEnds) {
  Steps(1);
  EXPECT_FALSE(mSource->isPlaying()) << "no music in the intermission";
  Spawn(1, &mMinion);  // the player's side
  Spawn(2, nullptr);   // a hero of the other side
  Steps(1);
  EXPECT_FALSE(mSource->isPlaying());

  Spawn(2, &mMinion);
  EXPECT_TRUE(mSource->isPlaying());
  EXPECT_FLOAT_EQ(mSource->volume(), 1.0f);
  EXPECT_TRUE(mLoop->playing());

  Spawn(2, &mBoss);  // 0.5 s fade out on unscaled time
  Time::SetTimeScale(0.25f);
  // 0.25 s of the 0.5 s fade leaves half the volume. On scaled time only 0.0625 s would have
  // passed and the volume would still be 0.875.
  Steps(4);
  EXPECT_NEAR(mSource->volume(), 0.5f, 1e-5f);
  // At the end of the fade the source is stopped, not just turned down to zero.
  Steps(4);
  EXPECT_FALSE(mSource->isPlaying());
  EXPECT_FLOAT_EQ(mSource->volume(), 0.0f);
  Time::SetTimeScale(1.0f);

  Spawn(2, &mMinion);
  EXPECT_FALSE(mSource->isPlaying()) << "held off by the boss";

  mMode->ChangeStateTo(BattleState::EndCountdown);
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_TRUE(mLoop->forcedTurnOff()) << "a skirmish exit outside InProgress changes nothing";
  mMode->ChangeStateTo(BattleState::InProgress);
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_FALSE(mLoop->forcedTurnOff());
  Spawn(2, &mMinion);
  EXPECT_TRUE(mSource->isPlaying());
  EXPECT_FLOAT_EQ(mSource->volume(), 1.0f) << "a fade-in of 0 s is at full volume at once";

  // The skirmish's end fades out over 3 s; a fade started meanwhile starts where it is.
  Events::Invoke(EventEnum::SkirmishExit);
  // 1.5 s of the 3 s fade.
  Steps(24);
  EXPECT_NEAR(mSource->volume(), 0.5f, 1e-5f);
  mLoop->FadeIn(1.0f);
  // The new fade covers the remaining 0.5 over its full second, so after 0.5 s the volume is 0.75.
  // Starting again from zero would give 0.5.
  Steps(8);
  EXPECT_NEAR(mSource->volume(), 0.75f, 1e-5f);
  Steps(8);
  EXPECT_FLOAT_EQ(mSource->volume(), 1.0f);
  EXPECT_TRUE(mSource->isPlaying());
}

TEST_F(BattleLoopTest, WithPlayDuringBossEncounterOnlyABossStartsTheMusic) {
  // Both flags are set before the loop's first frame, which is when the intermission rule is
  // applied.
  mLoop->playDuringBossEncounter = true;
  mLoop->playDuringIntermission = true;
  Steps(1);
  EXPECT_TRUE(mSource->isPlaying()) << "the intermission keeps the scene's music";
  // Stopped by hand so that the checks below show what each spawn does. The roles are reversed
  // here: the minion starts nothing and the boss does.
  mSource->Stop();
  Spawn(2, &mMinion);
  EXPECT_FALSE(mSource->isPlaying());
  Spawn(2, &mBoss);
  EXPECT_TRUE(mSource->isPlaying());
  EXPECT_TRUE(mLoop->playing());
}

TEST_F(BattleAudioTest, TheLoopClipFollowsTheModeAndOtherModesKeepTheScenes) {
  struct Case {
    BattleMode mode;
    const char* clip;
  };
  for (const Case c :
       {Case{BattleMode::Campaign, "general"}, Case{BattleMode::Ranging, "general"}, Case{BattleMode::Arena, "arena"},
        Case{BattleMode::GuildWar, "guildwar"}, Case{BattleMode::Realm, "realm"}, Case{BattleMode::Explore, "realm"},
        Case{BattleMode::Maze, "realm"}, Case{BattleMode::Challenge, "scene"}, Case{BattleMode::Replay, "scene"},
        Case{BattleMode::Friendly, "scene"}}) {
    // Set before the component exists, so the choice of clip sees this case's mode whenever it is
    // made.
    BattlePersistentInfo::SetBattleInfo(c.mode, 1);
    GameObject* music = GameObject::Create("Music");
    auto* loopAudio = music->AddComponent<BattleLoopAudio>();
    // The slots are general, guildwar, arena, realm. A clip is found by its position, so changing
    // this order would give modes the wrong music.
    loopAudio->mAudioClips = {std::make_shared<AudioClip>("general", 8.0f),
                              std::make_shared<AudioClip>("guildwar", 8.0f), std::make_shared<AudioClip>("arena", 8.0f),
                              std::make_shared<AudioClip>("realm", 8.0f)};
    GameObject* loop = GameObject::Create("Loop");
    loop->SetParent(music);
    // The loop object starts inactive, and BattleLoopAudio must activate it in every case,
    // including the modes that keep the scene's clip.
    loop->SetActive(false);
    auto* source = loop->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("scene", 8.0f));
    Steps(1);
    EXPECT_TRUE(loop->activeSelf()) << static_cast<int>(c.mode);
    EXPECT_EQ(source->clip()->name(), c.clip) << static_cast<int>(c.mode);
    GameObject::DestroyImmediate(music);
  }
  // Battle info is static, so the last case's mode would otherwise stay set for later tests.
  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 0);
}

TEST_F(BattleAudioTest, LoopClipPathsLoadInOrderAndAMissingOneLeavesTheScenesClip) {
  GameObject* music = GameObject::Create("Music");
  auto* loopAudio = music->AddComponent<BattleLoopAudio>();
  // The entries fill the four slots by position. The first loads; the empty entry, the unknown
  // name and the path climbing out through ".." leave slots 1 to 3 empty.
  loopAudio->SetClipPaths("Audio/Music/BattleLoop,,Audio/Music/NoSuchLoop,../../etc/passwd");
  ASSERT_TRUE(loopAudio->mAudioClips[0]);
  EXPECT_EQ(loopAudio->mAudioClips[0]->length(), 8.0f);
  for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(loopAudio->mAudioClips[i]) << i;
}

// The deploy line needs the menu source and a hero of the active team the roster knows;
// without either nothing starts.
TEST_F(BattleAudioTest, TheDeployLineNeedsAMenuSourceAndAKnownHeroOfTheTeam) {
  // Each step below removes one obstacle, so every refusal has a different cause. Clearing first
  // keeps an earlier test's team and roster out of it.
  LocalPlayer::Clear();
  GameObject* host = GameObject::Create("Audio");
  auto* audio = host->AddComponent<BattleAudio>();
  UIStatics::ResetCanvas();
  EXPECT_FALSE(audio->PlayDeployVoiceOver());  // no main canvas, so no menu source

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->SetTag("MainCanvas");
  ASSERT_NE(canvas->AddComponent<Canvas>(), nullptr);
  ASSERT_NE(canvas->AddComponent<AudioSource>(), nullptr);
  // Reset only once the canvas has its tag and AudioSource, so that the lookup checked next works
  // on the finished object.
  UIStatics::ResetCanvas();
  ASSERT_NE(UIStatics::menuAudio(), nullptr);
  EXPECT_FALSE(audio->PlayDeployVoiceOver());  // an empty team
  // The only non-zero member is 77, which the cleared roster has no hero for.
  LocalPlayer::activeTeam().mMembers = {0, 77, 0, 0};
  EXPECT_FALSE(audio->PlayDeployVoiceOver());  // a member the roster does not hold
  LocalPlayer::Clear();
  UIStatics::ResetCanvas();
}
