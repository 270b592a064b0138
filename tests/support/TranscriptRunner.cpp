/*
 * Plays a transcript against the client's real caches, fed by an in-process test server over a
 * socket connection, and returns three texts: cache dumps, bus events and sent frames. Run takes
 * the parsed steps in order; Play turns a step into a call, most often Deliver, which puts a
 * server frame on the wire and steps the engine so that the handlers run. Event recorders and the
 * input-blocker hook fill two logs while a step plays, CollectSent adds the client's requests, and
 * Section moves both logs into the result under the step's line. Caches, tables, hooks and clock
 * are process-wide, so construction and destruction both reset them, and two runners must not be
 * alive at once.
 */
#include "support/TranscriptRunner.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "model/GuildChapterReward.h"
#include "model/RangingHistory.h"
#include "model/ShopItemInfo.h"
#include "net/CustomTimelines.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/Timelines.h"
#include "platform/AppFolders.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "state/AccountBriefCache.h"
#include "state/GuildInfoCache.h"
#include "state/LocalAchievement.h"
#include "state/LocalArena.h"
#include "state/LocalCampaign.h"
#include "state/LocalChatRoom.h"
#include "state/LocalCompendium.h"
#include "state/LocalEvents.h"
#include "state/LocalExpedition.h"
#include "state/LocalExplore.h"
#include "state/LocalFriendList.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildCampaign.h"
#include "state/LocalGuildWar.h"
#include "state/LocalLeaderboard.h"
#include "state/LocalLegion.h"
#include "state/LocalMailbox.h"
#include "state/LocalMarketshop.h"
#include "state/LocalMaze.h"
#include "state/LocalMerchants.h"
#include "state/LocalNotice.h"
#include "state/LocalPawnAid.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalQuests.h"
#include "state/LocalRealm.h"
#include "state/LocalResonatingCrystal.h"
#include "state/LocalShop.h"
#include "state/LocalTalentTree.h"
#include "state/LocalTeamStrategy.h"
#include "state/LocalVip.h"
#include "state/LocalXarena.h"
#include "state/LocalXeno.h"
#include "state/OfferLinks.h"
#include "state/PawnBriefCache.h"
#include "state/RecentChapterRecordsCache.h"
#include "state/ServerRequestAccount.h"
#include "state/StateComponents.h"
#include "state/TeamSnapshotCache.h"
#include "support/CacheDump.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "tables/GearTable.h"
#include "tables/PopupBundleTable.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;  // the frame time of `frames`
constexpr uint16_t kMarkerId = 0xFFFF;         // no message has it
// Inclusive upper bound of the loop that subscribes the recorders; an event type numbered above it
// would go unrecorded.
constexpr EventEnum kLastEvent = EventEnum::XarenaBattleEnd;

// A sent frame as a transcript line: its name and fields when described, else hex.
std::string DescribeSent(std::span<const uint8_t> frame) {
  // The header is four bytes: a two-byte length, then the identifier, low byte first, so the bytes
  // 34 12 give 0x1234. The frame must hold at least these four bytes, as nothing here checks its
  // size.
  const auto id = static_cast<PlayerMessage>(frame[2] | (frame[3] << 8));
  const std::span<const uint8_t> body = frame.subspan(4);
  const std::string_view name = PlayerMessageName(id);
  std::string head = name == "Unknown" ? std::to_string(static_cast<int32_t>(id)) : std::string(name);
  if (const TranscriptMessage* message = FindClientMessage(id)) {
    try {
      // Decoding throws when the body is too short or has bytes left over. The catch keeps the
      // reason in the line and falls through to the hex form, so one odd request does not stop the
      // transcript.
      const std::string fields = message->decode(body);
      return fields.empty() ? head : head + " " + fields;
    } catch (const std::exception& e) {
      head += " (undecodable: " + std::string(e.what()) + ")";
    }
  }
  return body.empty() ? head : head + " hex=" + HexOf(body);
}

// The gear table with one row of each kind and type, the other columns at neutral values.
void LoadGearRows(const std::vector<int32_t>& kinds, const std::vector<int32_t>& types) {
  // Checked before the table is touched, so a mismatch leaves the rows of an earlier step in
  // place.
  if (kinds.size() != types.size()) throw WireValueError("gear-rows wants as many types as kinds");
  std::string text;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Kind 5 with type 2 gives a row beginning "5 1 2 0 0 0 0 1 2 1". The columns are positional,
    // so a change to the table's layout has to be repeated here.
    text += std::to_string(kinds[i]) + " 1 " + std::to_string(types[i]) +
            " 0 0 0 0 1 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 null null icons icon models model\n";
  }
  GearTable().Load(text, false);
}

// The popup offer table with one row per kind selling the product "popup_N", and the
// shop listing each product at its yuan price (the popup order).
std::map<std::string, DataStructure::ShopItemInfo>& PopupShop() {
  // Static because the GetShopItem hook captures nothing and may be called long after
  // LoadPopupOffers returns. Map entries do not move on insertion, so item pointers handed out
  // earlier survive a second `popup-offers` step.
  static std::map<std::string, DataStructure::ShopItemInfo> items;
  return items;
}

// Both halves of an offer are built from one kind: kind 7 at price 30 gives a table row naming
// popup_7 and a shop item popup_7 with mCNY 30. The shared product name is what joins them.
void LoadPopupOffers(const std::vector<int32_t>& kinds, const std::vector<int32_t>& prices) {
  if (kinds.size() != prices.size()) throw WireValueError("popup-offers wants as many prices as kinds");
  std::string text;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::string product = "popup_" + std::to_string(kinds[i]);
    text += std::to_string(kinds[i]) + " 1 0 0 0 0 0.0 0 " + product + " n d 0 1 0\n";
    // Creates the item or reuses the one of an earlier step. A repeated kind therefore ends with
    // its last price, and products of earlier steps that are not named again stay in the shop.
    DataStructure::ShopItemInfo& item = PopupShop()[product];
    item.mProductId = product;
    item.mShopNum = static_cast<int16_t>(ShopType::PopupBundle);
    item.mCNY = prices[i];
  }
  PopupBundleTable().Load(text, false);
  // A product outside the shop gives null. The pointer returned leads into PopupShop and is good
  // until ClearPopupOffers.
  OfferLinks::shop.GetShopItem = [](const std::string& product) -> const DataStructure::ShopItemInfo* {
    const auto it = PopupShop().find(product);
    return it == PopupShop().end() ? nullptr : &it->second;
  };
}

// Empties the table and the shop and drops every hook of OfferLinks::shop, not just GetShopItem.
// Item pointers obtained through the hook are dangling afterwards.
void ClearPopupOffers() {
  PopupBundleTable::Clear();
  PopupShop().clear();
  OfferLinks::shop = {};
}

// Every built table loaded from the packed sample bundle "tables" (data/StreamingAssets),
// and the caches linked to one another as the client links them.
void LoadSampleTables(const TempFolder& persistent) {
  // Both folders are set before the bundle manager starts and the tables load; the caches are
  // linked last, once the tables are filled.
  AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
  AppFolders::SetPersistentDataPath(persistent.path());
  (void)GameObject::Create("Managers")->AddComponent<ABM>();
  ABM::StartUp();
  Table::LoadAll();
  LinkGuildAndSocialCaches();
  LinkOfferCaches();
}

// Undoes LoadSampleTables. The links reset at the end are static members that would otherwise
// carry over to the next runner in the process.
void ClearSampleTables() {
  ABM::Clear();
  AppFolders::Reset();
  for (const auto& table : TableRegistry::CreateAll()) table->Load("", false);
  TableRegistry::ClearIndexes();
  Table::ClearAll();
  LocalGuild::SetBriefSource(nullptr);
  LocalChatRoom::ownGuildSource = nullptr;
  LocalChatRoom::guildChatLog = nullptr;
  OfferLinks::eventState = {};
  LocalNotice::merchantSource = nullptr;
}

// One zero-parameter handler per event type, appending the type's name.
class EventRecorder {
 public:
  // The log is borrowed, not owned, and has to outlive every call of OnEvent.
  EventRecorder(EventEnum type, std::vector<std::string>* log) : mType(type), mLog(log) {}
  void OnEvent() { mLog->push_back(Events::Name(mType)); }

 private:
  EventEnum mType;
  std::vector<std::string>* mLog;
};

}  // namespace

// Member order matters: the clock comes first, so the still clock is installed before the engine
// and the server are built.
struct TranscriptRunner::Impl {
  // The server clock stands still for the whole run, so that no reading depends on how
  // long the process has been running.
  std::shared_ptr<FakeClock> clock = InstallStillClock();
  Engine engine;
  TestServer server;
  // The server's end of the connection, borrowed from server.Accept; null before the first login
  // and again after a logout.
  TestConnection* client = nullptr;
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  std::vector<std::shared_ptr<EventRecorder>> recorders;
  std::vector<std::string> eventLog;  // the current step's events and notes
  // CollectSent appends the sent frames here too, so a blocker noted while the step plays stands
  // above the frames gathered at its end.
  std::vector<std::string> sentLog;   // the current step's blockers
  TranscriptResult result;
  std::unique_ptr<TempFolder> sampleTables;  // the bundle manager's folder once `sample-tables` ran

  // Static state is cleared before any component is added, since a later Events::Clear would also
  // remove what the components subscribe. The recorders come last, so events raised while the
  // caches are set up stay out of the first step's log.
  Impl() {
    Events::Clear();
    ClearAccountCaches();  // some caches keep state across a wake
    RecentChapterRecordsCache::Reset();
    ResetKeptAccountState();
    GearTable::Clear();
    ClearPopupOffers();
    LocalLeaderboard::InstallHooks();
    LocalGuild::InstallHooks();
    // The hook is process-wide and captures this, so the destructor has to remove it.
    ServerRequest::SetInputBlocker([this](PlayerMessage until, bool, float) {
      sentLog.push_back("~ blocks input until " + std::string(PlayerMessageName(until)));
    });
    (void)GameObject::Create("Net")->AddComponent<ServerProxyManager>();
    // The caches of the entrance's "Caches" object, in its order, but the stored
    // settings and flags (no server data) and the components of higher libraries
    // (the server notices, the battle entrance).
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<ServerReplication>();
    (void)caches->AddComponent<Timelines>();
    (void)caches->AddComponent<CustomTimelines>();
    (void)caches->AddComponent<LocalPlayer>();
    (void)caches->AddComponent<LocalVip>();
    (void)caches->AddComponent<LocalTeamStrategy>();
    (void)caches->AddComponent<RecentChapterRecordsCache>();
    (void)caches->AddComponent<LocalCampaign>();
    (void)caches->AddComponent<LocalArena>();
    (void)caches->AddComponent<LocalLeaderboard>();
    (void)caches->AddComponent<LocalExpedition>();
    (void)caches->AddComponent<LocalLegion>();
    (void)caches->AddComponent<LocalXeno>();
    (void)caches->AddComponent<LocalRealm>();
    (void)caches->AddComponent<LocalMaze>();
    (void)caches->AddComponent<LocalExplore>();
    (void)caches->AddComponent<LocalXarena>();
    (void)caches->AddComponent<LocalGuild>();
    (void)caches->AddComponent<GuildInfoCache>();
    (void)caches->AddComponent<LocalGuildCampaign>();
    (void)caches->AddComponent<LocalGuildWar>();
    (void)caches->AddComponent<AccountBriefCache>();
    (void)caches->AddComponent<TeamSnapshotCache>();
    (void)caches->AddComponent<PawnBriefCache>();
    (void)caches->AddComponent<LocalFriendList>();
    (void)caches->AddComponent<LocalChatRoom>();
    (void)caches->AddComponent<LocalMailbox>();
    (void)caches->AddComponent<LocalTalentTree>();
    (void)caches->AddComponent<LocalResonatingCrystal>();
    (void)caches->AddComponent<LocalPawnAid>();
    (void)caches->AddComponent<LocalAchievement>();
    (void)caches->AddComponent<LocalQuests>();
    (void)caches->AddComponent<LocalEvents>();
    (void)caches->AddComponent<LocalCompendium>();
    (void)caches->AddComponent<LocalShop>();
    (void)caches->AddComponent<LocalMerchants>();
    (void)caches->AddComponent<LocalMarketshop>();
    for (int32_t type = 0; type <= static_cast<int32_t>(kLastEvent); ++type) {
      const auto event = static_cast<EventEnum>(type);
      if (std::string_view(Events::Name(event)) == "Unknown") continue;  // an unused number
      // The recorder keeps the address of eventLog, which is stable because the Impl stays in one
      // heap allocation for the runner's life.
      auto recorder = std::make_shared<EventRecorder>(event, &eventLog);
      Events::Subscribe(event, recorder, &EventRecorder::OnEvent);
      recorders.push_back(std::move(recorder));
    }
  }

  // The input blocker goes first because it points into this object. The disconnect and its two
  // updates come before the caches are cleared, and the system clock returns last, so all the
  // clearing still runs under the still clock. The members, sampleTables among them, are destroyed
  // only after this body, so the temporary folder object still exists while ClearSampleTables
  // runs.
  ~Impl() {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    world.Update(0.0f);
    world.Update(0.0f);
    Events::Clear();
    ClearAccountCaches();
    ResetKeptAccountState();
    RecentChapterRecordsCache::Reset();
    LocalLeaderboard::RemoveHooks();
    LocalLeaderboard::SetGuildSource(nullptr);
    GearTable::Clear();
    ClearPopupOffers();
    Timelines::Clear();
    CustomTimelines::Clear();
    ServerReplication::Reset();
    if (sampleTables) ClearSampleTables();
    Clock::InstallSystem();
  }

  // Runs as the initialiser of the first member, when the rest of the Impl does not exist yet,
  // hence static. Replication is reset after the install so that the reset happens under the still
  // clock.
  static std::shared_ptr<FakeClock> InstallStillClock() {
    auto still = std::make_shared<FakeClock>();
    Clock::Install(still);
    ServerReplication::Reset();
    return still;
  }

  // What LocalPlayer::Clear keeps and the dump shows, back to its start, so that the
  // outputs do not depend on what ran before in the process.
  static void ResetKeptAccountState() {
    LocalPlayer::Setup(0, 0);
    LocalPlayerTestAccess::rangingHistory().clear();
    LocalPlayerTestAccess::guildChapterRecords().clear();
  }

  void RequireConnected() {
    // Both tests are needed: when the client drops the connection by itself, the pointer stays set
    // while connected() turns false.
    if (!client || !world.connected()) throw WireValueError("the client is not connected; `login` first");
  }

  // Writes the frame and dispatches it in one engine step once the client holds all of it.
  void Deliver(const std::vector<uint8_t>& frame, PlayerMessage id) {
    RequireConnected();
    // Only a note: the frame is still sent, and the note precedes any event the frame causes.
    if (!world.HasHandler(id)) eventLog.push_back("~ no handler for " + std::string(PlayerMessageName(id)));
    // Bytes may be waiting already, so the target is relative: with 3 pending and a 12-byte frame,
    // the wait ends at 15.
    const std::size_t before = world.pendingBytes();
    client->SendBytes(frame);
    if (!PumpUntil([&] { return world.pendingBytes() >= before + frame.size(); }))
      throw WireValueError("the client did not receive the frame");
    // Zero seconds: the handlers run but no game time passes. `frames` is the step that advances
    // it.
    engine.Step(0.0f);
    if (!world.connected()) eventLog.push_back("~ the connection closed");
  }

  void Login(const TranscriptStep& step) {
    const int32_t player = NamedInt(step, "player");
    const int32_t serverId = NamedInt(step, "server");
    // A second login on a live connection skips the connecting and only sets the account up again
    // with the new numbers.
    if (!world.connected()) {
      if (!ServerProxyManager::ConnectToWorldServer(server.address(), server.port()))
        throw WireValueError("the world connection is busy");
      client = &server.Accept();
      // The engine is stepped while waiting so that the client's side can finish connecting.
      if (!PumpUntil([&] { return world.connected(); }, [&] { engine.Step(0.0f); }))
        throw WireValueError("the client did not connect");
      // Keeps pings out of the collected frames, so they do not appear in the sent section.
      client->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
    }
    // The login flow's part once the world server accepts PlayerLogin.
    LocalPlayer::Setup(player, static_cast<int16_t>(serverId));
  }

  // The game exit's part that exists: the account cache is cleared, then the world
  // connection closes.
  void Logout() {
    // The mode caches empty themselves on the logout event.
    Events::Invoke(EventEnum::Logout);
    LocalPlayer::Clear();
    // Has to come before the disconnect, because the marker travels over the same connection. Play
    // skips its own collection for `logout` for this reason.
    CollectSent();
    ServerProxyManager::DisconnectWithWorldServer();
    engine.Step(0.0f);
    // A logout without a login has no client, and the wait is skipped.
    if (client && !client->WaitForClose()) throw WireValueError("the client did not close its connection");
    client = nullptr;
  }

  // The frames the client sent since the last collection, up to a marker it sends now.
  void CollectSent() {
    if (!client || !world.connected()) return;
    // A frame with no body: length 4, which counts the header itself, then kMarkerId. The
    // connection keeps order, so whatever the client sent earlier is read before the marker, and
    // the loop needs no timeout to know it is done.
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    if (!world.Send(kMarker)) return;
    while (true) {
      const ReceivedFrame frame = client->Receive();
      if (frame.id == kMarkerId) return;
      sentLog.push_back(DescribeSent(frame.bytes));
    }
  }

  // Step words are matched before message names, so a message sharing a step's word could be
  // reached only through `raw`. A malformed step throws, and Run lets that end the transcript.
  void Play(const TranscriptStep& step) {
    const std::string& w = step.word;
    if (w == "login") {
      Login(step);
    } else if (w == "logout") {
      Logout();
    } else if (w == "frames") {
      if (step.positional.size() != 1) throw WireValueError("frames wants one count");
      int32_t count = 0;
      wire_reflect::Assign(count, step.positional[0]);
      // 60 frames make about one second; zero or a negative count steps nothing.
      for (int32_t i = 0; i < count; ++i) engine.Step(kFrameSeconds);
    } else if (w == "dump") {
      // Goes straight into the result, since a dump is labelled by its own line and does not pass
      // through Section.
      result.dump += "== line " + std::to_string(step.line) + "\n" + DumpCaches();
    } else if (w == "guide-step") {
      ServerRequest::UpdateGuideStep(NamedInt(step, "guideStep"), NamedInt(step, "subGuideStep"));
    } else if (w == "gear-rows") {
      LoadGearRows(NamedInts(step, "kind"), NamedInts(step, "type"));
    } else if (w == "popup-offers") {
      LoadPopupOffers(NamedInts(step, "kind"), NamedInts(step, "price"));
    } else if (w == "sample-tables") {
      if (sampleTables) throw WireValueError("the sample tables are loaded already");
      // Stored before the loading starts, so that a load that throws halfway is still cleaned up
      // by the destructor.
      sampleTables = std::make_unique<TempFolder>("transcript-tables");
      LoadSampleTables(*sampleTables);
    } else if (w == "raw") {
      PlayerMessage id = PlayerMessage::Nothing;
      // Kept apart from the Deliver call: the id is filled in by RawStepFrame, and within a single
      // call the order of evaluating the arguments is not fixed.
      const std::vector<uint8_t> frame = RawStepFrame(step, id);
      Deliver(frame, id);
    } else if (const TranscriptMessage* message = FindServerMessage(w)) {
      if (!step.positional.empty()) throw WireValueError("message fields are written name=value");
      // Fields the step leaves out are encoded at their defaults, so a bare message name is a
      // valid step.
      Deliver(message->encode(step.named), message->id);
    } else if (ParseMessageId(w) != PlayerMessage::Nothing) {
      // Tells a message that is in the list but has no described body from a word that is no step
      // at all.
      throw WireValueError(w + " has no body description (support/TranscriptMessages.cpp); use raw");
    } else {
      throw WireValueError("unknown step " + w);
    }
    if (w != "logout") CollectSent();
  }

  static void Section(std::string& out, const TranscriptStep& step, std::vector<std::string>& lines) {
    if (lines.empty()) return;
    out += "line " + std::to_string(step.line) + ": " + step.text + "\n";
    for (const std::string& line : lines) out += "  " + line + "\n";
    lines.clear();
  }
};

TranscriptRunner::TranscriptRunner() : mImpl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as unique_ptr needs for deleting it.
TranscriptRunner::~TranscriptRunner() = default;

TranscriptResult TranscriptRunner::Run(std::string_view transcript) {
  Impl& impl = *mImpl;
  // Only the result starts afresh. The connection, caches and loaded tables carry over to another
  // Run on the same runner.
  impl.result = {};
  for (const TranscriptStep& step : ParseTranscript(transcript)) {
    NamingTheLine(step, [&] { impl.Play(step); });
    Impl::Section(impl.result.events, step, impl.eventLog);
    Impl::Section(impl.result.sent, step, impl.sentLog);
  }
  return impl.result;
}
