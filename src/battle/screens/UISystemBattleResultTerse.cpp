/*
 * Plays one round's victory or defeat header as a single timed coroutine. Show leaves the result
 * and the callback in static members, because the screen object comes only with the scene it
 * loads; Init then looks up the scene's objects and starts HeaderProcess, which reads those
 * statics after its first wait.
 */
#include "battle/screens/UISystemBattleResultTerse.h"

#include <utility>

#include "battle/screens/ResultScreenLookup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using ResultScreenLookup::FindObject;

}  // namespace

void UISystemBattleResultTerse::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleResultTerse>("UISystemBattleResultTerse");
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemBattleResultTerse::runtimeSprites)
      .Property("startDelay", &UISystemBattleResultTerse::startDelay)
      .Property("tillHeaderMoveUp", &UISystemBattleResultTerse::tillHeaderMoveUp)
      .Property("tillWindowReveal", &UISystemBattleResultTerse::tillWindowReveal)
      .Property("tillWindowClose", &UISystemBattleResultTerse::tillWindowClose);
}

void UISystemBattleResultTerse::Show(BattleResult result, std::function<void()> onFinish) {
  mResult = result;
  mOnFinish = std::move(onFinish);
  SceneManager::LoadScene(kScene, LoadSceneMode::Additive);
}

void UISystemBattleResultTerse::Init() {
  GameObject* root = &gameObject();
  mReveal.Bind(root, "Victory/Header", "Defeat/Header");
  mVictoryGlow = FindObject(root, "Victory/GlowRoot");
  mDefeatGlow = FindObject(root, "Defeat/GlowRoot");
  (void)StartRoutine(HeaderProcess());
}

// With the default settings the callback comes after 1.8 + 0.35 + 0.35 + 0.3 = 2.8 seconds. It is
// called through a local copy, so a callback that calls Show again can replace mOnFinish without
// destroying the function that is running.
Routine UISystemBattleResultTerse::HeaderProcess() {
  co_await WaitSeconds(startDelay);

  // A draw or an undecided round shows the defeat header.
  const bool victory = mResult == BattleResult::Victory;
  const Ref<GameObject> glow = victory ? mVictoryGlow : mDefeatGlow;
  mReveal.Drop(victory, headerFirstAppearY);
  co_await WaitSeconds(tillHeaderMoveUp);

  mReveal.Settle();
  co_await WaitSeconds(tillWindowReveal);

  if (GameObject* g = glow.Get()) ResultHeaderReveal::FadeTo(*g, 1.0f);
  co_await WaitSeconds(tillWindowClose);

  // The callback may show the next round's screens; it runs before this one closes.
  if (std::function<void()> onFinish = mOnFinish) onFinish();
  // The callback may already have closed this screen; the test keeps Close from being called
  // twice.
  if (!closing()) Close(kCloseLinger);
}
