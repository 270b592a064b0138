// The constellation layout editor driven through its scene as a designer drives it:
// taps, drags and typing routed by the event system over a copy of the sample designer
// folder. Developer builds only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CoreComponents.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "platform/UITestDriver.h"
#include "support/TempFolder.h"
#include "tables/ConstellationLayoutFile.h"
#include "tables/ConstellationTable.h"
#include "tables/Table.h"
#include "tools/ConstellationTools.h"
#include "tools/DesignerFolder.h"
#include "tools/ToolsComponents.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/widgets/UIWidgetsComponents.h"

#ifdef GAME_DEVELOPER_BUILD

namespace fs = std::filesystem;

namespace {

using Tools = ConstellationTools;

// Each test gets a new engine and a temporary designer folder, and most of what the tools reach
// through statics is pointed at test values in the constructor and put back in the destructor. A
// test calls Open() first, acts through Tap, Type and DragBetween, which also step frames so the
// scene can react, then reads the result from the tool's own objects. Some steps call the tool
// directly where routing the input is not what is being tested.
class ConstellationToolsTest : public ::testing::Test {
 protected:
  ConstellationToolsTest() {
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    RegisterUIWidgetsComponents();
    RegisterToolsComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    SceneManager::SetSceneRoot(fs::path(GAME_SOURCE_DIR) / "data" / "Scenes");
    Preferences::OpenInMemory();
    Screen::SetSize({540.0f, 960.0f});
    // copy_file does not create parent folders, so the target's folder has to exist first.
    fs::create_directories(fs::path(mRoot.path()) / "Data");
    // The tests save and damage this file, so they work on a copy and the sample stays as it is.
    fs::copy_file(fs::path(ConstellationLayoutFile::PathIn(GAME_SOURCE_DIR "/data/ServerlessTool")),
                  ConstellationLayoutFile::PathIn(mRoot.path()));
    DesignerFolder::SetRootForTests(mRoot.path());
    // The sink captures this and appends to mLog, so it must be removed before mLog is destroyed.
    // The destructor body does that, as it runs ahead of the members' own destructors.
    mSink = Log::AddSink([this](LogLevel, const std::string& line) { mLog.push_back(line); });
  }
  ~ConstellationToolsTest() override {
    Log::RemoveSink(mSink);
    DesignerFolder::SetRootForTests({});
    SceneManager::SetSceneRoot({});
    Table::ClearAll();
    EventSystem::Reset();
    Screen::ResetSize();
    Screen::Reset();
  }

  // Loads the scene and gives it two frames before looking up the instance. The check is an EXPECT
  // because gtest's ASSERT macros return without a value and cannot be used in a function that
  // returns a reference. Helpers that go through mTools, such as Find, Socket and LoadAndSelect,
  // need this call first.
  Tools& Open() {
    (void)SceneManager::LoadScene("ConstellationTools");
    Step(2);
    mTools = Tools::Instance();
    EXPECT_TRUE(mTools);
    return *mTools;
  }
  // Sixty frames make one second of engine time, which the tests of the notice and of the easing
  // count on.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) mEngine.Step(1.0f / 60.0f);
  }
  // The path is given below the scene's root object. A failed ASSERT here leaves only this helper:
  // the test is marked failed but goes on with its next line.
  void Tap(const std::string& path) {
    ASSERT_TRUE(UITestDriver::TapPath("ConstellationTools/" + path)) << path;
    Step();
  }
  // The newline ends the entry, so an empty text still reaches the field as a bare line end.
  void Type(const std::string& path, const std::string& text) {
    ASSERT_TRUE(UITestDriver::TypePath("ConstellationTools/" + path, text + "\n")) << path;
    Step(2);
  }
  // Searches from the tool's own object, so the path has no "ConstellationTools/" in front, unlike
  // the one handed to the driver. Null when nothing has that path.
  GameObject* Find(const std::string& path) const { return mTools->gameObject().Find(path); }
  // False for an object that does not exist as well as for one that is inactive itself or under an
  // inactive parent.
  bool Shown(const std::string& path) const {
    const GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }
  // The socket views of the edit view.
  Tools::SocketEntry& Socket(size_t i) const { return *mTools->editConstellation()->mSockets.at(i).Get(); }
  size_t Sockets() const { return mTools->editConstellation()->mSockets.size(); }
  size_t Links() const { return mTools->editConstellation()->mLinks.size(); }
  std::string SocketPath(size_t i) const { return "Backdrop/Root/Sockets/Socket" + std::to_string(i); }
  // The path must name an existing object, since the result of Find is dereferenced before the
  // driver's check can report anything.
  glm::vec2 ScreenOf(const std::string& path) const {
    glm::vec2 p{0.0f};
    EXPECT_TRUE(UITestDriver::ScreenCenter(*Find(path), p)) << path;
    return p;
  }
  // A drag from one point to another, stepped so that enter and exit arrive.
  void DragBetween(glm::vec2 from, glm::vec2 to) {
    UITestDriver::PointerDown(from);
    Step();
    // The sixth move lands exactly on the end point, so the release happens where the pointer
    // already is.
    for (int i = 1; i <= 6; ++i) {
      UITestDriver::PointerMove(from + (to - from) * (static_cast<float>(i) / 6.0f));
      Step();
    }
    UITestDriver::PointerUp(to);
    Step();
  }
  // Loads the sample and selects the entry of the kind.
  void LoadAndSelect(size_t entry) {
    // Loading replaces whatever the list held, so the index counts rows of the file. An index past
    // the end throws from at().
    Tap("Listing/ButtonLayout/ButtonLoad");
    Step();
    Tools::ListEntry* e = mTools->constellationList().at(entry).Get();
    mTools->SelectConstellation(e);
    Step();
  }
  // Searches the lines gathered since the fixture was built, not just those of the last action.
  bool Logged(const std::string& needle) const {
    for (const std::string& line : mLog)
      if (line.find(needle) != std::string::npos) return true;
    return false;
  }

  // Declared ahead of the engine and so destroyed after it: the folder is still there while the
  // engine goes down.
  TempFolder mRoot{"constellation-tools"};
  Engine mEngine;
  // Belongs to the loaded scene, not to the fixture; null until Open() has run.
  Tools* mTools = nullptr;
  std::vector<std::string> mLog;
  int mSink = 0;
};

TEST_F(ConstellationToolsTest, StartsWindowedAtPortraitSizeWithAnEmptyListAndHiddenControls) {
  Tools& tools = Open();
  EXPECT_EQ(Screen::currentResolution(), (Screen::Resolution{540, 960}));
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_TRUE(tools.constellationList().empty());
  EXPECT_EQ(tools.kindSeed(), 1);
  for (const char* hidden :
       {"Controls/LeftSide/Core", "Controls/LeftSide/Elements", "Controls/RightSide/Position",
        "Controls/RightSide/Comment", "Controls/LeftSide/FirstRow/ButtonAdd", "Controls/LeftSide/FirstRow/ButtonRemove",
        "Notices/ExportComplete", "Listing/Scroll/Viewport/Content/Template"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  for (int i = 0; i < Tools::kElements; ++i) {
    const Tools::ElementToggle& toggle = tools.elementToggles()[static_cast<size_t>(i)];
    ASSERT_TRUE(toggle.mLabel.Get());
    EXPECT_EQ(toggle.mLabel->text(), Tools::ElementString[static_cast<size_t>(i)]);
  }
}

// The file's largest kind is 12, so the seed becomes 13. Were the seed worked out again from the
// remaining rows after the delete, it would fall back to 12 and hand out a deleted kind again.
TEST_F(ConstellationToolsTest, LoadListsEveryRowAndSeedsKindsPastTheLargestEvenAfterDelete) {
  Tools& tools = Open();
  Tap("Listing/ButtonLayout/ButtonLoad");
  ASSERT_EQ(tools.constellationList().size(), 12u);
  EXPECT_EQ(tools.kindSeed(), 13);
  Tools::ListEntry& last = *tools.constellationList().back().Get();
  EXPECT_EQ(last.mKindLabel->text(), "12");
  EXPECT_EQ(last.mCommentLabel->text(), "莉珊德拉");
  EXPECT_EQ(last.mThumbnail->mSockets.size(), 7u);
  // The largest kind deleted: the next new one still takes 13.
  tools.SelectConstellation(&last);
  Step();
  // Takes the entry that last refers to off the list, so last is not read after this call.
  tools.DeleteConstellation(&last);
  Step();
  EXPECT_EQ(tools.constellationList().size(), 11u);
  EXPECT_EQ(tools.selectedConstellation(), nullptr);
  EXPECT_EQ(tools.kindSeed(), 13);
  Tap("Listing/ButtonLayout/ButtonNew");
  ASSERT_EQ(tools.constellationList().size(), 12u);
  EXPECT_EQ(tools.constellationList().back()->mData->mKind, 13);
  EXPECT_EQ(tools.selectedConstellation(), tools.constellationList().back().Get());
}

TEST_F(ConstellationToolsTest, NewCopiesTheStoredRecordAndNotTheUnsavedEdits) {
  Tools& tools = Open();
  // Nothing selected: an empty record with the next kind.
  Tap("Listing/ButtonLayout/ButtonNew");
  ASSERT_EQ(tools.constellationList().size(), 1u);
  EXPECT_EQ(tools.constellationList()[0]->mData->mKind, 1);
  EXPECT_TRUE(tools.constellationList()[0]->mData->mSockets.empty());
  EXPECT_EQ(tools.kindSeed(), 2);

  LoadAndSelect(0);
  // A stored record may hold seven sockets, although the add button is offered only below six.
  EXPECT_EQ(Sockets(), 7u);
  EXPECT_FALSE(Shown("Controls/LeftSide/FirstRow/ButtonAdd")) << "seven sockets already: no room for another";
  // Remove one to make room, then add: neither edit is stored yet.
  tools.SelectSocket(&Socket(6));
  Tap("Controls/LeftSide/FirstRow/ButtonRemove");
  ASSERT_EQ(Sockets(), 6u);
  Tap("Listing/ButtonLayout/ButtonNew");
  const auto& copy = tools.constellationList().back()->mData;
  EXPECT_EQ(copy->mKind, 13);
  // Seven sockets and twelve links show the copy comes from the stored record: the edit view is
  // down to six sockets here, and the selected record receives that edit only when New moves the
  // selection away from it.
  EXPECT_EQ(copy->mSockets.size(), 7u);
  EXPECT_EQ(copy->mLinks.size(), 12u);
  // The first one, now deselected, took the edit.
  EXPECT_EQ(tools.constellationList()[0]->mData->mSockets.size(), 6u);
  EXPECT_EQ(tools.constellationList()[0]->mData->mLinks.size(), 9u) << "the removed socket's three links went too";
}

TEST_F(ConstellationToolsTest, TheSixthSocketHidesAddAndRemovingASocketTakesItsLinksAndRenumbers) {
  Tools& tools = Open();
  Tap("Listing/ButtonLayout/ButtonNew");
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(Shown("Controls/LeftSide/FirstRow/ButtonAdd")) << i;
    Tap("Controls/LeftSide/FirstRow/ButtonAdd");
    // An added socket becomes the selected one straight away.
    EXPECT_EQ(tools.selectedSocket(), &Socket(static_cast<size_t>(i)));
  }
  EXPECT_EQ(Sockets(), 6u);
  EXPECT_FALSE(Shown("Controls/LeftSide/FirstRow/ButtonAdd"));
  Tools::Constellation& view = *tools.editConstellation();
  // In a row, so that each takes its own taps.
  for (size_t i = 0; i < 6; ++i) Socket(i).mSocket.mPosition[0] = -0.75f + 0.3f * static_cast<float>(i);
  // The positions were written straight into the socket data, so the views have to be placed again
  // before a tap at a socket's screen position can find it.
  view.PlaceAll();
  // Three of the four links touch socket 1, twice as the head and once as the tail, so its removal
  // must look at both ends. Only the link from 4 to 5 is left, and as both its sockets move down
  // by one it is stored as 3 to 4.
  view.AddLink(Socket(1), Socket(0));
  view.AddLink(Socket(1), Socket(2));
  view.AddLink(Socket(3), Socket(1));
  view.AddLink(Socket(4), Socket(5));
  Tap(SocketPath(1));
  EXPECT_EQ(tools.selectedSocket(), &Socket(1));
  EXPECT_TRUE(Socket(1).highlighted());
  Tap("Controls/LeftSide/FirstRow/ButtonRemove");
  EXPECT_EQ(Sockets(), 5u);
  EXPECT_EQ(Links(), 1u);
  EXPECT_EQ(tools.selectedSocket(), nullptr);
  EXPECT_TRUE(Shown("Controls/LeftSide/FirstRow/ButtonAdd"));
  EXPECT_FALSE(Shown("Controls/LeftSide/FirstRow/ButtonRemove"));
  for (size_t i = 0; i < Sockets(); ++i) {
    // Indexes count from 0 without a gap after the removal, while the labels shown count from 1.
    EXPECT_EQ(Socket(i).mIndex, static_cast<int>(i));
    EXPECT_EQ(Socket(i).mIndexLabel->text(), std::to_string(i + 1));
  }
  // The last link runs between what are now sockets 3 and 4.
  tools.OnButtonSave();
  const auto& data = tools.selectedConstellation()->mData;
  ASSERT_EQ(data->mLinks.size(), 1u);
  EXPECT_EQ(data->mLinks[0].mIndexHead, 3);
  EXPECT_EQ(data->mLinks[0].mIndexTail, 4);
}

TEST_F(ConstellationToolsTest, ADragLinksOnlyOntoAnotherUnlinkedSocket) {
  Tools& tools = Open();
  Tap("Listing/ButtonLayout/ButtonNew");
  for (int i = 0; i < 3; ++i) Tap("Controls/LeftSide/FirstRow/ButtonAdd");
  // Spread them: x -0.6, 0, 0.6.
  for (size_t i = 0; i < 3; ++i) {
    tools.SelectSocket(&Socket(i));
    Type("Controls/RightSide/Position/X/Input", i == 0 ? "-0.6" : i == 1 ? "0" : "0.6");
  }
  ASSERT_FLOAT_EQ(Socket(0).mSocket.mPosition[0], -0.6f);
  // The points are read once, as linking does not move the sockets.
  const glm::vec2 a = ScreenOf(SocketPath(0));
  const glm::vec2 b = ScreenOf(SocketPath(1));
  const glm::vec2 c = ScreenOf(SocketPath(2));
  const glm::vec2 empty = a + glm::vec2(0.0f, 120.0f);
  // Eight pixels each way is a real drag that still ends over the socket it began on.
  DragBetween(a, a + glm::vec2(8.0f, 8.0f));
  DragBetween(a, empty);
  EXPECT_EQ(Links(), 0u) << "released over itself or over empty space";
  EXPECT_FALSE(tools.editConstellation()->mDragLinking);
  DragBetween(a, b);
  ASSERT_EQ(Links(), 1u);
  // The link begins at the socket that was pressed and ends at the one released over.
  EXPECT_EQ(tools.editConstellation()->mLinks[0]->mBegin.Get(), &Socket(0));
  EXPECT_EQ(tools.editConstellation()->mLinks[0]->mEnd.Get(), &Socket(1));
  DragBetween(b, a);
  DragBetween(a, b);
  EXPECT_EQ(Links(), 1u) << "already linked, in either direction";
  // Passing over a socket and leaving it unsnaps: released on empty space, no link.
  DragBetween(b, c + glm::vec2(0.0f, 120.0f));
  EXPECT_EQ(Links(), 1u);
  DragBetween(c, b);
  EXPECT_EQ(Links(), 2u);
  // The temporary lines are gone.
  Step();
  EXPECT_EQ(Find("Backdrop/Root/Links/DragLine"), nullptr);
}

TEST_F(ConstellationToolsTest, SocketControlsEditTheSelectedSocket) {
  Tools& tools = Open();
  Tap("Listing/ButtonLayout/ButtonNew");
  Tap("Controls/LeftSide/FirstRow/ButtonAdd");
  Tools::SocketEntry& socket = Socket(0);
  EXPECT_TRUE(Shown("Controls/RightSide/Position"));
  // Element bits 5: earth and fire, two pads of half the grid's cell width.
  Tap("Controls/LeftSide/Elements/Grid/Element0");
  Tap("Controls/LeftSide/Elements/Grid/Element2");
  // Each toggle sets the bit of its own index: Element0 gives 1 and Element2 gives 4, together 5.
  EXPECT_EQ(socket.mSocket.mApplicableElement, 5);
  ASSERT_EQ(socket.mPads.size(), 2u);
  const GameObject* grid = socket.mGrid.Get();
  EXPECT_FLOAT_EQ(grid->GetComponent<GridLayoutGroup>()->cellSize().x, socket.mInitialCell.x / 2.0f);
  EXPECT_EQ(socket.mPads[0]->GetComponent<Image>()->color(), Tools::ElementColorCode[0]);
  EXPECT_EQ(socket.mPads[1]->GetComponent<Image>()->color(), Tools::ElementColorCode[2]);
  Tap("Controls/LeftSide/Elements/Grid/Element0");
  Tap("Controls/LeftSide/Elements/Grid/Element2");
  // With no bits set the socket keeps a single pad in the neutral colour and does not end up
  // without pads.
  ASSERT_EQ(socket.mPads.size(), 1u);
  EXPECT_EQ(socket.mPads[0]->GetComponent<Image>()->color(), Tools::NoElementColor);

  Tap("Controls/LeftSide/Core");
  EXPECT_TRUE(socket.mSocket.mIsCoreSocket);
  EXPECT_TRUE(socket.mCoreFrame->activeSelf());

  // Typed positions end within -1..1; what is not a finite number changes nothing.
  struct Case {
    std::string typed;
    float x;
    const char* shown;
  };
  // The order matters: 0.5 is typed before the texts that are no number, so those rows can show
  // the old value staying. The field itself is rewritten too, with "2" turning into "1".
  for (const Case& c : {Case{"2", 1.0f, "1"}, Case{"-3", -1.0f, "-1"}, Case{"0.5", 0.5f, "0.5"},
                        Case{"abc", 0.5f, "0.5"}, Case{"-", 0.5f, "0.5"}, Case{"", 0.5f, "0.5"}}) {
    Type("Controls/RightSide/Position/X/Input", c.typed);
    EXPECT_FLOAT_EQ(socket.mSocket.mPosition[0], c.x) << c.typed;
    EXPECT_EQ(Find("Controls/RightSide/Position/X/Input")->GetComponent<InputField>()->text(), c.shown) << c.typed;
  }
  // Text from elsewhere than the keyboard's filter: only finite numbers count.
  for (const char* text : {"inf", "nan", "1e40", "0.5x", "--1"}) {
    // Calling the handler directly gets past the field's own filter. "1e40" is well formed but
    // beyond the range of a float, and "0.5x" starts with a number but has text left over.
    tools.OnPositionInput(0, text);
    EXPECT_FLOAT_EQ(socket.mSocket.mPosition[0], 0.5f) << text;
  }
  // The slider runs from 0 to 1 over positions -1 to 1, so 0.5 sits at (0.5 + 1) / 2 = 0.75.
  EXPECT_FLOAT_EQ(Find("Controls/RightSide/Position/X/Slider")->GetComponent<Slider>()->value(), 0.75f);
  // A press on the bar's right end sets the slider and the position.
  const RectTransform* bar = Find("Controls/RightSide/Position/Y/Slider")->GetComponent<RectTransform>();
  const glm::vec2 right = ScreenOf("Controls/RightSide/Position/Y/Slider") + glm::vec2(bar->rect().width * 0.5f, 0.0f);
  // Half a pixel inside the bar's edge, so that the press still hits it; the check below allows
  // for the small shortfall.
  UITestDriver::TapPoint(right - glm::vec2(0.5f, 0.0f));
  Step();
  EXPECT_NEAR(socket.mSocket.mPosition[1], 1.0f, 0.05f);

  // The comment, typed with a tag, is stored as typed and shown escaped.
  Type("Controls/RightSide/Comment/Input", "<b>two words</b>");
  EXPECT_EQ(tools.selectedConstellation()->mData->mMeta->mComment, "<b>two words</b>");
  EXPECT_EQ(tools.selectedConstellation()->mCommentLabel->text(), TextParse::EscapeRichText("<b>two words</b>"));
  // A tap on the backdrop deselects the socket and hides its controls.
  UITestDriver::TapPoint(ScreenOf("Backdrop") + glm::vec2(0.0f, 120.0f));
  Step();
  EXPECT_EQ(tools.selectedSocket(), nullptr);
  EXPECT_FALSE(Shown("Controls/RightSide/Position"));
}

TEST_F(ConstellationToolsTest, PlacementUsesHalfTheViewAndDepthOnlyInTheEditView) {
  Tools& tools = Open();
  Tap("Listing/ButtonLayout/ButtonNew");
  Tap("Controls/LeftSide/FirstRow/ButtonAdd");
  Type("Controls/RightSide/Position/X/Input", "1");
  Type("Controls/RightSide/Position/Z/Input", "0.5");
  Tools::Constellation& view = *tools.editConstellation();
  const glm::vec2 size = view.mRenderSize;
  const RectTransform* rect = Socket(0).gameObject().GetComponent<RectTransform>();
  // Position 1 lies half the view's width from the centre. Depth is scaled by half the shorter
  // side, so z 0.5 gives a quarter of that side.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, size.x / 2.0f);
  EXPECT_FLOAT_EQ(Socket(0).transform().localPosition().z, std::min(size.x, size.y) / 4.0f);
  // Stored on deselecting: the thumbnail puts the same socket at depth 0.
  Tools::ListEntry* entry = tools.selectedConstellation();
  // Deselecting stores the edit and composes the entry's thumbnail from it, scaled by the
  // thumbnail's own size.
  tools.SelectConstellation(nullptr);
  Step();
  ASSERT_EQ(entry->mThumbnail->mSockets.size(), 1u);
  const Tools::SocketEntry& flat = *entry->mThumbnail->mSockets[0].Get();
  EXPECT_FLOAT_EQ(flat.gameObject().GetComponent<RectTransform>()->anchoredPosition().x,
                  entry->mThumbnail->mRenderSize.x / 2.0f);
  EXPECT_FLOAT_EQ(flat.transform().localPosition().z, 0.0f);
}

TEST_F(ConstellationToolsTest, InspectingTurnsTheViewAndItEasesBack) {
  Tools& tools = Open();
  LoadAndSelect(0);
  Tools::Constellation& view = *tools.editConstellation();
  // Off the centre, so that the press lands on the backdrop and turns the view instead of starting
  // a link from a socket.
  const glm::vec2 corner = ScreenOf("Backdrop") + glm::vec2(-170.0f, 120.0f);
  UITestDriver::PointerDown(corner);
  Step();
  for (int i = 1; i <= 4; ++i) {
    UITestDriver::PointerMove(corner + glm::vec2(50.0f * i, -25.0f * i));
    Step();
  }
  EXPECT_TRUE(view.mDragInspecting);
  EXPECT_GT(view.mYaw, 2.0f);
  EXPECT_GT(view.mPitch, 1.0f);
  const float yaw = view.mYaw;
  UITestDriver::PointerUp(corner + glm::vec2(200.0f, -100.0f));
  // Two seconds; the view has to lose more than four fifths of its turn in that time.
  Step(120);
  EXPECT_FALSE(view.mDragInspecting);
  EXPECT_LT(std::fabs(view.mYaw), yaw * 0.2f);
}

TEST_F(ConstellationToolsTest, SaveWritesTheListAndLoadReadsItBackWithWholeComments) {
  Tools& tools = Open();
  tools.OnButtonSave();
  EXPECT_FALSE(Shown("Notices/ExportComplete")) << "an empty list writes nothing";
  LoadAndSelect(2);
  tools.SelectSocket(&Socket(0));
  Type("Controls/RightSide/Position/Y/Input", "-0.25");
  Type("Controls/RightSide/Comment/Input", "core at the bottom");
  Tap("Listing/ButtonLayout/ButtonSave");
  EXPECT_TRUE(Shown("Notices/ExportComplete"));
  Step(60);
  EXPECT_TRUE(Shown("Notices/ExportComplete"));
  // Together with the 60 frames before, a little over two seconds: the notice is still up after
  // one second and gone by now.
  Step(70);
  EXPECT_FALSE(Shown("Notices/ExportComplete"));

  // With the tables emptied, the values checked below have to come from the saved file.
  Table::ClearAll();
  Tap("Listing/ButtonLayout/ButtonLoad");
  ASSERT_EQ(tools.constellationList().size(), 12u);
  const auto& data = tools.constellationList()[2]->mData;
  EXPECT_FLOAT_EQ(data->mSockets[0].mPosition[1], -0.25f);
  EXPECT_EQ(data->mMeta->mComment, "core at the bottom");
  EXPECT_EQ(tools.constellationList()[2]->mCommentLabel->text(), "core at the bottom");
  EXPECT_EQ(tools.constellationList()[3]->mData->mMeta->mComment, "多里安");

  // Without the folder the save fails, says so and shows no notice.
  fs::remove_all(fs::path(mRoot.path()) / "Data");
  Step(200);
  tools.OnButtonSave();
  EXPECT_FALSE(Shown("Notices/ExportComplete"));
  EXPECT_TRUE(Logged("保存失败"));
}

TEST_F(ConstellationToolsTest, LinksOutsideTheSocketsAreDroppedWhenComposing) {
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the tool loads it.
  std::ofstream(ConstellationLayoutFile::PathIn(mRoot.path()), std::ios::trunc)
      << "1\t2\t1\t0\t0\t0\t0\t0\t0\t0.5\t0\t0\t3\t0\t1\t0\t7\t-1\t1\t//\tdamaged\n";
  Tools& tools = Open();
  LoadAndSelect(0);
  EXPECT_EQ(Sockets(), 2u);
  EXPECT_EQ(Links(), 1u);
  // The record has two sockets and the links 0-1, 0-7 and -1-1. Index 7 is past the end and -1 is
  // below 0, so just the first link is kept, in the edit view and in the thumbnail.
  EXPECT_EQ(tools.editConstellation()->mDroppedLinks, 2);
  EXPECT_EQ(tools.constellationList()[0]->mThumbnail->mLinks.size(), 1u);
  EXPECT_TRUE(Logged("2 link(s) name a socket it does not have"));
  // A broken file leaves the list empty.
  std::ofstream(ConstellationLayoutFile::PathIn(mRoot.path()), std::ios::trunc) << "1\t1\tx\t0\t0\t0\t0\t0\t//\t\n";
  Tap("Listing/ButtonLayout/ButtonLoad");
  // The "x" stands where a number is expected and fails the load. The row listed before is gone as
  // well, and the seed starts again at 1.
  EXPECT_TRUE(tools.constellationList().empty());
  EXPECT_EQ(tools.kindSeed(), 1);
}

}  // namespace

#endif  // GAME_DEVELOPER_BUILD
