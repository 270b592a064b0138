#pragma once
// UIModuleXarenaTargetInfo: the Xarena screen's look at a ranked participant (child
// "TargetInfo"), a pop-up panel: the participant's card over its three defence teams in
// its own order, each with its four heroes and its power. A player's teams come from the
// server (XarenaGetParticipantTeams, not blocking input); a bot's from the bot tables.
//
// The rows keep the last teams shown while the same participant is asked for again; a
// different participant empties them first, so that a slow, failed or cut reply (logged,
// changing nothing) never leaves one participant's teams under another's header. The
// header is drawn anew for each participant: a player's brief, or a bot's name, avatar
// and level, and a brief still on its way for the one before is not drawn over it. The reply's identifier is shared
// with the attack setting: both ask through XarenaRivalTeams, which hands each reply to the panel that asked. Main
// thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/PawnInstance.h"
#include "model/XarenaParticipant.h"
#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class GameObject;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
class XarenaParticipantCard;
namespace UIInfoFiller {
class Pawn;
}  // namespace UIInfoFiller

class UIModuleXarenaTargetInfo : public UIPopupPanel {
 public:
  static constexpr int kTeams = 3;
  static constexpr int kHeroes = 4;

  // One of the three children of "Window/Teams".
  class TeamEntry {
   public:
    TeamEntry(GameObject& root, int index);
    ~TeamEntry();
    TeamEntry(const TeamEntry&) = delete;
    TeamEntry& operator=(const TeamEntry&) = delete;

    void Show(const std::vector<DataStructure::PawnInstance>& heroes, int32_t power,
              const UIRuntimeSpriteHolder* sprites);
    // Four empty places and no power.
    void Clear(const UIRuntimeSpriteHolder* sprites);
    // The hero kind shown at a place; 0 for an empty one.
    int32_t shownKind(int place) const;
    GameObject* root() const { return mRoot.Get(); }

   private:
    Ref<GameObject> mRoot;
    std::array<std::unique_ptr<UIInfoFiller::Pawn>, kHeroes> mFillers;
    std::array<int32_t, kHeroes> mShownKinds{};
    Ref<Text> mRating;
  };

  UIModuleXarenaTargetInfo();
  ~UIModuleXarenaTargetInfo() override;

  // Loads the participant holding the rank (the screen's ShowTargetInfo, then opens).
  void SetTarget(int32_t rank);
  void HandleXarenaGetParticipantTeams(NetReader& reader);

  // ---- Read-outs ------------------------------------------------------------------------
  int32_t rank() const { return mRank; }
  int32_t targetRank() const { return mRank; }
  const std::optional<DataStructure::XarenaParticipant>& participant() const { return mParticipantInfo; }
  const std::array<int32_t, kTeams>& battlePowers() const { return mBattlePowers; }
  TeamEntry* team(int index) const;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Register();

 protected:
  void InitPanel() override;

 private:
  void EnsureInitialized();
  void ShowTeams();
  void ShowHeader(const DataStructure::XarenaParticipant& participant);
  void ClearTeams();

  bool mRowsMade = false;
  int32_t mRank = 0;
  std::optional<DataStructure::XarenaParticipant> mParticipantInfo;
  std::array<std::vector<DataStructure::PawnInstance>, kTeams> mParticipantTeams;
  std::array<int32_t, kTeams> mBattlePowers{};
  Ref<GameObject> mHeaderRoot;
  std::unique_ptr<XarenaParticipantCard> mHeader;
  std::array<std::unique_ptr<TeamEntry>, kTeams> mTeams;
};
