/*
 * Turns a chapter's damage records into a ranked list of row objects. The constructor looks up the
 * widget's parts once; Refresh then passes the records through Ranked, clones the row template for
 * each one kept and lets an Entry fill the clone. Refresh discards the previous rows and starts
 * again, so a row is never updated in place. SetVisible only shows or hides what Refresh last
 * built.
 */
#include "guild/GuildDamageSection.h"

#include <algorithm>

#include "core/TextFormat.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "tables/GuildChapterRewardTable.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/LeaderboardStanding.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

GuildDamageSection::Entry::Entry(GameObject& root, const DataStructure::GuildBossDamageRecord& record, int32_t rank,
                                 int32_t killer)
    : mRoot(&root), mContributor(record.mContributor) {
  // A medal of 0 matches no pass of the loop, so all medal images hide and the numeric label shows
  // instead.
  const int32_t medal = LeaderboardStanding::MedalOf(rank);
  for (int32_t k = 1; k <= LeaderboardStanding::kMedals; ++k)
    WidgetRefs::SetShown(WidgetRefs::Child(root, TextFormat::Format("Rank/Medal{0}", k)), k == medal);
  WidgetRefs::SetShown(WidgetRefs::Child(root, "Rank/Label"), medal == 0);
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Rank/Label"), std::to_string(rank));
  // Grouped as the client's other large numbers are ("530,000").
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "TotalDamage"), TextFormat::Number(record.mTotalDamage, "N0"));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Bonus"), BonusText(rank));
  const bool own = record.mContributor == LocalPlayer::guid();
  WidgetRefs::SetShown(WidgetRefs::Child(root, "GlowBackground"), own);
  WidgetRefs::SetShown(WidgetRefs::Child(root, "NormalBackground"), !own);
  // A killer of 0 means none is known; testing it first keeps a record whose contributor is 0 from
  // being marked.
  WidgetRefs::SetShown(WidgetRefs::Child(root, "Killer"), killer != 0 && record.mContributor == killer);
  WidgetRefs::SetCaption(root, "Killer/Label", "guildcamp_killer");
  if (GameObject* card = root.Find("PlayerInfo")) {
    mCard = LeaderboardStanding::MakePlayerCard(*card);
    // Emptied before binding, so that contents cloned from the template don't pass for this
    // player's.
    mCard->SetEmpty();
    LeaderboardStanding::BindPlayerCard(mCard, record.mContributor);
  }
}

GuildDamageSection::GuildDamageSection(GameObject* widget) : mWidget(widget) {
  if (!widget) return;
  mScroll = WidgetRefs::At<ScrollRect>(widget, "DamageScroll");
  mContent = WidgetRefs::Child(widget, "DamageScroll/Viewport/Content");
  mTemplate = WidgetRefs::Child(widget, "DamageScroll/Viewport/Content/Template");
  mNoChallenger = WidgetRefs::Child(widget, "NoChallenger");
  mGrid = WidgetRefs::At<UIModuleGridAnimation>(widget, "DamageScroll/Viewport/Content");
  // The template sits inside the content it is cloned into, so it must stay hidden or it would
  // appear as an extra row.
  WidgetRefs::SetShown(mTemplate, false);
  WidgetRefs::SetShown(mNoChallenger, false);
  WidgetRefs::SetCaption(widget, "NoChallenger/Label", "guildcamp_no_challenger");
  WidgetRefs::SetCaption(widget, "Header/Rank", "guildcamp_header_rank");
  WidgetRefs::SetCaption(widget, "Header/Player", "guildcamp_header_player");
  WidgetRefs::SetCaption(widget, "Header/TotalDamage", "guildcamp_header_damage");
  WidgetRefs::SetCaption(widget, "Header/Bonus", "guildcamp_header_bonus");
}

// Null records and former members are dropped before ranks are given, so ranks have no gaps: with
// totals 900, 700 and 500, where 700 belongs to a former member, 500 takes rank 2.
std::vector<GuildDamageSection::Record> GuildDamageSection::Ranked(const std::vector<Record>& records) {
  std::vector<Record> kept;
  for (const Record& record : records)
    if (record && LocalGuild::GetMember(record->mContributor)) kept.push_back(record);
  // The stable sort keeps equal totals in their incoming order; they still get successive ranks.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Record& a, const Record& b) { return a->mTotalDamage > b->mTotalDamage; });
  return kept;
}

std::string GuildDamageSection::BonusText(int32_t rank) {
  return StringHelper::PercentageString(GuildChapterRewardTable::GetBonusRate(rank));
}

void GuildDamageSection::Refresh(const std::vector<Record>& records, int32_t killer) {
  // Entries don't own their row objects, so the rows are destroyed here before the entries are
  // cleared. Destroying them at once keeps old rows out of the layout rebuilt below.
  for (const auto& entry : mEntries)
    if (GameObject* row = entry->root()) GameObject::DestroyImmediate(row);
  mEntries.clear();
  GameObject* content = mContent.Get();
  const GameObject* source = mTemplate.Get();
  for (const Record& record : Ranked(records)) {
    // Without a content or template no row is made, and the list counts as empty for the tip.
    if (!content || !source) break;
    // Taken from the rows already built, so the first gets rank 1.
    const auto rank = static_cast<int32_t>(mEntries.size() + 1);
    GameObject* row = Instantiate(*source, content);
    if (!row) break;
    row->SetName(TextFormat::Format("Row{0}", rank));
    // The clone comes from a hidden template and has to be switched on.
    row->SetActive(true);
    mEntries.push_back(std::make_unique<Entry>(*row, *record, rank, killer));
  }
  WidgetRefs::SetShown(mNoChallenger, mEntries.empty());
  // Rebuilt once, after the last row is in place.
  if (content)
    if (LayoutGroup* group = content->GetComponent<LayoutGroup>()) group->Rebuild();
}

void GuildDamageSection::SetVisible(bool visible) {
  WidgetRefs::SetShown(mWidget, visible);
  if (!visible) return;
  // Position 1 is the top of the list, so each showing starts at the highest total.
  if (ScrollRect* scroll = mScroll.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  if (UIModuleGridAnimation* grid = mGrid.Get()) grid->PlayTransitionIn();
}
