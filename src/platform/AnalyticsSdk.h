#pragma once
// The client side of the analytics SDK, over the native bridge (static methods of its
// class): start with the application key and a channel, logging on or off, profile
// sign-in and sign-off, events with one value or with attributes, and level start,
// finish and fail. The key is the caller's setting; like every argument it is never
// logged.

#include <map>
#include <string>

class AnalyticsSdk {
 public:
  static constexpr const char* kClassName = "org.squadclient.sdk.Analytics";

  static void Start(const std::string& appKey, const std::string& channel);
  static void SetLogEnabled(bool on);
  static void ProfileSignIn(const std::string& user);
  static void ProfileSignOff();
  static void Event(const std::string& name, const std::string& value);
  // The attributes go as one JSON object of texts, in key order.
  static void Event(const std::string& name, const std::map<std::string, std::string>& attributes);
  static void StartLevel(const std::string& level);
  static void FinishLevel(const std::string& level);
  static void FailLevel(const std::string& level);
};
