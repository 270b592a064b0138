#pragma once
// UISystemGuildCampaignHistory: the damage ranking of a chapter the guild has cleared
// (additive scene "GuildCampaignHistory"), the member who dealt the final blow marked.
// Opened from the selector for a cleared chapter. The last opened chapter's ranking is
// at hand; an earlier chapter's is asked for (2055) while the screen prepares, in a
// bounded wait. No records: the player is told and the screen closes on OK. Main thread
// only.

#include <cstdint>

#include "guild/GuildDamageSection.h"
#include "ui/framework/AnimatedScreen.h"

enum class GuildLeaveCause : int16_t;

class UISystemGuildCampaignHistory : public AnimatedScreen {
 public:
  static constexpr const char* kTypeName = "UISystemGuildCampaignHistory";
  static constexpr const char* kSceneName = "GuildCampaignHistory";
  static constexpr float kCloseLinger = 2.0f;

  static inline int32_t mChapter = 0;

  static void Show(int32_t chapter);
  static void Register();

  void OnButtonClose();
  const GuildDamageSection& damageSection() const { return mDamageSection; }

  UISystemGuildCampaignHistory();

 protected:
  void Init() override;
  void PostInit() override;
  Routine Preparation() override;

 private:
  void OnLeaveGuild(GuildLeaveCause cause);

  GuildDamageSection mDamageSection;
  bool mGaveUp = false;
};
