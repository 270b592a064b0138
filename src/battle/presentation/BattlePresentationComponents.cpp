#include "battle/presentation/BattlePresentationComponents.h"

#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PathRenderer.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"

void RegisterBattlePresentationComponents() {
  AnimationEventReceiver::Register();
  AnimationHolder::Register();
  PawnGeneralInfo::Register();
  PawnModelLayout::Register();
  VisualEffectHandler::Register();
  PathRenderer::Register();
}
