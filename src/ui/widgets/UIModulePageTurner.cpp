#include "ui/widgets/UIModulePageTurner.h"

#include <algorithm>
#include <utility>

#include "platform/ComponentRegistry.h"

void UIModulePageTurner::Setup(int currentPage, int itemCount, int itemsPerPage) {
  const int perPage = std::max(1, itemsPerPage);
  const int count = std::max(0, itemCount);
  mPageCount = std::max(1, count / perPage + (count % perPage != 0 ? 1 : 0));
  mCurrentPage = std::clamp(currentPage, 0, mPageCount - 1);
}

void UIModulePageTurner::SetPageTurnListener(Ref<Object> owner, PageTurnFunction fn) {
  mListenerOwner = std::move(owner);
  mListener = std::move(fn);
}

void UIModulePageTurner::Turn(int direction) {
  const int target = mCurrentPage + direction;
  if (target < 0 || target >= mPageCount) return;
  mCurrentPage = target;
  mLastDirection = direction;
  if (mListener && mListenerOwner) mListener(mCurrentPage);
}

void UIModulePageTurner::Register() {
  auto r = ComponentRegistry::Register<UIModulePageTurner>("UIModulePageTurner");
  UIModule::AddProperties(r);
}
