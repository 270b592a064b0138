#pragma once
// UIModuleGuildWarParticipantManage: the guild war screen's window in which officers
// review the guild's applications: every entry (approved or not, of any season) with
// the applicant and his team, approve up to the configured maximum of the current
// season, remove approved ones. The server decides; the window redraws when the guild
// cache reports the change through the guild war screen. Main thread only.

#include <memory>
#include <vector>

#include "guild/GuildWarTeamSummary.h"
#include "model/GuildWarParticipant.h"
#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class Button;
class GameObject;
class Text;
namespace UIInfoFiller {
class Player;
}

class UIModuleGuildWarParticipantManage : public UIPopupPanel {
 public:
  class ParticipantEntry {
   public:
    ParticipantEntry(GameObject& root, const DataStructure::GuildWarParticipant& entry);
    ~ParticipantEntry();
    ParticipantEntry(const ParticipantEntry&) = delete;
    ParticipantEntry& operator=(const ParticipantEntry&) = delete;

    void Refresh();
    void OnButtonApprove();
    void OnButtonReject();

    GameObject* root() const;
    const DataStructure::GuildWarParticipant& participant() const { return mParticipant; }

   private:
    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
    std::unique_ptr<GuildWarTeamSummary> mTeam;
    Ref<Button> mButtonApprove;
    Ref<Button> mButtonReject;
    // A copy: the cache's list may change while the row is shown.
    DataStructure::GuildWarParticipant mParticipant;
  };

  UIModuleGuildWarParticipantManage();
  ~UIModuleGuildWarParticipantManage() override;

  // Closing also clears the badge that new applications lit on the entrance.
  void TransitionOut() override;
  void Refresh();
  void RefreshParticipants();
  void RefreshStats() {}

  const std::vector<std::unique_ptr<ParticipantEntry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void InitPanel() override;
  void Opened() override;

 private:
  Ref<GameObject> mContent;
  Ref<GameObject> mEntryTemplate;
  Ref<Text> mApproves;
  Ref<Text> mApplies;
  std::vector<std::unique_ptr<ParticipantEntry>> mEntries;
};
