#pragma once
// AvatarEntry: one choice of an avatar picker, a copy of the picker's entry template
// showing the avatar's icon (bundle "icons/avatar", child "Icon") and a check mark (child
// "Checkmark") on the avatar in use. Tapping it leaves the picker when it shows the
// avatar in use, and picks its kind otherwise; what both do is the owning screen's. The
// entry holds its owner by handle: once the owner is destroyed a tap does nothing.
//
// AvatarEntryList: the entries of one picker, built once from the avatar table rows
// whose hero and look the compendium holds, in table order; the check marks follow the
// account's avatar each time the picker opens. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "tables/AvatarTable.h"

class GameObject;
class Object;
class RawImage;

class AvatarEntry {
 public:
  // What the owning screen does on a tap.
  struct Actions {
    std::function<void()> leave;             // the avatar in use: back out of the picker
    std::function<void(int32_t kind)> pick;  // another avatar: ask for it
  };

  AvatarEntry(Ref<Object> owner, std::shared_ptr<const AvatarTable::Data> data, GameObject& root, Actions actions);
  void OnTapped() const;
  void RefreshCheckmark(int32_t currentAvatar) const;

  std::shared_ptr<const AvatarTable::Data> mData;
  Ref<GameObject> mRoot;
  Ref<RawImage> mImage;
  Ref<GameObject> mCheckmark;

 private:
  Ref<Object> mOwner;
  Actions mActions;
};

class AvatarEntryList {
 public:
  // The first call builds one entry per owned avatar, a copy of entryTemplate under
  // content named "Avatar<kind>" and shown; avatars owned later are not added (nor any
  // entry when content or the template is missing then). Every call sets the check
  // marks to the account's avatar (to kind 0 without an account).
  void Open(const Ref<Object>& owner, GameObject* content, const GameObject* entryTemplate,
            const AvatarEntry::Actions& actions);

  const std::vector<std::unique_ptr<AvatarEntry>>& entries() const { return mEntries; }

 private:
  std::vector<std::unique_ptr<AvatarEntry>> mEntries;
  bool mBuilt = false;
};
