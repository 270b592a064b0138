/*
 * Caches strategy settings per team, converts their options to and from packed 64-bit words, and
 * answers unlock and limit questions from the VIP level and campaign chapter. The load handler
 * decodes server words into settings. Edits go the other way: ApplyOption stores a changed place
 * and flags it, then Sync passes the flagged places to the server request. Settings are shared
 * objects, so a screen that holds one sees both edits and loads.
 */
#include "state/LocalTeamStrategy.h"

#include "core/Defines.h"
#include "model/AccountInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "state/ServerRequestTeamStrategy.h"
#include "tables/TeamStrategyOptionUnlockTable.h"

// The header states the place count as its own literal. The build stops here if it drifts from the
// shared team size, because the option arrays and the load record are sized by it.
static_assert(LocalTeamStrategy::kPositionCount == Defines::PlayerTeamSize);

namespace {

bool ValidPosition(int32_t pos) { return pos >= 0 && pos < LocalTeamStrategy::kPositionCount; }

// Byte i of an option word, 0-255.
int32_t OptionByte(int64_t word, int32_t i) {
  // The unsigned cast makes the shift bring in zeros even when the top bit of the word is set.
  // Word 0x030201 with i = 1 shifts to 0x0302 and masks to 2. i must stay within 0-7, as shifting
  // by 64 bits or more is undefined.
  return static_cast<int32_t>((static_cast<uint64_t>(word) >> (8 * i)) & 0xFF);
}

// The option of a byte; Default for a value that is not one of the section's options.
template <class Option>
Option DecodeOption(int32_t value, Option last) {
  // Only the upper bound is tested, since a value from OptionByte cannot be negative. This relies
  // on options numbered without gaps from 0 to last; an option added behind last reads as Default
  // until the calls in Decode name it.
  return value <= static_cast<int32_t>(last) ? static_cast<Option>(value) : Option::Default;
}

template <class Option, std::size_t N>
int64_t EncodeOptions(const std::array<Option, N>& options) {
  int64_t word = 0;
  // Mirrors OptionByte: options 2, 0, 1 give 2 + 0 * 256 + 1 * 65536 = 65538. Adding works like
  // or-ing only while each option value fits in a byte; a larger one would spill into the next
  // option.
  for (std::size_t i = 0; i < N; ++i) word += static_cast<int64_t>(options[i]) << (8 * i);
  return word;
}

template <class Option, std::size_t N>
bool AllDefault(const std::array<Option, N>& options) {
  for (const Option option : options)
    if (option != Option::Default) return false;
  return true;
}

}  // namespace

// ---- StrategyOption ---------------------------------------------------------------------

LocalTeamStrategy::StrategyOption LocalTeamStrategy::StrategyOption::Decode(int64_t targetWord, int64_t ultraWord,
                                                                            int64_t supportWord) {
  StrategyOption option;
  for (int32_t i = 0; i < kTargetOptionCount; ++i)
    option.mTargetOptions[i] = DecodeOption(OptionByte(targetWord, i), TargetPolicyOption::Sage);
  for (int32_t i = 0; i < kUltraOptionCount; ++i)
    option.mUltraOptions[i] = DecodeOption(OptionByte(ultraWord, i), UltraPolicyOption::SelfHighHP);
  for (int32_t i = 0; i < kSupportOptionCount; ++i)
    option.mSupportOptions[i] = DecodeOption(OptionByte(supportWord, i), SupportPolicyOption::Sage);
  return option;
}

int64_t LocalTeamStrategy::StrategyOption::EncodeTargt() const { return EncodeOptions(mTargetOptions); }
int64_t LocalTeamStrategy::StrategyOption::EncodeUltra() const { return EncodeOptions(mUltraOptions); }
int64_t LocalTeamStrategy::StrategyOption::EncodeSupport() const { return EncodeOptions(mSupportOptions); }

bool LocalTeamStrategy::StrategyOption::IsDefaultSettng() const {
  return AllDefault(mTargetOptions) && AllDefault(mUltraOptions) && AllDefault(mSupportOptions);
}

bool LocalTeamStrategy::StrategyOption::HasSameValue(const StrategyOption* other) const {
  // The in-use flag takes part so that ApplyOption treats switching a place on or off as a change,
  // even when its options stay the same.
  if (!other || other->mInUse != mInUse) return false;
  return mTargetOptions == other->mTargetOptions && mUltraOptions == other->mUltraOptions &&
         mSupportOptions == other->mSupportOptions;
}

void LocalTeamStrategy::StrategyOption::OverwriteWith(const StrategyOption* origin) {
  if (origin) *this = *origin;
}

void LocalTeamStrategy::StrategyOption::Reset() {
  mTargetOptions.fill(TargetPolicyOption::Default);
  mUltraOptions.fill(UltraPolicyOption::Default);
  mSupportOptions.fill(SupportPolicyOption::Default);
}

// ---- TeamSetting ------------------------------------------------------------------------

std::shared_ptr<LocalTeamStrategy::TeamSetting> LocalTeamStrategy::TeamSetting::CreateEmpty(int32_t team) {
  return std::make_shared<TeamSetting>(team);
}

LocalTeamStrategy::StrategyOption LocalTeamStrategy::TeamSetting::GetOptionValue(int32_t pos) const {
  return ValidPosition(pos) ? mOptions[pos] : StrategyOption();
}

void LocalTeamStrategy::TeamSetting::ApplyOption(int32_t pos, const StrategyOption& option) {
  if (!ValidPosition(pos)) return;
  // An equal option returns before the flag is touched, so writing back an unedited place causes
  // no request. The comparison is with the stored option, not with what the server last had: going
  // from A to B and back to A before Sync leaves the place flagged.
  if (mOptions[pos].HasSameValue(&option)) return;
  mOptions[pos].OverwriteWith(&option);
  mDirty[pos] = true;
}

void LocalTeamStrategy::TeamSetting::Sync() {
  for (int32_t pos = 0; pos < kPositionCount; ++pos) {
    if (!mDirty[pos]) continue;
    // One request goes out per flagged place. The flag drops right after the call, without waiting
    // for an answer, so a second Sync with no edit in between sends nothing.
    ServerRequest::PlayerUpdateTeamMemberStrategy(mTeam, static_cast<int16_t>(pos), mOptions[pos]);
    mDirty[pos] = false;
  }
}

bool LocalTeamStrategy::TeamSetting::IsSameAs(std::span<const StrategyOption> options) const {
  // Has to precede the loop, which indexes the span by the stored places.
  if (options.size() != mOptions.size()) return false;
  for (std::size_t pos = 0; pos < mOptions.size(); ++pos)
    if (!mOptions[pos].HasSameValue(&options[pos])) return false;
  return true;
}

bool LocalTeamStrategy::TeamSetting::PositionInUse(int32_t pos) const {
  return ValidPosition(pos) && mOptions[pos].mInUse;
}

bool LocalTeamStrategy::TeamSetting::IsDirty(int32_t pos) const { return ValidPosition(pos) && mDirty[pos]; }

void LocalTeamStrategy::TeamSetting::Load(const std::array<StrategyOption, kPositionCount>& options) {
  mOptions = options;
  // Edits not yet passed on by Sync are discarded together with their flags, because the options
  // they marked have just been overwritten.
  mDirty.fill(false);
}

// ---- The cache --------------------------------------------------------------------------

std::shared_ptr<LocalTeamStrategy::TeamSetting> LocalTeamStrategy::GetSetting(int32_t team) {
  for (const auto& setting : mTeamSettings)
    if (setting->team() == team) return setting;
  // A miss grows the list, so merely asking for a team adds an entry to teamSettings() and may
  // invalidate iterators into it. Do not call this while looping over that list.
  mTeamSettings.push_back(TeamSetting::CreateEmpty(team));
  return mTeamSettings.back();
}

bool LocalTeamStrategy::Unlocked(int32_t section, int32_t option) {
  const auto row = TeamStrategyOptionUnlockTable::GetUnlockData(section, option);
  if (!row) return true;
  // A requirement of 0 or less counts as not set. With VIP 5 and chapter 10 required, a player at
  // VIP 3 and chapter 12 passes by the chapter, while VIP 3 and chapter 8 fails both.
  const int32_t vip = row->mRequireVIPlevel;
  const int32_t chapter = row->mRequireCampaignChapter;
  if (vip > 0 && LocalVip::Level() >= vip) return true;
  // The account record exists once the account cache's object has woken; before that
  // no chapter has been reached.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int32_t reached = account ? account->mCurrentChapter : 0;
  if (chapter > 0 && reached >= chapter) return true;
  // Reached only when no set requirement was met, so it is true just for a row that sets neither.
  return vip <= 0 && chapter <= 0;
}

// The enum type selects the table section, which is needed because option numbers overlap between
// the sections.
bool LocalTeamStrategy::Unlocked(TargetPolicyOption option) {
  return Unlocked(TeamStrategyOptionUnlockTable::kTargetSection, static_cast<int32_t>(option));
}

bool LocalTeamStrategy::Unlocked(UltraPolicyOption option) {
  return Unlocked(TeamStrategyOptionUnlockTable::kUltraSection, static_cast<int32_t>(option));
}

bool LocalTeamStrategy::Unlocked(SupportPolicyOption option) {
  return Unlocked(TeamStrategyOptionUnlockTable::kSupportSection, static_cast<int32_t>(option));
}

int32_t LocalTeamStrategy::positionLimit() { return GetPositionLimit(LocalVip::Level()); }

// The last threshold met decides, so ExtraPositionVipLevels must stay in ascending order. Level 8
// gives 1 place, 9 and 10 give 2, 11 and 12 give 3, 13 and above give 4.
int32_t LocalTeamStrategy::GetPositionLimit(int32_t vipLevel) {
  int32_t limit = 1;
  for (std::size_t i = 0; i < ExtraPositionVipLevels.size(); ++i)
    if (vipLevel >= ExtraPositionVipLevels[i]) limit = static_cast<int32_t>(i) + 2;
  return limit;
}

int32_t LocalTeamStrategy::policyLimit() { return LocalVip::Level() < ExtraPolicyVipLevel ? 1 : PremiumPolicyLimit; }

// Each record groups its words by section: the four target words, the four ultra
// words, the four support words, then the four in-use values. The whole body is read
// before anything is stored, so a short message changes nothing. A record of a team
// that already has a setting (one the screens asked for before the load arrived)
// refills that setting, so that the object they hold shows the saved strategies.
void LocalTeamStrategy::HandlePlayerTeamStrategyLoad(NetReader& reader) {
  struct Record {
    int32_t team = 0;
    std::array<StrategyOption, kPositionCount> options;
  };
  // i32 team, three words and one in-use value per place.
  constexpr std::size_t kRecordBytes = 4 + kPositionCount * (3 * 8 + 2);
  // A record takes 4 + 4 * (24 + 2) = 108 bytes. The count goes through CheckCount with that size
  // before the vector is sized from it.
  std::vector<Record> records(WireRecord::CheckCount(reader, reader.ReadI16(), kRecordBytes));
  for (Record& record : records) {
    record.team = reader.ReadI32();
    std::array<int64_t, kPositionCount> target{}, ultra{}, support{};
    for (int64_t& word : target) word = reader.ReadI64();
    for (int64_t& word : ultra) word = reader.ReadI64();
    for (int64_t& word : support) word = reader.ReadI64();
    for (int32_t pos = 0; pos < kPositionCount; ++pos) {
      // Place pos is put together from the word at index pos of each group. Decode returns a whole
      // option with the flag off, so the in-use value must be set after this assignment or it
      // would be lost.
      record.options[pos] = StrategyOption::Decode(target[pos], ultra[pos], support[pos]);
      record.options[pos].mInUse = reader.ReadI16() > 0;
    }
  }

  // Teams the message does not name keep their settings. If a team appears twice, the later record
  // wins, as both fill the same setting.
  for (const Record& record : records) {
    std::shared_ptr<TeamSetting> setting;
    for (const auto& held : mTeamSettings)
      if (held->team() == record.team) {
        setting = held;
        break;
      }
    if (!setting) {
      setting = TeamSetting::CreateEmpty(record.team);
      mTeamSettings.push_back(setting);
    }
    setting->Load(record.options);
  }
}

void LocalTeamStrategy::Awake() {
  // A setting someone still holds stays alive after this but is no longer listed, so later loads
  // do not reach it; fetch it again through GetSetting.
  Clear();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PlayerTeamStrategyLoad, this,
                                                   &LocalTeamStrategy::HandlePlayerTeamStrategyLoad);
}

void LocalTeamStrategy::Register() { ComponentRegistry::Register<LocalTeamStrategy>("LocalTeamStrategy"); }
