// The battle's sound: the beat clock against the play rate, the mixer's blend by
// battle state, the music loop by mode, and the loop's fades as enemies come and
// skirmishes end.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PresentationFixture.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/BeatNoteDesc.h"
#include "battle/presentation/BeatSequencer.h"
#include "battle/presentation/VisualRandom.h"
#include "platform/AssetBundleFile.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

class BattleAudioTest : public PresentationFixture {
 protected:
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
  BattleSlowMotion::Begin(100.0f, 0.1f);
  Steps(1);  // start: 0.1875 beat-seconds gathered
  heard.clear();
  Steps(4 * 5);  // 1.25 s more: five beats
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(sequencer->totalBeats(), 5);
  // Beat indexes run within the period of 4 and the period counts on.
  const std::vector<std::pair<int32_t, int32_t>> expected{{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}};
  EXPECT_EQ(heard, expected);

  // 0.1875 s left over. At rate 1 a frame of 1 s or 10 s counts only 0.1 s.
  BattleSlowMotion::SetPlayRate(1.0f);
  for (float frame : {1.0f, 1.0f, 1.0f, 10.0f, 10.0f}) engine.Step(frame);
  EXPECT_EQ(sequencer->totalBeats(), 5) << "0.6875 s gathered";
  engine.Step(10.0f);
  EXPECT_EQ(sequencer->totalBeats(), 6);

  // The listener's handler goes with it; the clock goes with its scene object.
  GameObject::DestroyImmediate(listener);
  heard.clear();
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
  sequencer->mTempo = 0.0f;
  sequencer->Setup();
  int heard = 0;
  const int32_t token = sequencer->AddOnBeat(nullptr, [&](int32_t, int32_t) { ++heard; });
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
  auto note = BeatNoteDesc::FromBytes(
      "Tick", AssetType::DataAsset, R"({"variants": [{"name": "tick_a", "length": 0.1}, {"name": "tick_b"}]})");
  ASSERT_TRUE(note);
  VisualRandom::Install(ScriptedRandom::FromFractions({0.0, 0.99}));
  EXPECT_EQ(note->GetClip()->name(), "tick_a");
  EXPECT_EQ(note->GetClip()->name(), "tick_b");
  EXPECT_EQ(BeatNoteDesc::FromBytes("Empty", AssetType::DataAsset, "{}")->GetClip(), nullptr);
  for (const char* bad : {"[", R"({"variants": 3})", R"({"variants": [{"length": 1}]})",
                          R"({"variants": [{"name": "x", "length": -1}]})"})
    EXPECT_EQ(BeatNoteDesc::FromBytes("Bad", AssetType::DataAsset, bad), nullptr) << bad;
}
