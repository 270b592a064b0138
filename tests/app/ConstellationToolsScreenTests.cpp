// The constellation layout editor in the client (developer builds): the sample designer
// folder loaded, the second constellation selected and its core socket tapped, so the
// picture shows the list with its thumbnails, the edit view with the socket's ring and
// the socket's controls.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace constellation_tools_screen_tests {

TEST(ConstellationToolsScreenTest, TheEditorWithASelectedSocketMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the designers' editors are in developer builds only";
#else
  TempFolder folder("constellation-tools-picture");
  const std::string picture = folder / "constellation-tools.png";
  const ClientRun run = RunClient("--scene ConstellationTools --designer-root '" GAME_SOURCE_DIR
                                  "/data/ServerlessTool' --size 540x960 --frames 400 "
                                  "--tap 20:ConstellationTools/Listing/ButtonLayout/ButtonLoad "
                                  "--tap 40:ConstellationTools/Listing/Scroll/Viewport/Content/Entry2 "
                                  "--tap 60:ConstellationTools/Backdrop/Root/Sockets/Socket0 "
                                  "--screenshot '" +
                                  picture + "' --when-settled ConstellationTools/Controls/RightSide/Position");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("TapPath"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "constellation_tools_socket_selected");
#endif
}

}  // namespace constellation_tools_screen_tests
