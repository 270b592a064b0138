// The feature-unlock check of the account cache: whether a feature is open for the
// account, by the unlock rows, and the text that tells the player what is missing.

#include <optional>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "state/LocalPlayer.h"

namespace {

// The account's value that a condition compares with its requirement; none for a
// condition that names no account value. Before the account record exists every value
// is 0, as in an empty record.
std::optional<int32_t> AccountValue(int32_t condition) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  switch (static_cast<UnlockCondition>(condition)) {
    case UnlockCondition::AccountLevel:
      return account ? account->mLevel : 0;
    case UnlockCondition::CampaignChapter:
      return account ? account->mCurrentChapter : 0;
    case UnlockCondition::DailyLoginClaimCount:
      return account ? account->mDailyLoginClaimCount : 0;
  }
  return std::nullopt;
}

// The localised name of the feature, from "feature_unlock_" and its value name.
std::string FeatureText(UnlockableFeature feature) {
  return Localization::Get("feature_unlock_" + UnlockableFeatureName(feature));
}

}  // namespace

bool LocalPlayer::FeatureCheck(UnlockableFeature feature, int32_t parameter) {
  return FeatureCheck(UnlockableFeatureTable::Get(feature, parameter).get());
}

bool LocalPlayer::FeatureCheck(const UnlockableFeatureTable::Data* row) {
  if (!row) return true;
  const std::optional<int32_t> value = AccountValue(static_cast<int32_t>(row->mCondition));
  return !value || *value >= row->mRequirement;
}

bool LocalPlayer::FeatureCheckValue(int32_t condition, int32_t value) {
  if (condition == 0) return true;
  const std::optional<int32_t> held = AccountValue(condition);
  return held && *held >= value;
}

std::optional<std::string> LocalPlayer::FeatureCheckDesc(UnlockableFeature feature, int32_t parameter) {
  const auto row = UnlockableFeatureTable::Get(feature, parameter);
  if (!row || FeatureCheck(row.get())) return std::nullopt;
  const int32_t requirement = row->mRequirement;
  switch (row->mCondition) {
    case UnlockCondition::CampaignChapter:
      // Chapter ids are catalogue x 1000 + index.
      return TextFormat::Format(Localization::Get("account_levelup_campaignchapter"), requirement / 1000, "-",
                                requirement % 1000, FeatureText(feature));
    case UnlockCondition::AccountLevel:
      return TextFormat::Format(Localization::Get("account_levelup_accountlevel"), requirement, FeatureText(feature));
    default:
      return std::nullopt;
  }
}
