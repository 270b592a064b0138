#pragma once
// LocalCache: small per-account counters kept on the device between sessions. Today
// one: how many common talent books the player gained and has not yet been told about,
// stored under the per-account "NewCommonTalentBook" (the key shape of LocalSettings).
//
// State is process-wide and static; the component comes with the scenes. Init reads the
// logged-in account's counter once the login has finished; every change is written at
// once. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

class LocalCache : public Component {
 public:
  // The started host; null before it starts and once it is destroyed.
  static Ref<LocalCache> mInstance;

  // The per-account key of a base key, as LocalSettings::GetPrefString.
  static std::string GetPrefString(std::string_view key);

  static int32_t newCommonTalentBook() { return mNewCommonTalentBook; }
  static void newCommonTalentBook(int32_t count);

  // Reads the account's stored counter (0 when absent; a stored value that is not a
  // count reads as 0) without writing it back.
  static void Init();

  // The counter back to 0 without writing; for tests.
  static void Reset() { mNewCommonTalentBook = 0; }

  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static inline int32_t mNewCommonTalentBook = 0;
};
