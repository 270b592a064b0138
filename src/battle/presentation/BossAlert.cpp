/*
 * Awake does the one-time preparation, namely the subscription, the animator reference and the
 * translated labels, and then hides the object. OnSkirmishEnter alone brings it back: it scans the
 * enemy pawns and, on finding a boss, starts the animation and the slow motion together.
 */
#include "battle/presentation/BossAlert.h"

#include "battle/BattleStatics.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

void BossAlert::Register() {
  ComponentRegistry::Register<BossAlert>("BossAlert")
      .Property("slowmoDuration", &BossAlert::slowmoDuration)
      .Property("slowmoScale", &BossAlert::slowmoScale);
}

void BossAlert::Awake() {
  Events::Subscribe(EventEnum::SkirmishEnter, this, &BossAlert::OnSkirmishEnter);
  mAnimator = Ref<Animator>(gameObject().GetComponent<Animator>());
  // Its labels hold text keys of the current language.
  for (Text* label : gameObject().GetComponentsInChildren<Text>(true)) label->SetText(Localization::Get(label->text()));
  // Comes last and leaves the subscription in place, since the handler is what switches the object
  // on again.
  gameObject().SetActive(false);
}

void BossAlert::OnSkirmishEnter() {
  bool boss = false;
  for (const BattlePawnView* pawn : BattleStatics::GetListOfPawnNotInTeam(1, true)) {
    // A null pawn or one without a description is skipped and does not end the search.
    const DataStructure::BattlePawnProxyDesc* desc = pawn ? pawn->proxyDesc() : nullptr;
    if (desc && desc->mIsBoss) {
      boss = true;
      break;
    }
  }
  if (!boss) return;
  gameObject().SetActive(true);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("Refresh");
  BattleSlowMotion::Begin(slowmoDuration, slowmoScale);
}
