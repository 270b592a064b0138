// The campaign mode: its time limit by set-up mode, the opening and ending dialogues and
// when they are skipped, the unbeaten rule of Xeno chapters and the escape, the kill
// reports of described enemies, and the guild boss explanation popups.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleModeTestFixture.h"
#include "battle/modes/BattleModeCampaign.h"
#include "battle/modes/BattleModeChallenge.h"
#include "core/Localization.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Preferences.h"
#include "state/LocalSettings.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterDialogueTable.h"
#include "tables/XenoChapterTable.h"

namespace {

// A dialogue the test finishes; it records what the mode asked of it.
struct DialogueLog {
  // Holds one entry per dialogue the mode starts, in order, so once both have run index 0 is the
  // opening and index 1 the ending.
  std::vector<std::vector<std::string>> begun;
  // Every fake dialogue made in a test reads this same flag, so it has to go back to false before
  // a second dialogue starts.
  bool finished = false;
  int destroyed = 0;
};

class FakeDialogue : public BattleModeHooks::Dialogue {
 public:
  explicit FakeDialogue(DialogueLog& log) : mLog(&log) {}
  bool finished() const override { return mLog->finished; }
  void Destroy() override { ++mLog->destroyed; }

 private:
  // Not owned: it points at the fixture's log, which outlives the mode's dialogue. Resetting that
  // log by assignment keeps the pointer valid.
  DialogueLog* mLog;
};

class BattleModeCampaignTest : public BattleModeTestFixture {
 protected:
  void SetUp() override {
    BattleModeTestFixture::SetUp();
    Preferences::OpenInMemory();
    // Each row is a chapter, 1 for the opening or 2 for the ending, and one line of text. Chapter
    // 1001 thus opens with open_a and open_b and ends with end_a, 1002 has an ending only, and
    // 1003 has no row at all.
    ChapterDialogueTable().Load("1001 1 open_a\n1001 1 open_b\n1001 2 end_a\n1002 2 end_only\n", false);
    // Stands in for the dialogue display: it logs the lines and hands the mode a fake to own and
    // poll, which ends only when the test sets the flag.
    BattleModeHooks::beginDialogue = [this](const std::vector<std::string>& lines, bool tapping) {
      EXPECT_TRUE(tapping);
      mDialogues.begun.push_back(lines);
      return std::make_unique<FakeDialogue>(mDialogues);
    };
  }
  void TearDown() override {
    // The setting and the tables are reached through static calls, so they are put back here to
    // keep one test's choice and rows out of the next.
    LocalSettings::skipDialogue(false);
    Table::ClearAll();
    BattleModeTestFixture::TearDown();
  }

  DialogueLog mDialogues;
};

TEST_F(BattleModeCampaignTest, TimeLimitComesFromTheGuildChapterOrTheCampaignModule) {
  struct Case {
    BattleMode mode;
    int32_t campaign, guildChapter;
    bool hasLimit;
    float limit;
  };
  // Both durations are set in every row and differ, so the limit shows which one was read: with
  // 120 and 90 a Xeno or Paralogue set-up would take the first, a GuildChapter set-up takes 90.
  const std::vector<Case> cases = {
      {BattleMode::Campaign, 0, 50, false, 0.0f},  // below 1: none
      {BattleMode::Paralogue, 1, 50, true, 1.0f},
      {BattleMode::Xeno, 120, 50, true, 120.0f},
      {BattleMode::GuildChapter, 120, 90, true, 90.0f},
      {BattleMode::GuildChapter, 120, 0, true, 0.0f},  // no lower bound
      {BattleMode::GuildChapter, 120, -5, true, -5.0f},
  };
  for (const Case& c : cases) {
    // The configuration has to be in place before Start, because the limit is checked straight
    // after it with no further frames.
    Configure({{configuration::kCampaign, c.campaign}, {configuration::kGuildChapter, c.guildChapter}});
    ASSERT_EQ(ServerReplication::campaignModule().mBattleDuration, c.campaign);
    ASSERT_EQ(ServerReplication::guildChapterModule().mBattleDuration, c.guildChapter);
    auto* mode = Start<BattleModeCampaign>(c.mode);
    EXPECT_EQ(mode->hasTimeLimit(), c.hasLimit) << static_cast<int>(c.mode) << " " << c.guildChapter;
    EXPECT_FLOAT_EQ(mode->timeLimit(), c.limit);
    // The old mode and the static battle registry both go before the next case, so each Start
    // begins without the previous battle.
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
}

// The cache asked follows the set-up mode; a first play shows the dialogue even when
// the player chose to skip dialogues; a cleared chapter follows that choice.
TEST_F(BattleModeCampaignTest, DialoguesRunUnlessAClearedChapterIsSkipped) {
  // Records which cache was asked and for which chapter. Comparing the whole list later also
  // proves that there was exactly one question.
  std::vector<std::string> asked;
  // The three hooks capture this by reference, so changing it in the loop changes their answer
  // without installing them again.
  bool cleared = false;
  BattleModeHooks::campaignChapterCleared = [&](int32_t chapter) {
    asked.push_back("campaign " + std::to_string(chapter));
    return cleared;
  };
  BattleModeHooks::xenoChapterCleared = [&](int32_t chapter) {
    asked.push_back("xeno " + std::to_string(chapter));
    return cleared;
  };
  BattleModeHooks::guildChapterCleared = [&](int32_t chapter) {
    asked.push_back("guild " + std::to_string(chapter));
    return cleared;
  };

  struct Case {
    BattleMode mode;
    bool cleared, skipChosen, shown;
    std::string asked;
  };
  const std::vector<Case> cases = {
      {BattleMode::Campaign, false, true, true, "campaign 1001"},
      {BattleMode::ChallengeTower, true, false, true, "campaign 1001"},
      {BattleMode::Campaign, true, true, false, "campaign 1001"},
      {BattleMode::Xeno, true, true, false, "xeno 1001"},
      {BattleMode::GuildChapter, false, true, true, "guild 1001"},
  };
  for (const Case& c : cases) {
    asked.clear();
    mDialogues = {};
    cleared = c.cleared;
    LocalSettings::skipDialogue(c.skipChosen);
    auto* mode = Start<BattleModeCampaign>(c.mode);
    mode->DoPreBattleSequence();
    EXPECT_EQ(asked, std::vector<std::string>{c.asked});
    // Skipping needs both conditions: cleared with no skip chosen still shows the dialogue, and so
    // does skip chosen on a chapter not cleared.
    EXPECT_EQ(mode->skipDialogue(), !c.shown);
    if (c.shown) {
      ASSERT_EQ(mDialogues.begun, (std::vector<std::vector<std::string>>{{"open_a", "open_b"}}));
      EXPECT_FALSE(mode->PreBattleSequenceEnded(kFrame)) << "the countdown waits for the dialogue";
      mDialogues.finished = true;
      // The first poll after the flag is set destroys the dialogue and drops it. The next poll has
      // nothing left to destroy, so the count stays at 1.
      EXPECT_TRUE(mode->PreBattleSequenceEnded(kFrame));
      EXPECT_EQ(mDialogues.destroyed, 1);
      EXPECT_TRUE(mode->PreBattleSequenceEnded(kFrame)) << "forgotten once finished";
      EXPECT_EQ(mDialogues.destroyed, 1);
      // Without this the ending's fake would report itself finished on its first poll, and the
      // check that the mode waits for it would fail.
      mDialogues.finished = false;
      mode->DoPostBattleSequence();
      ASSERT_EQ(mDialogues.begun.size(), 2u);
      EXPECT_EQ(mDialogues.begun[1], std::vector<std::string>{"end_a"});
      EXPECT_FALSE(mode->PostBattleSequenceEnded(kFrame));
    } else {
      EXPECT_TRUE(mDialogues.begun.empty());
      mode->DoPostBattleSequence();
      EXPECT_TRUE(mDialogues.begun.empty()) << "a skipped chapter shows no ending either";
      EXPECT_TRUE(mode->PreBattleSequenceEnded(kFrame));
      EXPECT_TRUE(mode->PostBattleSequenceEnded(kFrame));
    }
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
}

TEST_F(BattleModeCampaignTest, ChaptersWithoutLinesOrARowStartNoDialogue) {
  // 1002 has an ending but no opening, 1003 has no row. In both cases the sequence must count as
  // ended at once, or the countdown would never start.
  for (const int32_t chapter : {1002, 1003}) {
    auto* mode = Start<BattleModeCampaign>(BattleMode::Campaign, chapter);
    mode->DoPreBattleSequence();
    EXPECT_TRUE(mode->PreBattleSequenceEnded(kFrame)) << chapter;
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
  EXPECT_TRUE(mDialogues.begun.empty());
}

// In an unbeaten Xeno chapter every ending the objective proposes is a victory; only
// giving the battle up is a defeat. Other chapters report the objective's verdict.
TEST_F(BattleModeCampaignTest, UnbeatenXenoChapterIsWonUnlessGivenUp) {
  // The two rows differ only in their id and picture name. The first is then marked Unbeaten and
  // the second keeps a default description, which makes it the control.
  XenoChapterTable().Load(
      "7001101 1 0 1 1 6 60 o n stage/xeno s l p c xeno_chapter_7001101 0 0 0\n"
      "7001102 1 0 1 1 6 60 o n stage/xeno s l p c xeno_chapter_7001102 0 0 0\n",
      false);
  const auto unbeaten = XenoChapterTable::Get(7001101);
  ASSERT_TRUE(unbeaten);
  unbeaten->mDesc = std::make_shared<ChapterDesc>();
  unbeaten->mDesc->mOffensiveOrDefensive = OffensiveOrDefensive::Unbeaten;
  XenoChapterTable::Get(7001102)->mDesc = std::make_shared<ChapterDesc>();

  struct Case {
    BattleMode mode;
    int32_t chapter;
    BattleResult verdict;
    bool abort;
    BattleResult reported;
  };
  const std::vector<Case> cases = {
      {BattleMode::Xeno, 7001101, BattleResult::Defeat, false, BattleResult::Victory},
      {BattleMode::Xeno, 7001101, BattleResult::Victory, false, BattleResult::Victory},
      {BattleMode::Xeno, 7001101, BattleResult::Defeat, true, BattleResult::Defeat},
      {BattleMode::Xeno, 7001102, BattleResult::Defeat, false, BattleResult::Defeat},
      {BattleMode::Campaign, 7001101, BattleResult::Defeat, false, BattleResult::Defeat},  // not a Xeno set-up
      {BattleMode::Campaign, 1001, BattleResult::Defeat, true, BattleResult::Defeat},
  };
  for (const Case& c : cases) {
    auto* mode = Start<BattleModeCampaign>(c.mode, c.chapter);
    if (c.abort) mode->Abort();
    else mode->End(c.verdict);
    // The flag separates the first and third cases: same chapter, both with Defeat, yet only the
    // one given up is reported as a defeat.
    EXPECT_EQ(mode->escape(), c.abort);
    EXPECT_EQ(mode->state(), BattleState::EndPending);
    EXPECT_EQ(BattleModeBase::pendingResult(), c.reported) << c.chapter << (c.abort ? " given up" : "");
    // Skips the four hex digits of the frame length, then compares the message id and the result,
    // both little-endian: ab00 is 0x00ab, 0100 is victory and 0200 defeat.
    EXPECT_EQ(NextFrameHex().substr(4, 8), "ab00" + std::string(c.reported == BattleResult::Victory ? "0100" : "0200"));
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
}

// Only a unit of team 2 spawned from a description counts and is reported, with the
// description's id, its position, maximum hit points and the damage it took. The
// challenge mode shares the rule.
TEST_F(BattleModeCampaignTest, OnlyDescribedEnemiesSendKillReports) {
  // The units receive only the raw pointer from get(), so this local has to stay alive until the
  // last death is handled.
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  desc->mID = 0x1234;
  auto* campaign = Start<BattleModeCampaign>(BattleMode::Campaign);
  campaign->PostLoad();
  // Runs beside the campaign mode, so one death reaches both and each sends its own report.
  auto* challenge = GameObject::Create("Challenge")->AddComponent<BattleModeChallenge>();
  Step();
  challenge->PostLoad();

  TestUnit& described = Raise(5, 2, {1.0f, 0.0f, -2.0f});
  described.mProxyDesc = desc.get();
  described.mStats.mDamageTaken = 250.0f;
  TestUnit& teamEnemy = Raise(6, 2);
  TestUnit& hero = Raise(7, 1);
  // The hero carries a description too, so only its team can exclude it; the other enemy is
  // excluded only by having none.
  hero.mProxyDesc = desc.get();
  Die(teamEnemy);
  Die(hero);
  // Dies last, so a wrong report for either of the others would be read first and fail the
  // comparison.
  Die(described);

  // BattleKill: id 0x1234, position (1, 0, -2), maximum hit points 250, damage taken 250.
  const std::string kill =
      "1c00ac00"
      "34120000"
      "0000803f"
      "00000000"
      "000000c0"
      "00007a43"
      "00007a43";
  EXPECT_EQ(NextFrameHex(), kill);
  EXPECT_EQ(NextFrameHex(), kill) << "the challenge mode reports the same unit";
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(campaign->defeatEnemyCount(), 1);
  EXPECT_EQ(challenge->defeatEnemyCount(), 1);
  EXPECT_FALSE(challenge->hasTimeLimit()) << "a challenge battle has no time limit";
}

TEST_F(BattleModeCampaignTest, GuildBossExplanationsShowTheirPopup) {
  // Each text equals the end of its own key, so a popup's text tells which key the mode looked up.
  std::string texts;
  for (const char* key :
       {"unknown", "accomplished_with_help", "already_accomplished", "expired", "not_member", "disband"})
    texts += std::string("guild_chapter_battle_explain_") + key + "=" + key + "\n";
  Localization::Load(texts);
  Start<BattleModeCampaign>(BattleMode::GuildChapter, 4001001);
  const auto explain = static_cast<uint16_t>(PlayerMessage::GuildChapterBattleResultExplain);
  // Ten codes give seven popups, so some codes show none. The list is compared in order of
  // delivery.
  for (const int16_t code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 99}) Deliver(TestFrame(explain).I16(code));
  EXPECT_EQ(mPopups, (std::vector<std::string>{
                         "unknown/1",
                         "accomplished_with_help/1",
                         "already_accomplished/1",
                         "expired/1",
                         "not_member/1",
                         "disband/1",
                         "/1",
                     }));
  // Empties the static texts for later tests. The check above is an EXPECT, so this runs even when
  // it fails.
  Localization::Load("");
}

TEST_F(BattleModeCampaignTest, OtherBattlesIgnoreGuildBossExplanations) {
  // Same mode class as in the test above, but set up as Campaign instead of GuildChapter.
  Start<BattleModeCampaign>(BattleMode::Campaign);
  Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::GuildChapterBattleResultExplain)).I16(1));
  EXPECT_TRUE(mPopups.empty());
}

}  // namespace
