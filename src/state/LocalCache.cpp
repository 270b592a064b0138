/*
 * Holds one counter both in a static and in the device preferences: the setter updates the two
 * together, and Init refills the static from the stored value.
 */
#include "state/LocalCache.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/Preferences.h"
#include "state/LocalSettings.h"

Ref<LocalCache> LocalCache::mInstance;

namespace {
constexpr std::string_view kNewCommonTalentBookKey = "NewCommonTalentBook";
}  // namespace

std::string LocalCache::GetPrefString(std::string_view key) { return LocalSettings::GetPrefString(key); }

void LocalCache::newCommonTalentBook(int32_t count) {
  mNewCommonTalentBook = count;
  Preferences::SetInt(GetPrefString(kNewCommonTalentBookKey), count);
}

void LocalCache::Init() {
  // A stored -3 becomes 0.
  mNewCommonTalentBook = std::max(0, Preferences::GetInt(GetPrefString(kNewCommonTalentBookKey), 0));
}

void LocalCache::Start() { mInstance = this; }

void LocalCache::OnDestroy() {
  // Another host may have started meanwhile, and its reference must outlast this one's
  // destruction.
  if (mInstance.Get() == this) mInstance = nullptr;
}

void LocalCache::Register() { ComponentRegistry::Register<LocalCache>("LocalCache"); }
