/*
 * Turns a hero row's four base ratings into the numbers a polygon chart draws. Setting a hero
 * refreshes at once, and refreshing runs Init first, so a hero may be set on a panel that was not
 * initialised yet.
 */
#include "heroes/UIModulePawnAttrPannel.h"

#include <iterator>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "tables/PawnTable.h"
#include "ui/framework/UIAttributePolygon.h"

void UIModulePawnAttrPannel::Init() {
  if (mInitialized) return;
  mInitialized = true;
  mRoot = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
  mAttributePolygon = Ref<UIAttributePolygon>(gameObject().GetComponentAt<UIAttributePolygon>("Polygon"));
  for (size_t i = 0; i < std::size(kAxisCaptionKeys); ++i)
    if (Text* caption = gameObject().GetComponentAt<Text>(TextFormat::Format("Axes/Label{0}", i)))
      caption->SetText(Localization::Get(kAxisCaptionKeys[i]));
}

void UIModulePawnAttrPannel::SetPawn(std::shared_ptr<Wrapper::Pawn> pawn) {
  mPawn = std::move(pawn);
  Refresh();
}

// The floor is added to the rating rather than used as a minimum: 0 gives 0.3, 1.0 gives 1.3, and
// 1.5 reaches the full scale of 1.8. Nothing is clamped here.
std::vector<float> UIModulePawnAttrPannel::ChartValues(float hp, float attack, float defense, float resistance) {
  return {hp + kAxisFloor, attack + kAxisFloor, defense + kAxisFloor, resistance + kAxisFloor, kFullScale};
}

void UIModulePawnAttrPannel::Refresh() {
  Init();
  UIAttributePolygon* chart = mAttributePolygon.Get();
  // Without a hero or its row the chart is left with the values it had.
  if (!chart || !mPawn || !mPawn->data()) return;
  const PawnTable::Data& row = *mPawn->data();
  chart->SetValues(ChartValues(row.mHPBase, row.mMaxAttackBase, row.mDefenseBase, row.mResistanceBase));
}

void UIModulePawnAttrPannel::Register() {
  auto r = ComponentRegistry::Register<UIModulePawnAttrPannel>("UIModulePawnAttrPannel");
  UIModule::AddProperties(r);
}
