// The fetter list's first state, reached from the barracks' fetter button after the
// scripted login, drawn off-screen against its golden picture: the four bonds' banners and
// names, the badges of those an owned or lent hero could fill, and the hero aid button.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"
#include "support/Golden.h"
#include "support/TempFolder.h"

namespace {

TEST(FetterScreenTest, FetterListFirstStateMatchesItsGolden) {
  TempFolder folder("fetter-transcript");
  {
    // The list asks for the heroes other players lend; the server answers with the login's.
    std::ofstream out(folder / "transcript.txt");
    out << golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt")
        << "await PawnAidOtherLoad\n"
           "PawnAidOtherLoad aids=[{mPlayerID=5100 mGuildID=9 mLastTimeStamp=1766990010 mBase={mPawnAidID=7001 "
           "mPawnKind=108 mPawnID=61 mPawnRarity=3 mPawnLevel=30}}]\n";
  }
  ExpectScreenMatches("--frames 1500 --await-network --random-seed 3 " + kLoginTap +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
                          "--tap 1000:Canvas/Barracks/TeamSection/ButtonLayout/ButtonFetter",
                      "PawnFetter", "fetter_list_first_state", ScriptedServerCommand(folder / "transcript.txt"));
}

}  // namespace
