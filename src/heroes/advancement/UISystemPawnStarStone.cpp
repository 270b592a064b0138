/*
 * Lets the player fit star stones into the sockets of a hero's main loadout, and supplies the
 * filter tab helpers in the StarStone namespace. The selected socket, mPlace, sets the rules:
 * place 0 takes subtype 0 stones, the other places take subtypes 1 to 5 with no subtype worn
 * twice. Tapping a listed stone only makes it the alternative; the replace button fits it. Most
 * changes end in RefreshUI, which reads the current stone back from the loadout and redraws
 * panels, list, masks and board from it. The loadout is changed in place while the screen is open
 * and synced when it is about to close.
 */
#include "heroes/advancement/UISystemPawnStarStone.h"

#include <algorithm>
#include <string>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/PawnFilterTabs.h"
#include "heroes/advancement/StarStoneCommon.h"
#include "heroes/advancement/UIModulePawnStarStone.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearType.h"
#include "tables/PawnHandbookTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Captions of the gem-type tabs: all, core stones, then common subtypes 1 to 5.
constexpr const char* kGemTypeTabKeys[] = {"barracks_filter_all", "starstone_type_0", "starstone_type_1",
                                           "starstone_type_2",    "starstone_type_3", "starstone_type_4",
                                           "starstone_type_5"};

}  // namespace

namespace StarStone {

// Fills both tab bars and connects their callbacks. The order of kGemTypeTabKeys is a contract
// with the handlers: tab 0 is all, tab 1 is subtype 0, and tabs 2 to 6 are subtypes 1 to 5. A bar
// missing from the scene leaves its reference null and its callback unconnected.
void BindFilterTabs(GameObject& root, const std::string& prefix, Object& owner, std::function<void(int)> onGemType,
                    std::function<void(int)> onFaction, Ref<UIModuleTabBar>& gemType, Ref<UIModuleTabBar>& faction) {
  gemType = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>(prefix + "/GemTypeFilter"));
  if (UIModuleTabBar* tabs = gemType.Get()) {
    int index = 0;
    for (const char* key : kGemTypeTabKeys)
      if (GameObject* tab = tabs->AddButton(Localization::Get(key)))
        tab->SetName(TextFormat::Format("Tab{0}", index++));
    tabs->OnTabChange.AddListener(Ref<Object>(&owner), std::move(onGemType));
  }
  faction = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>(prefix + "/FactionFilter"));
  if (UIModuleTabBar* tabs = faction.Get()) {
    PawnFilterTabs::AddFactionTabs(*tabs);
    tabs->OnTabChange.AddListener(Ref<Object>(&owner), std::move(onFaction));
  }
}

// Turns filter values back into tab positions. Gem types are shifted by one because -1 stands for
// all: -1 selects tab 0 and subtype 3 selects tab 4. Factions use their value as the position.
void SelectFilterTabs(UIModuleTabBar* gemType, UIModuleTabBar* faction, int32_t filteredGemType,
                      int32_t filteredFaction) {
  for (auto [tabs, index] : {std::pair{gemType, filteredGemType + 1}, std::pair{faction, filteredFaction}}) {
    if (!tabs) continue;
    tabs->SetCurrentIndex(index);
    tabs->RefreshTab(index);
  }
}

}  // namespace StarStone

UISystemPawnStarStone::UISystemPawnStarStone() = default;
UISystemPawnStarStone::~UISystemPawnStarStone() = default;

void UISystemPawnStarStone::Register() {
  using S = UISystemPawnStarStone;
  auto r = ComponentRegistry::Register<S>("UISystemPawnStarStone");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the hero's id.
  RegisteredScreen::RegisterShow("UISystemPawnStarStone", [](const RegisteredScreen::ShowArguments& a) {
    PawnPtr pawn = LocalPlayer::GetPawn(a.value0);
    if (!pawn) {
      Log::Warning("UISystemPawnStarStone: hero {0} is not in the roster", a.value0);
      return;
    }
    Show(pawn);
  });
}

// The hero must be stored before the load, since Init and PostInit take it from there.
void UISystemPawnStarStone::Show(const PawnPtr& pawn) {
  mDisplayPawn = pawn;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Gives the number of usable sockets: the smaller of what the origin rarity grants and what the
// level has opened. Level 1 opens the first socket and each further kLevelsPerSocket levels open
// another; a level below 1 opens none. A hero whose level would open 4 but whose rarity grants 3
// gets 3.
int32_t UISystemPawnStarStone::RestrictCount(int32_t originRarity, int32_t level) {
  const int32_t sockets = UIModulePawnStarStone::SocketsForOriginRarity(originRarity);
  const int32_t byLevel = level < 1 ? 0 : (level - 1) / kLevelsPerSocket + 1;
  return std::min(sockets, byLevel);
}

Button* UISystemPawnStarStone::Bind(const char* path, void (UISystemPawnStarStone::*handler)()) {
  return ButtonBinding::Bind(
      *this, &gameObject(), path, [this, handler] { (this->*handler)(); }, "UISystemPawnStarStone");
}

void UISystemPawnStarStone::Init() {
  GameObject& root = gameObject();
  mConstellationModule = Ref<UIModulePawnStarStone>(root.GetComponentAt<UIModulePawnStarStone>("StarStoneMainPage"));
  // The board gets its owner here, before PostInit hands it the hero through SetPawn.
  if (UIModulePawnStarStone* board = mConstellationModule.Get()) board->SetOwner(this);
  else Log::Error("UISystemPawnStarStone: no board at StarStoneMainPage");

  mButtonFill =
      Ref<Button>(Bind("ButtonLayout/ButtonOneButtonFill", &UISystemPawnStarStone::OnButtonOneTimeFillStarStone));
  mButtonUpgrade = Ref<Button>(Bind("ButtonLayout/ButtonUpgrade", &UISystemPawnStarStone::OnButtonUpgradeStarStone));
  mButtonReplace = Ref<Button>(Bind("ButtonLayout/ButtonReplace", &UISystemPawnStarStone::OnButtonReplaceStarStone));
  mButtonTakeOff = Ref<Button>(Bind("ButtonLayout/ButtonTakeOff", &UISystemPawnStarStone::OnButtonTakeOffStarStone));
  (void)Bind("Window/ButtonClose", &UISystemPawnStarStone::OnButtonClose);

  mSelectedStarStones =
      Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("CommonStarStoneUpgrade/Background/Materials"));
  // A tap only previews the stone as the alternative; nothing is fitted until the replace button
  // is pressed.
  if (UIModuleGearListing* list = mSelectedStarStones.Get())
    list->SetTapEntryCallback([this](const GearPtr& gear) { OnSelectAlternativeStarStone(gear); });
  StarStone::BindFilterTabs(
      root, "CommonStarStoneUpgrade/Background", *this, [this](int index) { OnGemTypeFilter(index); },
      [this](int index) { OnFactionFilter(index); }, mGemTypeFilter, mFactionFilter);

  for (auto [panel, name] :
       {std::pair{&mCurrent, "CurrentStarStone"}, std::pair{&mAlternative, "AlternativeStarStone"}}) {
    panel->mRoot = Ref<GameObject>(root.Find(name));
    GameObject* panelRoot = panel->mRoot.Get();
    // A missing panel is logged and skipped. Its root stays null, and RefreshStonePanel returns
    // early on that.
    if (!panelRoot) {
      Log::Error("UISystemPawnStarStone: no stone panel {0}", name);
      continue;
    }
    panel->mInfo = Ref<GameObject>(panelRoot->Find("GearInfoContainer"));
    panel->mEmpty = Ref<GameObject>(panelRoot->Find("EmptyLabel"));
    panel->mFirstGrid = Ref<GameObject>(panelRoot->Find("GearInfoContainer/AttributeGridFirst"));
    panel->mOtherGrid = Ref<GameObject>(panelRoot->Find("GearInfoContainer/AttributeGridOther"));
    panel->mFirstTemplate = Ref<GameObject>(panelRoot->Find("GearInfoContainer/AttributeGridFirst/Template"));
    panel->mOtherTemplate = Ref<GameObject>(panelRoot->Find("GearInfoContainer/AttributeGridOther/Template"));
    if (GameObject* info = panel->mInfo.Get()) panel->mFiller = std::make_unique<UIInfoFiller::Gear>(info, false);
    if (Text* empty = panelRoot->GetComponentAt<Text>("EmptyLabel"))
      empty->SetText(Localization::Get("starstone_empty"));
  }
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("starstone_title"));
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("ButtonLayout/ButtonOneButtonFill/Label", "starstone_one_tap_fill");
  label("ButtonLayout/ButtonUpgrade/Label", "starstone_upgrade");
  label("ButtonLayout/ButtonReplace/Label", "starstone_replace");
  label("ButtonLayout/ButtonTakeOff/Label", "starstone_take_off");
  label("CurrentStarStone/Caption", "starstone_current");
  label("AlternativeStarStone/Caption", "starstone_alternative");

  // Only a warning: the screen still opens, and RefreshUI disables replace and fill when there is
  // no loadout.
  if (mDisplayPawn && !mDisplayPawn->mainLoadout())
    Log::Warning("UISystemPawnStarStone: hero {0} has no main loadout", mDisplayPawn->id());
  mCurrentStarStone = nullptr;
  mAlternativeStarStone = nullptr;
  mFilteredGemType = -1;
  mFilteredFaction = 0;
  // A missing hero gives 0 sockets, which masks the listed stones and disables replace and fill.
  mRestrictCount =
      mDisplayPawn ? RestrictCount(PawnHandbookTable::GetOriginRarity(mDisplayPawn->kind()), mDisplayPawn->level()) : 0;
  mPlace = 0;
}

void UISystemPawnStarStone::PostInit() {
  // SetPawn already runs a full RefreshUI; the steps after it set the tabs and schedule one more
  // pass over the list.
  SetPawn(mDisplayPawn);
  StarStone::SelectFilterTabs(mGemTypeFilter.Get(), mFactionFilter.Get(), mFilteredGemType, mFilteredFaction);
  RefreshStonePanel(mCurrent, mCurrentStarStone);
  RefreshStonePanel(mAlternative, mAlternativeStarStone);
  // The reference is passed as a parameter, not captured: the lambda object dies at the end of
  // this statement, while parameters are copied into the coroutine and survive the wait. It is
  // tested after the wait because the screen may be gone by then.
  StartRoutine([](Ref<UISystemPawnStarStone> self) -> Routine {
    co_await WaitSeconds(kListRefreshDelay);
    if (UISystemPawnStarStone* screen = self.Get()) {
      screen->RefreshCandidates();
      screen->RefreshMasks();
    }
  }(Ref<UISystemPawnStarStone>(this)));
}

UIModulePawnStarStone* UISystemPawnStarStone::constellationModule() const { return mConstellationModule.Get(); }
UIModuleGearListing* UISystemPawnStarStone::candidates() const { return mSelectedStarStones.Get(); }

std::shared_ptr<Wrapper::Loadout> UISystemPawnStarStone::MainLoadout() const {
  return mDisplayPawn ? mDisplayPawn->mainLoadout() : nullptr;
}

// The board receives the hero and loadout first, because RefreshUI ends by refreshing the board.
void UISystemPawnStarStone::SetPawn(const PawnPtr& pawn) {
  mDisplayPawn = pawn;
  if (UIModulePawnStarStone* board = mConstellationModule.Get()) board->SetPawn(pawn, MainLoadout());
  RefreshUI();
}

// Rebuilds the view from the loadout. The current stone comes first, as the take-off button, its
// panel and the list filter depend on it. The list is refreshed before the masks, since masks are
// set on the list's entries.
void UISystemPawnStarStone::RefreshUI() {
  const auto loadout = MainLoadout();
  mCurrentStarStone = loadout && PlaceInRange() ? loadout->GetGear(GearType::Gem, 0, mPlace) : nullptr;
  if (Button* takeOff = mButtonTakeOff.Get()) takeOff->SetInteractable(mCurrentStarStone != nullptr);
  // Without a usable socket (a hero of another origin rarity) nothing can be fitted.
  const bool usable = mRestrictCount > 0 && loadout != nullptr;
  if (Button* replace = mButtonReplace.Get()) replace->SetInteractable(usable);
  if (Button* fill = mButtonFill.Get()) fill->SetInteractable(usable);
  RefreshStonePanel(mCurrent, mCurrentStarStone);
  RefreshStonePanel(mAlternative, mAlternativeStarStone);
  RefreshCandidates();
  RefreshHarmonic();
  RefreshMasks();
  if (UIModulePawnStarStone* board = mConstellationModule.Get()) board->Refresh();
}

void UISystemPawnStarStone::RefreshHarmonic() {
  if (UIModulePawnStarStone* board = mConstellationModule.Get()) board->RefreshHarmonic();
}

void UISystemPawnStarStone::RefreshStonePanel(StonePanel& panel, const GearPtr& stone) {
  // Rows of the previous stone are destroyed first, also when the panel is about to become empty;
  // otherwise they would pile up with each refresh.
  for (const Ref<GameObject>& row : panel.mAttributes)
    if (GameObject* object = row.Get()) Object::Destroy(object);
  panel.mAttributes.clear();
  GameObject* panelRoot = panel.mRoot.Get();
  if (!panelRoot) return;
  if (!stone) {
    StarStone::SetShown(panel.mInfo, false);
    StarStone::SetShown(panel.mEmpty, true);
    return;
  }
  const int32_t faction = StarStone::FactionOf(*stone);
  if (Text* rating = panelRoot->GetComponentAt<Text>("GearInfoContainer/HarmonicBg/HarmonicRating")) {
    // Factions start at 1 and the colour array at 0, so faction 1 uses factionColor[0]. A stone
    // whose faction lies outside the range shows its rating uncoloured.
    const std::string value = std::to_string(stone->data() ? stone->data()->mFactionBoost : 0);
    rating->SetText(faction >= 1 && faction <= Defines::NumStarStoneFactionTypes
                        ? StringHelper::ColorString(value, UIHelper::factionColor[faction - 1])
                        : value);
  }
  // The templates stay hidden; only the copies made by addRow are switched on.
  StarStone::SetShown(panel.mFirstTemplate, false);
  StarStone::SetShown(panel.mOtherTemplate, false);
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  const auto wearer = stone->equipPawn();
  // A stone that nobody wears passes 0 as the wearer's faction.
  const int32_t wearerFaction = wearer ? wearer->faction() : 0;
  // Copies a template row into a grid and fills it with one ability. Each copy is recorded in
  // mAttributes so that the next refresh can destroy it. A missing grid, template or ability gives
  // null, which the caller has to allow for.
  const auto addRow = [&](GameObject* grid, GameObject* source, int32_t index, const std::string& text) -> GameObject* {
    const auto& ability = stone->abilities()[static_cast<std::size_t>(index)];
    if (!grid || !source || !ability) return nullptr;
    GameObject* row = Instantiate(*source, grid);
    row->SetActive(true);
    UIInfoFiller::Gear::FillAbilityInfo(*row, *ability, text, sprites, wearerFaction);
    panel.mAttributes.emplace_back(row);
    return row;
  };
  // Ability 0 has a grid of its own and no unlock level; abilities from 1 up go to the other grid
  // and carry one.
  if (stone->abilities()[0]) {
    const auto text = GearHelper::GetAbilityDescString(*stone, 0, false);
    if (text && !text->empty()) (void)addRow(panel.mFirstGrid.Get(), panel.mFirstTemplate.Get(), 0, *text);
  }
  for (int32_t i = 1; i <= kCommonAbilities; ++i) {
    if (!stone->abilities()[static_cast<std::size_t>(i)]) continue;
    const auto text = GearHelper::GetAbilityDescString(*stone, i, false);
    if (!text || text->empty()) continue;
    // The needed quality grows with the index, so ability 2 needs twice kAbilityUnlockStep. A
    // quality equal to the threshold counts as unlocked and takes colour 0; one below it takes
    // colour 1, for both the text and the unlock label.
    const int32_t unlock = kAbilityUnlockStep * i;
    const std::string_view color = mDescColorHashCode[stone->quality() < unlock ? 1 : 0];
    GameObject* row =
        addRow(panel.mOtherGrid.Get(), panel.mOtherTemplate.Get(), i, StringHelper::ColorString(*text, color));
    if (Text* lock = row ? row->GetComponentAt<Text>("LvlUnlockLabel") : nullptr)
      lock->SetText(
          StringHelper::ColorString(TextFormat::Format(Localization::Get("gem_unlock_level"), unlock), color));
  }
  StarStone::SetShown(panel.mInfo, true);
  StarStone::SetShown(panel.mEmpty, false);
  if (panel.mFiller && sprites) panel.mFiller->Refresh(stone, *sprites);
}

// Decides which gear the list offers. The stone already in the selected place is left out, then
// both filters must match. A gem type of -1 and a faction of 0 switch their filter off, while gem
// type 0 is a real value that keeps only subtype 0.
bool UISystemPawnStarStone::GearFilter(const GearPtr& gear) const {
  if (!gear || gear->type() != GearType::Gem || gear == mCurrentStarStone) return false;
  if (mFilteredGemType != -1 && gear->subType() != mFilteredGemType) return false;
  return mFilteredFaction == 0 || StarStone::FactionOf(*gear) == mFilteredFaction;
}

void UISystemPawnStarStone::RefreshCandidates() {
  if (UIModuleGearListing* list = mSelectedStarStones.Get())
    list->Refresh([this](const GearPtr& gear) { return GearFilter(gear); }, true);
}

void UISystemPawnStarStone::RefreshMasks() {
  // Visits the entries the list has now, so it has to be called again after each
  // RefreshCandidates.
  if (UIModuleGearListing* list = mSelectedStarStones.Get())
    list->Foreach([this](const GearPtr& gear, GameObject* entry) { RefreshInteractableStarStone(gear, entry); });
}

// Collects the subtype of each stone in the main loadout, including the one at the selected place.
// Empty sockets add nothing, so the result is not indexed by place.
std::vector<int32_t> UISystemPawnStarStone::EquipRestriction() const {
  std::vector<int32_t> subTypes;
  if (const auto loadout = MainLoadout())
    for (const auto& gem : loadout->gems())
      if (gem) subTypes.push_back(gem->subType());
  return subTypes;
}

void UISystemPawnStarStone::RefreshInteractableStarStone(const GearPtr& gear, GameObject* entry) {
  if (!gear || !entry) return;
  const auto loadout = MainLoadout();
  const bool held = loadout && loadout->ContainsGear(gear->id());
  // Stones start out masked, so a hero without usable sockets or a place out of range leaves none
  // to choose.
  bool masked = true;
  if (mRestrictCount > 0 && PlaceInRange()) {
    if (mPlace == 0) {
      // The first place takes only subtype 0 stones that this loadout does not hold yet.
      masked = held || gear->subType() != 0;
    } else {
      const std::vector<int32_t> worn = EquipRestriction();
      // The other places refuse subtype 0, stones already held and subtypes already worn. With
      // subtypes 0 and 2 worn, a stone of subtype 2 is masked and one of subtype 3 is open.
      masked = gear->subType() == 0 || held || std::ranges::find(worn, gear->subType()) != worn.end();
    }
  }
  if (GameObject* mask = entry->Find("Mask")) mask->SetActive(masked);
  // The button follows the mask, so a masked stone cannot become the alternative by a tap.
  if (Button* button = entry->GetComponent<Button>()) button->SetInteractable(!masked);
}

void UISystemPawnStarStone::OnSelectAlternativeStarStone(const GearPtr& gear) {
  mAlternativeStarStone = gear;
  RefreshStonePanel(mAlternative, mAlternativeStarStone);
}

// Drops the chosen alternative and redraws. It also ends attempts refused for a wrong subtype, so
// such a choice does not stay on the panel.
void UISystemPawnStarStone::FinishReplace() {
  if (!PlaceInRange()) return;
  mAlternativeStarStone = nullptr;
  RefreshUI();
}

// Fits the alternative into the selected place after checking the subtype rules again. An occupied
// place exchanges the two stones; an empty one equips the alternative through the loadout.
void UISystemPawnStarStone::OnButtonReplaceStarStone() {
  const GearPtr alternative = mAlternativeStarStone;
  const auto loadout = MainLoadout();
  if (!alternative || alternative->type() != GearType::Gem || !loadout || mRestrictCount < 1) return;
  const GearPtr current = mCurrentStarStone;
  std::string notification;
  if (mPlace == 0) {
    if (alternative->subType() != 0) return FinishReplace();
    if (current) {
      if (current == alternative) return;
      (void)Wrapper::Loadout::ExchangeGem(current, alternative);
    } else {
      (void)loadout->EquipOrReplaceGear(alternative, mPlace, notification);
    }
    return FinishReplace();
  }
  // Outside the first place only subtypes 1 to 5 are accepted; others are dropped without touching
  // the loadout.
  if (alternative->subType() < 1 || alternative->subType() > 5) return FinishReplace();
  std::vector<int32_t> worn = EquipRestriction();
  if (current) {
    if (current == alternative) return;
    // The current stone leaves its place in the exchange, so its subtype no longer blocks. With 0,
    // 2 and 4 worn and 2 being replaced, subtypes 2 and 3 pass but 4 does not.
    if (auto it = std::ranges::find(worn, current->subType()); it != worn.end()) worn.erase(it);
    // A clash returns without FinishReplace, so the alternative stays selected and on its panel.
    if (std::ranges::find(worn, alternative->subType()) != worn.end()) return;
    (void)Wrapper::Loadout::ExchangeGem(current, alternative);
  } else {
    if (std::ranges::find(worn, alternative->subType()) != worn.end()) return;
    (void)loadout->EquipOrReplaceGear(alternative, mPlace, notification);
  }
  FinishReplace();
}

void UISystemPawnStarStone::OnButtonTakeOffStarStone() {
  const auto loadout = MainLoadout();
  if (!mCurrentStarStone || !loadout) return;
  loadout->RemoveGear(mCurrentStarStone->id());
  mCurrentStarStone = nullptr;
  // Reads the now empty place back from the loadout, which disables the take-off button and lets
  // the removed stone back into the list if the filters allow it.
  RefreshUI();
}

// Fits a proposed set in one go. The position of a stone in the proposal is the place it goes to,
// and the proposal is asked for no more than the usable sockets. If none can be made, a popup says
// so and the loadout stays as it is.
void UISystemPawnStarStone::OnButtonOneTimeFillStarStone() {
  const auto loadout = MainLoadout();
  if (!loadout || !loadout->canChange() || !mDisplayPawn || mRestrictCount < 1) return;
  std::vector<GearPtr> proposal;
  if (!mDisplayPawn->GetMostStarStonesToEquip(proposal, mRestrictCount)) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("oneclick_wear_failed")))
      box->SetButtonLayout(1);
    return;
  }
  std::string notification;
  // Keeps the loop inside both the proposal and the open sockets: 5 proposed stones with 3 sockets
  // fit 3, and 2 proposed stones fit 2.
  const auto count = std::min(proposal.size(), static_cast<std::size_t>(mRestrictCount));
  for (std::size_t place = 0; place < count; ++place) {
    const GearPtr& stone = proposal[place];
    // A gap in the proposal leaves whatever is in that place untouched.
    if (!stone) continue;
    // A stone the hero wears elsewhere moves: it leaves its old place first, so that
    // no stone ends up at two places.
    if (loadout->GetGear(GearType::Gem, 0, static_cast<int16_t>(place)) == stone) continue;
    if (loadout->ContainsGear(stone->id())) loadout->RemoveGear(stone->id());
    (void)loadout->EquipOrReplaceGear(stone, static_cast<int16_t>(place), notification);
  }
  // One redraw after the loop is enough, as nothing on the screen is read while the stones are
  // being placed.
  RefreshUI();
}

void UISystemPawnStarStone::OnButtonUpgradeStarStone() {
  (void)RegisteredScreen::OpenScene("UISystemStarStoneReinforce", "StarStoneReinforce");
}

void UISystemPawnStarStone::OnGemTypeFilter(int index) {
  // Undoes the shift of the tab order: tab 0 gives -1 for all, tab 1 gives subtype 0 and tab 6
  // gives subtype 5.
  mFilteredGemType = index - 1;
  RefreshCandidates();
  // The refreshed list may show other stones, so their masks have to be set again.
  RefreshMasks();
}

void UISystemPawnStarStone::OnFactionFilter(int index) {
  // Faction tabs need no shift: position 0 means no filter, and other positions are compared with
  // the stone's faction directly.
  mFilteredFaction = index;
  RefreshCandidates();
  RefreshMasks();
}

void UISystemPawnStarStone::OnButtonClose() {
  // A second tap while the screen is already closing is ignored, so Close is not started twice.
  if (!closing()) Close(kCloseLinger);
}

// The replace, take-off and fill handlers change the loadout without syncing it themselves; this
// call covers all their changes at once.
void UISystemPawnStarStone::AboutToClose() { LocalPlayer::SyncLoadout(); }

// The board has its own transition, which has to be started along with the one of the base screen.
void UISystemPawnStarStone::TransitionIn() {
  AnimatedScreen::TransitionIn();
  if (UIModulePawnStarStone* board = mConstellationModule.Get()) board->TransitionIn();
}
