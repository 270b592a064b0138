#pragma once
// UISystemRealmBarracks: the run barracks, the additive scene "RealmBarracks". It lists
// the run's recruited heroes ("Window/Content") above the four-slot party
// ("Window/TeamSection"), and the player fills and reorders the party by dragging heroes
// between the two: a bench hero dropped on a slot takes it (its occupant goes to the
// bench), a party hero dropped on another slot trades places with it, and one dropped on
// the bench leaves the party. A tap on a hero opens its run hero detail, the settings
// button the run team settings (both by type name). Party orders change in the Realm
// cache at once; the party reaches the walkers and the server only when the screen
// closes after an edit, and the screen refuses to close while no living recruited hero
// holds a slot. The Realm, the Maze and Explore all open this screen; it always works
// on the Realm run of LocalRealm. Main thread only.
//
//   UISystemRealmBarracks::Show();

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/widgets/DragTeamScreen.h"

class Text;

class UISystemRealmBarracks : public DragTeamScreen {
 public:
  static constexpr const char* kSceneName = "RealmBarracks";

  // The party order of the recruited run hero with that id; -1 for a hero outside the
  // party (an order outside the four slots included), one not recruited, or an id that
  // matches no run hero.
  static int16_t IndexInCurrentTeam(int32_t pawnID);
  // The bench's order: party heroes first by slot, then the others by ascending id.
  // Compares (never subtracts), so ids far apart cannot overflow.
  static int Comparer(const PawnPtr& a, const PawnPtr& b) { return CompareTeamFirst(a, b, &IndexInCurrentTeam); }

  // A fallen party hero keeps its on-duty mark under the death mask.
  static constexpr Profile kProfile{"UISystemRealmBarracks",
                                    {"UISystemRealmPawn", "RealmPawn"},
                                    {"UISystemRealmTeamSettings", "RealmTeamSettings"},
                                    &IndexInCurrentTeam,
                                    true};

  static void Show() { ShowScene(kSceneName); }
  static UISystemRealmBarracks* Current() { return OpenScreen<UISystemRealmBarracks>(); }
  static void Register() { RegisterScreen<UISystemRealmBarracks>(); }
  UISystemRealmBarracks() : DragTeamScreen(kProfile) {}

  // Refuses to close while no living recruited hero holds a slot.
  void OnButtonClose() override;

 protected:
  void Init() override;

  // The party of LocalRealm; the bench its recruited heroes.
  TeamSlots CurrentTeam() const override;
  std::vector<PawnPtr> ListedPawns() const override;
  // The size label: recruited heroes of all run heroes.
  void OnMainListRefreshed() override;
  // Any recruited hero takes the slot; its holder goes to the bench.
  bool PlaceInSlot(const PawnPtr& pawn, int32_t slot) override;
  bool RemoveFromTeam(const PawnPtr& pawn) override;
  // A hero whose run death flag is set.
  bool IsFallen(const Wrapper::Pawn& pawn) const override;
  // The walkers take the new party, then the server (1027).
  void SendTeam() override;

 private:
  Ref<Text> mSizeLabel;
};
