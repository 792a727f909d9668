// Values longer than a line edit takes by default (32,767 characters): every
// line field of the panels gives back the value it was given, byte for byte,
// when the user confirms it without an edit; a value too long to edit is
// shown read-only and still goes back whole.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "action_list_fixture.h"
#include "controls/advanced_combo_box.h"
#include "controls/advanced_edit.h"
#include "controls/edit_with_button.h"
#include "controls/id_combo_box.h"
#include "controls/line_field.h"
#include "controls/list_view.h"
#include "foundation/doc_ini.h"
#include "settingspanels/qt/action_list_list_view.h"
#include "settingspanels/qt/action_list_panels.h"
#include "settingspanels/qt/save_target_panel_spr.h"

namespace {

// count characters of one, two, three and four bytes, without blanks or
// quotes, so that a line holds the value as its token.
std::string LongValue(size_t count) {
  static const char* const kinds[] = {"a", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"};
  std::string value;
  for (size_t i = 0; i < count; ++i) value += kinds[i % 4];
  return value;
}

struct TLongValue {
  const char* Name;
  size_t Characters;
};
// Beyond the default limit of a line edit, and beyond what a field edits.
const TLongValue kLongValues[] = {{"40,000 characters", 40000}, {"800,000 characters (2 MB)", 800000}};

using TEditor = TSettingsContainerActionListEditorSpr;

class LongValues : public ActionListWindows {};

TEST_F(LongValues, TheEditorKeepsAParameterThroughUpdateSaveAndLoad) {
  struct TField {
    const char* Name;
    std::string Before, After;  // the line around the value
    int32_t Cell;
  };
  const TField fields[] = {
      {"parameter 1", "replace ALL ", " b -c", alCellParam1},
      {"parameter 2", "replace ALL a ", " -c", alCellParam2},
      {"a comment", "# ", "", alCellParam1},
      {"a named option's text", "insert after ", "", alCellParam2},
  };
  for (const TLongValue& size : kLongValues) {
    const std::string value = LongValue(size.Characters);
    for (const TField& field : fields) {
      SCOPED_TRACE(std::string(field.Name) + ", " + size.Name);
      const std::string text = field.Before + value + field.After + "\nrepeat 2\n";
      WriteList("long.al", text);
      MakeContainer();
      const int32_t index =
          C->ActionListEditorDialogShow(Record, &Vocabulary, "lists", "al", alListFile, ListFile("long.al"), 0, 0);
      TEditor* e = C->ActionListEditors().at(static_cast<size_t>(index));
      ASSERT_EQ(e->ListView()->VirtualItems[0].StrValues[static_cast<size_t>(field.Cell)], value);
      // The user clicks the row and presses Update without typing.
      e->ListView()->SetSelectedRows({0});
      e->ProcListSelect(0, true);
      const QLineEdit* edit = e->ConfigPanel()->Param(field.Cell == alCellParam1 ? 1 : 2).Edit;
      const bool held = size.Characters > kLineFieldEditableChars;
      EXPECT_EQ(LineFieldHoldsValue(edit), held);
      EXPECT_EQ(edit->isReadOnly(), held);
      e->ProcCommand(TEditor::cmdUpdate);
      // And edits the cell in place without typing.
      TVirtualListView* view = e->ListView();
      view->BeginCellEdit(view->GetCellInfo(0, field.Cell));
      ASSERT_TRUE(view->TextEditor());
      EXPECT_EQ(LineFieldValue(view->TextEditor()), value);
      view->EndCellEditProc();
      view->FreeEditables();
      ASSERT_TRUE(e->SaveCurrentList());
      EXPECT_TRUE(testsupport::ReadFileBytes(ListFile("long.al")) == text) << "the saved list differs";
      e->ProcCommand(TEditor::cmdDiscard);
      // Loaded again, the row holds the value whole.
      e = C->ActionListEditors().at(static_cast<size_t>(
          C->ActionListEditorDialogShow(Record, &Vocabulary, "lists", "al", alListFile, ListFile("long.al"), 0, 0)));
      EXPECT_TRUE(e->ListView()->VirtualItems[0].StrValues[static_cast<size_t>(field.Cell)] == value);
      e->ProcCommand(TEditor::cmdDiscard);
      CloseContainer();
    }
  }
  EXPECT_TRUE(Dialogs.Notifications.empty());
}

// The container's text fields and the save-target panel's lists: loaded from
// a settings file, read back from the field as a change of the user's is,
// and saved again.
TEST_F(LongValues, TheContainersTextFieldsAndTheSaveTargetKeepTheirValues) {
  for (const TLongValue& size : kLongValues) {
    SCOPED_TRACE(size.Name);
    const std::string value = LongValue(size.Characters);
    TSettingsContainerSpr container;
    const TEveryKind k = DeclareEveryKind(container);
    container.Initialize();
    container.ExecuteValueChangeOnlyIfTabActive = false;
    const int32_t kinds[] = {sckEdit, sckEditTextTop, sckEditTextRight, sckEditMultiLabel, sckFolderEdit};
    TDocINI stored;
    for (int32_t kind : kinds) {
      const TSettingsContainerControl& r = container.ControlRecords[k[kind]];
      stored.Add(container.Tabs[r.TabIndex].Section, r.IniKey, value);
    }
    container.SettingsLoad(stored, false, false);
    TDocINI saved;
    for (int32_t kind : kinds) {
      SCOPED_TRACE(kind);
      const int32_t i = k[kind];
      container.ProcCustomControlChange(container.GetControlRef(i));
      EXPECT_TRUE(container.ControlRecords[i].StrValue == value);
    }
    container.SettingsSave(saved, false);
    for (int32_t kind : kinds) {
      const TSettingsContainerControl& r = container.ControlRecords[k[kind]];
      EXPECT_TRUE(saved.ReadString(container.Tabs[r.TabIndex].Section, r.IniKey, "") == value) << kind;
    }

    TSaveSettingsContainerSpr target;
    TDocINI targetStored;
    targetStored.Add("target", "folder", value);
    targetStored.Add("target", "name", value);
    target.SettingsLoad(targetStored, "target", false);
    target.ProcComboBoxFolderChange(target.ComboBox(stlFolder));
    target.ProcComboBoxNameChange(target.ComboBox(stlName));
    TDocINI targetSaved;
    target.SettingsSave(targetSaved, "target", false);
    EXPECT_TRUE(targetSaved.ReadString("target", "folder", "") == value);
    EXPECT_TRUE(targetSaved.ReadString("target", "name", "") == value);
  }
}

// The typed value of the CSV-parameter and the line-break chooser: loaded
// from a settings file, shown whole, edited with a Backspace at its end where
// the field can edit it, saved, and loaded again.
TEST_F(LongValues, TheChoosersCustomValueGoesThroughEditSaveAndLoad) {
  for (const TLongValue& size : kLongValues) {
    const std::string value = LongValue(size.Characters);
    const bool held = size.Characters > kLineFieldEditableChars;
    // The value ends in a character of four bytes, which a Backspace takes.
    ASSERT_EQ(size.Characters % 4, 0u);
    const std::string edited = held ? value : value.substr(0, value.size() - 4);
    TSettingsContainerSpr container;
    const TEveryKind k = DeclareEveryKind(container);
    container.Initialize();
    container.ExecuteValueChangeOnlyIfTabActive = false;
    for (int32_t kind : {sckAdvancedLineBreakComboBox, sckCSVParamComboBox}) {
      SCOPED_TRACE(std::string(size.Name) + ", kind " + std::to_string(kind));
      const int32_t i = k[kind];
      const std::string section = container.Tabs[container.ControlRecords[i].TabIndex].Section;
      const std::string key = container.ControlRecords[i].IniKey;
      TDocINI stored;
      stored.Add(section, key, "customstr-" + value);
      container.SettingsLoad(stored, false, false);
      auto* box = qobject_cast<TIDComboBoxWithEdit*>(container.GetControlRef(i));
      ASSERT_TRUE(box);
      EXPECT_TRUE(LineFieldValue(box->Edit()) == value);
      EXPECT_EQ(LineFieldHoldsValue(box->Edit()), held);
      QTest::keyClick(box->Edit(), Qt::Key_End);
      QTest::keyClick(box->Edit(), Qt::Key_Backspace);
      EXPECT_TRUE(container.ControlRecords[i].StrValue == "customstr-" + edited)
          << container.ControlRecords[i].StrValue.size() << " bytes";
      TDocINI saved;
      container.SettingsSave(saved, false);
      EXPECT_TRUE(saved.ReadString(section, key, "") == "customstr-" + edited);
      container.SettingsLoad(saved, false, false);
      EXPECT_TRUE(LineFieldValue(box->Edit()) == edited);
      EXPECT_TRUE(box->SelectedStrId() == "customstr-" + edited);
    }
  }
}

}  // namespace
