// The merchandise filler on a cell with every child it knows, over the sample tables
// and the English texts: every kind of look (resources, heroes, gear of each kind,
// shards, artifacts) dumped against a golden tree, the amount forms, stacks, the
// chosen-amount form, the faction emblem made once, and the tooltip's texts read when
// it opens, even after the filler is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "model/StackedItemHelper.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "support/Golden.h"
#include "tables/MerchInfo.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemTooltips.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"

namespace {

// d0 picks the thing within its type, such as an oil's grade, a faction or a gear kind. d1 is the
// amount for resources, while the hero case passes a rarity in it.
MerchInfo CellMerch(MerchType type, int32_t d0, int32_t d1) { return MerchInfo::Of(type, d0, d1); }

// A test takes a cell from Cell(), builds a filler over it and calls Refresh with a merchandise
// and the shared sprites. It then reads the children straight away, with no frame stepped in
// between, so Refresh must have its effect before it returns.
class MerchandiseFillerTest : public WidgetTest {
 protected:
  MerchandiseFillerTest() {
    UseEnglishTexts();
    sprites = BuildSprites();
    // The order counts: the emblem test expects the entry at index 1 behind its faction icon.
    sprites->factionsBg = {"UI/Pawn/FactionBg_0", "UI/Pawn/FactionBg_1", "UI/Pawn/FactionBg_2",
                           "UI/Pawn/FactionBg_3", "UI/Pawn/FactionBg_4", "UI/Pawn/FactionBg_5"};
  }

  // A 100 x 100 cell with every named child; withNumber false leaves out "Number".
  static GameObject* Cell(bool withNumber = true) {
    GameObject* cell = GameObject::Create("Cell");
    cell->AddComponent<RectTransform>()->SetSizeDelta({100.0f, 100.0f});
    (void)cell->AddComponent<Image>();
    // The tag is a null pointer used for its type alone and never dereferenced:
    // static_cast<Text*>(nullptr) makes W Text, so the child gets a Text and the call returns it
    // typed.
    const auto add = [cell](const char* name, auto* tag) {
      using W = std::remove_pointer_t<decltype(tag)>;
      GameObject* child = GameObject::Create(name, cell);
      (void)child->AddComponent<RectTransform>();
      return child->AddComponent<W>();
    };
    // The names are the contract here, as the tests find the children by name and one test renames
    // "IconPawn" to stand for a cell without it.
    add("Name", static_cast<Text*>(nullptr));
    add("Description", static_cast<Text*>(nullptr));
    add("IconBg", static_cast<Image*>(nullptr));
    add("IconBgSkill", static_cast<Image*>(nullptr));
    // A graphic has to be a raycast target to receive the pointer, and Icon is the child where the
    // tooltip test finds its trigger.
    add("Icon", static_cast<RawImage*>(nullptr))->SetRaycastTarget(true);
    add("IconPawn", static_cast<RawImage*>(nullptr));
    add("IconSkill", static_cast<RawImage*>(nullptr));
    add("IconFrame", static_cast<Image*>(nullptr));
    add("SuitIcon", static_cast<RawImage*>(nullptr));
    add("ShardIndicator", static_cast<Image*>(nullptr));
    add("NumberBg", static_cast<Image*>(nullptr));
    add("NumberTag", static_cast<Image*>(nullptr));
    if (withNumber) add("Number", static_cast<Text*>(nullptr));
    add("IconNumber", static_cast<Text*>(nullptr));
    return cell;
  }

  // Set in the constructor and handed to each Refresh, so a test can change its lists and expect
  // the next Refresh to follow.
  UIRuntimeSpriteHolder* sprites = nullptr;
};

TEST_F(MerchandiseFillerTest, EveryLookMatchesTheGoldenTrees) {
  GameObject* cell = Cell();
  // One filler and one cell serve all the looks, so whatever a look leaves switched on shows up in
  // the dumps after it. Reordering the cases can therefore change the golden as much as changing a
  // look does.
  UIInfoFiller::Merchandise filler(cell, false);
  struct Case {
    MerchInfo merch;
    const char* what;
  };
  // Silver and gold share the amount 150000 to show their two forms side by side. Silver is
  // short-hand only for large amounts: the plate test below still expects 43880 written out in
  // full.
  const std::vector<Case> cases = {
      {CellMerch(MerchType::Money0, 0, 150000), "silver, short-hand"},
      {CellMerch(MerchType::Money1, 0, 150000), "gold, grouped"},
      {CellMerch(MerchType::ReinforceOil, 3, 2), "oil of grade 3"},
      {CellMerch(MerchType::RandomFactionPawnShard3, 2, 4), "random faction shard of faction 2"},
      {CellMerch(MerchType::Pawn, 101, 7), "hero of rarity 7"},
      {CellMerch(MerchType::Gear, 40101, 1), "weapon"},
      {CellMerch(MerchType::Gear, 40402, 1), "suit piece"},
      {CellMerch(MerchType::Gear, 21011, 1), "skill scroll"},
      {CellMerch(MerchType::Gear, 101011, 1), "skin"},
      {CellMerch(MerchType::PawnShard, 101, 20), "hero shard"},
      {CellMerch(MerchType::GearShard, 40101, 15), "gear shard"},
      {CellMerch(MerchType::SkinShard, 101011, 5), "skin shard"},
      {CellMerch(MerchType::PawnGachaShard, 4, 3), "gacha shard"},
      {CellMerch(MerchType::RealmArtifact, 1, 1), "realm artifact"},
  };
  std::string out;
  for (const Case& c : cases) {
    filler.Refresh(c.merch, true, *sprites);
    // The heading line before each tree tells which look a difference in the joined text belongs
    // to.
    out += std::string("== ") + c.what + "\n" + DumpTree(*cell);
  }
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/merchandise_cell.golden", out);
}

// The name carries the amount only on a cell with no "Number"; stacks show their count;
// the chosen amount reads "chosen / held" up to the held amount.
TEST_F(MerchandiseFillerTest, AmountsGoToTheNumberOrTheName) {
  GameObject* plain = Cell(false);
  UIInfoFiller::Merchandise nameOnly(plain, false);
  // The second argument asks for the amount in the name: true gives "Gold x 1,500" and false, on
  // the same cell, gives "Gold".
  nameOnly.Refresh(CellMerch(MerchType::Money1, 0, 1500), true, *sprites);
  EXPECT_EQ(ExtensionFunctions::FindInChildren<Text>(plain, "Name")->text(), "Gold x 1,500");
  nameOnly.Refresh(CellMerch(MerchType::Money1, 0, 1500), false, *sprites);
  EXPECT_EQ(ExtensionFunctions::FindInChildren<Text>(plain, "Name")->text(), "Gold");

  GameObject* cell = Cell();
  UIInfoFiller::Merchandise filler(cell, false);
  Text* number = ExtensionFunctions::FindInChildren<Text>(cell, "Number");
  filler.Refresh(CellMerch(MerchType::ReinforceOil, 1, 3), true, *sprites);
  // The flag is true here too, yet the name stays bare because this cell has a "Number" to carry
  // the amount.
  EXPECT_EQ(ExtensionFunctions::FindInChildren<Text>(cell, "Name")->text(), Localization::Get("reinforce_oil_1"));
  for (auto [chosen, shown] :
       std::vector<std::pair<int, const char*>>{{1, "1 / 3"}, {5, "3 / 3"}, {0, "3"}, {-2, "3"}}) {
    // Only the chosen amount is passed; the held 3 comes from the Refresh before it, so that call
    // has to come first. Choosing 5 is capped to "3 / 3", and 0 or -2 counts as no choice and
    // shows the held amount alone.
    filler.SetSelectedAmount(chosen);
    EXPECT_EQ(number->text(), shown) << chosen;
  }
  // The expected count is read from the stack itself rather than written out, so the check does
  // not rest on how the helper groups the two amounts. The vector also keeps the stack alive while
  // the filler is given a raw pointer to it.
  const auto stacks = StackedItemHelper::GetStockedMerchs(
      std::vector<MerchInfo>{CellMerch(MerchType::Money0, 0, 1200), CellMerch(MerchType::Money0, 0, 300)});
  ASSERT_FALSE(stacks.empty());
  filler.Refresh(stacks.front().get(), false, *sprites);
  EXPECT_TRUE(number->enabled());
  EXPECT_EQ(number->text(), TextFormat::Format("{0:N0}", stacks.front()->Number()));
  // A null stack changes nothing: the number keeps the count of the stack shown before.
  filler.Refresh(static_cast<const StackedItem*>(nullptr), true, *sprites);
  EXPECT_EQ(number->text(), TextFormat::Format("{0:N0}", stacks.front()->Number()));
}

TEST_F(MerchandiseFillerTest, ACountWiderThanItsPlateShrinksToFitAndTheNextFitsAtFullSize) {
  GameObject* cell = Cell();
  Text* number = ExtensionFunctions::FindInChildren<Text>(cell, "Number");
  number->SetFontSize(20);
  // With overflow the line runs past its 48-unit plate instead of wrapping, so a smaller font is
  // what makes a wide count fit.
  number->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  number->gameObject().GetComponent<RectTransform>()->SetSizeDelta({48.0f, 24.0f});
  UIInfoFiller::Merchandise filler(cell, false);
  struct Case {
    int32_t amount;
    bool shrinks;
  };
  // Narrow and wide amounts alternate on one filler. The 5 comes after the shrunken 1500 and must
  // be back at size 20, which fails if fitting starts from the last size used instead of the full
  // one.
  for (const Case c : {Case{30, false}, Case{20000, true}, Case{1500, true}, Case{5, false}, Case{43880, true}}) {
    SCOPED_TRACE(c.amount);
    filler.Refresh(CellMerch(MerchType::Money0, 0, c.amount), true, *sprites);
    EXPECT_EQ(number->text(), TextFormat::Format("{0:N0}", c.amount));
    EXPECT_LE(number->preferredWidth(), 48.0f);
    if (c.shrinks) {
      EXPECT_LT(number->fontSize(), 20);
      EXPECT_GE(number->fontSize(), UIInfoFiller::Merchandise::kMinNumberFontSize);
    } else {
      EXPECT_EQ(number->fontSize(), 20);
    }
  }
  // The chosen-amount form fits the same plate.
  filler.Refresh(CellMerch(MerchType::ReinforceOil, 1, 300), true, *sprites);
  // "120 / 300" is wider than the "300" that Refresh fitted, so the fit has to be worked out again
  // here.
  filler.SetSelectedAmount(120);
  EXPECT_EQ(number->text(), "120 / 300");
  EXPECT_LE(number->preferredWidth(), 48.0f);
}

// The emblem is made once, in the upper-left corner on a background of the rarity, and
// hidden for a merchandise without a faction.
// A cell without a hero icon of its own shows a hero or hero shard in its item icon;
// a resource after it takes the icon back.
TEST_F(MerchandiseFillerTest, ACellWithoutAHeroIconShowsTheHeroInItsItemIcon) {
  GameObject* cell = Cell();
  // Renaming hides the child from a lookup by name while leaving it in the tree. It is done before
  // the filler is built, so no lookup of the filler's can come earlier.
  ExtensionFunctions::FindInChildren(cell, "IconPawn")->SetName("Unused");
  UIInfoFiller::Merchandise filler(cell, false);
  const RawImage* icon = ExtensionFunctions::FindInChildren<RawImage>(cell, "Icon");
  struct Case {
    MerchInfo merch;
    const char* texture;
  };
  // The resource sits between two heroes so that the one icon is switched both ways. The hero's
  // number goes into the path: 101 gives pawn_101_Icon.
  for (const Case& c : {Case{CellMerch(MerchType::PawnShard, 101, 5), "icon/pawn/pawn_101_Icon"},
                        Case{CellMerch(MerchType::Money0, 0, 100), "icon/res/Money_0"},
                        Case{CellMerch(MerchType::Pawn, 104, 1), "icon/pawn/pawn_104_Icon"}}) {
    SCOPED_TRACE(c.texture);
    filler.Refresh(c.merch, true, *sprites);
    EXPECT_TRUE(icon->enabled());
    EXPECT_EQ(icon->texture(), c.texture);
  }
}

// A resource whose icon the holder does not list shows no icon, not the one before it.
TEST_F(MerchandiseFillerTest, AResourceTheHolderHasNoIconForShowsNone) {
  GameObject* cell = Cell();
  UIInfoFiller::Merchandise filler(cell, false);
  const RawImage* icon = ExtensionFunctions::FindInChildren<RawImage>(cell, "Icon");
  std::erase_if(sprites->merchandises, [](const auto& entry) { return entry.type == MerchType::PawnGachaShard; });
  // Silver goes first so that there is an icon to leave behind; without it, the final check would
  // pass on an icon that had never been shown.
  filler.Refresh(CellMerch(MerchType::Money0, 0, 100), true, *sprites);
  ASSERT_TRUE(icon->enabled());
  filler.Refresh(CellMerch(MerchType::PawnGachaShard, 3, 2), true, *sprites);
  EXPECT_FALSE(icon->enabled());
}

TEST_F(MerchandiseFillerTest, FactionEmblemIsMadeOnceAndHidden) {
  GameObject* cell = Cell();
  UIInfoFiller::Merchandise filler(cell, false);
  filler.Refresh(CellMerch(MerchType::RandomFactionPawnShard3, 3, 1), true, *sprites);
  GameObject* emblem = ExtensionFunctions::FindInChildren(cell, "FactionIcon");
  ASSERT_NE(emblem, nullptr);
  const auto* rect = emblem->GetComponent<RectTransform>();
  // The emblem is 30 wide on a cell of 100. Its centre lies 50 - 15 = 35 to the left of and above
  // the middle, which puts its edges flush with the corner.
  EXPECT_NEAR(rect->sizeDelta().x, 30.0f, 1e-4f);
  EXPECT_NEAR(rect->anchoredPosition().x, -35.0f, 1e-4f);
  EXPECT_NEAR(rect->anchoredPosition().y, 35.0f, 1e-4f);
  EXPECT_EQ(emblem->GetComponent<Image>()->sprite(), "UI/Pawn/FactionBg_1");
  EXPECT_EQ(ExtensionFunctions::FindInChildren<Image>(emblem, "Icon")->sprite(), "UI/Faction/Blue");
  filler.Refresh(CellMerch(MerchType::RandomFactionPawnShard3, 1, 1), true, *sprites);
  int emblems = 0;
  // Each comparison adds 0 or 1. Counting is needed because a lookup by name returns a single
  // child and would not reveal a second emblem.
  for (int i = 0; i < cell->childCount(); ++i) emblems += cell->GetChild(i)->name() == "FactionIcon";
  EXPECT_EQ(emblems, 1);
  EXPECT_EQ(ExtensionFunctions::FindInChildren<Image>(emblem, "Icon")->sprite(), "UI/Faction/Red");
  filler.Refresh(CellMerch(MerchType::Money0, 0, 1), true, *sprites);
  EXPECT_FALSE(emblem->activeSelf());
  // Faction 0 stands for none, so asking for it directly must not bring the hidden emblem back.
  filler.AddFactionIcon(0, 1, *sprites);
  EXPECT_FALSE(emblem->activeSelf());
}

// The tooltip reads the merchandise shown when it opens, and still reads it safely once
// the filler that registered it is gone.
TEST_F(MerchandiseFillerTest, TooltipTextsAreReadWhenTheTooltipOpens) {
  SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
  BuildMainCanvas();
  (void)SceneManager::LoadScene(UISystemTooltips::kSceneName, LoadSceneMode::Additive);
  Step();
  GameObject* cell = Cell();
  // Passing true is what asks for the tooltip; the other tests pass false. The filler is held by
  // pointer so that it can be destroyed halfway through the test.
  auto filler = std::make_unique<UIInfoFiller::Merchandise>(cell, true);
  filler->Refresh(CellMerch(MerchType::Money0, 0, 5), true, *sprites);
  // The second Refresh replaces silver with gear before any text is read, so a caption fixed at
  // the first Refresh would fail the checks below.
  filler->Refresh(CellMerch(MerchType::Gear, 40402, 1), true, *sprites);
  auto* icon = ExtensionFunctions::FindInChildren<Graphic>(cell, "Icon");
  TooltipsTrigger* tip = icon->gameObject().GetComponent<TooltipsTrigger>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->caption(), filler->TooltipCaption());
  EXPECT_EQ(tip->caption(), UIHelper::GetMerchandiseNameNoAmount(CellMerch(MerchType::Gear, 40402, 1), true));
  EXPECT_EQ(tip->content(), UIHelper::GetMerchandiseDesc(CellMerch(MerchType::Gear, 40402, 1), ""));
  // The trigger lives on the icon and outlasts the filler, so its text sources must not reach back
  // into the filler for the merchandise.
  filler.reset();
  EXPECT_EQ(tip->caption(), UIHelper::GetMerchandiseNameNoAmount(CellMerch(MerchType::Gear, 40402, 1), true));
  // This fixture has no destructor to clear the UI statics, so the test that builds the main
  // canvas does it itself.
  UIStatics::Clear();
}

}  // namespace
