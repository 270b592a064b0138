/*
 * Routes static audio calls to the component that woke last, held in mInstance. The path setters
 * load their assets at once, and the lookups read them from the master. PlayMenuSfx runs through
 * PlayMenuSfx1, which needs both the master's menu sounds and a source from the installed provider
 * before it plays a clip.
 */
#include "core/MasterAudio.h"

#include "core/Hook.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

Ref<MasterAudio> MasterAudio::mInstance;

namespace {
Hook<AudioSource*()> gMenuAudio{"MasterAudio::SetMenuAudioProvider"};
}  // namespace

void MasterAudio::Register() {
  auto registration = ComponentRegistry::Register<MasterAudio>("MasterAudio");
  AddProperties(registration);
}

void MasterAudio::Awake() { mInstance = this; }

void MasterAudio::WarnNoMixer(const char* owner) const {
  Log::Warning("{0} on {1}: no mixer", owner, gameObject().Path());
}

void MasterAudio::WarnNoSnapshot(const char* owner, const std::string& name) const {
  Log::Warning("{0} on {1}: the mixer has no snapshot \"{2}\"", owner, gameObject().Path(), name);
}

void MasterAudio::OnDestroy() {
  // When a newer component has already taken over, destroying the older one must not clear the
  // newer master.
  if (mInstance.Get() == this) mInstance = nullptr;
}

void MasterAudio::SetMixerPath(const std::string& path) {
  mMixerPath = path;
  // An empty path drops the mixer held so far and loads nothing.
  mixer = path.empty() ? nullptr : AudioMixer::Load(path);
}

void MasterAudio::SetMenuSoundsPath(const std::string& path) {
  mMenuSoundsPath = path;
  menuSounds = path.empty() ? nullptr : MenuSoundCollection::Load(path);
}

std::shared_ptr<AudioMixerGroup> MasterAudio::GetMixerGroup(std::string_view name) {
  MasterAudio* master = mInstance.Get();
  if (!master || !master->mixer) return nullptr;
  auto groups = master->mixer->FindMatchingGroups(name);
  return groups.empty() ? nullptr : groups.front();
}

std::shared_ptr<MenuSoundCollection> MasterAudio::GetMenuSounds() {
  MasterAudio* master = mInstance.Get();
  return master ? master->menuSounds : nullptr;
}

void MasterAudio::PlayMenuSfx(MenuSoundCollection::Type type, float volume) { PlayMenuSfx1(type, volume); }

float MasterAudio::PlayMenuSfx1(MenuSoundCollection::Type type, float volume) {
  std::shared_ptr<MenuSoundCollection> sounds = GetMenuSounds();
  AudioSource* source = MenuAudio();
  // A source that is disabled or on an inactive object counts as none, and this is settled before
  // a clip is drawn.
  if (!sounds || !source || !source->isActiveAndEnabled()) return 0.0f;
  std::shared_ptr<AudioClip> clip = sounds->GetClip(type);
  if (!clip) return 0.0f;
  source->PlayOneShot(clip, volume);
  return clip->length();
}

void MasterAudio::SetMenuAudioProvider(std::function<AudioSource*()> provider) { gMenuAudio = std::move(provider); }

// The provider is asked on every call, so a change of the source it returns takes effect at once.
AudioSource* MasterAudio::MenuAudio() { return gMenuAudio ? gMenuAudio() : nullptr; }
