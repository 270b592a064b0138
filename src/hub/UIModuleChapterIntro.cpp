/*
 * Fills the chapter's title and name from the localised keys of the battle's set-up record and
 * lets callers override either. Init only finds the two texts; PostInit writes the table texts
 * first and any stored replacements over them. A replacement given before PostInit therefore
 * survives it, and one given later is written straight to the text.
 */
#include "hub/UIModuleChapterIntro.h"

#include "battle/BattlePersistentInfo.h"
#include "core/Localization.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

void UIModuleChapterIntro::Register() {
  auto registration = ComponentRegistry::Register<UIModuleChapterIntro>("UIModuleChapterIntro");
  UIModule::AddProperties(registration);
}

void UIModuleChapterIntro::Init() {
  mTitle = gameObject().GetComponentAt<Text>("Title");
  mName = gameObject().GetComponentAt<Text>("ChapterName");
}

void UIModuleChapterIntro::PostInit() {
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get(BattlePersistentInfo::orderKey()));
  if (Text* name = mName.Get()) {
    std::string text = Localization::Get(BattlePersistentInfo::nameKey());
    // Line breaks in the table name become spaces to keep it on one line; a replacement is shown
    // as given.
    for (char& c : text)
      if (c == '\n') c = ' ';
    name->SetText(text);
  }
  if (!mChapterTitleReplacement.empty())
    if (Text* title = mTitle.Get()) title->SetText(mChapterTitleReplacement);
  if (!mChapterNameReplacement.empty())
    if (Text* name = mName.Get()) name->SetText(mChapterNameReplacement);
}

void UIModuleChapterIntro::ReplaceChapterTitle(const std::string& text) {
  mChapterTitleReplacement = text;
  if (Text* title = mTitle.Get()) title->SetText(text);
}

void UIModuleChapterIntro::ReplaceChapterName(const std::string& text) {
  mChapterNameReplacement = text;
  if (Text* name = mName.Get()) name->SetText(text);
}

Text* UIModuleChapterIntro::title() const { return mTitle.Get(); }

Text* UIModuleChapterIntro::chapterName() const { return mName.Get(); }
