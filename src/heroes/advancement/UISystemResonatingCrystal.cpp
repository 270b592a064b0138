/*
 * Shows the crystal's hero slots, their cooldowns and the top heroes' portraits, and sends the
 * requests that fill, empty, speed up or unlock a slot. Drawing reads the account cache: Refresh
 * matches the slot entries to the configured count, then each entry picks its own state. A tap
 * leads through a popup or the hero picker to a request, and Await then blocks further slot taps
 * until that reply type arrives or Tick counts to the timeout. Redraws come from the cache's
 * screenRefresh hook, the unlock handler, the timeout and regained focus. OnDestroy must undo the
 * global hooks set in Init.
 */
#include "heroes/advancement/UISystemResonatingCrystal.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/vec3.hpp>

#include "battle/presentation/PedestalModel.h"
#include "core/ABM.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/UISystemPawn.h"
#include "model/AccountInfo.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/ServerRequestBattle.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/GameObjectLayers.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/RenderTexture.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "state/LocalPlayer.h"
#include "state/LocalResonatingCrystal.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "tables/ResonatingCrystalUnlockTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIRenderTextureView.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace {

constexpr int kRenderDepth = 16;
constexpr const char* kSpriteCrystal = "<sprite name=\"crystal\">";

// Accepts null, so a child absent from the scene is skipped without a check at each call.
void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Layout 1 is used for plain notices and layout 2 where an OnOK action follows. The result can be
// null, so callers test it before adding a listener.
UISystemPopupBox* Popup(const std::string& text, int layout) {
  UISystemPopupBox* box = UISystemPopupBox::Show(text, true);
  if (box) box->SetButtonLayout(layout);
  return box;
}

// Without an account record the balance counts as zero, so any positive price is out of reach.
int64_t HeldCrystals() {
  const auto* account = LocalPlayer::accountInfo();
  return account ? account->mCrystal : 0;
}

int64_t HeldGold() {
  const auto* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[1] : 0;
}

}  // namespace

// ---- SlotEntry ---------------------------------------------------------------------------

UISystemResonatingCrystal::SlotEntry::SlotEntry(UISystemResonatingCrystal& owner, GameObject* root)
    : mOwner(owner), mRoot(root) {
  // Without a root every reference stays empty; the other methods test each one before use.
  if (!root) return;
  mPawn = Ref<GameObject>(root->Find("Pawn"));
  mCoolDown = Ref<GameObject>(root->Find("CoolDown"));
  mCoolDownNumber = Ref<Text>(root->GetComponentAt<Text>("CoolDown/Number"));
  mLocked = Ref<GameObject>(root->Find("Locked"));
  mReachable = Ref<GameObject>(root->Find("Locked/Reachable"));
  if (GameObject* pawn = mPawn.Get()) mFiller = std::make_unique<UIInfoFiller::Pawn>(pawn, false, true, false);
  // The hero card catches the taps over it: both the entry and its card tap the slot.
  Ref<UISystemResonatingCrystal> screen(&owner);
  // The listener reads Index when the tap happens, not when it is added, because Refresh assigns
  // the slot number and may change it later.
  for (GameObject* target : {root, mPawn.Get()}) {
    Button* button = target ? target->GetComponent<Button>() : nullptr;
    if (!button) continue;
    button->onClick().AddListener(Ref<Object>(root), [screen, this] {
      if (UISystemResonatingCrystal* self = screen.Get()) self->OnTapSlot(Index);
    });
  }
}

UISystemResonatingCrystal::SlotEntry::~SlotEntry() = default;

// Removes the scene object only; the caller drops the entry itself. Clearing the reference makes a
// second call do nothing.
void UISystemResonatingCrystal::SlotEntry::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::Destroy(root);
  mRoot = Ref<GameObject>();
}

// The slot card shows the hero alone: no power rating, no team mark.
void UISystemResonatingCrystal::SlotEntry::HideCardExtras() {
  // Called right after the filler has drawn the card, so that hiding these marks has the last
  // word.
  GameObject* card = mPawn.Get();
  if (!card) return;
  for (const char* extra : {"RatingBg", "Equipped"}) SetActive(card->Find(extra), false);
}

void UISystemResonatingCrystal::SlotEntry::SetCoolDownText(int64_t remaining) {
  if (Text* number = mCoolDownNumber.Get())
    number->SetText(
        TextFormat::Format(Localization::Get("crystal_cooldown"), StringHelper::TimeSpanStringColon(remaining)));
}

// Slot numbers start at 1. With a capacity of 5, slots 1 to 5 take the first branch and slot 6
// onwards the locked one.
void UISystemResonatingCrystal::SlotEntry::Refresh(int32_t index, int32_t capacity) {
  Index = index;
  if (index <= capacity) {
    const auto* record = LocalResonatingCrystal::GetSlotInfo(index);
    std::shared_ptr<Wrapper::Pawn> pawn;
    SlotState state = SlotState::Empty;
    // A running cooldown wins over a stored hero. A record whose hero is not in the roster counts
    // as Empty, and pawn is then null, which the filler draws as a bare card.
    if (record) {
      if (RemainingCoolDown(index) > 0) {
        state = SlotState::NotCoolDown;
      } else if (record->mPawn > 0 && (pawn = LocalPlayer::GetPawn(record->mPawn))) {
        state = SlotState::Used;
      }
    }
    // An unchanged Empty or cooling slot ends here without a redraw; the cooldown's number is kept
    // current by TickCoolDown.
    if (state == mState && !forceRefresh) {
      // The same state may hold another hero (a slot refilled between two refreshes).
      if (state != SlotState::Used || (mFiller && mFiller->pawn() == pawn)) return;
    }
    mState = state;
    const bool cooling = state == SlotState::NotCoolDown;
    SetActive(mLocked.Get(), false);
    SetActive(mPawn.Get(), !cooling);
    SetActive(mCoolDown.Get(), cooling);
    if (!cooling && mFiller && mOwner.mRuntimeSprites.Get()) {
      mFiller->Refresh(pawn, *mOwner.mRuntimeSprites.Get());
      HideCardExtras();
    }
    forceRefresh = false;
    // Written at once, so the slot does not show an old number until the next tick.
    if (cooling) SetCoolDownText(RemainingCoolDown(index));
    return;
  }
  if (!forceRefresh && mState == SlotState::Locked) return;
  SetActive(mLocked.Get(), true);
  SetActive(mPawn.Get(), false);
  SetActive(mCoolDown.Get(), false);
  SetActive(mReachable.Get(), index > capacity + 1);
  mState = SlotState::Locked;
  forceRefresh = false;
}

// Only cooling slots do work here. When the time runs out, Refresh chooses the next state and
// swaps the cooldown for the card.
void UISystemResonatingCrystal::SlotEntry::TickCoolDown(int32_t capacity) {
  if (mState != SlotState::NotCoolDown) return;
  const int64_t remaining = RemainingCoolDown(Index);
  if (remaining < 1) Refresh(Index, capacity);
  else SetCoolDownText(remaining);
}

// ---- The screen --------------------------------------------------------------------------

UISystemResonatingCrystal::UISystemResonatingCrystal() = default;
UISystemResonatingCrystal::~UISystemResonatingCrystal() = default;

void UISystemResonatingCrystal::Register() {
  using S = UISystemResonatingCrystal;
  auto r = ComponentRegistry::Register<S>("UISystemResonatingCrystal");
  UISystem::AddProperties(r).Property<Ref<UIRuntimeSpriteHolder>>(
      "mRuntimeSprites", [](S& s, const Ref<UIRuntimeSpriteHolder>& v) { s.mRuntimeSprites = v; },
      [](const S& s) { return s.mRuntimeSprites; });
  RegisteredScreen::RegisterShow("UISystemResonatingCrystal", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemResonatingCrystal::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

int64_t UISystemResonatingCrystal::RemainingCoolDown(int32_t slot) {
  const auto* record = LocalResonatingCrystal::GetSlotInfo(slot);
  if (!record) return 0;
  // A negative setting counts as no cooldown. This also keeps the bounds of the final clamp in
  // order, as std::clamp requires.
  const int64_t coolDown = std::max<int64_t>(ServerReplication::crystalModule().mCrystalSlotCoolDown, 0);
  // Each term is bounded before the sum, so a wild reset time cannot overflow.
  const int64_t end = std::clamp<int64_t>(record->mLastResetTime, -(int64_t{1} << 62), int64_t{1} << 62) + coolDown;
  // With a reset at 1000 and a cooldown of 600, the end is 1600: server time 1300 leaves 300 and
  // 1700 leaves 0. A reset time ahead of the server clock gives at most the full 600.
  return std::clamp<int64_t>(end - ServerReplication::serverTime(), 0, coolDown);
}

int64_t UISystemResonatingCrystal::AccelerateCost(int64_t remainingSeconds) {
  if (remainingSeconds <= 0) return 0;
  // Every started hour is charged in full. At 3600 seconds an hour and a price of 20, 3600 seconds
  // cost 20 and 3601 cost 40. Adding the remainder test to the quotient avoids the overflow that
  // rounding up by addition could cause.
  const int64_t hours = remainingSeconds / kSecondsPerHour + (remainingSeconds % kSecondsPerHour != 0 ? 1 : 0);
  // A negative price counts as free. The zero test below must come before the division by perHour.
  const int64_t perHour = std::max<int64_t>(ServerReplication::crystalModule().mCrystalSlotAccelerateCostPerHour, 0);
  // A price beyond every purse rather than an overflow for a wild configuration.
  if (perHour != 0 && hours > std::numeric_limits<int64_t>::max() / perHour) return std::numeric_limits<int64_t>::max();
  return hours * perHour;
}

void UISystemResonatingCrystal::Init() {
  GameObject& root = gameObject();
  mCapacityLabel = Ref<Text>(root.GetComponentAt<Text>("Capacity/Label"));
  mCrystalLabel = Ref<Text>(root.GetComponentAt<Text>("Crystal/Label"));
  mGrid = Ref<GameObject>(root.Find("Scroll/Viewport/Grid"));
  mTemplate = Ref<GameObject>(root.Find("Scroll/Viewport/Grid/Template"));
  // The template stays in the grid as the source for the clones, so it is hidden here and each
  // clone is activated in Refresh.
  SetActive(mTemplate.Get(), false);
  mCrystalBall = Ref<GameObject>(root.Find("CrystalBall"));
  SetActive(mCrystalBall.Get(), false);
  mPortraitsViewer = Ref<RawImage>(root.GetComponentAt<RawImage>("PortraitsViewer"));
  if (Button* back = root.GetComponentAt<Button>("ButtonBack"))
    back->onClick().AddListener(Ref<Object>(this), [this] { OnButtonBack(); });
  if (Button* explain = root.GetComponentAt<Button>("ButtonExplain"))
    explain->onClick().AddListener(Ref<Object>(this), [this] { OnButtonExplain(); });
  for (int32_t i = 0; i < static_cast<int32_t>(mTopPawnInfos.size()); ++i) {
    TopPawnInfo& info = mTopPawnInfos[static_cast<size_t>(i)];
    // Set before the scene lookups that may skip the rest, because RefreshTopPawns finds the hero
    // by this index even when the widgets are absent.
    info.Index = i;
    GameObject* object = root.Find(TextFormat::Format("PawnInfos/Info_{0}", i));
    if (!object) continue;
    info.mLevelBG = Ref<GameObject>(object->Find("LevelBG"));
    info.mLevel = Ref<Text>(object->GetComponentAt<Text>("LevelBG/Level"));
    GameObject* trigger = object->Find("DetailTrigger");
    if (!trigger) continue;
    EventTrigger* events = trigger->GetComponent<EventTrigger>();
    if (!events) events = trigger->AddComponent<EventTrigger>();
    if (!events) continue;
    // Press and release only start and stop the hold; Tick measures it and opens the hero's
    // details.
    events->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(this), [this, i](PointerEventData&) {
      OnTopPawnPointer(i, true);
    });
    events->Add(EventTriggerType::PointerUp).AddListener(Ref<Object>(this), [this, i](PointerEventData&) {
      OnTopPawnPointer(i, false);
    });
  }

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  // The handler updates the slot cache itself before redrawing. The returned handle is kept
  // because OnDestroy needs it for Restore.
  mUnlockOverride = world.SubscribeOverride(PlayerMessage::ResonatingCrystalSlotUnlock, this,
                                            [this](NetReader& reader) { HandleResonatingCrystalSlotUnlock(reader); });
  mAnyMessageListener = world.OnAnyMessage.Add(this, [this](PlayerMessage msg) { OnAnyMessage(msg); });
  Ref<UISystemResonatingCrystal> self(this);
  mRefreshOwner = this;
  // The hook is global and can be called when this screen is closing or gone, so it holds a Ref
  // and checks it instead of capturing this.
  LocalResonatingCrystal::screenRefresh = [self] {
    if (UISystemResonatingCrystal* screen = self.Get(); screen && !screen->closing()) screen->Refresh();
  };
}

void UISystemResonatingCrystal::PostInit() {
  SetUpPortraits();
  Refresh();
  (void)StartRoutine(ShowCrystalBall());
}

Routine UISystemResonatingCrystal::ShowCrystalBall() {
  co_await WaitSeconds(kCrystalBallDelay);
  // The reference is read after the wait, so a ball that AboutToClose has already removed is
  // simply skipped.
  SetActive(mCrystalBall.Get(), true);
}

// A failure here costs only the portraits: PostInit goes on to Refresh, and the slots work without
// them.
void UISystemResonatingCrystal::SetUpPortraits() {
  const std::shared_ptr<const Template> source = Resources::Load(kPortraitsTemplate);
  if (!source) {
    Log::Error("UISystemResonatingCrystal: no portraits template {0}", kPortraitsTemplate);
    return;
  }
  GameObject* portraits = Instantiate(*source);
  if (!portraits) return;
  mPortraitsRoot = Ref<GameObject>(portraits);
  Camera* camera = portraits->GetComponentInChildren<Camera>();
  RawImage* viewer = mPortraitsViewer.Get();
  if (camera && viewer) {
    // The screen owns the texture that links camera and viewer, so OnDestroy has to detach the
    // viewer before releasing it.
    mRenderTexture = UIRenderTextureView::Attach(*camera, *viewer, kRenderDepth, "CrystalPortraits");
  } else {
    Log::Warning("UISystemResonatingCrystal: the portraits need a camera and the viewer a raw image");
  }
  for (int32_t i = 0; i < static_cast<int32_t>(LocalResonatingCrystal::kTopPawnCount); ++i) {
    const int32_t id = LocalResonatingCrystal::GetTopPawn(i);
    // An id below 1 means that the position has no hero.
    if (id < 1) continue;
    if (const auto pawn = LocalPlayer::GetPawn(id)) PlaceTopPawnModel(i, pawn);
  }
}

void UISystemResonatingCrystal::PlaceTopPawnModel(int32_t position, const std::shared_ptr<Wrapper::Pawn>& pawn) {
  GameObject* portraits = mPortraitsRoot.Get();
  // Positions count from 0 but the rigs from 1, so position 0 stands on PortraitRig_1. The
  // PawnInfos/Info_ objects, in contrast, count from 0.
  GameObject* pedestal =
      portraits ? portraits->Find(TextFormat::Format("PortraitRig_{0}/Pedestal", position + 1)) : nullptr;
  const auto& row = pawn->data();
  if (!pedestal || !row) return;
  const std::string asset = pawn->GetModelAssetName();
  const auto loaded = ABM::Load<TemplateAsset>(row->mModelBundleName, asset);
  // Both the load result and the template inside it can be null, and either case ends in the
  // warning below.
  GameObject* model = loaded && loaded->get() ? Instantiate(*loaded->get(), pedestal) : nullptr;
  if (!model) {
    Log::Warning("UISystemResonatingCrystal: no model {0}/{1}", row->mModelBundleName, asset);
    return;
  }
  // Stays null for a hero without a main loadout, and Stand is then given a null weapon.
  std::shared_ptr<GearTable::Data> weapon;
  if (const auto loadout = pawn->mainLoadout()) weapon = loadout->weaponData();
  PedestalModel::Stand(*model, pawn.get(), weapon.get());
}

void UISystemResonatingCrystal::Refresh() {
  GameObject* grid = mGrid.Get();
  GameObject* source = mTemplate.Get();
  // The configured maximum decides how many entries exist, locked ones included; capacity decides
  // only how many of them are open.
  const int32_t shown = std::max<int32_t>(ServerReplication::crystalModule().mMaxResonatingCrystalNum, 0);
  while (static_cast<int32_t>(mSlotEntrys.size()) < shown && grid && source) {
    GameObject* object = Instantiate(*source, grid);
    // Without this break a failed clone would loop forever, since the entry count would not grow.
    if (!object) break;
    object->SetName(TextFormat::Format("Slot_{0}", mSlotEntrys.size() + 1));
    object->SetActive(true);
    mSlotEntrys.push_back(std::make_unique<SlotEntry>(*this, object));
  }
  // Entries leave from the front and the loop below renumbers the rest. Going from 5 to 3 removes
  // the first two, and the former third becomes slot 1.
  while (static_cast<int32_t>(mSlotEntrys.size()) > shown) {
    mSlotEntrys.front()->Destroy();
    mSlotEntrys.erase(mSlotEntrys.begin());
  }
  const int32_t capacity = LocalResonatingCrystal::Capacity();
  int32_t used = 0;
  for (int32_t s = 1; s <= static_cast<int32_t>(mSlotEntrys.size()); ++s) {
    // Slot s sits at position s - 1, as slots count from 1 and the vector from 0.
    mSlotEntrys[static_cast<size_t>(s - 1)]->Refresh(s, capacity);
    const auto* record = LocalResonatingCrystal::GetSlotInfo(s);
    // Counted from the records and not from the drawn states, so a slot that is cooling or whose
    // hero is not in the roster still counts if it names a hero.
    if (record && record->mPawn > 0) ++used;
  }
  if (Text* label = mCapacityLabel.Get())
    label->SetText(TextFormat::Format(Localization::Get("crystal_capacity"), used, capacity));
  if (Text* label = mCrystalLabel.Get()) label->SetText(TextFormat::Format("{0}  {1}", kSpriteCrystal, HeldCrystals()));
  RefreshTopPawns();
}

void UISystemResonatingCrystal::RefreshTopPawns() {
  for (TopPawnInfo& info : mTopPawnInfos) {
    const int32_t id = LocalResonatingCrystal::GetTopPawn(info.Index);
    // Also the hero that a long press opens, so it is reset to null when the position empties.
    info.mPawn = id > 0 ? LocalPlayer::GetPawn(id) : nullptr;
    SetActive(info.mLevelBG.Get(), info.mPawn != nullptr);
    if (info.mPawn)
      if (Text* level = info.mLevel.Get())
        level->SetText(TextFormat::Format(Localization::Get("cyrstal_pawn_lv"), info.mPawn->level()));
  }
}

void UISystemResonatingCrystal::HandleResonatingCrystalSlotUnlock(NetReader& reader) {
  // The cache has to change before the redraw, because Refresh takes what it shows from there.
  LocalPlayer::UpdateCrystalSlots(reader.ReadI32());
  Refresh();
}

void UISystemResonatingCrystal::Tick(float deltaTime) {
  // Each call advances the timers by at least kTickInterval, even if a smaller delta is reported.
  const float step = std::max(deltaTime, kTickInterval);
  const int32_t capacity = LocalResonatingCrystal::Capacity();
  for (const auto& entry : mSlotEntrys) entry->TickCoolDown(capacity);
  for (TopPawnInfo& info : mTopPawnInfos) {
    if (!info.mPressed) continue;
    info.mPressedTime += step;
    if (info.mPressedTime <= TopPawnInfo::Detail_Trigger_Threshold) continue;
    // Cleared before the details open, so one hold opens them once; another needs a new press.
    info.mPressed = false;
    if (info.mPawn) (void)UISystemPawn::Show(info.mPawn, nullptr);
  }
  // The wait is counted only while a reply is outstanding, and Await restarts it for each request.
  if (mAwaitedReply != PlayerMessage::Nothing) {
    mReplyWait += step;
    if (mReplyWait >= kReplyTimeout) OnReplyTimeout();
  }
}

// Both press and release reset the time, so short presses never add up to a long one.
void UISystemResonatingCrystal::OnTopPawnPointer(int32_t position, bool down) {
  if (position < 0 || position >= static_cast<int32_t>(mTopPawnInfos.size())) return;
  TopPawnInfo& info = mTopPawnInfos[static_cast<size_t>(position)];
  info.mPressed = down;
  info.mPressedTime = 0.0f;
}

void UISystemResonatingCrystal::OnTapSlot(int32_t slot) {
  // Only one request may be outstanding, since mAwaitedReply holds a single message type.
  if (closing() || mAwaitedReply != PlayerMessage::Nothing) return;
  const int32_t capacity = LocalResonatingCrystal::Capacity();
  // With a capacity of 5, slot 7 only gets a notice, slot 6 offers the unlock, and slots 1 to 5 go
  // on to the checks of their record.
  if (slot > capacity + 1) {
    (void)Popup(Localization::Get("crystal_slot_cant_arrive"), 1);
    return;
  }
  if (slot == capacity + 1) {
    OnTapNextSlot(slot);
    return;
  }
  const auto* record = LocalResonatingCrystal::GetSlotInfo(slot);
  if (record && record->mPawn > 0) {
    if (UISystemPopupBox* box = Popup(Localization::Get("crystal_slot_reset_confirm"), 2)) {
      Ref<UISystemResonatingCrystal> self(this);
      box->OnOK.AddListener([self, slot] {
        // The popup can outlast the screen, so the screen is looked up again when the player
        // confirms.
        if (UISystemResonatingCrystal* screen = self.Get(); screen && !screen->closing()) {
          ServerRequest::ResonatingCrystalRemovePawn(slot);
          screen->Await(PlayerMessage::ResonatingCrystalSlotRemovePawn);
        }
      });
    }
    return;
  }
  const int64_t remaining = RemainingCoolDown(slot);
  if (record && remaining > 0) {
    // Fixed when the popup opens, so the amount tested on confirming is the one the player was
    // shown, although the cooldown has run on since.
    const int64_t price = AccelerateCost(remaining);
    const std::string cost = TextFormat::Format("<sprite name=\"money_1\">{0}", price);
    if (UISystemPopupBox* box =
            Popup(TextFormat::Format(Localization::Get("crystal_slot_accelerate_confirm"), cost), 2)) {
      Ref<UISystemResonatingCrystal> self(this);
      box->OnOK.AddListener([self, slot, price] {
        UISystemResonatingCrystal* screen = self.Get();
        if (!screen || screen->closing()) return;
        // Tested on confirming and not on opening, because the balance may change while the popup
        // is up.
        if (UIHelper::GetResourceInStockNumber(MerchType::Money1, 0) < price) {
          (void)Popup(Localization::Get("crystal_not_enough_money"), 1);
          return;
        }
        ServerRequest::ResonatingCrystalSlotAccelerate(slot);
        screen->Await(PlayerMessage::ResonatingCrystalSlotAccelerate);
      });
    }
    return;
  }
  // Reached by an open slot with no hero and no cooldown, including one that has no record at all.
  OpenPawnPicker(slot);
}

void UISystemResonatingCrystal::OnTapNextSlot(int32_t slot) {
  // A slot without a row in the unlock table has no price to offer, so the tap ends with a logged
  // error.
  const auto row = ResonatingCrystalUnlockTable::Get(slot);
  if (!row) {
    Log::Error("can not get data from ResonatingCrystalUnlockTable, slot index is {0}", slot);
    return;
  }
  Ref<UISystemResonatingCrystal> self(this);
  // Shared by the crystal and the gold confirmation. The request carries no currency, so the popup
  // text alone tells the player which one is meant.
  const auto sendUnlock = [self] {
    if (UISystemResonatingCrystal* screen = self.Get(); screen && !screen->closing()) {
      ServerRequest::RequestResonatingCrystalSlotUnlock();
      screen->Await(PlayerMessage::ResonatingCrystalSlotUnlock);
    }
  };
  std::string text;
  // Crystals are tried first, then gold. At a cost of 100 crystals or 5000 gold, holding 80
  // crystals and 6000 gold brings up the gold text, while 80 and 3000 leads to the offer to buy
  // gold.
  if (HeldCrystals() >= row->mCostCrystal) {
    text = TextFormat::Format(Localization::Get("crystal_slot_unlock_confirm"),
                              TextFormat::Format("<sprite name=\"crystal\"> {0}", row->mCostCrystal));
  } else if (HeldGold() >= row->mCostGold) {
    text = TextFormat::Format(Localization::Get("crystal_slot_unlock_confirm_1"), row->mCostCrystal,
                              TextFormat::Format("<sprite name=\"money_1\">{0}", row->mCostGold));
  } else {
    const std::string cost = TextFormat::Format("<sprite name=\"money_1\"> {0}", row->mCostGold);
    if (UISystemPopupBox* box = UISystemPopupBox::Show(
            TextFormat::Format(Localization::Get("crystal_slot_unlock_not_enough_money"), cost), true))
      box->OnOK.AddListener([self] {
        (void)ActionHelper::DoAction({ActionHelper::ActionType::PurchaseGoldPopup, 0});
        // The screen closes behind the purchase popup; OnButtonBack does nothing if it is already
        // closing.
        if (UISystemResonatingCrystal* screen = self.Get()) screen->OnButtonBack();
      });
    return;
  }
  if (UISystemPopupBox* box = Popup(text, 2)) box->OnOK.AddListener(sendUnlock);
}

void UISystemResonatingCrystal::OpenPawnPicker(int32_t slot) {
  // The picker's callback delivers only heroes, so the slot is remembered here for OnPawnPicked.
  mLastTapedSlot = slot;
  Ref<UISystemResonatingCrystal> self(this);
  UISystemPawnSelector* picker = UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn,
      [self](const std::vector<std::shared_ptr<Wrapper::Pawn>>& picked) {
        if (UISystemResonatingCrystal* screen = self.Get()) screen->OnPawnPicked(picked);
      },
      [](const std::shared_ptr<Wrapper::Pawn>& pawn) {
        // A hero already placed in the crystal is not offered a second time.
        return pawn && !LocalResonatingCrystal::IsPawnInCrystal(pawn->id());
      },
      1, {});
  if (!picker) return;
  picker->SetValidationFunction([](const auto&, const auto&, std::string&) { return true; });
  picker->SetComparerFunction([](const std::shared_ptr<Wrapper::Pawn>& a, const std::shared_ptr<Wrapper::Pawn>& b) {
    // A hero compares as less than a null and two nulls as equal, so PawnComparer is only given
    // real heroes.
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    return PawnHelper::PawnComparer(*a, *b);
  });
}

void UISystemResonatingCrystal::OnPawnPicked(const std::vector<std::shared_ptr<Wrapper::Pawn>>& picked) {
  // Nothing is sent for an empty choice or for one that comes back while the screen is closing.
  // Only the first hero is used.
  if (closing() || picked.empty() || !picked.front()) return;
  ServerRequest::ResonatingCrystalSlotSetPawn(mLastTapedSlot, *picked.front());
  Await(PlayerMessage::ResonatingCrystalSlotSetPawn);
}

// Called right after a request is sent. Until the state is cleared, OnTapSlot ignores taps.
void UISystemResonatingCrystal::Await(PlayerMessage reply) {
  mAwaitedReply = reply;
  mReplyWait = 0.0f;
}

void UISystemResonatingCrystal::OnAnyMessage(PlayerMessage msg) {
  // Matching goes by message type alone and the content is not looked at. This ends the wait and
  // does not redraw.
  if (msg == mAwaitedReply) mAwaitedReply = PlayerMessage::Nothing;
}

// The server kept the reply back: the blocker that waits for it goes, the player is told,
// and the screen takes taps again. A late reply still reaches the cache and redraws.
void UISystemResonatingCrystal::OnReplyTimeout() {
  // Logged before the reset below, which would lose the name of the awaited reply.
  Log::Warning("UISystemResonatingCrystal: no reply {0} within {1} s", PlayerMessageName(mAwaitedReply), kReplyTimeout);
  mAwaitedReply = PlayerMessage::Nothing;
  UISystemInputBlocker::CloseEvery(0.0f);
  (void)Popup(Localization::Get("crystal_request_timeout"), 1);
  // Redraws from the cache, so the slots show the last known state and not the one that was
  // requested.
  Refresh();
}

void UISystemResonatingCrystal::OnButtonBack() {
  // Also reached from the purchase popup, so a repeated call must not close twice or open the
  // barracks again.
  if (closing()) return;
  Close(kCloseLinger);
  if (NavigationTray* tray = NavigationTray::Get()) tray->OpenBarracks(0, 0);
}

void UISystemResonatingCrystal::OnButtonExplain() {
  (void)RegisteredScreen::OpenScene("UISystemInstruction", "Instruction", {kInstructionType, 0, 0});
}

void UISystemResonatingCrystal::BackToFocus(UISystem* prev) {
  UISystem::BackToFocus(prev);
  // The cache may have changed while another screen had the focus.
  Refresh();
}

void UISystemResonatingCrystal::AboutToClose() {
  // Removed when closing begins, so the ball does not stay visible while the screen lingers.
  // Clearing the reference also stops ShowCrystalBall from activating it later.
  if (GameObject* ball = mCrystalBall.Get()) Object::Destroy(ball);
  mCrystalBall = Ref<GameObject>();
}

void UISystemResonatingCrystal::OnDestroy() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  // The connection outlives this screen, so the override and the listener, which both call into
  // it, have to go before it does.
  world.Restore(mUnlockOverride);
  if (mAnyMessageListener) world.OnAnyMessage.Remove(mAnyMessageListener);
  mAnyMessageListener = 0;
  // A crystal reopened while this one still lingered holds the hook by now.
  if (mRefreshOwner == this) {
    LocalResonatingCrystal::screenRefresh = nullptr;
    mRefreshOwner = nullptr;
  }
  // The portraits were created without a parent, so they would not disappear with the screen's own
  // objects.
  if (GameObject* portraits = mPortraitsRoot.Get()) Object::Destroy(portraits);
  mPortraitsRoot = Ref<GameObject>();
  // The viewer lets go of the texture first, so it never points at one that has been released.
  if (RawImage* viewer = mPortraitsViewer.Get()) viewer->SetRenderTexture(nullptr);
  mRenderTexture.reset();
  UISystem::OnDestroy();
}
