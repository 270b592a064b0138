/*
 * Gives pawns a row on the canvas and refreshes the rows every frame. BattleHUD finds pawns on a
 * timer and owns the rows by battle id; each row then updates itself, asking its parent for icons
 * and canvas positions, so the parent must outlive it. Rows and icons are both copies of hidden
 * template children. Icons are pooled per row: made when a row needs more than it has, hidden when
 * unused and kept for later.
 */
#include "battle/presentation/BattleHUD.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "battle/BattleEffect.h"
#include "battle/BattleHelper.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Mathf.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/framework/UIStatics.h"

namespace {

// IconOf returns a reference, so a type without an icon needs a string that outlives the call.
const std::string kHudNoIcon;

// The object of a pawn that is an engine component (the battle's pawns), else null.
GameObject* HudPawnObject(BattlePawnView& pawn) {
  auto* component = dynamic_cast<Component*>(&pawn);
  return component ? &component->gameObject() : nullptr;
}

}  // namespace

// Looks up the bar, the pawn's object and its overhead socket once, so Update only follows the
// references. Whatever is not found stays null, and Update skips that part.
BattleHUD::HUD::HUD(BattleHUD& parent, GameObject& root, BattlePawnView& owner)
    : mRoot(root.GetComponent<RectTransform>()),
      mRootObj(&root),
      mIconTemplate(root.Find("Template")),
      mOwner(&owner),
      mParent(&parent) {
  if (GameObject* icon = mIconTemplate.Get()) icon->SetActive(false);
  if (GameObject* fill = root.Find("HPBar/Fill")) {
    mHpFill = fill->GetComponent<Image>();
    if (Image* image = mHpFill.Get())
      image->SetColor(owner.battleInfo().mTeam == 1 ? parent.allyBarColor : parent.enemyBarColor);
  }
  GameObject* pawnObject = HudPawnObject(owner);
  mFollowRoot = pawnObject;
  const PawnModelLayout* rig = pawnObject ? pawnObject->GetComponentInChildren<PawnModelLayout>(true) : nullptr;
  mOverheadRoot = rig ? rig->overheadSocket() : nullptr;
}

void BattleHUD::HUD::Update() {
  GameObject* row = mRootObj.Get();
  if (!row) return;
  const BattlePawnView* pawn = mOwner.Get();
  const BattleModeBase* mode = BattleStatics::battleMode();
  // Includes the null check on the pawn, which the rest of the method relies on once a hidden row
  // has returned. Having no battle mode does not hide the row.
  const bool shown = pawn && pawn->alive() && !(mode && mode->state() >= BattleState::EndPending);
  row->SetActive(shown);
  if (!shown) return;
  if (Image* fill = mHpFill.Get()) {
    if (RectTransform* rect = fill->rectTransform())
      rect->SetAnchorMax({glm::clamp(pawn->hitpointProportion(), 0.0f, 1.0f), rect->anchorMax().y});
  }

  // The pawn's object, when there is one, overrides the view's position. The socket then gives
  // only the height, so the row stays centred over the pawn's root even if the socket sits to one
  // side.
  glm::vec3 at = pawn->position();
  if (const GameObject* follow = mFollowRoot.Get()) at = follow->transform().position();
  if (const GameObject* overhead = mOverheadRoot.Get()) at.y = overhead->transform().position().y;
  if (RectTransform* rect = mRoot.Get()) rect->SetAnchoredPosition(mParent->WorldToCanvas(at));

  // Icons are dealt out from the left: widgets below mRetrieveIndex belong to this frame, and
  // those still not alive at the end are hidden.
  for (StatusWidget& w : mWidgets) w.mAlive = false;
  mRetrieveIndex = 0;
  for (std::size_t i = 0; i < pawn->battleEffectCount(); ++i) {
    const DataStructure::BattleEffect& effect = pawn->battleEffect(i);
    if (effect.mIgnored) continue;
    // An input value near 0 drops the effect only when its type is not a fixed-value one.
    if (!BattleHelper::Effect::IsFixedValue(effect.mType) && Mathf::Approximately(effect.mInputValue, 0.0f)) continue;
    const std::string& icon = mParent->IconOf(effect.mType);
    if (icon.empty()) continue;
    bool shownAlready = false;
    // Looks only at widgets dealt out this frame, as later ones still carry an older type. Two
    // effects of one type thus share an icon, placed where the first stands.
    for (size_t k = 0; k < mRetrieveIndex; ++k)
      if (mWidgets[k].mType == effect.mType) shownAlready = true;
    if (shownAlready) continue;
    // Equal only when the whole pool is in use, so it grows one widget at a time. If no copy can
    // be made the loop ends, and the icons dealt so far are still shown.
    if (mRetrieveIndex == mWidgets.size()) {
      GameObject* iconTemplate = mIconTemplate.Get();
      GameObject* made = iconTemplate ? Instantiate(*iconTemplate, row, false) : nullptr;
      if (!made) break;
      StatusWidget w;
      w.mObj = made;
      w.mImage = made->GetComponent<Image>();
      mWidgets.push_back(std::move(w));
    }
    // Taken after the push_back, which may move the vector's storage and leave an earlier
    // reference dangling.
    StatusWidget& w = mWidgets[mRetrieveIndex++];
    w.mAlive = true;
    w.mType = effect.mType;
    if (Image* image = w.mImage.Get()) image->SetSprite(icon);
  }
  for (StatusWidget& w : mWidgets)
    if (GameObject* obj = w.mObj.Get()) obj->SetActive(w.mAlive);
}

Image* BattleHUD::HUD::hpFill() const { return mHpFill.Get(); }

// Reads each icon's own active flag, not the row's, so a hidden row still reports the icons it
// last showed.
std::vector<BattleEffectType> BattleHUD::HUD::shownTypes() const {
  std::vector<BattleEffectType> types;
  for (const StatusWidget& w : mWidgets)
    if (const GameObject* obj = w.mObj.Get(); obj && obj->activeSelf()) types.push_back(w.mType);
  return types;
}

glm::vec2 BattleHUD::WorldToCanvas(const glm::vec3& world) const {
  // Through this HUD's own canvas, whose size may differ from the main canvas's; the
  // main canvas's conversion without one.
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  const Camera* camera = Camera::main();
  if (canvas && canvas->isRootCanvas() && camera) {
    const glm::vec3 v = camera->WorldToViewportPoint(world);
    const glm::vec2 size = canvas->canvasSize();
    // Viewport coordinates have their middle at 0.5, so 0.75 on a canvas 1920 wide gives 0.25 x
    // 1920 = 480 right of centre.
    return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y};
  }
  const glm::vec3 p = UIStatics::WorldToUIPosition(world);
  return {p.x, p.y};
}

const std::string& BattleHUD::IconOf(BattleEffectType type) const {
  for (const StatusIcon& pair : statusIcons)
    if (pair.effect == type) return pair.icon;
  return kHudNoIcon;
}

const BattleHUD::HUD* BattleHUD::FindHUD(int32_t id) const {
  const auto it = mHUDs.find(id);
  return it == mHUDs.end() ? nullptr : it->second.get();
}

void BattleHUD::Awake() {
  // The stage's scene load would take a plain root object with it: the HUD stays with
  // the battle's persistent root, as the battle's own objects do.
  if (GameObject* root = GameObject::FindWithTag("BattlePersistentRoot"); root && !gameObject().parent())
    gameObject().SetParent(root, false);
  mHudTemplate = gameObject().Find("HUD");
  if (GameObject* hud = mHudTemplate.Get()) hud->SetActive(false);
}

void BattleHUD::FindNewPawns() {
  GameObject* hudTemplate = mHudTemplate.Get();
  if (!hudTemplate) return;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn || !pawn->alive()) continue;
    const int32_t id = pawn->battleInfo().mID;
    // The id decides, not the object, so a pawn that died and was revived keeps its row.
    if (mHUDs.contains(id)) continue;
    GameObject* row = Instantiate(*hudTemplate, &gameObject(), false);
    if (!row) continue;
    // Awake switched the template off, so the copy is switched on here; HUD::Update decides from
    // then on.
    row->SetActive(true);
    mHUDs.emplace(id, std::make_unique<HUD>(*this, *row, *pawn));
  }
}

void BattleHUD::Update() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  if (mode && mode->state() == BattleState::InProgress) {
    // The timer starts full, so the first frame in progress searches at once. It goes back to 0
    // after a search, dropping the excess over the interval.
    mTimer += Time::deltaTime();
    if (mTimer >= tickInterval) {
      FindNewPawns();
      mTimer = 0.0f;
    }
  }
  // Outside the state check, because the rows must still run to hide themselves once the battle is
  // ending.
  for (auto& [id, hud] : mHUDs) hud->Update();
}

void BattleHUD::Register() {
  using B = BattleHUD;
  ComponentRegistry::Register<B>("BattleHUD")
      .Property<nlohmann::ordered_json>(
          "statusIcons", [](B& b, const nlohmann::ordered_json& list) { b.statusIcons = ReadBattleStatusIcons(list); },
          [](const B& b) { return WriteBattleStatusIcons(b.statusIcons); })
      .Property("allyBarColor", &B::allyBarColor)
      .Property("enemyBarColor", &B::enemyBarColor);
}
