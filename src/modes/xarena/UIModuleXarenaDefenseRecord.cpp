/*
 * Shows the logged attacks on the player's defence as a scrolling list of rows. Refresh takes the
 * cached records newest first, fits the number of rows to them and then sets up every row again by
 * its position. Each row keeps a copy of its record, which lets Tick rewrite the elapsed times
 * once a second without sorting or reading the cache again.
 */
#include "modes/xarena/UIModuleXarenaDefenseRecord.h"

#include <string>

#include "modes/xarena/XarenaChallengeRules.h"
#include "net/StringHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "state/LocalXarena.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPlayer.h"

using WidgetRefs::SetShown;

// ---- Row -----------------------------------------------------------------------------------

UIModuleXarenaDefenseRecord::DefenseEntry::DefenseEntry(GameObject& root) : mRoot(&root) {
  mFiller = std::make_shared<UIInfoFiller::Player>(&root, true);
  mTimeStamp = WidgetRefs::At<Text>(root, "TimeStamp");
  mWin = Ref<GameObject>(root.Find("Win"));
  mLose = Ref<GameObject>(root.Find("Lose"));
  WidgetRefs::SetCaption(root, "Win", "defense_log_victory");
  WidgetRefs::SetCaption(root, "Lose", "defense_log_defeat");
}

UIModuleXarenaDefenseRecord::DefenseEntry::~DefenseEntry() = default;

void UIModuleXarenaDefenseRecord::DefenseEntry::Setup(const DataStructure::XarenaDefense& record) {
  // Stored first because RefreshTime at the end reads mRecord, not the argument.
  mRecord = record;
  UIInfoFiller::BindBrief(mFiller, record.mChallenger, false);
  const bool held = XarenaChallengeRules::DefenceHeld(record);
  SetShown(mWin, held);
  SetShown(mLose, !held);
  RefreshTime();
}

void UIModuleXarenaDefenseRecord::DefenseEntry::RefreshTime() {
  WidgetRefs::SetText(mTimeStamp, StringHelper::StatusString(0, mRecord.mTime, false));
}

// ---- Panel ---------------------------------------------------------------------------------

UIModuleXarenaDefenseRecord::UIModuleXarenaDefenseRecord() = default;
UIModuleXarenaDefenseRecord::~UIModuleXarenaDefenseRecord() = default;

void UIModuleXarenaDefenseRecord::Register() {
  auto r = ComponentRegistry::Register<UIModuleXarenaDefenseRecord>("UIModuleXarenaDefenseRecord");
  UIModule::AddProperties(r);
}

void UIModuleXarenaDefenseRecord::InitPanel() {
  GameObject& root = gameObject();
  mLayout = Ref<GameObject>(root.Find("Window/Scroll/Viewport/Content"));
  mTemplate = Ref<GameObject>(mLayout.Get() ? mLayout->Find("Template") : nullptr);
  mPlaceholder = Ref<GameObject>(root.Find("Window/Placeholder"));
  SetShown(mTemplate, false);
  WidgetRefs::SetCaption(root, "Window/Title", "xarena_defense_record_title");
  WidgetRefs::SetCaption(root, "Window/Placeholder/Label", "xarena_defense_record_none");
}

void UIModuleXarenaDefenseRecord::Opened() {
  LocalXarena::RequestDefenseRecord();
  Refresh();
}

void UIModuleXarenaDefenseRecord::Tick(float deltaTime) {
  if (!initialized()) return;
  mTicks += deltaTime;
  // A step runs once a full second has built up; the remainder is carried over, so 1.25 leaves
  // 0.25.
  if (mTicks < 1.0f) return;
  mTicks -= 1.0f;
  for (const auto& entry : mEntries) entry->RefreshTime();
}

void UIModuleXarenaDefenseRecord::Refresh() {
  // Records that arrive before the panel is set up stay in the cache, and a later Refresh picks
  // them up.
  if (!initialized()) return;
  const auto records = XarenaChallengeRules::NewestFirst(LocalXarena::DefenseRecrods());
  // It doesn't matter which rows go, since all that remain are set up anew below. The row object
  // is destroyed explicitly, as erasing the entry alone doesn't do it.
  while (mEntries.size() > records.size()) {
    if (GameObject* root = mEntries.front()->root()) Object::DestroyImmediate(root);
    mEntries.erase(mEntries.begin());
  }
  // With no rows and 120 records, three refreshes bring the list to 50, 100 and 120 rows. The
  // newest records come first, so a partly filled list lacks only the oldest.
  for (std::size_t added = 0; mEntries.size() < records.size() && added < XarenaChallengeRules::kRecordRowsPerRefresh;
       ++added) {
    // mMadeRows only counts up, so a new row doesn't reuse the name of a dropped one.
    GameObject* row = AddRow(mLayout.Get(), mTemplate.Get(), "Record" + std::to_string(++mMadeRows));
    if (!row) break;
    mEntries.push_back(std::make_unique<DefenseEntry>(*row));
  }
  // The two loops above leave no more rows than records, which keeps records[i] in range even when
  // AddRow failed.
  for (std::size_t i = 0; i < mEntries.size(); ++i) mEntries[i]->Setup(records[i]);
  SetShown(mPlaceholder, mEntries.empty());
  RebuildList(mLayout.Get(), gameObject().GetComponentAt<ScrollRect>("Window/Scroll"));
}
