// A recorded arena battle played back: the sample heroes fight an arena battle from its
// start message with their weapons' auto abilities while every unit records its
// keyframes; the keyframe messages the client sent are gathered into a replay stream
// behind the recorded teams, delivered as the server's BattleReplay (178) chunks, and
// the replay mode plays them back. The replay must end with the same hit points, the
// same deaths in the same order, and no draw from the battle's seeded sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "BattleSceneFixture.h"
#include "battle/BattleStatics.h"
#include "battle/ReplayStream.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/modes/BattleModeReplay.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/pawn/ReplayController.h"
#include "battle/registration/BattleAbilities.h"
#include "core/Defines.h"
#include "core/MathU.h"
#include "model/KeyframeType.h"
#include "net/PlayerMessage.h"
#include "platform/NavMesh.h"
#include "platform/Random.h"
#include "support/BattleStartFrames.h"

namespace {

using S = BattleState;

constexpr int32_t kReplayBattleChapter = 8000001;
const std::vector<battlewire::Hero> kReplayBattleHeroes = {{11, 101, 10}, {12, 102, 10}, {13, 103, 10}, {14, 105, 10}};
const std::vector<battlewire::Hero> kRivals = {{21, 104, 10}, {22, 106, 10}, {23, 107, 10}, {24, 108, 10}};

// What a battle left: the hit points of each unit by battle id, and the deaths in order.
struct Outcome {
  std::map<int32_t, float> hitpoints;
  std::vector<int32_t> deaths;
  bool operator==(const Outcome&) const = default;
};

struct DeathLog {
  void OnDeath(BattlePawnView* pawn) { deaths.push_back(pawn ? pawn->battleInfo().mID : 0); }
  void OnState(BattleState state) {
    // Each run reseeds the battle's sequence before anything is spawned or drawn.
    if (state == S::Loading) MathU::SrandSeq(7);
  }
  std::vector<int32_t> deaths;
};

class ReplayBattleTest : public BattleSceneFixture {
 protected:
  ReplayBattleTest() {
    mSampleAutoAbilities = true;
    mWithAI = true;
  }
  void SetUp() override {
    BattleSceneFixture::SetUp();
    NavMesh::RemoveNavMeshData(mNavMesh);  // the stage's own navigation meshes only
    Defines::AuthPipeline = AuthenticationPipline::Default;
    BattleAbilityFactory::SetDeveloperTextReader(nullptr);
    RegisterBattleAbilities();
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::BattleDamageReport));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::BattleKill));
    const auto pawn = ServerReplication::pawnModule();
    const auto combat = ServerReplication::combatModule();
    Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::ServerConfigurationLoad))
                .Raw(configuration::Body({{configuration::kArena, 300}})));
    ServerReplication::SetOfflineModules(pawn, combat);
    Events::Subscribe(EventEnum::PawnDeath, mDeaths, &DeathLog::OnDeath);
    Events::Subscribe(EventEnum::BattleStateChange, mDeaths, &DeathLog::OnState);
  }

  static Outcome Now(const std::vector<int32_t>& deaths) {
    Outcome outcome;
    for (const BattlePawnHandle& handle : BattleStatics::pawns())
      if (const BattlePawnView* pawn = handle.Get()) outcome.hitpoints[pawn->battleInfo().mID] = pawn->hitpoints();
    outcome.deaths = deaths;
    return outcome;
  }

  // The recorded teams as the replay stream's header carries them.
  static std::vector<uint8_t> Header() {
    TestFrame f(0);
    f.I32(kReplayBattleChapter);
    battlewire::AddTeam(f, kReplayBattleHeroes);
    battlewire::AddTalents(f, {});
    battlewire::AddTeam(f, kRivals);
    battlewire::AddEnemyTalents(f, {});
    const std::vector<uint8_t> frame = f.bytes();
    return {frame.begin() + 4, frame.end()};
  }

  // Fights the arena battle to its end; its outcome and the replay stream the server
  // would gather from the keyframes sent.
  std::pair<Outcome, std::vector<uint8_t>> Record() {
    Random::Install(std::make_shared<XorShiftRandom>(7));
    TestFrame start(static_cast<uint16_t>(PlayerMessage::BattleStart));
    start.I16(static_cast<int16_t>(BattleMode::Arena)).I32(kReplayBattleChapter);
    battlewire::AddTeam(start, kReplayBattleHeroes);
    battlewire::AddTalents(start, {});
    battlewire::AddTeam(start, kRivals);
    battlewire::AddEnemyTalents(start, {});
    start.I16(0);  // no arena rival
    mDeaths->deaths.clear();
    Deliver(start);
    EXPECT_TRUE(StepUntil(S::EndPending, 16 * 400)) << "the battle never ended";
    const Outcome outcome = Now(mDeaths->deaths);
    ReplayStream::Writer writer(Mode() ? Mode()->elapsedTime() : 0.0f);
    // The keyframes went out in the order they were made, all before the report.
    for (;;) {
      const ReceivedFrame frame = mClient->Receive();
      if (frame.id == static_cast<uint16_t>(PlayerMessage::BattleEnd)) break;
      if (frame.id == static_cast<uint16_t>(PlayerMessage::BattleRecordKeyframe))
        writer.AppendMessageBody(frame.body());
    }
    writer.End();
    Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleEnd))
                .I16(static_cast<int16_t>(BattleModeBase::pendingResult())));
    EXPECT_TRUE(StepUntil(S::Ended, 16 * 60));
    BattleStatics::ExitBattle(false, 0);
    Steps(2);
    std::vector<uint8_t> stream = Header();
    stream.insert(stream.end(), writer.bytes().begin(), writer.bytes().end());
    return {outcome, stream};
  }

  // The server's replay messages for the stream: begin, chunks, end.
  void DeliverReplay(const std::vector<uint8_t>& stream) {
    const auto replay = static_cast<uint16_t>(PlayerMessage::BattleReplay);
    Deliver(TestFrame(replay).I16(0).I32(9001));
    constexpr std::size_t kChunk = 30000;
    for (std::size_t at = 0; at < stream.size(); at += kChunk) {
      const std::size_t n = std::min(kChunk, stream.size() - at);
      Deliver(TestFrame(replay).I16(1).U16(static_cast<uint16_t>(n)).Raw(std::span(stream).subspan(at, n)));
    }
    Deliver(TestFrame(replay).I16(2));
  }

  // Plays the stream until the end popup; false when the replay never started or never
  // reached its end. Presses OK, which leaves the battle.
  bool PlayToTheEnd(const std::vector<uint8_t>& stream) {
    std::function<void()> pressOk;
    BattleModeHooks::confirmPopup = [&](const std::string&, std::function<void()> onOk) { pressOk = std::move(onOk); };
    DeliverReplay(stream);
    if (!StepUntil(S::InProgress, 16 * 60) || !dynamic_cast<BattleModeReplay*>(Mode())) return false;
    for (int frame = 0; frame < 16 * 400 && !pressOk; ++frame) Steps(1);
    if (!pressOk) return false;
    pressOk();
    Steps(2);
    return BattleStatics::battleMode() == nullptr;
  }

  std::shared_ptr<DeathLog> mDeaths = std::make_shared<DeathLog>();
};

TEST_F(ReplayBattleTest, ARecordedArenaBattlePlaysBackToTheSameHitPointsAndDeaths) {
  const auto [live, stream] = Record();
  ASSERT_GE(live.deaths.size(), 4u) << "one side fell whole";

  std::function<void()> pressOk;
  int popups = 0;
  BattleModeHooks::confirmPopup = [&](const std::string&, std::function<void()> onOk) {
    ++popups;
    pressOk = std::move(onOk);
  };
  mDeaths->deaths.clear();
  DeliverReplay(stream);
  ASSERT_TRUE(StepUntil(S::InProgress, 16 * 60)) << "the replay never started";
  auto* mode = dynamic_cast<BattleModeReplay*>(Mode());
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(BattleStatics::isReplaying());
  std::size_t driven = 0;
  for (const BattlePawnHandle& handle : BattleStatics::pawns())
    if (auto* pawn = dynamic_cast<BattlePawn*>(handle.Get());
        pawn && pawn->gameObject().GetComponent<ReplayController>())
      ++driven;
  EXPECT_EQ(driven, 8u) << "every unit of both teams follows its tracks";

  MathU::SrandSeq(31337);
  for (int frame = 0; frame < 16 * 400 && popups == 0; ++frame) Steps(1);
  ASSERT_EQ(popups, 1) << "the end of the recording is announced";
  EXPECT_GT(mode->elapsedTime(), mode->replayDuration() + BattleModeReplay::endDelay);
  const int32_t next = MathU::RandSeq();
  MathU::SrandSeq(31337);
  EXPECT_EQ(next, MathU::RandSeq()) << "the replay drew from the battle's seeded sequence";

  EXPECT_EQ(Now(mDeaths->deaths), live);
  EXPECT_EQ(mode->state(), S::InProgress) << "a replay never reports a result";
  Steps(16);
  EXPECT_EQ(popups, 1) << "once";
  ASSERT_TRUE(pressOk);
  pressOk();
  Steps(2);
  EXPECT_EQ(BattleStatics::battleMode(), nullptr) << "OK left the battle";
}

// Streams that another client or a broken relay could produce play what they hold.
TEST_F(ReplayBattleTest, DamagedStreamsPlayWhatTheyHoldToTheirEnd) {
  // A named variable, not a structured binding: the lambdas below capture it, which
  // clang 14 refuses for a binding.
  const std::vector<uint8_t> stream = Record().second;
  const std::size_t header = Header().size();
  const auto cut = [&](std::size_t n) {
    return std::vector<uint8_t>(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n));
  };
  const auto withRecords = [&](const std::vector<uint8_t>& tail) {
    std::vector<uint8_t> bytes = cut(stream.size() - 2);  // without the end mark
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  ReplayStream::Writer strangers(0.0f);
  strangers.Append(KeyframeType::Damage, 3,
                   DataStructure::DamageKeyframe{0.0f, 500, 40101, 0, 16, false, true, 1.0e9f});
  strangers.Append(
      KeyframeType::BattleEffect, 2,
      DataStructure::BattleEffectKeyframe{0.0f, 77, 1, 3003, 2, 5.0f, 1.0f, 0, false, false, 0.0f, false, false});
  strangers.Append(KeyframeType::Target, 600, DataStructure::TargetKeyframe{0.0f, 1});
  strangers.Append(KeyframeType::AbilityActivation, 1, DataStructure::AbilityActivationKeyframe{0.0f, 40101, 999});
  const std::vector<uint8_t> strangerRecords(strangers.bytes().begin() + 4, strangers.bytes().end());
  std::vector<uint8_t> junk(5000);
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 37 + 11);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"no recorded part", cut(header)},
      {"the duration cut", cut(header + 2)},
      {"cut inside a record", cut(header + (stream.size() - header) / 2 + 3)},
      {"records of units that are not in the battle", withRecords(strangerRecords)},
      {"an unknown type, then anything", withRecords(junk)},
  };
  for (const Case& c : cases) EXPECT_TRUE(PlayToTheEnd(c.bytes)) << c.name;
}

}  // namespace
