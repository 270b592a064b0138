// The player and guild fillers on their authored rows over the sample tables and the
// English texts: a full summary, hidden VIP, arena tier icons by range, the level cap
// by the viewing account's level, censored and rich-text names, empty and null rows,
// and guilds with and without a level row; the avatar picker's entries, whose taps do
// nothing once their owner is gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "model/AccountBrief.h"
#include "model/AccountInfo.h"
#include "model/GuildInfo.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "state/LocalCompendium.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/Golden.h"
#include "support/ShownText.h"
#include "tables/CensorshipTable.h"
#include "ui/widgets/AvatarEntry.h"
#include "ui/widgets/UIInfoFillerPlayer.h"

namespace {

class PlayerFillerTest : public WidgetTest {
 protected:
  PlayerFillerTest() {
    UseEnglishTexts();
    sprites = BuildSprites();
    sprites->guildFlags = {"UI/Faction/Red", "UI/Faction/Blue"};
    LocalPlayerTestAccess::account().mLevel = 35;
  }

  static std::shared_ptr<DataStructure::AccountBrief> Brief() {
    auto b = std::make_shared<DataStructure::AccountBrief>();
    b->mServerID = 7;
    b->mPlayerID = 9001;
    b->mNickname = "Rhea";
    b->mLevel = 30;
    b->mAvatar = 0;
    b->mMilestone = 1;
    b->mSex = 2;
    b->mVip = 3;
    b->mArenaTier = 1;
    b->mLastLoginTime = 200;
    b->mLastLogoutTime = 100;
    return b;
  }

  UIRuntimeSpriteHolder* sprites = nullptr;
};

// Levels above the viewer's next ten plus ten show as that cap; from level 60 the
// viewer sees every level.
TEST_F(PlayerFillerTest, LevelsAboveTheViewersCapShowTheCap) {
  struct Case {
    int16_t own;
    int32_t level;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{{35, 52, "50+"},
                                         {35, 50, "50"},
                                         {35, 49, "49"},
                                         {0, 21, "20+"},
                                         {59, 71, "70+"},
                                         {60, 99, "99"},
                                         {35, 65536 + 52, "50+"}}) {
    LocalPlayerTestAccess::account().mLevel = c.own;
    EXPECT_EQ(UIInfoFiller::Player::GetCensoredLevelString(c.level), c.shown) << c.own << " " << c.level;
  }
}

// One row refreshed through the main states, its tree dumped after each.
TEST_F(PlayerFillerTest, RowStatesMatchTheGoldenTrees) {
  GameObject* row = Build("Prefabs/Widgets/PlayerInfoRow");
  UIInfoFiller::Player filler(row, true);
  std::string out;
  const auto dump = [&](const char* title) { out += std::string("== ") + title + "\n" + DumpTree(*row); };
  dump("built");
  filler.Refresh(nullptr);
  dump("null before any summary");
  filler.SetArenaTierIcons({"UI/Class/Warrior", "UI/Class/Ranger"});
  auto b = Brief();
  filler.Refresh(b);
  dump("summary, VIP 3, arena tier 1 of 2");
  b->mHideVip = 1;
  b->mArenaTier = 2;
  b->mLevel = 52;
  b->mNickname = "<color=red>admin</color> Rhea";
  b->mAvatar = 101;
  filler.Refresh(b);
  dump("hidden VIP, arena tier out of range, capped level, rich-text name, avatar 101");
  filler.SetEmpty();
  dump("empty");
  filler.Refresh(nullptr);
  dump("null after a summary");
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/player_row.golden", out);
  // A relayed name shows its tags as written.
  b->mNickname = "<b>x";
  filler.Refresh(b);
  EXPECT_EQ(ShownText(ExtensionFunctions::FindInHierarchy<Text>(row, "Nickname")), "<b>x");
  // Where the censorship applies (simplified Chinese), a listed phrase is masked.
  Localization::SetLanguage(SystemLanguage::ChineseSimplified);
  b->mNickname = "admin Rhea";
  filler.Refresh(b);
  EXPECT_EQ(ExtensionFunctions::FindInHierarchy<Text>(row, "Nickname")->text(), CensorshipTable::Filter("admin Rhea"));
  EXPECT_NE(ExtensionFunctions::FindInHierarchy<Text>(row, "Nickname")->text(), "admin Rhea");
  Ref<GameObject> root(row);
  filler.Destroy();
  EXPECT_FALSE(root);
}

TEST_F(PlayerFillerTest, GuildRowStatesMatchTheGoldenTrees) {
  GameObject* row = Build("Prefabs/Widgets/GuildInfoRow");
  UIInfoFiller::Guild filler(row);
  std::string out;
  const auto dump = [&](const char* title) { out += std::string("== ") + title + "\n" + DumpTree(*row); };
  auto g = std::make_shared<DataStructure::GuildInfo>();
  g->mID = 3;
  g->mName = "Ember Guard";
  g->mLevel = 2;
  g->mNumber = 14;
  g->mLimit = 40;
  g->mNeedCheck = true;
  g->mIcon = 1;
  filler.Refresh(g);
  dump("no sprite holder set");
  filler.SetRuntimeSprites(sprites);
  filler.Refresh(g);
  dump("join check, level 2, flag 1");
  g->mNeedCheck = false;
  g->mLevel = 99;
  g->mIcon = 7;
  g->mName = "GM <b>Hall</b>";
  filler.Refresh(g);
  dump("free join, level without a row, flag out of range, rich-text name");
  filler.SetEmpty();
  dump("empty");
  filler.Refresh(g);
  filler.Refresh(nullptr);
  dump("null");
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/guild_row.golden", out);
  g->mName = "<b>x";
  filler.Refresh(g);
  EXPECT_EQ(ShownText(ExtensionFunctions::FindInHierarchy<Text>(row, "GuildName")), "<b>x");
}

// The avatar picker's entries over the sample avatar table, with heroes 101 and 104
// owned (no other looks) and avatar 101 in use; the owner is a plain object the test
// destroys.
class AvatarEntryListTest : public WidgetTest {
 protected:
  AvatarEntryListTest() {
    for (const int32_t kind : {101, 104}) {
      WireBlob body;
      body.I32(kind).I16(3).I16(0).I32(0).I32(1);
      NetReader reader(body.bytes());
      LocalCompendium().HandleCompendiumUpdate(reader);
    }
    LocalPlayerTestAccess::account().mAvatar = 101;
    owner = GameObject::Create("Owner");
    content = GameObject::Create("Content");
    entryTemplate = GameObject::Create("Template", content);
    (void)entryTemplate->AddComponent<Button>();
    (void)GameObject::Create("Icon", entryTemplate)->AddComponent<RawImage>();
    (void)GameObject::Create("Checkmark", entryTemplate);
    entryTemplate->SetActive(false);
  }
  ~AvatarEntryListTest() override { LocalCompendium::Clear(); }

  AvatarEntry::Actions Actions() {
    return {[this] { ++leaves; }, [this](int32_t kind) { picks.push_back(kind); }};
  }
  static void TapButton(const AvatarEntry& entry) { entry.mRoot->GetComponent<Button>()->onClick().Invoke(); }

  GameObject* owner = nullptr;
  GameObject* content = nullptr;
  GameObject* entryTemplate = nullptr;
  int leaves = 0;
  std::vector<int32_t> picks;
};

// The avatar in use leaves, another is picked; once the owner is destroyed neither the
// button nor a direct tap reaches the owner's actions, though the entries still stand.
TEST_F(AvatarEntryListTest, TapsLeaveOrPickWhileTheOwnerLivesAndDoNothingAfter) {
  AvatarEntryList list;
  list.Open(Ref<Object>(owner), content, entryTemplate, Actions());
  const auto& entries = list.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->mRoot->name(), "Avatar101");
  EXPECT_EQ(entries[1]->mRoot->name(), "Avatar104");
  EXPECT_EQ(entries[0]->mImage->texture(), "icons/avatar/avatar_101");
  EXPECT_TRUE(entries[0]->mCheckmark->activeSelf());
  EXPECT_FALSE(entries[1]->mCheckmark->activeSelf());

  TapButton(*entries[0]);
  TapButton(*entries[1]);
  entries[1]->OnTapped();
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(picks, (std::vector<int32_t>{104, 104}));

  Object::DestroyImmediate(owner);
  for (const auto& entry : entries) {
    ASSERT_NE(entry->mRoot.Get(), nullptr);
    TapButton(*entry);
    entry->OnTapped();
  }
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(picks.size(), 2u);
}

}  // namespace
