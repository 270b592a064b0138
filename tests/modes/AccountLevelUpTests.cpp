// The account level-up popup built from its scene over small level and unlock tables:
// a gain of several levels lists the rewards of each level passed and the next unlock
// within ten levels; dismissing the main panel lists the features of the new level
// 0.3 s of game time later, or closes at once when none has a caption and an icon;
// closing marks the level as seen. The idle-reward viewer's close opens it after an
// account level update from the server.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "events/EventsComponents.h"
#include "events/UISystemAccountLevelUp.h"
#include "hub/UIModuleIdleRewardViewer.h"
#include "net/PlayerMessage.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/AccountLevelTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace account_levelup_tests {

constexpr int64_t kNow = 1'767'000'000;

// Levels 1 to 12. Level 7 gives 100 silver and 5 gold, 8 gives 200 silver and a
// crate, 9 gives 300 silver, 10 to 12 give nothing.
constexpr const char* kLevels =
    "1 100 0 0 0 0 0 0 0 0 0 0 0\n2 100 0 0 0 0 0 0 0 0 0 0 0\n3 100 0 0 0 0 0 0 0 0 0 0 0\n"
    "4 100 0 0 0 0 0 0 0 0 0 0 0\n5 100 0 0 0 0 0 0 0 0 0 0 0\n6 100 0 0 0 0 0 0 0 0 0 0 0\n"
    "7 100 0 0 0 0 0 0 0 0 0 0 2 Money0 0 100 Money1 0 5\n8 100 0 0 0 0 0 0 0 0 0 0 2 Money0 0 200 Lootcrate 2001 1\n"
    "9 100 0 0 0 0 0 0 0 0 0 0 1 Money0 0 300\n10 100 0 0 0 0 0 0 0 0 0 0 0\n11 100 0 0 0 0 0 0 0 0 0 0 0\n"
    "12 100 0 0 0 0 0 0 0 0 0 0 0\n";

class AccountLevelUpTest : public WorldScreenTest {
 protected:
  AccountLevelUpTest() : WorldScreenTest(kNow) {
    RegisterEventsComponents();
    UIModuleIdleRewardViewer::Register();
    Localization::Load(
        "account_levelup_accountlevel=At {0}: {1}\nfeature_unlock_Arena=the Arena\nfeature_unlock_Paralogue=Stories\n"
        "feature_unlock_ChallengeTower=the Tower\nfeature_2_0=Arena open\nfeature_19_0=Stories open\n"
        "feature_8_0=Talents open\nfeature_113_2=Growth plan\n");
    AccountLevelTable::Clear();
    AccountLevelTable().Load(kLevels, false);
    LocalPlayer::Clear();
    LocalPlayerTestAccess::account().mAvatar = 101;
  }
  ~AccountLevelUpTest() override {
    LocalPlayer::Clear();
    LoadSampleTables();
  }
  static void Unlocks(const std::string& rows) { UnlockableFeatureTable().Load(rows, false); }
  // The account went from one level to another since the popup was last shown.
  static void Gained(int32_t from, int32_t to) {
    LocalPlayerTestAccess::account().mLevel = static_cast<int16_t>(from);
    LocalPlayer::AccountLevelSync();
    LocalPlayerTestAccess::account().mLevel = static_cast<int16_t>(to);
  }
  UISystemAccountLevelUp* Open() { return OpenScreen<UISystemAccountLevelUp>(); }
  static std::vector<std::string> Rewards(const UISystemAccountLevelUp& screen) {
    std::vector<std::string> out;
    const auto* list = screen.gameObject().GetComponentAt<UIModuleMerchandiseListing>("Main/Content/Rewards/List");
    if (!list) return {"<no list>"};
    list->Foreach([&out](const MerchInfo& m, RectTransform*) {
      out.push_back(std::to_string(static_cast<int32_t>(m.mType)) + ":" + std::to_string(m.mData0) + "x" +
                    std::to_string(m.mData1));
    });
    return out;
  }
  static std::vector<std::string> UnlockCaptions(const UISystemAccountLevelUp& screen) {
    std::vector<std::string> out;
    for (const Ref<GameObject>& row : screen.unlockRows())
      if (const GameObject* r = row.Get()) {
        const Text* caption = r->GetComponentAt<Text>("Caption");
        const Image* icon = r->GetComponentAt<Image>("Icon");
        out.push_back((caption ? caption->text() : "?") + "|" + (icon ? icon->sprite() : "?"));
      }
    return out;
  }
};

// Three levels at once (7 to 10): the rewards of 7, 8 and 9 merged in first-seen order,
// the level, the next unlock of those due within ten levels; dismissing lists the unlocks
// of level 10 only, 0.3 s of game time later; the confirm closes and marks 10 as seen.
TEST_F(AccountLevelUpTest, AThreeLevelGainListsEveryRewardAndTheUnlocksOfTheNewLevelOnly) {
  // Talents open at 8 (passed, not listed); the Arena and the growth plan at 10; the
  // stories at 20 (ten levels ahead) and the tower at 21 (beyond); the tower's chapter
  // row and the stories' second instance are no level unlocks.
  Unlocks("8 0 1 8\n2 0 1 10\n113 2 1 10\n20 0 1 21\n19 0 1 20\n20 0 2 1003\n19 1 1 12\n");
  Gained(7, 10);
  auto* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(UISystemAccountLevelUp::finished());
  EXPECT_EQ(Rewards(*screen), (std::vector<std::string>{"1:0x600", "2:0x5", "2001:2001x1"}));
  EXPECT_TRUE(Shown(*screen, "Main/Content/Rewards"));
  EXPECT_EQ(TextAt(*screen, "Main/Header/Level"), "Lv.10");
  ASSERT_TRUE(Shown(*screen, "Main/Content/NextUnlock"));
  EXPECT_EQ(TextAt(*screen, "Main/Content/NextUnlock/Text"), "At 20: Stories");
  EXPECT_FALSE(Shown(*screen, "Sub"));
  const auto* portrait = screen->gameObject().GetComponentAt<RawImage>("Main/Portrait/Image");
  ASSERT_NE(portrait, nullptr);
  EXPECT_FALSE(portrait->texture().empty()) << "the avatar's hero";

  ASSERT_TRUE(TapAt(*screen, "Background"));
  Step();
  EXPECT_EQ(UnlockCaptions(*screen),
            (std::vector<std::string>{"Arena open|UI/Hub/Sword", "Growth plan|UI/Feature/GrowthPlan"}));
  EXPECT_FALSE(Shown(*screen, "Sub")) << "the main panel leaves first";
  EXPECT_FALSE(screen->closing());
  Seconds(0.4f);
  EXPECT_TRUE(Shown(*screen, "Sub"));
  EXPECT_TRUE(Shown(*screen, "Sub/List/Unlock_2_0"));
  // A second tap on the background changes nothing.
  ASSERT_TRUE(TapAt(*screen, "Background"));
  Step();
  EXPECT_EQ(screen->unlockRows().size(), 2u);
  EXPECT_FALSE(screen->closing());

  ASSERT_TRUE(TapAt(*screen, "Sub/ButtonConfirm"));
  Step();
  EXPECT_TRUE(screen->closing());
  EXPECT_TRUE(UISystemAccountLevelUp::finished());
  EXPECT_EQ(LocalPlayer::prevAccountLevel(), 10);
  Seconds(3.0f);
  EXPECT_EQ(UISystem::Get<UISystemAccountLevelUp>(), nullptr);
}

// The next unlock line: the lowest requirement above the level and at most ten above;
// none at the level itself or further ahead, nor for other conditions or instances.
TEST_F(AccountLevelUpTest, TheNextUnlockIsTheNearestWithinTenLevels) {
  struct Case {
    const char* what;
    const char* rows;
    const char* line;  // null: hidden
  };
  const Case cases[] = {
      {"the nearer of two", "20 0 1 20\n19 0 1 15\n", "At 15: Stories"},
      {"a tie: the first row", "20 0 1 15\n19 0 1 15\n", "At 15: the Tower"},
      {"eleven levels ahead", "19 0 1 21\n", nullptr},
      {"the level itself", "19 0 1 10\n", nullptr},
      {"a chapter condition or a second instance", "19 0 2 15\n20 1 1 15\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unlocks(c.rows);
    Gained(9, 10);
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shown(*screen, "Main/Content/NextUnlock"), c.line != nullptr);
    if (c.line) {
      EXPECT_EQ(TextAt(*screen, "Main/Content/NextUnlock/Text"), c.line);
    }
    screen->Close(0.0f);
    Seconds(1.0f);
  }
}

// With no feature to list at the new level the main panel's dismissal closes the popup:
// none unlocks there, the one that does has no caption, or its number has no icon (past
// the list, or an empty entry). Levels without rewards hide the rewards section.
TEST_F(AccountLevelUpTest, WithoutAnUnlockToListTheDismissalClosesAndNoRewardsHideTheirSection) {
  struct Case {
    const char* what;
    const char* rows;
  };
  const Case cases[] = {
      {"nothing unlocks at 11", "2 0 1 10\n"},
      {"no caption for the feature", "5 0 1 11\n"},
      {"a number past the icons", "115 0 1 11\n"},
      {"an empty icon entry", "4 0 1 11\n"},
  };
  Localization::Parse("feature_115_0=Choice\nfeature_4_0=Stars\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unlocks(c.rows);
    Gained(10, 11);
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Shown(*screen, "Main/Content/Rewards")) << "level 10 gives nothing";
    EXPECT_EQ(TextAt(*screen, "Main/Header/Level"), "Lv.11");
    screen->OnButtonDismissMain();
    EXPECT_TRUE(screen->unlockRows().empty());
    EXPECT_TRUE(screen->closing());
    EXPECT_TRUE(UISystemAccountLevelUp::finished());
    Seconds(3.0f);
    EXPECT_EQ(UISystem::Get<UISystemAccountLevelUp>(), nullptr);
  }
}

// Without level rows the popup shows the portrait alone and still closes as usual,
// listing the new level's unlocks.
TEST_F(AccountLevelUpTest, WithoutLevelRowsOnlyThePortraitIsShownAndThePopupClosesNormally) {
  Unlocks("2 0 1 10\n19 0 1 15\n");
  AccountLevelTable::Clear();
  Gained(7, 10);
  auto* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto* portrait = screen->gameObject().GetComponentAt<RawImage>("Main/Portrait/Image");
  ASSERT_NE(portrait, nullptr);
  EXPECT_FALSE(portrait->texture().empty());
  EXPECT_FALSE(Shown(*screen, "Main/Content/Rewards"));
  EXPECT_FALSE(Shown(*screen, "Main/Content/NextUnlock"));
  EXPECT_EQ(TextAt(*screen, "Main/Header/Level"), "");
  screen->OnButtonDismissMain();
  Seconds(0.4f);
  ASSERT_TRUE(Shown(*screen, "Sub"));
  screen->OnButtonDismissSub();
  EXPECT_TRUE(UISystemAccountLevelUp::finished());
  EXPECT_EQ(LocalPlayer::prevAccountLevel(), 10);
}

// Show clears the flag of an earlier popup, and the level seen is remembered: after 7 to
// 9, a gain to 10 lists only level 9's rewards. A popup gone before its unlocks panel
// was due leaves the pending timer nothing to reach.
TEST_F(AccountLevelUpTest, ASecondPopupListsOnlyTheLevelsGainedSinceTheFirst) {
  Unlocks("2 0 1 9\n");
  Gained(7, 9);
  auto* first = Open();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Rewards(*first).size(), 3u);
  first->OnButtonDismissMain();
  first->Close(0.0f);
  EXPECT_TRUE(UISystemAccountLevelUp::finished());
  Seconds(1.0f);
  EXPECT_EQ(UISystem::Get<UISystemAccountLevelUp>(), nullptr);

  LocalPlayerTestAccess::account().mLevel = 10;
  auto* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(UISystemAccountLevelUp::finished());
  EXPECT_EQ(Rewards(*second), (std::vector<std::string>{"1:0x300"}));
}

// The road from the castle: the server raises the account's level (its update after an
// idle-reward claim) and closing the idle-reward viewer opens the popup for that gain.
TEST_F(AccountLevelUpTest, ClosingTheIdleRewardViewerAfterALevelUpdateOpensThePopup) {
  (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
  Step();
  Unlocks("2 0 1 10\n");
  Gained(8, 8);
  test_support::PushFrames(mWorld, *mClient,
                           {TestFrame(static_cast<uint16_t>(PlayerMessage::AccountLevelUpdate)).I16(10).I64(20)},
                           [this] { Step(); });
  ASSERT_EQ(LocalPlayerTestAccess::account().mLevel, 10);
  EXPECT_EQ(LocalPlayer::prevAccountLevel(), 8);
  auto* viewer = GameObject::Create("RewardViewer")->AddComponent<UIModuleIdleRewardViewer>();
  Step();
  viewer->OnButtonClose();
  Step(3);
  auto* screen = UISystem::Get<UISystemAccountLevelUp>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(RegisteredScreen::FindOpen("UISystemAccountLevelUp"), screen);
  EXPECT_EQ(Rewards(*screen), (std::vector<std::string>{"1:0x500", "2001:2001x1"}));
  EXPECT_EQ(TextAt(*screen, "Main/Header/Level"), "Lv.10");
}

}  // namespace account_levelup_tests
