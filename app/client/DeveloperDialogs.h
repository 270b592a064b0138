#pragma once
// DeveloperDialogs: opens a shared dialog that no screen opens yet (the text input, the
// option picker), or the alert banner on a sample notice (the castle opens it under its
// loading screen until the hub is built), at a given frame, so that developer runs and
// the screenshot script can look at them (--show-dialog N:KIND). Built into developer builds only: the option does
// not exist in a release build. The object is kept across scene loads; each dialog
// opens once, in the frame asked for or the first one after it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

class DeveloperDialogs : public Component {
 public:
  struct Request {
    int64_t frame = 0;
    std::string kind;  // "banner", "input", "picker" (a slim grid of ten) or "picker-scroll"
  };

  // Reads "N:KIND"; false for a malformed value or an unknown kind.
  static bool ParseRequest(const std::string& value, Request& out);
  static DeveloperDialogs* Create(std::vector<Request> requests);

 protected:
  void LateUpdate() override;

 private:
  static void Open(const std::string& kind);

  std::vector<Request> mRequests;
};
