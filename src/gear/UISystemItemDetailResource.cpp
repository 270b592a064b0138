/*
 * Drives the detail window of one merchandise and sends the request that uses it. Show leaves the
 * choice in static fields before the scene loads; Init then binds widgets and subscribes to
 * replies, and PostInit counts the holdings and lays out the buttons. The slider, plus, minus and
 * batch buttons change mLastProgress through SetSelectedAmount and redraw through Refresh, and
 * OnButtonOpen sends that amount, except for VIP tickets. Replies show loot where it is read, then
 * either recount and refresh or close. InitLootcrate must run before InitLootcrateKey, which
 * narrows the range it sets.
 */
#include "gear/UISystemItemDetailResource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "gear/ItemDetailScreens.h"
#include "model/AccountInfo.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/MerchType.h"
#include "tables/UIHelperTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr glm::vec4 kKeyShortColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kKeyEnoughColor{0.32f, 0.24f, 0.21f, 1.0f};

bool IsAccelerationTicket(MerchType type) {
  return type == MerchType::AccelerationTicketSilver || type == MerchType::AccelerationTicketExperience ||
         type == MerchType::AccelerationTicketHangUp || type == MerchType::AccelerationTicketBadge;
}

// The kinds used through this screen.
bool IsUsable(MerchType type) {
  // A kind added here also needs a request in OnButtonOpen, whose default branch sends nothing for
  // unknown kinds, and a count in InitLootcrate.
  return type == MerchType::Lootcrate || type == MerchType::BattleTicket || type == MerchType::VipTicket ||
         IsAccelerationTicket(type) || type == MerchType::PassiveSkillRandBox;
}

// The kinds whose amount the slider can choose in a batch.
bool IsBatchable(MerchType type) { return IsUsable(type) && type != MerchType::VipTicket; }

std::shared_ptr<UIHelperTable::Data> HelperRow(const MerchInfo& info) {
  return UIHelperTable::Get(UIHelperTable::UIHelperType::ItemHelper, static_cast<int32_t>(info.mType), info.mData0);
}

bool Unlocked(const UIHelperTable::Data& row) {
  return LocalPlayer::FeatureCheckValue(row.mUnlockFeature, row.mUnlockParam);
}

}  // namespace

// Defined here because the header only forward-declares UIInfoFiller::Merchandise, and the
// unique_ptr members need the complete type to delete it.
UISystemItemDetailResource::UISystemItemDetailResource() = default;
UISystemItemDetailResource::~UISystemItemDetailResource() = default;

void UISystemItemDetailResource::Register() {
  using S = UISystemItemDetailResource;
  auto r = ComponentRegistry::Register<S>("UISystemItemDetailResource");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: merchandise type, value1: kind, value2: amount.
  RegisteredScreen::RegisterShow("UISystemItemDetailResource", [](const RegisteredScreen::ShowArguments& a) {
    MerchInfo info;
    info.Set(a.value0, a.value1, a.value2);
    Show(info);
  });
}

// The screen object does not exist yet, so the choice travels in static fields, which must be set
// before the scene loads. A second Show overwrites the first choice.
void UISystemItemDetailResource::Show(const MerchInfo& info) {
  mInfo = info;
  mLootcrate.reset();
  // A crate kind the player has no stack of leaves mLootcrate empty; InitLootcrate then sets the
  // amount to 0 and the first Refresh closes the screen.
  if (info.mType == MerchType::Lootcrate && LocalPlayer::GetLootcrate(info.mData0)) mLootcrate = info.mData0;
  // InitLootcrateKey does not touch this when a kind has no key row, so a key from the crate shown
  // before would otherwise linger.
  mKeyInfo.reset();
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

int32_t UISystemItemDetailResource::progressMax() const { return mProgressMax; }

float UISystemItemDetailResource::windowHeight() const {
  const RectTransform* window = mWindow.Get();
  return window ? window->sizeDelta().y : 0.0f;
}

// ---- Creation ---------------------------------------------------------------------------

void UISystemItemDetailResource::Init() {
  GameObject& root = gameObject();
  mWindow = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Window"));
  if (GameObject* thumb = root.Find("Window/Thumbnail"))
    mThumbnail = std::make_unique<UIInfoFiller::Merchandise>(thumb, false);
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Title"));
  mTips = Ref<Text>(root.GetComponentAt<Text>("Window/Tips"));
  mTipsObsolete = Ref<Text>(root.GetComponentAt<Text>("Window/TipsObsolete"));
  mButtonOpen = GearScreens::Bind(root, "Window/ButtonLayout/ButtonOpen", this, [this] { OnButtonOpen(); });
  mButtonBatch = GearScreens::Bind(root, "Window/ButtonLayout/ButtonBatch", this, [this] { OnButtonBatch(); });
  mButtonGoto = GearScreens::Bind(root, "Window/ButtonLayout/ButtonGoto", this, [this] { OnButtonGoto(); });
  mSubContent = Ref<GameObject>(root.Find("Window/SubContent"));
  mProgress = Ref<Slider>(root.GetComponentAt<Slider>("Window/SubContent/AmountScroll/Progress"));
  // Reports the player's drags. RefreshProgress moves the handle without notifying, so a redraw
  // does not call back into this listener.
  if (Slider* slider = mProgress.Get())
    slider->onValueChanged().AddListener(Ref<Object>(this), [this](float v) { OnProgressValueChanged(v); });
  (void)GearScreens::Bind(root, "Window/SubContent/AmountScroll/ButtonMinus", this, [this] { OnButtonMinus(); });
  (void)GearScreens::Bind(root, "Window/SubContent/AmountScroll/ButtonPlus", this, [this] { OnButtonPlus(); });
  mExpandTimes = Ref<Text>(root.GetComponentAt<Text>("Window/SubContent/ExpandTimes/Value"));
  mKey = Ref<GameObject>(root.Find("Window/Key"));
  if (GameObject* icon = root.Find("Window/Key/KeyIcon"))
    mKeyIcon = std::make_unique<UIInfoFiller::Merchandise>(icon, false);
  mKeyCount = Ref<Text>(root.GetComponentAt<Text>("Window/Key/KeyCount"));
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, [this] { OnButtonClose(); });
  (void)GearScreens::Bind(root, "Background", this, [this] { OnButtonClose(); });
  GearScreens::SetShown(mSubContent.Get(), false);
  GearScreens::SetShown(mKey.Get(), false);

  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonOpen/Label", "itemdetail_button_use");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonBatch/Label", "itemdetail_button_batch");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonGoto/Label", "itemdetail_button_goto");

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::LootcrateOpen, this, &UISystemItemDetailResource::HandleLootcrateOpen);
  world.Subscribe(PlayerMessage::PlayerUseAccelerationTicket, this,
                  &UISystemItemDetailResource::HandleUseAccelerationTicket);
  world.Subscribe(PlayerMessage::PlayerUsePassiveSkillRandBox, this,
                  &UISystemItemDetailResource::HandleUsePassiveSkillRandBox);
  world.Subscribe(PlayerMessage::VipTicketUse, this, &UISystemItemDetailResource::HandleVipTicketUse);
  world.Subscribe(PlayerMessage::BattleTicketOpen, this, &UISystemItemDetailResource::HandleBattleTicketOpen);
}

void UISystemItemDetailResource::PostInit() {
  if (Text* title = mTitle.Get()) title->SetText(UIHelper::GetMerchandiseNameNoAmount(mInfo, false));
  if (Text* tips = mTips.Get())
    tips->SetText(Localization::Get(TextFormat::Format(
        "inventory_tips_merch_{0}", TextFormat::Format("{0}_{1}", static_cast<int32_t>(mInfo.mType), mInfo.mData0))));
  InitLootcrate();
  InitLootcrateKey();
  InitButtonLayout();
  // Last, because it draws the amounts settled above and may already close the screen.
  Refresh();
}

void UISystemItemDetailResource::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

// ---- Filling ----------------------------------------------------------------------------

int32_t UISystemItemDetailResource::LootcrateAmount() const {
  const DataStructure::LootcrateInstance* crate = mLootcrate ? LocalPlayer::GetLootcrate(*mLootcrate) : nullptr;
  return crate ? crate->mAmount : 0;
}

// Recounts the holdings and resets range and selection, at the start and again after crate, VIP
// and battle ticket replies. With 120 battle tickets, mData1 becomes 120, the range 99 and the
// selection 1.
void UISystemItemDetailResource::InitLootcrate() {
  // Kinds whose branch sets no maximum, such as VIP tickets, keep the current selection as theirs;
  // it starts at 1, so they go one at a time.
  int32_t max = mLastProgress;
  const MerchType type = mInfo.mType;
  const int32_t kind = mInfo.mData0;
  if (mLootcrate) {
    mInfo.mData1 = LootcrateAmount();
    max = std::min(mInfo.mData1, kMaxBatch);
  } else if (type == MerchType::BattleTicket) {
    const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
    mInfo.mData1 = account ? account->mBattleTicket : 0;
    max = std::min(mInfo.mData1, kMaxBatch);
  } else if (IsAccelerationTicket(type) || type == MerchType::PassiveSkillRandBox) {
    mInfo.mData1 = LocalPlayer::GetItemAmount(static_cast<int32_t>(type), kind);
    max = std::min(mInfo.mData1, kMaxBatch);
  } else if (type == MerchType::VipTicket) {
    const int64_t held = UIHelper::GetResourceInStockNumber(type, kind);
    // The stock is 64-bit and mData1 is 32-bit; without the clamp a huge stock could turn negative
    // and IsAmountEmpty would take it for empty.
    mInfo.mData1 = static_cast<int32_t>(std::clamp<int64_t>(held, 0, INT32_MAX));
  } else if (type == MerchType::Lootcrate) {
    mInfo.mData1 = 0;  // no stack of this crate kind
    max = 0;
  }
  // The range comes first, since SetSelectedAmount clamps to mProgressMax.
  SetProgress(0, max);
  SetSelectedAmount(mDefaultOpenAmount);
  if (mThumbnail && runtimeSprites) mThumbnail->Refresh(mInfo, true, *runtimeSprites);
  ExtensionFunctions::SetInteractable(mButtonOpen.Get(), mInfo.mData1 > 0);
}

int32_t UISystemItemDetailResource::GetLootcrateKeyCount() const {
  if (!mKeyInfo) return 0;
  const DataStructure::LootcrateKeyInstance* key = LocalPlayer::GetLootcrateKey(mKeyInfo->mData0);
  return key ? key->mAmount : 0;
}

void UISystemItemDetailResource::InitLootcrateKey() {
  const auto row = LootcrateKeyTable::Get(mInfo.mData0);
  // No key row means no key is needed: mKeyInfo stays empty and RefreshLootcrateKey does nothing.
  if (!row) return;
  mKeyInfo = MerchInfo::Of(MerchType::LootcrateKey, row->mLootKeyKind, row->mLootKeyCount);
  if (mKeyIcon && runtimeSprites) mKeyIcon->Refresh(*mKeyInfo, false, *runtimeSprites);
  const int32_t held = GetLootcrateKeyCount();
  // With 10 crates, 7 keys and 2 keys a crate, n is 7, the range becomes min(10, 7 / 2) = 3, and
  // SetSelectedAmount cuts n to 3.
  const int32_t n = std::min(held, std::min(mInfo.mData1, kMaxBatch));
  const bool enough = held >= row->mLootKeyCount;
  // The slider offers no more crates than the keys held open; without the keys for one
  // crate it keeps its range and the key line shows the shortage.
  if (enough && row->mLootKeyCount > 0) SetProgress(0, std::min(mProgressMax, held / row->mLootKeyCount));
  // A key count of 0 in the row skips the division above; the clamp still lifts a selection of 0
  // to 1 while crates are held.
  if (enough) SetSelectedAmount(n);
  SetUsable(enough, enough);
  GearScreens::SetShown(mKey.Get(), true);
}

void UISystemItemDetailResource::InitButtonLayout() {
  const MerchType type = mInfo.mType;
  GearScreens::SetShown(mButtonGoto ? &mButtonGoto->gameObject() : nullptr, false);
  GearScreens::SetShown(mTipsObsolete ? &mTipsObsolete->gameObject() : nullptr, false);
  if (IsUsable(type)) {
    GearScreens::SetShown(mButtonOpen ? &mButtonOpen->gameObject() : nullptr, true);
    GearScreens::SetShown(mButtonBatch ? &mButtonBatch->gameObject() : nullptr, IsBatchable(type));
    // The one usable kind whose height is set here; the others keep the height the scene gives
    // them.
    if (type == MerchType::VipTicket) ItemDetailScreens::SetWindowHeight(gameObject(), windowHeightLootcrate);
    return;
  }
  GearScreens::SetShown(mButtonOpen ? &mButtonOpen->gameObject() : nullptr, false);
  GearScreens::SetShown(mButtonBatch ? &mButtonBatch->gameObject() : nullptr, false);
  const auto row = HelperRow(mInfo);
  if (row) {
    if (Unlocked(*row)) {
      GearScreens::SetShown(mButtonGoto ? &mButtonGoto->gameObject() : nullptr, true);
    } else if (Text* tips = mTipsObsolete.Get()) {
      tips->SetText(Localization::Get(std::to_string(row->mLockedDescID)));
      tips->gameObject().SetActive(true);
    }
  }
  // A helper row brings either the go-to button or the locked notice, so the window takes the
  // taller height.
  ItemDetailScreens::SetWindowHeight(gameObject(), row ? windowHeightLootcrate : windowHeightNormal);
}

void UISystemItemDetailResource::SetUsable(bool open, bool batch) {
  ExtensionFunctions::SetInteractable(mButtonOpen.Get(), open);
  ExtensionFunctions::SetInteractable(mButtonBatch.Get(), batch);
}

// ---- Refreshes --------------------------------------------------------------------------

bool UISystemItemDetailResource::IsAmountEmpty() const {
  // mData1 dates from the last recount, so a crate stack is also read live in case it was emptied
  // since. Kinds that InitLootcrate does not count rely on the amount passed to Show; 0 there
  // closes the screen at once.
  if (mInfo.mData1 <= 0) return true;
  return mLootcrate && LootcrateAmount() <= 0;
}

// RefreshLootcrateKey must come second: RefreshProgress enables the open button for a selection
// above 0, and the key check then overrides that when keys fall short.
void UISystemItemDetailResource::Refresh() {
  if (IsAmountEmpty()) {
    OnButtonClose();
    return;
  }
  RefreshProgress();
  RefreshLootcrateKey();
}

void UISystemItemDetailResource::RefreshProgress() {
  if (Slider* slider = mProgress.Get()) slider->SetValueWithoutNotify(static_cast<float>(mLastProgress));
  if (Text* label = mExpandTimes.Get()) label->SetText(TextFormat::Format("{0} / {1}", mLastProgress, mProgressMax));
  ExtensionFunctions::SetInteractable(mButtonOpen.Get(), mLastProgress > 0);
}

void UISystemItemDetailResource::RefreshLootcrateKey() {
  if (!mKeyInfo) return;
  const int32_t held = GetLootcrateKeyCount();
  // Computed in 64 bits so that a large key count cannot overflow. Three crates at 2 keys need 6:
  // holding 7 passes, while holding 5 turns the line red and disables both buttons.
  const int64_t needed = static_cast<int64_t>(mLastProgress) * mKeyInfo->mData1;
  const bool enough = held >= needed;
  if (Text* label = mKeyCount.Get()) {
    label->SetText(TextFormat::Format(Localization::Get("itemdetail_need_keycount"), held, needed));
    label->SetColor(enough ? kKeyEnoughColor : kKeyShortColor);
  }
  SetUsable(enough, enough);
}

// Leaves mLastProgress alone, so callers follow with SetSelectedAmount. A negative maximum becomes
// 0, and a range below 1 hides the slider.
void UISystemItemDetailResource::SetProgress(int32_t min, int32_t max) {
  mProgressMax = std::max(max, 0);
  if (Slider* slider = mProgress.Get()) {
    slider->SetMinValue(static_cast<float>(min));
    slider->SetMaxValue(static_cast<float>(mProgressMax));
  }
  if (mProgressMax < 1) GearScreens::SetShown(mSubContent.Get(), false);
}

void UISystemItemDetailResource::SetSelectedAmount(int32_t n) {
  // The selection is 1 to mProgressMax, or 0 for an empty range. The slider's own minimum is 0, so
  // a drag to the left end yields 1 and the refresh moves the handle back.
  mLastProgress = mProgressMax < 1 ? 0 : std::clamp(n, 1, mProgressMax);
}

// ---- Choosing and using -----------------------------------------------------------------

void UISystemItemDetailResource::OnProgressValueChanged(float value) {
  SetSelectedAmount(static_cast<int32_t>(std::lround(value)));
  Refresh();
}

void UISystemItemDetailResource::OnButtonMinus() {
  if (mLastProgress > 1) SetSelectedAmount(mLastProgress - 1);
  Refresh();
}

void UISystemItemDetailResource::OnButtonPlus() {
  if (mLastProgress < mProgressMax) SetSelectedAmount(mLastProgress + 1);
  Refresh();
}

void UISystemItemDetailResource::OnButtonBatch() {
  // A selection still at the default jumps to the maximum, so 40 tickets start at 40; one already
  // raised by the key limit is kept.
  if (mLastProgress == mDefaultOpenAmount) SetSelectedAmount(mProgressMax);
  GearScreens::SetShown(mSubContent.Get(), true);
  GearScreens::SetShown(mButtonBatch ? &mButtonBatch->gameObject() : nullptr, false);
  Refresh();
}

void UISystemItemDetailResource::OnButtonOpen() {
  // With nothing held or chosen, no request goes out. The held amount is not reduced here; it
  // changes when a reply handler recounts it.
  if (mInfo.mData1 < 1 || mLastProgress < 1) return;
  const int32_t type = static_cast<int32_t>(mInfo.mType);
  const int32_t kind = mInfo.mData0;
  switch (mInfo.mType) {
    case MerchType::Lootcrate:
      ServerRequest::LootcrateOpen(kind, mLastProgress);
      return;
    case MerchType::BattleTicket:
      ServerRequest::BattleTicketOpen(kind, mLastProgress);
      return;
    case MerchType::VipTicket:
      ServerRequest::VipTicketUse(kind);
      return;
    case MerchType::PassiveSkillRandBox:
      ServerRequest::UsePassiveSkillRandomBox(type, kind, mLastProgress);
      return;
    default:
      if (IsAccelerationTicket(mInfo.mType)) ServerRequest::UseAccelerationTicket(type, kind, mLastProgress);
      return;
  }
}

void UISystemItemDetailResource::OnButtonGoto() {
  const auto row = HelperRow(mInfo);
  // The lock is tested again at the press, since it may differ from what InitButtonLayout saw.
  if (!row || !Unlocked(*row)) return;
  (void)ActionHelper::DoAction(row->mActionType, row->mActionData);
  OnButtonClose();
}

// ---- Replies ----------------------------------------------------------------------------

bool UISystemItemDetailResource::ShowLoot(NetReader& reader) {
  // The whole list is read before the popup opens, so a body that breaks off shows no partial
  // loot. The handlers ignore the result and still recount or close.
  std::vector<MerchInfo> loot;
  try {
    const int16_t count = reader.ReadI16();
    loot = WireRecord::ReadMerchList(reader, count);
  } catch (const std::exception& e) {
    Log::Error("UISystemItemDetailResource: bad loot reply: {0}", e.what());
    return false;
  }
  UISystemExpeditionLootCollector::Show(Localization::Get("lootcrate_loot_title"), &loot, nullptr, true);
  return true;
}

void UISystemItemDetailResource::HandleLootcrateOpen(NetReader& reader) {
  // A 32-bit value precedes the loot and is dropped to reach the count. The length is tested first
  // because this read stands outside ShowLoot's try block.
  if (reader.Remaining() >= sizeof(int32_t)) (void)reader.ReadI32();
  (void)ShowLoot(reader);
  // Crates and keys are both recounted: the first call sets the range from the stack, the second
  // narrows it to the keys left.
  InitLootcrate();
  InitLootcrateKey();
  Refresh();
}

// Closes even when tickets remain, unlike the crate, VIP and battle ticket handlers, which stay
// open while something is held.
void UISystemItemDetailResource::HandleUseAccelerationTicket(NetReader& reader) {
  (void)ShowLoot(reader);
  OnButtonClose();
}

void UISystemItemDetailResource::HandleUsePassiveSkillRandBox(NetReader& reader) {
  (void)ShowLoot(reader);
  OnButtonClose();
}

// The body is not read; the new count comes from the player's stock, which must be up to date by
// the time this runs.
void UISystemItemDetailResource::HandleVipTicketUse(NetReader&) {
  InitLootcrate();
  Refresh();
}

// Here the recount also resizes the range to the tickets left, up to 99, and puts the selection
// back to 1.
void UISystemItemDetailResource::HandleBattleTicketOpen(NetReader&) {
  InitLootcrate();
  Refresh();
}
