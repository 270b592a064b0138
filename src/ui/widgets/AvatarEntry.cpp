/*
 * Builds avatar picker entries from table rows and routes their taps. The list creates its entries
 * on the first Open, and later calls only redo the check marks against the current account. Each
 * entry takes a copy of the screen's actions, and both the button listener and OnTapped go through
 * TapAvatarEntry, so the two paths behave alike.
 */
#include "ui/widgets/AvatarEntry.h"

#include <string>
#include <utility>

#include "model/AccountInfo.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Template.h"
#include "state/LocalCompendium.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIHelper.h"

namespace {

// A tap on the entry of kind: nothing once the owner is gone, else leave (the avatar in
// use) or pick.
void TapAvatarEntry(const Ref<Object>& owner, int32_t kind, const AvatarEntry::Actions& actions) {
  if (!owner) return;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The account is read at tap time, so a change of avatar made while the picker is open counts.
  // Without an account the tap is a pick.
  if (account && account->mAvatar == kind) {
    if (actions.leave) actions.leave();
    return;
  }
  if (actions.pick) actions.pick(kind);
}

}  // namespace

AvatarEntry::AvatarEntry(Ref<Object> owner, std::shared_ptr<const AvatarTable::Data> data, GameObject& root,
                         Actions actions)
    : mData(std::move(data)), mRoot(&root), mOwner(std::move(owner)), mActions(std::move(actions)) {
  mImage = Ref<RawImage>(root.GetComponentAt<RawImage>("Icon"));
  mCheckmark = Ref<GameObject>(root.Find("Checkmark"));
  if (RawImage* image = mImage.Get()) UIHelper::BindTexture(image, "icons/avatar", mData->mAssetName);
  // The listener holds copies, not the entry: it stays sound whatever becomes of the entry,
  // and the button drops it once the owner is gone.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(
        mOwner, [owner = mOwner, kind = mData->mKind, actions = mActions] { TapAvatarEntry(owner, kind, actions); });
}

void AvatarEntry::OnTapped() const { TapAvatarEntry(mOwner, mData->mKind, mActions); }

void AvatarEntry::RefreshCheckmark(int32_t currentAvatar) const {
  if (GameObject* mark = mCheckmark.Get()) mark->SetActive(mData->mKind == currentAvatar);
}

void AvatarEntryList::Open(const Ref<Object>& owner, GameObject* content, const GameObject* entryTemplate,
                           const AvatarEntry::Actions& actions) {
  if (!mBuilt) {
    // Set before the loop, so the owner and actions of the first call stay with the entries; those
    // passed later are ignored.
    mBuilt = true;
    for (const auto& [kind, row] : AvatarTable::GetAll()) {
      if (!row || !content || !entryTemplate) continue;
      // Both the hero and the look must be held, so a row with an owned hero in a look not held
      // gets no entry.
      if (!LocalCompendium::Has(row->mReferencePawn, row->mSKinKind)) continue;
      GameObject* entry = Instantiate(*entryTemplate, content);
      if (!entry) continue;
      entry->SetName("Avatar" + std::to_string(row->mKind));
      entry->SetActive(true);
      mEntries.push_back(std::make_unique<AvatarEntry>(owner, row, *entry, actions));
    }
  }
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  for (const auto& entry : mEntries) entry->RefreshCheckmark(account ? account->mAvatar : 0);
}
