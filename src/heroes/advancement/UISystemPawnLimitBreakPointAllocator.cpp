/*
 * Spreads a hero's unspent limit-break points over its primary attributes. Taps on the step
 * buttons change only the pending counts in mAttributeEntries; nothing reaches the server until
 * OnButtonConfirm sends them all in one request, whose reply closes the window. A paid reset goes
 * through a confirmation box and, on its reply, reads the hero again and leaves the window open.
 * Each change is followed by RefreshCurrentValues and RefreshRemainingPoints, and the remaining
 * count from the latter is what limits Increase.
 */
#include "heroes/advancement/UISystemPawnLimitBreakPointAllocator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleAttributes.h"
#include "model/GearHelper.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RepeatButton.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/AttributeType.h"
#include "tables/PawnLimitBreakTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"

namespace {

// Index 2 gives "Operation/Attribute2"; Init puts "Window/" in front to find the object.
std::string EntryPath(int index) { return TextFormat::Format("Operation/Attribute{0}", index); }

// The order here must match the order of limitBreakPoints, the pawn_attribute_ text keys and
// mainAttributeColor, since one index is used for all of them. Any index outside 0 to 2 reads
// wisdom.
float PrimaryValue(const DataStructure::BattleAttributes& a, int index) {
  switch (index) {
    case 0:
      return a.mVitality;
    case 1:
      return a.mStrength;
    case 2:
      return a.mDexterity;
    default:
      return a.mWisdom;
  }
}

}  // namespace

UISystemPawnLimitBreakPointAllocator::UISystemPawnLimitBreakPointAllocator() = default;
UISystemPawnLimitBreakPointAllocator::~UISystemPawnLimitBreakPointAllocator() = default;

void UISystemPawnLimitBreakPointAllocator::Register() {
  using S = UISystemPawnLimitBreakPointAllocator;
  auto r = ComponentRegistry::Register<S>("UISystemPawnLimitBreakPointAllocator");
  UISystem::AddProperties(r);
  // value0: the hero's id.
  RegisteredScreen::RegisterShow("UISystemPawnLimitBreakPointAllocator",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemPawnLimitBreakPointAllocator::Show(int32_t pawnID) {
  // Stored before the load because PostInit looks the hero up by it. The requests also send this
  // static id, not one taken from mPawn.
  mPawnID = pawnID;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

int32_t UISystemPawnLimitBreakPointAllocator::pendingPoints(int index) const {
  // An index outside the entries answers 0 instead of reading past the array.
  return index >= 0 && index < kAttributeCount ? mAttributeEntries[index].mAllocatedNumber : 0;
}

void UISystemPawnLimitBreakPointAllocator::Init() {
  GameObject& root = gameObject();
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("limit_break_point_title"));
  for (int i = 0; i < kAttributeCount; ++i) {
    AttributeEntry& entry = mAttributeEntries[i];
    // Set before the object is looked up, so an entry missing from the scene still has its own
    // index. Its labels stay empty references, which the refreshes and step handlers test before
    // use.
    entry.index = i;
    GameObject* object = root.Find("Window/" + EntryPath(i));
    if (!object) {
      Log::Error("UISystemPawnLimitBreakPointAllocator: no attribute entry at {0}", EntryPath(i));
      continue;
    }
    entry.number = Ref<Text>(object->GetComponentAt<Text>("Title/Number"));
    entry.pending = Ref<Text>(object->GetComponentAt<Text>("Operator/Label"));
    if (Text* name = object->GetComponentAt<Text>("Title/Name"))
      name->SetText(Localization::Get(TextFormat::Format("pawn_attribute_{0}", i)));
    if (Text* desc = object->GetComponentAt<Text>("Desc"))
      desc->SetText(PawnHelper::GetAttributeDesc(static_cast<AttributeType>(i)));
    if (Text* pending = entry.pending.Get()) pending->SetText("0");
    // The listener captures i by value, as the loop variable is gone by the time a step fires.
    // Each step moves one point.
    if (RepeatButton* inc = object->GetComponentAt<RepeatButton>("Operator/ButtonInc"))
      inc->onStep().AddListener(Ref<Object>(this), [this, i] { Increase(i); });
    if (RepeatButton* dec = object->GetComponentAt<RepeatButton>("Operator/ButtonDec"))
      dec->onStep().AddListener(Ref<Object>(this), [this, i] { Decrease(i); });
  }
  mRemainLabel = Ref<Text>(root.GetComponentAt<Text>("Window/ButtonLayout/Confirm/Remain/Label"));
  mResetPrice = Ref<Text>(root.GetComponentAt<Text>("Window/ButtonLayout/Reset/Price"));
  if (Button* confirm = root.GetComponentAt<Button>("Window/ButtonLayout/Confirm/ButtonConfirm"))
    confirm->onClick().AddListener(Ref<Object>(this), [this] { OnButtonConfirm(); });
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonLayout/Confirm/ButtonConfirm/Label"))
    label->SetText(Localization::Get("limit_break_point_confirm"));
  if (Button* reset = root.GetComponentAt<Button>("Window/ButtonLayout/Reset/ButtonReset"))
    reset->onClick().AddListener(Ref<Object>(this), [this] { OnButtonReset(); });
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonLayout/Reset/ButtonReset/Label"))
    label->SetText(Localization::Get("limit_break_point_reset"));
  if (Button* background = root.GetComponentAt<Button>("Background"))
    background->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  // Allocation and reset have separate replies because they end differently: the first closes the
  // window, the second refreshes it.
  world.Subscribe(PlayerMessage::PawnLimitBreakAllocate, this,
                  &UISystemPawnLimitBreakPointAllocator::HandlePawnLimitBreakAllocate);
  world.Subscribe(PlayerMessage::PawnLimitBreakReallocate, this,
                  &UISystemPawnLimitBreakPointAllocator::HandlePawnLimitBreakReallocate);
}

void UISystemPawnLimitBreakPointAllocator::PostInit() {
  mPawn = LocalPlayer::GetPawn(mPawnID);
  // A missing hero is only logged and the window stays up. The remaining count then works out as
  // 0, so Increase refuses each step and Confirm has nothing to send.
  if (!mPawn) Log::Warning("UISystemPawnLimitBreakPointAllocator: hero {0} is not in the roster", mPawnID);
  const auto& module = ServerReplication::pawnModule();
  // Kept as a member because the reset confirmation puts the same text into its question.
  mResetPriceText =
      UIHelper::MoneyTagString(module.mLimitBreakPointResetMoneyType, module.mLimitBreakPointResetPrice, false, false);
  if (Text* price = mResetPrice.Get()) price->SetText(mResetPriceText);
  RefreshCurrentValues();
  RefreshRemainingPoints();
}

// Writes each attribute as its value without allocated points, followed by the allocated and
// pending points together. With a computed value of 120, 15 points allocated and 3 pending, the
// base is 105 and the label reads 105(+18), so a pending step changes only the part in brackets.
void UISystemPawnLimitBreakPointAllocator::RefreshCurrentValues() {
  if (!mPawn) return;
  DataStructure::BattleAttributes attributes;
  PawnHelper::CalculatePrimaryAttributes(*mPawn, attributes);
  // ApplyPermanentAttributes needs a modifier to write to, but only attributes is read afterwards.
  // Null talents in the list are skipped.
  DataStructure::BattleAttributeModifier modifier;
  for (const auto& talent : PawnHelper::GetListOfAppliedTalent(*mPawn))
    if (talent) GearHelper::ApplyPermanentAttributes(attributes, modifier, *talent, 0);
  const auto& allocated = mPawn->limitBreakPoints();
  for (const AttributeEntry& entry : mAttributeEntries) {
    Text* number = entry.number.Get();
    if (!number) continue;
    const int32_t a = allocated[static_cast<size_t>(entry.index)];
    // The value without the allocated points, halves to even (nearbyint's default mode).
    // Points that never reached the computed value do not make it negative.
    const float base = std::max(0.0f, std::nearbyint(PrimaryValue(attributes, entry.index) - static_cast<float>(a)));
    number->SetText(TextFormat::Format("{0}(<color=#{1}>+{2}</color>)", static_cast<int64_t>(base),
                                       UIHelper::mainAttributeColor[entry.index], a + entry.mAllocatedNumber));
  }
}

// Starts from the table's total for the hero's level and takes off first the allocated, then the
// pending points: 20 in total with 8 allocated and 5 pending leaves 7. It is counted afresh each
// time, so it can't drift from the entries after a step or a reset.
void UISystemPawnLimitBreakPointAllocator::RefreshRemainingPoints() {
  int32_t remaining = 0;
  if (mPawn) {
    remaining = PawnLimitBreakTable::GetTotalPoints(mPawn->limitBreakLevel());
    for (int16_t a : mPawn->limitBreakPoints()) remaining -= a;
  }
  for (const AttributeEntry& entry : mAttributeEntries) remaining -= entry.mAllocatedNumber;
  mRemainingPoints = remaining;
  if (Text* label = mRemainLabel.Get())
    label->SetText(TextFormat::Format(Localization::Get("limit_break_point_remain"), mRemainingPoints));
}

void UISystemPawnLimitBreakPointAllocator::Increase(int index) {
  // Stopping at zero remaining keeps the pending points within what the hero has left, even when
  // steps follow each other quickly, because the count is refreshed before the method returns.
  if (index < 0 || index >= kAttributeCount || mRemainingPoints <= 0) return;
  AttributeEntry& entry = mAttributeEntries[index];
  ++entry.mAllocatedNumber;
  if (Text* pending = entry.pending.Get()) pending->SetText(std::to_string(entry.mAllocatedNumber));
  RefreshCurrentValues();
  RefreshRemainingPoints();
}

void UISystemPawnLimitBreakPointAllocator::Decrease(int index) {
  if (index < 0 || index >= kAttributeCount) return;
  AttributeEntry& entry = mAttributeEntries[index];
  // Only pending points can be taken back here. Points already allocated return through the reset
  // alone, so the count never goes below zero.
  if (entry.mAllocatedNumber <= 0) return;
  --entry.mAllocatedNumber;
  if (Text* pending = entry.pending.Get()) pending->SetText(std::to_string(entry.mAllocatedNumber));
  RefreshCurrentValues();
  RefreshRemainingPoints();
}

void UISystemPawnLimitBreakPointAllocator::OnButtonConfirm() {
  std::array<int16_t, kAttributeCount> points{};
  int32_t sum = 0;
  for (int i = 0; i < kAttributeCount; ++i) {
    points[static_cast<size_t>(i)] = static_cast<int16_t>(mAttributeEntries[i].mAllocatedNumber);
    sum += points[static_cast<size_t>(i)];
  }
  // With nothing pending, confirming just closes the window and sends no request.
  if (sum < 1) {
    OnButtonClose();
    return;
  }
  // The array holds only the points added now, not the new totals. The window stays open until the
  // reply arrives.
  ServerRequest::PawnLimitBreakAllocate(mPawnID, points);
}

void UISystemPawnLimitBreakPointAllocator::OnButtonReset() {
  int32_t allocated = 0;
  if (mPawn)
    for (int16_t a : mPawn->limitBreakPoints()) allocated += a;
  // Only points already allocated count, so a hero with pending steps alone gets the "not
  // eligible" message and is not charged for a reset.
  if (allocated < 1) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("limit_break_point_reset_not_eligible")))
      box->SetButtonLayout(1);
    return;
  }
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("limit_break_point_reset_confirm"), mResetPriceText));
  if (!box) return;
  // The price and the player's means are read when OK is pressed, not when the box opens, as
  // either may have changed in between. The lambda needs no captures because mPawnID is static.
  box->OnOK.AddListener(Ref<Object>(this), [] {
    const auto& module = ServerReplication::pawnModule();
    if (MerchHelper::Affordable(module.mLimitBreakPointResetMoneyType, module.mLimitBreakPointResetPrice, true))
      ServerRequest::PawnLimitBreakReallocate(mPawnID);
  });
}

void UISystemPawnLimitBreakPointAllocator::HandlePawnLimitBreakAllocate(NetReader&) { OnButtonClose(); }

void UISystemPawnLimitBreakPointAllocator::HandlePawnLimitBreakReallocate(NetReader&) {
  // The hero is fetched again so that both refreshes see its allocation after the reset. Pending
  // steps are kept and still count against the remaining points.
  mPawn = LocalPlayer::GetPawn(mPawnID);
  RefreshCurrentValues();
  RefreshRemainingPoints();
}

void UISystemPawnLimitBreakPointAllocator::OnButtonClose() {
  // The close button, the background, an empty confirm and the allocation reply can all arrive
  // here, so a call made while the window is already closing does nothing.
  if (!closing()) Close(kCloseLinger);
}
