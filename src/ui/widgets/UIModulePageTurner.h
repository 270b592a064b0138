#pragma once
// UIModulePageTurner: the page index of a paged panel and its previous and next
// turns. Setup takes the current page, the number of items and the items per page:
// the page count is the items divided by the page size rounded up, at least 1, and the
// current page is clamped into it. A turn that stays inside the pages moves the page,
// remembers its direction (-1 previous, +1 next) and calls the listener; one that
// would leave the pages does nothing.

#include <functional>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class UIModulePageTurner : public UIModule {
 public:
  using PageTurnFunction = std::function<void(int page)>;

  void Setup(int currentPage, int itemCount, int itemsPerPage);
  int currentPage() const { return mCurrentPage; }
  int pageCount() const { return mPageCount; }
  int lastTurnDirection() const { return mLastDirection; }

  void NextPage() { Turn(+1); }
  void PreviousPage() { Turn(-1); }
  // The one listener, skipped once its owner is gone; setting again replaces it.
  void SetPageTurnListener(Ref<Object> owner, PageTurnFunction fn);

  static void Register();

 private:
  void Turn(int direction);

  int mCurrentPage = 0;
  int mPageCount = 1;
  int mLastDirection = 0;
  Ref<Object> mListenerOwner;
  PageTurnFunction mListener;
};
