/*
 * Extends the save-target panel with translated captions, a folder picker and translation of the
 * placeholders held in its folder, name and format combo boxes. SetLanguage fills each caption
 * from the global text table when that table has entries, then re-translates the three lists.
 * ResetValuesToDefault re-translates the same lists after the base class refills them, using the
 * language last given to SetLanguage. TranslateComboBox rewrites items under a signal blocker with
 * FUpdating raised, so the rewrite never counts as a user change.
 */
#include "settingspanels/qt/save_target_panel_spr.h"

#include <QSignalBlocker>
#include <QToolButton>

#include "controls/advanced_combo_box.h"
#include "controls/directory_chooser.h"
#include "controls/multiline_check.h"
#include "foundation/paths.h"
#include "foundation/qt/qt_strings.h"
#include "settingspanels/core/save_target_names.h"
#include "text/text_store.h"

namespace {

// Looks up a text in the global table by its slot number, cast to the table's index type.
std::string Slot(int32_t slot) { return SprText(static_cast<StrResGlobal>(slot)); }

}  // namespace

TSaveSettingsContainerSpr::TSaveSettingsContainerSpr(QWidget* parent) : TSaveSettingsContainer(parent) {
  connect(FolderButton(), &QToolButton::clicked, this, [this] { ProcFolderButtonClick(); });
}

// Delegates to the shared save-target placeholder routine, so this panel follows the same rule as
// that routine.
std::string TSaveSettingsContainerSpr::TranslatePlaceholders(const std::string& text, uint32_t language) const {
  return TranslateSaveTargetPlaceholders(text, language);
}

void TSaveSettingsContainerSpr::TranslateComboBox(TSaveTargetList list, uint32_t language) {
  TAdvancedComboBox* box = ComboBox(list);
  // The selection and the shown text are taken before any item is rewritten, so they can be put
  // back afterwards.
  const int32_t selected = SelectedIndex(list);
  const std::string text = TranslatePlaceholders(box->Text(), language);
  // FUpdating is saved and restored rather than cleared, so a call made while an update is already
  // running leaves it raised.
  const bool wasUpdating = FUpdating;
  FUpdating = true;
  {
    // The blocker silences the box's own signals for the whole rewrite and ends at the closing
    // brace, before FUpdating is restored.
    const QSignalBlocker quiet(box);
    for (int32_t i = 0; i < box->count(); ++i)
      box->setItemText(i, ToQString(TranslatePlaceholders(FromQString(box->itemText(i)), language)));
    // A selected entry is chosen again by index and now shows its translated text.
    if (selected >= 0) {
      box->setCurrentIndex(selected);
    } else if (box->isEditable()) {
      // A typed text stays a typed text, not an entry.
      box->setCurrentIndex(-1);
      box->setEditText(ToQString(text));
    }
  }
  FUpdating = wasUpdating;
}

void TSaveSettingsContainerSpr::SetLanguage(uint32_t language) {
  FLanguage = language;
  if (!SprResGlobalArr.empty()) {
    RadioButtonOverwriteFile()->SetCaption(ToQStringAsWritten(Slot(kSlotSaveTargetOverwrite)));
    RadioButtonSaveAsNewFile()->SetCaption(ToQStringAsWritten(Slot(kSlotSaveTargetSaveAsNew) + ":"));
    SetCaptionFolder(Slot(kSlotSaveTargetFolder) + ":");
    SetCaptionName(Slot(kSlotSaveTargetName) + ":");
    std::string extensionWord = Slot(kSlotSaveTargetFileExtension);
    // A extension word longer than kSaveTargetExtensionWordMaxBytes bytes gives way to the shorter
    // word of kSlotSaveTargetExtension.
    if (extensionWord.size() > kSaveTargetExtensionWordMaxBytes) extensionWord = Slot(kSlotSaveTargetExtension);
    // FCaptionFormatSpr decides what heads the format list; capFormatAndFileExt shows the format
    // word, a slash, the extension word and a colon.
    switch (FCaptionFormatSpr) {
      case capFormat: SetCaptionFormat(Slot(kSlotSaveTargetFormat) + ":"); break;
      case capFileExtension: SetCaptionFormat(extensionWord + ":"); break;
      case capFormatAndFileExt: SetCaptionFormat(Slot(kSlotSaveTargetFormat) + "/" + extensionWord + ":"); break;
    }
    CheckBox(stoOpenFileAfterCreating)->SetCaption(ToQStringAsWritten(Slot(kSlotSaveTargetOpenFile)));
    CheckBox(stoDeleteOriginalFile)->SetCaption(ToQStringAsWritten(Slot(kSlotSaveTargetDeleteOriginal)));
    CheckBox(stoSaveOnlyInCaseOfChange)->SetCaption(ToQStringAsWritten(Slot(kSlotSaveTargetSaveOnlyOnChange)));
    CheckBox(stoKeepDateOfOriginalFile)->SetCaption(ToQStringAsWritten(Slot(kSlotSaveTargetKeepDate)));
  }
  // Runs even when the table is empty, so list items follow the language without any captions
  // being set.
  for (TSaveTargetList list : {stlFolder, stlName, stlFormat}) TranslateComboBox(list, language);
  IndentControls();
}

void TSaveSettingsContainerSpr::ResetValuesToDefault() {
  TSaveSettingsContainer::ResetValuesToDefault();
  // FLanguage, stored by SetLanguage, is used because the base reset refills the lists
  // untranslated.
  for (TSaveTargetList list : {stlFolder, stlName, stlFormat}) TranslateComboBox(list, FLanguage);
}

void TSaveSettingsContainerSpr::ProcFolderButtonClick() {
  TDirSelectDialogSpr chooser(false);
  chooser.SetLanguage();
  chooser.BiDiMode = layoutDirection();
  // The dialog starts in the current folder only when that value names an existing folder.
  if (IsFolderAndExists(ValFolder())) chooser.InitialDir = ValFolder();
  // OK without a folder in the path field chooses nothing.
  if (!chooser.Execute() || chooser.SelectedDir.empty() || chooser.SelectedDir == ValFolder()) return;
  SetValFolder(chooser.SelectedDir);
  // Choosing a folder is the user's change like typing one.
  RaiseChange();
}
