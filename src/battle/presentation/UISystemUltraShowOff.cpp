/*
 * Shows the large ultra presentation on a single reusable panel. OnUltraActivate decides whether a
 * hero qualifies, PlayFor fills the panel from the hero's row and starts the entrance, and Tick
 * asks for the exit once the linger time has passed. All calls share that one panel, so a new
 * activation overwrites its content and timer instead of queuing.
 */
#include "battle/presentation/UISystemUltraShowOff.h"

#include <nlohmann/json.hpp>

#include "battle/BattlePawnView.h"
#include "battle/presentation/UltraActivation.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearView.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {

template <class T>
Ref<T> ShowOffPart(GameObject& root, const char* path) {
  GameObject* object = root.Find(path);
  return Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace

void UISystemUltraShowOff::Register() {
  using S = UISystemUltraShowOff;
  auto registration = ComponentRegistry::Register<S>("UISystemUltraShowOff");
  UISystem::AddProperties(registration);
  registration
      .Property<nlohmann::ordered_json>(
          "factionBackgrounds",
          [](S& s, const nlohmann::ordered_json& list) {
            // Setting the property replaces the whole list; a value that is not an array leaves it
            // empty.
            s.factionBackgrounds.clear();
            if (!list.is_array()) return;
            // An entry that is no name stays an empty entry: its faction has no background.
            for (const auto& entry : list)
              s.factionBackgrounds.push_back(entry.is_string() ? entry.get<std::string>() : "");
          },
          [](const S& s) { return nlohmann::ordered_json(s.factionBackgrounds); })
      .Property<nlohmann::ordered_json>(
          "glowColors",
          [](S& s, const nlohmann::ordered_json& list) {
            s.glowColors.clear();
            if (!list.is_array()) return;
            for (const auto& entry : list) {
              // Each entry adds a colour whether or not it could be read, because the position in
              // the list selects the faction: dropping one would shift all later factions.
              glm::vec4 colour(0.0f);
              std::string error;
              (void)ReadPropertyValue(entry, colour, error);
              s.glowColors.push_back(colour);
            }
          },
          [](const S& s) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            // Written as four numbers in the order x, y, z, w.
            for (const glm::vec4& c : s.glowColors) list.push_back({c.x, c.y, c.z, c.w});
            return list;
          });
}

UISystemUltraShowOff* UISystemUltraShowOff::Instance() { return UISystem::Get<UISystemUltraShowOff>(); }

void UISystemUltraShowOff::Init() {
  // Without this child the group stays empty and PlayFor returns at once, so activations have no
  // effect.
  if (GameObject* group = ExtensionFunctions::FindInHierarchy(&gameObject(), "Player")) {
    mPlayerPanel.mGroup = Ref<GameObject>(group);
    mPlayerPanel.mAnimator = Ref<Animator>(group->GetComponent<Animator>());
    mPlayerPanel.mPortrait = ShowOffPart<RawImage>(*group, "Portrait");
    mPlayerPanel.mBackground = ShowOffPart<RawImage>(*group, "Background");
    mPlayerPanel.mGlow = ShowOffPart<RawImage>(*group, "Glow");
    mPlayerPanel.mLabel = ShowOffPart<Text>(*group, "Caption/Label");
    mPlayerPanel.mCanvasGroup = Ref<CanvasGroup>(group->GetComponent<CanvasGroup>());
  }
  mUltraListener = UltraActivation::Listen([this](const UltraActivation& a) { OnUltraActivate(a); });
}

void UISystemUltraShowOff::OnUltraActivate(const UltraActivation& activation) {
  const BattlePawnView* pawn = activation.pawn;
  if (!enableShowoff || !pawn || pawn->battleInfo().mTeam != 1) return;
  const PawnTable::Data* row = pawn->heroData();
  // The row is checked here because PlayFor reads it without a check of its own.
  if (!row || row->mTier <= 1) return;
  PlayFor(activation);
}

// Expects an activation whose pawn and hero row are not null, as OnUltraActivate ensures; a new
// caller has to ensure the same.
void UISystemUltraShowOff::PlayFor(const UltraActivation& activation) {
  Panel& panel = mPlayerPanel;
  GameObject* group = panel.mGroup.Get();
  if (!group) return;
  const BattlePawnView& pawn = *activation.pawn;
  const PawnTable::Data& row = *pawn.heroData();
  group->SetActive(true);
  panel.mOwner = pawn.battleInfo().mID;

  // Kind 7 with skin 2 gives "T_Ultra_7_2", without a skin "T_Ultra_7".
  const std::string art = activation.skinKind > 0
                              ? TextFormat::Format("T_Ultra_{0}_{1}", row.mKind, activation.skinKind)
                              : TextFormat::Format("T_Ultra_{0}", row.mKind);
  UltraActivation::BindPicture(panel.mPortrait.Get(), ultraShowBundle, art);

  if (Text* label = panel.mLabel.Get()) {
    // The conditional yields a temporary, which the const reference keeps alive to the end of this
    // block. Without gear or gear row the caption is emptied, so no earlier ultra's name remains.
    const auto& gearRow = activation.gear ? activation.gear->data() : nullptr;
    label->SetText(gearRow ? Localization::Get(gearRow->mNameID) : std::string());
  }

  const int faction = static_cast<int>(row.mFaction);
  // Factions count from 1, the list from 0: with four entries faction 4 reads index 3, while 0 and
  // 5 get no background. The lower bound is tested first, so a negative value never reaches the
  // unsigned cast.
  const bool inBackgrounds = faction >= 1 && static_cast<std::size_t>(faction) <= factionBackgrounds.size();
  const std::string background =
      inBackgrounds ? factionBackgrounds[static_cast<std::size_t>(faction - 1)] : std::string();
  if (RawImage* image = panel.mBackground.Get()) {
    if (background.empty()) {
      // Switched off so that the background of the hero shown before does not stay behind this
      // one.
      image->SetEnabled(false);
    } else {
      image->SetTexture(background);
      image->SetEnabled(true);
    }
  }
  // Tested apart from the backgrounds, since the two lists may differ in length. A faction beyond
  // this one gets a colour of zero alpha.
  const bool inGlows = faction >= 1 && static_cast<std::size_t>(faction) <= glowColors.size();
  if (RawImage* glow = panel.mGlow.Get())
    glow->SetColor(inGlows ? glowColors[static_cast<std::size_t>(faction - 1)] : glm::vec4(0.0f));

  // Resetting the timer gives a restarted panel its full linger time again.
  panel.mTimer = 0.0f;
  panel.mAlive = true;
  if (Animator* animator = panel.mAnimator.Get()) {
    // A restart during the exit: the exit asked for a moment ago is no longer wanted.
    animator->ResetTrigger("TransitionOut");
    animator->SetTrigger("TransitionIn");
  }
  // Restores full opacity in case the alpha was lowered since the last showing.
  if (CanvasGroup* canvas = panel.mCanvasGroup.Get()) canvas->SetAlpha(1.0f);
}

void UISystemUltraShowOff::Tick(float deltaTime) {
  (void)deltaTime;
  Panel& panel = mPlayerPanel;
  if (!panel.mAlive) return;
  panel.mTimer += Time::unscaledDeltaTime();
  // Strictly greater: with frames of 0.5 s the timer equals 1.5 after the third, and the fourth
  // starts the exit. Clearing mAlive then keeps the trigger from being sent again every frame.
  if (panel.mTimer > lingerTime) {
    if (Animator* animator = panel.mAnimator.Get()) animator->SetTrigger("TransitionOut");
    panel.mAlive = false;
  }
}
