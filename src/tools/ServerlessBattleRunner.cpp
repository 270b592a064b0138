/*
 * Plays a list of battles one after another with no player and writes their progress and results
 * as text lines. Update steps through the phases: WaitClient waits for the loaded castle and
 * starts the next battle, InBattle waits for its end, reports and reloads the client scene, and
 * Done does nothing more. Meanwhile the event handlers turn battle events into lines: state
 * changes go to mWriter, and to mTrace when it is set, the others to mTrace alone. The two sides
 * share mBattle, which Update sets and the state handler uses for the seed.
 */
#include "tools/ServerlessBattleRunner.h"

#include <utility>

#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePawnHandle.h"
#include "battle/BattlePawnView.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleStats.h"
#include "model/BattleUnitInfo.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextEncoding.h"
#include "platform/Time.h"
#include "tables/AbilityTable.h"
#include "tables/PawnTable.h"
#include "tools/BattleSeeder.h"

namespace {

// Display columns of the hero name in the statistics table.
constexpr int kNameColumns = 12;

const char* StateName(BattleState state) {
  switch (state) {
    case BattleState::Nothing:
      return "Nothing";
    case BattleState::Loading:
      return "Loading";
    case BattleState::PostLoading:
      return "PostLoading";
    case BattleState::ChapterSequence:
      return "ChapterSequence";
    case BattleState::PreBattleSequence:
      return "PreBattleSequence";
    case BattleState::Countdown:
      return "Countdown";
    case BattleState::InProgress:
      return "InProgress";
    case BattleState::EndPending:
      return "EndPending";
    case BattleState::EndCountdown:
      return "EndCountdown";
    case BattleState::EndBattleSequence:
      return "EndBattleSequence";
    case BattleState::PostBattle:
      return "PostBattle";
    case BattleState::Ended:
      return "Ended";
  }
  // Reached only by a value outside the enumerators above.
  return "?";
}

const char* ResultName(BattleResult result) {
  switch (result) {
    case BattleResult::Victory:
      return "Victory";
    case BattleResult::Defeat:
      return "Defeat";
    default:
      return "Undecided";
  }
}

const char* ModeName(TestMode mode) { return mode == TestMode::PvP ? "PvP" : "PvE"; }

// "[battle time]" with three decimals, the stamp of every line about a battle.
std::string Stamp() {
  // Without a battle mode the stamp reads 0.000, so a line can be written at any time.
  const BattleModeBase* mode = BattleStatics::battleMode();
  std::string stamp(1, '[');
  stamp += TextFormat::Number(mode ? mode->elapsedTime() : 0.0f, "0.000");
  stamp += ']';
  return stamp;
}

// 0 stands for no pawn, so a line about damage without an instigator still prints.
int32_t IdOf(const BattlePawn* pawn) { return pawn ? pawn->battleInfo().mID : 0; }

int32_t KindOf(const BattleAbility* abi) { return abi && abi->data() ? abi->data()->mKind : 0; }

std::string Value(float value) { return TextFormat::Number(value, "0.###"); }

}  // namespace

// Cuts the text at each comma and matches the pieces exactly: "pve,PvP" has its comma at 3, so the
// pieces are characters 0 to 2 and 4 to 6, and out becomes PvE, PvP. Blanks or other spellings
// such as "Pve" return false, and out then keeps the modes read before the bad piece.
bool ServerlessBattleRunner::ParseModes(std::string_view text, std::vector<TestMode>& out) {
  out.clear();
  std::size_t start = 0;
  // A start equal to the size is let in so that an empty last piece is still looked at: in "pve,"
  // start becomes 4, the piece is empty and the text is refused. An empty text is refused the same
  // way.
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const std::string_view entry =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (entry == "pve" || entry == "PvE") out.push_back(TestMode::PvE);
    else if (entry == "pvp" || entry == "PvP") out.push_back(TestMode::PvP);
    else return false;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return !out.empty();
}

// The writer is called without a check and must be callable, while finished may be empty. The
// fields are filled after AddComponent, which works because Awake only subscribes and reads none
// of them.
ServerlessBattleRunner* ServerlessBattleRunner::Create(std::vector<TestMode> modes, std::optional<int32_t> seed,
                                                       LineWriter writer, Finished finished) {
  GameObject* host = GameObject::Create("ServerlessBattleRunner");
  // A finished battle is followed by a Single scene load, which would otherwise take the host and
  // its progress with it.
  SceneManager::KeepAcrossScenes(host);
  auto* runner = host->AddComponent<ServerlessBattleRunner>();
  runner->mModes = std::move(modes);
  runner->mSeed = seed;
  runner->mWriter = std::move(writer);
  runner->mFinished = std::move(finished);
  return runner;
}

void ServerlessBattleRunner::Awake() {
  (void)Events::Subscribe(EventEnum::BattleStateChange, this, &ServerlessBattleRunner::HandleBattleStateChange);
  (void)Events::Subscribe(EventEnum::Damage, this, &ServerlessBattleRunner::HandleDamage);
  (void)Events::Subscribe(EventEnum::BattleEffect, this, &ServerlessBattleRunner::HandleBattleEffect);
  (void)Events::Subscribe(EventEnum::BattleEffectOverTime, this, &ServerlessBattleRunner::HandleBattleEffectOverTime);
  (void)Events::Subscribe(EventEnum::PawnDeath, this, &ServerlessBattleRunner::HandlePawnDeath);
}

void ServerlessBattleRunner::HandleBattleStateChange(BattleState state) {
  // The mode seeded the sequence from the clock when it woke; the first state change
  // comes before anything is spawned or drawn. The engine's own generator is seeded too:
  // a few battle choices (a dagger's target order, a random purge) and the cosmetic
  // draws come from it, and a seeded run must repeat whole.
  if (state == BattleState::Loading && mSeed)
    BattleSeeder::SeedBattle(BattleSeeder::SeedOf(*mSeed, static_cast<int32_t>(mBattle)));
  // Nobody taps the heroes' ultras in a headless run: they fire by themselves, as with
  // the battle screen's automatic toggle.
  if (state == BattleState::Loading) {
    if (BattleModeBase* mode = BattleStatics::battleMode()) mode->SetUltraTriggerMode(false);
  }
  const std::string line = Stamp() + " state " + StateName(state);
  mWriter(line);
  if (mTrace) mTrace(line);
}

// Instigator -> target, the ability kind, the damage type and flags in hexadecimal, the
// amount taken and the amount before immunity and limits.
void ServerlessBattleRunner::HandleDamage(DataStructure::BattleDamage* damage) {
  if (!mTrace || !damage) return;
  mTrace(TextFormat::Format("{0} damage {1} -> {2} ability {3} type {4:X} flags {5:X} number {6} overflow {7}{8}",
                            Stamp(), IdOf(damage->mInstigator), IdOf(damage->mTarget), KindOf(damage->mAbility),
                            static_cast<int32_t>(damage->mType), static_cast<int32_t>(damage->mDamageFlag),
                            Value(damage->mNumber), Value(damage->mNumberWithOverflow),
                            damage->mIsFinalBlow ? " final" : ""));
}

void ServerlessBattleRunner::HandleBattleEffect(DataStructure::BattleEffect* effect) {
  if (mTrace && effect) TraceEffect("effect", *effect);
}

void ServerlessBattleRunner::HandleBattleEffectOverTime(DataStructure::BattleEffect* effect) {
  if (mTrace && effect) TraceEffect("effect tick", *effect);
}

// Calls mTrace unchecked: both callers test it first, and a new caller must do the same.
void ServerlessBattleRunner::TraceEffect(const char* what, const DataStructure::BattleEffect& effect) {
  mTrace(TextFormat::Format("{0} {1} {2} -> {3} ability {4} type {5} value {6}{7}", Stamp(), what,
                            IdOf(effect.mInstigator), IdOf(effect.mTarget), KindOf(effect.mAbility),
                            static_cast<int32_t>(effect.mType), Value(effect.mEffectData),
                            effect.mCritical ? " critical" : ""));
}

void ServerlessBattleRunner::HandlePawnDeath(BattlePawnView* pawn) {
  if (!mTrace || !pawn) return;
  mTrace(TextFormat::Format("{0} death {1} team {2}{3}", Stamp(), pawn->battleInfo().mID, pawn->battleInfo().mTeam,
                            pawn->reviving() ? " reviving" : ""));
}

void ServerlessBattleRunner::Update() {
  switch (mPhase) {
    case Phase::WaitClient: {
      ServerlessCastle* castle = ServerlessCastle::Instance();
      // Update comes back in the next frame until the castle exists and is loaded, also after the
      // scene reload that follows a battle.
      if (!castle || !castle->loaded()) return;
      if (!castle->configCorrect()) {
        std::string refusal = "offline client: the designer folder does not allow a battle:\n";
        refusal += castle->errorList().log();
        mWriter(refusal);
        Finish(false);
        return;
      }
      // The run ends at the end of the list or at mEnd, whichever comes first; an empty list
      // counts as all played.
      if (mNext >= mModes.size() || mNext >= mEnd) {
        Finish(true);
        return;
      }
      mBattle = mNext;
      // mBattle is the index from 0, and mNext, now one past it, doubles as the number from 1: the
      // first battle has mBattle 0, mNext 1 and the header "battle 1".
      const TestMode mode = mModes[mNext++];
      ServerlessCastle::SetMode(mode);
      if (mChapter) ServerlessCastle::SetChapter(*mChapter);
      std::string header = TextFormat::Format("=== battle {0}: {1}", mNext, ModeName(mode));
      if (mode == TestMode::PvE) {
        header += ", chapter ";
        header += std::to_string(ServerlessCastle::chapter());
      }
      if (mSeed) {
        header += ", seed ";
        // Takes the same arguments as the call in HandleBattleStateChange, so the header names the
        // seed that battle is given.
        header += std::to_string(BattleSeeder::SeedOf(*mSeed, static_cast<int32_t>(mBattle)));
      }
      mWriter(header);
      if (mTrace) mTrace(header);
      mBattleSeconds = 0.0f;
      // Phase and clock are set before OnButtonBattle, so whatever that call starts finds the
      // runner already in the battle.
      mPhase = Phase::InBattle;
      if (mWatcher) mWatcher(static_cast<int32_t>(mNext), mode, true);
      castle->OnButtonBattle();
      return;
    }
    case Phase::InBattle: {
      mBattleSeconds += Time::deltaTime();
      const BattleModeBase* mode = BattleStatics::battleMode();
      // A missing mode, or one that has not ended, goes on to the time limit below, so a battle
      // that never gets a mode is stopped too.
      if (mode && mode->state() == BattleState::Ended) {
        // Comes before the scene load below, because Report reads the mode and the pawns of the
        // battle just played.
        Report();
        ++mPlayed;
        if (mWatcher) mWatcher(static_cast<int32_t>(mNext), mModes[mBattle], false);
        mPhase = Phase::WaitClient;
        (void)SceneManager::LoadScene("ServerlessClient", LoadSceneMode::Single);
      } else if (mBattleSeconds > kMaxBattleSeconds) {
        // An overrun ends the whole run, not just this battle: there is no report, mPlayed is not
        // raised and the remaining modes stay unplayed.
        mWriter(TextFormat::Format("battle {0} has not ended after {1} s", mNext, kMaxBattleSeconds));
        if (mWatcher) mWatcher(static_cast<int32_t>(mNext), mModes[mBattle], false);
        Finish(false);
      }
      return;
    }
    case Phase::Done:
      return;
  }
}

void ServerlessBattleRunner::Report() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  mWriter(TextFormat::Format("outcome: {0} after {1} s", ResultName(BattleModeBase::result()),
                             TextFormat::Number(mode ? mode->elapsedTimeSinceKickoff() : 0.0f, "0.000")));
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    // A pawn whose object is gone gets no line, so the table can be shorter than the battle's pawn
    // list.
    if (!pawn) continue;
    const DataStructure::BattleStats& stats = pawn->battleStats();
    const PawnTable::Data* row = pawn->heroData();
    // The name column is padded by display width: a Chinese name takes two columns a
    // character, and the columns after it line up in a terminal.
    const std::string name = row ? Localization::Get(row->mNameID) : std::string("?");
    // Numbers are right-aligned in fixed widths: 1234567 as N0 is "1,234,567", nine characters in
    // a field of ten. A number wider than its field pushes the rest of its line to the right. The
    // dead mark stands last so that it shifts nothing.
    mWriter(TextFormat::Format(
        "  team {0} unit {1} {2} dealt {3,10} taken {4,10} healed {5,8} deaths {6} ultras {7}{8}",
        pawn->battleInfo().mTeam, pawn->battleInfo().mID, TextEncoding::PadToDisplayWidth(name, kNameColumns),
        TextFormat::Number(stats.mDamageDealt, "N0"), TextFormat::Number(stats.mDamageTaken, "N0"),
        TextFormat::Number(stats.mTotalApplyHeal + stats.mTotalSelfHeal, "N0"), stats.mDeath, stats.mNumUltra,
        pawn->alive() ? "" : " (dead)"));
  }
}

void ServerlessBattleRunner::Finish(bool allPlayed) {
  if (mPhase == Phase::Done) return;
  // Set before the callback, so a Finish called from inside it returns at the check above and
  // mFinished runs at most once.
  mPhase = Phase::Done;
  if (mFinished) mFinished(allPlayed);
}
