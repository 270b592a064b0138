/*
 * Reads the id and end time, then raises both flags, which are set locally.
 */
#include "model/PopupBundleInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void PopupBundleInstance::Read(NetReader& reader) {
  mBundleID = reader.ReadI32();
  mEndTime = reader.ReadI64();
  mActive = true;
  mActiveBubble = true;
}

}  // namespace DataStructure
