#include "heroes/UISystemPawnPreview.h"

#include <algorithm>

#include "core/Localization.h"
#include "heroes/UIModulePawnAttrPannel.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/ClassTable.h"
#include "tables/GearTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIAttributePolygon.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void SetPreviewLabel(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

float PreviewHeightOf(const RectTransform* rect) { return rect ? rect->rect().height : 0.0f; }

}  // namespace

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
  if (!pawn) {
    Log::Warning("UISystemPawnPreview: no hero to show");
    return;
  }
  mDisplayPawn = std::move(pawn);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemPawnPreview::Init() {
  GameObject& root = gameObject();
  if (Button* background = root.GetComponentAt<Button>("Background"))
    background->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (GameObject* thumbnail = root.Find("Window/Thumbnail"))
    mInfoFiller = std::make_unique<UIInfoFiller::Pawn>(thumbnail, false, true, false);
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Title"));
  mClass = Ref<Text>(root.GetComponentAt<Text>("Window/Class"));
  mTraitName = Ref<Text>(root.GetComponentAt<Text>("Window/Trait/Name/Label"));
  mTraitDesc = Ref<Text>(root.GetComponentAt<Text>("Window/Trait/Desc"));
  mBackground = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Window/BG"));
  mAttributePannel = Ref<UIModulePawnAttrPannel>(root.GetComponentAt<UIModulePawnAttrPannel>("Window/AttributePannel"));
  mBackgroundBaseHeight = PreviewHeightOf(mBackground.Get());
  mFitterBaseHeight = mTraitDesc.Get() ? PreviewHeightOf(mTraitDesc->gameObject().GetComponent<RectTransform>()) : 0.0f;
}

void UISystemPawnPreview::PostInit() {
  const std::shared_ptr<Wrapper::Pawn> pawn = mDisplayPawn;
  if (!pawn) return;
  SetPreviewLabel(mTitle.Get(), pawn->name());
  const auto classRow = ClassTable::Get(pawn->baseClass());
  SetPreviewLabel(mClass.Get(), classRow ? Localization::Get(classRow->mNameID) : std::string());
  if (mInfoFiller) {
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mInfoFiller->Refresh(pawn, *sprites);
    else Log::Error("UISystemPawnPreview: no runtimeSprites, the thumbnail is left unfilled");
  }
  if (UIModulePawnAttrPannel* pannel = mAttributePannel.Get()) pannel->SetPawn(pawn);

  const int32_t trait = pawn->data() ? pawn->data()->mTrait : 0;
  const auto traitRow = GearTable::Get(trait);
  SetPreviewLabel(mTraitName.Get(), traitRow ? Localization::Get(traitRow->mNameID) : std::string());
  Text* desc = mTraitDesc.Get();
  if (!desc) return;
  desc->SetText(PawnHelper::GetSkillDesc(trait));
  // The description takes the height its text needs; the background grows by what
  // that is above the height the scene built it with.
  const float height = desc->preferredHeight();
  if (RectTransform* rect = desc->gameObject().GetComponent<RectTransform>())
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, std::max(height, mFitterBaseHeight));
  if (RectTransform* background = mBackground.Get())
    background->SetSizeWithCurrentAnchors(
        RectTransform::Axis::Vertical,
        height > mFitterBaseHeight ? mBackgroundBaseHeight + (height - mFitterBaseHeight) : mBackgroundBaseHeight);
}

void UISystemPawnPreview::Tick(float deltaTime) {
  (void)deltaTime;
  // A check for devices with a keyboard: B throws four random values at the chart.
  if (!Input::GetKeyDown(KeyCode::B)) return;
  UIModulePawnAttrPannel* pannel = mAttributePannel.Get();
  UIAttributePolygon* polygon = pannel ? pannel->polygon() : nullptr;
  if (!polygon) return;
  polygon->SetValues({Random::Range(0.0f, 100.0f), Random::Range(0.0f, 100.0f), Random::Range(0.0f, 100.0f),
                      Random::Range(0.0f, 100.0f)},
                     100.0f);
}

void UISystemPawnPreview::AboutToClose() { mDisplayPawn.reset(); }

void UISystemPawnPreview::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
