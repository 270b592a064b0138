#include "battle/screens/UISystemBattleResultTerse.h"

#include <utility>

#include "battle/screens/ResultScreenLookup.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using ResultScreenLookup::FindObject;
using ResultScreenLookup::FindOn;

constexpr float kRoundHeaderStrength = 300.0f;
constexpr float kRoundHeaderTightness = 30.0f;
constexpr float kRoundFadeStrength = 150.0f;
constexpr float kRoundFadeTightness = 15.0f;

void HideObject(const Ref<GameObject>& object) {
  if (GameObject* o = object.Get()) o->SetActive(false);
}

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
  mBackground = FindOn<Image>(root, "Background");
  mVictoryHeader = FindObject(root, "Victory/Header");
  mDefeatHeader = FindObject(root, "Defeat/Header");
  mVictoryAnimator = FindOn<Animator>(root, "Victory/Header");
  mDefeatAnimator = FindOn<Animator>(root, "Defeat/Header");
  mVictoryGlow = FindObject(root, "Victory/GlowRoot");
  mDefeatGlow = FindObject(root, "Defeat/GlowRoot");
  mEffect = FindObject(root, "Effect");
  HideObject(mVictoryHeader);
  HideObject(mDefeatHeader);
  HideObject(mEffect);
  if (Image* background = mBackground.Get()) {
    mBackgroundColor = background->color();
    background->SetColor({mBackgroundColor.x, mBackgroundColor.y, mBackgroundColor.z, 0.0f});
  }
  (void)StartRoutine(HeaderProcess());
}

Routine UISystemBattleResultTerse::HeaderProcess() {
  co_await WaitSeconds(startDelay);

  // A draw or an undecided round shows the defeat header.
  const bool victory = mResult == BattleResult::Victory;
  const Ref<GameObject> header = victory ? mVictoryHeader : mDefeatHeader;
  const Ref<Animator> animator = victory ? mVictoryAnimator : mDefeatAnimator;
  const Ref<GameObject> glow = victory ? mVictoryGlow : mDefeatGlow;
  glm::vec3 rest{0.0f};
  if (GameObject* h = header.Get()) {
    h->SetActive(true);
    rest = h->transform().localPosition();
    h->transform().SetLocalPosition({rest.x, headerFirstAppearY, rest.z});
    if (Animator* a = animator.Get()) a->SetTrigger("Refresh");
  }
  co_await WaitSeconds(tillHeaderMoveUp);

  if (GameObject* effect = mEffect.Get()) effect->SetActive(true);
  if (GameObject* h = header.Get()) {
    BouncePosition* spring = BouncePosition::Begin(*h, rest, glm::vec3(0.0f));
    spring->SetStrength(kRoundHeaderStrength);
    spring->SetTightness(kRoundHeaderTightness);
  }
  if (Image* background = mBackground.Get()) {
    BounceUIAlpha* fade = BounceUIAlpha::Begin(background->gameObject(), mBackgroundColor.w, 0.0f);
    fade->SetStrength(kRoundFadeStrength);
    fade->SetTightness(kRoundFadeTightness);
  }
  co_await WaitSeconds(tillWindowReveal);

  if (GameObject* g = glow.Get()) {
    BounceUIAlpha* fade = BounceUIAlpha::Begin(*g, 1.0f, 0.0f);
    fade->SetStrength(kRoundFadeStrength);
    fade->SetTightness(kRoundFadeTightness);
  }
  co_await WaitSeconds(tillWindowClose);

  // The callback may show the next round's screens; it runs before this one closes.
  if (std::function<void()> onFinish = mOnFinish) onFinish();
  if (!closing()) Close(kCloseLinger);
}
