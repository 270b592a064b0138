/*
 * Lets the player swap, fit or remove the gem in one socket of a loadout, with a preview of how
 * the hero's attributes change. Show stores the loadout and socket in static members and loads the
 * scene; Init then reads the socket's rules and builds the element tabs, and PostInit fills the
 * panels. The gem in the socket and the gem picked from the list drive the rest: a change to
 * either reruns the comparison, which also redraws both gem panels. Equipping and removing change
 * the loadout first and the screen's own state afterwards.
 */
#include "heroes/advancement/UISystemChangeGem.h"

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>

#include "core/Localization.h"
#include "core/MenuSoundCollection.h"
#include "core/TextFormat.h"
#include "heroes/advancement/GemScreenWidgets.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/ConstellationTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr int kGemElements = 4;
// At or below this many comparison lines the grid uses its wide cells.
constexpr size_t kCompactCompareLines = 6;

// A gem's element, 0 to 3, is its row's faction column; -1 for anything else.
int32_t ElementOf(const Wrapper::Gear& gem) {
  const int32_t element = gem.data() ? gem.data()->mFaction : -1;
  return element >= 0 && element < kGemElements ? element : -1;
}

// Bit e of the mask stands for element e: mask 5 (binary 101) holds elements 0 and 2. The sign
// test comes first because ElementOf returns -1 for an unknown element, and shifting by a negative
// amount is undefined.
bool InMask(int32_t mask, int32_t element) { return element >= 0 && (mask & (1 << element)) != 0; }

using GemScreenWidgets::SetLabel;
using GemScreenWidgets::SetShown;
using GemScreenWidgets::Trigger;

}  // namespace

UISystemChangeGem::UISystemChangeGem() = default;
UISystemChangeGem::~UISystemChangeGem() = default;

void UISystemChangeGem::Register() {
  using S = UISystemChangeGem;
  auto r = ComponentRegistry::Register<S>("UISystemChangeGem");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the loadout's id; value1: the socket.
  RegisteredScreen::RegisterShow("UISystemChangeGem", [](const RegisteredScreen::ShowArguments& a) {
    // An id that does not belong to the player only logs a warning, and the screen does not open.
    if (auto loadout = LocalPlayer::GetLoadout(a.value0)) Show(std::move(loadout), static_cast<int16_t>(a.value1));
    else Log::Warning("UISystemChangeGem: loadout {0} is not the player's", a.value0);
  });
}

void UISystemChangeGem::Show(std::shared_ptr<Wrapper::Loadout> loadout, int16_t place) {
  mDisplayLoadout = std::move(loadout);
  mPlace = place;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Wires the buttons, reads the socket's rules and builds the filters, in that order; it leaves the
// gem panels to PostInit, which relies on the mPawn found here.
void UISystemChangeGem::Init() {
  InitWindow();
  GameObject& root = gameObject();
  // A button absent from the layout is skipped without error.
  const auto bind = [&](const char* path, auto fn) {
    if (Button* button = root.GetComponentAt<Button>(path)) button->onClick().AddListener(Ref<Object>(this), fn);
  };
  // The handlers read mCurrentGem or mSelectedGem when tapped, not when bound, so they follow
  // later changes; with no gem in that panel nothing opens.
  const auto openWith = [](const char* screen, const char* scene, const GearPtr& gem) {
    if (gem) (void)RegisteredScreen::OpenScene(screen, scene, {gem->id(), 0, 0});
  };
  if (offersUpgrades()) {
    bind("Window/Current/ButtonLayout/ButtonReinforce",
         [this, openWith] { openWith("UISystemGemReinforce", "GemReinforce", mCurrentGem); });
    bind("Window/Current/ButtonLayout/ButtonUpgrade",
         [this, openWith] { openWith("UISystemGemUpgrade", "GemUpgrade", mCurrentGem); });
    bind("Window/Current/ButtonLayout/ButtonRemove", [this] { OnButtonRemoveCurrentGem(); });
    bind("Window/New/ButtonLayout/ButtonReinforce",
         [this, openWith] { openWith("UISystemGemReinforce", "GemReinforce", mSelectedGem); });
    bind("Window/New/ButtonLayout/ButtonUpgrade",
         [this, openWith] { openWith("UISystemGemUpgrade", "GemUpgrade", mSelectedGem); });
  }
  bind("Window/New/ButtonLayout/ButtonEquip", [this] { OnButtonEquipSelectGem(); });
  if (offersUpgrades()) {
    for (const char* side : {"Window/Current/ButtonLayout/", "Window/New/ButtonLayout/"}) {
      SetLabel(root, std::string(side) + "ButtonReinforce/Label", Localization::Get("gem_reinforce"));
      SetLabel(root, std::string(side) + "ButtonUpgrade/Label", Localization::Get("gem_upgrade"));
    }
    SetLabel(root, "Window/Current/ButtonLayout/ButtonRemove/Label", Localization::Get("pawn_gear_remove"));
  }
  SetLabel(root, "Window/Title", Localization::Get("gem_change_title"));
  if (GameObject* entry = root.Find("Window/Current/Entry"))
    mCurrentFiller = std::make_unique<UIInfoFiller::Gear>(entry, false);
  if (GameObject* entry = root.Find("Window/New/Entry"))
    mNewFiller = std::make_unique<UIInfoFiller::Gear>(entry, false);
  mListing = Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("Window/GemListing"));
  mTabBar = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/GemListing/SubTypeFilter"));
  if (GameObject* templ = root.Find("Window/AttributeCompare/Template")) templ->SetActive(false);

  mPawn = displayLoadout() ? displayLoadout()->pawn() : nullptr;
  const std::shared_ptr<ConstellationTable::Data> row = mPawn ? mPawn->constellation() : nullptr;
  // The place is checked for a negative value before the cast, which would otherwise turn it into
  // a huge index. If the hero, the row or the socket is missing, the socket's rules keep their
  // initial values.
  if (row && displayPlace() >= 0 && static_cast<size_t>(displayPlace()) < row->mSockets.size()) {
    mIsCoreSocket = row->mSockets[static_cast<size_t>(displayPlace())].mIsCoreSocket;
    mApplicableElement = row->mSockets[static_cast<size_t>(displayPlace())].mApplicableElement;
  } else {
    Log::Warning("UISystemChangeGem: the hero's board has no socket {0}", displayPlace());
  }

  // Element tabs: "all" first, then one per element the socket takes.
  std::vector<std::string> captions{Localization::Get("weapon_type_all")};
  GameObject* types = root.Find("Window/GemListing/Types");
  GameObject* icon = types ? types->Find("Element") : nullptr;
  if (icon) icon->SetActive(false);
  // Builds one filter mask per accepted element and their union. A socket that takes elements 0
  // and 2 (mask 5) gives 1 and 4, with a union of 5.
  int32_t all = 0;
  for (int32_t e = 0; e < kGemElements; ++e) {
    if (!InMask(mApplicableElement, e)) continue;
    if (icon) {
      GameObject* copy = Instantiate(*icon, types);
      copy->SetName(TextFormat::Format("Element{0}", e));
      copy->SetActive(true);
      const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
      if (Image* image = copy->GetComponent<Image>();
          image && sprites && static_cast<size_t>(e) < sprites->elements.size())
        image->SetSprite(sprites->elements[static_cast<size_t>(e)]);
    }
    mSubTypeFilters.push_back(1 << e);
    captions.push_back(Localization::Get(TextFormat::Format("gem_element_{0}", e)));
    all |= 1 << e;
  }
  // The union goes to the front to match the "all" caption, giving 5, 1, 4 in that example. A
  // tab's index is then also its filter's index, which SelectTab depends on.
  mSubTypeFilters.insert(mSubTypeFilters.begin(), all);
  mCurrentSubTypeFilter = all;
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    for (const std::string& caption : captions) (void)bar->AddButton(caption);
    // The first tab is set before the listener is added, so this cannot call SelectTab before
    // PostInit has prepared the screen.
    bar->RefreshTab(0);
    bar->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { SelectTab(index); });
    // With a single element, "all" and that element's tab would list the same gems, so the bar
    // appears only from two elements up.
    bar->gameObject().SetActive(mSubTypeFilters.size() > 2);
  }
  if (UIModuleGearListing* listing = mListing.Get()) {
    // The comparer dereferences both gems; GemFilter rejects null, so none reach it from the list.
    listing->SetSortComparer([](const GearPtr& a, const GearPtr& b) { return GearHelper::GemComparer(*a, *b); });
    listing->SetSelectEntryCallback([this](const GearPtr& gem) { SelectGem(gem); });
  }
}

// The current gem is fetched before the list is built because GemFilter excludes it.
// RefreshCompareAttributes draws the entries again once the aggregator holds the loadout's gear.
// Without a pawn there is no aggregator, and the screen shows the gems without a comparison.
void UISystemChangeGem::PostInit() {
  if (mPawn) mAttributeAggregator = std::make_unique<PawnAttributeAggregator>(mPawn, nullptr);
  mCurrentGem = displayLoadout() ? displayLoadout()->GetGear(GearType::Gem, 0, displayPlace()) : nullptr;
  RefreshList();
  RefreshEntries();
  RefreshCompareAttributes();
  RefreshButtons();
}

// Passes gems that fit this socket and the chosen tab and are not already in this loadout. Gems
// worn by another hero are not turned away here; EquipSelected deals with those. With the tab mask
// 4, an element 2 gem passes and an element 0 gem does not.
bool UISystemChangeGem::GemFilter(const GearPtr& gear) const {
  if (!gear || gear == mCurrentGem || gear->type() != GearType::Gem) return false;
  if (displayLoadout() && displayLoadout()->ContainsGear(gear->id())) return false;
  const int32_t element = ElementOf(*gear);
  if (!InMask(mCurrentSubTypeFilter, element)) return false;
  // Core sockets take only the core subtype and the other sockets only the ordinary one.
  if (gear->subType() != (mIsCoreSocket ? kCoreGemSubType : kGemSubType)) return false;
  return InMask(mApplicableElement, element);
}

void UISystemChangeGem::RefreshList() {
  if (UIModuleGearListing* listing = mListing.Get())
    listing->Refresh([this](const GearPtr& g) { return GemFilter(g); }, true);
}

// Each gem is shown against the set it belongs to: the current one with the equipped attributes,
// the picked one with the comparison attributes. That is why this runs after the aggregator has
// been refreshed.
void UISystemChangeGem::RefreshEntries() {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (!sprites) return;
  GameObject& root = gameObject();
  if (mCurrentFiller) {
    mCurrentFiller->Refresh(mCurrentGem, *sprites);
    if (!mCurrentGem) SetLabel(root, "Window/Current/Entry/Name", Localization::Get("gear_nothing"));
    else if (mAttributeAggregator) mCurrentFiller->AppendProportionalAttribute(mAttributeAggregator->attributes());
  }
  if (mNewFiller) {
    mNewFiller->Refresh(mSelectedGem, *sprites);
    if (!mSelectedGem) SetLabel(root, "Window/New/Entry/Name", Localization::Get("gear_nothing"));
    else if (mAttributeAggregator) mNewFiller->AppendProportionalAttribute(mAttributeAggregator->compareAttributes());
  }
}

// The equip button's label depends on the socket, not on the picked gem: it offers an exchange
// when the socket is filled and a plain equip when it is empty.
void UISystemChangeGem::RefreshButtons() {
  GameObject& root = gameObject();
  const bool current = mCurrentGem != nullptr;
  const bool selected = mSelectedGem != nullptr;
  SetShown(root, "Window/Current/ButtonLayout/ButtonReinforce", current);
  SetShown(root, "Window/Current/ButtonLayout/ButtonUpgrade", current);
  SetShown(root, "Window/Current/ButtonLayout/ButtonRemove", current);
  SetShown(root, "Window/New/ButtonLayout/ButtonReinforce", selected);
  SetShown(root, "Window/New/ButtonLayout/ButtonUpgrade", selected);
  SetShown(root, "Window/New/ButtonLayout/ButtonEquip", selected && mSelectedGem != mCurrentGem);
  SetLabel(root, "Window/New/ButtonLayout/ButtonEquip/Label",
           Localization::Get(current ? "pawn_gear_exchange" : "pawn_gear_equip"));
}

// Builds two gear sets in the aggregator and lists what differs in their attributes. It always
// ends by redrawing the entries, even on the early return, so callers need not do so themselves.
void UISystemChangeGem::RefreshCompareAttributes() {
  for (const Ref<GameObject>& entry : mCompareEntries)
    if (GameObject* object = entry.Get()) Destroy(object);
  mCompareEntries.clear();
  PawnAttributeAggregator* aggregator = mAttributeAggregator.get();
  if (!aggregator || !displayLoadout()) {
    RefreshEntries();
    return;
  }
  aggregator->ClearEquipGear();
  const auto gears = displayLoadout()->gears();  // a copy: the views may be rebuilt
  aggregator->AddEquipGear(gears);
  aggregator->RefreshEquipGearAttributes(true);
  aggregator->ClearCompareGear();
  GameObject* grid = gameObject().Find("Window/AttributeCompare");
  GameObject* templ = grid ? grid->Find("Template") : nullptr;
  if (mSelectedGem) {
    // The comparison set is the equipped set minus the current gem plus the picked one: with A, B
    // and C equipped, B in this socket and D picked, it is A, C and D. Leaving B in would count
    // two gems for one socket.
    aggregator->CopyCompareGearFromEquipGear();
    if (mCurrentGem) aggregator->RemoveCompareGear(mCurrentGem);
    aggregator->AddCompareGear(mSelectedGem);
    aggregator->RefreshCompareGearAttributes(true);
    aggregator->BeginGettingAttributeString(true, true, {}, true);
    std::string title, value;
    // The aggregator hands out one title and value per call until it returns false. The same two
    // strings are reused for every line.
    while (templ && aggregator->NextAttributeString(title, value)) {
      GameObject* line = Instantiate(*templ, grid);
      line->SetName(TextFormat::Format("Line{0}", mCompareEntries.size()));
      line->SetActive(true);
      if (Text* left = line->GetComponentAt<Text>("Left")) left->SetText(title);
      if (Text* right = line->GetComponentAt<Text>("Right")) right->SetText(value);
      mCompareEntries.emplace_back(line);
    }
  }
  if (GridLayoutGroup* layout = grid ? grid->GetComponent<GridLayoutGroup>() : nullptr) {
    // Six lines still get the 300-wide cells and 100 gap; a seventh switches the grid to 212 and
    // 25. The vertical spacing is kept as the scene set it.
    const bool compact = mCompareEntries.size() <= kCompactCompareLines;
    layout->SetCellSize(compact ? glm::vec2(300.0f, 43.0f) : glm::vec2(212.0f, 42.0f));
    layout->SetSpacing(glm::vec2(compact ? 100.0f : 25.0f, layout->spacing().y));
  }
  RefreshEntries();
}

// A null gem is accepted and clears the new panel, the comparison lines and the buttons that act
// on a picked gem.
void UISystemChangeGem::SelectGem(const GearPtr& gem) {
  mSelectedGem = gem;
  RefreshCompareAttributes();
  RefreshButtons();
  Trigger(gameObject().Find("Window/New/Entry"), "Refresh");
}

void UISystemChangeGem::SelectTab(int index) {
  if (index < 0 || static_cast<size_t>(index) >= mSubTypeFilters.size()) return;
  mCurrentSubTypeFilter = mSubTypeFilters[static_cast<size_t>(index)];
  RefreshList();
  // The picked gem may not be in the newly filtered list, so the choice is dropped and the preview
  // cleared with it.
  mSelectedGem = nullptr;
  RefreshCompareAttributes();
  RefreshButtons();
}

UIModuleGearListing* UISystemChangeGem::listing() const { return mListing.Get(); }

// Needs a picked gem and a loadout, which OnButtonEquipSelectGem checks first. A gem already worn
// by a hero, picked for a filled socket, trades places with the current gem, so neither socket
// ends up empty. Every other case, including a worn gem picked for an empty socket, goes through
// EquipOrReplaceGear. Returns true only if the gem was fitted.
bool UISystemChangeGem::EquipSelected() {
  if (mSelectedGem->hasEquipPawn() && mCurrentGem) {
    if (mSelectedGem == mCurrentGem) return false;
    Wrapper::Loadout::ExchangeGem(mSelectedGem, mCurrentGem);
    return true;
  }
  std::string notification;
  if (!displayLoadout()->EquipOrReplaceGear(mSelectedGem, displayPlace(), notification)) {
    Log::Warning("UISystemChangeGem: the loadout has no free slot for gem {0}", mSelectedGem->id());
    return false;
  }
  return true;
}

void UISystemChangeGem::OnButtonEquipSelectGem() {
  if (!mSelectedGem || !displayLoadout()) return;
  if (!EquipSelected()) return;
  // Reached only after the loadout has changed, so a failed attempt leaves the choice on screen.
  // Both gem fields are updated before the refreshes because the comparison, the buttons and
  // GemFilter all read them.
  mCurrentGem = mSelectedGem;
  mSelectedGem = nullptr;
  if (UIModuleGearListing* listing = mListing.Get()) listing->ClearSelection();
  RefreshCompareAttributes();
  RefreshButtons();
  RefreshList();
  Trigger(gameObject().Find("Window/Current/Entry"), "Refresh");
  PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::Tap, 1.0f);
}

void UISystemChangeGem::OnButtonRemoveCurrentGem() {
  if (!mCurrentGem || !displayLoadout()) return;
  std::string explain;
  // A refusal leaves the loadout and the screen as they were.
  if (!displayLoadout()->CanUnequipGear(*mCurrentGem, explain)) return;
  displayLoadout()->RemoveGear(mCurrentGem->id());
  // Cleared after RemoveGear, which needs its id, and before RefreshList, so that GemFilter no
  // longer excludes the removed gem as the current one and it can appear in the list again.
  mCurrentGem = nullptr;
  RefreshCompareAttributes();
  RefreshButtons();
  RefreshList();
}

// Recomputing the comparison also redraws both gem panels, so new gem values show at once; the
// picked gem and the chosen tab stay as they were.
void UISystemChangeGem::BackToFocus(UISystem*) {
  // The gem may have been reinforced or upgraded meanwhile.
  RefreshCompareAttributes();
}
