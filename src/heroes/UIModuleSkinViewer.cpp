/*
 * Lets the player browse the skins of one hero, wear an owned one, or make one from shards.
 * SetPawn collects the skin kinds and only marks the list as out of date; Refresh then redraws
 * everything from the selected kind, where 0 stands for the default look. Ownership and shard
 * amounts are read from LocalPlayer at each redraw, so after a purchase or exchange a Refresh is
 * enough. The 3D model is shown by a timer that Tick advances, and screens opening or closing
 * above the viewer stop or restart that timer.
 */
#include "heroes/UIModuleSkinViewer.h"

#include <functional>
#include <utility>

#include "battle/presentation/DialoguePortrait.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "heroes/SkinAbilityLines.h"
#include "heroes/UISystemPawn.h"
#include "heroes/UISystemSkinShowcase.h"
#include "heroes/UISystemSkinshop.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "model/ShardInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"

namespace {

// A component is shown or hidden through the object it sits on; an empty reference is ignored, so
// callers need not test for optional children.
template <class T>
void ShowSkinPart(const Ref<T>& part, bool shown) {
  if (T* p = part.Get()) {
    if constexpr (std::is_same_v<T, GameObject>) p->SetActive(shown);
    else p->gameObject().SetActive(shown);
  }
}
void SetSkinLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

void ShowSkinOkPopup(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// Returns the first matching stack, as a pointer into the player's own shard list. Use it at once
// and do not keep it across a server reply.
const DataStructure::ShardInstance* SkinShardStackOf(int32_t skinKind) {
  for (const DataStructure::ShardInstance& shard : LocalPlayer::shards())
    if (shard.mType == MerchType::SkinShard && shard.mKind == skinKind) return &shard;
  return nullptr;
}

}  // namespace

void UIModuleSkinViewer::Register() {
  auto r = ComponentRegistry::Register<UIModuleSkinViewer>("UIModuleSkinViewer");
  UIModule::AddProperties(r);
}

// The highest quality wins and a tie keeps the copy found first: with qualities 2, 5 and 5 the
// first 5 is returned. Kind 0 is the default look, which has no gear.
UIModuleSkinViewer::GearPtr UIModuleSkinViewer::OwnedSkin(int32_t skinKind) {
  if (skinKind == 0) return nullptr;
  GearPtr best;
  for (const GearPtr& gear : LocalPlayer::gears())
    if (gear && gear->kind() == skinKind && (!best || gear->quality() > best->quality())) best = gear;
  return best;
}

int32_t UIModuleSkinViewer::ShardAmount(int32_t skinKind) {
  const DataStructure::ShardInstance* stack = SkinShardStackOf(skinKind);
  return stack ? stack->mAmount : 0;
}

DialoguePortrait* UIModuleSkinViewer::modelPortrait() const { return mModelPortrait.Get(); }

// ---- Children ---------------------------------------------------------------------------

void UIModuleSkinViewer::Init() { ReadChildren(); }

void UIModuleSkinViewer::ReadChildren() {
  if (mInitialized) return;
  // Set before the window test, so a missing window is reported once and later calls leave the
  // references empty.
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  GameObject* window = root.Find("Window");
  mWindow = Ref<GameObject>(window);
  if (!window) {
    Log::Error("UIModuleSkinViewer: no Window under {0}", root.name());
    return;
  }
  mPortraitRig = Ref<GameObject>(window->Find("ModelSection/PortraitRig"));
  mModelPortrait = Ref<DialoguePortrait>(
      DialoguePortrait::Create(mPortraitRig.Get(), DialoguePortrait::Location::BarrackSkinDisplay, "", false));
  // The model starts hidden; the timer in Tick is what makes it visible.
  if (DialoguePortrait* model = mModelPortrait.Get()) model->SetVisible(false);
  mTitle = Ref<Text>(window->GetComponentAt<Text>("Content/DescSection/Title"));
  mDetail = Ref<Text>(window->GetComponentAt<Text>("Content/DescSection/Detail"));
  mAttributes = Ref<GameObject>(window->Find("Content/BottomSection/Attributes"));
  mAttributeTemplate = Ref<GameObject>(window->Find("Content/BottomSection/Attributes/Template"));
  // Templates stay in the hierarchy but hidden; the list copies the slot template and activates
  // each copy.
  ShowSkinPart(mAttributeTemplate, false);
  mScroll = Ref<ScrollRect>(window->GetComponentAt<ScrollRect>("Content/BottomSection/Scroll"));
  mLayout = Ref<GameObject>(window->Find("Content/BottomSection/Scroll/Viewport/Layout"));
  mSlotTemplate = Ref<GameObject>(window->Find("Content/BottomSection/Scroll/Viewport/Layout/Template"));
  ShowSkinPart(mSlotTemplate, false);

  // Subscribed once, under the guard above, and not dropped when the viewer closes. That is why
  // the two screen handlers test mActive before touching the model.
  Events::Subscribe(EventEnum::UISystemStart, this, &UIModuleSkinViewer::HandleUISystemStart);
  Events::Subscribe(EventEnum::UISystemEnd, this, &UIModuleSkinViewer::HandleUISystemEnd);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ShardExchange, this,
                                                   &UIModuleSkinViewer::HandleShardExchange);

  auto bind = [this, window](const char* path, void (UIModuleSkinViewer::*handler)()) {
    return Ref<Button>(ButtonBinding::Bind(*this, window, path, handler, "UIModuleSkinViewer"));
  };
  mButtonLoad = bind("ButtonLayout/ButtonLoad", &UIModuleSkinViewer::OnButtonLoad);
  mButtonMerge = bind("ButtonLayout/ButtonMerge", &UIModuleSkinViewer::OnButtonMerge);
  mButtonReinforce = bind("ButtonLayout/ButtonReinforce", &UIModuleSkinViewer::OnButtonReinforce);
  mButtonClose = bind("ButtonLayout/ButtonClose", &UIModuleSkinViewer::OnButtonClose);
  (void)bind("ButtonLayout/ButtonShop", &UIModuleSkinViewer::OnButtonShop);

  auto label = [window](const char* path, const char* key) {
    if (Text* text = window->GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("ButtonLayout/ButtonLoad/Label", "skin_button_load");
  label("ButtonLayout/ButtonMerge/Label", "skin_button_merge");
  label("ButtonLayout/ButtonReinforce/Label", "skin_button_reinforce");
  label("ButtonLayout/ButtonClose/Label", "skin_button_close");
  label("ButtonLayout/ButtonShop/Label", "skin_button_shop");
  label("GuideBanner/Label", "skin_viewer_title");
}

// ---- Hero and selection -----------------------------------------------------------------

void UIModuleSkinViewer::SetPortrait(UIModulePawnPagePortrait* portrait) {
  mPortrait = Ref<UIModulePawnPagePortrait>(portrait);
}

UIModuleSkinViewer::GearPtr UIModuleSkinViewer::WornSkin() const { return mLoadout ? mLoadout->skin() : nullptr; }

// Stores the hero and lists the skins whose row has the hero's kind as its sub type. Nothing is
// redrawn here, so a Refresh must follow. Without a hero the list is empty, though the default
// slot is still built.
void UIModuleSkinViewer::SetPawn(const PawnPtr& pawn, const LoadoutPtr& loadout) {
  mPawn = pawn;
  mLoadout = loadout;
  mSkinList.clear();
  if (pawn)
    for (const auto& [kind, row] : GearTable::GetAllSkin())
      if (row && row->mSubType == pawn->kind()) mSkinList.push_back(kind);
  mSkinListDirty = true;
  const GearPtr worn = WornSkin();
  // Browsing starts at the worn skin, or at the default look when none is worn.
  mCurrentSkin = worn ? worn->kind() : 0;
}

void UIModuleSkinViewer::DisplaySkin(int32_t skinKind, int32_t direction) {
  (void)direction;
  mCurrentSkin = skinKind;
  Refresh();
}

void UIModuleSkinViewer::SelectSlot(int32_t skinKind) {
  // Tapping the selected slot again costs no redraw; DisplaySkin has no such test and refreshes
  // even for the same kind.
  if (skinKind == mCurrentSkin) return;
  mCurrentSkin = skinKind;
  Refresh();
}

// ---- Refresh ----------------------------------------------------------------------------

void UIModuleSkinViewer::Refresh() {
  ReadChildren();
  // Must come first: the attributes and buttons below read this owned copy, and a stale one would
  // offer the wrong actions for a newly selected skin.
  mCurrentPlayerSkin = OwnedSkin(mCurrentSkin);
  const std::shared_ptr<GearTable::Data> skinRow = mCurrentSkin != 0 ? GearTable::Get(mCurrentSkin) : nullptr;
  const std::shared_ptr<PawnTable::Data> pawnRow = mPawn ? mPawn->data() : nullptr;

  if (DialoguePortrait* model = mModelPortrait.Get()) {
    // A skin row's sub type is its hero's kind, so the model can be drawn from the row even
    // without a hero. The default look passes 0 as the skin.
    if (skinRow) model->Refresh(skinRow->mSubType, "", mPawn.get(), false, skinRow->mKind, false);
    else if (mPawn) model->Refresh(mPawn->kind(), "", mPawn.get(), false, 0, false);
  }

  if (skinRow) {
    SetSkinLabel(mTitle, Localization::Get(skinRow->mNameID));
    SetSkinLabel(mDetail, Localization::Get(skinRow->mDescID));
  } else {
    SetSkinLabel(mTitle, Localization::Get("skin_default_name"));
    SetSkinLabel(mDetail, pawnRow ? UIHelper::GetDefaultSkinDesc(*pawnRow) : std::string());
  }
  RefreshAttributes();
  RefreshButtons();
  // Rebuilding destroys and copies objects, so it is done only after a hero change. It has to
  // precede RefreshSlots, which fills in the lock, status and highlight of the new slots.
  if (mSkinListDirty) RebuildList();
  RefreshSlots();
}

void UIModuleSkinViewer::RefreshAttributes() {
  // A skin not owned yet shows what making it gives: a fresh gear of its kind.
  GearPtr shown = mCurrentPlayerSkin;
  if (!shown && mCurrentSkin != 0 && GearTable::Get(mCurrentSkin)) {
    auto fresh = std::make_shared<DataStructure::GearInstance>();
    fresh->mKind = mCurrentSkin;
    shown = std::make_shared<Wrapper::Gear>(std::move(fresh));
  }
  // The gear is null here for the default look, and for a skin that is neither owned nor in the
  // table.
  SkinAbilityLines::Show(mAttributeTemplate.Get(), shown.get(), mAttributeWidges);
}

// The default look offers only load, which takes the worn skin off and is therefore enabled only
// while one is worn. An owned skin offers load and reinforce, and a skin not owned offers merge
// alone.
void UIModuleSkinViewer::RefreshButtons() {
  const GearPtr worn = WornSkin();
  const bool skin = mCurrentSkin != 0;
  const bool owned = mCurrentPlayerSkin != nullptr;
  ShowSkinPart(mButtonLoad, !skin || owned);
  ShowSkinPart(mButtonMerge, skin && !owned);
  ShowSkinPart(mButtonReinforce, skin && owned);
  if (Button* load = mButtonLoad.Get()) {
    if (!skin) load->SetInteractable(worn != nullptr);
    else if (owned) load->SetInteractable(!(worn && worn->id() == mCurrentPlayerSkin->id()));
  }
}

// ---- List -------------------------------------------------------------------------------

void UIModuleSkinViewer::RebuildList() {
  for (SkinWidget& slot : mSkinWidgets) {
    slot.mDestroyed = true;
    if (GameObject* root = slot.mRoot.Get()) Object::Destroy(root);
  }
  mSkinWidgets.clear();
  GameObject* templ = mSlotTemplate.Get();
  if (templ) {
    // The returned pointer refers to the last element of mSkinWidgets, so it is used before the
    // next call adds another.
    auto add = [&]() -> SkinWidget* {
      GameObject* copy = Instantiate(*templ, templ->parent());
      if (!copy) return nullptr;
      copy->SetActive(true);
      // Named by position, so that scripted taps can tell the slots apart.
      copy->SetName(TextFormat::Format("Slot{0}", mSkinWidgets.size()));
      SkinWidget slot;
      slot.mRoot = Ref<GameObject>(copy);
      slot.mPortraitBg = Ref<Image>(copy->GetComponent<Image>());
      slot.mSelectButton = Ref<Button>(copy->GetComponent<Button>());
      slot.mPortrait = Ref<RawImage>(copy->GetComponentAt<RawImage>("Portrait"));
      slot.mPlaceHolder = Ref<GameObject>(copy->Find("PlaceHolder"));
      slot.mLocked = Ref<GameObject>(copy->Find("Locked"));
      slot.mLockLabel = Ref<Text>(copy->GetComponentAt<Text>("Locked/Label"));
      slot.mNamePlate = Ref<GameObject>(copy->Find("NamePlate"));
      slot.mName = Ref<Text>(copy->GetComponentAt<Text>("NamePlate/Label"));
      slot.mStatus = Ref<GameObject>(copy->Find("Status"));
      slot.mStatusGlow = Ref<GameObject>(copy->Find("Status/Glow"));
      slot.mStatusLabel = Ref<Text>(copy->GetComponentAt<Text>("Status/Label"));
      slot.mQualityPlate = Ref<GameObject>(copy->Find("QualityPlate"));
      slot.mQuality = Ref<Text>(copy->GetComponentAt<Text>("QualityPlate/Label"));
      slot.mHighlightedFrame = Ref<GameObject>(copy->Find("Highlighted"));
      mSkinWidgets.push_back(std::move(slot));
      return &mSkinWidgets.back();
    };
    // The default look takes the first slot, ahead of the hero's skins, so Slot0 is kind 0 and the
    // skins start at Slot1.
    if (SkinWidget* slot = add()) BindSlot(*slot, 0);
    for (int32_t kind : mSkinList)
      if (SkinWidget* slot = add()) BindSlot(*slot, kind);
    while (static_cast<int32_t>(mSkinWidgets.size()) < kMinimumSlots) {
      SkinWidget* slot = add();
      // A failed copy adds nothing to the count, so without this break the loop would never end.
      if (!slot) break;
      BindEmptySlot(*slot);
    }
  }
  mSkinListDirty = false;
}

// Sets what stays the same for the slot's lifetime: portrait, name and tap. Lock, status and
// quality change with ownership and are left to RefreshSlot.
void UIModuleSkinViewer::BindSlot(SkinWidget& slot, int32_t skinKind) {
  slot.mSkin = skinKind;
  slot.mEmpty = false;
  if (Image* bg = slot.mPortraitBg.Get()) bg->SetEnabled(true);
  ShowSkinPart(slot.mNamePlate, true);
  if (mPawn && mPawn->data())
    UIHelper::SetupHalfPortrait(*mPawn->data(), skinKind, slot.mPortrait.Get(), slot.mPortraitBg.Get());
  const std::shared_ptr<GearTable::Data> row = skinKind != 0 ? GearTable::Get(skinKind) : nullptr;
  SetSkinLabel(slot.mName, row ? Localization::Get(row->mNameID) : Localization::Get("skin_default_name"));
  ShowSkinPart(slot.mPlaceHolder, false);
  if (Button* button = slot.mSelectButton.Get()) {
    button->SetInteractable(true);
    // The lambda takes the kind by value and not the slot, whose place in the list may change as
    // more are added. Binding happens once per copied slot, so a tap selects once.
    button->onClick().AddListener(Ref<Object>(this), [this, skinKind] { SelectSlot(skinKind); });
  }
}

// Filler slots carry kind 0 just like the default look, so mEmpty is what tells them apart.
// Without that test they would be drawn and highlighted as the default skin.
void UIModuleSkinViewer::BindEmptySlot(SkinWidget& slot) {
  slot.mSkin = 0;
  slot.mEmpty = true;
  ShowSkinPart(slot.mPlaceHolder, true);
  ShowSkinPart(slot.mLocked, false);
  ShowSkinPart(slot.mNamePlate, false);
  ShowSkinPart(slot.mStatus, false);
  ShowSkinPart(slot.mQualityPlate, false);
  ShowSkinPart(slot.mHighlightedFrame, false);
  if (Image* bg = slot.mPortraitBg.Get()) bg->SetEnabled(false);
  if (RawImage* portrait = slot.mPortrait.Get()) portrait->SetEnabled(false);
  if (Button* button = slot.mSelectButton.Get()) button->SetInteractable(false);
}

void UIModuleSkinViewer::RefreshSlot(SkinWidget& slot) {
  if (slot.mDestroyed || slot.mEmpty) return;
  // Looked up for each slot at every redraw, so a skin gained since the list was built unlocks in
  // place.
  const GearPtr owned = OwnedSkin(slot.mSkin);
  const bool isDefault = slot.mSkin == 0;
  ShowSkinPart(slot.mLocked, !isDefault && !owned);
  ShowSkinPart(slot.mQualityPlate, !isDefault && owned);
  if (owned || isDefault) {
    SetSkinLabel(slot.mQuality,
                 TextFormat::Format(Localization::Get("skin_quality"), UIHelper::GetSkinDisplayLevel(owned.get())));
    const GearPtr worn = WornSkin();
    // Compares kinds, unlike the load button: the slot reads as in use even when a lower copy of
    // that skin is the one worn.
    const bool inUse = isDefault ? worn == nullptr : worn && worn->kind() == slot.mSkin;
    ShowSkinPart(slot.mStatus, inUse);
    ShowSkinPart(slot.mStatusGlow, inUse);
    if (inUse) SetSkinLabel(slot.mStatusLabel, Localization::Get("skin_in_use"));
  } else {
    // A skin not owned uses its status label for shard progress: with 12 shards it shows 12, a
    // slash and the amount an exchange needs. The glow stays off, as it marks the skin in use.
    SetSkinLabel(slot.mLockLabel, Localization::Get("skin_not_available"));
    ShowSkinPart(slot.mStatus, true);
    ShowSkinPart(slot.mStatusGlow, false);
    SetSkinLabel(slot.mStatusLabel,
                 TextFormat::Format("{0}/{1}", ShardAmount(slot.mSkin), Defines::SkinShardExchangeAmount));
  }
}

void UIModuleSkinViewer::RefreshSlots() {
  for (SkinWidget& slot : mSkinWidgets) {
    RefreshSlot(slot);
    if (!slot.mDestroyed && !slot.mEmpty) ShowSkinPart(slot.mHighlightedFrame, slot.mSkin == mCurrentSkin);
  }
}

// ---- Actions ----------------------------------------------------------------------------

void UIModuleSkinViewer::OnButtonLoad() {
  if (!mPawn || !mLoadout) return;
  // There are three cases: an owned skin is put on, the default look takes the worn skin off, and
  // a skin not owned changes nothing. The selection stays the same, so redrawing the slots and
  // buttons is enough.
  if (mCurrentPlayerSkin) {
    std::string notification;
    (void)mLoadout->EquipOrReplaceGear(mCurrentPlayerSkin, 0, notification);
  } else if (mCurrentSkin == 0) {
    if (const GearPtr worn = WornSkin()) mLoadout->RemoveGear(worn->id());
  }
  RefreshSlots();
  RefreshButtons();
}

// Checks the acquisition rule first and the shard amount second, each with its own popup, and asks
// for confirmation only when both pass. Nothing is sent before OK is pressed.
void UIModuleSkinViewer::OnButtonMerge() {
  if (mCurrentSkin == 0) return;
  const int32_t skinKind = mCurrentSkin;
  std::string reason;
  if (!LocalPlayer::SkinAcquirePreconditionMet(skinKind, &reason)) {
    ShowSkinOkPopup(reason);
    return;
  }
  if (ShardAmount(skinKind) < Defines::SkinShardExchangeAmount) {
    ShowSkinOkPopup(Localization::Get("not_enough_skin_shards"));
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("skin_merge_confirm"))) {
    box->SetButtonLayout(2);
    box->OnOK.AddListener(Ref<Object>(this), [this] {
      if (mCurrentSkin != 0) SendExchange(mCurrentSkin);
    });
  }
}

void UIModuleSkinViewer::SendExchange(int32_t skinKind) {
  // The stack is looked up again: it may have gone while the question was open.
  if (const DataStructure::ShardInstance* stack = SkinShardStackOf(skinKind))
    ServerRequest::ShardExchange(*stack, true);
}

void UIModuleSkinViewer::HandleShardExchange(NetReader& reader) {
  (void)reader.ReadI32();  // the exchanged shard stack
  // The first number has to be read although it is unused, because the new item's id comes after
  // it in the message.
  const int32_t newItem = reader.ReadI32();
  Refresh();
  // An id the player does not hold gives no gear, and then only the redraw takes place.
  if (const GearPtr gear = LocalPlayer::GetGear(newItem)) UISystemSkinShowcase::Show(gear, false, true);
}

void UIModuleSkinViewer::OnButtonReinforce() {
  // The default look and skins not owned have no gear, hence no id to hand to the reinforce
  // screen.
  if (!mCurrentPlayerSkin) return;
  (void)RegisteredScreen::OpenScene("UISystemSkinReinforce", "SkinReinforce", {mCurrentPlayerSkin->id(), 0, 0});
}

void UIModuleSkinViewer::OnButtonShop() {
  UISystemSkinshop::SetPawn(mPawn);
  UISystemSkinshop::Show();
}

// ---- Opening and closing ----------------------------------------------------------------

void UIModuleSkinViewer::ShowModelAfter(float delay) {
  // Calling this again restarts the count from zero with the new delay, so the latest request
  // replaces a pending one.
  mModelTimer.mActive = true;
  mModelTimer.mDelay = delay;
  mModelTimer.mTimer = 0.0f;
  mModelTimer.mTargetStatus = true;
}

void UIModuleSkinViewer::TransitionIn() {
  gameObject().SetActive(true);
  Refresh();
  // Returns the list to its left end and leaves the vertical position as it was.
  if (ScrollRect* scroll = mScroll.Get()) scroll->SetNormalizedPosition({0.0f, scroll->verticalNormalizedPosition()});
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
  mActive = true;
  mModelPortraitShown = false;
  // While a fade covers the screen the model is not scheduled; HandleUISystemEnd starts the timer
  // once that fade ends. mModelPortraitShown records that this first showing was scheduled, not
  // that the model is visible.
  if (!UISystem::Get<UISystemFade>()) {
    mModelPortraitShown = true;
    ShowModelAfter(kModelShowDelay);
  }
}

void UIModuleSkinViewer::TransitionOut() {
  // Clearing mActive further down makes a second close a no-op, so the sound and animation are not
  // repeated.
  if (!mInitialized || !mActive) return;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  // The object is switched off after a delay, to leave time for the closing animation. The
  // callback holds a reference and tests it, since the object may be gone by then.
  const Ref<GameObject> self(&gameObject());
  TimerEvents::Add(kDeactivateDelay,
                   TimerEvents::Callback(this,
                                         [self] {
                                           if (GameObject* o = self.Get()) o->SetActive(false);
                                         }),
                   false);
  PlayCloseSound();
  SetInteractable(false);
  mActive = false;
  // Stops a pending showing, which could otherwise bring the model up after the viewer has closed.
  mModelTimer.mActive = false;
  // The worn skin may have changed while browsing, so the portrait and the hero screen behind are
  // redrawn.
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Refresh(mPawn);
  if (DialoguePortrait* model = mModelPortrait.Get()) model->TransitionOut();
  if (UISystemPawn* detail = UISystem::Get<UISystemPawn>()) detail->RefreshAll();
}

// Switches the object off without closing: mActive stays true and no sound or animation plays. The
// flag lets StopHiding undo exactly this and ignore calls that had no Hide before them.
void UIModuleSkinViewer::Hide() {
  if (!mActive) return;
  mHidingWhenViewArt = true;
  gameObject().SetActive(false);
}

void UIModuleSkinViewer::StopHiding() {
  if (!mHidingWhenViewArt) return;
  mHidingWhenViewArt = false;
  gameObject().SetActive(true);
}

void UIModuleSkinViewer::Tick(float deltaTime) {
  if (!mModelTimer.mActive) return;
  mModelTimer.mTimer += deltaTime;
  // Fires once, on the first frame past the delay: with a delay of 0.5 and frames of 0.3, the sum
  // 0.3 waits and 0.6 shows the model.
  if (mModelTimer.mTimer > mModelTimer.mDelay) {
    mModelTimer.mActive = false;
    if (DialoguePortrait* model = mModelPortrait.Get()) model->SetVisible(mModelTimer.mTargetStatus);
  }
}

void UIModuleSkinViewer::HandleUISystemStart(UISystem* screen) {
  (void)screen;
  if (!mActive) return;
  // A showing still being counted down is cancelled too, or the model would appear over the screen
  // that has just opened.
  mModelTimer.mActive = false;
  if (DialoguePortrait* model = mModelPortrait.Get()) model->SetVisible(false);
}

void UIModuleSkinViewer::HandleUISystemEnd(UISystem* screen) {
  if (!mActive) return;
  // The first fade to end after opening starts the model's first showing. In other cases the model
  // returns only when the hero screen is on top again, so closing one of several stacked screens
  // does not reveal it early.
  if (dynamic_cast<UISystemFade*>(screen) && !mModelPortraitShown) {
    mModelPortraitShown = true;
    ShowModelAfter(kModelShowAfterFade);
  } else if (dynamic_cast<UISystemPawn*>(UISystem::GetTop())) {
    ShowModelAfter(kModelShowAfterScreen);
  }
}
