/*
 * Follows one pawn and copies its state into the panel's widgets. SetPawn stores the pawn in a
 * handle, shows or hides the screen object and fills in what stays fixed meanwhile: icon, side and
 * name. Tick then polls the pawn, redrawing hit points and charge when they have moved and
 * recounting its effects into one line per type. Widgets are looked up once in Init and may be
 * absent, so code that writes to one tests its Ref first.
 */
#include "battle/presentation/UISystemBattlePawnInspector.h"

#include <cstdint>
#include <string>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/BattleEffect.h"
#include "battle/BattleHelper.h"
#include "core/Localization.h"
#include "model/BattleUnitInfo.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/RawImage.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "ui/widgets/UIHelper.h"

namespace {

template <class T>
Ref<T> InspectorPart(GameObject* object) {
  return Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

// The first object of the name, depth-first from the root, then the path below it.
GameObject* FindPart(GameObject& root, const char* name, const char* below = "") {
  GameObject* object = root.FindDeep(name);
  return object ? object->Find(below) : nullptr;
}

float Clamp01(float value) { return value == value ? glm::clamp(value, 0.0f, 1.0f) : 0.0f; }

std::string PawnName(const BattlePawnView& pawn) {
  if (const auto hero = pawn.heroView()) return hero->name();
  const PawnTable::Data* row = pawn.heroData();
  return row ? Localization::Get(row->mNameID) : std::string();
}

}  // namespace

void UISystemBattlePawnInspector::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattlePawnInspector>("UISystemBattlePawnInspector");
  UISystem::AddProperties(registration);
}

UISystemBattlePawnInspector* UISystemBattlePawnInspector::Instance() {
  return UISystem::Get<UISystemBattlePawnInspector>();
}

void UISystemBattlePawnInspector::Init() {
  GameObject& self = gameObject();
  mIcon = InspectorPart<RawImage>(FindPart(self, "Icon"));
  mNameLabel = InspectorPart<Text>(FindPart(self, "Name"));
  mHpSlider = InspectorPart<Slider>(FindPart(self, "HpSlider"));
  mSuperChargeSlider = InspectorPart<Slider>(FindPart(self, "SuperChargeSlider"));
  mHpLabel = InspectorPart<Text>(FindPart(self, "HpSlider", "Label"));
  mStatusLayout = Ref<GameObject>(FindPart(self, "StatusLayout"));
  mStatusTemplate = Ref<GameObject>(mStatusLayout ? mStatusLayout->Find("Template") : nullptr);
  // The template stays hidden as the source of copies; LineOf activates each copy itself.
  if (GameObject* line = mStatusTemplate.Get()) line->SetActive(false);
  if (RawImage* icon = mIcon.Get()) {
    icon->SetTexture(std::string());
    icon->SetEnabled(false);
  }
}

void UISystemBattlePawnInspector::PostInit() {
  // A pawn tapped before the start sequence reached here stays shown.
  if (!mHasPawn) gameObject().SetActive(false);
}

void UISystemBattlePawnInspector::SetPawn(BattlePawnView* pawn) {
  // The same pawn counts as unchanged only while its handle still resolves; otherwise the panel is
  // filled again.
  if (mPawn.Is(pawn) && (pawn == nullptr || mPawn.Get())) {
    mHasPawn = pawn != nullptr;
    return;
  }
  // Status lines are left alone here: the next Tick recounts them for the new pawn and drops the
  // types it does not carry.
  mPawn = BattlePawnHandle(pawn);
  mHasPawn = pawn != nullptr;
  if (!pawn) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  const bool ally = pawn->battleInfo().mTeam == 1;
  if (RawImage* icon = mIcon.Get()) {
    if (const PawnTable::Data* row = pawn->heroData()) {
      UIHelper::SetupIcon(*row, icon);
    } else {
      icon->SetTexture(std::string());
      icon->SetEnabled(false);
    }
    icon->gameObject().transform().SetLocalScale(glm::vec3(ally ? 1.0f : -1.0f, 1.0f, 1.0f));
  }
  if (Text* name = mNameLabel.Get()) {
    name->SetText(PawnName(*pawn));
    const float* rgb = ally ? allyNameColor : enemyNameColor;
    name->SetColor(glm::vec4(rgb[0], rgb[1], rgb[2], name->color().w));
  }
  ShowHitpoints(*pawn);
  ShowCharge(*pawn);
}

// Keeps the drawn value in mCurHp, which Tick compares with the pawn to decide on a redraw. 450 of
// 600 sets the slider to 0.75 and the label to 450; a maximum of 0 gives an empty slider instead
// of a division by zero.
void UISystemBattlePawnInspector::ShowHitpoints(const BattlePawnView& pawn) {
  mCurHp = pawn.hitpoints();
  const float maximum = pawn.currentAttributes().mMaxHitpoints;
  if (Slider* slider = mHpSlider.Get())
    slider->SetValueWithoutNotify(Clamp01(maximum > 0.0f ? mCurHp / maximum : 0.0f));
  // The cast drops the fraction, so 99.9 reads 99. NaN has no integer value and is replaced by 0
  // first.
  if (Text* label = mHpLabel.Get())
    label->SetText(std::to_string(static_cast<int64_t>(mCurHp == mCurHp ? mCurHp : 0.0f)));
}

void UISystemBattlePawnInspector::ShowCharge(const BattlePawnView& pawn) {
  mCurSuperCharge = pawn.ultraCharge();
  if (Slider* slider = mSuperChargeSlider.Get()) slider->SetValueWithoutNotify(Clamp01(mCurSuperCharge / 100.0f));
}

// Finds the line of a type or makes one from the template; null when no copy can be made. The
// pointer leads into mStatusEntries and holds only until that vector changes, so it must be used
// at once.
UISystemBattlePawnInspector::StatusEntry* UISystemBattlePawnInspector::LineOf(BattleEffectType type) {
  for (StatusEntry& entry : mStatusEntries)
    if (entry.mType == type) return &entry;
  GameObject* source = mStatusTemplate.Get();
  GameObject* made = source ? Instantiate(*source, mStatusLayout.Get(), false) : nullptr;
  if (!made) return nullptr;
  made->SetActive(true);
  StatusEntry entry;
  entry.mTagGO = Ref<GameObject>(made);
  entry.mType = type;
  entry.mTitle = InspectorPart<Text>(made->Find("Label"));
  entry.mAccumulationLabel = InspectorPart<Text>(made->Find("Accumulation"));
  if (Text* title = entry.mTitle.Get())
    title->SetText(Localization::Get("status_" + std::to_string(static_cast<int32_t>(type))));
  if (Text* count = entry.mAccumulationLabel.Get()) count->SetText(std::string());
  mStatusEntries.push_back(std::move(entry));
  return &mStatusEntries.back();
}

void UISystemBattlePawnInspector::Tick(float deltaTime) {
  (void)deltaTime;
  if (!mHasPawn) return;
  BattlePawnView* pawn = mPawn.Get();
  if (!pawn) {
    // The pawn's object went away with its battle: nothing is left to describe.
    SetPawn(nullptr);
    return;
  }
  if (!Mathf::Approximately(pawn->hitpoints(), mCurHp)) ShowHitpoints(*pawn);
  if (!Mathf::Approximately(pawn->ultraCharge(), mCurSuperCharge)) ShowCharge(*pawn);

  const std::size_t count = pawn->battleEffectCount();
  for (std::size_t i = 0; i < count; ++i) {
    const DataStructure::BattleEffect& effect = pawn->battleEffect(i);
    if (!effect.mCanBePurgedOrExpelled) continue;
    // Unless its type is a fixed value, an effect with an input of about 0 is not counted.
    if (!BattleHelper::Effect::IsFixedValue(effect.mType) && Mathf::Approximately(effect.mInputValue, 0.0f)) continue;
    if (StatusEntry* line = LineOf(effect.mType)) ++line->mInFrameAccumulation;
  }
  // Compares this frame's count with the shown one. Two effects of a type turn 0 into 2 and show
  // *2; when one ends the label is cleared, and when the last ends the line is destroyed. A new
  // line already counts 1 here, so it survives its first pass.
  for (auto it = mStatusEntries.begin(); it != mStatusEntries.end();) {
    if (it->mInFrameAccumulation != it->mAccumulation) {
      it->mAccumulation = it->mInFrameAccumulation;
      if (Text* label = it->mAccumulationLabel.Get()) {
        std::string count;
        if (it->mAccumulation >= 2) count.append(1, '*').append(std::to_string(it->mAccumulation));
        label->SetText(count);
      }
    }
    // Back to 0 before the next frame counts, or the counts would add up.
    it->mInFrameAccumulation = 0;
    if (it->mAccumulation == 0) {
      if (GameObject* line = it->mTagGO.Get()) Object::Destroy(line);
      it = mStatusEntries.erase(it);
    } else {
      ++it;
    }
  }
}
