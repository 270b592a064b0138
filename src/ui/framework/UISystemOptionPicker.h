#pragma once
// UISystemOptionPicker: a list of text options (languages, target policies) to pick
// one from, made from the template "Prefabs/Common/OptionPicker": a grid of buttons
// in a window sized to its rows, or a scroll list in a window 900 high.
//
//   UISystemOptionPicker::Show(title, {"English", "简体中文"}, true, false)
//       ->listener([](int index) { ... });
//
// Grid layout: not slim, one column of cells 740 wide in a window 836 wide; slim, up to
// 9 options in one column (cells 480, window 640), 10 to 18 in two (320, 800), 19 and
// more in three (220, 820). The window is rows x 78 + the grid's vertical spacing x
// (rows - 1) + 200 high. A pick closes the picker (linger 2; unless closeWhenPicked is
// cleared) and then reports the option's index, so a screen the listener opens
// registers above the closing picker. The close button and the background close it
// reporting nothing. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;

class UISystemOptionPicker : public AnimatedScreen {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/OptionPicker";
  static constexpr float heightPadding = 200.0f;
  static constexpr float gridSizeY = 78.0f;
  using ResultFunction = std::function<void(int)>;

  // Opens the picker with one cell per option, in order. Null (logged) when the
  // template cannot be built.
  static UISystemOptionPicker* Show(const std::string& title, const std::vector<std::string>& options, bool slim,
                                    bool scroll);

  UISystemOptionPicker* listener(ResultFunction onPick);
  UISystemOptionPicker* closeWhenPicked(bool close);
  Text* title() const;
  // The option cells, in order.
  const std::vector<Ref<GameObject>>& options() const { return mOptions; }

  static void Register();

 protected:
  void Init() override;

 private:
  void Layout(const std::vector<std::string>& options, bool slim, bool scroll);
  void OnPick(int index);
  void OnButtonClose();

  Ref<RectTransform> mWindowRoot;
  Ref<GridLayoutGroup> mGrid;
  Ref<GameObject> mTemplate;
  Ref<RectTransform> mScrollRoot;
  Ref<GridLayoutGroup> mGridScroll;
  Ref<GameObject> mTemplateScroll;
  Ref<Text> mTitle;
  std::vector<Ref<GameObject>> mOptions;
  ResultFunction mListener;
  bool mCloseWhenPicked = true;
};
