/*
 * Adds the battle presentation component types to the component registry and installs three
 * callbacks that other modules use to reach this layer: a director finder for BattleStatics, a
 * play rate reverter for BattleModeBase and a portrait loader for UIHelper. Everything happens in
 * one straight run of calls, and none of them uses another's result. The callbacks capture
 * nothing, so they stay valid after the function returns, and they look up components, the
 * slow-motion host or assets only when they are called.
 */
#include "battle/presentation/BattlePresentationComponents.h"

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/AutoCameraMovement.h"
#include "battle/presentation/BattleAudio.h"
#include "battle/presentation/BattleCameraDirector.h"
#include "battle/presentation/BattleHUD.h"
#include "battle/presentation/BattleLoop.h"
#include "battle/presentation/BattleLoopAudio.h"
#include "battle/presentation/BattlePawnInspector.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/BattleResolution.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/BattleStartBanner.h"
#include "battle/presentation/BattleText.h"
#include "battle/presentation/BeatSequencer.h"
#include "battle/presentation/BossAlert.h"
#include "battle/presentation/CameraBrainShutdownWhenBattleEnds.h"
#include "battle/presentation/CameraTriggerVolume.h"
#include "battle/presentation/CardLayout.h"
#include "battle/presentation/DialoguePortrait.h"
#include "battle/presentation/FallThroughEventReceiver.h"
#include "battle/presentation/FlyUpEffect.h"
#include "battle/presentation/GaugeMesh.h"
#include "battle/presentation/GroundSurfaceDefination.h"
#include "battle/presentation/ManipulateCameraOffsetWithGesture.h"
#include "battle/presentation/MergeCutscene.h"
#include "battle/presentation/ModelBody.h"
#include "battle/presentation/MoveAlongStage.h"
#include "battle/presentation/MoveObjectWithGesture.h"
#include "battle/presentation/PathRenderer.h"
#include "battle/presentation/PawnAudioSettings.h"
#include "battle/presentation/PawnBody.h"
#include "battle/presentation/PawnFootnote.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnGroundTag.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PawnPortraitInfo.h"
#include "battle/presentation/PointOfInterest.h"
#include "battle/presentation/ProduceVisualEffectOnGround.h"
#include "battle/presentation/QuickTimeEvent.h"
#include "battle/presentation/SendAnimationEventActStateExit.h"
#include "battle/presentation/SetAnimatorTriggerWhenBattleStateChange.h"
#include "battle/presentation/SynergyGenerator.h"
#include "battle/presentation/UISystemBattleLoot.h"
#include "battle/presentation/UISystemBattleMenu.h"
#include "battle/presentation/UISystemBattlePawnInspector.h"
#include "battle/presentation/UISystemBossTag.h"
#include "battle/presentation/UISystemPartyTag.h"
#include "battle/presentation/UISystemUltraCloseUp.h"
#include "battle/presentation/UISystemUltraShowOff.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/ABM.h"
#include "platform/Time.h"
#include "ui/widgets/UIHelper.h"

// A new component type in this list needs both its include above and its Register call here. With
// the call left out the code still compiles, and the gap shows only when a template asks for the
// type by name.
void RegisterBattlePresentationComponents() {
  AnimationEventReceiver::Register();
  AnimationHolder::Register();
  PawnGeneralInfo::Register();
  PawnAudioSettings::Register();
  PawnModelLayout::Register();
  VisualEffectHandler::Register();
  BattlePawnVisualDirector::Register();
  PathRenderer::Register();
  ModelBody::Register();
  PawnBody::Register();
  GroundSurfaceDefination::Register();
  GaugeMesh::Register();
  PawnGroundTag::Register();
  BattleHUD::Register();
  BattlePawnInspector::Register();
  PawnFootnote::Register();
  BeatSequencer::Register();
  BattleAudio::Register();
  BattleLoop::Register();
  BattleLoopAudio::Register();
  BattleCameraDirector::Register();
  // The finder hands the director back as a plain Component pointer, so the signature
  // BattleStatics receives does not name the director's class. The conversion to the base class
  // needs the full definition, which the include of BattleCameraDirector.h supplies. An object
  // without a director gives null.
  BattleStatics::SetDirectorFinder(
      [](GameObject& target) -> Component* { return target.GetComponent<BattleCameraDirector>(); });
  BattleText::Register();
  BattleResolution::Register();
  ProduceVisualEffectOnGround::Register();
  SetAnimatorTriggerWhenBattleStateChange::Register();
  QuickTimeEvent::Register();
  CameraBrainShutdownWhenBattleEnds::Register();
  MergeCutscene::Register();
  SendAnimationEventActStateExit::Register();
  UISystemBattleMenu::Register();
  UISystemBattleLoot::Register();
  BattleStartBanner::Register();
  BossAlert::Register();
  FlyUpEffect::Register();
  CardLayout::Register();
  UISystemBossTag::Register();
  UISystemUltraCloseUp::Register();
  UISystemUltraShowOff::Register();
  UISystemBattlePawnInspector::Register();
  FallThroughEventReceiver::Register();
  SynergyGenerator::Register();
  UISystemPartyTag::Register();
  DialoguePortrait::Register();
  ManipulateCameraOffsetWithGesture::Register();
  MoveAlongStage::Register();
  MoveObjectWithGesture::Register();
  CameraTriggerVolume::Register();
  AutoCameraMovement::Register();
  PointOfInterest::Register();
  BattleModeBase::SetPlayRateReverter([] {
    // Revert does nothing while no host exists and does not create one, hence the direct reset
    // below. With a host that reset must not run, because it would cancel slow motions still
    // active. For example, a motion of 0.3 at manual rate 2 gives a scale of 0.6, and Revert
    // leaves it at 0.3.
    BattleSlowMotion::Revert();
    // Without a slow-motion host nothing else holds the time scale.
    if (!BattleSlowMotion::instance()) Time::SetTimeScale(1.0f);
  });
  // The display helpers read the framing of the portrait information assets; most
  // portraits have none, which is no fault.
  UIHelper::SetPortraitInfoLoader([](const std::string& bundle, const std::string& asset) {
    const auto info = ABM::TryLoad<PawnPortraitInfo>(bundle, asset);
    // Both returns spell out the same pointer type, because a lambda without a declared return
    // type must deduce one type from all its returns. The empty pointer lets the caller tell a
    // portrait without framing from one whose values are merely defaults.
    if (!info) return std::shared_ptr<const UIPortraitInfo>();
    // Each call builds a new view, field by field, so the display helpers depend on UIPortraitInfo
    // and not on the asset's class. A field added to both types keeps its default in the view
    // until it is copied here too.
    auto view = std::make_shared<UIPortraitInfo>();
    view->portraitID = info->portraitID;
    view->center = info->center;
    view->normalizedScale = info->normalizedScale;
    view->portraitRect = info->portraitRect;
    view->skinPawnPageLocation = info->skinPawnPageLocation;
    view->skinHalfPortraitLocation = info->skinHalfPortraitLocation;
    view->handbookPortraitRect = info->handbookPortraitRect;
    view->animatedSkin = info->animatedSkin;
    return std::shared_ptr<const UIPortraitInfo>(std::move(view));
  });
}
