// The gear, jewellery and skill panels of the map modes' and Legion's hero screens, on
// their authored templates over a fixture hero: what each entry shows (pieces, empty
// slots with their sub-category icons, suit heights, refine buttons, labels, locked and
// empty skill slots, tooltips), the screens their buttons open by name, the locked
// loadout's refusal, unequip-all, and bad data (a gear kind without a table row).

#include <memory>
#include <string>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "heroes/HeroesComponents.h"
#include "heroes/UIModulePawnGear.h"
#include "heroes/UIModulePawnJewellery.h"
#include "heroes/UIModulePawnSkill.h"
#include "model/FakeRoster.h"
#include "model/GearHelper.h"
#include "model/LegionPawn.h"
#include "model/LegionPawnView.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/UITestDriver.h"
#include "tables/ClassTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UISystemTooltips.h"
#include "ui/widgets/WidgetFixture.h"

namespace hero_panels_tests {

using GearEntry = PawnGearPanelBase::GearEntry;

constexpr int32_t kPawnID = 1;
constexpr int32_t kLoadoutID = 1001;  // the fixture roster's main loadout of hero 1

// Gear kinds of the sample tables.
constexpr int32_t kSuitWeapon = 40402;  // rarity 4, suit 96001
constexpr int32_t kSuitArmor = 50142;   // body, rarity 4, suit 96001
constexpr int32_t kPlainBoots = 52111;  // lower body, rarity 1
constexpr int32_t kRarity3Helm = 51131;
constexpr int32_t kAmulet = 60011;  // rarity 1
constexpr int32_t kUltra = 21091;
constexpr int32_t kPassive = 30011;
constexpr int32_t kNoRow = 99999;  // no gear row

// The constructor registers a recorder under each of these names and the destructor clears the
// same names, so a name added here gets both. A show under a name that is not listed leaves no
// line in opened.
const std::vector<std::string> kScreens = {"UISystemGearReinforce", "UISystemGearRefine",
                                           "UISystemChangeGear",    "UISystemRealmChangeGear",
                                           "UISystemChangeSkill",   "UISystemLegionChangeSkill"};

// A loadout that carries its hero's built-in default weapon as a view of id 0, as the
// map modes' and Legion's loadouts do.
class DefaultWeaponLoadout : public Wrapper::Loadout {
 public:
  using Wrapper::Loadout::Loadout;

 protected:
  // The base refresh runs first, so the weapon is put in after it and replaces whatever the last
  // slot held. Sorting it into the views at place 0 is what lets the panels find it like a worn
  // piece.
  void RefreshGears() override {
    Wrapper::Loadout::RefreshGears();
    auto record = std::make_shared<DataStructure::GearInstance>();
    record->mKind = 40101;
    mGears[kSlots - 1] = std::make_shared<Wrapper::Gear>(record);
    SortIntoViews(mGears[kSlots - 1], 0);
  }
};

// Common ground of the panel tests: a fake roster with one hero, whose loadout has no gear until
// Wear fills it, and recorders that turn screen openings into strings. The usual test dresses the
// loadout, builds a panel, hands it hero and loadout through SetPawn, then reads the entries or
// taps their buttons.
class HeroPanelsTest : public WidgetTest {
 protected:
  HeroPanelsTest() {
    RegisterHeroesComponents();
    UseEnglishTexts();
    canvas = BuildMainCanvas();
    roster = std::make_unique<FakeRoster>();
    pawn = roster->AddPawn(kPawnID, 109, 6, 30);  // origin rarity 3 at rarity 6: one passive slot open
    loadout = roster->mLoadouts[kLoadoutID];
    // The recorders stand in for the real screens, so a tap opens nothing but adds a line of the
    // name and its three values, such as "UISystemChangeGear 1001 1 0". Tests compare these lines,
    // which checks the arguments and the order together.
    for (const std::string& name : kScreens)
      RegisteredScreen::RegisterShow(name, [this, name](const RegisteredScreen::ShowArguments& a) {
        opened.push_back(name + " " + std::to_string(a.value0) + " " + std::to_string(a.value1) + " " +
                         std::to_string(a.value2));
      });
  }
  ~HeroPanelsTest() override {
    // The recorders hold a pointer to this fixture, and the registrations would outlive it.
    // Clearing them keeps a later show from writing into a destroyed object.
    for (const std::string& name : kScreens) RegisteredScreen::RegisterShow(name, nullptr);
    UIStatics::Clear();
    // The fake roster goes first and the earlier one is installed last, so that the earlier one is
    // current when the fixture is gone.
    roster.reset();
    Wrapper::PlayerRoster::Install(previousRoster);
  }

  // Puts owned pieces of the kinds into the loadout's slots, each at place 0 but the
  // passives, which go to the given places.
  void Wear(const std::vector<int32_t>& kinds, Wrapper::Loadout& target, int16_t passivePlace = 0) {
    // The record starts out empty and replaces the loadout's whole content, so a second Wear does
    // not add to the first: slots beyond the given kinds end up bare. The index in kinds is the
    // slot index, so there may be no more kinds than the record has slots.
    DataStructure::PawnLoadoutInstance record;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const auto gear = roster->AddGear(nextGear++, kinds[i]);
      record.mGears[i] = gear->id();
      // Skills of sub-type 0 are ultras and stay at place 0; the other sub-types are the passives,
      // which take the given place.
      record.mGearPlaces[i] = gear->type() == GearType::Skill && gear->subType() != 0 ? passivePlace : 0;
    }
    target.CopyFrom(record);
  }
  void Wear(const std::vector<int32_t>& kinds) { Wear(kinds, *loadout); }

  // Builds the template under the canvas and lets one step pass before the component is handed
  // out. The result is null when the object cannot be built or lacks the component, so the tests
  // assert it before use.
  template <class Panel>
  Panel* BuildPanel(const char* path) {
    GameObject* object = Build(path, canvas);
    Step();
    return object ? object->GetComponent<Panel>() : nullptr;
  }
  UIModulePawnGear* GearPanel() { return BuildPanel<UIModulePawnGear>("Prefabs/Heroes/PawnGear"); }
  UIModulePawnJewellery* JewelleryPanel() { return BuildPanel<UIModulePawnJewellery>("Prefabs/Heroes/PawnJewellery"); }
  UIModulePawnSkill* SkillPanel() { return BuildPanel<UIModulePawnSkill>("Prefabs/Heroes/PawnSkill"); }

  // A tap at the centre of the button, after the entrance has played.
  void Tap(Button* button) {
    // A fatal assertion leaves this helper alone, not the calling test, which goes on with its
    // next statement. The tests therefore notice a missed tap by what it should have opened.
    ASSERT_NE(button, nullptr);
    Step(10);
    glm::vec2 at{0.0f};
    // The tap is sent to a screen point instead of calling the button directly, so it also depends
    // on the button being laid out and reachable at that place.
    ASSERT_TRUE(UITestDriver::ScreenCenter(button->gameObject(), at));
    UITestDriver::TapPoint(at);
    Step();
  }
  // A missing label yields a marker text, so a comparison fails with a readable value instead of
  // dereferencing null.
  static std::string LabelOf(const Text* text) { return text ? text->text() : "<none>"; }
  // Asks for the state in the whole hierarchy: a component under an inactive parent counts as
  // hidden, and so does a null one.
  static bool Shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static float Height(const GearEntry& entry) { return entry.root()->GetComponent<RectTransform>()->sizeDelta().y; }
  // The sub-category icon an entry shows, or "<hidden>".
  static std::string SubTypeIcon(const GearEntry& entry) {
    const Image* icon = ExtensionFunctions::FindInHierarchy<Image>(entry.root(), "SubType");
    // A missing icon object reads the same as an inactive one.
    return icon && icon->gameObject().activeInHierarchy() ? icon->sprite() : "<hidden>";
  }
  // The icon of the category in the panel's sprite holder.
  std::string IconOf(GearSubCategory category) const {
    // Needs sprites to be set from a built panel first. The two markers tell a category without an
    // icon from a test that did not set the holder, and both differ from the "<hidden>" of
    // SubTypeIcon, so two failures cannot pass as a match.
    return sprites ? sprites->GetGearSubCategoryIcon(static_cast<int32_t>(category)).value_or("<none>")
                   : "<no sprites>";
  }

  GameObject* canvas = nullptr;
  // This initialiser runs before the constructor's body creates the fake roster, so it captures
  // the roster that was current until then. Moving the assignment below that creation could save
  // the wrong one.
  const Wrapper::PlayerRoster* previousRoster = &Wrapper::PlayerRoster::current();
  std::unique_ptr<FakeRoster> roster;
  std::shared_ptr<Wrapper::Pawn> pawn;
  std::shared_ptr<Wrapper::Loadout> loadout;
  // One line per recorded opening, in order. A test with a second part clears it in between so
  // that its emptiness check covers that part alone.
  std::vector<std::string> opened;
  // Counts on through all Wear calls of a test, so pieces added by a later call do not reuse the
  // number of an earlier one.
  int32_t nextGear = 500;
  const UIRuntimeSpriteHolder* sprites = nullptr;
};

// ---- Gear panel ------------------------------------------------------------------------

TEST_F(HeroPanelsTest, TheGearPanelListsTheWeaponThenArmourBySubTypeWithSuitHeightsRefineAndLabels) {
  Wear({kPlainBoots, kSuitArmor, kSuitWeapon});  // slot order does not decide the order shown
  UIModulePawnGear* panel = GearPanel();
  ASSERT_NE(panel, nullptr);
  panel->SetPawn(pawn, loadout, true);
  sprites = panel->runtimeSprites.Get();
  const int32_t classKind = pawn->classData()->mKind;

  // The rows stand in the order shown: weapon, then body, head and lower body. The two rarity 4
  // suit pieces are 400 high and offer a refine; the rarity 1 boots are 300 high without one, as
  // high as the empty helm slot.
  struct Case {
    GearType type;
    int32_t subType;
    int32_t kind;  // 0: empty slot
    float height;
    const char* typeLabel;
    const char* changeLabel;
    bool refine;
  };
  const Case cases[] = {
      {GearType::Weapon, 0, kSuitWeapon, 400.0f, "Weapon", "Swap", true},
      {GearType::Armor, 0, kSuitArmor, 400.0f, "Body armour", "Swap", true},
      {GearType::Armor, 1, 0, 300.0f, "Helm", "Equip", false},
      {GearType::Armor, 2, kPlainBoots, 300.0f, "Leg armour", "Swap", false},
  };
  // A wrong count must end the test here, because the loop indexes the entries by the number of
  // cases.
  ASSERT_EQ(panel->entries().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const GearEntry& entry = *panel->entries()[i];
    SCOPED_TRACE(c.typeLabel);
    EXPECT_EQ(entry.type(), c.type);
    EXPECT_EQ(entry.subType(), c.subType);
    EXPECT_EQ(entry.gear() ? entry.gear()->kind() : 0, c.kind);
    // Slots with a piece and empty slots come from two different templates, so this tells whether
    // the right one was copied.
    EXPECT_EQ(entry.fromFullTemplate(), c.kind != 0);
    EXPECT_TRUE(entry.root()->activeSelf());
    EXPECT_EQ(Height(entry), c.height);
    EXPECT_EQ(LabelOf(entry.typeLabel()), c.typeLabel);
    EXPECT_EQ(LabelOf(entry.changeLabel()), c.changeLabel);
    EXPECT_EQ(Shown(entry.upgradeButton()), c.refine);
    // Only a piece's icon frame takes taps.
    EXPECT_EQ(ExtensionFunctions::FindInHierarchy<Image>(entry.root(), "IconFrame")->raycastTarget(), c.kind != 0);
  }
  // The empty helm slot shows the helm icon of the hero's class.
  EXPECT_EQ(SubTypeIcon(*panel->entries()[2]),
            IconOf(GearHelper::GetSubCategoryOfArmorType(ArmorType::Head, classKind)));
  // The templates stay hidden; a refresh rebuilds the same entries rather than adding.
  GameObject* layout = panel->gameObject().Find("Scroll/Viewport/Layout");
  EXPECT_FALSE(layout->Find("Template")->activeSelf());
  EXPECT_FALSE(layout->Find("EmptyTemplate")->activeSelf());
  // The count includes both hidden templates. It is compared straight after Refresh with no step
  // between, so the old entries must have left the layout by the time Refresh returns.
  const int children = layout->childCount();
  panel->Refresh();
  EXPECT_EQ(layout->childCount(), children);
  EXPECT_EQ(panel->entries().size(), std::size(cases));
}

TEST_F(HeroPanelsTest, EmptySlotsShowTheIconOfTheirSubCategory) {
  UIModulePawnGear* gear = GearPanel();
  UIModulePawnJewellery* jewellery = JewelleryPanel();
  ASSERT_TRUE(gear && jewellery);
  gear->SetPawn(pawn, loadout, true);
  jewellery->SetPawn(pawn, loadout, true);
  // The gear panel's holder also serves the jewellery check below, so both panels have to show the
  // same sprite for an amulet.
  sprites = gear->runtimeSprites.Get();
  const int32_t classKind = pawn->classData()->mKind;
  // With nothing worn there is no piece to take a weapon category from, so the expected icon comes
  // from the row of the hero's default weapon. The armour icons depend on the hero's class
  // instead.
  const auto weaponRow = GearTable::Get(pawn->data()->mDefaultWeapon);
  ASSERT_NE(weaponRow, nullptr);
  const std::vector<GearSubCategory> expected = {
      static_cast<GearSubCategory>(weaponRow->mSubType),  // the hero's own kind of weapon
      GearHelper::GetSubCategoryOfArmorType(ArmorType::Body, classKind),
      GearHelper::GetSubCategoryOfArmorType(ArmorType::Head, classKind),
      GearHelper::GetSubCategoryOfArmorType(ArmorType::LowerBody, classKind)};
  ASSERT_EQ(gear->entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FALSE(gear->entries()[i]->fromFullTemplate());
    EXPECT_EQ(SubTypeIcon(*gear->entries()[i]), IconOf(expected[i])) << i;
    EXPECT_NE(SubTypeIcon(*gear->entries()[i]), "<none>") << i;
  }
  ASSERT_EQ(jewellery->entries().size(), 1u);
  EXPECT_EQ(SubTypeIcon(*jewellery->entries()[0]), IconOf(GearSubCategory::Amulet));
  EXPECT_EQ(LabelOf(jewellery->entries()[0]->typeLabel()), "Jewellery");
  EXPECT_EQ(LabelOf(jewellery->entries()[0]->changeLabel()), "Equip");
}

// The loadout is the same in all three cases. What decides is the roster's Realm flag or the type
// of the hero: either one makes the default weapon count as a worn piece, and with neither the
// slot offers "Equip".
TEST_F(HeroPanelsTest, ADefaultWeaponShowsAsEmptyExceptInARealmRunOrForALegionHero) {
  auto record = std::make_shared<DataStructure::PawnLoadoutInstance>();
  record->mID = 77;
  record->mPawnID = kPawnID;
  auto withDefault = std::make_shared<DefaultWeaponLoadout>(record);
  auto legionRecord = std::make_shared<DataStructure::LegionPawn>();
  // The Legion hero wraps the same instance as the roster's hero, so the two differ in their
  // wrapper type and not in their data.
  legionRecord->mInstance = pawn->instance();
  const auto legionHero = std::make_shared<LegionWrapper::Pawn>(legionRecord);
  UIModulePawnGear* panel = GearPanel();
  ASSERT_NE(panel, nullptr);
  struct Case {
    const char* what;
    bool realm;
    bool legion;
    bool shown;
  };
  for (const Case& c : {Case{"main roster", false, false, false}, Case{"Realm run", true, false, true},
                        Case{"Legion hero", false, true, true}}) {
    // Set before SetPawn, because the entries built by that call are checked at once, without
    // another refresh.
    roster->mInRealmMode = c.realm;
    panel->SetPawn(c.legion ? legionHero : pawn, withDefault, false);
    ASSERT_EQ(panel->entries().size(), 4u) << c.what;
    // Fetched again in each pass, since SetPawn may have replaced the entries of the previous one.
    const GearEntry& weapon = *panel->entries()[0];
    EXPECT_EQ(weapon.gear() != nullptr, c.shown) << c.what;
    EXPECT_EQ(weapon.fromFullTemplate(), c.shown) << c.what;
    EXPECT_EQ(LabelOf(weapon.changeLabel()), c.shown ? "Swap" : "Equip") << c.what;
  }
}

TEST_F(HeroPanelsTest, GearButtonsOpenTheirScreensByNameAndALockedLoadoutRefusesAChange) {
  Wear({kSuitWeapon, kRarity3Helm});
  const int32_t weaponID = loadout->weapon()->id();
  UIModulePawnGear* panel = GearPanel();
  ASSERT_NE(panel, nullptr);
  panel->SetPawn(pawn, loadout, true);
  const GearEntry& weapon = *panel->entries()[0];
  const GearEntry& body = *panel->entries()[1];  // empty
  // Reinforce and refine pass the id of the piece and two zeros. Change passes the loadout's id
  // and the slot, 1 for the weapon and 8 for body armour, so it works for an empty slot too, where
  // there is no piece to name.
  Tap(weapon.reinforceButton());
  Tap(weapon.upgradeButton());
  Tap(weapon.changeButton());
  Tap(body.changeButton());
  // In a Realm run the change goes to the run's own screen, naming the loadout by its hero
  // (a run loadout has no id of its own), with the entry's slot.
  roster->mInRealmMode = true;
  // The panel gets no refresh after the flag changes, so the mode has to be read at the moment of
  // the tap and not remembered from SetPawn.
  Tap(body.changeButton());
  const std::string w = std::to_string(weaponID);
  // Comparing the whole list also catches a tap that opens two screens or none.
  EXPECT_EQ(opened, (std::vector<std::string>{"UISystemGearReinforce " + w + " 0 0", "UISystemGearRefine " + w + " 0 0",
                                              "UISystemChangeGear 1001 1 0", "UISystemChangeGear 1001 8 0",
                                              "UISystemRealmChangeGear " + std::to_string(pawn->id()) + " 8 0"}));

  // A saved template cannot change outside a Realm run: a box with OK alone, no screen.
  roster->mInRealmMode = false;
  opened.clear();
  const auto locked = roster->AddLoadout(*pawn, 1010, 10);
  panel->SetPawn(pawn, locked, false);
  // The entry is looked up anew: weapon and body above refer to entries from the earlier SetPawn,
  // which may be gone by now.
  Tap(panel->entries()[0]->changeButton());
  EXPECT_TRUE(opened.empty());
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->gameObject().Find("Window/TextField")->GetComponent<Text>()->text(),
            "This loadout cannot be changed.");
}

// The loadout mixes pieces this panel shows with an amulet and an ultra that it does not, to prove
// that the removal is limited to the panel's own slots.
TEST_F(HeroPanelsTest, UnequipAllTakesOffTheWeaponAndArmourOnly) {
  Wear({kSuitWeapon, kSuitArmor, kPlainBoots, kAmulet, kUltra});
  UIModulePawnGear* panel = GearPanel();
  ASSERT_NE(panel, nullptr);
  panel->SetPawn(pawn, loadout, false);
  panel->OnetimeUnwear();
  // The entries are read without a Refresh from the test, so OnetimeUnwear itself has to bring
  // them up to date.
  for (const auto& entry : panel->entries()) EXPECT_EQ(entry->gear(), nullptr);
  // Read from the loadout, because the gear panel has no entries for jewellery or skills.
  EXPECT_NE(loadout->GetGear(GearType::Jewellery, 0, 0), nullptr);
  EXPECT_NE(loadout->ultra(), nullptr);
}

// ---- Jewellery panel ---------------------------------------------------------------------

TEST_F(HeroPanelsTest, AJewelleryOfAnyRarityKeepsItsRefineButton) {
  // The amulet is of rarity 1, like the boots that get no refine button on the gear panel;
  // jewellery is exempt from that limit. The weapon worn beside it must not add an entry to this
  // panel.
  Wear({kAmulet, kSuitWeapon});
  UIModulePawnJewellery* panel = JewelleryPanel();
  ASSERT_NE(panel, nullptr);
  panel->SetPawn(pawn, loadout, true);
  ASSERT_EQ(panel->entries().size(), 1u);
  const GearEntry& entry = *panel->entries()[0];
  ASSERT_NE(entry.gear(), nullptr);
  EXPECT_EQ(entry.gear()->kind(), kAmulet);
  EXPECT_EQ(entry.type(), GearType::Jewellery);
  EXPECT_EQ(LabelOf(entry.changeLabel()), "Swap");
  EXPECT_EQ(Height(entry), 300.0f);
  ASSERT_TRUE(Shown(entry.upgradeButton()));
  Tap(entry.upgradeButton());
  Tap(entry.changeButton());
  const std::string id = std::to_string(entry.gear()->id());
  // The slot passed for jewellery is 15, where the gear panel passes 1 for the weapon and 8 for
  // body armour.
  EXPECT_EQ(opened, (std::vector<std::string>{"UISystemGearRefine " + id + " 0 0", "UISystemChangeGear 1001 15 0"}));
}

// ---- Skill panel -------------------------------------------------------------------------

class HeroSkillPanelTest : public HeroPanelsTest {
 protected:
  // Skill entries carry tooltips, so these tests load the tooltip scene as well. The scene root
  // has to be set before the load, which is additive so that it does not replace what the fixture
  // has built, and a step follows before any panel is made.
  HeroSkillPanelTest() {
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
    (void)SceneManager::LoadScene(UISystemTooltips::kSceneName, LoadSceneMode::Additive);
    Step();
  }
};

TEST_F(HeroSkillPanelTest, EntriesShowTheirSkillOrAnEmptyOrLockedSlotWithTheirButtonsState) {
  Wear({kUltra, kPassive});
  UIModulePawnSkill* panel = SkillPanel();
  ASSERT_NE(panel, nullptr);
  panel->SetPawn(pawn, loadout, true);
  struct Case {
    UIModulePawnSkill::SkillEntry* entry;
    int32_t kind;
    bool locked;
    const char* name;  // null: the skill's own name
    const char* button;
    bool pressable;
  };
  // The hero has one passive slot open at rarity 6, so the second passive is the locked case: its
  // name label tells when it opens and its button cannot be pressed.
  for (const Case& c : {Case{panel->ultra(), kUltra, false, nullptr, "Change", true},
                        Case{panel->passive(0), kPassive, false, nullptr, "Change", true},
                        Case{panel->passive(1), 0, true, "Opens at Divine", "Equip", false}}) {
    ASSERT_NE(c.entry, nullptr);
    SCOPED_TRACE(c.entry->root()->name());
    EXPECT_EQ(c.entry->gear() ? c.entry->gear()->kind() : 0, c.kind);
    EXPECT_EQ(c.entry->locked(), c.locked);
    EXPECT_EQ(c.entry->lockImage()->activeSelf(), c.locked);
    // Reading the skill's own name needs a gear, which is why the locked row, having none, gives
    // its label explicitly.
    EXPECT_EQ(LabelOf(c.entry->nameLabel()), c.name ? c.name : c.entry->gear()->name());
    EXPECT_EQ(LabelOf(c.entry->changeLabel()), c.button);
    EXPECT_EQ(c.entry->changeButton()->interactable(), c.pressable);
    // A button that cannot be pressed looks it: its presentation is dimmed too.
    const auto* look = c.entry->changeButton()->gameObject().GetComponent<ButtonPresentation>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->interactable(), c.pressable);
    EXPECT_EQ(c.entry->tooltip() != nullptr, c.kind != 0);
  }
  // The ultra's caption carries its charge need; a passive's is its name alone.
  const auto ultra = panel->ultra()->gear();
  const auto ability = ultra->mainAbility();
  ASSERT_NE(ability, nullptr);
  // The expected caption is put together from the ability's charge requirement instead of a fixed
  // number, so it follows the sample tables. It also pins the two spaces before the tag.
  EXPECT_EQ(
      panel->ultra()->tooltip()->caption(),
      ultra->name() + "  <sub>Charge:" + TextFormat::Format("{0:N0}", ability->mSuperChargeRequirement) + "</sub>");
  EXPECT_EQ(panel->ultra()->tooltip()->content(), PawnHelper::GetSkillDesc(ultra));
  EXPECT_EQ(panel->ultra()->tooltip()->verticalOffset(), -100.0f);
  EXPECT_EQ(panel->passive(0)->tooltip()->caption(), panel->passive(0)->gear()->name());

  // Taken off, the skills leave empty open slots with no tooltip.
  loadout->CopyFrom(DataStructure::PawnLoadoutInstance());
  panel->Refresh();
  // The second passive is left out because it is still locked, and a locked slot has its own label
  // and button state.
  for (UIModulePawnSkill::SkillEntry* entry : {panel->ultra(), panel->passive(0)}) {
    EXPECT_EQ(LabelOf(entry->nameLabel()), "No skill");
    EXPECT_EQ(LabelOf(entry->changeLabel()), "Equip");
    EXPECT_TRUE(entry->changeButton()->interactable());
    EXPECT_EQ(entry->tooltip(), nullptr);
  }
}

TEST_F(HeroSkillPanelTest, ALockedUltraCannotBeChangedFilledOrEmpty) {
  const auto row = PawnTable::Get(pawn->kind());
  ASSERT_NE(row, nullptr);
  // The flag is set before SetPawn, so the panel finds it when it works out the state of the
  // ultra's button.
  row->mLockUltraSkill = true;
  UIModulePawnSkill* panel = SkillPanel();
  ASSERT_NE(panel, nullptr);
  // The empty case has to come first: both passes use the same loadout, and Wear fills it for the
  // second.
  for (const bool filled : {false, true}) {
    if (filled) Wear({kUltra});
    panel->SetPawn(pawn, loadout, false);
    EXPECT_EQ(LabelOf(panel->ultra()->changeLabel()), "Fixed") << filled;
    EXPECT_FALSE(panel->ultra()->changeButton()->interactable()) << filled;
    EXPECT_EQ(LabelOf(panel->passive(0)->changeLabel()), "Equip") << "passives stay open";
  }
}

TEST_F(HeroSkillPanelTest, ChangeOpensTheSkillScreenOfTheModeAndALockedLoadoutRefuses) {
  Wear({kUltra, kPassive});
  UIModulePawnSkill* panel = SkillPanel();
  ASSERT_NE(panel, nullptr);
  panel->SetPawn(pawn, loadout, true);
  Tap(panel->passive(0)->changeButton());
  Tap(panel->ultra()->changeButton());
  Tap(panel->passive(1)->changeButton());  // locked: nothing
  // The second and third values are the skill's type and place: 1 and 0 for the first passive, 0
  // and 0 for the ultra. The locked passive was tapped as well and must add no third line.
  EXPECT_EQ(opened, (std::vector<std::string>{"UISystemChangeSkill 1001 1 0", "UISystemChangeSkill 1001 0 0"}));

  opened.clear();
  panel->SetPawn(pawn, roster->AddLoadout(*pawn, 1010, 10), false);
  Tap(panel->ultra()->changeButton());
  EXPECT_TRUE(opened.empty());
  EXPECT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
}

// ---- Bad data ----------------------------------------------------------------------------

TEST_F(HeroSkillPanelTest, AGearKindWithoutARowShowsAsAnEmptySlotEverywhere) {
  // Three unknown kinds, so that more than one slot holds a gear for which no table row exists.
  // All three panels then share this loadout.
  Wear({kNoRow, kNoRow, kNoRow});
  UIModulePawnGear* gear = GearPanel();
  UIModulePawnJewellery* jewellery = JewelleryPanel();
  UIModulePawnSkill* skill = SkillPanel();
  ASSERT_TRUE(gear && jewellery && skill);
  gear->SetPawn(pawn, loadout, true);
  jewellery->SetPawn(pawn, loadout, true);
  skill->SetPawn(pawn, loadout, true);
  // Lets the panels run for a few steps, so the bad gear is also met in their updates and not just
  // in SetPawn.
  Step(5);
  // The slots themselves remain: the panel still lists its four entries, each empty, instead of
  // dropping those it cannot fill.
  ASSERT_EQ(gear->entries().size(), 4u);
  for (const auto& entry : gear->entries()) EXPECT_EQ(entry->gear(), nullptr);
  EXPECT_EQ(jewellery->entries()[0]->gear(), nullptr);
  EXPECT_EQ(skill->ultra()->gear(), nullptr);
  EXPECT_EQ(skill->passive(0)->gear(), nullptr);
  // Without a loadout the gear panels list nothing and the skill panel shows empty slots.
  gear->SetPawn(pawn, nullptr, true);
  // Here the hero is null as well as the loadout. The first passive was open for the hero, and
  // without one it counts as locked.
  skill->SetPawn(nullptr, nullptr, true);
  EXPECT_TRUE(gear->entries().empty());
  EXPECT_TRUE(skill->passive(0)->locked());
  // The ultra's button is still there to be tapped with neither hero nor loadout set, and the tap
  // must not reach a screen.
  Tap(skill->ultra()->changeButton());
  EXPECT_TRUE(opened.empty());
}

}  // namespace hero_panels_tests
