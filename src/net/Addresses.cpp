/*
 * Finds the server group the client talks to. Discovery runs as one routine: it adds a group for
 * each list URL, lets FetchList fill it, then has SpeedTest time the prepared groups one after
 * another and keeps the best in mPicked. The getters go through picked(), so they give empty
 * strings or 0 while no group is chosen. The groups are static and can change during a wait, so
 * FetchList and SpeedTest take an index and check it before storing a result.
 */
#include "net/Addresses.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "net/NetHelper.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextParse.h"
#include "platform/Time.h"

namespace {

constexpr std::string_view kWhite = " \t\r\n\v\f";

}  // namespace

// Marks the group failed first and clears that only at the end, so each early return leaves it
// failed and its earlier addresses untouched.
void AddressGroup::Read(std::string_view text) {
  std::vector<std::string_view> lines;
  TextParse::ForEachLine(text, TextParse::LineEnds::Any, [&](std::string_view l) { lines.push_back(l); });
  // Lines past the end read as empty, so a list of seven lines is accepted and leaves the URLs
  // from line(7) on empty.
  auto line = [&](size_t n) { return n < lines.size() ? std::string(TextParse::Trim(lines[n])) : std::string(); };
  mFailed = true;
  mPrepared = false;
  if (lines.size() < 7) return;

  std::vector<std::string_view> fields;
  std::string_view first = TextParse::Trim(lines[0]);
  // Trimming before each search makes a run of white space one separator: "host  7000" gives the
  // fields "host" and "7000". Fields after the second are ignored.
  while (!first.empty()) {
    const size_t end = first.find_first_of(kWhite);
    fields.push_back(first.substr(0, end));
    if (end == std::string_view::npos) break;
    first = TextParse::Trim(first.substr(end));
  }
  if (fields.size() < 2) return;
  int32_t port = 0;
  if (!TextParse::TryParseExact(fields[1], port)) return;

  mServerUrl = std::string(fields[0]);
  mServerPort = port;
  mClientVersionUrl = line(1);
  mBulletinUrl = line(2);
  mServerStatusUrl = line(3);
  mEmailVerifyUrl = line(5);
  mPrivacyPolicyUrl = line(6);
  mHotfixUrl = line(7);
  mCheckIdentifyUrl = line(8);
  mRealNameRegistrationUrl = line(9);
  mClientSetting = line(10);
  mConsumeRedeemCodeUrl = line(11);
  mFailed = false;
  mPrepared = true;
}

std::vector<std::string> Addresses::ReadServerInfo(std::string_view text) {
  std::vector<std::string> urls;
  TextParse::Lines lines(text);
  std::string_view line;
  while (lines.Next(line) && !line.empty()) {
    if (!line.starts_with("-")) urls.emplace_back(TextParse::Trim(line));
  }
  return urls;
}

// The pointer goes into mGroups and is valid only until that vector changes. The setters use it as
// a test and write through the index, since it is const.
const AddressGroup* Addresses::picked() {
  if (!mPicked || *mPicked >= mGroups.size()) return nullptr;
  return &mGroups[*mPicked];
}

std::string Addresses::serverUrl() { return picked() ? picked()->mServerUrl : std::string(); }
int32_t Addresses::serverPort() { return picked() ? picked()->mServerPort : 0; }
void Addresses::SetServerUrl(const std::string& url) {
  if (picked()) mGroups[*mPicked].mServerUrl = url;
}
void Addresses::SetServerPort(int32_t port) {
  if (picked()) mGroups[*mPicked].mServerPort = port;
}
std::string Addresses::clientVersionUrl() { return picked() ? picked()->mClientVersionUrl : std::string(); }
std::string Addresses::serverStatusUrl() { return picked() ? picked()->mServerStatusUrl : std::string(); }
std::string Addresses::emailVerifyUrl() { return picked() ? picked()->mEmailVerifyUrl : std::string(); }
std::string Addresses::privacyPolicyUrl() { return picked() ? picked()->mPrivacyPolicyUrl : std::string(); }
std::string Addresses::hotfixUrl() { return picked() ? picked()->mHotfixUrl : std::string(); }
std::string Addresses::identifyUrl() { return picked() ? picked()->mCheckIdentifyUrl : std::string(); }
std::string Addresses::realNameRegistrationUrl() {
  return picked() ? picked()->mRealNameRegistrationUrl : std::string();
}
std::string Addresses::clientSettingUrl() { return picked() ? picked()->mClientSetting : std::string(); }
std::string Addresses::consumeRedeemCodeUrl() { return picked() ? picked()->mConsumeRedeemCodeUrl : std::string(); }

std::string Addresses::bulletinUrl() {
  if (!picked()) return {};
  std::string url = picked()->mBulletinUrl;
  const std::string number = std::to_string(static_cast<int32_t>(Localization::language()));
  // The search goes on behind the inserted number, and each placeholder is replaced: with language
  // 3, "a{0}/{0}" becomes "a3/3".
  for (size_t at = url.find("{0}"); at != std::string::npos; at = url.find("{0}", at + number.size())) {
    url.replace(at, 3, number);
  }
  return url;
}

void Addresses::UseGroup(AddressGroup group) {
  mGroups = {std::move(group)};
  mPicked = 0;
  mPreparing = false;
  mReady = true;
}

void Addresses::Reset() {
  CloseSpeedTests();
  mPreparing = false;
  mReady = false;
  mLinkedSrvID = 0;
  mGroups.clear();
  mPicked.reset();
  mPingRecords.clear();
  mServerListUrls.clear();
}

void Addresses::Register() { ComponentRegistry::Register<Addresses>("Addresses"); }

void Addresses::Start() { StartRoutine(Discovery()); }

void Addresses::Update() {
  // Copied: an update may end a test that removes its connection.
  const auto connections = mSpeedTestConnections;
  for (const auto& connection : connections) connection->Update(Time::deltaTime());
}

void Addresses::OnDestroy() {
  CloseSpeedTests();
  if (mPreparing) mPreparing = false;
}

bool Addresses::speedTestConnecting() {
  for (const auto& connection : mSpeedTestConnections) {
    const ConnectionState state = connection->state();
    if (state == ConnectionState::Connecting || state == ConnectionState::ConnectSucceeded) return true;
  }
  return false;
}

bool Addresses::speedTestConnectPending() {
  for (const auto& connection : mSpeedTestConnections)
    if (connection->state() == ConnectionState::Connecting) return true;
  return false;
}

// A SpeedTest still waiting holds its own reference to its connection, so clearing the list does
// not destroy the object under it.
void Addresses::CloseSpeedTests() {
  for (const auto& connection : mSpeedTestConnections) connection->Close();
  mSpeedTestConnections.clear();
}

Routine Addresses::Discovery() {
  mPicked.reset();
  mGroups.clear();
  mPingRecords.clear();
  mReady = false;
  mPreparing = true;

  std::vector<std::string> urls = mServerListUrls;
  if (urls.empty()) {
    const std::optional<std::string> info = Resources::LoadText("Config/ServerInfo");
    if (!info) Log::Warning("Config/ServerInfo is missing");
    if (info) urls = ReadServerInfo(*info);
  }
  for (const std::string& url : urls) {
    // The group is added before the fetch, so a list that fails still keeps its place and groups()
    // stays in URL order.
    mGroups.emplace_back();
    co_await FetchList(mGroups.size() - 1, url);
  }

  // Starting at the largest float lets a group that never connected, whose time has the same
  // value, pass the test below. Times of 0.08, 0.05 and 0.05 pick index 0, then 1, then 2.
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < mGroups.size(); ++i) {
    Log::Info("{0}", mGroups[i].mServerUrl);
    if (mGroups[i].mPrepared && !mGroups[i].mFailed) {
      co_await SpeedTest(i);
      Log::Info("RTT = {0}", mGroups[i].mRoundTripTime);
      if (!(mGroups[i].mRoundTripTime > best)) {
        mPicked = i;
        best = mGroups[i].mRoundTripTime;
      }
    }
  }
  mPreparing = false;
  mReady = mPicked.has_value();
}

Routine Addresses::FetchList(size_t index, std::string url) {
  NetHelper::Request request;
  co_await request.BeginRequest(url, kListAttempts, kListTimeoutMs);
  const std::string body = NetHelper::lastResponse().value_or(std::string());
  request.FinishRequest();
  // The groups may have been cleared during the request, for instance by Reset.
  if (index >= mGroups.size()) co_return;
  AddressGroup& group = mGroups[index];
  if (body.empty()) {
    group.mFailed = true;
    Log::Warning("Server list {0} could not be fetched", Http::LogUrl(url));
    co_return;
  }
  group.Read(body);
  if (group.mFailed) Log::Warning("Server list {0} could not be read", Http::LogUrl(url));
}

// Times one group on a connection of its own. If the connection does not come up in time,
// mRoundTripTime keeps its starting value.
Routine Addresses::SpeedTest(size_t index) {
  auto connection = std::make_shared<TcpServerProxy>();
  connection->SetPingEnabled(false);
  connection->Connect(mGroups[index].mServerUrl, mGroups[index].mServerPort);
  mSpeedTestConnections.push_back(connection);
  auto drop = [&connection] {
    std::erase(mSpeedTestConnections, connection);
    connection->Close();
  };

  float timer = 0.0f;
  while (!connection->connected() && timer < kConnectWait) {
    co_await NextFrame();
    timer += Time::deltaTime();
  }
  if (!connection->connected()) {
    drop();
    co_return;
  }
  connection->Subscribe(PlayerMessage::Ping, &Addresses::OnPingReply);

  const auto groupIndex = static_cast<int16_t>(index);
  for (int n = 0; n < kPingCount; ++n) {
    const float sendTime = Time::unscaledTime();
    // The stored send time is the key by which the reply finds this record, so the packet must
    // carry the same index and time.
    mPingRecords.push_back(Ping{groupIndex, sendTime, 10000.0f});
    NetPacket packet = NetPacket::Create(PlayerMessage::Ping);
    packet.Push(groupIndex);
    packet.Push(sendTime);
    packet.UpdateHeader();
    connection->Send(packet.Base());
    co_await WaitSeconds(kPingSpacing);
  }

  // This wait starts after the last spacing, about 1.5 s after the first ping. It ends early once
  // five replies have round trips below 1.5 s.
  float waited = 0.0f;
  while (true) {
    int answered = 0;
    for (const Ping& ping : mPingRecords)
      if (ping.mGroupIndex == groupIndex && ping.mRoundTripTime < kAnswerWindow) ++answered;
    if (answered > kPingCount - 1 || waited >= kAnswerWindow) break;
    co_await NextFrame();
    waited += Time::deltaTime();
  }
  co_await NextFrame();
  // An unanswered ping adds its 10000: four replies of 0.05 s and one lost ping give 10000.2 / 5 =
  // 2000.04, so one loss puts the group behind those that answered in full.
  float sum = 0.0f;
  for (const Ping& ping : mPingRecords)
    if (ping.mGroupIndex == groupIndex) sum += ping.mRoundTripTime;
  if (index < mGroups.size()) mGroups[index].mRoundTripTime = sum / static_cast<float>(kPingCount);
  drop();
}

// Reads the index and time in the order SpeedTest pushed them. A reply that matches no record
// changes nothing.
void Addresses::OnPingReply(NetReader& reader) {
  const int16_t index = reader.ReadI16();
  const float sendTime = reader.ReadF32();
  const float now = Time::unscaledTime();
  for (Ping& ping : mPingRecords) {
    if (ping.mGroupIndex != index) continue;
    const float scale = std::max(std::fabs(ping.mSendTime), std::fabs(sendTime));
    // The times are compared with a relative tolerance: at 100 s it is 0.0001 s, far below the
    // spacing of the pings.
    if (std::fabs(ping.mSendTime - sendTime) <= scale * 1e-6f) ping.mRoundTripTime = now - sendTime;
  }
}
