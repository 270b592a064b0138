#pragma once
// DragTeamScreen: what the team editors of the run modes share (the Realm's run
// barracks, the Legion barracks). Their scenes have one layout: "Window/Content" (the
// hero list, with "Grid/OnDutyTemplate" and "Grid/FallenTemplate"), "Window/TeamSection"
// (the four slots, with "ButtonSettings"), "Window/DragTemplate", "Window/ButtonClose"
// and "Background". The player fills, empties and reorders the slots by dragging heroes
// between the two lists: while a hero of the list is dragged every slot takes drops,
// while a slot's hero is dragged the list's drop box does too. The base wires the lists
// and their drop boxes, refreshes them (the list 0.1 s after the slots), marks the
// list's team heroes as on duty and the fallen heroes of both lists, opens the hero
// detail on a tap and the team settings from their button, both by type name, and
// sends the team on close once it was edited. The mode says who is listed and in which
// slot, what a drop does, and how the team is sent. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/RegisteredScreen.h"

class GameObject;
class UIModulePawnListing;
struct PointerEventData;
namespace Wrapper {
class Pawn;
}

class DragTeamScreen : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using TeamSlots = std::array<PawnPtr, 4>;

  static constexpr int32_t kTeamSize = 4;
  static constexpr float closeLinger = 2.0f;
  // Game seconds between the slots showing and the hero list filling.
  static constexpr float mainListDelay = 0.1f;

  using SlotFunction = int16_t (*)(int32_t pawnID);
  // A screen opened by type name: its component type and its additive scene.
  struct ScreenName {
    const char* type;
    const char* scene;
  };
  // What differs between the screens that is data: their class (in log lines), the
  // screens they open (the hero detail with the hero id as first argument, the team
  // settings), where the team holds a hero, and whether a fallen team hero is still
  // marked on duty.
  struct Profile {
    const char* name;
    ScreenName detail;
    ScreenName settings;
    // The slot of the hero with that id, -1 outside the team.
    SlotFunction slotOf;
    bool fallenOnDuty;
  };

  // The hero list's order: team heroes first by slot, then the others by ascending id
  // (empty places last). Compares, never subtracts, so ids far apart keep their order.
  static int CompareTeamFirst(const PawnPtr& a, const PawnPtr& b, SlotFunction slotOf);

  // Marks the team changed and redraws the slots and the marks.
  void PartyEdited();
  bool partyDirty() const { return mPartyDirty; }
  UIModulePawnListing* mainList() const;
  UIModulePawnListing* partyList() const;

  // ---- Player actions, as the scene's widgets call them --------------------------------
  virtual void OnButtonClose();
  void OnButtonSettings();
  void OnTapPawn(const PawnPtr& pawn);
  // A hero dragged from either list was dropped on slot `slot`.
  void OnDropOnPartySlot(PointerEventData& data, int32_t slot);
  // A hero was dropped on the hero list's drop box.
  void OnDropOnMainList(PointerEventData& data);

  ~DragTeamScreen() override;

 protected:
  explicit DragTeamScreen(const Profile& profile);

  // Registers a mode's screen under Self::kProfile.name, opened by that name through
  // Self::Show.
  template <class Self>
  static void RegisterScreen();
  // Loads the scene additively; the screen opens the next frame.
  static void ShowScene(const char* scene);
  // The open screen of the type that is not closing, or null.
  template <class Self>
  static Self* OpenScreen() {
    Self* open = UISystem::Get<Self>();
    return open && !open->closing() ? open : nullptr;
  }

  void Init() override;
  Routine Preparation() override;
  void AboutToClose() override;

  // ---- What the mode says ------------------------------------------------------------
  // The four slots (null: empty), in slot order.
  virtual TeamSlots CurrentTeam() const = 0;
  // The heroes of the hero list, in any order (the list sorts them).
  virtual std::vector<PawnPtr> ListedPawns() const = 0;
  // A hero dragged from either list goes to the slot; false when nothing changed.
  virtual bool PlaceInSlot(const PawnPtr& pawn, int32_t slot) = 0;
  // A team hero dropped on the hero list leaves the team; false when nothing changed.
  virtual bool RemoveFromTeam(const PawnPtr& pawn) = 0;
  // The hero is drawn under the fallen mark in both lists.
  virtual bool IsFallen(const Wrapper::Pawn& pawn) const = 0;
  // A tap on the hero opens its detail.
  virtual bool CanOpenDetail(const Wrapper::Pawn& pawn) const;
  // The team goes to the server (and wherever else the mode keeps it) on close.
  virtual void SendTeam() = 0;
  // After the lists were wired and the slots shown, before the hero list's delay.
  virtual void OnListsWired() {}
  // After the hero list was refreshed (its labels), and after the marks were placed
  // (marks of the mode's own, placed through PlaceMark).
  virtual void OnMainListRefreshed() {}
  virtual void PlaceModeMarks() {}

  // The hero list has been filled once.
  bool mainListFilled() const { return mMainListFilled; }

  int16_t SlotOf(int32_t pawnID) const { return mProfile.slotOf(pawnID); }
  void RefreshPartyList();
  void RefreshMainList();
  void RefreshOnDutyMarks();
  // A copy of source on the entry at its centre, destroyed with the next marks' refresh;
  // null without a source.
  GameObject* PlaceMark(GameObject* source, GameObject& entry, const char* name);
  // A one-button notice over the screen.
  void ShowNotice(const std::string& text);

 private:
  void OnMainListBeginDrag();
  void OnMainListEndDrag();
  void OnPartyListBeginDrag();
  void OnPartyListEndDrag();

  Profile mProfile;
  Ref<UIModulePawnListing> mMainList;
  Ref<UIModulePawnListing> mPartyList;
  Ref<GameObject> mDragTemplate;
  Ref<GameObject> mOnDutyTemplate;
  Ref<GameObject> mFallenTemplate;
  std::vector<Ref<GameObject>> mOnDutyMarks;  // every mark placed on entries
  bool mPartyDirty = false;
  bool mMainListFilled = false;
};

template <class Self>
void DragTeamScreen::RegisterScreen() {
  auto r = ComponentRegistry::Register<Self>(Self::kProfile.name);
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow(Self::kProfile.name, [](const RegisteredScreen::ShowArguments&) { Self::Show(); });
}
