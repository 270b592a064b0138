#pragma once
// DouYinHelper: the short-video platform's channel packs a guest flag into the user
// name of its aggregator logins ("name@@@True"). ProcessUserInfo takes it out: the
// name keeps its first part and the flag, when it reads as a boolean, is remembered.
// Static; main thread only.

#include <string>

#include "platform/AggregatorSdk.h"

class DouYinHelper {
 public:
  static constexpr const char* kSeparator = "@@@";

  static bool IsGuest() { return isGuest; }
  // Splits the user name on the separator (empty parts dropped); with two parts or
  // more the name becomes the first and a "True" or "False" second part (any case)
  // sets the guest flag; an unreadable one leaves it as it was.
  static void ProcessUserInfo(AggregatorSdk::User& user);
  // The flag back to false, as a new process has it.
  static void Reset() { isGuest = false; }

 private:
  static inline bool isGuest = false;
};
