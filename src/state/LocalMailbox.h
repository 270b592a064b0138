#pragma once
// LocalMailbox: the player's mails, in arrival order and indexed by id (each id held
// once). Loads only add; status changes, removals and collect-alls follow the server.
// It tracks when the mailbox was last loaded and when the server last announced new
// mail, so that the mailbox screen knows when to reload.
//
// The screens live above this library: they install a MailboxScreens listener, held
// weakly, which shows the rewards of a collect-all. Every handler reads its whole body
// before it changes anything. State is process-wide and static; the component comes
// with the scenes, empties everything when its object wakes and at logout, and
// subscribes its handlers. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/MailInstance.h"
#include "platform/Component.h"
#include "tables/MerchInfo.h"

class NetReader;

// What the mailbox cache asks of the screens. Every call defaults to nothing.
class MailboxScreens {
 public:
  virtual ~MailboxScreens() = default;
  // The loot collector with a localised title and the rewards, also when there are none.
  virtual void ShowLootCollector(const std::string& /*title*/, const std::vector<MerchInfo>& /*rewards*/) {}
};

class LocalMailbox : public Component {
 public:
  using MailPtr = std::shared_ptr<const DataStructure::MailInstance>;

  static const std::vector<MailPtr>& mails() { return mMails; }
  static int64_t lastUpdateTime() { return mLastUpdateTime; }
  static void lastUpdateTime(int64_t value) { mLastUpdateTime = value; }
  static int64_t lastLoadTime() { return mLastLoadTime; }
  static int64_t lastNotifyReloadTime() { return mLastNotifyReloadTime; }
  // A reload announcement came after the last load. Told by the order the two arrived
  // in, not by their times: an announcement in the same second as a load still counts.
  static bool NeedReload() { return mNotifiedSinceLoad; }
  static MailPtr GetMail(int32_t id);
  // Some mail is not read yet.
  static bool HasUnread();
  // The highest id held; 0 for none.
  static int32_t GetMaxMailID();
  // Ignored when the id is held.
  static void AddMail(const DataStructure::MailInstance& mail);
  static void RemoveMail(int32_t id);
  static void SaveUpdateTime();

  static void SetScreens(std::weak_ptr<MailboxScreens> screens) { mScreens = std::move(screens); }
  // A listener is installed and alive.
  static bool HasScreens() { return !mScreens.expired(); }

  static void Clear();

  void HandleMailLoad(NetReader& reader);
  void HandleMailAdd(NetReader& reader);
  void HandleMailUpdate(NetReader& reader);
  void HandleMailRemove(NetReader& reader);
  void HandleMailReadAll(NetReader& reader);
  void HandleMailAcceptAll(NetReader& reader);
  void HandleMailRemoveAll(NetReader& reader);
  void HandleForceMailboxReload(NetReader& reader);
  void HandleNotifyMailboxReload(NetReader& reader);
  void OnLogout() { Clear(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  static void SetStatus(int32_t id, int16_t status);

  // Written only by the handlers above, AddMail, RemoveMail, the time setters and Clear.
  static inline std::vector<MailPtr> mMails;
  static inline std::map<int32_t, std::shared_ptr<DataStructure::MailInstance>> mMailMap;
  static inline int64_t mLastUpdateTime = 0;
  static inline int64_t mLastLoadTime = 0;
  static inline int64_t mLastNotifyReloadTime = 0;
  static inline bool mNotifiedSinceLoad = false;
  static inline std::weak_ptr<MailboxScreens> mScreens;
};
