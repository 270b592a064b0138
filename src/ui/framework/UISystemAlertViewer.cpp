/*
 * Shows one line of news at a time and scrolls it across the screen, sharing its progress with
 * LocalServerInfo so that it outlives a single banner. Show builds the banner and takes a message,
 * which sets mTaken; PostInit reads that flag, so the message has to be taken before PostInit
 * runs. Scroll then moves the label, and only a line that ran to its end is reported back as done.
 * FormatEventMsg turns an event's bare numbers into the localised line through the game's tables.
 */
#include "ui/framework/UISystemAlertViewer.h"

#include <cstdint>
#include <set>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "tables/AlertEventTable.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/GuildChapterTable.h"
#include "tables/MilestoneTable.h"
#include "tables/PawnTable.h"
#include "tables/SummonPoolTable.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/framework/PlayerText.h"

namespace {

using AlertType = AlertEventTable::AlertEventType;

// The localised text of a key; a key without a text shows itself and is logged once.
std::string AlertText(const std::string& key) {
  // An empty key, such as an unset table field, gives an empty text without a lookup or a log
  // line.
  if (key.empty()) return {};
  std::string text = Localization::Get(key);
  if (text.empty()) {
    // The set lives as long as the program, and insert reports true only for a new key, so a
    // missing text used by many messages logs a single warning.
    static std::set<std::string> logged;
    if (logged.insert(key).second) Log::Warning("UISystemAlertViewer: no text for key {0}", key);
    return key;
  }
  return text;
}

// Builds a numbered key: "server_name_" with 12 looks up "server_name_12".
std::string AlertText(std::string_view prefix, int64_t number) {
  return AlertText(std::string(prefix) + std::to_string(number));
}

// A hero's localised name; empty without the hero's row.
std::string PawnName(int32_t kind) {
  // The row is tested because the kind arrives in a message and may name no hero in the table.
  const auto row = PawnTable::Get(kind);
  return row ? AlertText(row->mNameID) : std::string();
}

}  // namespace

void UISystemAlertViewer::Register() {
  auto registration = ComponentRegistry::Register<UISystemAlertViewer>("UISystemAlertViewer");
  UISystem::AddProperties(registration);
}

UISystemAlertViewer* UISystemAlertViewer::Show() {
  UISystemAlertViewer* banner = InstantiateDialog<UISystemAlertViewer>("UISystemAlertViewer", kTemplatePath);
  if (!banner) return nullptr;
  // Taking the message comes after Init has looked up the label and the backboard, which Place and
  // TakeAlertMsg write to.
  banner->TakeAlertMsg();
  // Nothing taken: the banner goes at once and the queue keeps what it had after it.
  if (!banner->mTaken) banner->Close(0.0f);
  return banner;
}

void UISystemAlertViewer::Init() {
  GameObject& root = gameObject();
  mBackboard = root.GetComponentAt<Image>("Backboard");
  mNotiLabel = root.GetComponentAt<Text>("Backboard/Label");
  mAnimator = root.GetComponent<Animator>();
  // The board stays hidden until a message is taken, so a banner that finds nothing to say never
  // shows an empty one.
  if (Image* board = mBackboard.Get()) board->gameObject().SetActive(false);
}

void UISystemAlertViewer::TakeAlertMsg() {
  // A notice that is due goes before queued events; the queue is left untouched and waits for a
  // later banner.
  if (LocalServerInfo::isNotifyTime()) {
    Place(PlayerText::ForRichText(LocalServerInfo::curNotifyMsg(), PlayerText::kNoticeCap));
    mIsNotifyMsg = true;
  } else if (const EventMsgData* msg = LocalServerInfo::curEventMsg()) {
    // Only the presence of the row for mKind matters here; the wording is chosen from mData0 in
    // FormatEventMsg. Returning with mTaken still false makes Show close the banner.
    if (!AlertEventTable::Get(msg->mKind)) {
      Log::Info("UISystemAlertViewer: event kind {0} has no row; dropped", msg->mKind);
      LocalServerInfo::popupMsg();
      return;
    }
    Place(FormatEventMsg(*msg));
    // Scroll reads this flag at the end to know which source to settle.
    mIsNotifyMsg = false;
  } else {
    return;
  }
  mTaken = true;
  if (Image* board = mBackboard.Get()) board->gameObject().SetActive(true);
}

void UISystemAlertViewer::Place(const std::string& text) {
  Text* label = mNotiLabel.Get();
  // Without a label nothing is placed, and Scroll ends at its first check.
  if (!label) return;
  label->SetText(text);
  // Only x comes from the shared position, where an interrupted banner may have left it; y stays
  // as the template has it.
  if (RectTransform* rect = label->gameObject().GetComponent<RectTransform>())
    rect->SetAnchoredPosition({LocalServerInfo::currentPosX(), rect->anchoredPosition().y});
}

void UISystemAlertViewer::PostInit() {
  if (mTaken && !closing()) StartRoutine(Scroll());
}

Routine UISystemAlertViewer::Scroll() {
  // Held as a Ref and resolved anew on each pass, since the label can be destroyed while the
  // routine waits.
  Ref<RectTransform> rect;
  if (Text* label = mNotiLabel.Get()) rect = label->gameObject().GetComponent<RectTransform>();
  // The cache closes the banner under a screen that hides it: the line stops where it
  // stands, and that x stays with the cache for the next banner.
  while (!closing()) {
    RectTransform* r = rect.Get();
    // A lost label ends the loop just as a finished line does, so the message is still settled
    // below and does not block the ones behind it.
    if (!r || r->anchoredPosition().x <= mFinishPosX) break;
    const glm::vec2 at = r->anchoredPosition();
    r->SetAnchoredPosition({at.x - kStep, at.y});
    // Saved before the wait, so the shared x matches the label whenever the banner is closed. From
    // x 400 the line needs (400 + 800) / 4 = 300 steps, about 6 s of game time.
    LocalServerInfo::SetCurrentPosX(at.x - kStep);
    co_await WaitSeconds(kStepSeconds);
  }
  // A banner closed on its way leaves its message unsettled, so the notice stays due or the event
  // stays queued.
  if (closing()) co_return;
  // Decided by what was taken at the start, not by asking again: a notice falling due during the
  // scroll would otherwise be marked shown in place of the event.
  if (mIsNotifyMsg) LocalServerInfo::UpdateAlertMsg();
  else LocalServerInfo::popupMsg();
  Close(0.0f);
}

void UISystemAlertViewer::TransitionIn() {
  // A banner that Show closed for want of a message must not start its entrance.
  if (closing()) return;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemAlertViewer::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

std::string UISystemAlertViewer::FormatEventMsg(const EventMsgData& msg) {
  const int32_t type = msg.mData0;
  // Checked before the cast, so the switch below sees only types 1 to 17 and its default is left
  // to the tower floors.
  if (type < 1 || type > 17) return {};
  const auto kind = static_cast<AlertType>(type);
  // The tower floors share the sentence of type 4 and differ only in the tower title passed as an
  // argument.
  const bool towerFloor = kind >= AlertType::Challenge1_Floor && kind <= AlertType::Challenge5_Floor;
  const std::string key = "alert_event_msg_" + std::to_string(towerFloor ? 4 : type);

  // The order of the arguments is a contract with the localised texts: player first, server
  // second, then what the feat adds. A name that cannot be found is still pushed as an empty
  // string, so later arguments keep their places.
  std::vector<std::string> args;
  args.push_back(PlayerText::Name(msg.mNickName));
  // Two lookups: the server's own name is first set into the general "server_name_display"
  // pattern, and the result is a single argument.
  args.push_back(TextFormat::Format(AlertText("server_name_display"), AlertText("server_name_", msg.mServerID)));
  switch (kind) {
    case AlertType::SummonRarity: {
      // The meaning of the mData fields changes with the type: here mData1 is the pool, mData2 the
      // hero and mData3 the rarity, while a merge carries the hero in mData1 and the rarity in
      // mData2.
      const auto pool = SummonPoolTable::Get(msg.mData1);
      args.push_back(pool ? AlertText(std::to_string(pool->mNameKey)) : std::string());
      args.push_back(AlertText("pawn_filter_rarity_", msg.mData3));
      args.push_back(PawnName(msg.mData2));
      break;
    }
    case AlertType::PawnMergeRarity:
      args.push_back(AlertText("pawn_filter_rarity_", msg.mData2));
      args.push_back(PawnName(msg.mData1));
      break;
    case AlertType::ArenaRankingTier:
      // Widened to 64 bits before adding, so a large tier number cannot overflow. Tier 3 gives the
      // key "20014".
      args.push_back(AlertText(std::to_string(int64_t{msg.mData1} + 20011)));
      break;
    case AlertType::ChapterPassed:
      args.push_back(std::to_string(ChapterLayoutTable::GetCatalog(msg.mData1)));
      break;
    case AlertType::GuildChapterVictory: {
      // Without a row the chapter is shown by the remainder of its number: 400012 becomes 12 in
      // the general level text.
      const auto chapter = GuildChapterTable::Get(msg.mData1);
      args.push_back(chapter ? AlertText(chapter->mOrderKey)
                             : TextFormat::Format(AlertText("alert_event_guild_chapter_level"), msg.mData1 % 400000));
      break;
    }
    case AlertType::GuildLevelUp:
      args.push_back(std::to_string(msg.mData1));
      break;
    case AlertType::GuildWarVictory:
      args.push_back(PlayerText::Name(msg.mOpposite));
      args.push_back(std::to_string(msg.mData1));
      break;
    case AlertType::TradeMonthCard:
      args.push_back(AlertText("alert_event_monthcard_", msg.mData1));
      break;
    case AlertType::TradeGrowthPlan:
      args.push_back(AlertText("alert_event_growth_", msg.mData1));
      break;
    case AlertType::MilestoneUpgrade: {
      // The table is indexed by 16 bits: a larger number names no milestone.
      const bool inRange = msg.mData1 >= 0 && msg.mData1 <= INT16_MAX;
      // Unchecked, 65537 would narrow to 1 and show another milestone's name.
      const auto milestone = inRange ? MilestoneTable::Get(static_cast<int16_t>(msg.mData1)) : nullptr;
      args.push_back(milestone ? AlertText(milestone->mNameKey) : std::string());
      break;
    }
    case AlertType::TarotPawnRarity:
      args.push_back(PawnName(msg.mData1));
      break;
    // These sentences need no more than the player and the server.
    case AlertType::TarotCardReward:
    case AlertType::None:
      break;
    default:  // the five tower floors
      // The title number is the type less 4, so each floor type names its own tower; mData1
      // follows it as a plain number.
      args.push_back(AlertText("challenge_tower_title_", type - 4));
      args.push_back(std::to_string(msg.mData1));
      break;
  }
  std::vector<TextFormat::Arg> list(args.begin(), args.end());
  return TextFormat::FormatList(AlertText(key), list);
}
