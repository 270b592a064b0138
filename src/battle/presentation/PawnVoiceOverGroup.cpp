/*
 * Builds voice groups from document bytes and picks clips out of them. FromBytes looks through a
 * short list of earlier results under a mutex, then calls Parse, which tries QuickReader and falls
 * back on the JSON library. The GetClip overloads look up a type's clips through ClipsOf and end
 * in a request for one clip from the group's own bundle; they differ in where the random choice
 * comes from and in whether locked lines are left out. One group object can be shared by many
 * holders, so it must not be changed once FromBytes has returned it.
 */
#include "battle/presentation/PawnVoiceOverGroup.h"

#include <algorithm>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "tables/UnlockablePawnVoiceTable.h"

// The type is a position in clipGroup and is not compared with the entry's clipType: a type of
// value 2 gives the third entry, so the document's order matters. The pointer leads into the group
// and is valid only as long as the group lives.
const std::vector<std::string>* PawnVoiceOverGroup::ClipsOf(Type type) const {
  const int index = static_cast<int>(type);
  if (index < 0 || static_cast<size_t>(index) >= clipGroup.size()) return nullptr;  // a caller error, survived
  return &clipGroup[static_cast<size_t>(index)].clipAssetName;
}

// "Hero_Win_03" gives "03", a name without "_" comes back whole, and one ending in "_" gives an
// empty string.
std::string PawnVoiceOverGroup::ClipIndexOf(const std::string& clipName) {
  const size_t cut = clipName.rfind('_');
  return cut == std::string::npos ? clipName : clipName.substr(cut + 1);
}

std::shared_ptr<ABM::Request> PawnVoiceOverGroup::GetClip(Type type) const {
  const std::vector<std::string>* clips = ClipsOf(type);
  // Tested before the draw, so a type without clips takes no number from Random.
  if (!clips || clips->empty()) return nullptr;
  const std::string& name = (*clips)[static_cast<size_t>(Random::Range(0, static_cast<int>(clips->size())))];
  return ABM::Prepare<AudioClip>(bundleName, name);
}

std::shared_ptr<ABM::Request> PawnVoiceOverGroup::GetClip(Type type, float roll) const {
  const std::vector<std::string>* clips = ClipsOf(type);
  if (!clips || clips->empty()) return nullptr;
  const size_t n = clips->size();
  // Spreads the roll evenly over the clips: with 4 clips 0.6 gives index 2, and 1.0 gives 4, which
  // the next line brings back to 3. A negative roll or NaN fails the comparison and takes the
  // first clip, as converting it to size_t would be undefined.
  const size_t index = roll >= 0.0f ? static_cast<size_t>(std::min(roll, 1.0f) * static_cast<float>(n)) : 0;
  return ABM::Prepare<AudioClip>(bundleName, (*clips)[index < n ? index : n - 1]);
}

std::shared_ptr<ABM::Request> PawnVoiceOverGroup::GetClip(Type type, std::string& clipIndex,
                                                          const OwnedPawn& owned) const {
  // Cleared first, so that a return without a pick leaves no index from an earlier call.
  clipIndex.clear();
  const std::vector<std::string>* clips = ClipsOf(type);
  if (!clips) return nullptr;
  // Points at names inside the group, which this const method leaves unchanged; no name is copied.
  std::vector<const std::string*> candidates;
  const auto rows = UnlockablePawnVoiceTable::Get(static_cast<int16_t>(type));
  for (const std::string& name : *clips) {
    // One unmet row is enough to hold a clip, so a clip named by several rows needs all their
    // heroes. Without an owned function each row counts as unmet; a clip that no row names is not
    // held.
    const bool held = rows && std::any_of(rows->begin(), rows->end(), [&](const auto& row) {
                        return row->PawnVoiceFileName == name && !(owned && owned(row->mRequirement));
                      });
    if (!held) candidates.push_back(&name);
  }
  if (candidates.empty()) return nullptr;
  const std::string& name = *candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  clipIndex = ClipIndexOf(name);
  return ABM::Prepare<AudioClip>(bundleName, name);
}

namespace {

// Groups parsed lately, with the name and bytes each was made from, oldest first: every
// battle opens the voice bundle again and loads the same groups, which are read-only.
struct KeptGroup {
  std::string name;
  // Compared in full, so a document that kept its name but changed its content is parsed anew.
  std::string bytes;
  std::shared_ptr<PawnVoiceOverGroup> group;
};
constexpr size_t kKeptGroups = 32;
std::mutex gKeptMutex;
std::vector<KeptGroup> gKept;

}  // namespace

std::shared_ptr<PawnVoiceOverGroup> PawnVoiceOverGroup::FromBytes(const std::string& name, AssetType type,
                                                                  std::string bytes) {
  if (type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not a voice group", name, AssetTypeName(type));
    return nullptr;
  }
  {
    std::lock_guard lock(gKeptMutex);
    for (const KeptGroup& k : gKept)
      if (k.name == name && k.bytes == bytes) return k.group;
  }
  // Parsed outside the lock, so a long parse doesn't block other callers. Two threads may then
  // parse and keep the same document twice, which costs a slot; later lookups take the first
  // match.
  auto group = Parse(name, bytes);
  // A failed parse is not kept, so the same bad document is parsed and warned about again on the
  // next load.
  if (group) {
    std::lock_guard lock(gKeptMutex);
    // Drops the group that was added first; a lookup does not move a group back. Holders keep a
    // dropped group alive through their own pointers.
    if (gKept.size() >= kKeptGroups) gKept.erase(gKept.begin());
    gKept.push_back({name, std::move(bytes), group});
  }
  return group;
}

namespace {

// Reads the usual form of a voice group document without building a JSON tree: both
// keys once each, every entry an object of a small integer clipType (optional) and a
// clipAssetName list, strings of printable ASCII without escapes, JSON whitespace.
// Anything else (another key, an escape, a fraction, a fault) makes it give up, and
// the document goes through the full JSON parser, which reads every valid form and
// reports the faults.
class QuickReader {
 public:
  // Keeps only pointers into bytes, which must outlive the reader and the views String hands out.
  explicit QuickReader(const std::string& bytes) : mAt(bytes.data()), mEnd(bytes.data() + bytes.size()) {}

  // May leave group partly filled when it returns false, so the caller must throw that object
  // away.
  bool Read(PawnVoiceOverGroup& group) {
    bool sawBundle = false;
    bool sawGroups = false;
    if (!Eat('{')) return false;
    do {
      std::string_view key;
      if (!String(key) || !Eat(':')) return false;
      // A repeated key fails the saw test and lands in the last branch, which leaves duplicates to
      // the full parser.
      if (key == "bundleName" && !sawBundle) {
        std::string_view bundle;
        if (!String(bundle)) return false;
        group.bundleName.assign(bundle);
        sawBundle = true;
      } else if (key == "clipGroup" && !sawGroups) {
        if (!Groups(group.clipGroup)) return false;
        sawGroups = true;
      } else {
        return false;
      }
    } while (Eat(','));
    if (!Eat('}') || !sawBundle || !sawGroups) return false;
    SkipSpace();
    // Text after the closing brace makes the quick reading fail too.
    return mAt == mEnd;
  }

 private:
  bool Groups(std::vector<PawnVoiceOverGroup::ClipInfo>& groups) {
    if (!Eat('[')) return false;
    // The empty list needs its own test because the loop below demands an entry first, which is
    // also how a trailing comma is refused.
    if (Eat(']')) return true;
    do {
      PawnVoiceOverGroup::ClipInfo info;
      if (!Entry(info)) return false;
      groups.push_back(std::move(info));
    } while (Eat(','));
    return Eat(']');
  }

  // Without a clipType the info keeps its default type; clipAssetName is required, though its list
  // may be empty.
  bool Entry(PawnVoiceOverGroup::ClipInfo& info) {
    bool sawType = false;
    bool sawClips = false;
    if (!Eat('{')) return false;
    do {
      std::string_view key;
      if (!String(key) || !Eat(':')) return false;
      if (key == "clipType" && !sawType) {
        int32_t type = 0;
        if (!SmallInteger(type)) return false;
        info.clipType = static_cast<PawnVoiceOverGroup::Type>(type);
        sawType = true;
      } else if (key == "clipAssetName" && !sawClips) {
        if (!Eat('[')) return false;
        if (!Eat(']')) {
          do {
            std::string_view clip;
            if (!String(clip)) return false;
            info.clipAssetName.emplace_back(clip);
          } while (Eat(','));
          if (!Eat(']')) return false;
        }
        sawClips = true;
      } else {
        return false;
      }
    } while (Eat(','));
    return Eat('}') && sawClips;
  }

  void SkipSpace() {
    while (mAt != mEnd && (*mAt == ' ' || *mAt == '\n' || *mAt == '\r' || *mAt == '\t')) ++mAt;
  }
  // Steps forward only on a match, apart from whitespace, so after a false the caller can try
  // another character at the same place.
  bool Eat(char c) {
    SkipSpace();
    if (mAt == mEnd || *mAt != c) return false;
    ++mAt;
    return true;
  }
  // Hands out a view into the document, which works because strings with escapes are refused and
  // nothing needs decoding.
  bool String(std::string_view& out) {
    if (!Eat('"')) return false;
    const char* from = mAt;
    for (; mAt != mEnd && *mAt != '"'; ++mAt) {
      const auto byte = static_cast<unsigned char>(*mAt);
      if (byte < 0x20 || byte >= 0x7f || byte == '\\') return false;
    }
    if (mAt == mEnd) return false;
    out = std::string_view(from, static_cast<size_t>(mAt - from));
    ++mAt;
    return true;
  }
  // An integer of at most nine digits, without a fraction or an exponent.
  bool SmallInteger(int32_t& out) {
    SkipSpace();
    const bool negative = mAt != mEnd && *mAt == '-';
    if (negative) ++mAt;
    const char* from = mAt;
    int32_t value = 0;
    // Digits past the ninth are stepped over but not added, which keeps value within int32_t:
    // 1234567890 stops at 123456789 and is refused for its ten digits.
    for (; mAt != mEnd && *mAt >= '0' && *mAt <= '9'; ++mAt)
      if (mAt - from < 9) value = value * 10 + (*mAt - '0');  // a longer one is refused below
    const auto digits = mAt - from;
    // JSON allows no leading zeros, so "07" is refused while a lone "0" passes.
    if (digits == 0 || digits > 9 || (digits > 1 && *from == '0')) return false;
    if (mAt != mEnd && (*mAt == '.' || *mAt == 'e' || *mAt == 'E')) return false;
    out = negative ? -value : value;
    return true;
  }

  const char* mAt;
  const char* mEnd;
};

}  // namespace

std::shared_ptr<PawnVoiceOverGroup> PawnVoiceOverGroup::Parse(const std::string& name, const std::string& bytes) {
  {
    auto quick = std::make_shared<PawnVoiceOverGroup>(name);
    if (QuickReader(bytes).Read(*quick)) return quick;
  }
  const auto json = nlohmann::ordered_json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  // A fresh object, since the quick attempt may have filled part of its own before giving up.
  auto group = std::make_shared<PawnVoiceOverGroup>(name);
  // Broken text arrives here as a discarded value and fails is_object(). Extra keys are ignored on
  // this path.
  const bool ok = json.is_object() && json.contains("bundleName") && json["bundleName"].is_string() &&
                  json.contains("clipGroup") && json["clipGroup"].is_array();
  if (!ok) {
    Log::Warning("voice group {0}: expects a bundleName and a clipGroup list", name);
    return nullptr;
  }
  group->bundleName = json["bundleName"].get<std::string>();
  for (size_t i = 0; i < json["clipGroup"].size(); ++i) {
    const auto& entry = json["clipGroup"][i];
    ClipInfo info;
    if (!entry.is_object() || !entry.contains("clipAssetName") || !entry["clipAssetName"].is_array()) {
      Log::Warning("voice group {0}: /clipGroup/{1}: expects a clipAssetName list", name, i);
      // One bad entry rejects the whole group; leaving it out would shift the later entries, which
      // ClipsOf finds by position.
      return nullptr;
    }
    // A clipType that is no integer is passed over and the default stays; it does not fail the
    // document.
    if (entry.contains("clipType") && entry["clipType"].is_number_integer())
      info.clipType = static_cast<Type>(entry["clipType"].get<int32_t>());
    for (const auto& clip : entry["clipAssetName"]) {
      if (!clip.is_string()) {
        Log::Warning("voice group {0}: /clipGroup/{1}: clip names are strings", name, i);
        return nullptr;
      }
      info.clipAssetName.push_back(clip.get<std::string>());
    }
    group->clipGroup.push_back(std::move(info));
  }
  return group;
}
