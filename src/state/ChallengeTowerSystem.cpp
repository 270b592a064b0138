/*
 * Keeps one tower record, filled by the server's data message, and answers the static queries from
 * it together with the server's tower configuration. Awake subscribes the handler that replaces
 * the record and sets the initialized flag; until then the queries see zeros and Update sends
 * nothing. Update watches the record's timeline and asks the server for the daily rollover, while
 * logout returns the record to its fresh state.
 */
#include "state/ChallengeTowerSystem.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterLayoutTable.h"

namespace {

// Lets data() return a valid reference when no component is alive.
const DataStructure::ChallengeTowerData kFreshRecord{};

}  // namespace

ChallengeTowerSystem* ChallengeTowerSystem::Init(LocalPlayer& player) {
  ChallengeTowerSystem* system = player.gameObject().GetOrAddComponent<ChallengeTowerSystem>();
  mInstance = system;
  return system;
}

void ChallengeTowerSystem::Clear() {
  if (ChallengeTowerSystem* system = mInstance.Get()) {
    // Dropping the flag also stops the timeline check in Update until the next record arrives.
    system->mInitialized = false;
    system->mData = DataStructure::ChallengeTowerData{};
  }
}

bool ChallengeTowerSystem::initialized() {
  const ChallengeTowerSystem* system = mInstance.Get();
  return system && system->mInitialized;
}

const DataStructure::ChallengeTowerData& ChallengeTowerSystem::data() {
  const ChallengeTowerSystem* system = mInstance.Get();
  return system ? system->mData : kFreshRecord;
}

int32_t ChallengeTowerSystem::GetFloor(int16_t kind) {
  // The kind is used as an array index, so it is checked before the cast to an unsigned type.
  return ValidKind(kind) ? data().mFloor[static_cast<std::size_t>(kind)] : 0;
}

int32_t ChallengeTowerSystem::GetChapter(int16_t kind, int32_t floor) {
  return ChapterLayoutTable::GetChallengeTowerChapter(floor, kind);
}

bool ChallengeTowerSystem::IsFactionTowerUnlocked() {
  return GetFloor(static_cast<int16_t>(TowerKind::Main)) >=
         ServerReplication::challengeTowerConfig().mFactionTowerUnlockFloor;
}

bool ChallengeTowerSystem::IsOpenTime(int16_t kind) {
  return ServerReplication::challengeTowerConfig().IsOpen(kind, ServerReplication::weekDay());
}

std::string ChallengeTowerSystem::GetNotOpenTips(int16_t kind) {
  if (!ValidKind(kind) || kind == static_cast<int16_t>(TowerKind::Main) ||
      kind == static_cast<int16_t>(TowerKind::Twilight))
    return {};
  const auto& row = ServerReplication::challengeTowerConfig().mOpenWeekDays[static_cast<std::size_t>(kind)];
  // The server numbers the last day of the week 0; players read it as day 7.
  const auto shown = [](int16_t day) { return day == 0 ? 7 : static_cast<int32_t>(day); };
  // A row of 1, 4, 0 is shown as "1/4/7".
  const std::string days = TextFormat::Format("{0}/{1}/{2}", shown(row[0]), shown(row[1]), shown(row[2]));
  return TextFormat::Format(Localization::Get("challenge_tower_open_weekdays"), days);
}

bool ChallengeTowerSystem::CheckLimitVictories(int16_t kind) {
  if (kind == static_cast<int16_t>(TowerKind::Main)) return true;
  if (!ValidKind(kind)) return false;
  // The count must stay strictly below the limit: with a limit of 10, nine victories pass and ten
  // do not.
  return data().mLimitCnt[static_cast<std::size_t>(kind)] < ServerReplication::challengeTowerConfig().mVictoriesLimit;
}

std::string ChallengeTowerSystem::GetVictoriesRemain(int16_t kind) {
  const int64_t limit = ServerReplication::challengeTowerConfig().mVictoriesLimit;
  // An invalid kind counts as no victories used, so the text shows the full limit as remaining.
  // With a limit of 10 and 3 used, the text gets 7 and 10.
  const int64_t used = ValidKind(kind) ? data().mLimitCnt[static_cast<std::size_t>(kind)] : 0;
  return TextFormat::Format(Localization::Get("challenge_tower_victory_limit_tips"), limit - used, limit);
}

void ChallengeTowerSystem::HandlePlayerChallengeTowerDataLoad(NetReader& reader) {
  DataStructure::ChallengeTowerData record;
  record.Read(reader);
  // The record is replaced whole, which also overwrites the day Update added locally with the
  // server's own timeline.
  mData = record;
  mInitialized = true;
}

void ChallengeTowerSystem::OnLogout() { Clear(); }

void ChallengeTowerSystem::Update() {
  mTimer += Time::deltaTime();
  // The timer also runs while no record is held, so the first check can come in the first frame
  // after one arrives.
  if (mTimer < timeInterval || !mInitialized) return;
  mTimer = 0.0f;
  // Compared as now - day so that a timeline near the top of the range cannot overflow.
  if (mData.mTimeline < ServerReplication::serverTime() - kDaySeconds) {
    // Moving the timeline on before the reply keeps the next check, 2 seconds later, from asking
    // again for the same day. A record three and a half days behind asks three times, one check
    // apart, unless a new record arrives in between. Exactly one day behind does not ask yet.
    mData.mTimeline += kDaySeconds;
    ServerRequest::UpdateChallengeTowerTimeline();
  }
}

void ChallengeTowerSystem::Awake() {
  mInstance = this;
  mInitialized = false;
  mTimer = 0.0f;
  mData = DataStructure::ChallengeTowerData{};
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PlayerChallengeTowerDataLoad, this,
                                                   &ChallengeTowerSystem::HandlePlayerChallengeTowerDataLoad);
  Events::Subscribe(EventEnum::Logout, this, &ChallengeTowerSystem::OnLogout);
}

void ChallengeTowerSystem::Register() { ComponentRegistry::Register<ChallengeTowerSystem>("ChallengeTowerSystem"); }
