#pragma once
// The requests that read or change the account cache as they are built. They reopen
// the ServerRequest namespace of net/ServerRequest.h.

#include <cstdint>

namespace ServerRequest {

// The account record takes the step before the server confirms it.
void UpdateGuideStep(int32_t guideStep, int32_t subGuideStep);
// The id of the account cache's active team.
void TestChallengeUpload();

}  // namespace ServerRequest
