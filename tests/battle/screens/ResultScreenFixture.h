#pragma once
// The screen fixture with the sample tables, a battle object whose mode stays in the
// state the test sets, units the test places on the field, and an account whose record
// the test fills. Frames step 1/16 s of game time, exact in binary.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/screens/UIBattleComponents.h"
#include "battle/screens/UISystemBattleResult.h"
#include "battle/screens/UISystemBattleResultState.h"
#include "core/CoreComponents.h"
#include "core/Defines.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "support/BattleTestViews.h"
#include "support/SampleTables.h"
#include "tables/Table.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIWidgetsComponents.h"

// A battle mode that stays where the test puts it; the confirmed result goes through
// the battle's own end handling.
class HeldBattleMode : public BattleModeBase {
 public:
  using BattleModeBase::ConfirmResult;
  using BattleModeBase::mState;
  void SpawnPlayerPawns() override {}

 protected:
  void Update() override {}
};

class ResultScreenTest : public ScreenTest {
 protected:
  static constexpr float kBattleFrame = 1.0f / 16.0f;

  ResultScreenTest() : mPipeline(Defines::AuthPipeline) {
    RegisterUIWidgetsComponents();
    RegisterBattleComponents();
    RegisterUIBattleComponents();
    Localization::Load(
        "ok=OK\nlevel_expression=Level {0}\nresult_return=Return\nmaze_result_continue=Continue\n"
        "battle_result_express_next=Next\nbattle_result_express_again=Again\nresult_purchase_loot=Buy loot\n"
        "result_purchase_loot_popup=Loot bought\nresult_purchase_loot_purchased=Bought\n"
        "ranging_no_attempt_left=No attempts left\nleaderboard_scoreformat_5=Chapter {0}-{1}\n"
        "battle_result_receive_bonus=Claim\n");
    LoadSampleTables();
    LocalPlayer::Clear();
    LocalPlayer::SetLoaded();  // the signed-in player of an online battle
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    BattleModeBase::ClearResults();
    UISystemBattleResult::ResetHooks();
    Defines::AuthPipeline = AuthenticationPipline::Debug;
    BattleStatics::SetCastleLoader([this](int32_t destination) { castleLoads.push_back(destination); });

    battle = GameObject::Create("Battle");
    mode = battle->AddComponent<HeldBattleMode>();
  }
  ~ResultScreenTest() override {
    UISystemBattleResult::ResetHooks();
    Defines::AuthPipeline = mPipeline;
    TimerEvents::Clear();
    BattleStatics::SetCastleLoader({});
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    BattleModeBase::ClearResults();
    LocalPlayer::Clear();
    Table::ClearAll();
  }

  // The account record as the login would have filled it.
  static DataStructure::AccountInfo& account() {
    return const_cast<DataStructure::AccountInfo&>(*LocalPlayer::accountInfo());
  }

  static std::shared_ptr<Wrapper::Pawn> AddHero(int32_t kind) {
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = kind;
    pi.mRarity = 1;
    pi.mLevel = 1;
    return LocalPlayer::AddPawn(pi);
  }

  // A unit on the field, raised on the bus as spawned.
  TestUnit& Place(int32_t team, int32_t heroId) {
    TestUnit& unit = units.emplace_back(100.0f, 100.0f);
    unit.At(static_cast<int32_t>(units.size()), team, glm::vec3(0.0f));
    unit.mHeroId = heroId;
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(&unit));
    return unit;
  }

  // The battle ends with the result in the mode: the confirmed result opens the screen.
  UISystemBattleResult* OpenResult(BattleMode battleMode, BattleResult result) {
    BattlePersistentInfo::SetBattleInfo(battleMode, 1);
    mode->ConfirmResult(result);
    Step(2);
    return UISystem::Get<UISystemBattleResult>();
  }

  void Step(int frames = 1) { ScreenTest::Step(frames, kBattleFrame); }
  // Steps until the predicate holds; false after the frame limit.
  template <class P>
  bool StepUntil(P predicate, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (predicate()) return true;
      Step();
    }
    return predicate();
  }
  // The battle's end states have played: the sequences go on.
  void EndBattle() { mode->mState = BattleState::Ended; }

  AuthenticationPipline mPipeline;
  GameObject* battle = nullptr;
  HeldBattleMode* mode = nullptr;
  std::deque<TestUnit> units;
  std::vector<int32_t> castleLoads;
};
