#include "battle/presentation/BattlePresentationComponents.h"

#include "battle/BattleModeBase.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/BattleStageCamera.h"
#include "battle/presentation/ModelBody.h"
#include "battle/presentation/PathRenderer.h"
#include "battle/presentation/PawnBody.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "platform/Time.h"

void RegisterBattlePresentationComponents() {
  AnimationEventReceiver::Register();
  AnimationHolder::Register();
  PawnGeneralInfo::Register();
  PawnModelLayout::Register();
  VisualEffectHandler::Register();
  PathRenderer::Register();
  ModelBody::Register();
  PawnBody::Register();
  BattleStageCamera::Register();
  BattleModeBase::SetPlayRateReverter([] {
    BattleSlowMotion::Revert();
    // Without a slow-motion host nothing else holds the time scale.
    if (!BattleSlowMotion::instance()) Time::SetTimeScale(1.0f);
  });
}
