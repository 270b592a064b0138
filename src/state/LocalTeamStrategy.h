#pragma once
// LocalTeamStrategy: the player's team strategies. For each of the player's teams and
// each of its four places, a simple strategy (a target, an ultra and a support
// option) and whether that place's strategy is in use. The server pushes the saved
// settings once (PlayerTeamStrategyLoad); the strategy screen edits copies of one
// team's options, writes them back with ApplyOption and sends the changed places with
// Sync. The cache also says which options are unlocked and how many places and
// options the VIP level allows.
//
// On the wire each section of a place is one i64 "option word": option i sits in
// byte i, counted from the least significant byte.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties the settings and subscribes its handler on the world
// connection. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Component.h"
#include "tables/SupportPolicyOption.h"
#include "tables/TargetPolicyOption.h"
#include "tables/UltraPolicyOption.h"

class NetReader;

class LocalTeamStrategy : public Component {
 public:
  // Places of a team (Defines::PlayerTeamSize).
  static constexpr int32_t kPositionCount = 4;
  static constexpr int32_t kTargetOptionCount = 3;
  static constexpr int32_t kUltraOptionCount = 1;
  static constexpr int32_t kSupportOptionCount = 1;

  // The strategy of one team place.
  class StrategyOption {
   public:
    // Every option Default, not in use.
    StrategyOption() = default;
    StrategyOption(const StrategyOption& other) = default;  // a whole copy
    StrategyOption& operator=(const StrategyOption& other) = default;

    // An option from the three words of a place; a byte that is no defined option of
    // its section reads Default and bytes past the section's options are ignored. Not
    // in use: the caller sets that.
    static StrategyOption Decode(int64_t targetWord, int64_t ultraWord, int64_t supportWord);
    int64_t EncodeTargt() const;
    int64_t EncodeUltra() const;
    int64_t EncodeSupport() const;

    // Every option is Default (whether the place is in use is not looked at).
    bool IsDefaultSettng() const;
    // Same in-use flag and the same option in every element; false for null.
    bool HasSameValue(const StrategyOption* other) const;
    // Takes every element and the in-use flag of origin; nothing for null.
    void OverwriteWith(const StrategyOption* origin);
    // Every option back to Default; the in-use flag stays.
    void Reset();

    // Only the first target option is edited by the screen; all three travel.
    std::array<TargetPolicyOption, kTargetOptionCount> mTargetOptions{};
    std::array<UltraPolicyOption, kUltraOptionCount> mUltraOptions{};
    std::array<SupportPolicyOption, kSupportOptionCount> mSupportOptions{};
    bool mInUse = false;
  };

  // The strategies of one of the player's teams.
  class TeamSetting {
   public:
    explicit TeamSetting(int32_t team) : mTeam(team) {}

    // Four default options, no place changed.
    static std::shared_ptr<TeamSetting> CreateEmpty(int32_t team);

    int32_t team() const { return mTeam; }
    // A copy of the option of a place (0-3), a default option for any other place.
    // Callers edit copies, never the stored options.
    StrategyOption GetOptionValue(int32_t pos) const;
    // Stores the option of a place and marks the place changed when it differs from
    // the stored one; a place outside 0-3 is ignored.
    void ApplyOption(int32_t pos, const StrategyOption& option);
    // Sends each changed place, in place order, and marks it unchanged.
    void Sync();
    // The given four options equal the stored ones; false for any other count (an
    // empty span stands for none at all).
    bool IsSameAs(std::span<const StrategyOption> options) const;
    // The place's strategy is in use; false outside 0-3.
    bool PositionInUse(int32_t pos) const;
    // The place has a change not yet sent; false outside 0-3.
    bool IsDirty(int32_t pos) const;

   private:
    // The load handler is the one writer of whole settings.
    friend class LocalTeamStrategy;

    // Replaces every option with the server's, no place changed.
    void Load(const std::array<StrategyOption, kPositionCount>& options);

    int32_t mTeam = 0;
    std::array<StrategyOption, kPositionCount> mOptions{};
    std::array<bool, kPositionCount> mDirty{};
  };

  // VIP levels from which a second, third and fourth place may carry a strategy.
  static constexpr std::array<int32_t, 3> ExtraPositionVipLevels{9, 11, 13};
  // From this VIP level a place may set PremiumPolicyLimit sections, else one.
  static constexpr int32_t ExtraPolicyVipLevel = 5;
  static constexpr int32_t PremiumPolicyLimit = 2;

  // The first setting of the team; when there is none an empty one is created and kept.
  // Never null; the same object until the cache's object wakes again.
  static std::shared_ptr<TeamSetting> GetSetting(int32_t team);
  static const std::vector<std::shared_ptr<TeamSetting>>& teamSettings() { return mTeamSettings; }

  // Whether the player has met the option's unlock requirement: the VIP level or the
  // campaign chapter, either one; an option without an unlock row is unlocked.
  static bool Unlocked(TargetPolicyOption option);
  static bool Unlocked(UltraPolicyOption option);
  static bool Unlocked(SupportPolicyOption option);

  // How many places of one team may have a strategy in use at once, at the player's
  // VIP level and at a given one.
  static int32_t positionLimit();
  static int32_t GetPositionLimit(int32_t vipLevel);
  static std::array<int32_t, 3> GetExtraPositionVipLevels() { return ExtraPositionVipLevels; }
  // How many of a place's three sections may hold an option other than Default.
  static int32_t policyLimit();

  // No settings.
  static void Clear() { mTeamSettings.clear(); }

  void HandlePlayerTeamStrategyLoad(NetReader& reader);

  static void Register();

 protected:
  void Awake() override;

 private:
  static bool Unlocked(int32_t section, int32_t option);

  static inline std::vector<std::shared_ptr<TeamSetting>> mTeamSettings;
};
