/*
 * Offers a list of texts as buttons and reports the index of the one tapped. The template carries
 * two grids, a plain one whose window grows with the options and a scrolling one of fixed height;
 * Layout switches one on and clones its cell for each option. Show returns the picker so that the
 * listener and the closing behaviour can be chained on, which works because OnPick reads both only
 * when a tap comes.
 */
#include "ui/framework/UISystemOptionPicker.h"

#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "ui/framework/DialogTemplate.h"

namespace {

// What the plain grid needs to know: the widths imply the number of columns, and the rows give the
// window's height.
struct PickerShape {
  float windowWidth;
  float cellWidth;
  int rows;
};

// The window and cell widths and the row count of a grid of n options.
PickerShape GridShape(int n, bool slim) {
  // Wide cells are always a single column, one row for each option.
  if (!slim) return {836.0f, 740.0f, n};
  if (n <= 9) return {640.0f, 480.0f, n};
  // Two columns, rounded up: 11 options give (11 + 1) / 2 = 6 rows, the last one half filled.
  if (n <= 18) return {800.0f, 320.0f, (n + 1) / 2};
  // Three columns, rounded up in the same way: 19 options give 21 / 3 = 7 rows.
  return {820.0f, 220.0f, (n + 2) / 3};
}

void SetWindowSize(RectTransform* window, glm::vec2 size) {
  if (window) window->SetSizeDelta(size);
}

}  // namespace

void UISystemOptionPicker::Register() {
  auto registration = ComponentRegistry::Register<UISystemOptionPicker>("UISystemOptionPicker");
  UISystem::AddProperties(registration);
}

UISystemOptionPicker* UISystemOptionPicker::Show(const std::string& title, const std::vector<std::string>& options,
                                                 bool slim, bool scroll) {
  UISystemOptionPicker* picker = InstantiateDialog<UISystemOptionPicker>("UISystemOptionPicker", kTemplatePath);
  if (!picker) return nullptr;
  picker->Layout(options, slim, scroll);
  if (Text* label = picker->mTitle.Get()) label->SetText(title);
  return picker;
}

void UISystemOptionPicker::Init() {
  GameObject& root = gameObject();
  mWindowRoot = root.GetComponentAt<RectTransform>("Window");
  mGrid = root.GetComponentAt<GridLayoutGroup>("Window/Layout");
  mTemplate = Ref<GameObject>(root.Find("Window/Layout/Template"));
  mScrollRoot = root.GetComponentAt<RectTransform>("Window/Scroll");
  mGridScroll = root.GetComponentAt<GridLayoutGroup>("Window/Scroll/Viewport/Layout");
  mTemplateScroll = Ref<GameObject>(root.Find("Window/Scroll/Viewport/Layout/Template"));
  mTitle = root.GetComponentAt<Text>("Window/Header/Title");
  // Both cells serve only as patterns and must not appear as options themselves.
  if (GameObject* cell = mTemplate.Get()) cell->SetActive(false);
  if (GameObject* cell = mTemplateScroll.Get()) cell->SetActive(false);
  // A tap on the background closes the picker just as the close button does.
  for (const char* path : {"Window/ButtonClose", "Background"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
}

void UISystemOptionPicker::Layout(const std::vector<std::string>& options, bool slim, bool scroll) {
  const int n = static_cast<int>(options.size());
  GridLayoutGroup* grid = scroll ? mGridScroll.Get() : mGrid.Get();
  GameObject* cellTemplate = scroll ? mTemplateScroll.Get() : mTemplate.Get();
  // Exactly one of the two layouts is shown, whichever of them the cells go into.
  if (GridLayoutGroup* g = mGrid.Get()) g->gameObject().SetActive(!scroll);
  if (RectTransform* s = mScrollRoot.Get()) s->gameObject().SetActive(scroll);
  if (!grid) return;

  if (scroll) {
    // The window keeps its height however many options there are; the content inside grows
    // instead, at the end of this method.
    SetWindowSize(mWindowRoot.Get(), {slim ? 820.0f : 836.0f, 900.0f});
    grid->SetCellSize({slim ? 220.0f : 740.0f, gridSizeY});
  } else {
    const PickerShape shape = GridShape(n, slim);
    const float spacing = grid->spacing().y;
    const float rows = static_cast<float>(shape.rows);
    // There is one gap fewer than there are rows: 7 rows take 7 cell heights and 6 spacings, plus
    // the padding.
    SetWindowSize(mWindowRoot.Get(), {shape.windowWidth, rows * gridSizeY + spacing * (rows - 1.0f) + heightPadding});
    grid->SetCellSize({shape.cellWidth, gridSizeY});
  }

  for (int i = 0; i < n && cellTemplate; ++i) {
    GameObject* cell = Instantiate(*cellTemplate, &grid->gameObject(), false);
    // The clone copies the template's inactive state, so it has to be switched on.
    cell->SetActive(true);
    if (Text* label = cell->GetComponentAt<Text>("Label")) label->SetText(options[static_cast<std::size_t>(i)]);
    // The index is captured by value, so each button reports its own place in the options.
    if (Button* button = cell->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this, i] { OnPick(i); });
    mOptions.emplace_back(cell);
  }

  // The scroll list's content grows to hold every row.
  if (scroll)
    if (RectTransform* content = grid->gameObject().GetComponent<RectTransform>()) {
      // By their use here, x and y are the paddings at the sides and z and w those above and
      // below.
      const glm::vec4& pad = grid->padding();
      const glm::vec2 inner{content->rect().width - pad.x - pad.y, 0.0f};
      // The row count comes from the grid itself, for the width left between the side paddings, so
      // the cell size must already be set.
      const float rows = static_cast<float>(grid->GridSize(n, inner).y);
      content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                         rows * gridSizeY + grid->spacing().y * (rows - 1.0f) + pad.z + pad.w);
    }
}

UISystemOptionPicker* UISystemOptionPicker::listener(ResultFunction onPick) {
  // Replaces any earlier listener; an empty function means picks are not reported.
  mListener = std::move(onPick);
  return this;
}

Text* UISystemOptionPicker::title() const { return mTitle.Get(); }

UISystemOptionPicker* UISystemOptionPicker::closeWhenPicked(bool close) {
  // When false, the picker stays open and each further tap is reported too.
  mCloseWhenPicked = close;
  return this;
}

void UISystemOptionPicker::OnPick(int index) {
  // Once closing, the picker takes no further pick (a double tap in one routing pass).
  if (closing()) return;
  // Copied first, so the function stays alive while it runs, even if it sets another listener or
  // the picker goes away.
  ResultFunction onPick = mListener;
  // Closing comes before the report, so the listener already finds the picker closing and can open
  // another dialog.
  if (mCloseWhenPicked) Close(2.0f);
  if (index >= 0 && onPick) onPick(index);
}

void UISystemOptionPicker::OnButtonClose() {
  // Leaving this way calls no listener, so the caller hears nothing of a cancelled choice.
  if (!closing()) Close(2.0f);
}
