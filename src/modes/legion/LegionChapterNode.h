#pragma once
// LegionChapterNode: one chapter's node on a Legion season map, a component on a direct
// child of the map's "Routine". It finds its children "Focus" (the focus mark, pulsing),
// "Complete", "Incomplete" and "Locked" (images) and "Button", and shows the chapter
// completed or not, focused or not, open (its button interactable) or not, and locked
// (the locked look in place of the incomplete icon) or not. A tap on the button tells
// the layout the node's chapter. Init runs once, from the layout or when the node
// starts, whichever comes first. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class Button;
class GameObject;
class Image;

class LegionChapterNode : public Component {
 public:
  using CallBackFunc = std::function<void(int32_t chapter)>;

  void Init();
  void SetChapter(int32_t chapter) { mChapter = chapter; }
  void SetCallBack(CallBackFunc callback) { mCallBack = std::move(callback); }
  // The completed icon shows exactly when complete; otherwise the locked look while
  // locked, else the incomplete icon.
  void SetComplete(bool complete);
  void SetLocked(bool locked);
  void SetFocused(bool focused);
  // The chapter's name plate ("Order/Label"), when the node has one.
  void SetCaption(const std::string& caption);
  // Through the button's presentation, so that a closed node looks closed.
  void SetInteractable(bool interactable);

  int32_t chapterKind() const { return mChapter; }
  bool initialised() const { return mInit; }
  bool focused() const;
  bool interactable() const;
  bool complete() const;
  bool locked() const;

  static void Register();

 protected:
  void Start() override { Init(); }

 private:
  void OnTap();
  void ShowIcons();

  int32_t mChapter = 0;
  bool mInit = false;
  bool mComplete = false;
  bool mLocked = false;
  Ref<GameObject> mFocusedMark;
  Ref<Image> mCompletedIcon;
  Ref<Image> mIncompletedIcon;
  Ref<Image> mLockedLook;
  Ref<Button> mButton;
  CallBackFunc mCallBack;
};
