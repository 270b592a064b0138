// The keyframes a recorded unit sends as things happen to it, and the sampled damage
// reports of hits taken, read back from the world connection.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "BattlePawnFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleKeyframes.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/BattlePawnRecorder.h"
#include "model/BattleDamageReport.h"
#include "model/KeyframeType.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/Random.h"
#include "support/TestServer.h"

namespace {

// Drives two units in a running battle and reads what they send from the server's end of a real
// connection. An action on a unit reaches its recorder or the damage code, goes out through mWorld
// and is taken from mClient in the order sent. Keyframes come only after Record has attached the
// recorders, while damage reports need none. Frames are consumed as they are read, so a test has
// to read everything it provoked before it can check for silence.
class RecorderTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
    mClient = &mServer.Accept();
    // The connection is completed by updating the proxy, so nothing may be sent before this wait
    // ends.
    ASSERT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    // A ping between two expected frames would be read as the next message and upset the checks
    // that nothing was sent.
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
    UseHookAutoAttack();
    SetCombat(1.0f, 0.0f, 0.0f);
    // The attacker is unit 1 of team 1 and the target unit 2 of team 2; the ids and teams expected
    // in the messages below are these.
    mAttacker = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
    mTarget = Make(Hero(102, {40101}), 2, 2, {-14, 0, -15});
    ASSERT_TRUE(mAttacker && mTarget && mAttacker->autoAttack());
    // 1000 hit points outlast the hits of 10 below, while the 1.0e6 of the killing case goes far
    // beyond them.
    mTarget->SetHPforcefully(1000, 1000);
  }
  void TearDown() override {
    // The scripted random source is installed globally and would otherwise carry over into later
    // tests.
    Random::Install(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    BattlePawnFixture::TearDown();
  }

  // Gives both units their recorders as the arena does on spawn, and starts them.
  void Record() {
    BattlePawnRecorder::AttachTo(mAttacker);
    BattlePawnRecorder::AttachTo(mTarget);
    // The recorders start on a stepped frame, so one has to pass before the tests act.
    Steps(1);
    mRecorder = mTarget->gameObject().GetComponent<BattlePawnRecorder>();
    ASSERT_TRUE(mRecorder && mRecorder->owner() == mTarget);
  }

  // The next keyframe message: its type, the recording unit and a reader of its body.
  struct Keyframe {
    KeyframeType type;
    int32_t unit;
    std::vector<uint8_t> body;
  };
  Keyframe NextKeyframe() {
    const ReceivedFrame frame = mClient->Expect(static_cast<uint16_t>(PlayerMessage::BattleRecordKeyframe));
    NetReader reader(frame.body());
    Keyframe key;
    key.type = static_cast<KeyframeType>(reader.ReadI16());
    key.unit = reader.ReadI32();
    // Skips the six bytes just read, two for the type and four for the unit, and copies the rest
    // so that the key outlives the frame.
    key.body.assign(frame.body().begin() + 6, frame.body().end());
    return key;
  }
  // The caller picks the record type, which is not checked against key.type. Bytes left over mean
  // that the writer and the record disagree on the fields.
  template <class Record>
  static Record Decode(const Keyframe& key) {
    NetReader reader(key.body);
    Record record;
    record.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u) << "the body is exactly the record";
    return record;
  }

  // True when nothing was sent since the last frame read: a marker frame sent now is
  // the next one the server receives.
  bool NothingSent() {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    if (!mWorld.Send(kMarker)) return false;
    // The frame received is consumed either way. After a false result the marker itself is still
    // waiting to be read.
    return mClient->Receive().id == 0xFFFF;
  }

  DataStructure::BattleDamageCalc Calc(float attack) const {
    DataStructure::BattleDamageCalc calc = AutoAttackCalc(*mAttacker, *mTarget, attack);
    // Replaces the type of the auto-attack calculation, so that neither a dodge nor a critical hit
    // can change the outcome.
    calc.mType = DamageType::Undodgeable | DamageType::CannotCrit;
    return calc;
  }

  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  BattlePawn* mAttacker = nullptr;
  BattlePawn* mTarget = nullptr;
  BattlePawnRecorder* mRecorder = nullptr;
};

TEST_F(RecorderTest, AStopIsSentAtOnceWithTheBattleTimeAndTheStopMarker) {
  Record();
  mMode->mElapsedTime = 2.5f;
  // No frame is stepped before the read, so the keyframe has to come from the stop itself. The
  // body is compared as raw bytes to pin the field order and the byte order too: 2.5 is
  // 0x40200000, sent low byte first.
  mTarget->StopAgent();
  const Keyframe key = NextKeyframe();
  EXPECT_EQ(key.type, KeyframeType::Destination);
  EXPECT_EQ(key.unit, 2);
  // Time 2.5, then 9999 three times.
  EXPECT_EQ(key.body,
            (std::vector<uint8_t>{0, 0, 0x20, 0x40, 0, 0x3c, 0x1c, 0x46, 0, 0x3c, 0x1c, 0x46, 0, 0x3c, 0x1c, 0x46}));
}

TEST_F(RecorderTest, TargetChangesAreRecordedOnlyWhileTheBattleRuns) {
  Record();
  mMode->mElapsedTime = 4.0f;
  mRecorder->RecordTarget(mAttacker);
  Keyframe key = NextKeyframe();
  EXPECT_EQ(key.type, KeyframeType::Target);
  EXPECT_EQ(key.unit, 2);
  DataStructure::TargetKeyframe target = Decode<DataStructure::TargetKeyframe>(key);
  EXPECT_EQ(target.mTime, 4.0f);
  EXPECT_EQ(target.mTargetID, 1);
  mRecorder->RecordTarget(mAttacker);
  EXPECT_TRUE(NothingSent()) << "the same target again";

  // The unit's AI has no target now: nothing while paused or before the fight, then 0.
  mMode->mPaused = true;
  // The stepped frames let the recorder notice that the target went from unit 1 to none, a change
  // it has to hold back for now.
  Steps(2);
  EXPECT_TRUE(NothingSent());
  mMode->mPaused = false;
  mMode->mState = BattleState::Countdown;
  Steps(2);
  EXPECT_TRUE(NothingSent());
  mMode->mState = BattleState::InProgress;
  // The change held back is sent on the first running frame. Had the silent frames already counted
  // it as recorded, no keyframe would follow here.
  Steps(1);
  target = Decode<DataStructure::TargetKeyframe>(NextKeyframe());
  EXPECT_EQ(target.mTargetID, 0);
  Steps(2);
  EXPECT_TRUE(NothingSent());
}

TEST_F(RecorderTest, DamageKeyframesCarryTheNumberBeforeImmunityAndTheFinalFlags) {
  Record();
  BattlePersistentInfo::SetBattleInfo(BattleMode::Legion, 1);  // no damage reports in between
  struct Case {
    const char* name;
    DamageFlag flag;
    float number;
    int16_t expectedFlags;
  };
  // The killing case comes last because the target does not survive it. Its damage starts without
  // flags, so FinalBlowReplay must be added before the keyframe is written.
  const Case cases[] = {
      {"immune", DamageFlag::Immune, 40.0f, static_cast<int16_t>(DamageFlag::Immune)},
      {"killing", DamageFlag::None, 1.0e6f, static_cast<int16_t>(DamageFlag::FinalBlowReplay)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataStructure::BattleDamage damage;
    damage.mInstigator = mAttacker;
    damage.mTarget = mTarget;
    damage.mAbility = mAttacker->autoAttack();
    damage.mType = DamageType::Fixed;
    damage.mDamageFlag = c.flag;
    damage.mMagicDamage = true;
    damage.mNumber = c.number;
    BattlePawn::ProcessInstantDamage(damage);
    const Keyframe key = NextKeyframe();
    ASSERT_EQ(key.type, KeyframeType::Damage);
    EXPECT_EQ(key.unit, 2);
    const auto record = Decode<DataStructure::DamageKeyframe>(key);
    EXPECT_EQ(record.mInstigatorID, 1);
    EXPECT_EQ(record.mAbilityKind, 40101);
    EXPECT_EQ(record.mDamageType, static_cast<int16_t>(DamageType::Fixed));
    EXPECT_EQ(record.mDamageFlag, c.expectedFlags);
    EXPECT_TRUE(record.mMagic);
    EXPECT_FALSE(record.mContact);
    // The number is neither zeroed by immunity nor cut to the hit points left: 40 stays 40, and
    // 1.0e6 is sent whole against a unit of 1000.
    EXPECT_EQ(record.mNumberWithOverflow, c.number);
  }
}

TEST_F(RecorderTest, OnlyRecordedEffectApplicationsAreSent) {
  Record();
  mMode->mElapsedTime = 1.0f;
  DataStructure::BattleEffectApplier ap =
      Applier(*mTarget, BattleEffectType::Invincible, 3.0f, BattleEffectSpan::Timed, true, mAttacker, nullptr, 5.0f);
  ap.mInputValueInt = 7;
  ap.mCriticalIncreaseRate = 0.25f;
  ap.mCritical = true;
  ap.mNoVisualEffect = true;
  // The first application works on a copy, so whatever it does to its applier cannot reach the
  // second one.
  DataStructure::BattleEffectApplier unrecorded = ap;
  (void)mTarget->ApplyBattleEffect(unrecorded, false, false);
  EXPECT_TRUE(NothingSent());
  (void)mTarget->ApplyBattleEffect(ap, true, false);
  const Keyframe key = NextKeyframe();
  ASSERT_EQ(key.type, KeyframeType::BattleEffect);
  const auto record = Decode<DataStructure::BattleEffectKeyframe>(key);
  EXPECT_EQ(record.mTime, 1.0f);
  EXPECT_EQ(record.mInstigatorID, 1);
  // The applier was given no ability, which is written as kind 0.
  EXPECT_EQ(record.mAbilityKind, 0);
  EXPECT_EQ(record.mEffectType, static_cast<int16_t>(BattleEffectType::Invincible));
  EXPECT_EQ(record.mSpan, static_cast<int16_t>(BattleEffectSpan::Timed));
  EXPECT_EQ(record.mDuration, 5.0f);
  EXPECT_EQ(record.mInputValue, 3.0f);
  EXPECT_EQ(record.mInputValueInt, 7);
  EXPECT_TRUE(record.mPurgeable);
  EXPECT_TRUE(record.mCritical);
  EXPECT_EQ(record.mCriticalIncreaseRate, 0.25f);
  EXPECT_TRUE(record.mDeflectable);
  EXPECT_TRUE(record.mNoVisualEffect);
}

TEST_F(RecorderTest, AnActivationNamesTheAbilityKindAndItsTarget) {
  Record();
  BattleAbility& abi = *mTarget->autoAttack();
  // The cast gives both list elements the same pointer type, without which the loop's list could
  // not be deduced. A missing target is written as 0.
  for (BattlePawn* target : {mAttacker, static_cast<BattlePawn*>(nullptr)}) {
    abi.SetTarget(target);
    mTarget->BattleAbilityActivate(abi);
    const Keyframe key = NextKeyframe();
    ASSERT_EQ(key.type, KeyframeType::AbilityActivation);
    const auto record = Decode<DataStructure::AbilityActivationKeyframe>(key);
    EXPECT_EQ(record.mAbilityKind, 40101);
    EXPECT_EQ(record.mTargetID, target ? 1 : 0);
  }
}

TEST_F(RecorderTest, UnrecordedUnitsSendNoKeyframes) {
  Steps(1);
  mTarget->StopAgent();
  DataStructure::BattleEffectApplier ap = Applier(*mTarget, BattleEffectType::Invincible, 1.0f);
  (void)mTarget->ApplyBattleEffect(ap, true, false);
  // Legion mode keeps the hit below from sending a damage report, which would also break the
  // silence checked here.
  BattlePersistentInfo::SetBattleInfo(BattleMode::Legion, 1);
  DataStructure::BattleDamageCalc calc = Calc(10.0f);
  mAttacker->DoDamage(calc);
  EXPECT_TRUE(NothingSent());
}

TEST_F(RecorderTest, TheFirstHitIsReportedThenOneOrTwoHitsLater) {
  Steps(1);
  // Each report draws the number of hits to skip before the next one: 0.9 gives 1 and 0.1 gives 0.
  Random::Install(ScriptedRandom::FromFractions({0.9, 0.1, 0.9, 0.1}));
  DataStructure::BattleDamageCalc calc = Calc(10.0f);
  calc.mType = calc.mType | DamageType::Fixed;
  // One hit; true when it sent a report.
  const auto reported = [&] {
    mAttacker->DoDamage(calc);
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    // When a report came first, the marker is still queued and is read next. This proves that the
    // hit sent a single report and leaves nothing behind for the next call.
    if (mClient->Receive().id == 0xFFFF) return false;
    EXPECT_EQ(mClient->Receive().id, 0xFFFF);
    return true;
  };
  mAttacker->DoDamage(calc);
  const ReceivedFrame first = mClient->Expect(static_cast<uint16_t>(PlayerMessage::BattleDamageReport));
  NetReader reader(first.body());
  EXPECT_EQ(reader.ReadI32(), 101) << "the instigator's hero kind";
  (void)reader.ReadI32();          // the ability's type
  EXPECT_EQ(reader.ReadI16(), 2);  // the damaged unit
  EXPECT_EQ(reader.ReadI16(), 2);  // and its team
  // A fixed hit: its number, no attack or defence, multiplier 1, the faction factor.
  const float damage = reader.ReadF32();
  EXPECT_EQ(damage, 10.0f * mAttacker->GetFactionCoefficient(2));
  EXPECT_EQ(reader.ReadF32(), damage);
  EXPECT_EQ(reader.ReadF32(), 0.0f);
  EXPECT_EQ(reader.ReadF32(), 0.0f);
  EXPECT_EQ(reader.ReadF32(), 1.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reader.ReadF32(), 0.0f);
  EXPECT_EQ(reader.ReadF32(), mAttacker->GetFactionCoefficient(2));
  EXPECT_EQ(reader.ReadI16(), 0);
  EXPECT_EQ(reader.Remaining(), 0u);

  // The counters drawn after the reports are 1, 0, 1, 0: each report one or two hits on.
  const std::vector<bool> expected{false, true, true, false, true};
  std::vector<bool> got;
  for (std::size_t i = 0; i < expected.size(); ++i) got.push_back(reported());
  EXPECT_EQ(got, expected);
}

TEST_F(RecorderTest, TheMapModesAndLegionSendNoDamageReports) {
  Steps(1);
  for (BattleMode mode : {BattleMode::Legion, BattleMode::Realm, BattleMode::Explore, BattleMode::Maze}) {
    SCOPED_TRACE(static_cast<int>(mode));
    BattlePersistentInfo::SetBattleInfo(mode, 1);
    DataStructure::BattleDamageCalc calc = Calc(10.0f);
    // In a mode with reports the first hit would already send one; the further hits cover a report
    // that is merely delayed.
    for (int hit = 0; hit < 3; ++hit) mAttacker->DoDamage(calc);
    EXPECT_TRUE(NothingSent());
  }
}

}  // namespace
