// The currency purchase popups drawn by the client against the scripted server, each
// reached the way a player (or, for the two no screen opens, the developer dialog)
// reaches it: the stamina and silver popups as developer dialogs after login.txt and
// shop-purchase.txt, the summon popup from the resource panel over the summon screen,
// the arena attempts' popup from the resource panel over the Arena (arena.txt,
// shop-purchase-arena.txt), the ticket popup from the side-story screen's ticket button
// (paralogue.txt, shop-purchase-ticket.txt). A purchase is sent once and the popup
// opened again shows the server's new count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace purchase_popup_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

std::string Transcript(const std::string& name) { return GAME_SOURCE_DIR "/data/transcripts/" + name + ".txt"; }

ClientRun RunPurchase(const std::string& options, const std::vector<std::string>& transcripts) {
  std::vector<std::string> paths;
  for (const std::string& name : transcripts) paths.push_back(Transcript(name));
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + options,
                   ScriptedServerCommand(paths));
}

const std::string kAdventure =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure --tap 1000:Canvas/ModeSelection/Scroll/Viewport/"
    "WorldRoot/";

// Each popup's first state, from where it is opened.
TEST(PurchasePopupScreenTest, EachPopupsFirstStateMatchesItsGolden) {
  struct Case {
    const char* golden;
    const char* screen;
    std::vector<std::string> transcripts;
    std::string taps;
  };
  const std::vector<Case> cases = {
      {"purchase_stamina", "PurchaseStaminaPopup", {"login", "shop-purchase"}, "--show-dialog 900:purchase-stamina"},
      {"purchase_silver", "PurchaseSilverPopup", {"login", "shop-purchase"}, "--show-dialog 900:purchase-silver"},
      {"purchase_summon",
       "PurchaseSummonPopup",
       {"login", "shop-purchase"},
       "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1050:Canvas/Dashboard/ResourcePanel/Summon"},
      {"purchase_arena_stamina",
       "PurchaseArenaStaminaPopup",
       {"arena", "shop-purchase-arena"},
       kAdventure + "ButtonArena/Button --tap 1150:Canvas/Dashboard/ResourcePanel/ArenaAttempt"},
      {"purchase_ticket",
       "PurchaseTicketPopup",
       {"paralogue", "shop-purchase-ticket"},
       kAdventure + "ButtonParalogue/Button --tap 1200:Canvas/Paralogue/Content/Bg/Info/ParalogueTicket/Icon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    TempFolder folder(std::string("purchase-picture-") + c.golden);
    const std::string picture = folder / "popup.png";
    const ClientRun run = RunPurchase(
        "--frames 1700 " + c.taps + " --screenshot '" + picture + "' --when-settled Canvas/" + c.screen, c.transcripts);
    ASSERT_EQ(run.exitCode, 0) << Failure(run);
    EXPECT_EQ(run.log.find("is not in this build"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
    ExpectPictureMatchesGolden(picture, c.golden);
  }
}

// The third stamina purchase of the day, the last VIP 5 allows: one 47 sent, and the
// popup opened again after the server's count says the limit is reached.
TEST(PurchasePopupScreenTest, AStaminaPurchaseIsSentOnceAndTheCountComesFromTheServer) {
  const std::string popup = "Canvas/PurchaseStaminaPopup/Window/";
  const ClientRun run =
      RunPurchase("--frames 1700 --dump-screens --show-dialog 900:purchase-stamina --tap 1050:" + popup +
                      "ButtonLayout/ButtonOK --tap '1200:PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "
                      "--show-dialog 1400:purchase-stamina",
                  {"login", "shop-purchase", "shop-purchase-stamina"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await StaminaPurchase"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: StaminaPurchase"), std::string::npos) << "one purchase: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text Window/Name \"今日體力購買次數已用完。"), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace purchase_popup_screen_tests
