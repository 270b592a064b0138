#include "guild/GuildCacheListener.h"

#include <memory>
#include <string>

#include "guild/UISystemChat.h"
#include "guild/UISystemGuild.h"
#include "guild/UISystemGuildGuide.h"
#include "guild/UISystemGuildInfo.h"
#include "guild/UISystemGuildManagement.h"
#include "guild/UISystemGuildWar.h"
#include "state/LocalGuild.h"

namespace {

class Listener final : public GuildScreens {
 public:
  // UISystemChat: the guild cache's popups, notice markers and the chat's refresh.
  void ShowPopup(const std::string& text) override { UISystemChat::ShowGuildPopup(text); }
  void MarkNotice(GuildNotice notice) override { UISystemChat::MarkGuildNotice(notice); }
  void RefreshChat() override { UISystemChat::RefreshOpen(); }

  // UISystemGuild: the hub.
  void ShowHub() override { UISystemGuild::OnShowHub(); }
  void RefreshHub() override { UISystemGuild::OnRefreshHub(); }
  void OnLeaveGuild(const std::string& notice) override { UISystemGuild::OnLeaveGuildNotice(notice); }
  void OnReceiveApplicant(const DataStructure::GuildApplicant& applicant) override {
    // The management screen takes a new applicant while it is open; the hub otherwise.
    if (!UISystemGuildManagement::OnReceiveApplicantPush()) UISystemGuild::OnReceiveApplicantRelay(applicant);
  }

  // UISystemGuildGuide: the finder's recommended page, search result and applications.
  void OnGetRecommendList(int32_t maxRank) override { UISystemGuildGuide::OnGetRecommendListStatic(maxRank); }
  void OnGetSearchList() override { UISystemGuildGuide::OnGetSearchListStatic(); }
  void OnSubmitApplication(int16_t result, const DataStructure::PlayerApplication& application) override {
    UISystemGuildGuide::OnSubmitApplicationStatic(result, application);
  }

  // UISystemGuildInfo: the info editor closed on the reply to its save.
  void CloseInfoEditor() override { UISystemGuildInfo::CloseEditor(); }
  bool InfoEditorOpen() override { return UISystemGuildInfo::EditorOpen(); }
  // UISystemGuildManagement: its batch state and the answers to its decisions and notice.
  bool IsBatchProcessing() override { return UISystemGuildManagement::BatchProcessing(); }
  void OnProcessRequest() override { UISystemGuildManagement::OnProcessRequestReply(); }
  void OnPublishRecruitInfo() override { UISystemGuildManagement::OnPublishRecruitInfoReply(); }

  // UISystemGuildWar: the participant list's changes refresh the entrance and participant
  // management; the season's end closes the screen.
  void OnGuildWarApply(const DataStructure::GuildWarParticipant& entry) override {
    UISystemGuildWar::OnGuildWarApplyRelay(entry);
  }
  void OnGuildWarUpdateTeam(const DataStructure::GuildWarParticipant*) override {
    UISystemGuildWar::OnGuildWarParticipantChange();
  }
  void OnGuildWarApprove(const DataStructure::GuildWarParticipant*) override {
    UISystemGuildWar::OnGuildWarParticipantChange();
  }
  void OnGuildWarReject(const DataStructure::GuildWarParticipant*) override {
    UISystemGuildWar::OnGuildWarParticipantChange();
  }
  void OnGuildWarHide(const DataStructure::GuildWarParticipant*) override {
    UISystemGuildWar::OnGuildWarParticipantChange();
  }
  void OnGuildWarShow(const DataStructure::GuildWarParticipant*) override {
    UISystemGuildWar::OnGuildWarParticipantChange();
  }
  void CloseGuildWar() override { UISystemGuildWar::CloseOpen(); }
};

std::shared_ptr<Listener> gListener;

}  // namespace

void GuildCacheListener::Install() {
  gListener = std::make_shared<Listener>();
  LocalGuild::SetScreens(gListener);
}
