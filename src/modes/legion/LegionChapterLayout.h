#pragma once
// LegionChapterLayout: the chapters of a Legion season map, a component on the map's
// "Routine" object. Init numbers the direct children that carry a LegionChapterNode, in
// child order from 1, as the catalog's chapters (GetLegionChapter of ChapterLayoutTable);
// children without a node take no number. Refresh marks each node completed, open or
// locked (neither: its prerequisite not yet cleared) from the Legion cache and keeps one
// focused chapter, the one the map's battle button fights: the lowest open chapter
// unless the focus is already on an open one; 0 when none is open. A tap on an open
// node moves the focus there. Main thread only.

#include <cstdint>
#include <map>

#include "platform/Component.h"
#include "platform/Ref.h"

class LegionChapterNode;

class LegionChapterLayout : public Component {
 public:
  // Once only; later calls change nothing.
  void Init(int32_t catalog);
  void Refresh();
  int32_t focusedChapter() const { return mFocusedChapter; }

  const std::map<int32_t, Ref<LegionChapterNode>>& nodes() const { return mChapterNodes; }
  LegionChapterNode* node(int32_t chapter) const;
  bool initialised() const { return mInit; }

  static void Register();

 private:
  void OnNodeSelected(int32_t chapter);

  std::map<int32_t, Ref<LegionChapterNode>> mChapterNodes;
  int32_t mFocusedChapter = 0;
  bool mInit = false;
};
