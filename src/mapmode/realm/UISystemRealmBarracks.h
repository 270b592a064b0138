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
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class Text;
class UIModulePawnListing;
struct PointerEventData;
namespace Wrapper {
class Pawn;
}

class UISystemRealmBarracks : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "RealmBarracks";
  static constexpr float closeLinger = 2.0f;
  // Game seconds between the party showing and the bench filling.
  static constexpr float mainListDelay = 0.1f;

  static void Show();
  // The open barracks that is not closing, or null.
  static UISystemRealmBarracks* Current();

  // The bench's order: party heroes first by slot, then the others by ascending id.
  // Compares (never subtracts), so ids far apart cannot overflow.
  static int Comparer(const PawnPtr& a, const PawnPtr& b);
  // The party order of the recruited run hero with that id; -1 for a hero outside the
  // party (an order outside the four slots included), one not recruited, or an id that
  // matches no run hero.
  static int16_t IndexInCurrentTeam(int32_t pawnID);

  // Marks the party changed and redraws the party list.
  void PartyEdited();
  bool partyDirty() const { return mPartyDirty; }
  UIModulePawnListing* mainList() const;
  UIModulePawnListing* partyList() const;

  // ---- Player actions, as the scene's widgets call them --------------------------------
  void OnButtonClose();
  void OnButtonSettings();
  void OnTapPawn(const PawnPtr& pawn);
  // A hero dragged from either list was dropped on party slot `slot`.
  void OnDropOnPartySlot(PointerEventData& data, int32_t slot);
  // A hero was dropped on the bench's drop box.
  void OnDropOnMainList(PointerEventData& data);

  UISystemRealmBarracks();
  ~UISystemRealmBarracks() override;
  static void Register();

 protected:
  void Init() override;
  Routine Preparation() override;
  void AboutToClose() override;

 private:
  // A hero (from the bench or another slot) goes to the slot; false when nothing changed.
  bool PlaceInSlot(const PawnPtr& pawn, int32_t slot);
  void RefreshPartyList();
  void RefreshMainList();
  void RefreshOnDutyMarks();
  void OnMainListBeginDrag();
  void OnMainListEndDrag();
  void OnPartyListBeginDrag();
  void OnPartyListEndDrag();

  Ref<UIModulePawnListing> mMainList;
  Ref<UIModulePawnListing> mPartyList;
  Ref<Text> mSizeLabel;
  Ref<GameObject> mDragTemplate;
  Ref<GameObject> mOnDutyTemplate;
  Ref<GameObject> mFallenTemplate;
  std::vector<Ref<GameObject>> mOnDutyMarks;  // the on-duty and fallen marks placed on entries
  bool mPartyDirty = false;
};
