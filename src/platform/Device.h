#pragma once
// Facts about the device the client runs on. The desktop client has no handset to ask,
// so it answers from a device profile: fixed defaults, which a profile text (JSON, from
// data or a test) or a setter (tests, the command line) replaces fact by fact. The
// defaults never depend on the machine, so every run sees the same device unless told
// otherwise.
//
// The unique identifier is identity data: it is never logged. Thread-safe.
// Users: state (the device identity; the processor frequency picks the first graphics level).

#include <cstdint>
#include <string>
#include <string_view>

class Device {
 public:
  static constexpr const char* kDefaultUniqueIdentifier = "squadclient-desktop-device";
  static constexpr const char* kDefaultModel = "Desktop";
  static constexpr const char* kDefaultOperatingSystem = "Linux";
  static constexpr int32_t kDefaultProcessorFrequency = 2400;  // MHz

  struct Profile {
    std::string uniqueIdentifier = kDefaultUniqueIdentifier;
    std::string model = kDefaultModel;
    std::string operatingSystem = kDefaultOperatingSystem;
    int32_t processorFrequency = kDefaultProcessorFrequency;
  };

  // The identifier that tells this device from every other one.
  static std::string uniqueIdentifier();
  static std::string model();            // the device model's name
  static std::string operatingSystem();  // the operating system as text
  static int32_t processorFrequency();   // the processor's frequency in MHz
  static Profile profile();

  // A profile text is one JSON object whose members, all optional, are texts, but for
  // the frequency, a positive integer:
  //   {"uniqueIdentifier": "...", "model": "...", "operatingSystem": "...", "processorFrequency": 1900}
  // Each member present replaces that fact; the others keep their values. Malformed
  // JSON, a member of the wrong kind or an unknown member changes nothing: false, with
  // the reason (and the member's path) in error.
  static bool LoadProfile(std::string_view json, std::string& error);
  // The same from a file; a failure is logged with the path and changes nothing.
  static bool LoadProfileFile(const std::string& path);

  // An empty text restores the default.
  static void SetUniqueIdentifier(std::string_view id);
  // A value of 0 or below restores the default.
  static void SetProcessorFrequency(int32_t megahertz);
  // Every fact back to its default.
  static void Reset();
};
