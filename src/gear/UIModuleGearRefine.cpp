/*
 * Lets the player reroll the rolled abilities of one piece of gear, keeping the ticked ones, and
 * then accept or reject the result. RefreshAll takes the piece and makes a working copy,
 * mStoredGear; the attribute rows draw from that copy, while ids, rarity and requests come from
 * mGear. A request changes nothing on the panel by itself: HandleGearRefine writes the proposal to
 * the copy and raises mHasUnfinishedRefine, and HandleGearRefineDecision clears the flag and, if
 * the panel is in view, rebuilds from mGear. Ticks feed RefreshPrices, whose result mRefinable
 * gates both refine buttons.
 */
#include "gear/UIModuleGearRefine.h"

#include <algorithm>
#include <array>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "gear/UISystemGearAttributeViewer.h"
#include "model/AccountInfo.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/GearRefineTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The clamp keeps the row count within the fixed flag array that a request sends. Gear without a
// table row has 0 slots and is shown as not refinable.
int32_t RolledSlots(const Wrapper::Gear& gear) {
  const auto& row = gear.data();
  return row ? std::clamp(row->mNumRolledAbilitiesForGearRefine, 0, Defines::MaxRolledAbilitiesPerGear) : 0;
}

// A price row the refine does not use (a listed price of 0) is hidden; a free refine's rows
// stay, reading 0.
void SetPriceRow(Text* label, bool used, const std::string& text) {
  if (!label) return;
  label->gameObject().SetActive(used);
  label->SetText(text);
}

}  // namespace

// ---- AttributeEntry ---------------------------------------------------------------------

UIModuleGearRefine::AttributeEntry::AttributeEntry(GameObject& root, UIModuleGearRefine& owner, int32_t index)
    : mRoot(&root), mOwner(&owner), mIndex(index) {
  mDescLabel = Ref<Text>(root.GetComponentAt<Text>("Desc"));
  mPreserveToggle = Ref<Toggle>(root.GetComponentAt<Toggle>("Toggle"));
  mToggleHighlightFrame = Ref<GameObject>(root.Find("Toggle/Bright"));
  mCanvasGroup = Ref<CanvasGroup>(root.GetOrAddComponent<CanvasGroup>());
  if (Toggle* toggle = mPreserveToggle.Get()) {
    // The tick is cleared quietly and before the listener is added, so building a row does not
    // trigger a price refresh.
    toggle->SetIsOnWithoutNotify(false);
    // The callback holds this entry's address. The panel keeps entries behind unique_ptr, so the
    // address stays valid when the vector grows.
    toggle->onValueChanged().AddListener(Ref<Object>(&root), [this](bool on) { OnToggle(on); });
  }
  if (GameObject* bright = mToggleHighlightFrame.Get()) bright->SetActive(false);
}

GameObject* UIModuleGearRefine::AttributeEntry::root() const { return mRoot.Get(); }
Toggle* UIModuleGearRefine::AttributeEntry::toggle() const { return mPreserveToggle.Get(); }

bool UIModuleGearRefine::AttributeEntry::preserved() const {
  const Toggle* toggle = mPreserveToggle.Get();
  return toggle && toggle->isOn();
}

// Redraws the row for the ability at mIndex. A tick on a filled row is left alone, so a further
// refine starts with the same abilities preserved; an empty row loses its tick and cannot be
// ticked.
void UIModuleGearRefine::AttributeEntry::Refresh(const Wrapper::Gear& gear) {
  const auto& ability = gear.abilities()[static_cast<std::size_t>(mIndex)];
  mHasAbility = ability != nullptr;
  Toggle* toggle = mPreserveToggle.Get();
  if (!ability) {
    if (Text* label = mDescLabel.Get()) label->SetText(Localization::Get("empty_gear_refine_attr"));
    if (toggle) {
      toggle->SetIsOnWithoutNotify(false);
      toggle->SetInteractable(false);
    }
    mFactionMet = true;
  } else {
    if (Text* label = mDescLabel.Get())
      label->SetText(GearHelper::GetAbilityDescString(gear, mIndex, true).value_or(""));
    if (toggle) toggle->SetInteractable(true);
    const auto wearer = gear.equipPawn();
    const int32_t faction = wearer ? wearer->faction() : 0;
    // A faction of 0 on either side matches. A wearer of faction 2 with an ability requiring 3 is
    // a mismatch, while the same ability on unworn gear is not, since the wearer's faction is then
    // taken as 0.
    mFactionMet = faction == 0 || ability->mRequiredFaction == 0 || faction == ability->mRequiredFaction;
    // Only dims the row; a row dimmed earlier gets its full alpha back in FadeUnmetFactions.
    if (!mFactionMet)
      if (CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(kMismatchAlpha);
  }
  if (GameObject* bright = mToggleHighlightFrame.Get()) bright->SetActive(preserved() && mHasAbility);
}

void UIModuleGearRefine::AttributeEntry::OnToggle(bool on) {
  if (GameObject* bright = mToggleHighlightFrame.Get()) bright->SetActive(on && mHasAbility);
  // The price depends on how many rows are ticked, so each change reprices the refine.
  mOwner->RefreshPrices();
}

// ---- The panel --------------------------------------------------------------------------

UIModuleGearRefine::UIModuleGearRefine() = default;
UIModuleGearRefine::~UIModuleGearRefine() = default;

void UIModuleGearRefine::Register() {
  using M = UIModuleGearRefine;
  auto r = ComponentRegistry::Register<M>("UIModuleGearRefine");
  UIModule::AddProperties(r).Property("runtimeSprites", &M::runtimeSprites).Property("refineSfx", &M::refineSfx);
}

bool UIModuleGearRefine::FreeRefineAvailable() {
  return LocalVip::IsPrivilegeUseable(VipPrivilegeType::GearRefineFreeTimes, ServerReplication::dayOfService(), 0);
}

void UIModuleGearRefine::Init() {
  // The host's Init, TransitionIn and RefreshAll each call this. Without the guard the buttons and
  // the server messages would be bound again each time.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  if (GameObject* card = root.Find("Current")) mFiller = std::make_unique<UIInfoFiller::Gear>(card, true);
  mRefinableRoot = Ref<GameObject>(root.Find("Refinable"));
  mNotRefinable = Ref<GameObject>(root.Find("NotRefinable"));
  mAttributesRoot = Ref<GameObject>(root.Find("Refinable/Attributes"));
  mAttributeTemplate = Ref<GameObject>(root.Find("Refinable/Attributes/Template"));
  // The template stays hidden and serves only as the source that RefreshAttributes copies.
  if (GameObject* t = mAttributeTemplate.Get()) t->SetActive(false);
  for (int j = 0; j < 2; ++j)
    mStockMoney[j] = Ref<Text>(root.GetComponentAt<Text>("Refinable/" + TextFormat::Format("InStock/Money{0}", j)));
  mStockOre = Ref<Text>(root.GetComponentAt<Text>("Refinable/" + TextFormat::Format("InStock/Ore{0}", 0)));
  mButtonRefine = GearScreens::Bind(root, "Refinable/ButtonRefine", this, [this] { OnButtonRefine(); });
  (void)GearScreens::Bind(root, "Refinable/ButtonView", this, [this] { OnButtonViewAttributes(); });
  mPostRefineButtons = Ref<GameObject>(root.Find("Refinable/PostRefineButtons"));
  mButtonAgain =
      GearScreens::Bind(root, "Refinable/PostRefineButtons/ButtonAgain", this, [this] { OnButtonRefineAgain(); });
  (void)GearScreens::Bind(root, "Refinable/PostRefineButtons/ButtonRevert", this, [this] { OnButtonRevert(); });
  (void)GearScreens::Bind(root, "Refinable/PostRefineButtons/ButtonConfirm", this, [this] { OnButtonConfirm(); });
  GearScreens::SetLabel(root, "Refinable/ButtonRefine/Label", "gear_refine_button");
  GearScreens::SetLabel(root, "Refinable/ButtonView/Label", "gear_refine_view");
  GearScreens::SetLabel(root, "Refinable/PostRefineButtons/ButtonAgain/Label", "gear_refine_again");
  GearScreens::SetLabel(root, "Refinable/PostRefineButtons/ButtonRevert/Label", "gear_refine_revert");
  GearScreens::SetLabel(root, "Refinable/PostRefineButtons/ButtonConfirm/Label", "gear_refine_confirm");
  GearScreens::SetLabel(root, "NotRefinable/Label", "gear_refine_not_refinable");
  GearScreens::SetLabel(root, "Refinable/Caption", "gear_refine_caption");
  GearScreens::SetLabel(root, "Refinable/PreserveCaption", "gear_refine_preserve_caption");
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  // Subscribed once here and not on each activation, so replies can arrive while the panel is
  // inactive; the decision handler allows for that.
  world.Subscribe(PlayerMessage::GearRefine, this, &UIModuleGearRefine::HandleGearRefine);
  world.Subscribe(PlayerMessage::GearRefineDecision, this, &UIModuleGearRefine::HandleGearRefineDecision);
}

void UIModuleGearRefine::RefreshAll(const GearPtr& gear) {
  Init();
  mGear = gear;
  // Null clears mGear, which stops pricing and requests, but leaves the last display in place.
  if (!gear) return;
  if (mFiller)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mFiller->Refresh(gear, *sprites);
  const bool refinable = RolledSlots(*gear) >= 1;
  if (GameObject* o = mRefinableRoot.Get()) o->SetActive(refinable);
  if (GameObject* o = mNotRefinable.Get()) o->SetActive(!refinable);
  if (!refinable) return;
  // A separate object, so a proposal can be shown without altering mGear. Making it anew also
  // drops a proposal written to the former copy.
  mStoredGear = std::make_shared<Wrapper::Gear>(*gear, gear->level(), gear->quality());
  // Must come before RefreshPrices: on the first call this creates the rows it counts, and with 0
  // rows the refine buttons would be disabled.
  RefreshAttributes(*mStoredGear);
  RefreshPrices();
  ShowPostRefine(false);
}

void UIModuleGearRefine::RefreshAttributes(const Wrapper::Gear& gear) {
  const int32_t slots = RolledSlots(gear);
  // Rows are created on the first call only and reused afterwards. Row 0 shows the ability at
  // index kTableAbilities, row 1 the next one, so the abilities before that index are not offered
  // for refining.
  if (mAttributeEntries.empty())
    if (const GameObject* source = mAttributeTemplate.Get())
      for (int32_t i = 0; i < slots; ++i)
        if (GameObject* copy = Instantiate(*source, mAttributesRoot.Get())) {
          copy->SetActive(true);
          mAttributeEntries.push_back(
              std::make_unique<AttributeEntry>(*copy, *this, Wrapper::Gear::kTableAbilities + i));
        }
  for (const auto& entry : mAttributeEntries) entry->Refresh(gear);
  // Stops a fade still waiting from the previous refresh, so that only the latest one runs.
  StopRoutine(mFactionFade);
  mFactionFade = StartRoutine(FadeUnmetFactions());
}

// Sets the alpha of each row after the delay, both ways: rows whose faction is met return to 1 and
// the others stay dimmed.
Routine UIModuleGearRefine::FadeUnmetFactions() {
  co_await WaitSeconds(kFactionFadeDelay);
  for (const auto& entry : mAttributeEntries)
    if (GameObject* root = entry->root())
      if (CanvasGroup* group = root->GetComponent<CanvasGroup>())
        group->SetAlpha(entry->factionMet() ? 1.0f : kMismatchAlpha);
}

// Prices a refine by the gear's rarity and the number of ticked rows, and decides whether the
// player can pay. With 4 rows and 3 ticked it looks up the price for 3 preserved; with all 4
// ticked nothing is left to roll, so the price texts stay as they were and the buttons are
// disabled.
void UIModuleGearRefine::RefreshPrices() {
  if (!mGear) return;
  const int32_t preserved = static_cast<int32_t>(
      std::count_if(mAttributeEntries.begin(), mAttributeEntries.end(), [](const auto& e) { return e->preserved(); }));
  const int32_t slots = static_cast<int32_t>(mAttributeEntries.size());
  mRefinable = false;
  if (preserved < slots) {
    const bool free = FreeRefineAvailable();
    const auto price = GearRefineTable::Get(mGear->rarity(), preserved);
    const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
    // A missing price row rules the refine out, even a free one.
    bool covered = price != nullptr;
    for (std::size_t j = 0; j < 2; ++j) {
      const int64_t cost = free || !price ? 0 : price->mMoneyPrice[j];
      const int64_t held = account ? account->mMoney[j] : 0;
      // Each currency must suffice. Holding 500 against 300 of the first money keeps this true,
      // but 10 against 20 of the second makes it false, and neither later amounts nor the ore can
      // restore it.
      covered = covered && held >= cost;
      SetPriceRow(mStockMoney[j].Get(), free || !price || price->mMoneyPrice[j] != 0,
                  TextFormat::Format("<sprite name=\"money_{0}\"> {1}", j,
                                     UIHelper::HeldOverCost(held, cost, StringHelper::ShortHandDigit(held, "N0"),
                                                            StringHelper::ShortHandDigit(cost, "N0"))));
    }
    const int64_t ore = free || !price ? 0 : price->mOrePrice[0];
    const int64_t oreHeld = account ? account->mOres[0] : 0;
    covered = covered && oreHeld >= ore;
    SetPriceRow(mStockOre.Get(), free || !price || price->mOrePrice[0] != 0,
                TextFormat::Format("<sprite name=\"ore_{0}\"> {1}", 0,
                                   UIHelper::HeldOverCost(oreHeld, ore, std::to_string(oreHeld), std::to_string(ore))));
    mRefinable = covered;
  }
  // Both buttons take the same state, since ShowPostRefine may swap one for the other without
  // repricing.
  for (Button* b : {mButtonRefine.Get(), mButtonAgain.Get()})
    if (b) ExtensionFunctions::SetInteractable(b, mRefinable);
}

void UIModuleGearRefine::ShowPostRefine(bool proposal) {
  if (GameObject* o = mPostRefineButtons.Get()) o->SetActive(proposal);
  if (Button* b = mButtonRefine.Get()) b->gameObject().SetActive(!proposal);
}

void UIModuleGearRefine::OnButtonRefine() { AskThenRequest(false); }
void UIModuleGearRefine::OnButtonRefineAgain() { AskThenRequest(true); }

// Relies on mRefinable from the last RefreshPrices. A free refine is confirmed first and is sent
// only on a yes; a paid one is sent straight away.
void UIModuleGearRefine::AskThenRequest(bool useStoredResult) {
  if (!mRefinable || !mStoredGear) return;
  if (FreeRefineAvailable()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("vip_gear_refine_confirm"))) {
      box->SetButtonLayout(2);
      // useStoredResult is captured by value because the answer arrives after this call has
      // returned.
      box->OnDecision.AddListener(Ref<Object>(this), [this, useStoredResult](bool ok) {
        if (ok) RequestGearRefine(useStoredResult);
      });
    }
    return;
  }
  RequestGearRefine(useStoredResult);
}

// Sends one preserve flag for each slot, in row order. Three rows with the second ticked give
// false, true, false, and slots without a row stay false. The panel waits for HandleGearRefine to
// show the outcome.
void UIModuleGearRefine::RequestGearRefine(bool useStoredResult) {
  if (!mGear) return;
  std::array<bool, Defines::MaxRolledAbilitiesPerGear> flags{};
  for (std::size_t i = 0; i < mAttributeEntries.size() && i < flags.size(); ++i)
    flags[i] = mAttributeEntries[i]->preserved();
  ServerRequest::GearRefine(mGear->id(), flags, useStoredResult);
  PlayMenuSound(menuSounds.get(), static_cast<MenuSoundCollection::Type>(refineSfx), 1.0f);
}

void UIModuleGearRefine::OnButtonConfirm() {
  // Nothing changes locally yet; the panel leaves the proposal state when HandleGearRefineDecision
  // runs.
  if (mGear) ServerRequest::GearRefineDecision(mGear->id(), true);
}

void UIModuleGearRefine::OnButtonRevert() {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("gear_refine_discard_confirm"))) {
    box->SetButtonLayout(2);
    box->OnDecision.AddListener(Ref<Object>(this), [this](bool ok) {
      // The gear is checked again here, since the panel may have been refreshed with null while
      // the box was open.
      if (ok && mGear) ServerRequest::GearRefineDecision(mGear->id(), false);
    });
  }
}

// Rejects the proposal without asking, as the host has already had the player's consent. The flag
// stays set until the server's reply clears it.
void UIModuleGearRefine::GiveUp() {
  if (mHasUnfinishedRefine && mGear) ServerRequest::GearRefineDecision(mGear->id(), false);
}

void UIModuleGearRefine::OnButtonViewAttributes() {
  if (mGear) UISystemGearAttributeViewer::Show(mGear->kind());
}

// One GearInstance: the proposed roll, put on the stored copy only.
void UIModuleGearRefine::HandleGearRefine(NetReader& reader) {
  DataStructure::GearInstance record;
  record.Read(reader);
  // A reply for a piece other than the one on the panel is dropped.
  if (!mStoredGear || record.mID != mStoredGear->id()) return;
  mStoredGear->UpdateValue(record);
  // Held amounts and the free use may have changed since the last pricing, so the cost of another
  // try is worked out again.
  RefreshPrices();
  RefreshAttributes(*mStoredGear);
  if (GameObject* attributes = mAttributesRoot.Get())
    if (Animator* animator = attributes->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  ShowPostRefine(true);
  mHasUnfinishedRefine = true;
}

// i32 gear id; the rest is not read: the kept roll came with the server's gear update.
void UIModuleGearRefine::HandleGearRefineDecision(NetReader& reader) {
  const int32_t gearID = reader.ReadI32();
  if (!mGear || gearID != mGear->id()) return;
  // A hidden panel is not redrawn; the host calls RefreshAll when it brings the refine tab back.
  if (gameObject().activeInHierarchy()) RefreshAll(mGear);
  // Cleared even when the panel is hidden, which is the usual case after GiveUp on a tab change.
  // Otherwise the host would keep asking about a proposal already decided.
  mHasUnfinishedRefine = false;
  GearScreens::RefreshGearInfoOnOtherUI(gearID);
}
