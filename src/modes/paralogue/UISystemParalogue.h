#pragma once
// UISystemParalogue: the side-story screen. A carousel of the paralogue catalogs (a
// catalog is unlocked once the campaign reaches its first chapter's prerequisite), the
// selected catalog's chapters as tabs with their presenters' portraits (lock icons and
// unlock texts from the campaign or the chapter before), and the selected chapter's
// story text, first-clear rewards, possible drops, the paralogue tickets and the
// challenge, sweep and ticket-purchase buttons. The first clear of a chapter is free;
// later battles and sweeps cost a ticket. Opened at a chapter (Show), else at the one
// stored in "last_paralogue_chapter_{0}". Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "tables/ParalogueTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/TicketBlock.h"

class AudioSource;
class Button;
class NetReader;
class Text;
class UIModuleBanner;
class UIModuleMerchandiseListing;
class UIModuleNewTabBar;

class UISystemParalogue : public AnimatedScreen {
 public:
  static constexpr const char* kTypeName = "UISystemParalogue";
  static constexpr const char* kSceneName = "Paralogue";
  static constexpr const char* kLastChapterKey = "last_paralogue_chapter_{0}";
  static constexpr float kCloseLinger = 2.0f;

  using Row = std::shared_ptr<ParalogueTable::Data>;

  // The catalog carousel ("Chapters").
  struct Chapter {
    Ref<UIModuleBanner> mUIModuleBanner;
    Ref<Text> mChapterTitle;
    int32_t mMaxCatalog = 1;
  };
  // The chapter tabs ("Catalog").
  struct Catalog {
    Ref<GameObject> mRoot;
    Ref<UIModuleNewTabBar> mNewTabBar;
  };
  // The selected chapter's panel ("Content").
  struct Content {
    Ref<Text> mTitle;
    Ref<Text> mDesc;
    Ref<UIModuleMerchandiseListing> mMerchants0;  // first-clear rewards
    Ref<UIModuleMerchandiseListing> mMerchants1;  // possible drops
    Ref<Button> mBtnTicketAdd;
    Ref<Text> mParalogueTicketCounts;
    Ref<Text> mStaminaConsume;
    Ref<Button> mBtnUseTicket;
    Ref<Text> mSweepingTicket;
    Ref<Button> mBtnChallenge;
    bool mUseTicketInProgress = false;

    void SetTitle(const std::string& text) const;
    void SetDesc(const std::string& text) const;
    void SetTicketCount(const std::string& text) const;
    void SetChallengeInteractable(bool on) const;
    void SetUseTicketInteractable(bool on) const;
  };

  // Opens the screen at the chapter (0 or less: the stored one).
  static void Show(int32_t chapter);
  static void Show() { Show(0); }
  static void Register();

  // The account cache's ticket refresh reply: the ticket count and the sweep button.
  void RefreshTicket();

  // ---- Rules (public for tests) ------------------------------------------------------
  // Whether the campaign has reached the catalog's first chapter's prerequisite.
  static bool IsCatalogUnlocked(int32_t catalog);
  // Whether the chapter can be challenged: a catalog's first chapter once the campaign
  // reaches its prerequisite, a later one once the one before or itself is cleared.
  static bool CanChallenge(const ParalogueTable::Data& row);
  // The tab text of the k-th chapter of its catalog ("" for none).
  static std::string TabText(const ParalogueTable::Rows& rows, size_t k);
  // The VIP level "chapter_start_vip_limit" names: the first level above the player's
  // whose sweep privilege is non-zero, or the first above it with no privilege row.
  static int32_t SweepUnlockLevel();

  // ---- Buttons (public for the template's entry points and tests) --------------------
  void OnButtonChallenge();
  void OnButtonUseTicket();
  void OnButtonTicketAdd();
  void OnButtonClose();

  // ---- State read by tests ------------------------------------------------------------
  const Row& selectedChapter() const { return mSelectedChapter; }
  bool requestRefresh() const { return mTickets.requestRefresh(); }
  bool useTicketInProgress() const { return mContent.mUseTicketInProgress; }
  static int32_t previouslyBattleChapter() { return mPreviouslyBattleChapter; }

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  void OnCatalogChange(int32_t catalog);
  void OnTabChange(int32_t chapter);
  void RebuildTabs(int32_t catalog);
  void RefreshContent();
  void HandleBattleUseTicket(NetReader& reader);
  static void StoreChapter(int32_t chapter);

  static inline int32_t mPreviouslyBattleChapter = 0;

  Row mSelectedChapter;
  TicketBlock mTickets{TicketBlock::Paralogue};
  Ref<AudioSource> mLoop;
  Chapter mChapter;
  Catalog mCatalog;
  Content mContent;
};
