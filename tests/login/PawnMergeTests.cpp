// The single-hero merge screen over the sample tables with heroes added to the roster:
// the attribute list's modes and its kept rows, the prices with their badge places,
// the hero picker's filter and duplicate rule, the confirmation for an elite fodder,
// the request's bytes, and the reply's effect sequence stepped frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <functional>
#include "battle/presentation/DialoguePortrait.h"
#include "heroes/HeroesComponents.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/PawnAttributeDisplay.h"
#include "heroes/advancement/UISystemPawnMerge.h"
#include "login/TeamScreensFixture.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "tables/AttributeType.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemTooltips.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace pawn_merge_tests {

using Screen = UISystemPawnMerge;
constexpr uint16_t kPawnMerge = 54;

// Hero 101 at rarity 5 takes a hero of its own kind and any rarity-5 hero, priced in
// badges of kinds 0 and 2; at rarity 6 it takes one hero of its kind; kind 104 at rarity
// 1 takes any hero at all.
constexpr const char* kMergeRows =
    "101 5 25000 30 0 12 pawn_merge_desc_5 2 101 5 0 0 0 5 0 0\n"
    "101 6 30000 60 0 0 pawn_merge_desc_6 1 101 6 0 0\n"
    "104 1 100 0 0 0 pawn_merge_desc_1 1 0 0 0 0\n";
constexpr const char* kTexts =
    "pawn_exp={0} / {1}\nbadge_0=Bronze\nbadge_1=Silver\nmoney_0=Silver coin\n"
    "pawn_merge_elite_fodder_confirm=An elite hero goes.{0}\npawn_merge_fodder_desc_specific_pawn={1} at {0}\n"
    "pawn_merge_fodder_desc_combine=Any {1}{2} at {0}\n";

class PawnMergeTest : public TeamScreensTest {
 protected:
  PawnMergeTest() : TeamScreensTest(kTexts) {
    RegisterHeroesComponents();
    RegisterHeroesAdvancementComponents();
    PawnMergeTable().Load(kMergeRows, false);
    // Attributes at their table values, whatever the rarity.
    ServerReplication::PawnModule module;
    module.mAttributeScalePerRarity.fill(1.0f);
    ServerReplication::SetOfflineModules(module, ServerReplication::combatModule());
    account().mMoney = {50000, 0};
    account().mBadges = {40, 0, 20};
    (void)SceneManager::LoadScene(UISystemTooltips::kSceneName, LoadSceneMode::Additive);
    Step();
  }
  ~PawnMergeTest() override { ServerReplication::Reset(); }
  // Steps until the condition holds, the world connection read between frames.
  bool Await(const std::function<bool()>& condition) {
    return PumpUntil(condition, [this] {
      ServerProxyManager::worldServerProxy().Update(0.0f);
      Step(1, 0.01f);
    });
  }

  Screen* Open(int32_t id) {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemPawnMerge", "PawnMerge", {id, 0, 0}));
    Step(3);
    return UISystem::Get<Screen>();
  }
  static std::string TextAt(const Screen& screen, const std::string& path) {
    Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Shown(const Screen& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  static bool MergeEnabled(const Screen& screen) {
    Button* button = screen.gameObject().GetComponentAt<Button>("Operation/ButtonMerge");
    return button && button->interactable();
  }
  bool TapSlot(const Screen& screen, int index) {
    const bool found = Tap(screen.gameObject().Path() + "/Operation/FodderLayout/Slot" + std::to_string(index));
    Step(3);
    return found;
  }
  // Taps the slot, then answers the picker that opened with the selection.
  void Pick(Screen& screen, int index, const std::vector<PawnPtr>& selection) {
    ASSERT_TRUE(TapSlot(screen, index));
    UISystemPawnSelector* picker = UISystem::Get<UISystemPawnSelector>();
    ASSERT_NE(picker, nullptr);
    picker->Close(0.0f);
    screen.PawnSelectorCallback(selection);
    Step();
  }
  // The rows' "Left" and "Right" texts.
  static std::vector<std::string> Rows(const PawnAttributeDisplay& display) {
    std::vector<std::string> rows;
    for (const Ref<GameObject>& row : display.attributeEntries()) {
      if (!row) continue;
      rows.push_back(row->GetComponentAt<Text>("Left")->text() + "=" + row->GetComponentAt<Text>("Right")->text());
    }
    return rows;
  }
  static std::string Tip(const Screen& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    TooltipsTrigger* tip = object ? object->GetComponent<TooltipsTrigger>() : nullptr;
    return tip ? tip->content() : "<no tip>";
  }
};

// ---- Attribute list ---------------------------------------------------------------------

TEST_F(PawnMergeTest, AttributeListShowsSixRowsForAMergeAndKeepsSurplusRowsAfterAShorterList) {
  const PawnPtr hero = AddHero(101, 20, 5);
  Screen* screen = Open(hero->id());
  ASSERT_NE(screen, nullptr);
  PawnAttributeDisplay* display = screen->attributeDisplay();
  ASSERT_NE(display, nullptr);
  ASSERT_EQ(display->attributeEntries().size(), 6u);
  const std::vector<std::string> merged = Rows(*display);
  EXPECT_NE(merged[0], "=0") << "values are written";
  EXPECT_EQ(display->displayingAttributes().front(), AttributeType::Hitpoints);
  EXPECT_EQ(display->displayingAttributes().back(), AttributeType::Evasion);
  EXPECT_FALSE(Shown(*screen, "GeneralInfo/Attributes/Template")) << "the row template stays hidden";

  // A group that drives two attributes rewrites the first two rows only; the other
  // four keep the merge texts.
  PawnAttributeTable().Load("9001 1 100 10 10 5 5 5 5 0 0 0 0\n9001 2 200 10 10 6 5 5 5 0 0 0 0\n", true);
  hero->data()->mAttributeGroup = 9001;
  display->Setup(hero, PawnAttributeDisplay::Mode::Upgrade);
  ASSERT_EQ(display->displayingAttributes(),
            (std::vector<AttributeType>{AttributeType::Hitpoints, AttributeType::Defense}));
  display->Refresh();
  const std::vector<std::string> after = Rows(*display);
  ASSERT_EQ(after.size(), 6u) << "no row is removed";
  EXPECT_NE(after[1], merged[1]) << "the second row now shows defense";
  for (size_t k = 2; k < 6; ++k) EXPECT_EQ(after[k], merged[k]) << k;

  // A mode outside the three keeps the attributes of the last one.
  const std::vector<AttributeType> kept = display->displayingAttributes();
  display->Setup(hero, static_cast<PawnAttributeDisplay::Mode>(7));
  EXPECT_EQ(display->displayingAttributes(), kept);
}

// ---- Prices, slots and the button -------------------------------------------------------

TEST_F(PawnMergeTest, TwoPricedBadgeKindsTakeThePlacesInOrderAndAShortKindTurnsRed) {
  const PawnPtr hero = AddHero(101, 20, 5);
  Screen* screen = Open(hero->id());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Operation/InStock/Money"), "<sprite name=\"money_0\"> 50,000");
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Money"), "<sprite name=\"money_0\"> 25,000");
  // Kind 0 in place 0, kind 2 in place 1; 12 of kind 2 priced, 20 held.
  EXPECT_EQ(TextAt(*screen, "Operation/InStock/Badge0"), "<sprite name=\"badge_0\"> 40");
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Badge0"), "<sprite name=\"badge_0\"> 30");
  EXPECT_EQ(TextAt(*screen, "Operation/InStock/Badge1"), "<sprite name=\"badge_2\"> 20");
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Badge1"), "<sprite name=\"badge_2\"> 12");
  EXPECT_TRUE(screen->affordable());
  // The tips name the badge of the place, not of the kind shown in it.
  EXPECT_EQ(Tip(*screen, "Operation/Cost/Badge1"), "Silver");
  EXPECT_EQ(Tip(*screen, "Operation/InStock/Badge0"), "Bronze");
  EXPECT_EQ(Tip(*screen, "Operation/Cost/Money"), "Silver coin");
  // Two slots, each with its filter's description; the button waits for both.
  EXPECT_TRUE(Shown(*screen, "Operation/FodderLayout/Slot0"));
  EXPECT_TRUE(Shown(*screen, "Operation/FodderLayout/Slot1"));
  EXPECT_EQ(TextAt(*screen, "Operation/FodderLayout/Slot1/Desc"), "Any  at 5");
  EXPECT_FALSE(MergeEnabled(*screen));
  EXPECT_FALSE(Shown(*screen, "Operation/MaxOut"));

  // Short of kind 2 and of silver: both costs red, the button stays off with valid slots.
  account().mBadges = {40, 0, 11};
  account().mMoney = {100, 0};
  screen->Close(0.0f);
  Step(2);
  screen = Open(hero->id());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Badge1"), "<sprite name=\"badge_2\"> <color=#F03020>12</color>");
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Money"), "<sprite name=\"money_0\"> <color=#F03020>25,000</color>");
  EXPECT_FALSE(screen->affordable());
  const PawnPtr twin = AddHero(101, 1, 5);
  const PawnPtr other = AddHero(104, 1, 5);
  Pick(*screen, 0, {twin});
  Pick(*screen, 1, {other});
  EXPECT_FALSE(MergeEnabled(*screen));
}

TEST_F(PawnMergeTest, ALevelBelowTheCapShowsItsExperienceAndAHeroAtItsHighestRarityShowsMaxOut) {
  const PawnPtr hero = AddHero(104, 1, 1);
  const auto row = PawnTable::Get(104);
  ASSERT_NE(row, nullptr);
  Screen* screen = Open(hero->id());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "GeneralInfo/Level"), "1");
  EXPECT_EQ(TextAt(*screen, "GeneralInfo/Exp").rfind("0 / ", 0), 0u) << TextAt(*screen, "GeneralInfo/Exp");
  EXPECT_FALSE(Shown(*screen, "Operation/MaxOut"));
  EXPECT_FALSE(Shown(*screen, "Operation/FodderLayout/Slot1")) << "one fodder only";
  screen->Close(0.0f);
  Step(2);

  // At the soft cap the level is green and the experience has no requirement; at the
  // highest rarity the button is off whatever the slots hold.
  const PawnPtr capped = AddHero(101, 20, static_cast<int16_t>(row->mMaxRarity));
  screen = Open(capped->id());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "GeneralInfo/Level"), "<color=#29AA41FF>20</color>");
  EXPECT_EQ(TextAt(*screen, "GeneralInfo/Exp"), "0 / -");
  EXPECT_TRUE(Shown(*screen, "Operation/MaxOut"));
  EXPECT_FALSE(MergeEnabled(*screen));
}

// ---- Picker -----------------------------------------------------------------------------

TEST_F(PawnMergeTest, ThePickerListsOnlyValidHeroesAndAHeroFillsOneSlotAtATime) {
  const PawnPtr hero = AddHero(101, 20, 5);
  const PawnPtr twin = AddHero(101, 1, 5);
  const PawnPtr any = AddHero(104, 1, 5);
  const PawnPtr low = AddHero(101, 1, 4);
  Screen* screen = Open(hero->id());
  ASSERT_NE(screen, nullptr);
  const auto listed = [] {
    UISystemPawnSelector* picker = UISystem::Get<UISystemPawnSelector>();
    return picker ? picker->listing()->filteredList() : std::vector<PawnPtr>{};
  };
  const auto has = [](const std::vector<PawnPtr>& list, const PawnPtr& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  };

  ASSERT_TRUE(TapSlot(*screen, 0));
  EXPECT_EQ(listed(), (std::vector<PawnPtr>{twin})) << "its own kind at rarity 5, not the hero itself";
  UISystem::Get<UISystemPawnSelector>()->Close(0.0f);
  screen->PawnSelectorCallback({twin});
  Step();
  EXPECT_EQ(screen->fodder(0), twin);

  // Slot 1 takes any rarity-5 hero, but not the one in slot 0.
  ASSERT_TRUE(TapSlot(*screen, 1));
  std::vector<PawnPtr> second = listed();
  EXPECT_TRUE(has(second, any));
  EXPECT_FALSE(has(second, twin)) << "already in slot 0";
  EXPECT_FALSE(has(second, low));
  EXPECT_FALSE(has(second, hero));
  EXPECT_EQ(UISystem::Get<UISystemPawnSelector>()->selection(), std::vector<PawnPtr>{})
      << "the empty slot preselects none";
  UISystem::Get<UISystemPawnSelector>()->Close(0.0f);
  screen->PawnSelectorCallback({any});
  Step();
  EXPECT_TRUE(MergeEnabled(*screen));

  // Its own slot lists the hero it holds, preselected; picking it again keeps it there.
  ASSERT_TRUE(TapSlot(*screen, 0));
  EXPECT_TRUE(has(listed(), twin));
  EXPECT_EQ(UISystem::Get<UISystemPawnSelector>()->selection(), std::vector<PawnPtr>{twin});
  UISystem::Get<UISystemPawnSelector>()->Close(0.0f);
  screen->PawnSelectorCallback({twin});
  Step();
  EXPECT_EQ(screen->fodder(0), twin);
  EXPECT_EQ(screen->fodder(1), any);

  // A hero picked for the other slot leaves the one it was in; an empty answer empties the slot.
  ASSERT_TRUE(TapSlot(*screen, 1));
  UISystem::Get<UISystemPawnSelector>()->Close(0.0f);
  screen->PawnSelectorCallback({twin});
  Step();
  EXPECT_EQ(screen->fodder(0), nullptr);
  EXPECT_EQ(screen->fodder(1), twin);
  EXPECT_FALSE(MergeEnabled(*screen));
  screen->PawnSelectorCallback({});
  EXPECT_EQ(screen->fodder(1), nullptr);
}

// ---- Request ----------------------------------------------------------------------------

TEST_F(PawnMergeTest, MergeSendsTheHeroAndItsFoddersInSlotOrder) {
  const PawnPtr hero = AddHero(101, 20, 5);
  const PawnPtr twin = AddHero(101, 1, 5);
  const PawnPtr any = AddHero(104, 1, 5);
  Screen* screen = Open(hero->id());
  ASSERT_NE(screen, nullptr);
  Pick(*screen, 1, {any});
  Pick(*screen, 0, {twin});
  ASSERT_TRUE(MergeEnabled(*screen));
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Operation/ButtonMerge"));
  EXPECT_EQ(NextFrame(), TestFrame(kPawnMerge).I32(hero->id()).I32(2).I32(twin->id()).I32(any->id()).bytes());
  UISystemInputBlocker* blocker = dynamic_cast<UISystemInputBlocker*>(UISystem::inputBlocker());
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->listenToMessage(), PlayerMessage::PawnMerge);

  // A reply for another hero closes the blocker and changes nothing here.
  mClient->Send(TestFrame(kPawnMerge).I32(hero->id() + 100));
  ASSERT_TRUE(Await([] { return UISystem::inputBlocker() == nullptr; }));
  Step(5);
  EXPECT_FALSE(screen->effectPlaying());
  EXPECT_EQ(screen->fodder(0), twin);
  EXPECT_EQ(screen->fodder(1), any);
}

TEST_F(PawnMergeTest, AnEliteFodderInAGenericSlotAsksFirstAndCancelKeepsTheSlots) {
  const auto elite = std::find_if(PawnTable::GetAll().begin(), PawnTable::GetAll().end(),
                                  [](const auto& entry) { return entry.second && entry.second->mTier == 3; });
  ASSERT_NE(elite, PawnTable::GetAll().end()) << "a sample hero of tier 3";
  const auto plain = std::find_if(PawnTable::GetAll().begin(), PawnTable::GetAll().end(),
                                  [](const auto& entry) { return entry.second && entry.second->mTier != 3; });
  ASSERT_NE(plain, PawnTable::GetAll().end());
  const PawnPtr hero = AddHero(104, 1, 1);
  const PawnPtr fodder = AddHero(elite->second->mKind, 1, 2);
  const PawnPtr ordinary = AddHero(plain->second->mKind, 1, 2);
  Screen* screen = Open(hero->id());
  ASSERT_NE(screen, nullptr);
  Pick(*screen, 0, {fodder});
  ASSERT_TRUE(MergeEnabled(*screen));

  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Operation/ButtonMerge"));
  Step(2);
  EXPECT_EQ(PopupText(), "An elite hero goes.");
  ASSERT_TRUE(Tap("PopupBox(Clone)/Window/ButtonLayout/ButtonCancel"));
  Step(2);
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(screen->fodder(0), fodder);

  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Operation/ButtonMerge"));
  Step(2);
  ASSERT_TRUE(Tap("PopupBox(Clone)/Window/ButtonLayout/ButtonOK"));
  EXPECT_EQ(NextFrame(), TestFrame(kPawnMerge).I32(hero->id()).I32(1).I32(fodder->id()).bytes());
  ClosePopups();
  mClient->Send(TestFrame(kPawnMerge).I32(hero->id() + 100));
  ASSERT_TRUE(Await([] { return UISystem::inputBlocker() == nullptr; }));

  // Any other hero in that slot goes without a question.
  Pick(*screen, 0, {ordinary});
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Operation/ButtonMerge"));
  EXPECT_EQ(NextFrame(), TestFrame(kPawnMerge).I32(hero->id()).I32(1).I32(ordinary->id()).bytes());
  EXPECT_EQ(PopupText(), "(none)");
}

// ---- Reply ------------------------------------------------------------------------------

TEST_F(PawnMergeTest, TheReplyEmptiesTheSlotsAndPlaysTheEffectStepsOnGameTime) {
  const PawnPtr hero = AddHero(101, 20, 5);
  const PawnPtr twin = AddHero(101, 1, 5);
  const PawnPtr any = AddHero(104, 1, 5);
  Screen* screen = Open(hero->id());
  ASSERT_NE(screen, nullptr);
  Pick(*screen, 0, {twin});
  Pick(*screen, 1, {any});
  ASSERT_TRUE(MergeEnabled(*screen));
  GameObject* grid = screen->gameObject().Find("GeneralInfo/StarGrid");
  ASSERT_NE(grid, nullptr);
  // Rarity 6 shows one upgraded star among the five.
  const auto upgraded = [grid] {
    int shown = 0;
    for (int i = 0; i < grid->childCount(); ++i)
      if (grid->GetChild(i)->activeSelf() && grid->GetChild(i)->name() == "Template_1(Clone)") ++shown;
    return shown;
  };
  ASSERT_EQ(upgraded(), 0);

  // The roster raises the hero before the reply comes, as the account cache does.
  const_cast<DataStructure::PawnInstance&>(hero->instance()).mRarity = 6;
  mClient->Send(TestFrame(kPawnMerge).I32(hero->id()));
  ASSERT_TRUE(Await([&] { return screen->effectPlaying(); }));
  EXPECT_EQ(screen->fodder(0), nullptr);
  EXPECT_EQ(screen->fodder(1), nullptr);
  EXPECT_TRUE(Shown(*screen, "Effect"));

  // Frames of 0.02 s; the steps fall at 1.0 s, 1.3 s, 1.6 s and 1.9 s. Each look is taken
  // halfway between two of them.
  const auto stepFor = [this](float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); };
  stepFor(0.85f);
  EXPECT_EQ(upgraded(), 0) << "the stars wait for the first pause";
  stepFor(0.3f);  // 1.15 s
  EXPECT_EQ(upgraded(), 1);
  EXPECT_FALSE(Shown(*screen, "GeneralInfo/Fillable/PawnFrame/UpgradeEffect"));
  stepFor(0.3f);  // 1.45 s
  EXPECT_TRUE(Shown(*screen, "GeneralInfo/Fillable/PawnFrame/UpgradeEffect"));
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Money"), "<sprite name=\"money_0\"> 25,000") << "prices not yet refreshed";
  stepFor(0.3f);  // 1.75 s: the rarity-6 step's prices and its single slot
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Money"), "<sprite name=\"money_0\"> 30,000");
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Badge1"), "");
  EXPECT_FALSE(Shown(*screen, "Operation/FodderLayout/Slot1"));
  EXPECT_TRUE(screen->effectPlaying());
  EXPECT_TRUE(Shown(*screen, "Effect"));
  stepFor(0.3f);  // 2.05 s: over, taps count again
  EXPECT_FALSE(screen->effectPlaying());
  EXPECT_FALSE(Shown(*screen, "Effect"));
  EXPECT_FALSE(MergeEnabled(*screen)) << "the new step's slot is empty";
}

TEST_F(PawnMergeTest, AMergeRowNamingMoreFoddersThanSlotsUsesTheTwoSlots) {
  PawnMergeTable().Load("102 3 100 0 0 0 pawn_merge_desc_3 4 102 3 0 0 0 3 0 0\n", false);
  const PawnPtr hero = AddHero(102, 1, 3);
  Screen* screen = Open(hero->id());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Shown(*screen, "Operation/FodderLayout/Slot0"));
  EXPECT_TRUE(Shown(*screen, "Operation/FodderLayout/Slot1"));
  ASSERT_TRUE(TapSlot(*screen, 1));
  EXPECT_NE(UISystem::Get<UISystemPawnSelector>(), nullptr);
  UISystem::Get<UISystemPawnSelector>()->Close(0.0f);
  const PawnPtr a = AddHero(102, 1, 3);
  const PawnPtr b = AddHero(103, 1, 3);
  screen->PawnSelectorCallback({b});
  Pick(*screen, 0, {a});
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Operation/ButtonMerge"));
  EXPECT_EQ(NextFrame(), TestFrame(kPawnMerge).I32(hero->id()).I32(2).I32(a->id()).I32(b->id()).bytes());
}

}  // namespace pawn_merge_tests
