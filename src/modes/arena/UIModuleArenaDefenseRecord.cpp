/*
 * Lists the attacks on the player's defence team as rows cloned from a hidden template, each with
 * a button that requests the battle's replay. Opening the panel runs Rebuild, which drops the old
 * rows, takes a sorted and capped copy of LocalArena's records through Newest and gives one record
 * to each new DefenseEntry. An entry keeps its own copy of the record, so the stars and the replay
 * request still have their data once the sorted list is gone. InitPanel has to run before the
 * first opening, because Rebuild relies on the objects it looks up.
 */
#include "modes/arena/UIModuleArenaDefenseRecord.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle/ServerRequestBattleReplay.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ReplayType.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "state/LocalArena.h"
#include "state/LocalPlayer.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPlayer.h"

namespace arena_defense_record {

using WidgetRefs::SetShown;

}  // namespace arena_defense_record

namespace adr = arena_defense_record;

// ---- Row ----------------------------------------------------------------------------------

UIModuleArenaDefenseRecord::DefenseEntry::DefenseEntry(GameObject& root) : mRoot(&root) {
  mInfoFiller = std::make_shared<UIInfoFiller::Player>(&root, true);
  mTime = Ref<Text>(root.GetComponentAt<Text>("Time"));
  mOutcome = Ref<Text>(root.GetComponentAt<Text>("Outcome"));
  mTierOffset = Ref<Text>(root.GetComponentAt<Text>("TierOffset"));
  mStarGrid = Ref<GameObject>(root.Find("StarGrid"));
  mStarTemplate = Ref<GameObject>(root.Find("StarTemplate"));
  adr::SetShown(mStarTemplate, false);
  mButtonReplay = Ref<Button>(root.GetComponentAt<Button>("ButtonReplay"));
  // The click handler captures this, so an entry has to stay at one address; the deleted copy
  // operations and the unique_ptr in mEntries see to that.
  if (Button* replay = mButtonReplay.Get())
    replay->onClick().AddListener(Ref<Object>(&root), [this] { OnButtonReplay(); });
  if (Text* label = root.GetComponentAt<Text>("ButtonReplay/Label")) label->SetText(Localization::Get("arena_replay"));
}

UIModuleArenaDefenseRecord::DefenseEntry::~DefenseEntry() = default;

void UIModuleArenaDefenseRecord::DefenseEntry::Setup(const DataStructure::ArenaDefense& record) {
  mRecord = record;
  UIInfoFiller::BindBrief(mInfoFiller, record.mAttackerID, true);
  // A record stamped ahead of this client's server clock reads as just now.
  if (Text* time = mTime.Get())
    time->SetText(TextFormat::Format(
        Localization::Get("arena_defense_time"),
        StringHelper::TimeSpanString(std::max<int64_t>(0, ServerReplication::serverTime() - record.mTime))));
  // No star for the attacker: the defence held.
  if (Text* outcome = mOutcome.Get())
    outcome->SetText(Localization::Get(record.mPerformance < 1 ? "defense_log_victory" : "defense_log_defeat"));
  // A negative mResolution is the number of tiers lost: -2 enables the label and prints 2, while 0
  // or more switches the label off.
  if (Text* offset = mTierOffset.Get()) {
    offset->SetEnabled(record.mResolution < 0);
    if (record.mResolution < 0)
      offset->SetText(TextFormat::Format(Localization::Get("arena_tier_lose"), std::abs(int32_t{record.mResolution})));
  }
  RefreshStars();
}

// Empties the grid before filling it, so Setup can run more than once on a row. Children go
// through DestroyImmediate because the loop tests childCount: a deferred destruction would leave
// the count as it was and the loop would not end.
void UIModuleArenaDefenseRecord::DefenseEntry::RefreshStars() {
  GameObject* grid = mStarGrid.Get();
  GameObject* star = mStarTemplate.Get();
  if (!grid || !star) return;
  while (grid->childCount() > 0) Object::DestroyImmediate(grid->GetChild(grid->childCount() - 1));
  // A place at or above mPerformance keeps its Empty image on, so a performance of 2 leaves only
  // place 2 empty.
  for (int i = 0; i < kStarPlaces; ++i) {
    GameObject* place = UIPopupPanel::AddRow(grid, star, "Star" + std::to_string(i));
    if (Image* empty = place->GetComponentAt<Image>("Empty")) empty->SetEnabled(i >= mRecord.mPerformance);
  }
}

void UIModuleArenaDefenseRecord::DefenseEntry::OnButtonReplay() {
  // The request names the battle by attacker, defender and attack time, so mTime goes out as
  // stored, without the clamp used for the label.
  ServerRequest::BattleReplay(mRecord.mAttackerID, LocalPlayer::guid(), mRecord.mTime, ReplayType::Arena, nullptr);
}

// ---- Panel --------------------------------------------------------------------------------

void UIModuleArenaDefenseRecord::Register() {
  auto registration = ComponentRegistry::Register<UIModuleArenaDefenseRecord>("UIModuleArenaDefenseRecord");
  UIModule::AddProperties(registration);
}

std::vector<DataStructure::ArenaDefense> UIModuleArenaDefenseRecord::Newest(
    const std::vector<DataStructure::ArenaDefense>& records) {
  std::vector<DataStructure::ArenaDefense> sorted = records;
  // The sort is stable, so records with equal times keep the order LocalArena gave them. The cut
  // comes after it: of 60 records, the last 10 in sorted order are dropped.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.mTime > b.mTime; });
  if (sorted.size() > kMaxEntries) sorted.resize(kMaxEntries);
  return sorted;
}

void UIModuleArenaDefenseRecord::InitPanel() {
  GameObject& root = gameObject();
  mLayout = Ref<GameObject>(root.Find("Window/Scroll/Viewport/Content"));
  mTemplate = Ref<GameObject>(mLayout.Get() ? mLayout->Find("Template") : nullptr);
  mPlaceholder = Ref<GameObject>(root.Find("Window/Placeholder"));
  adr::SetShown(mTemplate, false);
  if (Text* title = root.GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("arena_defense_record_title"));
  if (Text* none = root.GetComponentAt<Text>("Window/Placeholder/Label"))
    none->SetText(Localization::Get("arena_defense_record_none"));
}

void UIModuleArenaDefenseRecord::Opened() { Rebuild(); }

void UIModuleArenaDefenseRecord::Rebuild() {
  DestroyRows(mEntries);
  GameObject* layout = mLayout.Get();
  const auto records = Newest(LocalArena::defenseRecords());
  for (size_t i = 0; i < records.size(); ++i) {
    GameObject* row = AddRow(layout, mTemplate.Get(), "Record" + std::to_string(i + 1));
    // A row that cannot be made ends the loop; the rows made so far stay, and the placeholder
    // shows only if there are none.
    if (!row) break;
    auto entry = std::make_unique<DefenseEntry>(*row);
    entry->Setup(records[i]);
    mEntries.push_back(std::move(entry));
  }
  adr::SetShown(mPlaceholder, mEntries.empty());
  RebuildList(layout, gameObject().GetComponentAt<ScrollRect>("Window/Scroll"));
}
