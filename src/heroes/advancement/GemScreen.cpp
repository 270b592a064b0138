/*
 * Connects the shared window buttons to listeners tied to the screen, skipping absent ones; both
 * closing controls lead to OnButtonClose, which ignores taps once closing has begun.
 */
#include "heroes/advancement/GemScreen.h"

#include "platform/Button.h"
#include "platform/GameObject.h"

void GemScreen::InitWindow() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* guide = root.GetComponentAt<Button>("Window/ButtonGuide"))
    guide->onClick().AddListener(Ref<Object>(this), [] {});
}

void GemScreen::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
