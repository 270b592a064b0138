/*
 * Drives a hero's gear and skill pages: four gear slots, cells for the ultra, the trait and two
 * passives, and a window with the details of one gear. Init binds the tabs and skill cells,
 * InitGearViewer the window and the slots. SetPawn stores hero and loadout, then Refresh sorts the
 * loadout's gears into slots and cells and redraws them. Taps open other screens, passing ids and
 * slot types, or change the loadout. Button and bubble callbacks read the panel's state when they
 * fire, so a change of hero needs no rebinding.
 */
#include "heroes/UIModulePawnAttribute.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "core/TooltipsType.h"
#include "heroes/UIModulePawnGear.h"
#include "heroes/UISystemPawn.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearSubCategory.h"
#include "model/GearView.h"
#include "model/LegionPawnView.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/AbilityTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

// A selected tab is not tappable and shows its "Image/Select"; the other its "Image/Disable".
void ShowTabLook(const Ref<Button>& tab, bool selected) {
  Button* b = tab.Get();
  if (!b) return;
  b->SetInteractable(!selected);
  if (GameObject* s = b->gameObject().Find("Image/Select")) s->SetActive(selected);
  if (GameObject* d = b->gameObject().Find("Image/Disable")) d->SetActive(!selected);
}

void ShowPart(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void PanelOkOnlyPopup(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

// Opens a screen another part of the client owns; one that is not built is logged.
void OpenPanelTarget(const char* type, const char* scene, int32_t value0 = 0, int32_t value1 = 0, int32_t value2 = 0) {
  RegisteredScreen::OpenScene(type, scene, {value0, value1, value2});
}

}  // namespace

UIModulePawnAttribute::UIModulePawnAttribute() = default;
UIModulePawnAttribute::~UIModulePawnAttribute() = default;

void UIModulePawnAttribute::Register() {
  using P = UIModulePawnAttribute;
  auto r = ComponentRegistry::Register<P>("UIModulePawnAttribute");
  UIModule::AddProperties(r)
      .Property("runtimeSprites", &P::runtimeSprites)
      .Property("tooltipsVerticalOffset", &P::tooltipsVerticalOffset);
}

// ---- Rules ------------------------------------------------------------------------------

std::string UIModulePawnAttribute::GearTypeKey(GearType type, int32_t subType) {
  // The window holds what a slot holds: a weapon, or an armour piece by its part.
  if (type == GearType::Weapon) return "gear_type_1";
  if (type == GearType::Jewellery) return "gear_type_15_0";
  // Other types are keyed by sub type alone: sub type 2 gives "gear_type_8_2".
  return TextFormat::Format("gear_type_8_{0}", subType);
}

// Decides whether a passive cell is shown at all; whether a shown cell is locked is up to
// DrawSkillCell. Index 0 needs a maximum rarity of at least 6 and index 1 of at least 9, both with
// an origin rarity above 2. A kind with origin 3 and maximum 8 therefore gets the first cell only.
bool UIModulePawnAttribute::PassiveOffered(int32_t pawnKind, int32_t index) {
  return PawnHandbookTable::GetOriginRarity(pawnKind) > 2 && PawnMergeTable::GetMaxRarity(pawnKind) >= 6 + 3 * index;
}

// Outside realm mode a weapon whose id is 0 or less is hidden, unless the hero is a Legion one.
// Refresh and OnetimeUnwear share this test, so a weapon that is not shown is not taken off
// either. With no hero the cast yields null and the other two conditions decide.
bool UIModulePawnAttribute::ShowsWeapon(const Wrapper::Gear& gear) const {
  return Wrapper::PlayerRoster::current().inRealmMode() || gear.id() > 0 ||
         dynamic_cast<const LegionWrapper::Pawn*>(mPawn.get()) != nullptr;
}

bool UIModulePawnAttribute::SkillFeatureUnlocked() const {
  return LocalPlayer::FeatureCheck(UnlockableFeature::Skill, 0);
}

// ---- Building ---------------------------------------------------------------------------

void UIModulePawnAttribute::Init() {
  // Both InitGearViewer and Refresh call Init; the guard keeps the tab and cell listeners from
  // being added twice.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& self = gameObject();
  mGearPanel = Ref<GameObject>(self.Find("GearPanel"));
  mSkillPanel = Ref<GameObject>(self.Find("SkillPanel"));
  mButtonGear = Ref<Button>(self.GetComponentAt<Button>("ButtonGroup/ButtonGear"));
  mButtonSkill = Ref<Button>(self.GetComponentAt<Button>("ButtonGroup/ButtonSkill"));
  if (Button* b = mButtonGear.Get()) b->onClick().AddListener(Ref<Object>(this), [this] { SelectTab(true); });
  if (Button* b = mButtonSkill.Get()) {
    b->onClick().AddListener(Ref<Object>(this), [this] { SelectTab(false); });
    // The condition holds a Ref and checks it on each call, so a panel that is gone simply reads
    // as no bubble.
    if (GameObject* bubble = b->gameObject().Find("BubbleRoot"))
      (void)UIStateBubble::AddBubble(
          bubble, std::vector<UIStateBubble::ConditionCall>{[self = Ref<UIModulePawnAttribute>(this)] {
            const UIModulePawnAttribute* panel = self.Get();
            return panel && panel->mPawn && panel->SkillFeatureUnlocked() && panel->mPawn->HasBattleSkillToEquip();
          }});
  }
  // The pages keep their authored visibility until a tab is tapped; only the tabs' own
  // look follows the gear tab.
  ShowTabLook(mButtonGear, true);
  ShowTabLook(mButtonSkill, false);
  GameObject* skills = mSkillPanel.Get();
  // The ultra and the trait have one cell each, so their index is 0. For a passive the index picks
  // the child name, the rarity it needs and the loadout place it shows.
  BuildSkillCell(mTalent, skills ? skills->Find("Talent") : nullptr, 0, SkillType::Ultra);
  BuildSkillCell(mFeatures, skills ? skills->Find("Features") : nullptr, 0, SkillType::Trait);
  for (int32_t i = 0; i < 2; ++i)
    BuildSkillCell(mSkillEntries[static_cast<size_t>(i)],
                   skills ? skills->Find(TextFormat::Format("Skill{0}", i)) : nullptr, i, SkillType::Passive);
}

// The pages exclude each other: true shows the gear page, false the skill page.
void UIModulePawnAttribute::SelectTab(bool gear) {
  ShowTabLook(mButtonGear, gear);
  ShowTabLook(mButtonSkill, !gear);
  ShowPart(mGearPanel, gear);
  ShowPart(mSkillPanel, !gear);
}

void UIModulePawnAttribute::BuildSkillCell(SkillCell& cell, GameObject* root, int32_t index, SkillType type) {
  // Set before the root is checked, so even a cell without a layout object knows its index and
  // type. Such a cell keeps a null filler, and DrawSkillCell then stores its gear but draws
  // nothing.
  cell.index = index;
  cell.type = type;
  if (!root) {
    Log::Error("UIModulePawnAttribute: no skill cell {0} of type {1}", index, static_cast<int32_t>(type));
    return;
  }
  cell.root = Ref<GameObject>(root);
  cell.filler = std::make_unique<UIInfoFiller::Gear>(root, false);
  cell.lockImage = Ref<GameObject>(root->Find("Lock"));
  cell.nameBg = Ref<GameObject>(root->Find("NameBg"));
  cell.nameLabel = Ref<Text>(root->GetComponentAt<Text>("NameBg/Label"));
  cell.levelLabel = Ref<Text>(root->GetComponentAt<Text>("NumberTag/Level"));
  cell.icon = Ref<GameObject>(root->Find("Icon"));
  cell.switchButton = Ref<GameObject>(root->Find("ButtonSwitch"));
  cell.addButton = Ref<GameObject>(root->Find("Placeholder"));
  // The three buttons share one handler, so whichever of them the cell's state leaves visible
  // leads to the same picker.
  for (const char* path : {"Placeholder", "Icon", "ButtonSwitch"})
    if (Button* b = root->GetComponentAt<Button>(path))
      b->onClick().AddListener(Ref<Object>(this), [this, type, index] { OnTapSkillCell(type, index); });
  if (GameObject* bubble = root->Find("BubbleRoot"))
    (void)UIStateBubble::AddBubble(
        bubble, std::vector<UIStateBubble::ConditionCall>{[self = Ref<UIModulePawnAttribute>(this), index] {
          const UIModulePawnAttribute* panel = self.Get();
          return panel && panel->mPawn && panel->SkillFeatureUnlocked() && panel->mPawn->HasSkillToEquip(index);
        }});
}

void UIModulePawnAttribute::InitGearViewer(GameObject* window) {
  // Init comes first because the slots below are looked up under mGearPanel, which it binds. A
  // null window skips only the window's part; the slots are still built. Call this once per panel,
  // as each call adds its listeners anew.
  Init();
  if (window) {
    mGearCell.window = Ref<GameObject>(window);
    mGearCell.content = Ref<GameObject>(window->Find("Window/Template"));
    if (GameObject* content = mGearCell.content.Get()) {
      mGearCell.filler = std::make_unique<UIInfoFiller::Gear>(content, false);
      mGearCell.gearTypeLabel = Ref<Text>(content->GetComponentAt<Text>("GType"));
      mGearCell.attrSpecial = Ref<GameObject>(content->Find("AttrSpecial"));
      if (Button* refine = content->GetComponentAt<Button>("AttrSpecial/ButtonUpgrade"))
        refine->onClick().AddListener(Ref<Object>(this), [this] { OnGearWindowRefine(); });
    }
    mGearCell.title = Ref<Text>(window->GetComponentAt<Text>("Window/Header/Title"));
    // Binds a button to a member handler and returns the button's object, so that the caller can
    // look for a bubble root under it. A path without a button gives null and binds nothing.
    auto bind = [this, window](const char* path, void (UIModulePawnAttribute::*handler)()) -> GameObject* {
      Button* b = window->GetComponentAt<Button>(path);
      if (!b) return nullptr;
      b->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
      return &b->gameObject();
    };
    if (GameObject* b = bind("Window/MenuItem/ButtonReinforce", &UIModulePawnAttribute::OnGearWindowReinforce))
      mGearCell.reinforceBubbleRoot = Ref<GameObject>(b->Find("BubbleRoot"));
    if (GameObject* b = bind("Window/MenuItem/ButtonChange", &UIModulePawnAttribute::OnGearWindowChange))
      mGearCell.changeBubbleRoot = Ref<GameObject>(b->Find("BubbleRoot"));
    (void)bind("Window/MenuItem/ButtonUnequip", &UIModulePawnAttribute::OnGearWindowUnequip);
    (void)bind("Background", &UIModulePawnAttribute::CloseGearWindow);
    (void)bind("Window/ButtonClose", &UIModulePawnAttribute::CloseGearWindow);
  }
  // The four slots: the weapon, then the three armour pieces by sub type.
  GameObject* panel = mGearPanel.Get();
  for (int i = 0; i < 4; ++i) {
    GearButton& slot = mGearButtons[static_cast<size_t>(i)];
    // Child names run one ahead of the sub type: "GearArmor1" holds sub type 0 and "GearArmor3"
    // sub type 2. Both values are set even when the child is missing, since Refresh and
    // OnTapGearButton go by the index alone.
    slot.type = i == 0 ? GearType::Weapon : GearType::Armor;
    slot.subType = i == 0 ? 0 : i - 1;
    GameObject* root =
        panel ? panel->Find(i == 0 ? std::string("GearWeapon") : TextFormat::Format("GearArmor{0}", i)) : nullptr;
    if (!root) {
      Log::Error("UIModulePawnAttribute: no gear slot {0}", i);
      continue;
    }
    slot.root = Ref<GameObject>(root);
    slot.filler = std::make_unique<UIInfoFiller::Gear>(root, false);
    if (Button* b = root->GetComponent<Button>())
      b->onClick().AddListener(Ref<Object>(this), [this, i] { OnTapGearButton(i); });
    // The bubble shows when something better could go in the slot or the gear worn there can be
    // upgraded. The slot is looked up by index on each call because Refresh replaces its gear.
    if (GameObject* bubble = root->Find("BubbleRoot"))
      (void)UIStateBubble::AddBubble(
          bubble, std::vector<UIStateBubble::ConditionCall>{[self = Ref<UIModulePawnAttribute>(this), i] {
            const UIModulePawnAttribute* p = self.Get();
            if (!p || !p->mPawn) return false;
            const GearButton& s = p->mGearButtons[static_cast<size_t>(i)];
            return p->mPawn->HasBetterGearToEquipOnSlot(s.type, s.subType) ||
                   (s.gear && p->mPawn->HasUpgradeableGear(false, s.gear.get()));
          }});
  }
  // From here on Refresh draws the slots. A slot whose child was missing has no root, and
  // DrawGearButton skips it.
  mGearButtonsBuilt = true;
}

// ---- Drawing ----------------------------------------------------------------------------

void UIModulePawnAttribute::SetPawn(std::shared_ptr<Wrapper::Pawn> pawn, std::shared_ptr<Wrapper::Loadout> loadout) {
  // Either may be null; without a loadout the gear slots, the ultra and the passives are all empty
  // after the refresh.
  mPawn = std::move(pawn);
  mLoadout = std::move(loadout);
  Refresh();
}

bool UIModulePawnAttribute::gearViewerShown() const {
  const GameObject* window = mGearCell.window.Get();
  // This stays true while CloseGearWindow waits out its delay, so a Refresh in that time still
  // updates the window or hides it early.
  return window && window->activeSelf();
}

void UIModulePawnAttribute::Refresh() {
  Init();
  // Cleared first, since the loop below only fills slots: gear taken off since the last refresh
  // would otherwise stay on show.
  for (GearButton& slot : mGearButtons) slot.gear.reset();
  GearPtr ultra;
  std::array<GearPtr, 2> passives;
  if (mLoadout) {
    const auto& gears = mLoadout->gears();
    // Runs parallel to the gears: places[s] belongs to gears[s], so one index must serve both
    // lists.
    const auto& places = mLoadout->gearPlaces();
    for (size_t s = 0; s < gears.size(); ++s) {
      const GearPtr& gear = gears[s];
      if (!gear || !gear->data()) continue;
      switch (gear->type()) {
        case GearType::Weapon:
          if (ShowsWeapon(*gear)) mGearButtons[0].gear = gear;
          break;
        case GearType::Armor:
          // Button 0 is the weapon, so armour sub types 0 to 2 go to buttons 1 to 3. The range
          // test keeps the index inside the array; armour of another sub type is ignored.
          if (gear->subType() >= 0 && gear->subType() < 3)
            mGearButtons[static_cast<size_t>(gear->subType() + 1)].gear = gear;
          break;
        case GearType::Skill:
          // Sub type 0 marks the ultra, whatever its place. Other skills go to the passive cell
          // named by their place, so a skill at place 1 lands in passives[1]; places other than 0
          // and 1 are dropped. If two skills claim one cell, the later one wins.
          if (gear->subType() == 0) {
            ultra = gear;
          } else if (places[s] >= 0 && places[s] < 2) {
            passives[static_cast<size_t>(places[s])] = gear;
          }
          break;
        default:
          break;
      }
    }
  }
  if (mGearButtonsBuilt)
    for (int i = 0; i < 4; ++i) DrawGearButton(i);

  // An open gear window follows its slot, and closes when the slot emptied.
  if (gearViewerShown()) {
    // mGearIndex is the slot tapped last. When it has emptied, the window is hidden at once,
    // without the transition and delay of CloseGearWindow.
    const GearPtr& gear = mGearButtons[static_cast<size_t>(mGearIndex)].gear;
    if (gear) FillGearWindow(gear, mGearCell.type, mGearCell.subType);
    else ShowPart(mGearCell.window, false);
  }

  GearPtr trait;
  // The trait comes from the hero's row, not from the loadout. It is wrapped in a temporary gear
  // that is given just its kind, so DrawSkillCell can treat it like the other skills.
  if (mPawn && mPawn->data() && mPawn->data()->mTrait > 0) {
    auto instance = std::make_shared<DataStructure::GearInstance>();
    instance->mKind = mPawn->data()->mTrait;
    trait = std::make_shared<Wrapper::Gear>(instance);
    if (!trait->data()) trait.reset();  // a trait kind without a gear row shows nothing
  }
  // Cells are drawn even when their gear is null, which is what clears the content of the hero
  // before.
  DrawSkillCell(mFeatures, trait);
  DrawSkillCell(mTalent, ultra);
  for (int32_t i = 0; i < 2; ++i) {
    SkillCell& cell = mSkillEntries[static_cast<size_t>(i)];
    const bool offered = mPawn && PassiveOffered(mPawn->kind(), i);
    // A cell that is not offered is hidden yet still drawn, so its stored gear follows the present
    // loadout.
    ShowPart(cell.root, offered);
    DrawSkillCell(cell, passives[static_cast<size_t>(i)]);
  }
}

void UIModulePawnAttribute::DrawGearButton(int index) {
  GearButton& slot = mGearButtons[static_cast<size_t>(index)];
  GameObject* root = slot.root.Get();
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  // Without a sprite holder the slot keeps its former look, though its gear has already changed.
  if (!root || !slot.filler || !sprites) return;
  slot.filler->SetLoadout(mLoadout);
  slot.filler->Refresh(slot.gear, *sprites);
  // The frame takes pointer hits only while the slot holds gear.
  if (Image* frame = root->GetComponentAt<Image>("IconFrame")) frame->SetRaycastTarget(slot.gear != nullptr);
  // Only an empty slot gets a category icon here, chosen from the hero, the loadout and the slot.
  if (!slot.gear) {
    const auto category = static_cast<int32_t>(
        UIModulePawnGear::EmptySlotCategoryFor(mPawn.get(), mLoadout.get(), slot.type, slot.subType));
    if (Image* sub = root->GetComponentAt<Image>("SubType")) {
      // A category without an icon shows an empty frame, not a blank square.
      const std::string icon = sprites->GetGearSubCategoryIcon(category).value_or(std::string());
      sub->gameObject().SetActive(!icon.empty());
      sub->SetSprite(icon);
    }
  }
}

void UIModulePawnAttribute::DrawSkillCell(SkillCell& cell, const GearPtr& gear) {
  // Stored before the early return, so the cell's gear is current even if nothing can be drawn.
  cell.gear = gear;
  GameObject* root = cell.root.Get();
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (!root || !cell.filler || !sprites) return;
  const bool skillUnlocked = SkillFeatureUnlocked();
  // Only passives lock: without a hero, when the index reaches the hero's skill load, or while the
  // skill feature is closed. With a skill load of 1, cell 0 is open and cell 1 locked. The index
  // is compared only after the null test on the hero.
  cell.locked = cell.type == SkillType::Passive && (!mPawn || cell.index >= mPawn->skillLoad() || !skillUnlocked);
  ShowPart(cell.lockImage, cell.locked);
  Graphic* iconImage = nullptr;
  if (GameObject* icon = cell.icon.Get()) {
    // The icon may be either kind of image; the tooltip calls need just the Graphic.
    iconImage = icon->GetComponent<RawImage>();
    if (!iconImage) iconImage = icon->GetComponent<Image>();
  }
  // The old tooltip goes first, whatever the cell will show. A cell that is now empty or locked
  // would otherwise keep the tip of the skill before; only a filled ultra or trait registers a new
  // one below.
  if (iconImage) ExtensionFunctions::UnRegisterTooltips(iconImage, TooltipsType::ContentWithCaption);
  cell.filler->Refresh(gear, *sprites);
  const bool lockUltra = mPawn && mPawn->data() && mPawn->data()->mLockUltraSkill;
  // The row's ultra lock removes the switch button from the ultra and trait cells alike. A
  // passive's button depends on its own lock alone.
  ShowPart(cell.switchButton, !cell.locked && !(cell.type != SkillType::Passive && lockUltra));
  // Hidden by default; only the locked branch turns it on again, to carry the reason for the lock.
  ShowPart(cell.nameBg, false);
  // A locked cell takes the empty background even if the loadout has a skill in that place.
  if (!gear || cell.locked) {
    if (Image* bg = root->GetComponentAt<Image>("IconBg"))
      bg->SetSprite(sprites->GetSkillBG(1, cell.type != SkillType::Passive).value_or(std::string()));
    if (cell.locked) {
      ShowPart(cell.addButton, false);
      ShowPart(cell.nameBg, true);
      std::string text;
      // The text names what is lacking. With the feature open it is rarity: cell 0 asks for 6 and
      // cell 1 for 6 + 3 = 9, the same steps as in PassiveOffered, so the two formulas must change
      // together. With the feature closed it is the feature's own unlock tip.
      if (skillUnlocked)
        text = TextFormat::Format(Localization::Get("skill_locked_content"),
                                  Localization::Get(TextFormat::Format("pawn_filter_rarity_{0}", 6 + 3 * cell.index)));
      else text = UnlockableFeatureManager::GetUnlockTips(UnlockableFeature::Skill, 0);
      if (Text* label = cell.nameLabel.Get()) label->SetText(text);
    }
  } else {
    if (cell.type != SkillType::Passive && iconImage) {
      std::string caption = gear->name();
      // The ultra's caption also carries its charge requirement, shown as 0 when the gear has no
      // main ability. The trait's caption is the plain name.
      if (cell.type == SkillType::Ultra) {
        const auto ability = gear->mainAbility();
        caption = TextFormat::Format("{0}  <sub>{1}:{2}</sub>", caption, Localization::Get("ult_charge"),
                                     TextFormat::Format("{0:N0}", ability ? ability->mSuperChargeRequirement : 0));
      }
      if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(iconImage, TooltipsType::ContentWithCaption)) {
        tip->SetCaption(caption);
        tip->SetContent(PawnHelper::GetSkillDesc(gear));
        tip->SetVerticalOffset(tooltipsVerticalOffset);
      }
    }
  }
  // Runs for every cell, locked ones included; a null gear clears the number of the skill before.
  if (Text* level = cell.levelLabel.Get())
    level->SetText(gear ? TextFormat::Format("{0}", gear->level()) : std::string());
}

// ---- Gear window ------------------------------------------------------------------------

void UIModulePawnAttribute::FillGearWindow(const GearPtr& gear, GearType type, int32_t subType) {
  // The window's buttons act on these three fields, so they must match what is drawn below.
  mGearCell.gear = gear;
  mGearCell.type = type;
  mGearCell.subType = subType;
  if (Text* title = mGearCell.title.Get()) title->SetText(gear ? gear->name() : std::string());
  const int32_t rarity = gear ? gear->rarity() : 0;
  // The special part and the window height follow one threshold: rarity 3 hides the part and gives
  // 535, rarity 4 shows it and gives 670. Change both tests together. A null gear counts as rarity
  // 0 and gets the small window.
  ShowPart(mGearCell.attrSpecial, rarity > 3);
  if (GameObject* window = mGearCell.window.Get())
    if (RectTransform* rect = window->GetComponentAt<RectTransform>("Window"))
      rect->SetSizeDelta({rect->sizeDelta().x, rarity < 4 ? 535.0f : 670.0f});
  // Rows of the gear shown before are removed at once, so the filler below no longer finds them;
  // child 0 of each grid stays. Counting down keeps the remaining indexes right while the list
  // shrinks: with three children, 2 goes first and then 1.
  if (GameObject* content = mGearCell.content.Get())
    for (const char* grid : {"AttrNormal/AttributeGrid", "AttrSpecial/AttributeGrid2"})
      if (GameObject* g = content->Find(grid))
        for (int i = g->childCount() - 1; i >= 1; --i) Object::DestroyImmediate(g->GetChild(i));
  if (mGearCell.filler && runtimeSprites.Get()) {
    mGearCell.filler->SetLoadout(mLoadout);
    mGearCell.filler->Refresh(gear, *runtimeSprites.Get());
  }
  if (Text* label = mGearCell.gearTypeLabel.Get()) label->SetText(Localization::Get(GearTypeKey(type, subType)));
  // The bubble conditions carry the ids of this hero and gear as plain numbers, so they are set
  // again on each fill. An id of 0 means no hero. The reinforce bubble needs a gear to name and is
  // left alone without one.
  const int32_t pawnID = mPawn ? mPawn->id() : 0;
  if (GameObject* root = mGearCell.changeBubbleRoot.Get())
    BubbleManager::AddBubble(root, BubbleCondition::IsUpgradableGearSlotOnPawnInActiveTeam, pawnID,
                             static_cast<int32_t>(type), subType);
  if (GameObject* root = mGearCell.reinforceBubbleRoot.Get(); root && gear)
    BubbleManager::AddBubble(root, BubbleCondition::GearReinforceAvailable, pawnID, gear->id());
}

void UIModulePawnAttribute::CloseGearWindow() {
  GameObject* window = mGearCell.window.Get();
  if (!window) return;
  // The object is switched off only after the delay, because hiding it now would cut the
  // transition short. The callback holds a Ref and does nothing if the window is gone by then.
  if (Animator* animator = window->GetComponent<Animator>()) animator->SetTrigger("TransitionOut");
  const Ref<GameObject> held(window);
  TimerEvents::Add(kWindowHideDelay,
                   TimerEvents::Callback(this,
                                         [held] {
                                           if (GameObject* o = held.Get()) o->SetActive(false);
                                         }),
                   false);
}

void UIModulePawnAttribute::OnTapGearButton(int index) {
  const GearButton& slot = mGearButtons[static_cast<size_t>(index)];
  // An empty slot leaves the window's content alone, but the viewer screen opens either way, told
  // which slot was tapped: button 3 passes armour with sub type 2. Without a loadout its id goes
  // as 0.
  if (slot.gear) FillGearWindow(slot.gear, slot.type, slot.subType);
  // Remembered so that a later Refresh knows which slot an open window follows.
  mGearIndex = index;
  OpenPanelTarget("UISystemGearViewer", "GearViewer", mLoadout ? mLoadout->id() : 0, static_cast<int32_t>(slot.type),
                  slot.subType);
}

void UIModulePawnAttribute::OnTapSkillCell(SkillType type, int32_t index) {
  const int32_t loadoutID = mLoadout ? mLoadout->id() : 0;
  // Casting a null hero yields null, so mPawn can be read inside this branch. The Legion case
  // comes first, and the loadout's canChange is not asked there.
  if (dynamic_cast<const LegionWrapper::Pawn*>(mPawn.get())) {
    // A Legion loadout has no id of its own: the picker is named by its hero.
    OpenPanelTarget("UISystemLegionChangeSkill", "LegionChangeSkill", mPawn->id(), static_cast<int32_t>(type), index);
  } else if (mLoadout && mLoadout->canChange()) {
    OpenPanelTarget("UISystemChangeSkill", "ChangeSkill", loadoutID, static_cast<int32_t>(type), index);
  } else {
    PanelOkOnlyPopup("loadout_locked");
  }
}

void UIModulePawnAttribute::OnGearWindowReinforce() {
  // With no gear in the window the tap does nothing, as there is no id to pass on.
  if (mGearCell.gear) OpenPanelTarget("UISystemGearReinforce", "GearReinforce", mGearCell.gear->id());
}

void UIModulePawnAttribute::OnGearWindowRefine() {
  if (mGearCell.gear) OpenPanelTarget("UISystemGearRefine", "GearRefine", mGearCell.gear->id());
}

void UIModulePawnAttribute::OnGearWindowChange() {
  const int32_t loadoutID = mLoadout ? mLoadout->id() : 0;
  // In realm mode the loadout's lock is not asked, and the screen opens for the slot the window
  // was filled for.
  if (Wrapper::PlayerRoster::current().inRealmMode()) {
    OpenPanelTarget("UISystemGearViewer", "GearViewer", loadoutID, static_cast<int32_t>(mGearCell.type),
                    mGearCell.subType);
  } else if (!mLoadout || !mLoadout->canChange()) {
    PanelOkOnlyPopup("loadout_locked");
  } else {
    const GearPtr& gear = mGearCell.gear;
    // The gear's own type and sub type take precedence; the window's fields serve only when it
    // holds no gear.
    const GearType type = gear ? gear->type() : mGearCell.type;
    const int32_t subType = gear ? gear->subType() : mGearCell.subType;
    OpenPanelTarget("UISystemGearViewer", "GearViewer", loadoutID, static_cast<int32_t>(type), subType);
  }
}

void UIModulePawnAttribute::OnGearWindowUnequip() {
  // A copy of the pointer, not a reference to the field, so the piece outlives whatever the
  // removal and the refresh do to the window.
  const GearPtr gear = mGearCell.gear;
  if (!gear || !mLoadout) return;
  std::string explain;
  if (!mLoadout->CanUnequipGear(*gear, explain)) {
    // The refusal comes back as a localization key. An empty one means the tap is refused without
    // a popup.
    if (!explain.empty()) PanelOkOnlyPopup(explain.c_str());
    return;
  }
  // Removal comes before the host's refresh, so that the refresh sees the loadout without the
  // piece. The host screen may not exist, in which case nothing is redrawn from here.
  mLoadout->RemoveGear(gear->id());
  CloseGearWindow();
  if (UISystemPawn* host = UISystem::Get<UISystemPawn>()) host->RefreshAll();
}

void UIModulePawnAttribute::OnetimeUnwear() {
  if (!mLoadout) return;
  // Pieces are collected first and removed in a second pass, since removing one inside the first
  // loop could change the list being walked. The vector's shared pointers also keep each piece
  // alive until its id has been read.
  std::vector<GearPtr> off;
  for (const GearPtr& gear : mLoadout->gears()) {
    if (!gear || !gear->data()) continue;
    // Takes the weapon, if it is one the panel shows, and all armour; skills stay in the loadout.
    if ((gear->type() == GearType::Weapon && ShowsWeapon(*gear)) || gear->type() == GearType::Armor)
      off.push_back(gear);
  }
  for (const GearPtr& gear : off) {
    std::string explain;
    // A piece that may not come off is passed over silently and the rest still go. The panel is
    // then redrawn once, after the last removal.
    if (mLoadout->CanUnequipGear(*gear, explain)) mLoadout->RemoveGear(gear->id());
  }
  Refresh();
}

// ---- Life -------------------------------------------------------------------------------

void UIModulePawnAttribute::TransitionIn() { gameObject().SetActive(true); }
// Hiding only clears the active flag, so the bindings, hero and loadout are still there for the
// next TransitionIn.
void UIModulePawnAttribute::TransitionOut() { gameObject().SetActive(false); }
void UIModulePawnAttribute::ShouldSetWindowInactive() { gameObject().SetActive(false); }
