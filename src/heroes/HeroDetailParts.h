#pragma once
// HeroDetailParts: what the hero detail screens (the roster's, the Realm run's, the
// Legion's) share: the trait window (the hero row's trait shown by name and description,
// closed by its background and OK button after its exit animation), the growth options,
// paging through a list of heroes that wraps at both ends, and the attribute rows of a
// hero wearing its loadout. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Ref.h"

class GameObject;
class Object;
class PawnAttributeAggregator;
namespace UIInfoFiller {
class Pawn;
}
namespace Wrapper {
class Loadout;
class Pawn;
}  // namespace Wrapper
enum class AttributeType : int32_t;

namespace HeroDetailParts {

// Seconds a window plays "TransitionOut" before it is deactivated.
inline constexpr float kWindowHideDelay = 0.3f;

// Hides the trait window and makes its "Background" and "Window/ButtonOK" close it.
void BindTraitViewer(Object& owner, GameObject* viewer);
// Shows the hero's trait in the window and plays "TransitionIn"; false (and nothing
// shown) when the hero row names no trait of the gear table.
bool ShowTrait(GameObject* viewer, const Wrapper::Pawn& pawn);
// Plays "TransitionOut" on the window and deactivates it kWindowHideDelay later; the
// timer is dropped with its owner.
void HideWindow(Object& owner, GameObject* window);
// Option 1 opens the rarity upgrade for the hero; option 0 shows "feature_wip" with OK
// only; other options do nothing.
void OpenGrowthOption(int32_t index, int32_t pawnId);
// The detail's attribute aggregator set to the hero, with no talent list given (the
// hero's own talents count): made on first use and handed to the filler, reset after.
void ResetAggregator(std::shared_ptr<PawnAttributeAggregator>& aggregator, const std::shared_ptr<Wrapper::Pawn>& pawn,
                     UIInfoFiller::Pawn* filler);
// The hero offset places away from current in the list, wrapping once at either end; a
// current hero not in the list restarts at the first. Null for an empty list.
std::shared_ptr<Wrapper::Pawn> PageThrough(const std::vector<std::shared_ptr<Wrapper::Pawn>>& list,
                                           const std::shared_ptr<Wrapper::Pawn>& current, int32_t offset);

// The aggregator set to the hero wearing every gear of the loadout (none: bare), its
// equipped attributes recomputed with the active harmonics.
void AggregateLoadout(PawnAttributeAggregator& aggregator, const std::shared_ptr<Wrapper::Pawn>& pawn,
                      Wrapper::Loadout* loadout);
// Destroys the old rows, then lists the attributes of types (full titles, no comparison)
// as copies of the row template in layout, named "Row0"...: "Left" the title, "Right" the
// value, and the row's image a tooltip with the attribute's description.
void FillAttributeRows(PawnAttributeAggregator& aggregator, std::span<const AttributeType> types,
                       const GameObject& rowTemplate, GameObject& layout, std::vector<Ref<GameObject>>& rows);
void ClearAttributeRows(std::vector<Ref<GameObject>>& rows);

}  // namespace HeroDetailParts
