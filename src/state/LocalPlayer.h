#pragma once
// LocalPlayer: the cache of the logged-in account. The server keeps all lasting
// state; after login it pushes the account's records and later one message per
// change, which the handlers decode into the records kept here until logout.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it clears the state and subscribes its handlers on the world
// connection. Main thread only.

#include <cstdint>
#include <memory>

#include "platform/Component.h"

namespace DataStructure {
class AccountInfo;
}

class LocalPlayer : public Component {
 public:
  // Stores the player id and the server id once the world server has accepted the login.
  static void Setup(int32_t playerID, int16_t currentServerID);
  // Marks the account loaded: the end of login has arrived.
  static void SetLoaded();
  static bool loaded() { return sAccountLoaded; }
  // Empties every record of the account and installs a fresh account record; the
  // player id, the server id and the device's own values stay.
  static void Clear();

  static int32_t guid() { return sGUID; }
  static int32_t currServerID() { return sCurrentServerID; }
  // The account record; null only before the cache's object has first woken. Read it
  // through this accessor each time: Clear replaces it.
  static DataStructure::AccountInfo* accountInfo() { return sAccountInfo.get(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  static inline int32_t sGUID = 0;
  static inline int32_t sCurrentServerID = 0;
  static inline bool sAccountLoaded = false;
  static std::unique_ptr<DataStructure::AccountInfo> sAccountInfo;
};
