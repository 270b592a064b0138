#pragma once
// UISystemLoadoutEditor: a hero's three loadout templates (saved copies of its main
// loadout, loadout types 10 to 12), each shown by its weapon, ultra skill and core star
// stone, the additive scene "LoadoutEditor". Saving copies the main loadout into a
// template (request 96, after the pending loadout sync; an occupied template asks
// first); loading puts a template back on the main loadout, taking its gear from whoever
// wears it (asking once more when another hero does), and closes the editor; the
// changed loadouts go with the next loadout sync. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class UIRuntimeSpriteHolder;

class UISystemLoadoutEditor : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "LoadoutEditor";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int kTemplates = 3;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemLoadoutEditor();
  ~UISystemLoadoutEditor() override;

  // Stores the hero id and loads the scene.
  static void Show(int32_t pawnID);

  // Reply 96: the template of the index was saved; its entry shows it again.
  void HandleLoadoutTemplateSave(NetReader& reader);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  struct LoadoutEntry {
    LoadoutEntry();
    ~LoadoutEntry();
    int16_t mIndex = 0;
    Ref<GameObject> root;
    std::shared_ptr<Wrapper::Loadout> mLoadout;
    std::unique_ptr<UIInfoFiller::Gear> weapon;
    std::unique_ptr<UIInfoFiller::Gear> ultra;
    std::unique_ptr<UIInfoFiller::Gear> core;
    Ref<Button> load;
  };

  void Setup(LoadoutEntry& entry, std::shared_ptr<Wrapper::Loadout> templ);
  void OnButtonSave(int16_t index);
  void OnSaveDecision(int16_t index);
  void OnButtonLoad(int16_t index);
  void OnLoadDecision(int16_t index);
  void OnLoadReplaceDecision(int16_t index);
  void OnButtonClose();

  static inline int32_t mPawnID = 0;

  std::shared_ptr<Wrapper::Pawn> mPawn;
  std::array<LoadoutEntry, kTemplates> mEntries;
};
