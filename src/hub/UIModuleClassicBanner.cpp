/*
 * Builds a looping row of banner pictures with one dot each and keeps scroll position, current
 * entry and dots in step. AddChild makes the real banners, then AddDummyBanner appends a copy of
 * the first; both go through CreateEntry, which recomputes the entry spacing. From then on Tick
 * either follows the scroll position or counts time towards the next switch. A switch sets the
 * current index first and then starts Glide, which reads its target from that index and, at the
 * last entry, jumps back to the first.
 */
#include "hub/UIModuleClassicBanner.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/ABM.h"
#include "model/AccountInfo.h"
#include "net/ServerReplication.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/PointerHandler.h"

Toggle* UIModuleClassicBanner::Entry::toggle() const { return mToggle.Get(); }

void UIModuleClassicBanner::Entry::SetToggleState(bool on) {
  Toggle* t = mToggle.Get();
  if (!t) return;
  t->SetIsOnWithoutNotify(on);
  // The lit dot of the template, when it has one.
  if (GameObject* mark = t->gameObject().Find("Checkmark")) mark->SetActive(on);
}

void UIModuleClassicBanner::Entry::DestroyTabButton() {
  if (GameObject* go = mGo.Get()) Object::DestroyImmediate(go);
  if (Toggle* t = mToggle.Get()) Object::DestroyImmediate(&t->gameObject());
}

void UIModuleClassicBanner::Register() {
  using B = UIModuleClassicBanner;
  auto r = ComponentRegistry::Register<B>("UIModuleClassicBanner");
  AddProperties(r).Property("mAutoSwitchIntervalTime", &B::mAutoSwitchIntervalTime);
}

// The isFinished cases show a banner until the player is done with that offer; a type without a
// case here is shown.
bool UIModuleClassicBanner::CheckActivateBannerType(int32_t actionType) {
  using A = ActionHelper::ActionType;
  switch (static_cast<A>(actionType)) {
    case A::NewComerLogin:
      return LocalEvents::isInNewcomerPeriod();
    case A::FirstRecharge:
      return !LocalPlayer::isFinishedFirstRecharge();
    case A::DisparityBundle:
      return !LocalPlayer::isFinishedRechargeDisparityBundle();
    case A::GrowthPlan:
      return !LocalPlayer::isFinishedGrowthPlan();
    case A::OnlineReward:
      return !LocalPlayer::isFinishedOnlineReward();
    case A::MonthFund:
      return !LocalPlayer::isFinishedMonthFund();
    case A::Convene:
      return LocalEvents::isConveneAvailable();
    case A::EarlyStageQuest: {
      const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
      const int64_t created = account ? account->mCreateTime : 0;
      return ServerReplication::serverTime() - created <= ServerReplication::playerModule().mPowerLevelingDuration;
    }
    default:
      return true;
  }
}

void UIModuleClassicBanner::Init() {
  // AddChild calls this as well, so it may run more than once. A second pass would hook the drags
  // again and lengthen the interval twice.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mRoot = root.GetComponent<RectTransform>();
  mLayout = root.GetComponentAt<RectTransform>("Viewport/Content");
  if (GameObject* content = root.Find("Viewport/Content")) {
    if (GameObject* source = content->Find("Template")) {
      mTemplate = source;
      mOriginalScale = source->transform().localScale();
      source->SetActive(false);
    }
    if (LayoutGroup* layout = content->GetComponent<LayoutGroup>()) layout->Rebuild();
  }
  HookDrags(root);
  mToggleGroup = root.GetComponentAt<ToggleGroup>("ToggleGroup");
  if (GameObject* group = root.Find("ToggleGroup")) {
    if (GameObject* toggle = group->Find("Toggle")) {
      mToggleTemplate = toggle;
      if (Toggle* t = toggle->GetComponent<Toggle>()) t->SetIsOnWithoutNotify(false);
      toggle->SetActive(false);
    }
  }
  mText = root.GetComponentAt<Text>("Viewport/HorizontalNormalizedPosition");
  mTextCurIndex = root.GetComponentAt<Text>("Viewport/CurrentIndex");
  // Tick compares its timer with this sum: with the defaults, 5.0 + 0.5 = 5.5 s.
  mAutoSwitchIntervalTime += mModifyingTime;
}

// Half the distance between neighbours. Four banners and the copy make 5 entries: 0.5 / 4 = 0.125,
// so entry 2 sits at 0.125 × 4 = 0.5. A single entry leaves the value alone, as the division would
// be by zero.
void UIModuleClassicBanner::RecomputeHalfChild() {
  if (entryCount() > 1) mHalfChild = mHalfScroll / static_cast<float>(entryCount() - 1);
}

UIModuleClassicBanner::Entry* UIModuleClassicBanner::CreateEntry(int tabIndex, int flag, const std::string& assetName,
                                                                 bool withToggle) {
  GameObject* source = mTemplate.Get();
  RectTransform* layout = mLayout.Get();
  if (!source || !layout) return nullptr;
  auto entry = std::make_unique<Entry>();
  Entry* e = entry.get();
  if (withToggle) {
    GameObject* toggleSource = mToggleTemplate.Get();
    GameObject* group = mToggleGroup.Get() ? &mToggleGroup.Get()->gameObject() : nullptr;
    if (!toggleSource || !group) return nullptr;
    GameObject* toggleObject = Instantiate(*toggleSource, group);
    // Named by position, so that each dot has its own path.
    toggleObject->SetName("Toggle" + std::to_string(entryCount()));
    toggleObject->SetActive(true);
    e->mToggle = toggleObject->GetComponent<Toggle>();
    if (Toggle* t = e->mToggle.Get(); t && mToggleGroup.Get()) t->SetGroup(mToggleGroup.Get());
    // Taps are taken by pointer handlers: they claim the press before the root's drag
    // trigger does.
    if (GameObject* button = toggleObject->Find("Button")) {
      const Ref<UIModuleClassicBanner> self(this);
      // The entry pointer stays good while the list grows, because mChildren holds pointers to
      // entries on the heap; the Ref covers a banner gone by the time of the tap.
      PointerHandler::Get(button)->onPointerClick = [self, e](PointerEventData&) {
        if (UIModuleClassicBanner* banner = self.Get()) banner->OnToggleButton(e);
      };
    }
  }
  GameObject* object = Instantiate(*source, &layout->gameObject());
  object->SetName((withToggle ? "Banner" : "BannerCopy") + std::string(withToggle ? std::to_string(entryCount()) : ""));
  object->SetActive(true);
  e->mGo = object;
  e->mOwner = this;
  e->mGoRectTransform = object->GetComponent<RectTransform>();
  e->mRawImage = object->GetComponent<RawImage>();
  e->mFlag = flag;
  e->mTabIndex = tabIndex;
  e->mAssetName = assetName;
  if (RawImage* image = e->mRawImage.Get()) {
    image->SetEnabled(false);
    (void)ABM::Bind(mAssetPath, assetName, image);
  }
  {
    const Ref<UIModuleClassicBanner> self(this);
    PointerHandler::Get(object)->onPointerClick = [self, flag](PointerEventData&) {
      if (UIModuleClassicBanner* banner = self.Get()) banner->OnTabClick.Invoke(flag);
    };
  }
  // The entry joins the list first, since the spacing and the content width below both use the new
  // count. Three cells 400 wide give a width of 1200.
  mChildren.push_back(std::move(entry));
  RecomputeHalfChild();
  if (LayoutGroup* group = layout->gameObject().GetComponent<LayoutGroup>()) {
    if (const RectTransform* cell = source->GetComponent<RectTransform>())
      layout->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        static_cast<float>(entryCount()) * cell->rect().width);
    group->Rebuild();
  }
  return e;
}

UIModuleClassicBanner::Entry* UIModuleClassicBanner::AddChild(int tabIndex, int flag, const std::string& assetName) {
  Init();
  return CreateEntry(tabIndex, flag, assetName, true);
}

// Call it after the last AddChild, since Glide takes the last entry for the copy. The copy shares
// the first banner's tab index, flag and picture, so a tap on it reports the same flag, but it has
// no dot.
void UIModuleClassicBanner::AddDummyBanner() {
  if (entryCount() <= 1 || !mTemplate.Get()) return;
  const Entry& first = *mChildren.front();
  (void)CreateEntry(first.mTabIndex, first.mFlag, first.mAssetName, false);
}

UIModuleClassicBanner::Entry* UIModuleClassicBanner::entry(int viewIndex) const {
  if (viewIndex < 0 || viewIndex >= entryCount()) return nullptr;
  return mChildren[static_cast<std::size_t>(viewIndex)].get();
}

// The first match wins, so the tab index shared by the first banner and its copy gives the first
// banner; -1 when nothing matches.
int UIModuleClassicBanner::GetEntryViewIndex(int tabIndex) const {
  for (int i = 0; i < entryCount(); ++i)
    if (mChildren[static_cast<std::size_t>(i)]->mTabIndex == tabIndex) return i;
  return -1;
}

// Listeners get the tab index, not the view index, and are called even when the entry was current
// already. On the copy no dot is lit, since none belongs to it.
void UIModuleClassicBanner::SetCurrentViewIndex(int viewIndex) {
  Entry* current = entry(viewIndex);
  if (!current) return;
  mCurrentViewIndex = viewIndex;
  OnCurrentIndexChange.Invoke(current->mTabIndex);
  for (int i = 0; i < entryCount(); ++i) mChildren[static_cast<std::size_t>(i)]->SetToggleState(i == viewIndex);
}

void UIModuleClassicBanner::SelectIndex(int tabIndex) {
  const int viewIndex = GetEntryViewIndex(tabIndex);
  if (viewIndex < 0) return;
  SetCurrentViewIndex(viewIndex);
  SetPosition(GetTargetPos());
}

float UIModuleClassicBanner::GetTargetPos() const {
  return mHalfChild * 2.0f * static_cast<float>(std::max(mCurrentViewIndex, 0));
}

// Halfway between the previous entry and the current one: with mHalfChild 0.125, index 2 gives
// 0.125 × 3 = 0.375, between 0.25 and 0.5. Index 0 gives a negative position.
float UIModuleClassicBanner::GetTargetLeftPos() const {
  return mHalfChild * (2.0f * static_cast<float>(std::max(mCurrentViewIndex, 0)) - 1.0f);
}

void UIModuleClassicBanner::Tick(float /*deltaTime*/) {
  if (Text* readout = mText.Get()) readout->SetText(fmt::format("{:.3f}", position()));
  const int n = entryCount();
  if (n == 0) return;
  if (mEnabledUpdate) {
    // Adding 0.5 before the cut to int rounds to the nearest entry: 5 entries at position 0.65
    // give 0.5 + 2.6 = 3.1, so 3. The finite check is there because casting NaN or infinity to int
    // is undefined; the clamp covers a scroll past either end.
    const float nearest = 0.5f + position() * static_cast<float>(n - 1);
    const int k = std::clamp(std::isfinite(nearest) ? static_cast<int>(nearest) : 0, 0, n - 1);
    if (k != mCurrentViewIndex) SetCurrentViewIndex(k);
    if (Text* readout = mTextCurIndex.Get()) readout->SetText(std::to_string(mCurrentViewIndex));
    return;
  }
  if (gliding()) return;
  mTime += Time::deltaTime();
  if (mTime > mAutoSwitchIntervalTime) {
    SetCurrentViewIndex((mCurrentViewIndex + 1) % n);
    StartRestore();
    mTime = 0.0f;
  }
}

void UIModuleClassicBanner::OnToggleButton(Entry* e) {
  Toggle* t = e ? e->mToggle.Get() : nullptr;
  if (!t || t->isOn()) return;
  SetCurrentViewIndex(GetEntryViewIndex(e->mTabIndex));
  StartRestore();
}

Routine UIModuleClassicBanner::Glide() {
  float target = GetTargetPos();
  const float origin = position();
  float timer = 0.0f;
  // A glide time of 0 skips the loop, and with it the division, and lands on the target at once.
  // Halfway through, t = 0.5 puts the view midway between origin and target.
  while (timer < mModifyingTime) {
    timer += Time::deltaTime();
    const float t = std::min(timer / mModifyingTime, 1.0f);
    SetPosition(t * target + (1.0f - t) * origin);
    co_await NextFrame();
  }
  // The trailing copy looks like the first banner: jump back to it.
  if (mCurrentViewIndex == entryCount() - 1) {
    // The index returns to 0 only after the glide, so the move onto the copy runs forward instead
    // of sweeping back over the whole row.
    SetCurrentViewIndex(0);
    target = 0.0f;
  }
  SetPosition(target);
}
