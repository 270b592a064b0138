#pragma once
// UIModulePageTurner: pages a list. The buttons "ButtonPrev" and "ButtonNext" turn one
// page, wrapping from the first page to the last and back, remember the direction (-1
// previous, +1 next), tell OnPageTurn the new page and play turnPageSound; with fewer
// than two pages they do nothing. "PageLabel" shows "current/count" (1-based), and the
// grid "Grid" holds one knot per page: a clone of "Template" for the current page and
// of "TemplateInactive" for the others (both kept inactive), for the first kMaxKnots
// pages only, so that a wild item count cannot flood the grid. Setup rebuilds without
// a callback or sound.

#include "core/MenuSoundCollection.h"
#include "platform/Ref.h"
#include "platform/UIEvent.h"
#include "ui/framework/UIModule.h"

class Button;
class Text;

class UIModulePageTurner : public UIModule {
 public:
  static constexpr int kMaxKnots = 64;

  MenuSoundCollection::Type turnPageSound = MenuSoundCollection::Type::Nothing;
  UIEvent<int> OnPageTurn;  // the new current page

  void Init() override;
  // Page count: the items divided by the page size rounded up, or 1 when either is
  // below 1.
  void Setup(int curPage, int totalItems, int itemsPerPage);
  // Clamps the current page into the pages and refreshes. With 0 pages the current
  // page is -1, the label reads 0/0 and no knots are drawn.
  void Setup(int curPage, int totalPages);
  // Clamps the page, makes it current, refreshes and tells OnPageTurn.
  void TurnToPage(int page);
  // Exactly as a tap on the next or previous button.
  void ForceNextPage() { Turn(+1); }
  void ForcePrevPage() { Turn(-1); }

  int currentPage() const { return mCurrentPage; }
  int totalPage() const { return mTotalPage; }
  int pageTurnDirection() const { return mPageTurnDirection; }

  static void Register();

 private:
  void Turn(int direction);
  void Refresh();

  Ref<Button> mButtonPrev, mButtonNext;
  Ref<Text> mPageLabel;
  Ref<GameObject> mGridLayout;
  Ref<GameObject> mKnotTemplate, mInactiveKnotTemplate;
  bool mInitialized = false;
  int mTotalPage = 0;
  int mCurrentPage = 0;
  int mPageTurnDirection = 0;
};
