/*
 * Drives a chapter battle from its set-up to its end, with BattlePersistentInfo's mode and chapter
 * kind choosing the variant at each step. Init picks the time limit, and PostLoad brings in the
 * enemies and may raise the heroes' charge. The two dialogues share one pattern: a Do method fills
 * a slot, and the matching Ended method is polled until the slot is empty. The skip decision is
 * made once, before the fight, and reused after it. Abort and End work together through mEscape,
 * which tells a surrender from other ends.
 */
#include "battle/modes/BattleModeCampaign.h"

#include "battle/BattleEntranceHooks.h"
#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/EnemyProxy.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "model/BattleMode.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "state/LocalSettings.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterDialogueTable.h"
#include "tables/XenoChapterTable.h"

namespace {

// The campaign chapters up to this kind give the ultra head start, of this share of the
// ultra's charge requirement.
constexpr int32_t kHeadStartLastChapter = 1010;
// Multiplied by the requirement: an ultra that needs 1000 gives 300.
constexpr float kHeadStartShare = 0.3f;

}  // namespace

BattleModeCampaign::BattleModeCampaign() = default;
BattleModeCampaign::~BattleModeCampaign() = default;

void BattleModeCampaign::Init() {
  // End reads this flag, so one left over from an earlier battle would turn a held-out Xeno
  // chapter into a defeat.
  mEscape = false;
  if (BattlePersistentInfo::mode() == BattleMode::GuildChapter) {
    // A guild boss battle always has its limit, even one of 0 or less.
    mHasTimeLimit = true;
    mTimeLimit = static_cast<float>(ServerReplication::guildChapterModule().mBattleDuration);
    ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GuildChapterBattleResultExplain, this,
                                                     &BattleModeCampaign::HandleGuildChapterBattleResultExplain);
    return;
  }
  const int32_t duration = ServerReplication::campaignModule().mBattleDuration;
  // A configured duration of 0 or less means no limit here: both time limit fields keep the values
  // they had.
  if (duration >= 1) {
    mHasTimeLimit = true;
    mTimeLimit = static_cast<float>(duration);
  }
}

void BattleModeCampaign::PostLoad() {
  // The subscription and the proxies serve all the modes of this class, so they must stay above
  // the early return below. Chapter 1010 itself still gets the head start; 1011 does not.
  Events::Subscribe(EventEnum::PawnDeath, this, &BattleModeCampaign::OnPawnDeath);
  EnemyProxy::CreateForEnemyDescriptions();
  // The first campaign chapters give each living hero a head start of 0.3 of its ultra's
  // charge requirement, on top of what it has.
  if (BattlePersistentInfo::mode() != BattleMode::Campaign ||
      BattlePersistentInfo::chapterKind() > kHeadStartLastChapter)
    return;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    auto* pawn = dynamic_cast<BattlePawn*>(handle.Get());
    // The cast gives null for a unit of another class as well as for a null pointer, and both are
    // skipped.
    if (!pawn || pawn->team() != 1 || !pawn->alive()) continue;
    const BattleAbility* ultra = pawn->ultra();
    if (!ultra || !ultra->data()) continue;
    // Added to the current charge, not set in its place: with a charge of 200 and a requirement of
    // 1000 the hero starts at 200 + 300 = 500.
    pawn->SetCharge(pawn->GetCharge() + kHeadStartShare * ultra->data()->mSuperChargeRequirement);
  }
}

void BattleModeCampaign::DoPreBattleSequence() {
  const int32_t chapter = BattlePersistentInfo::chapterKind();
  bool cleared = false;
  // Each kind of chapter has its own record of cleared chapters, so the mode decides which one is
  // asked; the modes not named here use the campaign's.
  switch (BattlePersistentInfo::mode()) {
    case BattleMode::Xeno:
      cleared = BattleModeHooks::XenoChapterCleared(chapter);
      break;
    case BattleMode::GuildChapter:
      cleared = BattleModeHooks::GuildChapterCleared(chapter);
      break;
    default:
      cleared = BattleModeHooks::CampaignChapterCleared(chapter);
      break;
  }
  // A first play always shows the dialogue.
  mSkipDialogue = cleared && LocalSettings::skipDialogue();
  if (mSkipDialogue) return;
  if (const auto row = ChapterDialogueTable::Get(chapter)) BeginDialogue(row->mOpeningSequence, mOpeningDialogue);
}

// A skipped dialogue, a missing row and an empty sequence all leave the slot null, which counts as
// ended at the first poll.
bool BattleModeCampaign::PreBattleSequenceEnded(float) { return DialogueEnded(mOpeningDialogue); }

void BattleModeCampaign::DoPostBattleSequence() {
  if (mSkipDialogue) return;
  if (const auto row = ChapterDialogueTable::Get(BattlePersistentInfo::chapterKind()))
    BeginDialogue(row->mEndingSequence, mEndingDialogue);
}

bool BattleModeCampaign::PostBattleSequenceEnded(float) { return DialogueEnded(mEndingDialogue); }

void BattleModeCampaign::BeginDialogue(const std::vector<std::string>& lines,
                                       std::unique_ptr<BattleModeHooks::Dialogue>& slot) {
  if (lines.empty()) return;
  // The hook may return null when no dialogue screen is installed; the slot then stays empty and
  // the battle goes on without waiting.
  slot = BattleModeHooks::BeginDialogue(lines, true);
}

bool BattleModeCampaign::DialogueEnded(std::unique_ptr<BattleModeHooks::Dialogue>& slot) {
  if (!slot) return true;
  if (!slot->finished()) return false;
  // Destroy comes before the reset because the slot owns the object and no pointer to it is left
  // afterwards. Later polls find the slot empty and return true again.
  slot->Destroy();
  slot.reset();
  return true;
}

void BattleModeCampaign::End(BattleResult result) {
  if (BattlePersistentInfo::mode() == BattleMode::Xeno) {
    // An unbeaten chapter is won by holding out: only giving it up loses it.
    const auto row = XenoChapterTable::Get(BattlePersistentInfo::chapterKind());
    // The incoming result is overridden for these chapters: a defeat passed in without an escape
    // becomes a victory. If the row or its description is missing, the result passes through
    // unchanged.
    if (row && row->mDesc && row->mDesc->mOffensiveOrDefensive == OffensiveOrDefensive::Unbeaten)
      result = mEscape ? BattleResult::Defeat : BattleResult::Victory;
  }
  BattleModeBase::End(result);
}

void BattleModeCampaign::Abort() {
  // Must be set before End, which would otherwise count the surrender of an unbeaten chapter as a
  // victory.
  mEscape = true;
  End(BattleResult::Defeat);
}

void BattleModeCampaign::OnPawnDeath(BattlePawnView* pawn) {
  // The count goes up only when a report was sent, so it leaves out fallen heroes and units
  // without a description.
  if (pawn && ReportDescribedEnemyKill(*pawn)) ++mDefeatEnemyCount;
}

std::string BattleModeCampaign::ExplainText(int16_t code) {
  using E = GuildChapterBattleResultExplain;
  // The enum has a fixed 16-bit underlying type, so casting any code from the wire is well
  // defined, and unlisted values reach the default.
  switch (static_cast<E>(code)) {
    case E::UnknownReason:
      return Localization::Get("guild_chapter_battle_explain_unknown");
    case E::AccomplishedWithHelp:
      return Localization::Get("guild_chapter_battle_explain_accomplished_with_help");
    case E::AlreadyAccomplished:
      return Localization::Get("guild_chapter_battle_explain_already_accomplished");
    case E::ChapterExpired:
      return Localization::Get("guild_chapter_battle_explain_expired");
    case E::NotAMember:
      return Localization::Get("guild_chapter_battle_explain_not_member");
    case E::GuildNotExist:
      return Localization::Get("guild_chapter_battle_explain_disband");
    default:
      return {};
  }
}

void BattleModeCampaign::HandleGuildChapterBattleResultExplain(NetReader& reader) {
  const int16_t code = reader.ReadI16();
  using E = GuildChapterBattleResultExplain;
  switch (static_cast<E>(code)) {
    // These three codes need no explanation. Code 3, Accomplished, stays silent, while code 4,
    // AccomplishedWithHelp, opens a popup.
    case E::NoExplain:
    case E::DamageAccept:
    case E::Accomplished:
      return;
    default:
      BattleEntranceHooks::ShowPopup(ExplainText(code), 1);
  }
}
