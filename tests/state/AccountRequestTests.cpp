// Requests that read or change the account cache as they are built: their exact frames,
// and the guide step that the account record takes even when nothing can be sent.

#include <gtest/gtest.h>

#include "model/AccountInfo.h"
#include "model/TeamInstance.h"
#include "net/ServerRequest.h"
#include "state/LocalPlayer.h"
#include "state/ServerRequestAccount.h"
#include "support/RequestFixture.h"

namespace {

class AccountRequests : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    LocalPlayer::Clear();
  }
  void TearDown() override {
    LocalPlayer::Clear();
    RequestFixture::TearDown();
  }
};

TEST_F(AccountRequests, UpdateGuideStepStoresTheStepsThenSends) {
  ServerRequest::UpdateGuideStep(120, 3);
  EXPECT_EQ(NextFrameHex(), "0c0094137800000003000000");
  EXPECT_TRUE(BlockedUntil().empty());
  EXPECT_EQ(LocalPlayer::accountInfo()->mGuideStep, 120);
  EXPECT_EQ(LocalPlayer::accountInfo()->mSubGuideStep, 3);
}

TEST_F(AccountRequests, UpdateGuideStepStoresEvenWithTheConnectionClosed) {
  ServerProxyManager::DisconnectWithWorldServer();
  ServerRequest::UpdateGuideStep(7, 1);
  EXPECT_EQ(LocalPlayer::accountInfo()->mGuideStep, 7);
  EXPECT_EQ(LocalPlayer::accountInfo()->mSubGuideStep, 1);
  EXPECT_TRUE(mClient->WaitForClose());
}

// The active team is team 0 whatever the account chose, so that is the id sent.
TEST_F(AccountRequests, TestChallengeUploadSendsTheActiveTeamsId) {
  LocalPlayer::GetOrCreateTeam(3)->mMembers = {1, 0, 0, 0};
  LocalPlayer::SetActiveTeam(3);
  ServerRequest::TestChallengeUpload();
  EXPECT_EQ(NextFrameHex(), "0800a90000000000");
  EXPECT_TRUE(BlockedUntil().empty());
  EXPECT_EQ(LocalPlayer::GetTeam(0).get(), &LocalPlayer::activeTeam());
}

}  // namespace
