/*
 * Runs the screen where a hero's gear slot is filled, exchanged or emptied, with the worn piece on
 * one card and the picked piece on another. Init binds the controls and PostInit builds the
 * filters and does the first drawing, so Init has to run first. Picks from the list, tab changes,
 * equipping and removing all end in the same set of refreshes, which redraw from the worn piece,
 * the picked piece and the loadout. The attribute comparison is worked out by an aggregator that
 * holds the worn set beside a copy with the picked piece swapped in.
 */
#include "gear/UISystemChangeGear.h"

#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "gear/GearScreens.h"
#include "gear/UISystemGearRefine.h"
#include "gear/UISystemGearReinforce.h"
#include "model/GearHelper.h"
#include "model/GearSubCategory.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/ClassTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The most comparison lines that still get the wide grid cells; a seventh line switches the grid
// to the narrow ones.
constexpr std::size_t kWideLines = 6;

bool AllowsReinforce(const Wrapper::Gear& gear) { return Wrapper::Gear::AllowReinforce(gear.type()); }

// The lock is one above the weapon type it stands for: 3 locks the hero to type 2. 0 means no
// lock, and is also the answer when the pawn has no data row.
int32_t LockedWeaponType(const Wrapper::Pawn& pawn) { return pawn.data() ? pawn.data()->mLockWeaponType : 0; }

}  // namespace

UISystemChangeGear::UISystemChangeGear() = default;
UISystemChangeGear::~UISystemChangeGear() = default;

void UISystemChangeGear::Register() {
  auto r = ComponentRegistry::Register<UISystemChangeGear>("UISystemChangeGear");
  UISystem::AddProperties(r).Property("runtimeSprites", &UISystemChangeGear::runtimeSprites);
  RegisterSlotShow("UISystemChangeGear", &Show);
}

UIModuleGearListing* UISystemChangeGear::gearList() const { return mGearList.Get(); }
UIModuleTabBar* UISystemChangeGear::tabBar() const { return mTabBar.Get(); }

void UISystemChangeGear::Init() {
  GameObject& root = gameObject();
  InitSlot();
  // Without a hero there is no aggregator, and RefreshCompareAttributes then only clears its old
  // lines.
  if (mPawn) mAttributeAggregator = std::make_unique<PawnAttributeAggregator>(mPawn, nullptr);
  mGearList = Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("Window/GearListing"));
  mTabBar = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/GearListing/SubTypeFilter"));
  mCurrentEntry = Ref<GameObject>(root.Find("Window/Current/Entry"));
  mNewEntry = Ref<GameObject>(root.Find("Window/New/Entry"));
  if (GameObject* e = mCurrentEntry.Get()) mCurrentFiller = std::make_unique<UIInfoFiller::Gear>(e, true);
  if (GameObject* e = mNewEntry.Get()) mNewFiller = std::make_unique<UIInfoFiller::Gear>(e, true);
  // When upgrades are not offered these five buttons are never bound, and the helper in
  // RefreshButtons passes over the empty references.
  if (offersUpgrades()) {
    // The handlers capture this and read mCurrentGear or mSelectedGear when pressed, so they
    // follow later changes of the worn or picked piece without being bound again.
    mCurrentReinforce = GearScreens::Bind(root, "Window/Current/ButtonLayout/ButtonReinforce", this,
                                          [this] { OpenFor(mCurrentGear, false); });
    mCurrentUpgrade = GearScreens::Bind(root, "Window/Current/ButtonLayout/ButtonUpgrade", this,
                                        [this] { OpenFor(mCurrentGear, true); });
    mButtonRemove = GearScreens::Bind(root, "Window/Current/ButtonLayout/ButtonRemove", this,
                                      [this] { OnButtonRemoveCurrentGear(); });
    mNewReinforce = GearScreens::Bind(root, "Window/New/ButtonLayout/ButtonReinforce", this,
                                      [this] { OpenFor(mSelectedGear, false); });
    mNewUpgrade = GearScreens::Bind(root, "Window/New/ButtonLayout/ButtonUpgrade", this,
                                    [this] { OpenFor(mSelectedGear, true); });
  }
  mButtonEquip =
      GearScreens::Bind(root, "Window/New/ButtonLayout/ButtonEquip", this, [this] { OnButtonEquipSelectGear(); });
  (void)GearScreens::Bind(root, "Window/ButtonGuide", this,
                          [] { PersistentGuides::ManuallyOpenGuide(GuideType::ChangeGearMenu); });
  // Shared by the close button and the background. The closing() test ignores further presses once
  // closing has begun.
  auto close = [this] {
    if (!closing()) Close(kCloseLinger);
  };
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, close);
  (void)GearScreens::Bind(root, "Background", this, close);
  mCompareRoot = Ref<GameObject>(root.Find("Window/AttributeCompare"));
  mCompareTemplate = Ref<GameObject>(root.Find("Window/AttributeCompare/Template"));
  mEquippableRoot = Ref<GameObject>(root.Find("Window/Equippable/Layout"));
  mEquippableTemplate = Ref<GameObject>(root.Find("Window/Equippable/Layout/Template"));
  // The templates stay hidden, and each copy made from them is activated separately.
  for (GameObject* t : {mCompareTemplate.Get(), mEquippableTemplate.Get()})
    if (t) t->SetActive(false);
  if (offersUpgrades()) {
    for (const char* path :
         {"Window/Current/ButtonLayout/ButtonReinforce/Label", "Window/New/ButtonLayout/ButtonReinforce/Label"})
      GearScreens::SetLabel(root, path, "pawn_gear_reinforce");
    for (const char* path :
         {"Window/Current/ButtonLayout/ButtonUpgrade/Label", "Window/New/ButtonLayout/ButtonUpgrade/Label"})
      GearScreens::SetLabel(root, path, "pawn_gear_refine");
    GearScreens::SetLabel(root, "Window/Current/ButtonLayout/ButtonRemove/Label", "pawn_gear_remove");
  }
  GearScreens::SetLabel(root, "Window/Current/Caption", "change_gear_current");
  GearScreens::SetLabel(root, "Window/New/Caption", "change_gear_new");
}

void UISystemChangeGear::PostInit() {
  // Everything below, BuildFilters included, dereferences mPawn, so a screen without a hero is
  // left unfilled.
  if (!mPawn) {
    Log::Error("UISystemChangeGear: the loadout has no hero");
    return;
  }
  // Sets mCurrentSubTypeFilter before RefreshList fills the list for the first time.
  BuildFilters();
  if (Text* title = gameObject().GetComponentAt<Text>("Window/Header/Title")) {
    // The weapon's title, or the gear type's with its sub type ("gear_type_8_1").
    const std::string kind =
        displayGearType() == GearType::Weapon
            ? std::string("1")
            : TextFormat::Format("{0}_{1}", static_cast<int32_t>(displayGearType()), displaySubType());
    const std::string key = TextFormat::Format("gear_type_{0}", kind);
    title->SetText(Localization::Get(key));
  }
  if (Image* icon = gameObject().GetComponentAt<Image>("Window/Equippable/ClassIcon")) {
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
      // With no sprite for the class, the icon keeps the image it has in the layout.
      const std::string sprite = sprites->ClassKindIcon(mPawn->baseClass());
      if (!sprite.empty()) icon->SetSprite(sprite);
    }
    // A missing class row gives the tooltip an empty class name instead of stopping the setup.
    const auto& classRow = mPawn->classData();
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(icon, TooltipsType::OneLiner))
      tip->SetContent(TextFormat::Format(Localization::Get("class_expression"),
                                         classRow ? Localization::Get(classRow->mNameID) : std::string()));
  }
  if (UIModuleGearListing* list = mGearList.Get()) {
    // The comparer dereferences both pointers unchecked, so the list must hold no null pieces. It
    // is set, like the selection callback, before RefreshList below.
    list->SetSortComparer([](const GearPtr& a, const GearPtr& b) { return GearHelper::GearComparer(*a, *b); });
    list->SetSelectEntryCallback([this](const GearPtr& gear) { OnSelectPreviewGear(gear); });
  }
  RefreshCurrentEntry();
  RefreshNewEntry();
  RefreshButtons();
  RefreshList();
  RefreshEquippableIcons();
}

// Filters are bit masks with one bit per sub type. For weapons, mSubTypeFilters runs parallel to
// the tabs: entry i is the mask of tab i, so both must be added in the same order.
void UISystemChangeGear::BuildFilters() {
  mSubTypeFilters.clear();
  UIModuleTabBar* tabs = mTabBar.Get();
  if (displayGearType() != GearType::Weapon) {
    // One fixed mask, for example sub type 3 gives 8; the & 31 keeps the shift inside 32 bits.
    // mSubTypeFilters stays empty, so OnTabFilterChange would reject any index.
    mCurrentSubTypeFilter = 1 << (displaySubType() & 31);
    if (tabs) tabs->gameObject().SetActive(false);
    return;
  }
  const int32_t lock = LockedWeaponType(*mPawn);
  // A locked hero gets a single tab and mask: lock 3 gives 1 << 2 = 4 and the label
  // "weapon_type_2".
  if (lock >= 1) {
    mSubTypeFilters.push_back(1 << ((lock - 1) & 31));
    if (tabs) (void)tabs->AddButton(Localization::Get(TextFormat::Format("weapon_type_{0}", lock - 1)), false);
  } else {
    // The first tab takes the sum of the allowed bits, the others one bit each. If the class
    // allows 5 (types 0 and 2, both below kWeaponTypes), the masks are {5, 1, 4}. Without a class
    // row they are just {0}.
    const auto& classRow = mPawn->classData();
    const int32_t allowed = classRow ? classRow->mApplicableWeaponType : 0;
    int32_t sum = 0;
    std::vector<int32_t> bits;
    if (tabs) (void)tabs->AddButton(Localization::Get("weapon_type_all"));
    for (int32_t w = 0; w < kWeaponTypes; ++w)
      if (allowed & (1 << w)) {
        sum += 1 << w;
        bits.push_back(1 << w);
        if (tabs) (void)tabs->AddButton(Localization::Get(TextFormat::Format("weapon_type_{0}", w)));
      }
    mSubTypeFilters.push_back(sum);
    mSubTypeFilters.insert(mSubTypeFilters.end(), bits.begin(), bits.end());
  }
  // front() is valid because both branches above add at least one mask.
  mCurrentSubTypeFilter = mSubTypeFilters.front();
  if (tabs) {
    // The listener is added after the first tab is chosen, so that choice does not run
    // OnTabFilterChange; PostInit does the first refreshes itself.
    tabs->SetTab(0);
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabFilterChange(index); });
  }
}

// The refine and reinforce screens opened from here work on these same pieces, so both cards are
// drawn again on return.
void UISystemChangeGear::BackToFocus(UISystem*) {
  RefreshCurrentEntry();
  RefreshNewEntry();
}

// ---- Refreshes --------------------------------------------------------------------------

void UISystemChangeGear::FillEntry(UIInfoFiller::Gear* filler, GameObject* entry, const GearPtr& gear) {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (!filler || !sprites) return;
  // The loadout is handed over before Refresh, so that the card is filled with it already in
  // place.
  filler->SetLoadout(displayLoadout());
  filler->Refresh(gear, *sprites);
  // An empty slot still goes through the filler. The "nothing" name is written afterwards, so that
  // the filler cannot overwrite it.
  if (!gear && entry)
    if (Text* name = entry->GetComponentAt<Text>("Name")) name->SetText(Localization::Get("gear_nothing"));
}

void UISystemChangeGear::RefreshCurrentEntry() { FillEntry(mCurrentFiller.get(), mCurrentEntry.Get(), mCurrentGear); }
void UISystemChangeGear::RefreshNewEntry() { FillEntry(mNewFiller.get(), mNewEntry.Get(), mSelectedGear); }

void UISystemChangeGear::RefreshButtons() {
  // The worn side is judged by the slot's gear type, the picked side by the type of the picked
  // piece itself.
  const bool slotReinforces = Wrapper::Gear::AllowReinforce(displayGearType());
  auto show = [](const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->gameObject().SetActive(shown);
  };
  show(mCurrentUpgrade, mCurrentGear && slotReinforces);
  show(mCurrentReinforce, mCurrentGear && slotReinforces);
  show(mButtonRemove, mCurrentGear != nullptr);
  const bool pickedReinforces = mSelectedGear && AllowsReinforce(*mSelectedGear);
  show(mNewUpgrade, pickedReinforces);
  show(mNewReinforce, pickedReinforces);
  // Picking the piece already worn hides the equip button, as does having no pick.
  const bool equippable = mSelectedGear && mSelectedGear != mCurrentGear;
  show(mButtonEquip, equippable);
  // The label says exchange when the slot is filled and equip when it is empty.
  if (Button* b = mButtonEquip.Get())
    if (Text* label = b->gameObject().GetComponentAt<Text>("Label"))
      label->SetText(Localization::Get(mCurrentGear ? "pawn_gear_exchange" : "pawn_gear_equip"));
}

void UISystemChangeGear::RefreshList() {
  if (UIModuleGearListing* list = mGearList.Get())
    list->Refresh([this](const GearPtr& gear) { return GearFilter(gear); }, true);
}

void UISystemChangeGear::RefreshEquippableIcons() {
  // Removed at once rather than later, so old and new icons never share the layout.
  for (const Ref<GameObject>& icon : mEquippableIcons)
    if (GameObject* o = icon.Get()) Object::DestroyImmediate(o);
  mEquippableIcons.clear();
  const GameObject* source = mEquippableTemplate.Get();
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  // Classes count from 1 and the table from 0, so class 3 reads entry 2. Without a hero the index
  // is -1 and the test below returns, which is what makes the later use of *mPawn valid.
  const int32_t classIndex = mPawn ? mPawn->baseClass() - 1 : -1;
  if (!source || !sprites || classIndex < 0 ||
      classIndex >= static_cast<int32_t>(PawnHelper::EquippableGearPerClass.size()))
    return;
  const int32_t lock = LockedWeaponType(*mPawn);
  for (GearSubCategory category : PawnHelper::EquippableGearPerClass[static_cast<std::size_t>(classIndex)]) {
    const int32_t c = static_cast<int32_t>(category);
    // Categories up to 100 are weapon types counted from 0, and a lock leaves only its own: lock 3
    // keeps category 2 and drops 0 and 1. Categories above 100 pass whatever the lock is.
    if (!(lock < 1 || c > 100 || lock == c + 1)) continue;
    // A category the sprite holder has no icon for is left out rather than shown blank.
    const auto sprite = sprites->GetGearSubCategoryIcon(c);
    if (!sprite) continue;
    GameObject* icon = Instantiate(*source, mEquippableRoot.Get());
    if (!icon) continue;
    icon->SetActive(true);
    mEquippableIcons.emplace_back(icon);
    if (GameObject* child = icon->Find("Icon"))
      if (Image* image = child->GetComponent<Image>()) image->SetSprite(*sprite);
    // The sprite goes on the child "Icon", but the tooltip is registered on the copy's own image.
    if (Image* image = icon->GetComponent<Image>())
      if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(image, TooltipsType::OneLiner))
        tip->SetContent(Localization::Get(TextFormat::Format("gear_sub_category_{0}", c)));
  }
}

void UISystemChangeGear::RefreshCompareAttributes() {
  // Old lines go before any early return, so dropping the selection also empties the comparison.
  for (const Ref<GameObject>& line : mCompareEntries)
    if (GameObject* o = line.Get()) Object::DestroyImmediate(o);
  mCompareEntries.clear();
  PawnAttributeAggregator* aggregator = mAttributeAggregator.get();
  if (!aggregator || !displayLoadout()) return;
  // The worn set is rebuilt from the loadout on each pass, so a piece taken off since the last one
  // does not linger. Empty slots are skipped.
  aggregator->ClearEquipGear();
  for (const GearPtr& gear : displayLoadout()->gears())
    if (gear) aggregator->AddEquipGear(gear);
  aggregator->RefreshEquipGearAttributes(true);
  // The worn side is up to date by now even without a pick; only the comparison needs one.
  if (!mSelectedGear) return;
  // The order matters: the compared set starts as a copy of the worn set, then the picked piece is
  // put in, and only then are its attributes computed. Copying after the replacement would undo
  // it.
  aggregator->ClearCompareGear();
  aggregator->CopyCompareGearFromEquipGear();
  aggregator->ReplaceCompareGear(mSelectedGear);
  aggregator->RefreshCompareGearAttributes(true);
  const GameObject* source = mCompareTemplate.Get();
  if (!source) return;
  // Starts the walk over the result lines; NextAttributeString then fills title and value for one
  // line per call until it returns false.
  aggregator->BeginGettingAttributeString(true, true, {}, true);
  std::string title;
  std::string value;
  while (aggregator->NextAttributeString(title, value)) {
    GameObject* line = Instantiate(*source, mCompareRoot.Get());
    if (!line) break;
    line->SetActive(true);
    mCompareEntries.emplace_back(line);
    if (Text* t = line->GetComponentAt<Text>("Left")) t->SetText(title);
    if (Text* t = line->GetComponentAt<Text>("Right")) t->SetText(value);
  }
  if (GameObject* root = mCompareRoot.Get())
    if (GridLayoutGroup* grid = root->GetComponent<GridLayoutGroup>()) {
      // Both settings suit the same width: two wide columns take 300 + 150 + 300 = 750, and three
      // narrow ones 3 * 230 + 2 * 30 = 750.
      const bool wide = mCompareEntries.size() <= kWideLines;
      grid->SetCellSize(wide ? glm::vec2(300.0f, 43.0f) : glm::vec2(230.0f, 42.0f));
      grid->SetSpacing(wide ? glm::vec2(150.0f, 0.0f) : glm::vec2(30.0f, 0.0f));
    }
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemChangeGear::OnTabFilterChange(int index) {
  // Also covers gear other than weapons, whose mask list is empty.
  if (index < 0 || index >= static_cast<int>(mSubTypeFilters.size())) return;
  mCurrentSubTypeFilter = mSubTypeFilters[static_cast<std::size_t>(index)];
  RefreshList();
  // The old pick may not pass the new filter, so it is dropped. This comes after the list refresh,
  // so a pick reported during that refresh would be cleared too.
  mSelectedGear = nullptr;
  RefreshNewEntry();
  RefreshCompareAttributes();
  RefreshButtons();
}

void UISystemChangeGear::OnSelectPreviewGear(const GearPtr& gear) {
  // A null pick is allowed: the card shows its empty name, the comparison is cleared and the equip
  // button is hidden.
  mSelectedGear = gear;
  RefreshNewEntry();
  RefreshCompareAttributes();
  RefreshButtons();
  if (GameObject* entry = mNewEntry.Get())
    if (Animator* animator = entry->GetComponent<Animator>()) animator->SetTrigger("Refresh");
}

void UISystemChangeGear::OnButtonEquipSelectGear() {
  if (!mSelectedGear) return;
  // Compares ids, where RefreshButtons compares pointers, so two objects for the same piece also
  // count as already worn.
  if (mCurrentGear && mSelectedGear->id() == mCurrentGear->id()) return;
  EquipSelected(mSelectedGear);
  // EquipSelected receives a reference to mSelectedGear, so the pick may be cleared only after
  // that call. It must be cleared before the refreshes, which then empty the new card and hide the
  // equip button.
  mSelectedGear = nullptr;
  RefreshCurrentEntry();
  RefreshNewEntry();
  RefreshCompareAttributes();
  RefreshButtons();
  RefreshList();
  if (GameObject* entry = mCurrentEntry.Get())
    if (Animator* animator = entry->GetComponent<Animator>()) animator->SetTrigger("Refresh");
}

void UISystemChangeGear::EquipSelected(const GearPtr& picked) { EquipGear(picked); }

void UISystemChangeGear::OnButtonRemoveCurrentGear() {
  // When nothing was removed, nothing is redrawn. This handler does not clear the pick, so a
  // picked piece can still be compared and equipped afterwards.
  if (!RemoveCurrentGear()) return;
  RefreshCurrentEntry();
  RefreshNewEntry();
  RefreshCompareAttributes();
  RefreshButtons();
  RefreshList();
}

// The buttons named Upgrade pass refine as true and the Reinforce ones false. The next screen gets
// only the id, and an empty slot opens nothing.
void UISystemChangeGear::OpenFor(const GearPtr& gear, bool refine) {
  if (!gear) return;
  if (refine) UISystemGearRefine::Show(gear->id());
  else UISystemGearReinforce::Show(gear->id());
}
