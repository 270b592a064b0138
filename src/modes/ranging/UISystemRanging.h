#pragma once
// UISystemRanging: the Ranging boss screen (additive scene "Ranging"), opened by the mode
// selection's Ranging button and, after a Ranging battle, by the campaign cache's return
// to the castle. One catalog (boss) at a time: its caption, the boss model filmed by the
// viewer rig "Prefabs/Castle/RangingBossViwer" into the image "Background/BossViewer",
// the boss's skills, the rewards on display, the open week days with a countdown, the
// attempts left today with the recharge, and the buttons Challenge, Use ticket (the
// sweep), Leaderboard, previous and next catalog, rules and return.
//
// Calendar: each catalog is open on three week days of the server's configuration. The
// week day is the server calendar's and the countdown counts the seconds since midnight
// in the server's zone (UTC+8), whatever the device's zone. While open, the countdown
// runs to the end of the run of consecutive open days that starts today; while closed
// (in red), to the start of the nearest open day ahead, the week wrapping past day 6.
//
// Boss models load asynchronously, one per catalog, placed on the pedestal of the
// catalog they were asked for and shown only while that catalog is the current one. A
// catalog without a boss row or monster list shows no model, and Challenge and Use
// ticket do nothing on it. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/ServerConfiguration.h"
#include "platform/Ref.h"
#include "tables/RangingTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/TooltipsTrigger.h"

class Animator;
class Button;
class GameObject;
class NetReader;
class RawImage;
class RenderTexture;
class Image;
class Text;
class UIModuleMerchandiseListing;
namespace DataStructure {
class AccountInfo;
}

class UISystemRanging : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "Ranging";
  static constexpr const char* kBossViewerResource = "Prefabs/Castle/RangingBossViwer";
  static constexpr float kTickInterval = 1.0f;
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kPopupLinger = 1.0f;
  static constexpr int32_t kInstructionRules = 1071;
  static constexpr int kRenderDepth = 16;
  static constexpr int kDaysPerWeek = 7;
  static constexpr int64_t kSecondsPerDay = 86400;
  // The border of a skill icon, per catalog.
  static constexpr std::array<const char*, 3> kSkillBorders = {"UI/Ranging/SkillBorder_0", "UI/Ranging/SkillBorder_1",
                                                               "UI/Ranging/SkillBorder_2"};

  using WeekDays = std::array<std::array<int32_t, 3>, 3>;

  // Where a catalog stands in the week: open today or not, and the last day of today's
  // run of open days (open) or the next open day (closed); -1 when there is none.
  struct Schedule {
    bool available = false;
    int32_t endOrNextWeekday = -1;
  };

  // One boss skill.
  class SkillEntry {
   public:
    SkillEntry(GameObject& root, UISystemRanging& owner);
    // Shows the skill of the gear kind with the catalog's border sprite.
    void Refresh(int32_t skillKind, const std::string& border);
    GameObject* root() const { return mRoot.Get(); }
    TooltipsTrigger* tooltip() const { return mTooltipsTrigger.Get(); }

   private:
    Ref<GameObject> mRoot;
    Ref<UISystemRanging> mOwner;
    Ref<Image> mBorder;
    Ref<RawImage> mIcon;
    Ref<TooltipsTrigger> mTooltipsTrigger;
  };

  // Loads the scene additively; no arguments.
  static void Show();
  static void Register();

  // ---- The calendar, as the screen computes it --------------------------------------------
  // The catalog shown first: the last catalog listing the week day, else 0.
  static int32_t FirstCatalog(const WeekDays& days, int32_t weekDay);
  static Schedule ScheduleOf(const WeekDays& days, int32_t catalog, int32_t weekDay);
  // Seconds until the schedule changes: the end of the last open day, or the start of
  // the next open day; secondsOfDay counts from midnight. Below 0 without a day.
  static int64_t CooldownSpan(const Schedule& schedule, int32_t weekDay, int64_t secondsOfDay);
  // The seconds since midnight of a server time (seconds since 1970 UTC) in the server's zone.
  static int64_t ServerSecondsOfDay(int64_t serverTime);
  // Attempts left on the day of service: 3 free and the day's recharges, less the day's
  // attempts; the stored counts of another day count for nothing. Never below 0.
  static int32_t RemainTimes(const DataStructure::AccountInfo* account, int32_t dayOfService);
  // The lowest VIP level granting the sweep, over the levels that have privilege rows;
  // -1 when none does.
  static int32_t WipingUnlockLevel();
  // The day names of the catalog, in row order, in the "ranging_availability" text.
  static std::string WeekdaysText(const std::array<int32_t, 3>& days);

  // ---- Buttons ------------------------------------------------------------------------------
  void OnButtonPrev();
  void OnButtonNext();
  void OnButtonChallenge();
  void OnButtonUseTicket();
  void OnButtonUseTicketOK();
  void OnButtonUseTicketCancel();
  void OnButtonRecharge();
  void OnButtonRechargeOK();
  void OnButtonRechargeCancel();
  void OnButtonLeaderboard();
  void OnButtonGuide();
  void OnButtonReturn();

  // ---- Read-outs ----------------------------------------------------------------------------
  int32_t curCatalog() const { return mCurCatalog; }
  bool curCatalogAvailable() const { return mCurCatalogAvalible; }
  int32_t endOrNextWeekday() const { return mEndOrNextWeekday; }
  int32_t remainTimes() const { return mRemainTimes; }
  GameObject* bossViewer() const { return mPortraitsRoot.Get(); }
  // The boss model made for the catalog; null while it loads or when it has none.
  GameObject* bossModel(int32_t catalog) const;
  const std::vector<std::unique_ptr<SkillEntry>>& skills() const { return mSkills; }
  const std::shared_ptr<RenderTexture>& renderTarget() const { return mRenderTarget; }

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void Clear() override;

 private:
  void SetUpBossViewer();
  void RefreshCatalog();
  void RefreshCooldown();
  void RefreshWeekdays();
  void RefreshBossAvatar();
  void RefreshBossSkill();
  void RefreshRemainTicket();
  void RefreshButtons();
  void OnBossModelLoaded(int32_t catalog, GameObject* model, int32_t pawnKind);
  void ClosePopup(const Ref<GameObject>& popup);
  // The first monster's hero kind of the catalog's boss chapter; 0 without one.
  int32_t BossKind() const;

  void HandleRangingRecharge(NetReader& reader);
  void HandleBattleUseTicket(NetReader& reader);

  int32_t mCurCatalog = -1;
  bool mCurCatalogAvalible = false;
  int32_t mEndOrNextWeekday = -1;
  int32_t mRemainTimes = 0;
  std::shared_ptr<RangingTable::Data> mRangingData;

  Ref<GameObject> mPortraitsRoot;
  std::array<Ref<GameObject>, 3> mPortratBG;
  std::shared_ptr<RenderTexture> mRenderTarget;
  Ref<RawImage> mViewer;
  std::array<Ref<GameObject>, 3> mModelCache;
  std::array<bool, 3> mModelRequested{};

  std::vector<std::unique_ptr<SkillEntry>> mSkills;
  Ref<GameObject> mSkillLayout;
  Ref<GameObject> mSkillTemplate;

  Ref<Text> mCaption;
  Ref<Text> mCooldown;
  Ref<Text> mWeekdays;
  Ref<Text> mRemains;
  Ref<Text> mUseTicketLockTips;
  Ref<UIModuleMerchandiseListing> mRewards;

  Ref<Button> mButtonPrev;
  Ref<Button> mButtonNext;
  Ref<Button> mButtonRecharge;
  Ref<Button> mButtonLeaderboard;
  Ref<Button> mButtonUseTicket;
  Ref<Button> mButtonChallenge;

  Ref<GameObject> mRechargePopup;
  Ref<Text> mRechargePopupText;
  Ref<Text> mRechargePopupRemain;
  Ref<GameObject> mUseTicketPopup;
  Ref<Text> mMaxDamage;
  Ref<Text> mMaxDrops;
};
