#pragma once
// UISystemLegionBarracks: the Legion's team editor, the additive scene "LegionBarracks".
// It lists the season's Legion heroes of LocalLegion ("Window/Content", with a class
// filter: all, or one base class) above the four active-team slots
// ("Window/TeamSection"), and the player fills, empties and reorders the slots by
// dragging heroes between the two. A hero of the list takes a slot only when the cache
// admits it (alive, and no slot holds a hero of its kind, the target slot included);
// a refusal names its reason in a popup. A team hero dropped on another slot trades
// places with it, one dropped on the list leaves the team; dead heroes may be moved and
// removed but never added. It shows how many Legion heroes are alive and the summed
// power of all of them, dead ones included. A tap on a hero opens its Legion detail, the
// settings button the team settings (both by type name). Edits change the cached
// participant at once; the team is sent (2230) once on close, only after an edit.
// Main thread only.
//
//   UISystemLegionBarracks::Show();

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/widgets/DragTeamScreen.h"

class GameObject;
class Text;
class UIModuleTabBar;

class UISystemLegionBarracks : public DragTeamScreen {
 public:
  static constexpr const char* kSceneName = "LegionBarracks";

  // The first slot 0 to 3 holding the hero id; -1 for none (and for ids below 1, which
  // name no hero: an empty slot holds 0).
  static int16_t IndexInCurrentTeam(int32_t pawnID);
  // Active heroes first by slot, then the others by ascending id.
  static int Comparer(const PawnPtr& a, const PawnPtr& b) { return CompareTeamFirst(a, b, &IndexInCurrentTeam); }
  // The summed power of every Legion hero in its own Legion loadout, cut to whole points.
  static int64_t TotalPower();

  // A dead hero of the team carries no on-duty mark.
  static constexpr Profile kProfile{"UISystemLegionBarracks",
                                    {"UISystemLegionPawn", "LegionPawn"},
                                    {"UISystemLegionTeamSettings", "LegionTeamSettings"},
                                    &IndexInCurrentTeam,
                                    false};

  static void Show() { ShowScene(kSceneName); }
  static UISystemLegionBarracks* Current() { return OpenScreen<UISystemLegionBarracks>(); }
  static void Register() { RegisterScreen<UISystemLegionBarracks>(); }
  UISystemLegionBarracks() : DragTeamScreen(kProfile) {}

  // The class tab: 0 all, else the base class listed.
  void OnClassFilter(int index);
  int32_t filteredClass() const { return mFilteredClass; }

 protected:
  // Binds the class tabs, the alive count, the power and the life bar's template.
  void Init() override;
  // Selects the class tab before the list fills.
  void OnListsWired() override;
  // The alive count and the total power.
  void OnMainListRefreshed() override;
  // A life bar under every living hero's card (full at full life), below the card's
  // limit-break plate when it shows one.
  void PlaceModeMarks() override;

  // The participant's active team; the list every Legion hero, or those of the class.
  TeamSlots CurrentTeam() const override;
  std::vector<PawnPtr> ListedPawns() const override;
  // Only a hero of the Legion cache has a Legion detail.
  bool CanOpenDetail(const Wrapper::Pawn& pawn) const override;
  // A hero joins only when the cache admits it, else a popup tells why; team heroes,
  // dead ones too, trade places.
  bool PlaceInSlot(const PawnPtr& pawn, int32_t slot) override;
  bool RemoveFromTeam(const PawnPtr& pawn) override;
  // A dead hero: greyed under the fallen mark.
  bool IsFallen(const Wrapper::Pawn& pawn) const override;
  // The active team sync (2230).
  void SendTeam() override;

 private:
  Ref<UIModuleTabBar> mClassFilter;
  Ref<Text> mTotalPower;
  Ref<Text> mAliveCount;
  Ref<GameObject> mLifeTemplate;
  int32_t mFilteredClass = 0;
};
