// The battle-start handlers of the entrance: BattleStart (170) with its mode tails and
// LegionBattleStart (2202), and the Legion player scales.

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "battle/BattleEntrance.h"
#include "battle/BattleEntranceHooks.h"
#include "battle/BattleEntranceWire.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/EventParamsBattleInfo.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/TextFormat.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/WireRecord.h"
#include "net/NetErrorCode.h"
#include "net/NetReader.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "state/LocalPlayer.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/LegionCatalogTable.h"
#include "tables/LegionChapterTable.h"
#include "tables/PawnTable.h"

namespace {

using BattleEntranceWire::Talents;
using Proxy = std::shared_ptr<DataStructure::BattlePawnProxyDesc>;
using Proxies = std::vector<Proxy>;

// NAME turns each listed enumerator into a case that returns its own spelling. There is no default
// case: the code is cast straight from a number in the message, and one that is not listed leaves
// the switch and is returned as decimal digits. A new enumerator shows as a number until it gets a
// NAME line.
std::string NetErrorCodeName(NetErrorCode code) {
  switch (code) {
#define NAME(n)         \
  case NetErrorCode::n: \
    return #n;
    NAME(Succeeded)
    NAME(Failed)
    NAME(AccountAuthenticateVersionNotMatch)
    NAME(AccountAuthenticateVersionNoDatabase)
    NAME(AccountAuthenticateUnknownChannel)
    NAME(AccountAuthenticateInvalidToken)
    NAME(AccountAuthenticateBanned)
    NAME(AccountAuthenticateNoWorldServer)
    NAME(AccountAuthenticateSMSFailed)
    NAME(AccountAuthenticateVacant)
    NAME(AccountAuthenticateDifferentServerID)
    NAME(AccountAuthenticateSwapZoneID)
    NAME(PlayerKickedByNewLogin)
    NAME(PlayerKickedBySystem)
    NAME(PlayerLoginVerifyFailed)
    NAME(EmailVerificationExpire)
    NAME(EmailVerificationFail)
    NAME(EmailVerificationAlreadyInUse)
    NAME(EmailVerificationNotExist)
    NAME(BattleStartArenaOutdated)
    NAME(BattleStartXenoEnded)
    NAME(BattleStartGuildChapterEnded)
    NAME(BattleStartGuildChapterNotInGuild)
    NAME(XarenaNotOpen)
    NAME(XarenaParticipantChanged)
    NAME(XarenaParticipantDisable)
    NAME(XarenaTargetAlreadyBattle)
#undef NAME
  }
  return std::to_string(static_cast<int32_t>(code));
}

// count proxy descriptions, each given its place in the message as its index in level.
Proxies ReadProxies(NetReader& reader, int64_t count, std::size_t capacity = std::numeric_limits<std::size_t>::max()) {
  // The count comes from the message, so it is checked before reserve can act on it. Without a
  // capacity argument the bytes left in the message are the only bound.
  const std::size_t n = WireRecord::CheckCount(reader, count, DataStructure::BattlePawnProxyDesc::kWireSize, capacity);
  Proxies proxies;
  proxies.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
    desc->Read(reader);
    // Set before any caller drops proxies, so a survivor keeps its place in the message and not
    // its place in the shortened list.
    desc->mIndexInLevel = static_cast<int32_t>(i);
    proxies.push_back(std::move(desc));
  }
  return proxies;
}

// A player-versus-player tail: the enemy heroes, then their 32 talent records.
struct EnemyTeam {
  BattleEntrance::Team heroes;
  Talents talents;
};

EnemyTeam ReadEnemyTeam(NetReader& reader) {
  EnemyTeam enemy;
  enemy.heroes = BattleEntranceWire::ReadTeam(reader);
  enemy.talents = BattleEntranceWire::ReadEnemyTalents(reader);
  return enemy;
}

// Everything a 170 carries, read before any of it is stored.
struct BattleStartSetup {
  // The optionals record which parts the mode's tail carried. StoreModeTail stores those that are
  // set, so a new mode mostly needs a case in ReadModeTail and no second list of fields.
  BattleMode mode = BattleMode::Campaign;
  int32_t chapter = 0;
  BattleEntrance::Team player;
  Talents playerTalents;
  Proxies proxies;  // those to store
  std::optional<EnemyTeam> enemy;
  bool versusPlayer = false;  // another player's team: kept with its synergies and talents
  std::optional<int32_t> challengeLevel;
  std::optional<int64_t> progression;
  std::optional<int16_t> arenaRival;
  std::optional<int16_t> guildWarRival;
  std::optional<int32_t> opponent;
};

// Reads into setup and nothing else, so a throw halfway leaves BattlePersistentInfo as it was. The
// mode is a cast of a number from the message and may match no enumerator; such a value takes the
// default case. The order of reads within a case is the order on the wire.
void ReadModeTail(NetReader& reader, BattleStartSetup& setup) {
  switch (static_cast<uint16_t>(setup.mode)) {
    case static_cast<uint16_t>(BattleMode::Campaign):
    case static_cast<uint16_t>(BattleMode::Xeno):
    case static_cast<uint16_t>(BattleMode::Paralogue):
    case static_cast<uint16_t>(BattleMode::ChallengeTower): {
      const int16_t count = reader.ReadI16();
      Log::Info("Enemy Count: {0}", count);
      setup.proxies = ReadProxies(reader, count);
      break;
    }
    case static_cast<uint16_t>(BattleMode::Arena):
      setup.enemy = ReadEnemyTeam(reader);
      setup.versusPlayer = true;
      setup.arenaRival = reader.ReadI16();
      break;
    case static_cast<uint16_t>(BattleMode::Challenge):
      // The argument is read before ReadProxies runs, so the count is taken first, then the
      // proxies, then the level.
      setup.proxies = ReadProxies(reader, reader.ReadI16());
      setup.challengeLevel = reader.ReadI32();
      break;
    case static_cast<uint16_t>(BattleMode::Ranging): {
      const int16_t count = reader.ReadI16();
      // Must come before front(), which is undefined on an empty list.
      if (count < 1) throw BattleStartRejected("a Ranging start without its boss");
      Proxies all = ReadProxies(reader, count);
      // Every proxy is read, the boss alone fights, and its block follows the last one.
      all.front()->ReadMultiAttribute(reader);
      // With a count of 3, all three proxies are consumed to reach the boss's extra block, then
      // index 0 is kept and the other two are dropped.
      setup.proxies.push_back(std::move(all.front()));
      break;
    }
    case static_cast<uint16_t>(BattleMode::GuildChapter):
      setup.proxies = ReadProxies(reader, reader.ReadI16());
      setup.progression = reader.ReadI64();
      break;
    case static_cast<uint16_t>(BattleMode::GuildWar):
      setup.enemy = ReadEnemyTeam(reader);
      setup.versusPlayer = true;
      setup.guildWarRival = reader.ReadI16();
      break;
    case static_cast<uint16_t>(BattleMode::Explore):
    case static_cast<uint16_t>(BattleMode::Maze): {
      const int16_t count = reader.ReadI16();
      const std::size_t n = WireRecord::CheckCount(reader, count, DataStructure::PawnBattleInfoAggregation::kWireSize);
      // The number of heroes is free here, not fixed at a team of four. The talents stay empty and
      // versusPlayer stays false, so StoreModeTail stores the heroes alone.
      EnemyTeam enemy;
      enemy.heroes.reserve(n);
      for (std::size_t i = 0; i < n; ++i) enemy.heroes.push_back(BattleEntranceWire::ReadHero(reader));
      setup.enemy = std::move(enemy);
      break;
    }
    case static_cast<uint16_t>(BattleMode::Friendly):
      // This is the opponent's ID itself and comes before the team. Arena and guild war send a
      // rival index after the team, which a hook must turn into an ID.
      setup.opponent = reader.ReadI32();
      setup.enemy = ReadEnemyTeam(reader);
      setup.versusPlayer = true;
      break;
    default:
      // Test battles, Legion, Xarena, Realm, Replay and unknown modes: the player part only.
      break;
  }
}

// Stores the tail of a start that was read whole; the Maze and Explore modes take over
// their battles here.
void StoreModeTail(BattleStartSetup& setup) {
  // Moves the proxies and the enemy team out of setup, so those are spent afterwards; mode and
  // chapter stay valid for the caller.
  for (Proxy& proxy : setup.proxies) BattlePersistentInfo::AddEnemyProxy(std::move(proxy));
  if (setup.enemy) {
    if (setup.versusPlayer) BattlePersistentInfo::SetEnemyTalents(std::move(setup.enemy->talents));
    BattlePersistentInfo::SetEnemyTeam(std::move(setup.enemy->heroes), setup.versusPlayer);
  }
  if (setup.challengeLevel) BattlePersistentInfo::SetBattleChallengeLevel(*setup.challengeLevel);
  if (setup.progression) BattlePersistentInfo::SetBattleProgression(*setup.progression);
  if (setup.opponent) BattlePersistentInfo::SetOpponentID(*setup.opponent);
  // An index the hook cannot resolve stores opponent 0, and the battle still starts.
  if (setup.arenaRival) BattlePersistentInfo::SetOpponentID(BattleEntranceHooks::ArenaRivalPlayer(*setup.arenaRival));
  if (setup.guildWarRival) {
    const auto rival = BattleEntranceHooks::GuildWarRivalOf(*setup.guildWarRival);
    BattlePersistentInfo::SetOpponentID(rival.player);
    BattlePersistentInfo::SetOpponentGuild(rival.guild);
  }

  switch (setup.mode) {
    case BattleMode::Paralogue:
      // The key holds the player's guid, so players on one device keep separate entries: guid 42
      // writes last_paralogue_chapter_42.
      Preferences::SetInt(TextFormat::Format("last_paralogue_chapter_{0}", LocalPlayer::guid()), setup.chapter);
      break;
    case BattleMode::Maze:
      // Skills and hit points are stored before the start hook, so the map mode finds them when it
      // takes over.
      BattlePersistentInfo::SetPlayerTeamSkills(BattleEntranceHooks::MazeSkills());
      BattlePersistentInfo::SetPlayerHpPercents(BattleEntranceHooks::MazePlayerHpPercent());
      BattlePersistentInfo::SetEnemyHpPercents(BattleEntranceHooks::MazeEnemyHpPercent(setup.chapter));
      BattleEntranceHooks::MazeBattleStart();
      break;
    case BattleMode::Explore:
      BattlePersistentInfo::SetPlayerHpPercents(BattleEntranceHooks::ExplorePlayerHpPercent());
      BattleEntranceHooks::ExploreBattleStart();
      break;
    default:
      break;
  }
}

// A start that cannot be read is dropped whole; those waiting for the battle hear of it
// as a failed start when its mode is known.
void RejectBattleStart(const BattleMode* mode, const char* reason) {
  Log::Error("BattleStart: message rejected ({0}); the battle does not start.", reason);
  // A message that broke off carries no usable error code, so listeners get the general Failed.
  // Without a mode there is nothing to tell them, and the log line is all that remains.
  if (mode) Events::Invoke(EventEnum::BattleStartFailed, *mode, NetErrorCode::Failed);
}

// Four f32 fractions.
std::vector<float> ReadFractions(NetReader& reader) {
  std::vector<float> fractions(BattleEntrance::kTeamSize);
  for (float& f : fractions) f = reader.ReadF32();
  return fractions;
}

}  // namespace

// Works in three stages: read the whole message into setup, replace the stored battle, then load
// and announce. Any return during the first stage leaves the previous BattlePersistentInfo
// untouched, so new reads belong inside the try block and new stores after it.
void BattleEntrance::HandleBattleStart(NetReader& reader) {
  BattleStartSetup setup;
  // setup.mode starts as Campaign and cannot show whether it was read. Without this flag, a
  // message too short for its mode would be announced as a failed Campaign battle.
  bool modeRead = false;
  try {
    setup.mode = static_cast<BattleMode>(reader.ReadI16());
    modeRead = true;
    setup.chapter = reader.ReadI32();
    // Chapter 0 marks a refused start: the next i16 is the error code, and no team follows.
    if (setup.chapter == 0) {
      const auto code = static_cast<NetErrorCode>(reader.ReadI16());
      Log::Warning("Failed to start battle, error code: {0}", NetErrorCodeName(code));
      Events::Invoke(EventEnum::BattleStartFailed, setup.mode, code);
      return;
    }
    setup.player = BattleEntranceWire::ReadTeam(reader);
    setup.playerTalents = BattleEntranceWire::ReadTalents(reader);
    ReadModeTail(reader, setup);
  } catch (const NetReadPastEnd& e) {
    RejectBattleStart(modeRead ? &setup.mode : nullptr, e.what());
    return;
  } catch (const BattleStartRejected& e) {
    RejectBattleStart(modeRead ? &setup.mode : nullptr, e.what());
    return;
  }

  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetPlayerTeam(std::move(setup.player));
  BattlePersistentInfo::SetPlayerTalents(std::move(setup.playerTalents));
  StoreModeTail(setup);

  // Test battles get their teams stored, but no battle info, no loading and no BattleStart event.
  if (setup.mode == BattleMode::TestBattle || setup.mode == BattleMode::TestChallenge) return;
  BattlePersistentInfo::SetBattleInfo(setup.mode, setup.chapter);
  // These two modes load their own scene through the hooks called in StoreModeTail. The event
  // below is still sent for them.
  if (setup.mode != BattleMode::Explore && setup.mode != BattleMode::Maze) StartLoading();

  EventParams::BattleInfo info;
  info.mode = setup.mode;
  info.chapter = setup.chapter;
  Events::Invoke(EventEnum::BattleStart, info);
}

// Follows the same rule as HandleBattleStart, reading everything before storing anything, but
// sends no event itself, neither on success nor on failure. The form decides the enemy: 1 is a
// team with talents, 0 is a list of proxies, and any other value leaves both unset.
void BattleEntrance::HandleLegionBattleStart(NetReader& reader) {
  int32_t kind = 0;
  Team player;
  Talents playerTalents;
  std::vector<float> playerHp;
  std::vector<bool> dead;
  std::vector<float> enemyHp;
  int16_t form = -1;
  std::optional<EnemyTeam> enemy;
  Proxies proxies;
  std::shared_ptr<LegionChapterTable::Data> chapter;
  try {
    kind = reader.ReadI32();
    // Looked up before the rest is read, since the chapter's mCatalog is needed for the scales
    // below. An unknown kind stops here with nothing stored.
    chapter = LegionChapterTable::Get(kind);
    if (!chapter) {
      Log::Error("Cound not start legion battle. Chapter data not found: {0}", kind);
      return;
    }
    player = BattleEntranceWire::ReadTeam(reader);
    playerTalents = BattleEntranceWire::ReadTalents(reader);
    playerHp = ReadFractions(reader);
    form = reader.ReadI16();
    for (std::size_t i = 0; i < kTeamSize; ++i) dead.push_back(reader.ReadI16() != 0);
    enemyHp = ReadFractions(reader);
    if (form == 1) {
      enemy = ReadEnemyTeam(reader);
      // Dead heroes are swapped for empty ones instead of removed, so the team keeps its size and
      // each living hero stays in line with its flag and hit-point fraction.
      for (std::size_t i = 0; i < kTeamSize; ++i)
        if (dead[i])
          enemy->heroes[i] = std::make_shared<DataStructure::PawnBattleInfoAggregation>(
              DataStructure::PawnBattleInfoAggregation::CreateEmpty());
    } else if (form == 0) {
      // One proxy per dead flag at most: the flag of each is its index's.
      for (Proxy& proxy : ReadProxies(reader, reader.ReadI16(), kLegionProxies)) {
        // With flags 0, 1, 0, 0 and four proxies, those with index 0, 2 and 3 are kept and still
        // carry these numbers. A proxy whose index lies beyond the flags is dropped.
        const auto index = static_cast<std::size_t>(proxy->mIndexInLevel);
        if (index < dead.size() && !dead[index]) proxies.push_back(std::move(proxy));
      }
    }
  } catch (const NetReadPastEnd& e) {
    Log::Error("LegionBattleStart: message rejected ({0}); the battle does not start.", e.what());
    return;
  }

  BattlePersistentInfo::Clear();
  // Must run before the next line moves player away, because it reads each pawn's kind.
  SetLegionPlayerScale(chapter->mCatalog, player);
  BattlePersistentInfo::SetPlayerTeam(std::move(player));
  BattlePersistentInfo::SetPlayerTalents(std::move(playerTalents));
  BattlePersistentInfo::SetPlayerHpPercents(std::move(playerHp));
  BattlePersistentInfo::SetEnemyDead(std::move(dead));
  BattlePersistentInfo::SetEnemyHpPercents(std::move(enemyHp));
  if (enemy) {
    BattlePersistentInfo::SetEnemyTeam(std::move(enemy->heroes), true);
    BattlePersistentInfo::SetEnemyTalents(std::move(enemy->talents));
  }
  for (Proxy& proxy : proxies) BattlePersistentInfo::AddEnemyProxy(std::move(proxy));
  BattlePersistentInfo::SetBattleInfo(BattleMode::Legion, kind);
  StartLoading();
}

// Builds one entry per pawn in team order, so entry i belongs to pawn i. A null pawn, a kind
// without a PawnTable row or a class the catalog does not scale gives an empty entry in its place:
// four pawns with the second null still give four entries. An unknown catalog returns without
// setting any scales.
void BattleEntrance::SetLegionPlayerScale(int32_t catalog, const Team& pawns) {
  const auto row = LegionCatalogTable::Get(catalog);
  if (!row) return;
  BattlePersistentInfo::Scales scales;
  scales.reserve(pawns.size());
  for (const auto& pawn : pawns) {
    std::optional<DataStructure::BattleAttributeGroup> scale;
    if (const auto hero = pawn ? PawnTable::Get(pawn->mPawnInstance.mKind) : nullptr) {
      const auto it = row->mAttributeScaleMap.find(hero->mBaseClass);
      if (it != row->mAttributeScaleMap.end()) scale = it->second;
    }
    scales.push_back(std::move(scale));
  }
  BattlePersistentInfo::SetPlayerScale(std::move(scales));
}
