// Requests that read or change the account cache as they are built.

#include "state/ServerRequestAccount.h"

#include <cstdint>

#include "model/AccountInfo.h"
#include "model/TeamInstance.h"
#include "net/PlayerMessage.h"
#include "net/ServerRequestSend.h"
#include "state/LocalPlayer.h"

// The account record takes the step before the server confirms it, and keeps it even
// when the world connection is closed and nothing goes out.
void ServerRequest::UpdateGuideStep(int32_t guideStep, int32_t subGuideStep) {
  LocalPlayer::UpdateGuideStep(guideStep, subGuideStep);
  Request(PlayerMessage::PlayerUpdateGuideStep, Block::None, guideStep, subGuideStep);
}

// The active team's id, in 32 bits.
void ServerRequest::TestChallengeUpload() {
  Request(PlayerMessage::TestChallengeUpload, Block::None, static_cast<int32_t>(LocalPlayer::activeTeam().mID));
}
