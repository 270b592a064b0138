// The replay mode on its own: what it takes from the set-up record's replay stream, the
// end of a replay (one popup, endDelay after the recorded duration, whose OK leaves),
// giving up without a report, and the intro texts by replay type.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleModeTestFixture.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/ReplayStream.h"
#include "battle/modes/BattleModeReplay.h"
#include "core/Localization.h"
#include "model/GuildWarBattle.h"
#include "model/KeyframeType.h"
#include "model/ReplayType.h"

namespace {

using namespace DataStructure;

// Makes the mode's clock public, so a test can place it at a chosen second instead of stepping
// through the whole recording.
class OpenReplayMode : public BattleModeReplay {
 public:
  using BattleModeReplay::mElapsedTime;
};

class BattleModeReplayTest : public BattleModeTestFixture {
 protected:
  // The base set-up runs first because it resets BattleModeHooks; a popup hook installed before it
  // would be lost.
  void SetUp() override {
    BattleModeTestFixture::SetUp();
    BattleModeHooks::confirmPopup = [this](const std::string& text, std::function<void()> onOk) {
      mEndPopups.push_back(text);
      // The handler is kept, not run, so a test can look at the battle between the popup and the
      // press of OK.
      mOk = std::move(onOk);
    };
    BattleStatics::SetCastleLoader([this](int32_t destination) { mCastleLoads.push_back(destination); });
  }

  // A replay set up from a stream of 12 recorded seconds with tracks for units 1 and 5,
  // behind three bytes of header the mode must not read.
  OpenReplayMode* StartReplay() {
    ReplayStream::Writer writer(12.0f);
    writer.Append(KeyframeType::Destination, 1, DestinationKeyframe{0.5f, 1.0f, 0.0f, 2.0f});
    writer.Append(KeyframeType::Target, 5, TargetKeyframe{0.5f, 1});
    writer.Append(KeyframeType::Target, 5, TargetKeyframe{1.5f, 0});
    writer.End();
    // The writer's bytes are copied after End, behind the header. The 3 passed to SetReplayStream
    // is the index of the writer's first byte, so it must change with the header's length. The
    // stream has to be set before Start, which steps a frame and so runs Init.
    std::vector<uint8_t> bytes = {0xaa, 0xbb, 0xcc};
    bytes.insert(bytes.end(), writer.bytes().begin(), writer.bytes().end());
    BattlePersistentInfo::SetReplayStream(bytes, 3);
    return Start<OpenReplayMode>(BattleMode::Replay);
  }

  // Kept apart from the base fixture's mPopups, which collects the entrance hook's popups.
  std::vector<std::string> mEndPopups;
  std::function<void()> mOk;
  std::vector<int32_t> mCastleLoads;
};

TEST_F(BattleModeReplayTest, InitKeepsEveryUnitsTracksTheDurationAndTheArenaLimit) {
  // The limit expected below is this Arena duration, 90, and not the 12 seconds of the recording.
  Configure({{configuration::kArena, 90}});
  OpenReplayMode* mode = StartReplay();
  EXPECT_TRUE(mode->isReplay());
  EXPECT_TRUE(BattleStatics::isReplaying());
  EXPECT_FLOAT_EQ(mode->replayDuration(), 12.0f);
  // Stops the test here if a unit is missing, since at() throws for an absent key.
  ASSERT_EQ(mode->replayInfo().size(), 2u) << "unit 5 gets no unit here, its tracks are kept";
  EXPECT_EQ(mode->replayInfo().at(1)->mDestinationTrack.size(), 1u);
  EXPECT_EQ(mode->replayInfo().at(5)->mTargetTrack.size(), 2u);
  EXPECT_TRUE(mode->hasTimeLimit());
  EXPECT_FLOAT_EQ(mode->timeLimit(), 90.0f);
}

TEST_F(BattleModeReplayTest, TheEndIsShownOnceAfterTheRecordingAndItsOkLeavesWithoutAReport) {
  OpenReplayMode* mode = StartReplay();
  // The popup needs the clock strictly past 12 s plus endDelay: equality shows nothing, though
  // Progress is handed a frame of 1/16 s, and 0.01 s more brings it up.
  mode->mElapsedTime = 12.0f + BattleModeReplay::endDelay;
  mode->Progress(kFrame);
  EXPECT_TRUE(mEndPopups.empty()) << "not at exactly the end";
  mode->mElapsedTime += 0.01f;
  mode->Progress(kFrame);
  // A second frame past the end; the single entry expected next shows that the popup is not
  // repeated.
  mode->Progress(kFrame);
  EXPECT_EQ(mEndPopups, (std::vector<std::string>{Localization::Get("replay_reach_end")}));
  EXPECT_TRUE(mode->ended());
  EXPECT_TRUE(mCastleLoads.empty()) << "the battle waits for OK";
  // Calling an empty std::function throws, so the test stops here if no handler came with the
  // popup.
  ASSERT_TRUE(mOk);
  mOk();
  EXPECT_EQ(mCastleLoads, (std::vector<int32_t>{0}));
  EXPECT_TRUE(NothingSent());
}

TEST_F(BattleModeReplayTest, GivingUpLeavesAtOnceWithoutAReport) {
  OpenReplayMode* mode = StartReplay();
  mode->Abort();
  EXPECT_EQ(mCastleLoads, (std::vector<int32_t>{0}));
  // EndPending is where other modes wait for the server's reply; with no report sent, none would
  // come.
  EXPECT_NE(mode->state(), BattleState::EndPending);
  EXPECT_TRUE(NothingSent());
}

TEST_F(BattleModeReplayTest, TitlesAndNamesFollowTheReplayType) {
  Localization::Load(
      "chapter_intro_guild_war=War\nchapter_intro_arena=Arena\nchapter_intro_replay_text={0} vs {1}\n"
      "guild_war_hidden_player_name=Someone");
  // Player 3's name carries markup, so the names below also show how a tag is treated; player 4
  // becomes nick4.
  BattleModeHooks::nickname = [](int32_t player) {
    return player == 3 ? std::string("<b>x") : "nick" + std::to_string(player);
  };
  auto war = std::make_shared<GuildWarBattle>();
  war->mPlayer = {3, 4};
  BattlePersistentInfo::SetOpponentID(7);
  BattlePersistentInfo::SetReplayData(nullptr);  // an earlier test's replay may still be held

  BattlePersistentInfo::SetReplayType(ReplayType::Arena);
  EXPECT_EQ(BattleModeReplay::GetReplayTitle(), "Arena");
  // The opponent, 7, fills {0}; {1} stays blank.
  EXPECT_EQ(BattleModeReplay::GetReplayName(), "nick7 vs ") << "no account loaded";

  BattlePersistentInfo::SetReplayType(ReplayType::GuildWar);
  EXPECT_EQ(BattleModeReplay::GetReplayTitle(), "War");
  EXPECT_EQ(BattleModeReplay::GetReplayName(), "") << "no guild war record";
  BattlePersistentInfo::SetReplayData(war);
  // mPlayer {3, 4} fills {0} and {1} in order. The zero-width space after the bracket breaks up
  // the tag, so the name shows as typed.
  EXPECT_EQ(BattleModeReplay::GetReplayName(), "<\u200Bb>x vs nick4");
  war->mHidden = true;
  // Hiding replaces only the second name. The change reaches the held record through the shared
  // pointer, without setting it again.
  EXPECT_EQ(BattleModeReplay::GetReplayName(), "<\u200Bb>x vs Someone");

  // A type that is neither Arena nor GuildWar gives empty texts.
  BattlePersistentInfo::SetReplayType(static_cast<ReplayType>(5));
  EXPECT_EQ(BattleModeReplay::GetReplayTitle(), "");
  EXPECT_EQ(BattleModeReplay::GetReplayName(), "");
  BattlePersistentInfo::SetReplayType(ReplayType::Arena);
  BattlePersistentInfo::SetReplayData(nullptr);
  Localization::Load("");
}

}  // namespace
