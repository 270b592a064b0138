/*
 * Draws one chapter's state on child objects looked up once by Init, and passes a tap on its
 * button to the stored callback. The setters act through the references Init binds and skip a
 * child that is absent, so a node lacking some art still works. Init ends by resetting the state,
 * so state set before it is lost.
 */
#include "modes/legion/LegionChapterNode.h"

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/UIDynamicScale.h"

namespace {

// The focus mark breathes around its size by a fifth.
constexpr float kFocusBaseScale = 1.0f;
constexpr float kFocusAmplitude = 0.2f;

}  // namespace

void LegionChapterNode::Register() { ComponentRegistry::Register<LegionChapterNode>("LegionChapterNode"); }

void LegionChapterNode::Init() {
  if (mInit) return;
  mInit = true;
  GameObject& root = gameObject();
  mFocusedMark = root.Find("Focus");
  mCompletedIcon = root.GetComponentAt<Image>("Complete");
  mIncompletedIcon = root.GetComponentAt<Image>("Incomplete");
  mLockedLook = root.GetComponentAt<Image>("Locked");
  mButton = root.GetComponentAt<Button>("Button");
  if (Button* button = mButton.Get()) {
    button->onClick().AddListener(Ref<Object>(this), [this] { OnTap(); });
  } else {
    // Without a button the node still draws, but it cannot be tapped and interactable() stays
    // false.
    Log::Warning("LegionChapterNode {0}: no Button", root.name());
  }
  if (GameObject* mark = mFocusedMark.Get()) {
    UIDynamicScale* pulse = mark->GetOrAddComponent<UIDynamicScale>();
    pulse->baseValue = kFocusBaseScale;
    pulse->amplitudeScale = kFocusAmplitude;
    pulse->randomOffset = false;
  }
  // These run after the lookups above because they write through them; a fresh node is incomplete,
  // unlocked, unfocused and closed until the layout refreshes it.
  SetComplete(false);
  SetLocked(false);
  SetFocused(false);
  SetInteractable(false);
}

void LegionChapterNode::SetComplete(bool complete) {
  mComplete = complete;
  ShowIcons();
}

void LegionChapterNode::SetLocked(bool locked) {
  mLocked = locked;
  ShowIcons();
}

// Draws from both stored flags, so SetComplete and SetLocked may come in either order. With both
// set, only the completed icon shows; clearing complete then brings the locked look back.
void LegionChapterNode::ShowIcons() {
  const bool locked = mLocked && !mComplete;
  if (Image* icon = mCompletedIcon.Get()) icon->SetEnabled(mComplete);
  if (Image* icon = mIncompletedIcon.Get()) icon->SetEnabled(!mComplete && !locked);
  if (Image* look = mLockedLook.Get()) look->SetEnabled(locked);
}

// Looks its label up on each call, so unlike the icon setters it does not depend on Init.
void LegionChapterNode::SetCaption(const std::string& caption) {
  if (Text* label = gameObject().GetComponentAt<Text>("Order/Label")) label->SetText(caption);
}

void LegionChapterNode::SetFocused(bool focused) {
  if (GameObject* mark = mFocusedMark.Get()) mark->SetActive(focused);
}

void LegionChapterNode::SetInteractable(bool interactable) {
  if (Button* button = mButton.Get()) ExtensionFunctions::SetInteractable(button, interactable);
}

// This and the three read-outs below report what the scene objects show rather than stored flags,
// and answer false when the object is missing.
bool LegionChapterNode::focused() const {
  const GameObject* mark = mFocusedMark.Get();
  return mark && mark->activeSelf();
}

bool LegionChapterNode::interactable() const {
  const Button* button = mButton.Get();
  return button && button->interactable();
}

bool LegionChapterNode::complete() const {
  const Image* icon = mCompletedIcon.Get();
  return icon && icon->enabled();
}

// False for a completed node even while mLocked is set, since ShowIcons then hides the locked
// look.
bool LegionChapterNode::locked() const {
  const Image* look = mLockedLook.Get();
  return look && look->enabled();
}

// The callback is empty until SetCallBack, and calling an empty std::function would throw.
void LegionChapterNode::OnTap() {
  if (mCallBack) mCallBack(mChapter);
}
