/*
 * Shows the piece in one loadout slot beside a candidate picked from a list, and lets the player
 * swap, remove or improve it. Init finds the scene nodes and binds the buttons; PostInit sets up
 * the list's mask, order and callback and draws for the first time. The handlers change
 * mCurrentGear, mAlternativeGear or mDisplayLoadout first and call the refresh methods after,
 * since those draw from these fields alone. Either piece may be null, which shows the empty label
 * in its panel.
 */
#include "gear/UISystemGearViewer.h"

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "gear/UISystemGearReinforce.h"
#include "gear/UISystemGearUpgrade.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "ui/framework/BubbleManager.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// An empty slot rates 0, so a candidate with a positive rating counts as better than wearing
// nothing.
float RatingOf(const UISystemGearViewer::GearPtr& gear) {
  return gear ? PowerRatingHelper::GetPowerRatingOf(gear.get(), true) : 0.0f;
}

}  // namespace

UISystemGearViewer::UISystemGearViewer() = default;
// Defaulted here because the header only forward-declares UIInfoFiller::Gear, and the two
// unique_ptr fillers need its full type to be destroyed.
UISystemGearViewer::~UISystemGearViewer() = default;

void UISystemGearViewer::Register() {
  auto r = ComponentRegistry::Register<UISystemGearViewer>("UISystemGearViewer");
  UISystem::AddProperties(r).Property("runtimeSprites", &UISystemGearViewer::runtimeSprites);
  RegisterSlotShow("UISystemGearViewer", &Show);
}

void UISystemGearViewer::Init() {
  GameObject& root = gameObject();
  InitSlot();
  mGearList = Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("Window/GearListing"));
  mCurrentPanel = Ref<GameObject>(root.Find("Window/CurrentGear"));
  mAlternativePanel = Ref<GameObject>(root.Find("Window/AlternativeGear"));
  if (GameObject* c = root.Find("Window/CurrentGear/GearInfoContainer"))
    mCurrentFiller = std::make_unique<UIInfoFiller::Gear>(c, false);
  if (GameObject* c = root.Find("Window/AlternativeGear/GearInfoContainer"))
    mAlternativeFiller = std::make_unique<UIInfoFiller::Gear>(c, false);
  mButtonTakeOff =
      GearScreens::Bind(root, "Window/ButtonLayout/ButtonTakeOff", this, [this] { OnButtonRemoveCurrentGear(); });
  // The rarity is tested again at the tap, from the piece current at that moment: with rarity 4
  // against kRefinableRarity 5 nothing opens.
  mButtonRefine = GearScreens::Bind(root, "Window/ButtonLayout/ButtonRefine", this, [this] {
    if (mCurrentGear && mCurrentGear->rarity() >= kRefinableRarity) UISystemGearUpgrade::Show(mCurrentGear->id());
  });
  mButtonUpgrade = GearScreens::Bind(root, "Window/ButtonLayout/ButtonUpgrade", this, [this] {
    if (mCurrentGear) UISystemGearReinforce::Show(mCurrentGear->id());
  });
  mButtonAlter =
      GearScreens::Bind(root, "Window/ButtonLayout/ButtonAlter", this, [this] { OnButtonEquipSelectGear(); });
  // Shared by the close button and the background. The closing() test keeps a second tap during
  // the linger from starting another close.
  auto close = [this] {
    if (!closing()) Close(kCloseLinger);
  };
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, close);
  (void)GearScreens::Bind(root, "Background", this, close);
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonTakeOff/Label", "pawn_gear_remove");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonRefine/Label", "pawn_gear_refine");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonUpgrade/Label", "pawn_gear_reinforce");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonAlter/Label", "pawn_gear_exchange");
  GearScreens::SetLabel(root, "Window/CurrentGear/EmptyLabel", "gear_nothing");
  GearScreens::SetLabel(root, "Window/AlternativeGear/EmptyLabel", "gear_viewer_pick");
}

void UISystemGearViewer::PostInit() {
  // The weapon mask and the bubble below dereference mPawn, so without a hero the setup ends
  // before them and before the first refresh.
  if (!mPawn) {
    Log::Error("UISystemGearViewer: the loadout has no hero");
    return;
  }
  // One bit stands for one subtype: subtype 3 gives 1 << 3 = 8. Weapons take a mask built from the
  // hero instead of a single bit. The & 31 keeps the shift count within 0 to 31.
  mCurrentSubTypeFilter = mDisplayGearType == GearType::Weapon ? WeaponTypeMask(*mPawn) : 1 << (mDisplaySubType & 31);
  if (Button* upgrade = mButtonUpgrade.Get())
    if (GameObject* bubble = upgrade->gameObject().Find("BubbleRoot"))
      BubbleManager::AddBubble(bubble, BubbleCondition::GearReinforceAvailable, mPawn->id(),
                               mCurrentGear ? mCurrentGear->id() : 0);
  // Order and callback are set before RefreshAll, so the first fill already uses them.
  if (UIModuleGearListing* list = mGearList.Get()) {
    list->SetSortComparer([](const GearPtr& a, const GearPtr& b) { return GearHelper::GearComparer(*a, *b); });
    list->SetSelectEntryCallback([this](const GearPtr& gear) { OnSelectPreviewGear(gear); });
  }
  RefreshAll();
}

void UISystemGearViewer::RefreshAll() {
  RefreshPanel(mCurrentPanel.Get(), mCurrentFiller.get(), mCurrentGear);
  RefreshAlternative();
  RefreshList();
  RefreshButtons();
}

void UISystemGearViewer::RefreshPanel(GameObject* panel, UIInfoFiller::Gear* filler, const GearPtr& gear) {
  if (!panel) return;
  GameObject* container = panel->Find("GearInfoContainer");
  if (container) container->SetActive(gear != nullptr);
  if (GameObject* empty = panel->Find("EmptyLabel")) empty->SetActive(gear == nullptr);
  // The container and the empty label are switched before this return, so a panel whose piece has
  // gone still changes to its empty look.
  if (!gear) return;
  if (filler)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
      filler->SetLoadout(mDisplayLoadout);
      filler->Refresh(gear, *sprites);
    }
  if (GameObject* title = container ? container->Find("AttributeTitle2") : nullptr)
    title->SetActive(gear->numRolledAbilities() > 0);
}

void UISystemGearViewer::RefreshAlternative() {
  GameObject* panel = mAlternativePanel.Get();
  RefreshPanel(panel, mAlternativeFiller.get(), mAlternativeGear);
  if (!panel || !mAlternativeGear) return;
  // One of the two marks is lit, never both. Up needs a strictly higher rating: 120 against 100
  // lights up, 100 against 100 lights down.
  const bool up = RatingOf(mAlternativeGear) > RatingOf(mCurrentGear);
  if (GameObject* icon = panel->Find("GearInfoContainer/RatingBg/IconUp")) icon->SetActive(up);
  if (GameObject* icon = panel->Find("GearInfoContainer/RatingBg/IconDown")) icon->SetActive(!up);
}

void UISystemGearViewer::RefreshButtons() {
  if (Button* b = mButtonRefine.Get())
    b->gameObject().SetActive(mCurrentGear && mCurrentGear->rarity() >= kRefinableRarity);
  if (Button* b = mButtonTakeOff.Get()) b->gameObject().SetActive(mCurrentGear != nullptr);
  if (Button* b = mButtonUpgrade.Get()) b->gameObject().SetActive(mCurrentGear != nullptr);
  if (Button* b = mButtonAlter.Get()) b->gameObject().SetActive(mAlternativeGear != nullptr);
}

void UISystemGearViewer::RefreshList() {
  if (UIModuleGearListing* list = mGearList.Get())
    list->Refresh([this](const GearPtr& gear) { return GearFilter(gear); }, true);
}

// Redraws the candidate's panel and the buttons, as the alter button depends on the pick; the
// current panel and the list stay as they are.
void UISystemGearViewer::OnSelectPreviewGear(const GearPtr& gear) {
  mAlternativeGear = gear;
  RefreshAlternative();
  RefreshButtons();
}

void UISystemGearViewer::OnButtonEquipSelectGear() {
  if (!mAlternativeGear) return;
  // Ids are compared rather than pointers, so another object for the piece already worn is also
  // turned away.
  if (mCurrentGear && mAlternativeGear->id() == mCurrentGear->id()) return;
  EquipGear(mAlternativeGear);
  // Dropped before the refresh, so the alternative panel empties and the alter button hides.
  mAlternativeGear = nullptr;
  RefreshAll();
}

void UISystemGearViewer::OnButtonRemoveCurrentGear() {
  if (RemoveCurrentGear()) RefreshAll();
}

void UISystemGearViewer::OnGearInfoChanged(int32_t gearID) {
  if (!mCurrentGear || gearID != mCurrentGear->id() || !mDisplayLoadout) return;
  // The loadout is fetched again before ReadSlot and the redraw; when the lookup gives nothing,
  // the one already held stays in use.
  if (auto loadout = LocalPlayer::GetLoadout(mDisplayLoadout->id())) mDisplayLoadout = loadout;
  ReadSlot();
  RefreshAll();
}
