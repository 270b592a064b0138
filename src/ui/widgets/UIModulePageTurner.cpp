/*
 * Keeps a current page within the page count and redraws the label, the arrows and the row of
 * knots from it. Setup and TurnToPage clamp the page they are given, while Turn wraps around. All
 * of them store the new state first and then call Refresh, which reads only the stored state.
 * Listeners are told after the redraw, so they find the widget already showing the new page.
 */
#include "ui/widgets/UIModulePageTurner.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Text.h"

namespace {

// Clamp with the bounds tested in this order, so that an empty range (max < min)
// gives max for anything at or above min: 0 pages leave the page at -1.
int ClampPage(int page, int count) {
  if (page < 0) return 0;
  if (page > count - 1) return count - 1;
  return page;
}

}  // namespace

void UIModulePageTurner::Register() {
  auto r = ComponentRegistry::Register<UIModulePageTurner>("UIModulePageTurner");
  UIModule::AddProperties(r).Property<int>(
      "turnPageSound", [](UIModulePageTurner& m, const int& v) { SetSoundType(m.turnPageSound, v); },
      [](const UIModulePageTurner& m) { return static_cast<int>(m.turnPageSound); });
}

void UIModulePageTurner::Init() {
  // Setup, TurnToPage and Turn all come through here, so a second run would add the button
  // listeners again and one tap would turn two pages.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& self = gameObject();
  mPageLabel = Ref<Text>(ExtensionFunctions::FindInChildren<Text>(&self, "PageLabel"));
  mButtonPrev = Ref<Button>(ExtensionFunctions::FindInChildren<Button>(&self, "ButtonPrev"));
  mButtonNext = Ref<Button>(ExtensionFunctions::FindInChildren<Button>(&self, "ButtonNext"));
  // Without a grid both templates stay null, and Refresh stops after the label and the arrows.
  if (GameObject* grid = ExtensionFunctions::FindInChildren(&self, "Grid")) {
    mGridLayout = Ref<GameObject>(grid);
    mKnotTemplate = Ref<GameObject>(ExtensionFunctions::FindInChildren(grid, "Template"));
    mInactiveKnotTemplate = Ref<GameObject>(ExtensionFunctions::FindInChildren(grid, "TemplateInactive"));
    if (GameObject* t = mKnotTemplate.Get()) t->SetActive(false);
    if (GameObject* t = mInactiveKnotTemplate.Get()) t->SetActive(false);
  }
  if (Button* b = mButtonPrev.Get()) b->onClick().AddListener(Ref<Object>(this), [this] { Turn(-1); });
  if (Button* b = mButtonNext.Get()) b->onClick().AddListener(Ref<Object>(this), [this] { Turn(+1); });
}

void UIModulePageTurner::Setup(int curPage, int totalItems, int itemsPerPage) {
  int pages = 1;
  // The remainder adds the last, partly filled page: 21 items at 10 a page give 2 + 1 = 3, and 20
  // give 2. Adding the page size before dividing could overflow for a huge item count; this
  // cannot.
  if (totalItems >= 1 && itemsPerPage >= 1)
    pages = totalItems / itemsPerPage + (totalItems % itemsPerPage != 0 ? 1 : 0);
  Setup(curPage, pages);
}

void UIModulePageTurner::Setup(int curPage, int totalPages) {
  Init();
  mTotalPage = totalPages < 0 ? 0 : totalPages;
  // The count has to be stored first, because the clamp uses it: page 5 of 3 becomes page 2.
  mCurrentPage = ClampPage(curPage, mTotalPage);
  Refresh();
}

void UIModulePageTurner::TurnToPage(int page) {
  Init();
  mCurrentPage = ClampPage(page, mTotalPage);
  Refresh();
  OnPageTurn.Invoke(mCurrentPage);
}

void UIModulePageTurner::Turn(int direction) {
  Init();
  // This also keeps the modulo below from dividing by zero.
  if (mTotalPage < 2) return;
  // Adding the count keeps the left side from going negative: from page 0 of 5, -1 gives 4 % 5 =
  // 4, and from page 4, +1 gives 10 % 5 = 0. The sum is 64-bit so that large counts cannot
  // overflow it.
  mCurrentPage = static_cast<int>((int64_t{mCurrentPage} + direction + mTotalPage) % mTotalPage);
  // Set before the callback, so a listener can read the direction of the turn it is told about.
  mPageTurnDirection = direction;
  Refresh();
  OnPageTurn.Invoke(mCurrentPage);
  PlayMenuSound(menuSounds.get(), turnPageSound, 1.0f);
}

void UIModulePageTurner::Refresh() {
  if (Text* label = mPageLabel.Get()) label->SetText(fmt::format("{0}/{1}", mCurrentPage + 1, mTotalPage));
  // With a single page there is nothing to turn to: the arrows are drawn off.
  ExtensionFunctions::SetInteractable(mButtonPrev.Get(), mTotalPage >= 2);
  ExtensionFunctions::SetInteractable(mButtonNext.Get(), mTotalPage >= 2);
  GameObject* grid = mGridLayout.Get();
  if (!grid) return;
  GameObject& gridObject = *grid;
  GameObject* current = mKnotTemplate.Get();
  GameObject* other = mInactiveKnotTemplate.Get();
  // Counting up while destroying reaches each child only as long as Destroy leaves the child list
  // unchanged during the loop.
  for (int i = 0; i < gridObject.childCount(); ++i) {
    GameObject* child = gridObject.GetChild(i);
    if (child && child != current && child != other) Object::Destroy(child);
  }
  // With 100 pages and page index 70 current, 64 knots are drawn and none of them is the current
  // one.
  for (int page = 0; page < std::min(mTotalPage, kMaxKnots); ++page) {
    GameObject* source = page == mCurrentPage ? current : other;
    if (!source) continue;
    if (GameObject* knot = Instantiate(*source, &gridObject, false)) knot->SetActive(true);
  }
}
