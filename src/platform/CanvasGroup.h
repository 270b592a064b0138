#pragma once
// Settings shared by a subtree of widgets: alpha multiplies the subtree's drawing,
// interactable gates its selectables, blocksRaycasts lets its graphics take pointer
// hits. Groups nest: every enabled group up the parent chain applies, up to and
// including one that ignores its parent groups.

#include "platform/Component.h"

class CanvasGroup : public Component {
 public:
  float alpha() const { return mAlpha; }
  void SetAlpha(float alpha) { mAlpha = alpha; }
  bool interactable() const { return mInteractable; }
  void SetInteractable(bool value) { mInteractable = value; }
  bool blocksRaycasts() const { return mBlocksRaycasts; }
  void SetBlocksRaycasts(bool value) { mBlocksRaycasts = value; }
  bool ignoreParentGroups() const { return mIgnoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { mIgnoreParentGroups = value; }

  // The combined settings of the groups that apply to an object.
  static float GroupAlpha(const GameObject& object);
  static bool GroupsAllowInteraction(const GameObject& object);
  static bool GroupsAllowRaycasts(const GameObject& object);

 private:
  float mAlpha = 1.0f;
  bool mInteractable = true;
  bool mBlocksRaycasts = true;
  bool mIgnoreParentGroups = false;
};
