// The fetters after a login against the scripted servers, opened from the barracks: the
// list and its bubbles as heroes and ranks change; the setting screen's members, their
// owners' plates, the conditions' counts and the grey portraits; the placement request
// chosen by the aid id's low half, the server's refusal codes and the redraws that follow
// an acceptance or a fetter notification; the hero aid screen's slots, lending and
// withdrawing.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "heroes/UISystemBarracks.h"
#include "heroes/advancement/UISystemPawnAid.h"
#include "heroes/advancement/UISystemPawnFetter.h"
#include "heroes/advancement/UISystemPawnFetterSetting.h"
#include "login/AdvancementFixture.h"
#include "model/FetterGroupInstance.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/UITestDriver.h"
#include "state/AccountBriefCache.h"
#include "state/LocalPawnAid.h"
#include "state/LocalPlayer.h"
#include "support/ShownText.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace pawn_fetter_tests {

constexpr uint16_t kAidOtherLoad = 1191;
constexpr uint16_t kOwnerUpdate = 1182;
constexpr uint16_t kOtherUpdate = 1183;
constexpr uint16_t kFetterNotify = 1184;
constexpr uint16_t kAidOwnerUpdate = 1193;
constexpr uint16_t kAidOwnerRemove = 1194;
constexpr int32_t kLender = 5100;

constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mGuideStep=5}";
constexpr const char* kTexts =
    "pawnfetter_title_name=Bonds\npawnfetter_info_label=Effects\npawnfetter_cond1_name=Step one\n"
    "pawnfetter_cond2_name=Step two\npawnfetter_cond3_name=Step three\n20001=Hearth\n20002=Grove\n"
    "pawnfetter_msg_3=Taken elsewhere\npawnaid_aid_count=Lent {0} of {1}\npawnaid_remove_confirm=Take back?\n"
    "pawn_name_101=Aldric\n";

// An aid id: a serial in the high half, the owner's player id in the low half.
int64_t AidID(int64_t serial, int32_t owner) { return (serial << 32) | static_cast<uint32_t>(owner); }

std::vector<uint8_t> Body(const ReceivedFrame& frame) { return {frame.body().begin(), frame.body().end()}; }

class PawnFetterTest : public AdvancementFixture {
 protected:
  PawnFetterTest() : AdvancementFixture(kTexts) {
    GameObject* cache = GameObject::Create("PawnAidCache");
    SceneManager::KeepAcrossScenes(cache);
    (void)cache->AddComponent<LocalPawnAid>();
    (void)cache->AddComponent<AccountBriefCache>();
  }
  ~PawnFetterTest() override {
    LocalPawnAid::Clear();
    AccountBriefCache::Clear();
  }

  void DeliverMessage(TestConnection& world, const char* name, const std::string& value) {
    Deliver(world, worldProxy, FindServerMessage(name)->encode(ParseWireValue(value)));
  }
  static std::string Member(int64_t aid, int32_t kind, int32_t id, int rarity) {
    return "{mPawnAidID=" + std::to_string(aid) + " mPawnKind=" + std::to_string(kind) +
           " mPawnID=" + std::to_string(id) + " mPawnRarity=" + std::to_string(rarity) + " mPawnLevel=10}";
  }
  static std::string Group(int32_t kind, const std::string& a, const std::string& b, const std::string& c) {
    return "{mKind=" + std::to_string(kind) + " mApplyStep=1 mPawn=[" + a + ", " + b + ", " + c + "]}";
  }
  static std::string Empty() { return Member(0, 0, 0, 0); }

  // Own heroes 11 (kind 101, rarity 3, lent out in aid slot 0), 12 (kind 104) and 14 (kind
  // 101, rarity 4). Fetter 1 asks for kinds 101, 102 and 103 with steps at rarity 3, 5 and 7.
  TestConnection& Enter() {
    TestConnection& world = LogInToHub(kAccount);
    ownAid = AidID(3, LocalPlayer::guid());
    lentAid = AidID(77, kLender);
    DeliverMessage(world, "PawnLoad",
                   "{records=[{mID=11 mKind=101 mRarity=3 mLevel=20 mAidID=" + std::to_string(ownAid) +
                       "}, {mID=12 mKind=104 mRarity=2 mLevel=12}, {mID=14 mKind=101 mRarity=4 mLevel=8}]}");
    return world;
  }
  // Fetter 1 with hero 11 in slot 0, the lent hero in slot 1 and slot 2 empty.
  void DeliverGroup(TestConnection& world) {
    DeliverMessage(world, "PawnFetterLoad",
                   "{aids=[" + std::to_string(ownAid) + ", 0, 0, 0] groups=[" +
                       Group(1, Member(ownAid, 101, 11, 3), Member(lentAid, 102, 61, 5), Empty()) + "]}");
  }
  // The server empties a slot of fetter 1.
  void ClearSlot(TestConnection& world, int16_t slot) {
    Deliver(world, worldProxy, TestFrame(kFetterNotify).I16(1).I32(1).I16(slot).I64(0));
  }
  void Reply(TestConnection& world, uint16_t id, int16_t result) {
    Deliver(world, worldProxy, TestFrame(id).I16(result));
  }

  UISystemPawnFetter* OpenList() {
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
    StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
    Step(30);
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/Barracks/TeamSection/ButtonLayout/ButtonFetter"));
    StepUntil([] { return UISystem::Get<UISystemPawnFetter>() != nullptr; });
    Step(10);
    return UISystem::Get<UISystemPawnFetter>();
  }
  // The reply to the list's lent-hero load: a hero of kind 102 and rarity 5 lent by player
  // 5100.
  void ReplyAidOtherLoad(TestConnection& world) {
    (void)world.Expect(kAidOtherLoad);
    DeliverMessage(world, "PawnAidOtherLoad",
                   "{aids=[{mPlayerID=5100 mGuildID=9 mLastTimeStamp=1 mBase=" + Member(lentAid, 102, 61, 5) + "}]}");
    Step();
  }
  UISystemPawnFetterSetting* OpenSetting(TestConnection& world) {
    UISystemPawnFetter* list = OpenList();
    EXPECT_NE(list, nullptr);
    if (!list) return nullptr;
    ReplyAidOtherLoad(world);
    EXPECT_TRUE(Tap(*list, "Content/FrameList/Scroll/Viewport/Layout/Fetter-1"));
    StepUntil([] { return UISystem::Get<UISystemPawnFetterSetting>() != nullptr; });
    Step(10);
    return UISystem::Get<UISystemPawnFetterSetting>();
  }
  // Picks the hero in the open picker and confirms.
  void PickAndConfirm(const std::shared_ptr<Wrapper::Pawn>& pawn) {
    UISystemPawnSelector* picker = UISystem::Get<UISystemPawnSelector>();
    ASSERT_NE(picker, nullptr);
    RectTransform* entry = picker->listing()->GetTransformOfPawn(pawn);
    ASSERT_NE(entry, nullptr);
    glm::vec2 at{0.0f};
    ASSERT_TRUE(UITestDriver::ScreenCenter(entry->gameObject(), at));
    UITestDriver::TapPoint(at);
    Step();
    ASSERT_TRUE(UITestDriver::TapPath(picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
    Step(3);
  }
  static std::vector<int32_t> Listed() {
    std::vector<int32_t> ids;
    if (UISystemPawnSelector* picker = UISystem::Get<UISystemPawnSelector>())
      for (const auto& pawn : picker->listing()->filteredList()) ids.push_back(pawn ? pawn->id() : 0);
    return ids;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  void TapPopup(const char* button) {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(UITestDriver::TapPath(box->gameObject().Path() + "/Window/ButtonLayout/" + button));
    Step(25);  // until the box is gone
  }
  static bool BubbleShown(const GameObject* entry) {
    GameObject* root = entry ? entry->Find("BubbleRoot") : nullptr;
    UIStateBubble* bubble = root ? root->GetComponent<UIStateBubble>() : nullptr;
    return bubble && bubble->popOut();
  }

  int64_t ownAid = 0;
  int64_t lentAid = 0;
};

TEST_F(PawnFetterTest, TheListShowsEveryFetterAndItsBubbleFollowsTheHeroesAndTheirRarity) {
  TestConnection& world = Enter();
  DeliverGroup(world);
  UISystemPawnFetter* list = OpenList();
  ASSERT_NE(list, nullptr);
  ReplyAidOtherLoad(world);
  ASSERT_EQ(list->entries().size(), 4u);
  EXPECT_EQ(TextAt(*list, "Content/FrameList/Title/Label"), "Bonds");
  EXPECT_EQ(TextAt(*list, "Content/FrameList/Scroll/Viewport/Layout/Fetter-1/Title/Label"), "Hearth");
  EXPECT_EQ(TextAt(*list, "Content/FrameList/Scroll/Viewport/Layout/Fetter-2/Title/Label"), "Grove");
  EXPECT_TRUE(UISystemPawnFetter::CheckBetter(2)) << "no group: own hero 12 (kind 104) fills slot 0";
  EXPECT_FALSE(UISystemPawnFetter::CheckBetter(3)) << "no hero of kinds 107 to 109";
  EXPECT_FALSE(UISystemPawnFetter::CheckBetter(99)) << "no such fetter";

  // Hero 14 is rarer than hero 11 in slot 0, but 3 to 4 crosses none of the fetter's steps.
  const GameObject* first = list->entries()[0]->root();
  Step(5);
  EXPECT_FALSE(BubbleShown(first));
  // Raised to 5 it crosses the second step.
  DeliverMessage(world, "PawnUpdate", "{id=14 rarity=5 level=8}");
  Step(5);
  EXPECT_EQ(LocalPlayer::GetPawn(int32_t{14})->rarity(), 5);
  EXPECT_TRUE(UISystemPawnFetter::CheckBetter(1));
  EXPECT_TRUE(BubbleShown(first));
  DeliverMessage(world, "PawnUpdate", "{id=14 rarity=4 level=8}");
  Step(5);
  EXPECT_FALSE(BubbleShown(first));
  // A slot the server empties is open to any hero of its kind: the lent one of kind 102.
  ClearSlot(world, 1);
  Step(5);
  EXPECT_TRUE(BubbleShown(first));
}

TEST_F(PawnFetterTest, TheSettingScreenShowsMembersConditionsAndPortraitsAndRedrawsOnANotification) {
  TestConnection& world = Enter();
  DeliverGroup(world);
  UISystemPawnFetterSetting* setting = OpenSetting(world);
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(UISystem::Get<UISystemPawnFetter>(), nullptr) << "the list closed behind it";
  EXPECT_EQ(TextAt(*setting, "Content/Top/Title/Label"), "Hearth");
  EXPECT_EQ(TextAt(*setting, "Content/FrameInfo/FetterDesc/Caption/Desc"), "Effects");

  // Members of rarity 3, 5 and 0 against steps of rarity 3 (2 needed), 5 and 7 (3 each).
  const char* const kProperty = "Content/FrameInfo/FetterDesc/Property/Property-";
  const std::vector<std::vector<std::string>> steps{{"Step one", "2/2"}, {"Step two", "1/3"}, {"Step three", "0/3"}};
  ASSERT_EQ(setting->properties().size(), 3u);
  for (size_t c = 0; c < steps.size(); ++c) {
    SCOPED_TRACE(c);
    const std::string at = kProperty + std::to_string(c);
    EXPECT_EQ(TextAt(*setting, at + "/BuffTitle"), steps[c][0]);
    EXPECT_EQ(TextAt(*setting, at + "/Condition"), steps[c][1]);
    EXPECT_EQ(Shown(*setting, at + "/Icon"), c == 0);
  }

  ASSERT_EQ(setting->fodders().size(), 3u);
  EXPECT_EQ(setting->fodders()[0]->pawn(), LocalPlayer::GetPawn(int32_t{11}));
  EXPECT_EQ(setting->fodders()[1]->pawn(), LocalPawnAid::GetPawn(lentAid));
  EXPECT_EQ(setting->fodders()[2]->pawn(), nullptr);
  ASSERT_EQ(setting->portraits().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string slot = std::to_string(i);
    EXPECT_EQ(Shown(*setting, "Content/FrameInfo/FetterPawn/Slot-" + slot + "/NicknameBG"), i < 2);
    EXPECT_EQ(setting->portraits()[static_cast<size_t>(i)]->mActive, i < 2);
    EXPECT_NE(setting->gameObject().Find("Content/PortraitFrame/Portrait-Slot" + slot), nullptr);
  }
  // The empty slot's portrait is greyed.
  RawImage* grey = setting->gameObject().GetComponentAt<RawImage>("Content/PortraitFrame/Portrait-Slot2/Portrait");
  ASSERT_NE(grey, nullptr);
  EXPECT_NE(grey->material(), grey->defaultMaterial());
  // The lender's nickname, markup and all, shows its tags as written.
  DeliverMessage(world, "AccountBriefLoad", "{mServerID=7 mPlayerID=5100 mNickname=\"<b>Rhea</b>\" mLevel=40}");
  Step();
  Text* nickname =
      setting->gameObject().GetComponentAt<Text>("Content/FrameInfo/FetterPawn/Slot-1/NicknameBG/Nickname");
  ASSERT_NE(nickname, nullptr);
  EXPECT_EQ(ShownText(nickname), "<b>Rhea</b>");
  const GameObject* middle = setting->portraits()[1]->root();
  ASSERT_NE(middle, nullptr);
  RectTransform* rect = middle->GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0.0f, 120.0f)) << "placed where the fetter row says";

  // A portrait shows its hero's description in place of the conditions...
  ASSERT_TRUE(UITestDriver::TapPath(setting->gameObject().Path() + "/Content/PortraitFrame/Portrait-Slot2"));
  Step(2);
  EXPECT_TRUE(setting->portraits()[2]->mActive);
  EXPECT_FALSE(setting->portraits()[0]->mActive);
  EXPECT_TRUE(Shown(*setting, "Content/FrameInfo/FetterDesc/PawnDesc"));
  EXPECT_FALSE(Shown(*setting, "Content/FrameInfo/FetterDesc/Property"));
  // ...until the server's notification of an emptied slot redraws the whole screen.
  ClearSlot(world, 0);
  Step();
  EXPECT_TRUE(Shown(*setting, "Content/FrameInfo/FetterDesc/Property"));
  EXPECT_FALSE(Shown(*setting, "Content/FrameInfo/FetterDesc/PawnDesc"));
  EXPECT_EQ(TextAt(*setting, std::string(kProperty) + "0/Condition"), "1/2");
  EXPECT_EQ(setting->fodders()[0]->pawn(), nullptr);
  EXPECT_FALSE(setting->portraits()[0]->mActive);

  // Its close button goes back to the list.
  ASSERT_TRUE(Tap(*setting, "Content/Top/ButtonClose"));
  StepUntil([] { return UISystem::Get<UISystemPawnFetter>() != nullptr; });
  EXPECT_TRUE(setting->closing());
}

TEST_F(PawnFetterTest, APlacementIsRoutedByTheAidIdsLowHalfAndItsReplyRedrawsOrShowsTheCode) {
  TestConnection& world = Enter();
  DeliverGroup(world);
  UISystemPawnFetterSetting* setting = OpenSetting(world);
  ASSERT_NE(setting, nullptr);
  (void)SentAfterStep(world);  // the members' owner briefs

  // Slot 0 lists the heroes of kind 101, the rarer first, its member 11 chosen already.
  // Confirmed as it stands, hero 11 goes by its hero id: it is lent out to others (its aid
  // id is not 0) but its aid id's low half is the player's own id.
  ASSERT_TRUE(Tap(*setting, "Content/FrameInfo/FetterPawn/Slot-0"));
  Step(3);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{14, 11}));
  UISystemPawnSelector* picker = UISystem::Get<UISystemPawnSelector>();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(UITestDriver::TapPath(picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  Step(3);
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), (std::vector<uint16_t>{kOwnerUpdate}));
  EXPECT_EQ(Body(sent[0]), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 11, 0, 0, 0}));
  Reply(world, kOwnerUpdate, 3);
  Step();
  EXPECT_EQ(PopupText(), "Taken elsewhere");
  TapPopup("ButtonOK");

  // Emptied by the server, slot 1 lists the lent hero of kind 102: it goes by its aid id.
  ClearSlot(world, 1);
  Step();
  ASSERT_TRUE(Tap(*setting, "Content/FrameInfo/FetterPawn/Slot-1"));
  Step(3);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{61}));
  PickAndConfirm(LocalPawnAid::GetPawn(lentAid));
  sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), (std::vector<uint16_t>{kOtherUpdate}));
  const std::vector<uint8_t> bytes = Body(sent[0]);
  NetReader body(bytes);
  EXPECT_EQ(body.ReadI32(), 1);
  EXPECT_EQ(body.ReadI16(), 1);
  EXPECT_EQ(body.ReadI64(), lentAid);

  // Accepted: the screen redraws 0.2 s later, not at once.
  const GameObject* before = setting->fodders()[0]->root();
  Reply(world, kOtherUpdate, 0);
  Step();
  EXPECT_EQ(setting->fodders()[0]->root(), before);
  Step(2);
  EXPECT_NE(setting->fodders()[0]->root(), before);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);

  // An empty confirmation sends nothing.
  setting->PawnSelectorCallback({});
  EXPECT_TRUE(SentAfterStep(world).empty());
}

TEST_F(PawnFetterTest, TheAidScreenLendsAHeroNotYetLentAndTakesOneBackAfterConfirming) {
  TestConnection& world = Enter();
  DeliverGroup(world);
  UISystemPawnFetter* list = OpenList();
  ASSERT_NE(list, nullptr);
  // The list closes behind the aid screen and may be gone once its linger is over.
  const Ref<UISystemPawnFetter> listRef(list);
  ReplyAidOtherLoad(world);
  ASSERT_TRUE(Tap(*list, "Bottom/ButtonPawnAid"));
  StepUntil([] { return UISystem::Get<UISystemPawnAid>() != nullptr; });
  Step(10);
  UISystemPawnAid* aid = UISystem::Get<UISystemPawnAid>();
  ASSERT_NE(aid, nullptr);
  EXPECT_TRUE(listRef.Get() == nullptr || listRef.Get()->closing());

  EXPECT_EQ(TextAt(*aid, "Window/Content/AidCount"), "Lent 1 of 4");
  EXPECT_EQ(TextAt(*aid, "Window/Content/PawnAidList/Slot-0/pawnName"), "Aldric");
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    const std::string slot = "Window/Content/PawnAidList/Slot-" + std::to_string(s);
    EXPECT_EQ(Shown(*aid, slot + "/ButtonRemove"), s == 0);
    EXPECT_EQ(Shown(*aid, slot + "/pawnName"), s == 0);
  }

  // The picker leaves out hero 11, which is already lent.
  ASSERT_TRUE(Tap(*aid, "Window/Content/PawnAidList/Slot-2/Template"));
  Step(3);
  EXPECT_EQ(aid->selectedSlot(), 2);
  std::vector<int32_t> listed = Listed();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<int32_t>{12, 14}));
  PickAndConfirm(LocalPlayer::GetPawn(int32_t{12}));
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), (std::vector<uint16_t>{kAidOwnerUpdate}));
  EXPECT_EQ(Body(sent[0]), (std::vector<uint8_t>{2, 0, 12, 0, 0, 0}));
  Reply(world, kAidOwnerUpdate, 3);
  Step();
  EXPECT_EQ(PopupText(), "Taken elsewhere");
  TapPopup("ButtonOK");
  EXPECT_EQ(TextAt(*aid, "Window/Content/AidCount"), "Lent 1 of 4");

  // Taking hero 11 back asks first; cancelled, nothing goes out.
  ASSERT_TRUE(Tap(*aid, "Window/Content/PawnAidList/Slot-0/ButtonRemove"));
  EXPECT_EQ(PopupText(), "Take back?");
  TapPopup("ButtonCancel");
  EXPECT_TRUE(SentAfterStep(world).empty());
  // Confirmed, the request goes 0.2 s later with the slot and the hero's aid id.
  ASSERT_TRUE(Tap(*aid, "Window/Content/PawnAidList/Slot-0/ButtonRemove"));
  TapPopup("ButtonOK");
  Step(2);
  sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), (std::vector<uint16_t>{kAidOwnerRemove}));
  const std::vector<uint8_t> bytes = Body(sent[0]);
  NetReader body(bytes);
  EXPECT_EQ(body.ReadI16(), 0);
  EXPECT_EQ(body.ReadI64(), ownAid);

  // The server's notification empties the slot; the accepted reply redraws 0.2 s later.
  DeliverMessage(world, "PawnAidOwnerNotify", "{slot=0 pawn=11 aid=0}");
  Reply(world, kAidOwnerRemove, 0);
  Step();
  EXPECT_EQ(TextAt(*aid, "Window/Content/AidCount"), "Lent 1 of 4");
  Step(2);
  EXPECT_EQ(TextAt(*aid, "Window/Content/AidCount"), "Lent 0 of 4");
  EXPECT_FALSE(Shown(*aid, "Window/Content/PawnAidList/Slot-0/ButtonRemove"));

  ASSERT_TRUE(Tap(*aid, "Window/ButtonClose"));
  StepUntil([] { return UISystem::Get<UISystemPawnFetter>() != nullptr; });
  EXPECT_TRUE(aid->closing());
}

}  // namespace pawn_fetter_tests
