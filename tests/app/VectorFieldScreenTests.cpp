// The castle hub after the scripted login with its ambient motes: warm soft lights drift
// through the stage picture in the middle of the hub, gathering a little around the
// party, under every button.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace vector_field_screen_tests {

TEST(VectorFieldScreenTest, TheCastleStageShowsItsDriftingMotesUnderTheButtons) {
  TempFolder folder("castle-motes-picture");
  const std::string picture = folder / "castle.png";
  const ClientRun run =
      RunClient("--frames 1500 --await-network " + kLoginTap + "--screenshot '" + picture +
                    "' --when-settled Canvas/Castle/MinorSystems/LowerCanvas/Stage/Stage --after-loading",
                kScriptedLogin + " --");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_NE(run.log.find("VectorField MotesField: 1 particle systems"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("VectorFieldParticleEmitterInfo"), std::string::npos)
      << "the emitter loads cleanly: " << run.log;
  ExpectPictureMatchesGolden(picture, "castle_motes");
}

}  // namespace vector_field_screen_tests
