#include "tools/PawnDebugTag.h"

#include "battle/BattlePawnView.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/BattlePawnInspector.h"
#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/framework/UIStatics.h"

namespace {

// A world position on the canvas the object is drawn on (centred canvas units), as the
// battle HUD places its bars: through that canvas's own size, which may differ from the
// main canvas's; the main canvas's conversion when there is no camera or canvas.
glm::vec2 CanvasPosition(const GameObject& object, const glm::vec3& world) {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  const Camera* camera = Camera::main();
  if (canvas && camera) {
    const glm::vec3 v = camera->WorldToViewportPoint(world);
    const glm::vec2 size = canvas->canvasSize();
    return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y};
  }
  const glm::vec3 p = UIStatics::WorldToUIPosition(world);
  return {p.x, p.y};
}

}  // namespace

void PawnDebugTag::Register() { (void)ComponentRegistry::Register<PawnDebugTag>("PawnDebugTag"); }

void PawnDebugTag::Setup(BattlePawnView& pawn) {
  mOwner = BattlePawnHandle(&pawn);
  mCachedTransform = gameObject().GetComponent<RectTransform>();
  mLabel = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "Label");
  if (Text* label = mLabel.Get()) label->SetText("");
  Place(pawn);
}

void PawnDebugTag::ChangeDisplayMode(DisplayMode mode) {
  mMode = mode;
  if (mode != DisplayMode::Nothing) return;
  if (Text* label = mLabel.Get()) label->SetText("");
}

void PawnDebugTag::Update() {
  BattlePawnView* pawn = mOwner.Get();
  if (!pawn) {
    // Its pawn's object is gone (a despawned body): no number floats over empty ground.
    if (Text* label = mLabel.Get(); label && !label->text().empty()) label->SetText("");
    return;
  }
  Place(*pawn);
  if (!pawn->alive()) {
    if (Text* label = mLabel.Get(); label && label->color() != deadColor) label->SetColor(deadColor);
    return;
  }
  mTimer += Time::unscaledDeltaTime();
  if (mTimer <= numberTickInterval) return;
  mTimer -= numberTickInterval;
  Refresh(*pawn);
}

void PawnDebugTag::Place(BattlePawnView& pawn) {
  const glm::vec2 at = CanvasPosition(gameObject(), pawn.position()) + glm::vec2(0.0f, yOffset);
  if (RectTransform* rect = mCachedTransform.Get()) rect->SetAnchoredPosition(at);
  else gameObject().transform().SetLocalPosition(glm::vec3(at, 0.0f));
}

void PawnDebugTag::Refresh(BattlePawnView& pawn) {
  if (mMode != DisplayMode::Aggro) return;
  Text* label = mLabel.Get();
  if (!label) return;
  // Only a fighting unit keeps an aggro list; a focus of another kind shows nothing.
  BattlePawnView* focusView = BattlePawnInspector::focus();
  const BattlePawn* focus = focusView ? focusView->AsBattlePawn() : nullptr;
  if (!focus) {
    label->SetText("");
    return;
  }
  const BattlePawn* aggroing = focus->GetCurrentAggroing();
  const bool target = aggroing && static_cast<const BattlePawnView*>(aggroing) == &pawn;
  label->SetText(TextFormat::Number(focus->GetAggroOnPawn(pawn.battleInfo().mID), "0.0"));
  label->SetColor(target ? targetColor : otherColor);
}
