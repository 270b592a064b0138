/*
 * Evaluates on a timer whether a notification badge should show, and creates or removes the badge
 * when the answer changes. Update calls Test, which asks the condition callbacks, then the dirty
 * markers, then the sub-bubbles, and passes the result to Show or Hide. Marker states live in one
 * map shared by all bubbles, so SetDirty and SetClean take effect at each watching bubble's next
 * evaluation. A parent reads only the last result of its sub-bubbles, so it can trail them by a
 * tick.
 */
#include "ui/widgets/UIStateBubble.h"

#include <map>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "ui/framework/BubbleManager.h"

namespace {

// The process-wide state of each dirty marker; entered clean on first use.
std::map<DirtyMarker, bool>& StateBubbleMarkerStates() {
  static std::map<DirtyMarker, bool> states;
  return states;
}

UIStateBubble* NewStateBubble(GameObject* root) {
  if (!root || !root->IsAlive()) return nullptr;
  return root->AddComponent<UIStateBubble>();
}

}  // namespace

UIStateBubble* UIStateBubble::AddBubble(GameObject* root, std::vector<ConditionCall> conditions) {
  UIStateBubble* bubble = NewStateBubble(root);
  if (bubble) bubble->AddConditions(std::move(conditions));
  return bubble;
}

UIStateBubble* UIStateBubble::AddBubble(GameObject* root, const std::vector<DirtyMarker>& states) {
  UIStateBubble* bubble = NewStateBubble(root);
  if (bubble) bubble->AddMarkers(states);
  return bubble;
}

UIStateBubble* UIStateBubble::AddBubble(GameObject* root, const std::vector<UIStateBubble*>& bubbles) {
  UIStateBubble* bubble = NewStateBubble(root);
  if (bubble) bubble->AddSubBubbles(bubbles);
  return bubble;
}

void UIStateBubble::AddConditions(std::vector<ConditionCall> conditions) {
  for (ConditionCall& call : conditions) mConditions.push_back(std::move(call));
}

void UIStateBubble::AddMarkers(const std::vector<DirtyMarker>& markers) {
  for (DirtyMarker marker : markers) {
    mMarkers.push_back(marker);
    // try_emplace leaves a known marker alone, so a bubble added after SetDirty still sees it as
    // dirty.
    StateBubbleMarkerStates().try_emplace(marker, false);
  }
}

void UIStateBubble::AddSubBubbles(const std::vector<UIStateBubble*>& bubbles) {
  // A bubble listed under itself would, once shown, keep itself shown through popOut, so it is
  // skipped along with null entries.
  for (UIStateBubble* sub : bubbles)
    if (sub && sub != this) mSubBubbles.emplace_back(sub);
}

void UIStateBubble::SetDirty(DirtyMarker state) { StateBubbleMarkerStates()[state] = true; }

void UIStateBubble::SetClean(DirtyMarker state) { StateBubbleMarkerStates()[state] = false; }

bool UIStateBubble::IsDirty(DirtyMarker state) {
  // Uses find so that a query does not enter the marker; an unknown one reads as clean.
  const auto& states = StateBubbleMarkerStates();
  const auto it = states.find(state);
  return it != states.end() && it->second;
}

// A sub-bubble on an inactive object keeps mPopOut but stops holding its parent up.
bool UIStateBubble::popOut() const { return mPopOut && gameObject().activeInHierarchy(); }

void UIStateBubble::Update() {
  if (!mAlive) return;
  mTicker += Time::deltaTime();
  // The comparison is strict. With frames of 0.2 s and an interval of 0.3 s, the test runs at 0.4
  // s and then every 0.4 s.
  if (mTicker <= mTickInterval) return;
  mTicker = 0.0f;  // the remainder is dropped
  if (Test()) {
    Show();
  } else {
    Hide();
  }
}

// The first true reason ends the test, so later callbacks may not run on a given tick and must not
// be relied on for side effects.
bool UIStateBubble::Test() const {
  for (const ConditionCall& call : mConditions)
    if (call && call()) return true;
  for (DirtyMarker marker : mMarkers)
    if (IsDirty(marker)) return true;
  for (const Ref<UIStateBubble>& sub : mSubBubbles)
    if (sub && sub->popOut()) return true;
  return false;
}

void UIStateBubble::Show() {
  // Keeps repeated true results from adding another badge copy at each tick.
  if (mPopOut) return;
  if (auto source = BubbleManager::GetBubbleTemplate()) mBubble = Instantiate(*source, &gameObject(), false);
  // Shown even without a badge, so that a parent bubble follows it.
  mPopOut = true;
}

void UIStateBubble::Hide() {
  if (!mPopOut) return;
  if (GameObject* badge = mBubble.Get()) Object::Destroy(badge, BubbleManager::kBadgeDestroyDelay);
  // The reference is dropped while the old badge waits out its delay, so a Show in that time makes
  // a new copy.
  mBubble = nullptr;
  mPopOut = false;
}

void UIStateBubble::OnDestroy() {
  // The badge belongs to the bubble: it goes at once when the bubble is removed from a
  // widget that stays (and with the widget otherwise).
  if (GameObject* badge = mBubble.Get()) Object::DestroyImmediate(badge);
  mBubble = nullptr;
}
