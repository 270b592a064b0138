#pragma once
// UIModulePlayerInfoViewer: the pop-up look at another player that the chat screen (an
// avatar tap) and the friends screen (a row tap) hold as their child "PlayerInfoViewer".
// It shows the player's account brief and id, asks the server for the player's arena
// defence team (123, not blocking input) and shows its heroes, masked when the player
// hides them from viewers who are neither friends nor the player himself, and offers
// two actions: ask the player to become a friend, and challenge the defence team to a
// friendly battle through the team entry screen.
//
//   viewer->SetPlayer(id);
//   viewer->TransitionIn();
//
// A defence team reply for another player than the one shown (it arrived after the
// player tapped someone else) is dropped; a reply cut short is refused and logged.
// The screen that holds the panel is remembered when a challenge opens the team entry,
// and the castle reopens it after that friendly battle, so that the player comes back
// to the chat or the friends list he challenged from. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ArenaDefenseTeamBrief.h"
#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Pawn;
class Player;
}  // namespace UIInfoFiller

class UIModulePlayerInfoViewer : public UIPopupPanel {
 public:
  static constexpr const char* kTypeName = "UIModulePlayerInfoViewer";
  static constexpr int kTeamSize = 4;

  UIModulePlayerInfoViewer();
  ~UIModulePlayerInfoViewer() override;

  // Shows the player (the caller then calls TransitionIn). The same player again only
  // refreshes the friendship flags; another one asks for his defence team.
  void SetPlayer(int32_t player);

  void HandleArenaDefenseTeamBriefReplicate(NetReader& reader);
  void OnButtonFriend();
  void OnButtonChallenge();

  // ---- Read-outs ------------------------------------------------------------------------
  int32_t player() const { return mPlayer; }
  bool hasDefenseTeam() const { return mHasDefenseTeam; }
  bool displayPawn() const { return bDisplayPawn; }
  bool friendPlayer() const { return bFriendPlayer; }
  bool waitPlayer() const { return bWaitPlayer; }
  const std::optional<DataStructure::ArenaDefenseTeamBrief>& defenseBrief() const { return mDefenseBrief; }
  // The defence entries shown, in slot order.
  std::vector<GameObject*> pawnEntries() const;
  // Whether the team is shown masked.
  bool heroesHidden() const;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // The castle's start after a battle (CastleSessionListener's handler): after a
  // friendly battle the panel challenged from, the screen that held it opens again.
  static void OnCastleSessionStart(int32_t from, int32_t toDest);
  // The screen a friendly battle returns to (type name and scene); empty when none.
  struct ReturnScreen {
    std::string typeName;
    std::string sceneName;
  };
  static const ReturnScreen& returnScreen() { return mReturnScreen; }
  static void ClearReturnScreen() { mReturnScreen = {}; }

  static void Register();

 protected:
  void InitPanel() override;

 private:
  void EnsureInitialized();
  // Makes this panel the handler of the defence team reply and of 180.
  void Subscribe();
  void Redraw();
  void ClearDefense();
  void ShowDefenseTeam(const DataStructure::ArenaDefenseTeamBrief& brief);
  bool IsSelf() const;
  bool ShowsFriendButton() const;
  void RememberReturnScreen();

  static inline ReturnScreen mReturnScreen;

  bool mInitialised = false;
  int32_t mPlayer = -1;
  bool mHasDefenseTeam = false;
  bool bDisplayPawn = false;
  bool bFriendPlayer = false;
  bool bWaitPlayer = false;
  std::optional<DataStructure::ArenaDefenseTeamBrief> mDefenseBrief;

  std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
  Ref<Text> mID;
  Ref<GameObject> mTeamAttachPoint;
  Ref<GameObject> mPawnTemplate;
  Ref<GameObject> mMaskTemplate;
  std::vector<Ref<GameObject>> mPawns;
  std::vector<std::unique_ptr<UIInfoFiller::Pawn>> mPawnFillers;
  Ref<Button> mButtonChallenge;
  Ref<Button> mButtonFriend;
};
