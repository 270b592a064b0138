/*
 * Ties the chapter nodes of a season map to chapter ids and redraws them from LocalLegion. Init
 * fills the node map that Refresh and OnNodeSelected walk, so a Refresh before it settles the
 * focus but draws nothing. Taps come back through the callback Init gives each node and move only
 * the focus; the other marks wait for the next Refresh.
 */
#include "modes/legion/LegionChapterLayout.h"

#include <algorithm>
#include <vector>

#include "core/Localization.h"
#include "modes/legion/LegionChapterNode.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "state/LocalLegion.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/LegionChapterTable.h"

void LegionChapterLayout::Register() { ComponentRegistry::Register<LegionChapterLayout>("LegionChapterLayout"); }

void LegionChapterLayout::Init(int32_t catalog) {
  if (mInit) return;
  mInit = true;
  GameObject& root = gameObject();
  int32_t index = 0;
  for (int i = 0; i < root.childCount(); ++i) {
    GameObject* child = root.GetChild(i);
    LegionChapterNode* node = child ? child->GetComponent<LegionChapterNode>() : nullptr;
    if (!node) continue;
    // The count rises only past the continue above: children node, plain, node ask the table for 1
    // and 2.
    const int32_t chapter = ChapterLayoutTable::GetLegionChapter(catalog, ++index);
    // The node may not have started yet; without this its icons and button would still be unbound
    // when Refresh sets them.
    node->Init();
    node->SetChapter(chapter);
    if (const auto row = LegionChapterTable::Get(chapter))
      node->SetCaption(Localization::Get(row->mOrderKey) + " " + Localization::Get(row->mNameKey));
    // The callback lives in the node, so it holds a Ref and checks it instead of trusting a raw
    // pointer to the layout.
    node->SetCallBack([self = Ref<LegionChapterLayout>(this)](int32_t tapped) {
      if (LegionChapterLayout* layout = self.Get()) layout->OnNodeSelected(tapped);
    });
    // Should two nodes resolve to the same chapter, the later child replaces the earlier, which
    // Refresh then no longer reaches.
    mChapterNodes.insert_or_assign(chapter, Ref<LegionChapterNode>(node));
  }
}

LegionChapterNode* LegionChapterLayout::node(int32_t chapter) const {
  const auto found = mChapterNodes.find(chapter);
  return found == mChapterNodes.end() ? nullptr : found->second.Get();
}

void LegionChapterLayout::Refresh() {
  std::vector<int32_t> open = LocalLegion::GetAvailableChapters();
  // Both the focus test and the loop below use binary_search, which needs ascending order; sorting
  // also makes front() the lowest open chapter.
  std::sort(open.begin(), open.end());
  if (open.empty()) {
    mFocusedChapter = 0;
  } else if (!std::binary_search(open.begin(), open.end(), mFocusedChapter)) {
    // With 12 and 14 open, a focus on 13 or 0 falls to 12, while a focus on 14 stays.
    mFocusedChapter = open.front();
  }
  for (const auto& [chapter, ref] : mChapterNodes) {
    LegionChapterNode* node = ref.Get();
    if (!node) continue;
    const bool cleared = LocalLegion::ChapterCleared(chapter);
    const bool available = std::binary_search(open.begin(), open.end(), chapter);
    node->SetComplete(cleared);
    // Cleared wins over unavailable: a cleared chapter that is no longer open looks completed, not
    // locked, yet cannot be tapped.
    node->SetLocked(!cleared && !available);
    node->SetFocused(chapter == mFocusedChapter);
    node->SetInteractable(available);
  }
}

// Nodes are tappable only while open, so the tapped chapter is an open one.
void LegionChapterLayout::OnNodeSelected(int32_t chapter) {
  if (chapter == mFocusedChapter) return;
  mFocusedChapter = chapter;
  for (const auto& [id, ref] : mChapterNodes)
    if (LegionChapterNode* node = ref.Get()) node->SetFocused(id == chapter);
}
