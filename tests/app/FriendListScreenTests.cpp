// The friends window drawn by the client against the scripted server's social login
// (data/transcripts/login.txt, then social-friends.txt: five friends with gifts in every
// state, 18 gifts taken today, two players waiting, a request sent), reached as a player
// reaches it: the resource panel's bonus menu opens, and its friends button opens the
// window. Its first state matches its golden; give/take-all sends each gift request after
// the reply before it and ends with the success notice; accept-all answers each waiting
// player in turn; the recommendation tab asks once and marks the players already asked
// or already friends, and a nickname typed and searched for replaces them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace friend_list_screen_tests {

const std::string kSocial = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kFriends = GAME_SOURCE_DIR "/data/transcripts/social-friends.txt";
const std::string kToTheFriends =
    "--tap 850:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand "
    "--tap 900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/FriendList ";
const std::string kWindow = "Canvas/FriendList/Window/";

ClientRun RunFriends(const std::string& options, const std::vector<std::string>& transcripts) {
  std::vector<std::string> all = {kSocial, kFriends};
  for (const std::string& name : transcripts) all.push_back(GAME_SOURCE_DIR "/data/transcripts/" + name);
  return RunClient("--await-network --random-seed 3 --battle-seed 7 " + kLoginTap + kToTheFriends + options,
                   ScriptedServerCommand(all));
}

TEST(FriendListScreenTest, TheFriendTabFromTheResourcePanelFirstStateMatchesItsGolden) {
  TempFolder folder("friend-list-picture");
  const std::string picture = folder / "friend-list.png";
  const ClientRun run = RunFriends("--frames 1300 --size 640x360 --dump-screens --screenshot '" + picture +
                                       "' --when-settled " + kWindow + "FriendContent/Scroll/Viewport/Layout/Row5505",
                                   {});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemFriendList"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // 月影 was given a gift and has none to take; 18 were taken today.
  EXPECT_NE(last.find("Layout/Row5504/PushIcon \"贈送\" not interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Layout/Row5504/TakeIcon \"領取\" not interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Layout/Row5501/TakeIcon \"領取\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/CountFrame/Label \"今日剩餘領取次數：2/20\""), std::string::npos) << last;
  // Escaped: a zero-width space keeps each '<' from opening a tag.
  EXPECT_NE(last.find("Layout/Row5503 \"<\u200Bi>Quill<\u200B/i>\""), std::string::npos)
      << "the name as typed: " << last;
  ExpectPictureMatchesGolden(picture, "friend_list");
}

TEST(FriendListScreenTest, GiveAndTakeAllSendsEachGiftAfterTheReplyBeforeItAndEndsWithTheNotice) {
  const ClientRun run = RunFriends("--frames 1300 --dump-screens --tap 1000:" + kWindow + "CountFrame/ButtonStamina",
                                   {"social-friends-gifts.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await FriendTakeStamina friendID=5501", ": FriendTakeStamina result=0",
                                ": await FriendTakeStamina friendID=5502", ": FriendTakeStamina result=0",
                                ": await FriendPushStamina friendID=5501", ": FriendPushStamina result=0",
                                ": await FriendPushStamina friendID=5503", ": FriendPushStamina result=0",
                                ": await FriendPushStamina friendID=5505", ": FriendPushStamina result=0"}))
      << run.out;
  EXPECT_EQ(run.out.find("left unanswered: FriendPushStamina"), std::string::npos) << "one give each: " << run.out;
  EXPECT_EQ(run.out.find("left unanswered: FriendTakeStamina"), std::string::npos) << "one take each: " << run.out;
  EXPECT_NE(run.out.find("text Bg/Scroll/Viewport/Layout/Desc \"已向好友贈送體力。\""), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_EQ(last.find("Icon \"贈送\" interactable"), std::string::npos) << "nobody left to give to: " << last;
}

TEST(FriendListScreenTest, AcceptAllAnswersEachWaitingPlayerInTurn) {
  const ClientRun run = RunFriends("--frames 1400 --dump-screens --tap 1000:" + kWindow +
                                       "ClassFilter/Wait --tap 1100:" + kWindow + "ButtonLayout/ButtonAcceptAll",
                                   {"social-friends-waiting.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await FriendAccept player=5506", ": FriendAccept result=0",
                                ": await FriendAccept player=5507", ": FriendAccept result=0"}))
      << run.out;
  EXPECT_EQ(run.out.find("left unanswered: FriendAccept"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_EQ(last.find("Layout/Row5506"), std::string::npos) << "nobody waits any more: " << last;
  EXPECT_EQ(last.find("Layout/Row5507"), std::string::npos) << "nobody waits any more: " << last;
}

TEST(FriendListScreenTest, TheRecommendationTabAsksOnceAndMarksPlayersAlreadyAskedOrFriends) {
  const ClientRun run = RunFriends("--frames 1300 --dump-screens --tap 1000:" + kWindow + "ClassFilter/Recommend",
                                   {"social-friends-find.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await FriendRecommand"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: FriendRecommand"), std::string::npos) << "asked once: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  const std::string rows = "Window/SearchContent/Scroll/Viewport/Layout/";
  EXPECT_NE(last.find(rows + "Row5200/IconDel \"新增\" interactable"), std::string::npos) << last;
  // 林小雨 is a friend and {0} Nib { was asked: no button on their rows.
  EXPECT_EQ(last.find(rows + "Row5501/IconDel"), std::string::npos) << last;
  EXPECT_EQ(last.find(rows + "Row5508/IconDel"), std::string::npos) << last;
  EXPECT_NE(last.find(rows + "Row5508 \"{0} Nib {\""), std::string::npos) << "the name reads as typed: " << last;
}

TEST(FriendListScreenTest, ATypedSearchSendsTheNicknameAndItsResultStandsInForTheRecommendations) {
  const ClientRun run =
      RunFriends("--frames 1400 --dump-screens --tap 1000:" + kWindow + "ClassFilter/Recommend --type 1100:" + kWindow +
                     "SearchContent/SearchObject/searchName=風間 --tap 1150:" + kWindow +
                     "SearchContent/SearchObject/buttonSearch",
                 {"social-friends-find.txt", "social-friends-search.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await FriendSearch nickname=\"風間\""), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  const std::string rows = "Window/SearchContent/Scroll/Viewport/Layout/";
  EXPECT_NE(last.find(rows + "Row5506/IconDel \"新增\" interactable"), std::string::npos) << last;
  EXPECT_EQ(last.find(rows + "Row5200"), std::string::npos) << "the recommendations give way: " << last;
}

}  // namespace friend_list_screen_tests
