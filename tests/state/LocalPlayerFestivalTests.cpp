// The account cache's festival event: the season record and bundle records, a change
// of season asking for the new one and closing the open screens half a second of scaled
// time later, and the screen redraws and refusals of the other festival messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OfferFixture.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/FestivalBundleInfo.h"
#include "model/FestivalEventInfo.h"
#include "platform/Time.h"

namespace {

constexpr uint16_t kPlayerFestivalLoad = 1151, kDailyLogin = 1153, kQuestReward = 1154, kPoints = 1155,
                   kBundleUpdate = 1157, kBundleReward = 1158, kPlayerFestivalUpdate = 1162;

// FestivalEventInfo, then an i16 count of bundle records (bundle id, count, state).
TestFrame PlayerFestivalLoad(int32_t season, int64_t start, int64_t end,
                             const std::vector<std::array<int32_t, 3>>& bundles) {
  TestFrame f(kPlayerFestivalLoad);
  f.I32(season).I64(start).I64(end).I32(7).I32(2).I32(30).I32(90).I64(0);
  f.I16(static_cast<int16_t>(bundles.size()));
  for (const auto& b : bundles) f.I32(b[0]).I32(b[1]).I32(b[2]);
  return f;
}

class FestivalTest : public OfferFixture {
 protected:
  void SetUp() override {
    OfferFixture::SetUp();
    OfferLinks::events.Close = [this] { mTold.push_back("events closed"); };
    OfferLinks::festival.Close = [this] { mTold.push_back("festival closed"); };
    OfferLinks::festival.RefreshEntry = [this](int32_t tab, int32_t index) {
      mTold.push_back("entry " + std::to_string(tab) + " " + std::to_string(index));
    };
    OfferLinks::festival.RefreshPoint = [this] { mTold.push_back("points"); };
  }
  void TearDown() override {
    TimerEvents::Clear();
    Time::SetTimeScale(1.0f);
    Localization::Load("");
    OfferFixture::TearDown();
  }
  // Lets the redraws of earlier messages run and forgets them.
  void Settle() {
    Step(30);
    mTold.clear();
  }
  // Frames of 1/30 s until something is told; the count of frames stepped.
  int FramesUntilTold(int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      if (!mTold.empty()) return frame;
    }
    return -1;
  }
  static std::vector<int32_t> Bundles() {
    std::vector<int32_t> held;
    for (const auto& b : LocalPlayer::festivalRecord()) held.push_back(b.mBundle * 100 + b.mCount * 10 + b.mState);
    return held;
  }
  std::vector<std::string> mTold;
};

// A new season is asked for at once; the events and festival screens close 0.5 s of
// scaled time later, so a slower game takes more frames.
TEST_F(FestivalTest, SeasonChangeAsksForTheNewSeasonAndClosesTheScreensHalfASecondLater) {
  Deliver(PlayerFestivalLoad(3, 100, 900, {}));
  Settle();
  Deliver(TestFrame(kPlayerFestivalUpdate).I32(4));
  EXPECT_EQ(SentUntilQuiet(), (std::vector<std::string>{"08007f0404000000"}));
  EXPECT_EQ(BlockedUntil(), (std::vector<PlayerMessage>{PlayerMessage::FestivalEventLoad}));
  EXPECT_EQ(LocalPlayer::festivalEvent()->mSeasonID, 3) << "the season stays until the reply";
  EXPECT_EQ(FramesUntilTold(), 15);  // 15 frames of 1/30 s
  EXPECT_EQ(mTold, (std::vector<std::string>{"events closed", "festival closed"}));

  // Season 0 ends the season; the record's other fields stay. At half speed the close
  // takes twice the frames.
  mTold.clear();
  Time::SetTimeScale(0.5f);
  Deliver(TestFrame(kPlayerFestivalUpdate).I32(0));
  EXPECT_EQ(FramesUntilTold(), 30);
  const auto& record = *LocalPlayer::festivalEvent();
  EXPECT_EQ(record.mSeasonID, 0);
  EXPECT_EQ(record.mStartTimeStamp, 0);
  EXPECT_EQ(record.mEndedTimeStamp, 0);
  EXPECT_EQ(record.mPoint[1], 90);
}

// A screen closed before the delay ends is not told; a screen closed when the message
// arrives gets nothing scheduled; the same season only moves its window.
TEST_F(FestivalTest, OnlyScreensOpenWhenTheMessageArrivesAndStillOpenLaterAreTold) {
  Deliver(PlayerFestivalLoad(3, 100, 900, {}));
  Settle();
  Deliver(TestFrame(kPlayerFestivalUpdate).I32(3).I64(200).I64(1200));
  EXPECT_EQ(LocalPlayer::festivalEvent()->mStartTimeStamp, 200);
  EXPECT_EQ(LocalPlayer::festivalEvent()->mEndedTimeStamp, 1200);
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(FramesUntilTold(30), -1);

  Deliver(TestFrame(kPlayerFestivalUpdate).I32(5));
  OfferLinks::events.Close = nullptr;  // the events screen closes meanwhile
  const auto festivalClose = OfferLinks::festival.Close;
  OfferLinks::festival.Close = nullptr;
  Step(5);
  OfferLinks::festival.Close = festivalClose;  // reopened before the delay ends
  EXPECT_EQ(FramesUntilTold(), 10) << "the step reaches the screen open when it runs";
  EXPECT_EQ(mTold, (std::vector<std::string>{"festival closed"}));

  mTold.clear();
  OfferLinks::events.Close = nullptr;
  OfferLinks::festival = {};
  Deliver(TestFrame(kPlayerFestivalUpdate).I32(6));
  OfferLinks::festival.Close = festivalClose;
  EXPECT_EQ(FramesUntilTold(30), -1) << "nothing was open when it arrived";
}

// Each load replaces the bundle records: a new season never keeps the last one's.
TEST_F(FestivalTest, BundleRecordsAreReplacedByEachLoadAndUpdatedByBundleId) {
  Deliver(PlayerFestivalLoad(3, 100, 900, {{1, 0, 1}, {2, 1, 2}}));
  Deliver(PlayerFestivalLoad(4, 1000, 1900, {{2, 0, 0}, {5, 0, 1}}));
  EXPECT_EQ(Bundles(), (std::vector<int32_t>{200, 501}));
  EXPECT_EQ(LocalPlayer::festivalEvent()->mSeasonID, 4);
  Deliver(TestFrame(kBundleUpdate).I32(2).I32(1).I32(2));
  Deliver(TestFrame(kBundleUpdate).I32(7).I32(1).I32(1));
  EXPECT_EQ(Bundles(), (std::vector<int32_t>{212, 501, 711}));
  EXPECT_EQ(FramesUntilTold(), 15);
  EXPECT_EQ(mTold, (std::vector<std::string>{"entry 3 0", "entry 3 0", "entry 3 0", "entry 3 0"}));

  // A load promising a bundle it does not carry stores nothing of itself.
  TestFrame cut(kPlayerFestivalLoad);
  cut.I32(9).I64(0).I64(0).I32(0).I32(0).I32(0).I32(0).I64(0).I16(1).I32(8);
  EXPECT_TRUE(Rejects(*mHost, &LocalPlayer::HandleFestivalEventLoad, cut));
  EXPECT_EQ(LocalPlayer::festivalEvent()->mSeasonID, 4);
  EXPECT_EQ(Bundles(), (std::vector<int32_t>{212, 501, 711}));
}

TEST_F(FestivalTest, ProgressMessagesStoreTheirValuesAndRedrawTheirTabLater) {
  EXPECT_EQ(LocalPlayer::festivalEvent(), nullptr);
  Deliver(TestFrame(1152));
  ASSERT_NE(LocalPlayer::festivalEvent(), nullptr) << "any festival message makes the record";
  Deliver(TestFrame(kDailyLogin).I32(3).I32(20050));
  Deliver(TestFrame(kQuestReward).I32(12));
  Deliver(TestFrame(kPoints).I32(40).I32(140));
  const auto& record = *LocalPlayer::festivalEvent();
  EXPECT_EQ(record.mLastCliamCount, 3);
  EXPECT_EQ(record.mLastCliamDay, 20050);
  EXPECT_EQ(record.mPoint, (std::array<int32_t, 2>{40, 140}));
  EXPECT_EQ(FramesUntilTold(), 15);
  EXPECT_EQ(mTold, (std::vector<std::string>{"entry 0 0", "entry 1 12", "points"}));

  EXPECT_TRUE(Rejects(*mHost, &LocalPlayer::HandleFestivalEventPointUpdate, TestFrame(kPoints).I32(1)));
  EXPECT_EQ(record.mPoint, (std::array<int32_t, 2>{40, 140}));
}

TEST_F(FestivalTest, RefusedBundleClaimShowsItsResultTextAndAcceptedShowsNothing) {
  Localization::Load("festivalevent_msg_1=No purchase record\nfestivalevent_msg_2=Purchase limit reached");
  std::vector<std::string> shown;
  OfferLinks::showMessage = [&](const std::string& text) { shown.push_back(text); };
  Deliver(TestFrame(kBundleReward).I16(0));
  Deliver(TestFrame(kBundleReward).I16(2));
  Deliver(TestFrame(kBundleReward).I16(1));
  EXPECT_EQ(shown, (std::vector<std::string>{"Purchase limit reached", "No purchase record"}));
}

}  // namespace
