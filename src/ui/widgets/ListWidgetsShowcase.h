#pragma once
// ListWidgetsShowcase: a developer screen (scene "ListWidgets", registered in builds
// other than release) that fills a tab bar, a new-style tab bar with a locked tab, a
// paged list of ten sample items at four a page and a scroll list of entries, so that
// a screenshot run can tap through them. A status line tells the last tab, page or
// entry event. No flow of the game loads its scene.

#include <string>

#include "ui/framework/UISystem.h"

class ListWidgetsShowcase : public UISystem {
 public:
  static constexpr int kItemCount = 10;
  static constexpr int kItemsPerPage = 4;

  static void Register();

 protected:
  void PostInit() override;

 private:
  void ShowPage(int page);
  void SetStatus(const std::string& text);
};
