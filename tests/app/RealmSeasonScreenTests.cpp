// The Realm season screens drawn by the client against the scripted server: the Realm
// run's login (data/transcripts/realm.txt: the season running, the normal passport with
// its first reward claimed, 150 season currency, 80 credit and four of the second goods
// bought), each screen opened by its developer dialog at the castle hub, its first state
// against its golden.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace realm_season_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
void ExpectFirstStateMatches(const char* kind, const char* golden) {
  TempFolder folder(std::string(kind) + "-picture");
  const std::string picture = folder / "screen.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --frames 561 --size 640x360 " + kLoginTap +
                                      "--show-dialog 400:" + kind + " --screenshot '" + picture + "' --at-frame 560",
                                  ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/realm.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, golden);
}

TEST(RealmSeasonScreenTest, PassportFirstStateMatchesItsGolden) {
  ExpectFirstStateMatches("realm-passport", "realm_passport_first_state");
}

TEST(RealmSeasonScreenTest, ShopFirstStateMatchesItsGolden) {
  ExpectFirstStateMatches("realm-shop", "realm_shop_first_state");
}
#endif

}  // namespace realm_season_screen_tests
