#pragma once
// UISystemGuildManagement: the officers' window over the guild hub (additive scene
// "GuildManagement", opened by the hub's manage button through its type name). Two tabs:
// the applications to join, accepted one by one (a row's accept button) or all at once,
// or rejected all at once; and the recruit notice, published at most once every 6 hours
// counted from the guild's last recruit time on the server clock.
//
// Accept-all and clear-all run as a batch across frames: a pass sends as many decisions
// as it may (accept: at most the guild's free places, in list order; reject: every one),
// then waits until each has been answered before it looks again. The guild cache counts
// every answer back through OnProcessRequest, a refused one too, and a pass whose answers
// do not all come within the server wait's limit ends the batch, so the input blocker
// never holds the player for good. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/GuildApplicant.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class InputField;
class Text;
class UIModuleTabBar;
namespace UIInfoFiller {
class Player;
}

class UISystemGuildManagement : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "GuildManagement";
  static constexpr float kTickInterval = 1.0f;
  static constexpr float kCloseLinger = 2.0f;

  enum class Tab : int32_t { Application = 0, Recruit = 1, Count = 2 };

  // One applicant's row: the applicant's brief and the accept button.
  class ApplicantEntry {
   public:
    ApplicantEntry(UISystemGuildManagement& screen, GameObject& root, const DataStructure::GuildApplicant& applicant);
    ~ApplicantEntry();
    ApplicantEntry(const ApplicantEntry&) = delete;
    ApplicantEntry& operator=(const ApplicantEntry&) = delete;

    const DataStructure::GuildApplicant& applicant() const { return mApplicant; }
    GameObject* root() const { return mRoot.Get(); }
    // The accept button's look (enabled or disabled); the button keeps reporting taps.
    void SetAcceptLook(bool usable);
    bool acceptLooksUsable() const;

   private:
    Ref<GameObject> mRoot;
    DataStructure::GuildApplicant mApplicant;
    std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
    Ref<Button> mButtonAccept;
  };

  // Loads the scene additively; no arguments.
  static void Show();
  static void Register();

  // ---- What the guild cache tells the open screen (forwarded by the guild listener) ----
  // A batch of the open screen is running: the cache keeps its per-reply messages quiet.
  static bool BatchProcessing();
  // A decision was answered.
  static void OnProcessRequestReply();
  // A new applicant: true when the open screen took it (the hub's handler otherwise).
  static bool OnReceiveApplicantPush();
  static void OnPublishRecruitInfoReply();

  // The notice text may be sent: free of censored phrases and at most 60 UTF-16 units.
  static bool IsValidRecruitText(const std::string& text);
  // Seconds until the next notice may go out (0 or below: now).
  static int64_t RecruitCooldownLeft();

  void SetTab(Tab tab);
  void Refresh();
  void OnProcessRequest();

  void OnButtonAccept(int32_t player);
  void OnButtonAcceptAll();
  void OnButtonClear();
  void OnButtonSend();
  void OnButtonClose();

  // ---- Read-outs ------------------------------------------------------------------------
  bool isBatchProcessing() const { return mIsBatchProcessing; }
  int32_t processingNum() const { return mProcessingNum; }
  Tab tab() const { return mTab; }
  bool acceptAllLooksUsable() const;
  const std::vector<std::unique_ptr<ApplicantEntry>>& applicantEntries() const { return mApplicantEntries; }
  const std::vector<DataStructure::GuildApplicant>& batchProcess() const { return mBatchProcess; }

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionOut() override;
  void BackToFocus(UISystem* prev) override;

 private:
  Routine Batch(bool accept);
  void RefreshApplications();
  void RefreshCapacity();
  void RefreshRecruit();
  void RefreshRecruitTips();
  void RefreshInputCount();
  void FitLayout();

  Tab mTab = Tab::Application;
  std::vector<std::unique_ptr<ApplicantEntry>> mApplicantEntries;
  std::vector<DataStructure::GuildApplicant> mBatchProcess;
  int32_t mProcessingNum = 0;
  bool mIsBatchProcessing = false;

  Ref<UIModuleTabBar> mTabBar;
  Ref<GameObject> mRecruitRoot;
  Ref<GameObject> mApplicationRoot;
  Ref<InputField> mInput;
  Ref<Text> mInputCount;
  Ref<Button> mButtonSend;
  Ref<Text> mRecruitTips;
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  Ref<Text> mMemberCount;
  Ref<Button> mButtonAcceptAll;
  Ref<GameObject> mEmpty;
};
