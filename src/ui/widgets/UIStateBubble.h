#pragma once
// UIStateBubble: a notification badge that a screen attaches to a widget for a reason
// it computes itself. It shows while any of its condition callbacks returns true, any
// of its watched dirty markers is set, or any of its sub-bubbles is shown; it is
// evaluated every mTickInterval (0.3 s) of scaled time. The badge is a copy of the
// BubbleManager's template under the widget; without a manager there is no badge, but
// the bubble still counts as shown for its parents.
//
//   UIStateBubble::AddBubble(button->Find("BubbleRoot"), {[] { return HasMail(); }});
//
// Dirty markers are process-wide: guild caches set one dirty when new entries arrive,
// the screens listing them set it clean. Main thread only.

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;

enum class DirtyMarker : int32_t {
  GuildChat = 0,
  GuildApplication = 1,
  GuildWarParticipant = 2,
};

class UIStateBubble : public Component {
 public:
  using ConditionCall = std::function<bool()>;
  static constexpr float kDefaultTickInterval = 0.3f;

  // A new bubble on the root's own object; null for a null or destroyed root.
  static UIStateBubble* AddBubble(GameObject* root, std::vector<ConditionCall> conditions);
  static UIStateBubble* AddBubble(GameObject* root, const std::vector<DirtyMarker>& states);
  static UIStateBubble* AddBubble(GameObject* root, const std::vector<UIStateBubble*>& bubbles);

  void AddConditions(std::vector<ConditionCall> conditions);
  // Each marker not known yet is entered as clean.
  void AddMarkers(const std::vector<DirtyMarker>& markers);
  void AddSubBubbles(const std::vector<UIStateBubble*>& bubbles);

  static void SetDirty(DirtyMarker state);
  static void SetClean(DirtyMarker state);
  static bool IsDirty(DirtyMarker state);

  // Counts as shown and its object is active in the hierarchy.
  bool popOut() const;
  // While false the bubble does not evaluate; its badge stays as it is.
  void SetAlive(bool alive) { mAlive = alive; }
  void SetTickInterval(float t) { mTickInterval = t; }
  // The badge under the widget, or null.
  GameObject* badge() const { return mBubble.Get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool Test() const;
  void Show();
  void Hide();

  std::vector<ConditionCall> mConditions;
  std::vector<DirtyMarker> mMarkers;
  std::vector<Ref<UIStateBubble>> mSubBubbles;
  float mTickInterval = kDefaultTickInterval;
  float mTicker = 0.0f;
  bool mPopOut = false;
  bool mAlive = true;
  Ref<GameObject> mBubble;
};
