#pragma once
// UISystemTeamEditing: the player's ten saved teams (ids 1 to 10) one under the other
// (additive scene "TeamEditing"), each with its name, power and four heroes. A tap on
// a hero cell refills the team through the hero picker, the edit button renames it and
// the share button posts it to the world chat. The barracks opens it; closing it goes
// back to the barracks.
//
//   UISystemTeamEditing::Show();
//
// Edits go to the team records of LocalPlayer and to the server at once (TeamUpdatePawn,
// TeamUpdateName, PlayerChat). A team name is checked before it is sent, in every
// language: at most 16 UTF-16 units, no control or markup character, no censored phrase.
// The server decides in the end; the checks and the share limit only spare it requests.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UITeamRow.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class GameObject;
class Text;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class TeamInstance;
}

class UISystemTeamEditing : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "TeamEditing";
  static constexpr int32_t kTeamSize = 4;
  static constexpr int32_t kNameLimit = 16;
  // Seconds of server time between two team shares.
  static constexpr int64_t kShareInterval = 300;
  static constexpr const char* kShareTimePref = "last_share_team_time";
  static constexpr float kCloseLinger = 2.0f;

  static void Show();

  // Whether a typed team name may be sent: not empty, at most kNameLimit UTF-16 units,
  // valid UTF-8 without control or markup characters and without a censored phrase.
  static bool IsAcceptableTeamName(std::string_view name);
  // The sum of the power ratings of the team's present heroes.
  static double TeamPower(const DataStructure::TeamInstance* team);

  int16_t selectedTeamSlot() const { return mSelectedTeamSlot; }
  // The entry's row object for a team id (1 to 10); null for any other.
  GameObject* EntryObject(int16_t teamID) const;

  // Player actions, as the scene's widgets call them.
  void OnTapPawnCell(int16_t teamID);
  void OnPawnsPicked(const std::vector<PawnPtr>& selection);
  void OnButtonEdit(int16_t teamID);
  // The text input's submit; true when the dialog may close.
  bool OnSubmitName(int16_t teamID, const std::string& name);
  void OnButtonShare(int16_t teamID);
  void OnButtonClose();

  static void Register();

  class TeamEntry;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Clear() override;

 private:
  void RefreshEntries(int16_t teamID);
  TeamEntry* FindEntry(int16_t teamID) const;
  static void ShowNotice(const std::string& text);

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  int16_t mSelectedTeamSlot = 0;
  std::vector<std::unique_ptr<TeamEntry>> mTeams;
};

// One saved team: a row with its four hero cells and its rename and share buttons.
class UISystemTeamEditing::TeamEntry {
 public:
  TeamEntry(UISystemTeamEditing& owner, GameObject& root, int16_t slot);

  void Refresh(UIRuntimeSpriteHolder* sprites);
  void Forget() { mRow.Forget(); }
  GameObject* object() const { return mRow.object(); }
  int16_t slot() const { return mRow.slot(); }
  // The team's record; a rename of a team without one gives it a record of its own.
  const std::shared_ptr<DataStructure::TeamInstance>& team() const { return mTeam; }
  void SetTeam(std::shared_ptr<DataStructure::TeamInstance> team) { mTeam = std::move(team); }

 private:
  UITeamRow mRow;
  std::shared_ptr<DataStructure::TeamInstance> mTeam;
};
