#pragma once
// UIModuleChapterIntro: the title card of the chapter being fought, a panel with the
// chapter's order line ("Title", rich text) and its name ("ChapterName", on one line),
// both the localised keys of the battle's set-up record. Either text can be replaced
// by a fixed one, before or after the panel fills itself; a replacement wins over the
// table text. Main thread only.

#include <string>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Text;

class UIModuleChapterIntro : public UIModule {
 public:
  // Keeps the text as the title and shows it at once.
  void ReplaceChapterTitle(const std::string& text);
  // Keeps the text as the name and shows it at once.
  void ReplaceChapterName(const std::string& text);

  Text* title() const;
  Text* chapterName() const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  Ref<Text> mTitle;
  Ref<Text> mName;
  std::string mChapterTitleReplacement;
  std::string mChapterNameReplacement;
};
