/*
 * Shows a small preview window for one hero over the current scene. Show keeps the hero in a
 * static member and loads the scene, Init builds the card on the window object, and PostInit fills
 * it. The hero is released when the screen is about to close.
 */
#include "heroes/UISystemPawnPreview.h"

#include "heroes/PawnPreviewCard.h"
#include "heroes/UIModulePawnAttrPannel.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIAttributePolygon.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

UISystemPawnPreview::UISystemPawnPreview() = default;
UISystemPawnPreview::~UISystemPawnPreview() = default;

void UISystemPawnPreview::Register() {
  using S = UISystemPawnPreview;
  auto r = ComponentRegistry::Register<S>("UISystemPawnPreview");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the hero's id in the roster (a summoned hero is in the roster by then).
  RegisteredScreen::RegisterShow(
      "UISystemPawnPreview", [](const RegisteredScreen::ShowArguments& a) { Show(LocalPlayer::GetPawn(a.value0)); });
}

void UISystemPawnPreview::Show(std::shared_ptr<Wrapper::Pawn> pawn) {
  // Also catches an id that the roster lookup in Register did not find.
  if (!pawn) {
    Log::Warning("UISystemPawnPreview: no hero to show");
    return;
  }
  // Stored before the scene loads, because PostInit reads it from there.
  mDisplayPawn = std::move(pawn);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemPawnPreview::Init() {
  GameObject& root = gameObject();
  if (Button* background = root.GetComponentAt<Button>("Background"))
    background->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  mCard = std::make_unique<PawnPreviewCard>(root.Find("Window"));
}

void UISystemPawnPreview::PostInit() {
  if (mCard && mDisplayPawn) mCard->Fill(mDisplayPawn, runtimeSprites.Get());
}

void UISystemPawnPreview::Tick(float deltaTime) {
  (void)deltaTime;
  // A check for devices with a keyboard: B throws four random values at the chart.
  if (!Input::GetKeyDown(KeyCode::B)) return;
  // Each step down to the chart may be null, for instance before Init has built the card.
  UIModulePawnAttrPannel* pannel = mCard ? mCard->attributePannel() : nullptr;
  UIAttributePolygon* polygon = pannel ? pannel->polygon() : nullptr;
  if (!polygon) return;
  polygon->SetValues({Random::Range(0.0f, 100.0f), Random::Range(0.0f, 100.0f), Random::Range(0.0f, 100.0f),
                      Random::Range(0.0f, 100.0f)},
                     100.0f);
}

// The member is static and would otherwise hold the hero after the screen has gone.
void UISystemPawnPreview::AboutToClose() { mDisplayPawn.reset(); }

void UISystemPawnPreview::OnButtonClose() {
  // Repeated clicks on the background during the linger do not start another close.
  if (!closing()) Close(kCloseLinger);
}
