// Notification bubbles: the manager's 64-slot table (registration, replacement, a full
// table, slots freed with their roots, removal), its evaluation every 0.2 s of scaled
// time and the badges it places; the condition bits over the caches; and the state
// bubbles with their conditions, dirty markers and sub-bubbles every 0.3 s.

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "ScreenFixture.h"
#include "core/Defines.h"
#include "model/AccountInfo.h"
#include "model/MailInstance.h"
#include "model/MailStatusFlags.h"
#include "model/PawnInstance.h"
#include "model/ShardInstance.h"
#include "model/TeamInstance.h"
#include "platform/Log.h"
#include "state/LocalMailbox.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/MerchType.h"
#include "tables/PawnMergeTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

using BC = BubbleCondition;

// The YetRead flag is what makes a mail unread here; a status of 0 stands for read. No other flag
// is mixed in, so a case fails or passes on that one bit.
void AddMail(int32_t id, bool unread) {
  DataStructure::MailInstance mail;
  mail.mID = id;
  mail.mStatus = unread ? static_cast<int16_t>(MailStatusFlags::YetRead) : 0;
  LocalMailbox::AddMail(mail);
}

// Appends straight to the player's shard list through the test access. Nothing is merged: two
// calls with the same id would leave two records, so the cases give each shard its own id.
void AddShard(int32_t id, MerchType type, int32_t amount) {
  DataStructure::ShardInstance shard;
  shard.mID = id;
  shard.mType = type;
  shard.mAmount = amount;
  LocalPlayerTestAccess::shards().push_back(shard);
}

// Owned heroes with ids from 1, of the kinds and rarities given, and the active team's
// members.
void Roster(std::initializer_list<std::pair<int32_t, int16_t>> heroes, std::array<int32_t, 4> team) {
  // Counted up before use, so the first hero listed gets id 1, the second id 2 and so on. The team
  // array names these ids, and 0 stands for an empty slot: {1, 0, 0, 0} is the first hero followed
  // by three free slots.
  int32_t id = 0;
  for (const auto& [kind, rarity] : heroes) {
    DataStructure::PawnInstance pawn;
    pawn.mID = ++id;
    pawn.mKind = kind;
    pawn.mRarity = rarity;
    pawn.mLevel = 1;
    LocalPlayer::AddPawn(pawn);
  }
  // Team 0 is the one that the active-team conditions read in these cases, so the members have to
  // go there.
  LocalPlayer::GetOrCreateTeam(0)->mMembers = team;
}

// Fixture with one bubble manager on an object of its own and empty caches. The caches, the
// pipeline setting and the dirty markers are static and outlive a test, so both ends of the
// fixture put them back.
class BubbleTest : public ScreenTest {
 protected:
  // The initializer copies the global pipeline before a test body can change it; the destructor
  // writes that copy back.
  BubbleTest() : pipeline(Defines::AuthPipeline) {
    ResetCaches();
    // The manager sits on a separate object, not on the canvas, so that a test can destroy it and
    // leave the widgets standing.
    managers = GameObject::Create("UIManagers");
    manager = managers->AddComponent<BubbleManager>();
    manager->SetBubbleTemplate("Prefabs/Common/Bubble");
  }
  // Runs after a failed assertion too, which is why the clean-up is here and not at the end of the
  // tests. A marker left dirty would make the bubbles of a later test show.
  ~BubbleTest() override {
    ResetCaches();
    Defines::AuthPipeline = pipeline;
    for (DirtyMarker marker : {DirtyMarker::GuildChat, DirtyMarker::GuildApplication, DirtyMarker::GuildWarParticipant})
      UIStateBubble::SetClean(marker);
  }
  // Empty caches, and no unlock or merge-price rows left by other tests.
  static void ResetCaches() {
    LocalPlayer::Clear();
    LocalMailbox::Clear();
    UnlockableFeatureTable::Clear();
    PawnMergeTable::Clear();
  }
  // Hands out a reference, so the cases can write single fields of the cached account in place.
  static DataStructure::AccountInfo& account() { return LocalPlayerTestAccess::account(); }

  // Without a parent the widget goes directly under the screen's canvas. It starts with no
  // children, which lets the tests count badges through childCount().
  GameObject* Widget(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent ? parent : canvas);
    (void)object->AddComponent<RectTransform>();
    return object;
  }
  // Counts table entries, not visible badges: a slot whose root has been destroyed still counts
  // until the manager evaluates. Needs a living manager, because Instance() is null without one.
  static int OccupiedSlots() {
    int occupied = 0;
    for (const auto& slot : BubbleManager::Instance()->bubbles()) occupied += slot.mVacant ? 0 : 1;
    return occupied;
  }

  // The pipeline setting as it was before the test, kept for the destructor.
  const AuthenticationPipline pipeline;
  GameObject* managers = nullptr;
  BubbleManager* manager = nullptr;
};

// ---- Conditions

// One bit at a time over a prepared cache state, and combined sets.
TEST_F(BubbleTest, ConditionBitsOverTheCaches) {
  // One row of the table: the condition bits with their three data values, the cache contents to
  // check them against, and the expected answer.
  struct Case {
    const char* name;
    BubbleCondition condition;
    int32_t d1, d2, d3;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They reach
    // the caches through the static helpers and account().
    void (*prepare)();
    bool shows;
  };
  // Limits are tested from both sides: shards at 49 and 50 or 29 and 30, talent points at 119 and
  // 120. A changed comparison such as > for >= would fail exactly one row of the pair.
  const Case cases[] = {
      {"nothing", BC::Nothing, 0, 0, 0, [] { AddMail(1, true); }, false},
      {"unread mail", BC::MailAny, 0, 0, 0,
       [] {
         // The read mail comes first, so the check has to look past it to find the unread one.
         AddMail(1, false);
         AddMail(2, true);
       },
       true},
      {"only read mail", BC::MailAny, 0, 0, 0, [] { AddMail(1, false); }, false},
      {"that mail unread", BC::MailSpecific, 2, 0, 0,
       [] {
         // The first data value is the mail's id. Here it is 2, the unread one.
         AddMail(1, false);
         AddMail(2, true);
       },
       true},
      {"that mail read", BC::MailSpecific, 1, 0, 0,
       [] {
         // Same mailbox as in the row before, but asked about mail 1: the unread mail 2 must not
         // answer for it.
         AddMail(1, false);
         AddMail(2, true);
       },
       false},
      {"no such mail", BC::MailSpecific, 9, 0, 0, [] { AddMail(2, true); }, false},
      {"hero shard at 49", BC::PawnShardAny, 0, 0, 0, [] { AddShard(1, MerchType::PawnShard, 49); }, false},
      {"hero shard at 50", BC::PawnShardAny, 0, 0, 0, [] { AddShard(1, MerchType::PawnShard, 50); }, true},
      {"gear shard at 29", BC::GearShardAny, 0, 0, 0, [] { AddShard(1, MerchType::GearShard, 29); }, false},
      {"gear shard at 30", BC::GearShardAny, 0, 0, 0, [] { AddShard(1, MerchType::GearShard, 30); }, true},
      {"gear shards do not count as hero shards", BC::PawnShardAny, 0, 0, 0,
       [] { AddShard(1, MerchType::GearShard, 80); }, false},
      {"that hero shard", BC::PawnShardSpecific, 2, 0, 0,
       [] {
         // Shard 1 is short of 50 and shard 2 has reached it; the data value 2 picks the second.
         AddShard(1, MerchType::PawnShard, 10);
         AddShard(2, MerchType::PawnShard, 50);
       },
       true},
      {"that shard, of another type", BC::PawnShardSpecific, 2, 0, 0, [] { AddShard(2, MerchType::GearShard, 50); },
       false},
      {"faction summon shard", BC::PawnGachaShardAny, 0, 0, 0,
       [] { AddShard(1, MerchType::PawnGachaFactionShard5, 50); }, true},
      {"random faction shard", BC::RandomFactionPawnShard3Specific, 3, 0, 0,
       [] { AddShard(3, MerchType::RandomFactionPawnShard3, 50); }, true},
      {"combined: only the shard holds", BC::MailAny | BC::PawnShardAny | BC::GearShardAny, 0, 0, 0,
       [] { AddShard(1, MerchType::PawnShard, 50); }, true},
      {"combined: none holds", BC::MailAny | BC::PawnShardAny, 0, 0, 0, [] { AddShard(1, MerchType::PawnShard, 49); },
       false},
      {"e-mail missing", BC::EmailLink, 0, 0, 0, [] {}, true},
      {"e-mail linked", BC::EmailLink, 0, 0, 0, [] { account().mEmailAddress = "a@b.c"; }, false},
      {"e-mail under Quicksdk", BC::EmailLink, 0, 0, 0, [] { Defines::AuthPipeline = AuthenticationPipline::Quicksdk; },
       false},
      {"e-mail under OrsalinSDK", BC::EmailLink, 0, 0, 0,
       [] { Defines::AuthPipeline = AuthenticationPipline::OrsalinSDK; }, false},
      {"talent points 119", BC::TalentTree, 0, 0, 0, [] { account().mTalentPoint = 119; }, false},
      {"talent points 120", BC::TalentTree, 0, 0, 0, [] { account().mTalentPoint = 120; }, true},
      {"ranging: attempts left today", BC::RangingAttempt, 0, 0, 0,
       [] {
         // With one recharge, a count of 3 leaves an attempt and the 4 of the next row does not,
         // so the two rows together fix the limit at 4.
         account().mRangingDailyCount = 3;
         account().mRangingDailyRechargeCount = 1;
       },
       true},
      {"ranging: attempts used up", BC::RangingAttempt, 0, 0, 0,
       [] {
         account().mRangingDailyCount = 4;
         account().mRangingDailyRechargeCount = 1;
       },
       false},
      {"ranging: a new day", BC::RangingAttempt, 0, 0, 0,
       [] {
         // A count of 9 is far beyond the limit, yet it belongs to another day: with a last day of
         // -1 it no longer counts against today.
         account().mRangingDailyCount = 9;
         account().mRangingLastParticipateDay = -1;
       },
       true},
      {"first recharge finished", BC::FirstRechargeBonus, 0, 0, 0,
       [] {
         // Both entries stand at 3. The next row has the same recharge amount and lowers just the
         // second entry to 2, which is enough to turn the answer.
         LocalPlayerTestAccess::firstRechargeKindStatus() = {3, 3};
         account().mRechargeAmount = 100;
       },
       false},
      {"first recharge tier open", BC::FirstRechargeBonus, 0, 0, 0,
       [] {
         LocalPlayerTestAccess::firstRechargeKindStatus() = {3, 2};
         account().mRechargeAmount = 100;
       },
       true},
      {"daily login claimed today", BC::DailyLoginBonus, 0, 0, 0, [] {}, false},
      {"daily login claimed yesterday", BC::DailyLoginBonus, 0, 0, 0, [] { account().mCycleLoginLastClaimDay = -1; },
       true},
      {"merge: two others of the member's kind and rarity, no price row", BC::HasMergeableOnPawnInActiveTeam, 0, 0, 0,
       [] {
         // Hero 1 is the team member; heroes 2 and 3 are the two others. The merge table was
         // emptied before the case, so no price can hold the merge back.
         Roster({{101, 5}, {101, 5}, {101, 5}}, {1, 0, 0, 0});
       },
       true},
      {"merge: only one other", BC::HasMergeableOnPawnInActiveTeam, 0, 0, 0,
       [] {
         // Hero 3 has rarity 4 and does not count for a member of rarity 5, which leaves hero 2
         // alone.
         Roster({{101, 5}, {101, 5}, {101, 4}}, {1, 0, 0, 0});
       },
       false},
      {"merge: at the highest rarity", BC::HasMergeableOnPawnInActiveTeam, 0, 0, 0,
       [] {
         // Two matching copies exist as in the first merge row; rarity 10 alone makes the
         // difference.
         Roster({{101, 10}, {101, 10}, {101, 10}}, {1, 0, 0, 0});
       },
       false},
      {"merge: another member asked for", BC::HasMergeableOnPawnInActiveTeam, 3, 0, 0,
       [] {
         // The roster of the first merge row, asked with 3 in place of 0 as the data value. Hero 3
         // is owned but not in the team, so the mergeable member 1 must not answer for it.
         Roster({{101, 5}, {101, 5}, {101, 5}}, {1, 0, 0, 0});
       },
       false},
      {"deployable: an empty slot and a kind not in the team", BC::HasDeployableSlotInActiveTeam, 0, 0, 0,
       [] {
         // Hero 2 is of kind 102, which the team does not have yet, and three slots are free.
         Roster({{101, 5}, {102, 5}}, {1, 0, 0, 0});
       },
       true},
      {"deployable: every owned kind already in the team", BC::HasDeployableSlotInActiveTeam, 0, 0, 0,
       [] {
         // Two slots are free and hero 3 is not in the team, but its kind 101 already is through
         // hero 1: a second copy of a kind cannot be deployed.
         Roster({{101, 5}, {102, 5}, {101, 4}}, {1, 2, 0, 0});
       },
       false},
      {"arena tier 0 unclaimed this season, before any promotion", BC::HasArenaTierReward, 0, 0, 0, [] {}, true},
      {"arena tier of another season", BC::HasArenaTierReward, 0, 0, 0, [] { account().mArenaSeason = 3; }, false},
      {"arena tier not reached", BC::HasArenaTierReward, 2, 0, 0, [] { account().mArenaTierHighestInSeason = 1; },
       false},
      {"deployable slot index out of range", BC::HasDeployableAtTeamSlot, 0, 4, 0, [] {}, false},
      {"catalog reward tier out of range", BC::CampaignCatalogRewardAvailableAtIndex, 1, 1, 4, [] {}, false},
      {"catalog reward without performance", BC::CampaignCatalogRewardAvailableAtIndex, 0, 0, 0, [] {}, false},
      {"never-shown bits",
       BC::FirstTimeSummon | BC::ParalogueHasNewChapter | BC::ExpeditionCollectibleAny | BC::ExpeditionNewChapterAny, 0,
       0, 0, [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so without this the mails, shards and account fields of earlier
    // rows would add up and decide later ones.
    ResetCaches();
    // Two rows switch the pipeline to one that suppresses the e-mail condition. Every row
    // therefore starts again from Debug, under which a missing address shows.
    Defines::AuthPipeline = AuthenticationPipline::Debug;
    c.prepare();
    // Asks the static check directly: no widget, badge or time step is involved.
    EXPECT_EQ(BubbleManager::CheckCondition(c.condition, c.d1, c.d2, c.d3), c.shows);
  }
}

// ---- The manager's evaluation

// The badge follows the condition on scaled time: a frame that brings the timer to
// exactly 0.2 s does not evaluate, the next does; a hidden badge lingers 0.1 s; a
// paused game evaluates nothing.
TEST_F(BubbleTest, EvaluationEveryFifthOfASecondOfGameTime) {
  GameObject* mail = Widget("Mail");
  BubbleManager::AddBubble(mail, BC::MailAny);
  AddMail(1, true);
  Step(2);  // 0.2 s
  EXPECT_EQ(BubbleManager::BadgeOf(mail), nullptr);
  Step();
  GameObject* badge = BubbleManager::BadgeOf(mail);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->parent(), mail);
  EXPECT_EQ(mail->childCount(), 1);

  // Read: the badge leaves the table at the next evaluation and the tree 0.1 s later.
  LocalMailbox::RemoveMail(1);
  // Mail 2 arrives already read, so the mailbox is not empty: the badge has to go because nothing
  // is unread.
  AddMail(2, false);
  int frames = 0;
  // Where the timer stands is not known here, so the loop waits for the change and counts frames.
  // The cap of 10 keeps a badge that never goes from hanging the test.
  while (BubbleManager::BadgeOf(mail) && frames < 10) {
    Step();
    ++frames;
  }
  EXPECT_LE(frames, 3);
  // The table has let go of the badge, but the object is still under the widget for its last 0.1
  // s.
  EXPECT_EQ(mail->childCount(), 1);
  Step(2);
  EXPECT_EQ(mail->childCount(), 0);

  Time::SetTimeScale(0.0f);
  AddMail(3, true);
  // Twenty frames would be 2 s of running time, enough for many evaluations had the timer used
  // unscaled time.
  Step(20);
  EXPECT_EQ(BubbleManager::BadgeOf(mail), nullptr);
  Time::SetTimeScale(1.0f);
  Step(3);
  EXPECT_NE(BubbleManager::BadgeOf(mail), nullptr);
}

TEST_F(BubbleTest, TableOfSixtyFourSlots) {
  std::vector<GameObject*> roots;
  // Slots are filled in order, root i in slot i. The checks on slots 5 and 10 further down rely on
  // that.
  for (int i = 0; i < BubbleManager::maxBubbles; ++i) {
    roots.push_back(Widget("Root" + std::to_string(i)));
    BubbleManager::AddBubble(roots.back(), BC::MailAny);
  }
  EXPECT_EQ(OccupiedSlots(), 64);

  // The same root again replaces its registration's condition and data in place.
  BubbleManager::AddBubble(roots[5], BC::PawnShardSpecific, 7, 8, 9);
  EXPECT_EQ(OccupiedSlots(), 64);
  const auto& slot5 = manager->bubbles()[5];
  EXPECT_EQ(slot5.mRoot.Get(), roots[5]);
  EXPECT_EQ(slot5.mCondition, BC::PawnShardSpecific);
  EXPECT_EQ(slot5.mConditionData, 7);
  EXPECT_EQ(slot5.mConditionData2, 8);
  EXPECT_EQ(slot5.mConditionData3, 9);

  // A 65th root is refused and logged.
  GameObject* late = Widget("Late");
  {
    LogCapture log;
    BubbleManager::AddBubble(late, BC::MailAny);
    EXPECT_TRUE(log.Contains("Late not registered"));
  }
  EXPECT_EQ(OccupiedSlots(), 64);

  // A destroyed root frees its slot at the next evaluation, which the late root takes.
  AddMail(1, true);
  Object::DestroyImmediate(roots[10]);
  // Refused again: the slot of the destroyed root is still marked as taken, since the table
  // notices a dead root only when it evaluates.
  BubbleManager::AddBubble(late, BC::MailAny);
  EXPECT_EQ(OccupiedSlots(), 64) << "not before the evaluation";
  Step(3);
  EXPECT_EQ(OccupiedSlots(), 63);
  // The refused calls were not queued, so the root has to be registered once more. Slot 10 is the
  // one free place and takes it.
  BubbleManager::AddBubble(late, BC::MailAny);
  EXPECT_EQ(manager->bubbles()[10].mRoot.Get(), late);
  Step(2);
  EXPECT_NE(BubbleManager::BadgeOf(late), nullptr);

  // Removal destroys the badge at once and frees the slot.
  BubbleManager::RemoveBubble(late);
  // No frame has passed since the removal: unlike a badge whose condition ends, this one does not
  // linger for 0.1 s.
  EXPECT_EQ(late->childCount(), 0);
  EXPECT_TRUE(manager->bubbles()[10].mVacant);
  // Nothing to compare afterwards; the call just has to return for a null root.
  BubbleManager::RemoveBubble(nullptr);
}

// A hidden widget's registration keeps its badge as it was; once the widget shows
// again the badge follows within 0.2 s.
TEST_F(BubbleTest, HiddenWidgetKeepsItsBadgeUntilShownAgain) {
  GameObject* panel = Widget("Panel");
  GameObject* mail = Widget("Mail", panel);
  BubbleManager::AddBubble(mail, BC::MailAny);
  AddMail(1, true);
  Step(3);
  ASSERT_NE(BubbleManager::BadgeOf(mail), nullptr);
  // Hides the parent, not the widget: the widget's own active flag stays set, so the manager has
  // to go by the whole hierarchy.
  panel->SetActive(false);
  LocalMailbox::RemoveMail(1);
  // A full second, several evaluations long, in which the unread mail is already gone.
  Step(10);
  EXPECT_NE(BubbleManager::BadgeOf(mail), nullptr);
  panel->SetActive(true);
  Step(2);
  EXPECT_EQ(BubbleManager::BadgeOf(mail), nullptr);
}

TEST_F(BubbleTest, WithoutAManagerNothingIsRegistered) {
  // Takes the manager down with its object. The static calls below must then do nothing instead of
  // reaching for an instance.
  Object::DestroyImmediate(managers);
  EXPECT_EQ(BubbleManager::Instance(), nullptr);
  EXPECT_EQ(BubbleManager::GetBubbleTemplate(), nullptr);
  GameObject* mail = Widget("Mail");
  BubbleManager::AddBubble(mail, BC::MailAny);
  BubbleManager::RemoveBubble(mail);
  EXPECT_EQ(BubbleManager::BadgeOf(mail), nullptr);
}

// ---- State bubbles

TEST_F(BubbleTest, StateBubbleFollowsItsConditionsMarkersAndSubBubbles) {
  // Captured by reference in the condition, so flipping it changes the answer without registering
  // again.
  bool ready = false;
  GameObject* tab = Widget("Tab");
  GameObject* chat = Widget("Chat");
  GameObject* menu = Widget("Menu");
  // The list starts with an empty function on purpose: it has to be passed over, not called, and
  // the condition behind it still counts.
  UIStateBubble* byCondition = UIStateBubble::AddBubble(tab, {nullptr, [&ready] { return ready; }});
  UIStateBubble* byMarker = UIStateBubble::AddBubble(chat, std::vector<DirtyMarker>{DirtyMarker::GuildChat});
  // The parent has neither condition nor marker of its own; what it shows comes entirely from its
  // two children.
  UIStateBubble* parent = UIStateBubble::AddBubble(menu, std::vector<UIStateBubble*>{byCondition, byMarker});
  ASSERT_TRUE(byCondition && byMarker && parent);
  EXPECT_EQ(&byCondition->gameObject(), tab) << "on the widget itself";

  ready = true;
  Step(4);  // one 0.3 s period
  EXPECT_TRUE(byCondition->popOut());
  ASSERT_NE(byCondition->badge(), nullptr);
  EXPECT_EQ(byCondition->badge()->parent(), tab);
  // The parent may have been evaluated before its child in the first period, so it gets another
  // one to notice the change.
  Step(4);
  EXPECT_TRUE(parent->popOut()) << "a sub-bubble is shown";
  EXPECT_NE(parent->badge(), nullptr);

  // A dirty marker shows every bubble watching it; the parent stays shown while either
  // child is, and hides within a period after the last one hides.
  UIStateBubble::SetDirty(DirtyMarker::GuildChat);
  // Both changes fall into the same period: the marker becomes dirty as the condition ends, so the
  // parent's reason passes from one child to the other.
  ready = false;
  Step(4);
  EXPECT_FALSE(byCondition->popOut());
  EXPECT_TRUE(byMarker->popOut());
  Step(4);
  EXPECT_TRUE(parent->popOut());
  UIStateBubble::SetClean(DirtyMarker::GuildChat);
  // Two periods, one for the child to hide and one for the parent to see it.
  Step(8);
  EXPECT_FALSE(byMarker->popOut());
  EXPECT_FALSE(parent->popOut());
  EXPECT_EQ(parent->badge(), nullptr);

  // A hidden widget's bubble does not count as shown for its parent.
  ready = true;
  Step(8);
  ASSERT_TRUE(parent->popOut());
  tab->SetActive(false);
  // Checked without a step in between: popOut() takes the hidden widget into account at once, not
  // at the next period.
  EXPECT_FALSE(byCondition->popOut());
  Step(8);
  EXPECT_FALSE(parent->popOut());

  // Removing a sub-bubble's widget leaves the parent to its other reasons.
  Object::DestroyImmediate(tab);
  // The parent was given a pointer to the bubble that has just been destroyed. It has to get past
  // that entry and still find the marker's bubble.
  UIStateBubble::SetDirty(DirtyMarker::GuildChat);
  Step(8);
  EXPECT_TRUE(parent->popOut());
}

TEST_F(BubbleTest, StateBubbleAliveFlagAndMissingTemplate) {
  bool ready = true;
  GameObject* tab = Widget("Tab");
  UIStateBubble* bubble = UIStateBubble::AddBubble(tab, {[&ready] { return ready; }});
  Step(4);
  ASSERT_NE(bubble->badge(), nullptr);
  // Switched off before the condition ends, so the ten frames below cover several periods in which
  // the badge would otherwise go.
  bubble->SetAlive(false);
  ready = false;
  Step(10);
  EXPECT_NE(bubble->badge(), nullptr) << "not alive: the badge stays as it was";
  bubble->SetAlive(true);
  Step(4);
  EXPECT_EQ(bubble->badge(), nullptr);

  // Without a manager there is no badge, yet the bubble counts as shown.
  Object::DestroyImmediate(managers);
  ready = true;
  Step(4);
  EXPECT_TRUE(bubble->popOut());
  EXPECT_EQ(bubble->badge(), nullptr);

  // A null root gets no bubble.
  EXPECT_EQ(UIStateBubble::AddBubble(nullptr, {[] { return true; }}), nullptr);
}

// Removing the bubble from a widget that stays takes its badge along at once.
TEST_F(BubbleTest, StateBubbleBadgeGoesWithTheBubble) {
  GameObject* tab = Widget("Tab");
  UIStateBubble* bubble = UIStateBubble::AddBubble(tab, {[] { return true; }});
  // Shorter than one 0.1 s frame, so the single step below is enough for the first evaluation.
  bubble->SetTickInterval(0.05f);
  Step();
  ASSERT_NE(bubble->badge(), nullptr);
  EXPECT_EQ(tab->childCount(), 1);
  // Destroys the component alone. The widget stays, so its child count can show that the badge
  // went with the bubble.
  Object::DestroyImmediate(bubble);
  EXPECT_EQ(tab->childCount(), 0);
}

}  // namespace
