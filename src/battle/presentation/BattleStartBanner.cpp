#include "battle/presentation/BattleStartBanner.h"

#include "battle/BattleState.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

void BattleStartBanner::Register() { ComponentRegistry::Register<BattleStartBanner>("BattleStartBanner"); }

void BattleStartBanner::Awake() {
  Events::Subscribe(EventEnum::BattleStateChange, this, &BattleStartBanner::OnBattleStateChange);
  mAnimator = Ref<Animator>(gameObject().GetComponent<Animator>());
  // Its labels hold text keys of the current language.
  for (Text* label : gameObject().GetComponentsInChildren<Text>(true)) label->SetText(Localization::Get(label->text()));
  gameObject().SetActive(false);
}

void BattleStartBanner::OnBattleStateChange(BattleState state) {
  // The object is on its way out after the first countdown: a second one plays nothing.
  if (state != BattleState::Countdown || mPlayed) return;
  mPlayed = true;
  gameObject().SetActive(true);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("Refresh");
  Object::Destroy(&gameObject(), lifetime);
}
