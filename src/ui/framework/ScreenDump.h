#pragma once
// ScreenDump: the open screens and the top screen's content as plain text, for
// scripted runs (the client's --dump-screens) and screen tests. Example:
//
//   slot inputBlocker: InputBlocker(Clone) (UISystemInputBlocker)
//   open 0: PopupBox(Clone) (UISystemPopupBox)
//   top PopupBox(Clone) (UISystemPopupBox)
//     text Window/TextField "Do you want to quit the game?"
//     button Window/ButtonLayout/ButtonOK "OK" interactable
//     button Window/ButtonLayout/ButtonCancel "Cancel" not interactable
//
// Slot screens come first (dashboard, tray, tooltips, input blocker), then the open
// list bottom to top, each as object name and class. The top screen (the last of the
// open list) lists, in hierarchy order, every text active in the hierarchy with a
// non-empty text (rich-text tags removed, line breaks written as \n) and every active
// button and toggle with its label (its first active text, not listed again) and
// state. Paths are relative to the screen's object. With nothing open the dump is
// "no screens".

#include <string>

class UISystem;

class ScreenDump {
 public:
  static std::string Render();
  // The open screens only, without the top screen's content.
  static std::string RenderScreens();
  // One screen's content lines (texts, buttons, toggles), each indented by two spaces.
  static std::string RenderContent(const UISystem& screen);
  // "Name (Class)".
  static std::string Describe(const UISystem& screen);
};
