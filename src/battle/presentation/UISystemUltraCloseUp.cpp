/*
 * Answers an ultra activation with one close-up panel. Init copies the hidden template into a
 * fixed set of slots and subscribes; OnUltraActivate then filters the activation, claims a slot
 * and plays its entrance before it looks up the pictures, so a hero with missing art still gets
 * the animated panel. Tick only counts down the busy time of the claimed slot. The subscription's
 * object is a member, so it has to live exactly as long as the screen its callback points to.
 */
#include "battle/presentation/UISystemUltraCloseUp.h"

#include <string>

#include <glm/vec2.hpp>

#include "battle/BattlePawnView.h"
#include "battle/presentation/PawnPortraitInfo.h"
#include "battle/presentation/UltraActivation.h"
#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Time.h"

namespace {

template <class T>
Ref<T> CloseUpPart(GameObject& root, const char* path) {
  // A missing child gives an empty reference, not an error; users of the part check it for null.
  GameObject* object = root.Find(path);
  return Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace

void UISystemUltraCloseUp::Register() {
  auto registration = ComponentRegistry::Register<UISystemUltraCloseUp>("UISystemUltraCloseUp");
  UISystem::AddProperties(registration);
}

UISystemUltraCloseUp* UISystemUltraCloseUp::Instance() { return UISystem::Get<UISystemUltraCloseUp>(); }

void UISystemUltraCloseUp::Init() {
  GameObject* panelTemplate = ExtensionFunctions::FindInHierarchy(&gameObject(), "Template");
  mPanelTemplate = Ref<GameObject>(panelTemplate);
  // Hidden first, so the copies start hidden too.
  if (panelTemplate) panelTemplate->SetActive(false);
  // Subscribed even when the template is missing: the slots then stay empty and OnUltraActivate
  // returns without finding a panel.
  mUltraListener = UltraActivation::Listen([this](const UltraActivation& a) { OnUltraActivate(a); });
  if (!panelTemplate) return;
  GameObject* parent =
      panelTemplate->transform().parent() ? &panelTemplate->transform().parent()->gameObject() : nullptr;
  for (int i = 0; i < maxConcurrentPanels; ++i) {
    GameObject* panel = Instantiate(*panelTemplate, parent, false);
    // A failed copy leaves its slot empty, and the search in OnUltraActivate skips it.
    if (!panel) continue;
    // With the present spacing of 0, slot 2 lands at 532 + 2 x 0 = 532, on top of the others.
    if (RectTransform* rect = panel->GetComponent<RectTransform>())
      rect->SetAnchoredPosition(glm::vec2(0.0f, firstPanelY + static_cast<float>(i) * panelSpacing));
    PanelInstance& instance = mPanels[static_cast<std::size_t>(i)];
    instance.mPanel = Ref<GameObject>(panel);
    instance.mAnimator = Ref<Animator>(panel->GetComponent<Animator>());
    instance.mPortrait = CloseUpPart<RawImage>(*panel, "MainPanel/Portrait");
    instance.mPortraitGlow = CloseUpPart<RawImage>(*panel, "MainPanel/Portrait/Glow");
    instance.mBackground = CloseUpPart<Image>(*panel, "MainPanel/Background");
  }
}

void UISystemUltraCloseUp::OnUltraActivate(const UltraActivation& activation) {
  const BattlePawnView* pawn = activation.pawn;
  if (!pawn || pawn->battleInfo().mTeam != 1 || pawn->proxyDesc() != nullptr) return;
  // Every activation restarts the first panel: one close-up at a time.
  for (PanelInstance& instance : mPanels) instance.mActive = false;
  PanelInstance* taken = nullptr;
  for (PanelInstance& instance : mPanels) {
    // All slots were just freed, so this takes the lowest one whose panel object still exists.
    if (!instance.mActive && instance.mPanel.Get()) {
      taken = &instance;
      break;
    }
  }
  if (!taken) return;
  taken->mActive = true;
  taken->mTimer = lingerTime;
  taken->mPanel.Get()->SetActive(true);
  if (Animator* animator = taken->mAnimator.Get()) animator->SetTrigger("TransitionIn");
  RawImage* portrait = taken->mPortrait.Get();
  RawImage* glow = taken->mPortraitGlow.Get();
  // Both pictures go dark before the lookups below, which can stop early; otherwise the previous
  // hero's portrait would show for this one. BindPicture enables them again when it finds a
  // texture.
  if (portrait) portrait->SetEnabled(false);
  if (glow) glow->SetEnabled(false);

  const PawnTable::Data* row = pawn->heroData();
  if (!row) return;
  const auto info = ABM::TryLoad<PawnPortraitInfo>(row->mIconBundleName, row->mIconBundleAssetName + "_Info");
  // Without portrait information the panel keeps the background colour it had.
  if (!info) return;
  // Portrait id 12 with skin 3 asks for "T_CloseUp_12_3", and with skin 0 for "T_CloseUp_12".
  const std::string asset = activation.skinKind > 0
                                ? TextFormat::Format("T_CloseUp_{0}_{1}", info->portraitID, activation.skinKind)
                                : TextFormat::Format("T_CloseUp_{0}", info->portraitID);
  if (Image* background = taken->mBackground.Get()) background->SetColor(info->ultraBackground);
  // A hero without a close-up picture shows its party portrait, never an empty band.
  const bool closeUp = SpriteAtlas::FindTexture(std::string(closeUpBundle) + "/" + asset) != nullptr;
  // The check above used the same "bundle/asset" name that BindPicture builds, so choice and
  // binding agree. The party fallback keeps the skin suffix.
  const std::string bundle = closeUp ? closeUpBundle : partyBundle;
  const std::string picture = closeUp ? asset
                              : activation.skinKind > 0
                                  ? TextFormat::Format("T_Party_{0}_{1}", info->portraitID, activation.skinKind)
                                  : TextFormat::Format("T_Party_{0}", info->portraitID);
  UltraActivation::BindPicture(portrait, bundle, picture);
  UltraActivation::BindPicture(glow, bundle, picture);
}

void UISystemUltraCloseUp::Tick(float deltaTime) {
  (void)deltaTime;
  const float dt = Time::unscaledDeltaTime();
  for (PanelInstance& instance : mPanels) {
    if (!instance.mActive) continue;
    instance.mTimer -= dt;
    // Frees the slot but leaves the panel object active. The test is strict: with frames of 0.5 s
    // the timer reads 0 after five frames and the sixth frees it.
    if (instance.mTimer < 0.0f) instance.mActive = false;
  }
}
