#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

using Lines = std::vector<std::string>;

// Master with Music and Sfx (-6 dB where a snapshot does not say) under it.
const char* kMixer = R"({
  "groups": {"name": "Master", "children": [
    {"name": "Music"}, {"name": "Sfx", "volume": -6, "children": [{"name": "Ui"}]}]},
  "exposed": {"MusicVol": "Music", "SfxVol": "Master/Sfx"},
  "snapshots": [
    {"name": "Silence", "volumes": {"Master": -80, "Music": -80}},
    {"name": "Castle", "volumes": {"Master": 0, "Music": 0}},
    {"name": "Menu", "volumes": {"Master": 0, "Music": -40, "Sfx": 20}}]})";

std::shared_ptr<AudioMixer> MakeMixer(const char* text = kMixer) {
  return AudioMixer::FromBytes("Mixer", AssetType::DataAsset, text);
}

std::shared_ptr<AudioClip> Clip(const char* name, float length) { return std::make_shared<AudioClip>(name, length); }

// Calls a function from its Update, once, to make audio calls inside a step.
class Caller : public Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (auto fn = std::exchange(onUpdate, nullptr)) fn();
  }
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { Audio::ClearCalls(); }
  float Volume(AudioMixer& mixer, const char* group) {
    return mixer.GetGroupVolume(*mixer.FindMatchingGroups(group).at(0));
  }
  Engine engine;
};

TEST(AudioClipData, LengthFromJsonAndRefusals) {
  auto clip = AudioClip::FromBytes("coin", AssetType::AudioClip, R"({"length": 2.5})");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "coin");
  EXPECT_FLOAT_EQ(clip->length(), 2.5f);
  EXPECT_TRUE(AudioClip::FromBytes("d", AssetType::DataAsset, R"({"length": 0})"));

  struct Case {
    AssetType type;
    const char* bytes;
    const char* warning;
  };
  for (const Case& c : std::vector<Case>{{AssetType::Sprite, R"({"length": 1})", "not an audio clip"},
                                         {AssetType::AudioClip, "not json", "expects a JSON object"},
                                         {AssetType::AudioClip, "[1]", "expects a JSON object"},
                                         {AssetType::AudioClip, "{}", "must be a number"},
                                         {AssetType::AudioClip, R"({"length": "2"})", "must be a number"},
                                         {AssetType::AudioClip, R"({"length": -1})", "out of range"},
                                         {AssetType::AudioClip, R"({"length": 1e300})", "out of range"}}) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::FromBytes("bad", c.type, c.bytes)) << c.bytes;
    EXPECT_TRUE(log.Contains(c.warning)) << c.bytes;
  }
}

TEST_F(AudioTest, MixerGroupsAndPathMatching) {
  auto mixer = MakeMixer();
  ASSERT_TRUE(mixer);
  Lines paths;
  for (auto& g : mixer->groups()) paths.push_back(g->path());
  EXPECT_EQ(paths, (Lines{"Master", "Master/Music", "Master/Sfx", "Master/Sfx/Ui"}));

  auto first = [&](const char* subPath) {
    auto found = mixer->FindMatchingGroups(subPath);
    return found.empty() ? std::string("none") : found[0]->path() + " x" + std::to_string(found.size());
  };
  EXPECT_EQ(first("Master"), "Master x1");
  EXPECT_EQ(first("Sfx"), "Master/Sfx x1");
  EXPECT_EQ(first("Sfx/Ui"), "Master/Sfx/Ui x1");
  EXPECT_EQ(first("Master/Music"), "Master/Music x1");
  EXPECT_EQ(first("usic"), "none");  // matching is by whole path segments
  EXPECT_EQ(first(""), "none");
  EXPECT_EQ(first("Nope"), "none");

  // A group handle keeps its mixer alive.
  auto ui = mixer->FindMatchingGroups("Ui")[0];
  std::weak_ptr<AudioMixer> weak = mixer;
  mixer.reset();
  EXPECT_FALSE(weak.expired());
  EXPECT_EQ(ui->audioMixer().name(), "Mixer");
}

TEST_F(AudioTest, MixerDataFaultsRefuseTheMixerWithTheirPath) {
  struct Case {
    const char* text;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"nope", "expects a JSON object"},
      {R"({"snapshots": []})", "/groups: missing"},
      {R"({"groups": {"name": "M"}, "extra": 1})", "/extra: unknown key"},
      {R"({"groups": {"name": "A/B"}})", "/groups/name: expects a name without '/'"},
      {R"({"groups": {"name": "M", "children": [{"name": "S"}, {"name": "S"}]}})", "a second group at \"M/S\""},
      {R"({"groups": {"name": "M", "volume": "loud"}})", "/groups/volume"},
      {R"({"groups": {"name": "M", "children": [{"nam": "S"}]}})", "/groups/children/0: expects a group object"},
      {R"({"groups": {"name": "M"}, "exposed": {"V": "Nope"}})", "/exposed/V"},
      {R"({"groups": {"name": "M", "children": [{"name": "A", "children": [{"name": "X"}]},
          {"name": "B", "children": [{"name": "X"}]}]}, "exposed": {"V": "X"}})",
       "/exposed/V"},  // "X" names two groups
      {R"({"groups": {"name": "M"}, "snapshots": [{"name": "S"}, {"name": "S"}]})", "a second snapshot named \"S\""},
      {R"({"groups": {"name": "M"}, "snapshots": [{"name": "S", "volumes": {"Q": 0}}]})", "/snapshots/0/volumes/Q"},
      {R"({"groups": {"name": "M"}, "snapshots": [{"name": "S", "volumes": {"M": "x"}}]})", "/snapshots/0/volumes/M"},
      {R"({"groups": {"name": "M"}, "snapshots": [{"volumes": {}}]})", "/snapshots/0: expects an object with a name"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(MakeMixer(c.text)) << c.text;
    EXPECT_TRUE(log.Contains(c.warning)) << c.text << " did not log " << c.warning;
  }
  std::string deep = R"({"name": "G"})";
  for (int i = 0; i < 20; ++i) deep = R"({"name": "G", "children": [)" + deep + "]}";
  LogCapture log;
  EXPECT_FALSE(MakeMixer(("{\"groups\": " + deep + "}").c_str()));
  EXPECT_TRUE(log.Contains("deeper than 16"));
  EXPECT_FALSE(AudioMixer::FromBytes("m", AssetType::Sprite, kMixer));
}

TEST_F(AudioTest, MixerStartsAtItsFirstSnapshotAndClampsVolumes) {
  auto mixer = MakeMixer();
  EXPECT_EQ(Volume(*mixer, "Master"), -80.0f);
  EXPECT_EQ(Volume(*mixer, "Sfx"), -6.0f);  // not in "Silence": the group's own volume
  auto clamped = MakeMixer(R"({"groups": {"name": "M", "volume": 99}})");
  EXPECT_EQ(Volume(*clamped, "M"), 20.0f);
}

// The blend trace: each frame's value of one transition, and of a blend interrupted
// halfway by another, at dt 0.25 and timeScale 0 (the mix runs on unscaled time).
TEST_F(AudioTest, SnapshotBlendTraceOnUnscaledTime) {
  auto mixer = MakeMixer();
  Time::SetTimeScale(0.0f);
  engine.Step(0.25f);
  mixer->TransitionTo(mixer->FindSnapshot("Castle"), 1.0f);
  EXPECT_EQ(Volume(*mixer, "Master"), -80.0f);  // nothing moves before the next step
  std::vector<float> trace;
  for (int i = 0; i < 5; ++i) {
    engine.Step(0.25f);
    trace.push_back(Volume(*mixer, "Master"));
  }
  EXPECT_EQ(trace, (std::vector<float>{-60, -40, -20, 0, 0}));
  EXPECT_FALSE(mixer->isTransitioning());

  // From Castle toward a 3:1 blend of Menu and Silence over 0.5 s, interrupted after
  // 0.25 s by "Castle" over 0.5 s, which starts from where the mix is then.
  mixer->TransitionToSnapshots({mixer->FindSnapshot("Menu"), mixer->FindSnapshot("Silence")}, {3.0f, 1.0f}, 0.5f);
  engine.Step(0.25f);
  EXPECT_EQ(Volume(*mixer, "Master"), -10.0f);  // halfway to 0.75 * 0 + 0.25 * -80
  EXPECT_EQ(Volume(*mixer, "Music"), -25.0f);   // halfway to 0.75 * -40 + 0.25 * -80
  EXPECT_EQ(Volume(*mixer, "Sfx"), 3.75f);      // halfway from -6 to 0.75 * 20 + 0.25 * -6
  mixer->TransitionTo(mixer->FindSnapshot("Castle"), 0.5f);
  trace.clear();
  for (int i = 0; i < 2; ++i) {
    engine.Step(0.25f);
    trace.push_back(Volume(*mixer, "Music"));
  }
  EXPECT_EQ(trace, (std::vector<float>{-12.5f, 0}));
  EXPECT_EQ(Audio::CallLines(),
            (Lines{"1 TransitionTo Mixer Castle=1 1", "6 TransitionToSnapshots Mixer Menu=3 Silence=1 0.5",
                   "7 TransitionTo Mixer Castle=1 0.5"}));
}

TEST_F(AudioTest, TransitionStartedInsideAStepCountsFromThatStep) {
  auto mixer = MakeMixer();
  auto* caller = GameObject::Create("Caller")->AddComponent<Caller>();
  engine.Step(0.25f);
  caller->onUpdate = [&] { mixer->TransitionTo(mixer->FindSnapshot("Castle"), 0.5f); };
  std::vector<float> trace;
  for (int i = 0; i < 3; ++i) {
    engine.Step(0.25f);
    trace.push_back(Volume(*mixer, "Master"));
  }
  EXPECT_EQ(trace, (std::vector<float>{-80, -40, 0}));
}

TEST_F(AudioTest, ZeroTimeTransitionAppliesAtTheCall) {
  auto mixer = MakeMixer();
  mixer->TransitionTo(mixer->FindSnapshot("Menu"), 0.0f);
  EXPECT_EQ(Volume(*mixer, "Music"), -40.0f);
  mixer->TransitionTo(mixer->FindSnapshot("Castle"), -3.0f);  // negative counts as at once
  EXPECT_EQ(Volume(*mixer, "Music"), 0.0f);
}

TEST_F(AudioTest, RefusedTransitionsLeaveTheMix) {
  auto mixer = MakeMixer();
  auto other = MakeMixer();
  auto castle = mixer->FindSnapshot("Castle");
  struct Case {
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots;
    std::vector<float> weights;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {{castle}, {1, 1}, "1 snapshots with 2 weights"},
      {{}, {}, "0 snapshots with 0 weights"},
      {{castle, nullptr}, {1, 1}, "snapshot 1 is missing"},
      {{other->FindSnapshot("Castle")}, {1}, "snapshot 0 is of another mixer"},
      {{castle}, {0}, "no snapshot weight above 0"},
      {{castle}, {-2}, "no snapshot weight above 0"},
      {{castle}, {std::nanf("")}, "no snapshot weight above 0"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    mixer->TransitionToSnapshots(c.snapshots, c.weights, 0.0f);
    EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
    EXPECT_EQ(Volume(*mixer, "Master"), -80.0f) << c.warning;
  }
  EXPECT_FALSE(mixer->FindSnapshot("Nope"));
  EXPECT_TRUE(Audio::Calls().empty());
}

TEST_F(AudioTest, ExposedParametersInDecibels) {
  auto mixer = MakeMixer();
  mixer->TransitionTo(mixer->FindSnapshot("Castle"), 0.0f);
  auto music = mixer->FindMatchingGroups("Music")[0];
  auto ui = mixer->FindMatchingGroups("Ui")[0];
  EXPECT_EQ(mixer->exposedParameters(), (Lines{"MusicVol", "SfxVol"}));
  float value = 123.0f;
  EXPECT_TRUE(mixer->GetFloat("MusicVol", value));
  EXPECT_EQ(value, 0.0f);
  EXPECT_FLOAT_EQ(mixer->GetGroupGain(*music), 1.0f);

  // -80 dB is silence; gains multiply down the path (-20 + -20 dB = 0.01).
  EXPECT_TRUE(mixer->SetFloat("MusicVol", -80.0f));
  EXPECT_EQ(mixer->GetGroupGain(*music), 0.0f);
  EXPECT_TRUE(mixer->SetFloat("SfxVol", -20.0f));
  EXPECT_NEAR(mixer->GetGroupGain(*ui), 0.1f, 1e-6);
  mixer->TransitionTo(mixer->FindSnapshot("Silence"), 0.0f);
  mixer->TransitionTo(mixer->FindSnapshot("Castle"), 0.0f);
  EXPECT_EQ(mixer->GetGroupVolume(*music), -80.0f);  // the exposed value holds against snapshots

  // Out of range values clamp; unknown names and NaN are refused.
  EXPECT_TRUE(mixer->SetFloat("MusicVol", 500.0f));
  EXPECT_TRUE(mixer->GetFloat("MusicVol", value));
  EXPECT_EQ(value, 20.0f);
  EXPECT_TRUE(mixer->SetFloat("MusicVol", -1e9f));
  EXPECT_TRUE(mixer->GetFloat("MusicVol", value));
  EXPECT_EQ(value, -80.0f);
  EXPECT_FALSE(mixer->SetFloat("MusicVol", std::nanf("")));
  EXPECT_FALSE(mixer->SetFloat("Music", 0.0f));  // a group is not a parameter
  value = 7.0f;
  EXPECT_FALSE(mixer->GetFloat("Nope", value));
  EXPECT_EQ(value, 7.0f);

  // Cleared, the group follows the blend again.
  mixer->TransitionTo(mixer->FindSnapshot("Menu"), 1.0f);
  engine.Step(0.5f);
  EXPECT_TRUE(mixer->ClearFloat("MusicVol"));
  EXPECT_TRUE(mixer->GetFloat("MusicVol", value));
  EXPECT_EQ(value, -20.0f);
  EXPECT_FALSE(mixer->ClearFloat("Nope"));
}

TEST(AudioGain, DecibelsToGain) {
  EXPECT_EQ(AudioMixer::DecibelsToGain(0.0f), 1.0f);
  EXPECT_NEAR(AudioMixer::DecibelsToGain(-6.0f), 0.501187f, 1e-6);
  EXPECT_NEAR(AudioMixer::DecibelsToGain(20.0f), 10.0f, 1e-5);
  EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);
  EXPECT_EQ(AudioMixer::DecibelsToGain(-200.0f), 0.0f);
  EXPECT_EQ(AudioMixer::DecibelsToGain(std::nanf("")), 0.0f);
}

TEST_F(AudioTest, ClipEndsAfterItsLengthOnUnscaledTime) {
  auto* source = GameObject::Create("Voice")->AddComponent<AudioSource>();
  source->SetClip(Clip("line", 0.5f));
  Time::SetTimeScale(0.0f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.25f);
  engine.Step(0.25f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  engine.Step(0.25f);
  EXPECT_EQ(Audio::CallLines(), (Lines{"0 Play Voice line 1", "2 End Voice line 1"}));
}

TEST_F(AudioTest, LoopPauseResumeStopAndRestart) {
  auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
  source->SetClip(Clip("theme", 1.0f));
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  for (int i = 0; i < 5; ++i) engine.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());  // a looping clip goes on past its length
  EXPECT_EQ(source->time(), 0.25f);

  source->SetLoop(false);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  for (int i = 0; i < 8; ++i) engine.Step(0.25f);  // paused time does not count
  EXPECT_EQ(source->time(), 1.0f);                 // 1.25 s played, read within the clip now it does not loop
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  engine.Step(0.25f);
  EXPECT_FALSE(source->isPlaying());  // past its length once loop was turned off

  source->Play();
  source->Play();  // restarts
  engine.Step(0.25f);
  EXPECT_EQ(source->time(), 0.25f);
  source->Stop();
  source->Stop();  // already stopped: not recorded again
  source->Pause();
  source->UnPause();  // nothing to pause or resume
  EXPECT_EQ(Audio::CallLines(),
            (Lines{"0 Play Music theme 0.5", "5 Pause Music theme 0.5", "13 UnPause Music theme 0.5",
                   "14 End Music theme 0.5", "14 Play Music theme 0.5", "14 Play Music theme 0.5",
                   "15 Stop Music theme 0.5"}));
}

TEST_F(AudioTest, OneShotsLayerOverTheClipAndAreRecorded) {
  GameObject* canvas = GameObject::Create("Canvas");
  auto* source = GameObject::Create("Menu", canvas)->AddComponent<AudioSource>();
  source->SetClip(Clip("bgm", 10.0f));
  source->Play();
  source->PlayOneShot(Clip("coin", 0.25f), 0.5f);
  engine.Step(0.25f);
  source->PlayOneShot(Clip("ding", 0.5f));
  EXPECT_EQ(source->oneShots().size(), 1u);  // coin ran out at the end of the step
  EXPECT_EQ(source->clip()->name(), "bgm");  // one-shots leave the source's clip alone

  // A source with only one-shots plays while one sounds; Pause holds them too.
  source->Stop();
  source->PlayOneShot(Clip("tap", 0.5f), 2.0f);
  source->Pause();
  engine.Step(1.0f);
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  engine.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());
  engine.Step(0.25f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::CallLines(),
            (Lines{"0 Play Canvas/Menu bgm 1", "0 PlayOneShot Canvas/Menu coin 0.5", "1 End Canvas/Menu coin 1",
                   "1 PlayOneShot Canvas/Menu ding 1", "1 Stop Canvas/Menu bgm 1", "1 PlayOneShot Canvas/Menu tap 2",
                   "1 Pause Canvas/Menu bgm 1", "2 UnPause Canvas/Menu bgm 1", "4 End Canvas/Menu tap 1"}));
}

// The step walks only the sources that may sound: one that falls silent (its clip
// ended, stopped, paused) and sounds again is stepped again, and sources ending in one
// step are recorded in creation order, whichever started first.
TEST_F(AudioTest, SourcesThatSoundAgainAreSteppedAgainInCreationOrder) {
  auto* first = GameObject::Create("A")->AddComponent<AudioSource>();
  auto* second = GameObject::Create("B")->AddComponent<AudioSource>();
  second->PlayOneShot(Clip("b1", 0.25f));
  first->PlayOneShot(Clip("a1", 0.25f));
  engine.Step(0.25f);
  EXPECT_FALSE(first->isPlaying() || second->isPlaying());
  engine.Step(0.25f);

  first->SetClip(Clip("a2", 0.5f));
  first->Play();
  first->Stop();
  first->Play();  // sounds again before any step saw it silent
  second->PlayOneShot(Clip("b2", 0.5f));
  second->Pause();
  engine.Step(0.25f);  // the paused source leaves the walk
  second->UnPause();
  engine.Step(0.25f);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  engine.Step(0.25f);
  EXPECT_FALSE(second->isPlaying());
  EXPECT_EQ(Audio::CallLines(), (Lines{"0 PlayOneShot B b1 1", "0 PlayOneShot A a1 1", "1 End A a1 1", "1 End B b1 1",
                                       "2 Play A a2 1", "2 Stop A a2 1", "2 Play A a2 1", "2 PlayOneShot B b2 1",
                                       "2 Pause B 1", "3 UnPause B 1", "4 End A a2 1", "5 End B b2 1"}));
}

// A source waits out of the step until one of its sounds can end: a change of what
// it plays or of its loop flag brings the end forward or back, to the step it falls in.
TEST_F(AudioTest, ChangesWhileASourceWaitsMoveItsEnd) {
  auto* source = GameObject::Create("Drum")->AddComponent<AudioSource>();
  source->SetClip(Clip("roll", 1.0f));
  source->SetLoop(true);
  source->Play();  // a looping clip alone never ends
  for (int i = 0; i < 6; ++i) engine.Step(0.25f);
  source->SetLoop(false);  // 1.5 s played: it ends in the next step
  engine.Step(0.25f);
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(Clip("hit", 0.75f));
  engine.Step(0.25f);
  source->PlayOneShot(Clip("tick", 0.25f));  // ends before the one already waiting
  engine.Step(0.25f);
  EXPECT_EQ(source->oneShots().size(), 1u);
  source->Pause();
  engine.Step(1.0f);
  source->UnPause();  // the hit resumes with a quarter second left
  engine.Step(0.125f);
  EXPECT_EQ(source->oneShots().size(), 1u);
  engine.Step(0.125f);
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Audio::CallLines(), (Lines{"0 Play Drum roll 1", "7 End Drum roll 1", "7 Play Drum roll 1",
                                       "7 PlayOneShot Drum hit 1", "8 PlayOneShot Drum tick 1", "9 End Drum tick 1",
                                       "9 Pause Drum roll 1", "10 UnPause Drum roll 1", "12 End Drum hit 1"}));
}

// With the record off (the client reads none) sources still play and end their sounds;
// only the record stays empty until it is turned on again.
TEST_F(AudioTest, SoundsPlayWithTheRecordOffAndOnlyRecordedCallsAreKept) {
  auto* source = GameObject::Create("Sfx")->AddComponent<AudioSource>();
  Audio::SetRecording(false);
  source->PlayOneShot(Clip("coin", 0.25f));
  EXPECT_TRUE(source->isPlaying());
  engine.Step(0.5f);
  EXPECT_FALSE(source->isPlaying()) << "the one-shot ended unrecorded";
  Audio::SetRecording(true);
  source->PlayOneShot(Clip("ding", 0.25f));
  EXPECT_EQ(Audio::CallLines(), (Lines{"1 PlayOneShot Sfx ding 1"}));
}

TEST_F(AudioTest, SourcesRefuseBadCallsAndFallSilentWhenDisabled) {
  GameObject* object = GameObject::Create("Sfx");
  auto* source = object->AddComponent<AudioSource>();
  {
    LogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("AudioSource on Sfx: Play without a clip"));
    EXPECT_TRUE(log.Contains("AudioSource on Sfx: PlayOneShot without a clip"));
  }
  source->SetVolume(3.0f);
  EXPECT_EQ(source->volume(), 1.0f);
  source->SetVolume(std::nanf(""));
  EXPECT_EQ(source->volume(), 0.0f);
  source->PlayOneShot(Clip("hit", 1.0f), -1.0f);  // a negative scale plays at 0
  source->SetClip(Clip("a", 1.0f));
  source->Play();
  source->SetClip(Clip("b", 1.0f));  // another clip stops the playing one
  EXPECT_TRUE(source->isPlaying());  // the one-shot goes on

  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  {
    LogCapture log;
    source->Play();
    EXPECT_TRUE(log.Contains("Play on a disabled or inactive source"));
  }
  object->SetActive(true);
  EXPECT_FALSE(source->isPlaying());  // reactivation does not resume
  EXPECT_EQ(Audio::CallLines(),
            (Lines{"0 PlayOneShot Sfx hit 0", "0 Play Sfx a 0", "0 Stop Sfx a 0", "0 Play Sfx b 0", "0 Stop Sfx b 0"}));

  // A source destroyed while playing stops and is no longer stepped.
  source->Play();
  Object::DestroyImmediate(object);
  engine.Step(2.0f);
  EXPECT_EQ(Audio::CallLines().back(), "0 Stop Sfx b 0");
}

TEST(AudioRecord, KeepsTheLatestCallsUpToItsCapacity) {
  Audio::ClearCalls();
  for (size_t i = 0; i < Audio::kCapacity + 5; ++i) Audio::Record("SetFloat", "m", std::to_string(i), 0.0f);
  EXPECT_EQ(Audio::Calls().size(), Audio::kCapacity);
  EXPECT_EQ(Audio::droppedCalls(), 5u);
  EXPECT_EQ(Audio::Calls().front().detail, "5");
  Audio::ClearCalls();
  EXPECT_EQ(Audio::droppedCalls(), 0u);
}

}  // namespace
