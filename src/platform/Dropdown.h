#pragma once
// A drop-down choice among text options. The caption text shows the chosen option;
// a tap (while interactable) opens the list, a copy of the hidden template object
// named "Dropdown List", made a child of the dropdown with a canvas of its own drawn
// above everything else, and a full-screen blocker behind it ("Blocker") that closes
// the list when tapped. The template holds a scroll rect whose content
// ("Viewport/Content") holds one hidden item object; the list gets one copy of it per
// option, named "Item {index}" (0-based), whose item text (else its child "Item
// Label") shows the option; the chosen item's toggle, when the item has one, is on.
// Tapping an item chooses it and closes the list. Captions are rich text (the game
// composes them).
//
// Only the left button (or a touch) opens it. The list's canvas sorts at 30000 and the
// blocker's, a transparent child of the root canvas, at 29999; the content is sized to
// its items (a list taller than them shrinks to fit) and scrolled so that the chosen
// item stands in the middle of the view as far as the content allows.
//
// value is always within the options (0 with no option); setting it clamps.
// onValueChanged runs only when the value changes (SetValue, or a tapped item);
// SetValueWithoutNotify and changes of the options never run it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "platform/Selectable.h"
#include "platform/UIEvent.h"

class GameObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  ~Dropdown() override;

  const std::vector<std::string>& options() const { return mOptions; }
  // Replace, extend or empty the options; the value is clamped and the caption
  // refreshed, without onValueChanged.
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();

  int value() const { return mValue; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // Shows the chosen option's text on the caption text (empty with no option).
  void RefreshShownValue();
  UIEvent<int>& onValueChanged() { return mOnValueChanged; }

  // The list: open, closed, and whether it is open.
  void Show();
  void Hide();
  bool isExpanded() const;

  const Ref<Text>& captionText() const { return mCaptionText; }
  void SetCaptionText(Ref<Text> text);
  // The hidden list template, and the text within its item that shows the option
  // (found in each copy by the same path below the item).
  const Ref<GameObject>& listTemplate() const { return mTemplate; }
  void SetTemplate(Ref<GameObject> listTemplate);
  const Ref<Text>& itemText() const { return mItemText; }
  void SetItemText(Ref<Text> text);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  friend class DropdownItem;
  void Set(int value, bool notify);
  // A tapped item: closes the list and takes its option.
  void ChooseItem(int index);
  // Sizes the content to its items, shrinks a short list and scrolls the chosen item
  // into view.
  void LayOutList(GameObject& list, GameObject& content);

  std::vector<std::string> mOptions;
  int mValue = 0;
  Ref<Text> mCaptionText;
  Ref<GameObject> mTemplate;
  Ref<Text> mItemText;
  Ref<GameObject> mList;
  Ref<GameObject> mBlocker;
  UIEvent<int> mOnValueChanged;
};
