// The merge path preview (from the hero detail screen with the current-step marks, from
// the handbook card without them) and the rarity upgrade (its hero list, drops on the
// two fodder slots, the merge request's bytes and the reply), after a login against the
// scripted servers.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroesComponents.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemPawn.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UISystemPawnMergePreview.h"
#include "heroes/advancement/UISystemRarityUpgrade.h"
#include "hub/UISystemCastle.h"
#include "login/AdvancementFixture.h"
#include "login/CastleRoadFixture.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "support/SampleTables.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace hero_merge_preview_tests {

constexpr uint16_t kPawnMerge = 54;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[900000, 120] mGuideStep=5}";
// Kind 101 merges from rarity 1 up to 10 in the sample table. Hero 11 (rarity 3) is the
// one raised; 14 is of its kind but below it, 15 and 16 are at and above its rarity, 12
// is of another kind and 17 has reached rarity 10.
constexpr const char* kRoster =
    "{mID=11 mKind=101 mRarity=3 mLevel=10}, {mID=12 mKind=104 mRarity=3 mLevel=12}, "
    "{mID=14 mKind=101 mRarity=2 mLevel=5}, {mID=15 mKind=101 mRarity=3 mLevel=5}, "
    "{mID=16 mKind=101 mRarity=5 mLevel=5}, {mID=17 mKind=101 mRarity=10 mLevel=40}";
constexpr const char* kTeam = "{mID=0 mName=\"Main\" mMembers=[11, 12, 17, 0] mLoadouts=[0, 0, 0, 0]}";
constexpr const char* kTexts =
    "pawn_rarity=Step {0}\npawn_merge_desc_3=From three to four\npawn_merge_desc_9=From nine to ten\n";

using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

class HeroMergePreviewTest : public AdvancementFixture {
 protected:
  HeroMergePreviewTest() : AdvancementFixture(kTexts) {}

  TestConnection& EnterHub() {
    TestConnection& world = LogInToHub(kAccount);
    Deliver(world, worldProxy,
            FindServerMessage("PawnLoad")->encode(ParseWireValue(std::string("{records=[") + kRoster + "]}")));
    Deliver(world, worldProxy,
            FindServerMessage("TeamLoad")->encode(ParseWireValue(std::string("{teams=[") + kTeam + "]}")));
    return world;
  }
  // The hero detail screen of the hero, as the player opens it from the barracks.
  UISystemPawn* OpenDetail(int32_t pawnID) {
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
    StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
    Step(30);
    // The entries' clones share one name: tap the hero's entry where it is drawn.
    GameObject* target = nullptr;
    for (const auto& entry : UISystem::Get<UISystemBarracks>()->MainPawnList()->Entries())
      if (entry->mPawn && entry->mPawn->id() == pawnID) target = entry->eventTarget();
    glm::vec2 at{0.0f};
    EXPECT_TRUE(target && UITestDriver::ScreenCenter(*target, at)) << "hero " << pawnID << " is not in the barracks";
    if (!target) return nullptr;
    UITestDriver::TapPoint(at);
    StepUntil([] { return UISystem::Get<UISystemPawn>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemPawn>();
  }
  UISystemPawnMergePreview* PreviewFromDetail(int32_t pawnID) {
    UISystemPawn* detail = OpenDetail(pawnID);
    if (!detail) return nullptr;
    EXPECT_TRUE(UITestDriver::TapPath(detail->gameObject().Path() + "/Content/Attributes/ButtonPawnMergePreview"));
    StepUntil([] { return UISystem::Get<UISystemPawnMergePreview>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemPawnMergePreview>();
  }
  // The rarity upgrade of the hero, through the detail screen's growth option 1.
  UISystemRarityUpgrade* OpenRarityUpgrade(int32_t pawnID) {
    UISystemPawn* detail = OpenDetail(pawnID);
    if (!detail) return nullptr;
    detail->OnGrowthOptionSelected(1);
    StepUntil([] { return UISystem::Get<UISystemRarityUpgrade>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemRarityUpgrade>();
  }

  static bool Shown(const GameObject& root, const std::string& path) {
    GameObject* object = root.Find(path);
    return object && object->activeInHierarchy();
  }
  static std::string TextAt(const GameObject& root, const std::string& path) {
    Text* text = root.GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  // Each row as "name rarityLabel marks", marks being B (Bg) and L (Line).
  static std::vector<std::string> Rows(const UISystemPawnMergePreview& preview) {
    std::vector<std::string> rows;
    for (const auto& entry : preview.entries()) {
      const GameObject& row = *entry->root();
      std::string marks = std::string(Shown(row, "Bg") ? "B" : "") + (Shown(row, "Line") ? "L" : "");
      rows.push_back(row.name() + " '" + TextAt(row, "Rarity") + "' " + marks);
    }
    return rows;
  }

  // Drags the listed hero onto the point, as the player does: press on its entry, move
  // up out of the list, then over the target and release.
  bool DragHeroTo(UIModulePawnListing& listing, int32_t pawnID, glm::vec2 to) {
    for (const auto& entry : listing.Entries()) {
      if (!entry->mPawn || entry->mPawn->id() != pawnID) continue;
      glm::vec2 from{0.0f};
      if (!UITestDriver::ScreenCenter(*entry->eventTarget(), from)) return false;
      UITestDriver::PointerDown(from);
      Step();
      UITestDriver::PointerMove(from + glm::vec2(0.0f, 30.0f));
      Step();
      UITestDriver::PointerMove(to);
      Step();
      UITestDriver::PointerUp(to);
      Step();
      return true;
    }
    return false;
  }
  static glm::vec2 CenterOf(const UISystem& screen, const std::string& path) {
    glm::vec2 at{0.0f};
    GameObject* object = screen.gameObject().Find(path);
    EXPECT_TRUE(object && UITestDriver::ScreenCenter(*object, at)) << path;
    return at;
  }
  static std::vector<int32_t> Listed(const UIModulePawnListing& listing) {
    std::vector<int32_t> ids;
    for (const PawnPtr& p : listing.filteredList()) ids.push_back(p ? p->id() : 0);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static std::vector<int32_t> Fodders(const UISystemRarityUpgrade& screen) {
    return {screen.fodders()[0] ? screen.fodders()[0]->id() : 0, screen.fodders()[1] ? screen.fodders()[1]->id() : 0};
  }
};

TEST_F(HeroMergePreviewTest, DetailPreviewMarksTheCurrentStepAndLinesTheOthers) {
  (void)EnterHub();
  UISystemPawnMergePreview* preview = PreviewFromDetail(11);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(UISystemPawnMergePreview::refreshCur());
  EXPECT_EQ(Rows(*preview),
            (std::vector<std::string>{"PawnMerge-1 'Step 1' L", "PawnMerge-2 'Step 2' L", "PawnMerge-3 'Step 3' B",
                                      "PawnMerge-4 'Step 4' ", "PawnMerge-5 'Step 5' L", "PawnMerge-6 'Step 6' L",
                                      "PawnMerge-7 'Step 7' L", "PawnMerge-8 'Step 8' L", "PawnMerge-9 'Step 9' L"}));
  EXPECT_EQ(TextAt(preview->gameObject(), "Window/Desc"), "From three to four");
  EXPECT_FALSE(Shown(preview->gameObject(), "Window/Content/Template"));

  // Each row shows its step: the hero before and after, and the fodder it asks for
  // (one below rarity 5, two from there).
  ASSERT_EQ(preview->entries().size(), 9u);
  for (const auto& entry : preview->entries()) {
    const int32_t from = entry->mergeData()->mRarity;
    SCOPED_TRACE(from);
    const GameObject& row = *entry->root();
    EXPECT_TRUE(Shown(row, "FodderPawns/Fodder0"));
    EXPECT_EQ(Shown(row, "FodderPawns/Fodder1"), from >= 5);
    EXPECT_FALSE(Shown(row, "FodderPawns/Fodder0/RatingBg")) << "a fodder slot is no hero: no power tag";
    EXPECT_TRUE(Shown(row, "CurrentPawn/RatingBg"));
  }
  const auto& step3 = *preview->entries()[2];
  ASSERT_NE(step3.currentPawn(), nullptr);
  ASSERT_NE(step3.targetPawn(), nullptr);
  EXPECT_EQ(step3.currentPawn()->kind(), 101);
  EXPECT_EQ(step3.currentPawn()->rarity(), 3);
  EXPECT_EQ(step3.targetPawn()->rarity(), 4);

  // The background and the close button close it.
  EXPECT_TRUE(UITestDriver::TapPath(preview->gameObject().Path() + "/Window/ButtonClose"));
  Step();
  EXPECT_TRUE(preview->closing());
}

TEST_F(HeroMergePreviewTest, NoMarksFromTheHandbookOrAtRarityTen) {
  (void)EnterHub();
  // The handbook card of kind 101 at rarity 3 opens the preview with the marks off: the
  // rows keep their template state, the description still follows the rarity.
  (void)RegisteredScreen::OpenScene("UISystemPawnHandbookDetail", "PawnHandbookDetail",
                                    {101, 3, static_cast<int32_t>(UISystemPawnHandbookDetail::Mode::PawnHandbook)});
  StepUntil([] { return UISystem::Get<UISystemPawnHandbookDetail>() != nullptr; });
  Step(3);
  UISystemPawnHandbookDetail* card = UISystem::Get<UISystemPawnHandbookDetail>();
  ASSERT_TRUE(UITestDriver::TapPath(card->gameObject().Path() +
                                    "/FrontCanvas/BottomContainer/ButtonLayout/PawnMergePreviewBtn"));
  StepUntil([] { return UISystem::Get<UISystemPawnMergePreview>() != nullptr; });
  Step(3);
  UISystemPawnMergePreview* preview = UISystem::Get<UISystemPawnMergePreview>();
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(UISystemPawnMergePreview::refreshCur());
  EXPECT_EQ(UISystemPawnMergePreview::pawn()->rarity(), 3);
  const std::vector<std::string> rows = Rows(*preview);
  ASSERT_EQ(rows.size(), 9u);
  for (const std::string& row : rows) EXPECT_TRUE(row.ends_with(" '' ")) << row;
  EXPECT_EQ(TextAt(preview->gameObject(), "Window/Desc"), "From three to four");
  preview->Close(0.0f);
  card->Close(0.0f);
  Step(3);

  // Hero 17 has reached rarity 10: marks asked for but none shown, and no row starts at
  // its rarity, so the description stays empty.
  UISystemPawnMergePreview::Show(LocalPlayer::GetPawn(17), true);
  StepUntil([] { return UISystem::Get<UISystemPawnMergePreview>() != nullptr; });
  Step(3);
  preview = UISystem::Get<UISystemPawnMergePreview>();
  ASSERT_NE(preview, nullptr);
  for (const std::string& row : Rows(*preview)) EXPECT_TRUE(row.ends_with(" '' ")) << row;
  EXPECT_EQ(TextAt(preview->gameObject(), "Window/Desc"), "");
}

TEST_F(HeroMergePreviewTest, RarityUpgradeListsFodderTakesDropsAndSendsTheMerge) {
  TestConnection& world = EnterHub();
  UISystemRarityUpgrade* screen = OpenRarityUpgrade(11);
  ASSERT_NE(screen, nullptr);
  UIModulePawnListing* listing = screen->listing();
  ASSERT_NE(listing, nullptr);
  // Same kind at the target's rarity or above; not the target, not a lower rarity, not
  // another kind.
  EXPECT_EQ(Listed(*listing), (std::vector<int32_t>{15, 16, 17}));
  Button* confirm = screen->confirmButton();
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->interactable());

  const glm::vec2 slot0 = CenterOf(*screen, "Window/FodderLayout/Fodder0");
  const glm::vec2 slot1 = CenterOf(*screen, "Window/FodderLayout/Fodder1");
  const glm::vec2 outside = CenterOf(*screen, "Window/Hint");
  // A drop outside both slots changes nothing.
  ASSERT_TRUE(DragHeroTo(*listing, 15, outside));
  EXPECT_EQ(Fodders(*screen), (std::vector<int32_t>{0, 0}));
  ASSERT_TRUE(DragHeroTo(*listing, 15, slot0));
  EXPECT_EQ(Fodders(*screen), (std::vector<int32_t>{15, 0}));
  EXPECT_FALSE(confirm->interactable()) << "one slot is not enough";
  // A second drop on a filled slot replaces its hero.
  ASSERT_TRUE(DragHeroTo(*listing, 17, slot0));
  ASSERT_TRUE(DragHeroTo(*listing, 16, slot1));
  EXPECT_EQ(Fodders(*screen), (std::vector<int32_t>{17, 16}));
  EXPECT_TRUE(confirm->interactable());

  EXPECT_TRUE(UITestDriver::TapPath(screen->gameObject().Path() + "/Window/ButtonConfirm"));
  Step();
  const ReceivedFrame merge = world.Expect(kPawnMerge);
  // Target 11, a count of 2, then the fodder in slot order.
  const std::vector<uint8_t> body(merge.body().begin(), merge.body().end());
  EXPECT_EQ(body, (std::vector<uint8_t>{11, 0, 0, 0, 2, 0, 0, 0, 17, 0, 0, 0, 16, 0, 0, 0}));
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1);

  // The server removes the fodder and raises the target before the reply.
  Deliver(world, worldProxy, FindServerMessage("PawnRemove")->encode(ParseWireValue("{id=17}")));
  Deliver(world, worldProxy, FindServerMessage("PawnRemove")->encode(ParseWireValue("{id=16}")));
  Deliver(world, worldProxy,
          FindServerMessage("PawnUpdate")
              ->encode(ParseWireValue("{id=11 rarity=4 level=10 experience=0 awakeningTier=0}")));
  Deliver(world, worldProxy, TestFrame(kPawnMerge).I32(11).I16(4));
  Step(3);
  EXPECT_EQ(Fodders(*screen), (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(confirm->interactable());
  // Hero 15 is now below the raised target.
  EXPECT_EQ(Listed(*listing), std::vector<int32_t>{});
  EXPECT_EQ(UISystemRarityUpgrade::target()->rarity(), 4);
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0) << "the reply closes the blocker";
  EXPECT_EQ(UISystem::Get<UISystemRarityUpgrade>(), screen) << "the screen stays open for the next merge";
}

TEST_F(HeroMergePreviewTest, OpensRefuseHeroesThatAreNeitherOwnedNorAKind) {
  (void)EnterHub();
  struct Case {
    const char* type;
    const char* scene;
    RegisteredScreen::ShowArguments arguments;
  };
  for (const Case& c : {Case{"UISystemPawnMergePreview", "PawnMergePreview", {999, 1, 0}},
                        Case{"UISystemPawnMergePreview", "PawnMergePreview", {0, 0, 999}},
                        Case{"UISystemRarityUpgrade", "PawnRarityUpgrade", {999, 0, 0}},
                        Case{"UISystemRarityUpgrade", "PawnRarityUpgrade", {0, 0, 0}}}) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.arguments.value0));
    EXPECT_TRUE(RegisteredScreen::OpenScene(c.type, c.scene, c.arguments));
    Step(5);
    EXPECT_EQ(RegisteredScreen::FindOpen(c.type), nullptr);
  }
}

}  // namespace hero_merge_preview_tests
