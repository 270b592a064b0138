/*
 * Free functions for a hero's detail view that work on objects the caller owns and keep no state
 * of their own. BindTraitViewer wires the trait pop-up and hides it, ShowTrait fills it and plays
 * it in, and HideWindow plays it out and switches it off by timer. For the figures,
 * ResetAggregator or AggregateLoadout points an aggregator at a pawn, and FillAttributeRows turns
 * its strings into rows tracked in the caller's vector.
 */
#include "heroes/HeroDetailParts.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "core/TooltipsType.h"
#include "model/LoadoutView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/AttributeType.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerPawn.h"

namespace HeroDetailParts {

namespace {

// Height of the trait window beyond its description: a text 140 high makes a window 500 high.
constexpr float kTraitWindowPadding = 360.0f;

}  // namespace

void BindTraitViewer(Object& owner, GameObject* viewer) {
  if (!viewer) return;
  // The click reaches the viewer through this reference and does nothing once the viewer is gone.
  const Ref<GameObject> held(viewer);
  Object* self = &owner;
  for (const char* path : {"Background", "Window/ButtonOK"})
    if (Button* b = viewer->GetComponentAt<Button>(path))
      b->onClick().AddListener(Ref<Object>(&owner), [self, held] {
        if (GameObject* v = held.Get()) HideWindow(*self, v);
      });
  viewer->SetActive(false);
}

bool ShowTrait(GameObject* viewer, const Wrapper::Pawn& pawn) {
  if (!viewer || !pawn.data()) return false;
  const int32_t traitKind = pawn.data()->mTrait;
  const auto row = GearTable::Get(traitKind);
  // Every failing test returns before a widget is touched, so on false the viewer is as it was.
  if (!row) return false;
  if (Text* name = viewer->GetComponentAt<Text>("Window/Name")) name->SetText(Localization::Get(row->mNameID));
  Text* desc = viewer->GetComponentAt<Text>("Window/Desc");
  if (desc) desc->SetText(PawnHelper::GetSkillDesc(traitKind));
  // Has to follow the SetText above, as the preferred height depends on the text. Without a
  // description the height is the padding alone.
  if (RectTransform* rect = viewer->GetComponentAt<RectTransform>("Window"))
    rect->SetSizeDelta({rect->sizeDelta().x, (desc ? desc->preferredHeight() : 0.0f) + kTraitWindowPadding});
  viewer->SetActive(true);
  if (Animator* animator = viewer->GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
  return true;
}

void HideWindow(Object& owner, GameObject* window) {
  if (!window) return;
  if (Animator* animator = window->GetComponent<Animator>()) animator->SetTrigger("TransitionOut");
  // The window stays active while its transition plays. The timer holds a reference and looks the
  // window up again, in case it was destroyed during the delay.
  const Ref<GameObject> held(window);
  TimerEvents::Add(kWindowHideDelay,
                   TimerEvents::Callback(&owner,
                                         [held] {
                                           if (GameObject* o = held.Get()) o->SetActive(false);
                                         }),
                   false);
}

// Option 1 opens the rarity upgrade for the pawn, option 0 shows a notice, and any other index
// does nothing.
void OpenGrowthOption(int32_t index, int32_t pawnId) {
  if (index == 1) {
    (void)RegisteredScreen::OpenScene("UISystemRarityUpgrade", "PawnRarityUpgrade", {pawnId, 0, 0});
  } else if (index == 0) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("feature_wip"))) box->SetButtonLayout(1);
  }
}

std::shared_ptr<Wrapper::Pawn> PageThrough(const std::vector<std::shared_ptr<Wrapper::Pawn>>& list,
                                           const std::shared_ptr<Wrapper::Pawn>& current, int32_t offset) {
  if (list.empty()) return nullptr;
  const auto count = static_cast<int32_t>(list.size());
  // Compares pointers, so another wrapper of the same pawn is not found; the first entry is then
  // returned whatever the offset.
  const auto found = std::ranges::find(list, current);
  int32_t index = 0;
  if (found != list.end()) {
    index = static_cast<int32_t>(found - list.begin()) + offset;
    // Wraps once in either direction: in a list of five, 4 + 1 gives 0 and 0 - 1 gives 4. A larger
    // jump that is still outside ends at the clamp below.
    if (index < 0) index += count;
    if (index >= count) index -= count;
  }
  return list[static_cast<size_t>(std::clamp(index, 0, count - 1))];
}

void ResetAggregator(std::shared_ptr<PawnAttributeAggregator>& aggregator, const std::shared_ptr<Wrapper::Pawn>& pawn,
                     UIInfoFiller::Pawn* filler) {
  // Reset in place rather than replaced, so a filler that was given this aggregator at its
  // creation goes on using the same one.
  if (aggregator) {
    aggregator->ResetPawn(pawn, nullptr);
    return;
  }
  aggregator = std::make_shared<PawnAttributeAggregator>(pawn, nullptr);
  if (filler) filler->SetExternalAttributeAggregator(aggregator);
}

void AggregateLoadout(PawnAttributeAggregator& aggregator, const std::shared_ptr<Wrapper::Pawn>& pawn,
                      Wrapper::Loadout* loadout) {
  aggregator.ResetPawn(pawn, nullptr);
  // The former gear is cleared before the loadout's is added, and the refresh comes last so that
  // it covers the new set. A null loadout leaves the pawn without gear.
  aggregator.ClearEquipGear();
  if (loadout) aggregator.AddEquipGear(loadout->gears());
  aggregator.RefreshEquipGearAttributes(true);
}

void ClearAttributeRows(std::vector<Ref<GameObject>>& rows) {
  // Destroyed at once, so old rows do not share the layout with the new ones. A row that is
  // already gone is skipped.
  for (const Ref<GameObject>& row : rows)
    if (GameObject* o = row.Get()) Object::DestroyImmediate(o);
  rows.clear();
}

void FillAttributeRows(PawnAttributeAggregator& aggregator, std::span<const AttributeType> types,
                       const GameObject& rowTemplate, GameObject& layout, std::vector<Ref<GameObject>>& rows) {
  ClearAttributeRows(rows);
  aggregator.BeginGettingAttributeString(false, false, types, false);
  std::string title;
  std::string value;
  size_t at = 0;
  while (aggregator.NextAttributeString(title, value)) {
    GameObject* row = Instantiate(rowTemplate, &layout);
    if (!row) break;
    row->SetName(TextFormat::Format("Row{0}", static_cast<int32_t>(at)));
    row->SetActive(true);
    rows.emplace_back(row);
    if (Text* t = row->GetComponentAt<Text>("Left")) t->SetText(title);
    if (Text* t = row->GetComponentAt<Text>("Right")) t->SetText(value);
    // Description and row are paired by position, row 0 with types[0]; a row past the end of types
    // gets no tooltip.
    if (at < types.size())
      if (Image* image = row->GetComponent<Image>())
        if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(image, TooltipsType::ContentOnly))
          tip->SetContent(PawnHelper::GetAttributeDesc(types[at]));
    ++at;
  }
}

}  // namespace HeroDetailParts
