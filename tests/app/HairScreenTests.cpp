// The first hero's skin viewer after the scripted login: the knight stands on its
// pedestal with its gold crest plume fallen over the helmet's side to the shoulder, the
// strand hair stepped once per frame (the fixed-step run makes the sway repeat exactly).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace hair_screen_tests {

TEST(HairScreenTest, TheKnightsPlumeInTheSkinViewerMatchesItsGolden) {
  TempFolder folder("hair-picture");
  const std::string picture = folder / "hair.png";
  const ClientRun run = RunClient("--frames 1800 --await-network --random-seed 3 " + kLoginTap +
                                      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
                                      "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
                                      "--tap 1300:Canvas/Pawn/Content/LeftButtonLayout/ButtonSkin "
                                      "--screenshot '" +
                                      picture + "' --when-settled Canvas/Pawn/SkinViewer/Window",
                                  kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("HairRenderer"), std::string::npos) << "the plume's data fits its mesh: " << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "hero-hair-skin-viewer");
}

}  // namespace hair_screen_tests
