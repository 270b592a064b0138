// The star-stone screen drawn by the real client against the scripted server: the hero
// detail screen's star-stone button over a hero of origin rarity 3 at level 45 wearing a
// core and two common stones of its faction, with two more stones in the inventory.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "ClientRunSupport.h"

namespace {

// The login's transcript with hero 11 made a kind-109 hero (origin rarity 3, faction 3)
// at level 45, three of its six sockets open, wearing stones 701 to 703, and the star
// stones' first-time guide already seen (it would cover the panel).
std::string StarStoneTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"{mID=11 mKind=101 mRarity=3 mLevel=20 mExperience=150 mAwakeningTier=1}",
                                            "{mID=11 mKind=109 mRarity=5 mLevel=45}"},
        {"{mID=23 mKind=60011}]",
         "{mID=23 mKind=60011}, {mID=701 mKind=70300 mQuality=4}, {mID=702 mKind=70301 mQuality=3}, "
         "{mID=703 mKind=70303 mQuality=6}, {mID=704 mKind=70102 mQuality=2}, {mID=705 mKind=70302 mQuality=1}]"},
        {"CompendiumLoad ", "GuideClearLoad records=[{type=1029 time=1766990000}]\nCompendiumLoad "},
        {"{mID=1 mPawnID=11 mGears=[21, 22]}",
         "{mID=1 mPawnID=11 mGears=[21, 22, 701, 702, 703] mGearPlaces=[0, 0, 0, 1, 2]}"}}) {
    const size_t at = transcript.find(from);
    if (at == std::string::npos) return "";
    transcript.replace(at, from.size(), to);
  }
  return transcript;
}

}  // namespace

TEST(StarStoneScreenTest, StarStoneConstellationFirstStateMatchesItsGolden) {
  const std::string transcript = StarStoneTranscript();
  ASSERT_FALSE(transcript.empty()) << "the login transcript no longer holds hero 12, its gear or its loadout";
  TempFolder folder("star-stone-transcript");
  {
    std::ofstream out(folder / "transcript.txt");
    out << transcript;
  }
  ExpectScreenMatches("--frames 1500 --await-network --random-seed 3 " + kLoginTap +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
                          "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
                          "--tap 1400:Canvas/Pawn/Content/Attributes/GearPanel/ButtonStarStone",
                      "PawnStarStone", "star_stone_first_state",
                      std::string("'") + SCRIPTED_SERVER_PATH + "' '" + (folder / "transcript.txt") +
                          "' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --");
}
