#include "battle/BattleKeyframes.h"

#include "model/WireRecord.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"

namespace DataStructure {

namespace {

// Each field at its own width: the numbers little-endian, a flag as one byte (1 or 0
// written, anything but 0 read as set).
// Both walk the fields in the order given.
struct WireWriter {
  NetPacket& mPacket;
  template <class... T>
  void operator()(const T&... values) const {
    (mPacket.Push(values), ...);
  }
};

struct WireReader {
  NetReader& mReader;
  template <class... T>
  void operator()(T&... values) const {
    ((values = WireRecord::ReadValue<T>(mReader)), ...);
  }
};

template <class Key>
void WriteFields(const Key& key, NetPacket& packet) {
  Key::Fields(key, WireWriter{packet});
}

template <class Key>
void ReadFields(Key& key, NetReader& reader) {
  Key::Fields(key, WireReader{reader});
}

}  // namespace

void DestinationKeyframe::Write(NetPacket& packet) const { WriteFields(*this, packet); }
void DestinationKeyframe::Read(NetReader& reader) { ReadFields(*this, reader); }
void TargetKeyframe::Write(NetPacket& packet) const { WriteFields(*this, packet); }
void TargetKeyframe::Read(NetReader& reader) { ReadFields(*this, reader); }
void AbilityActivationKeyframe::Write(NetPacket& packet) const { WriteFields(*this, packet); }
void AbilityActivationKeyframe::Read(NetReader& reader) { ReadFields(*this, reader); }
void DamageKeyframe::Write(NetPacket& packet) const { WriteFields(*this, packet); }
void DamageKeyframe::Read(NetReader& reader) { ReadFields(*this, reader); }
void BattleEffectKeyframe::Write(NetPacket& packet) const { WriteFields(*this, packet); }
void BattleEffectKeyframe::Read(NetReader& reader) { ReadFields(*this, reader); }

}  // namespace DataStructure
