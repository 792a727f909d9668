// The library's line fields: values of every length go back byte for byte;
// one too long to edit is held, shown read-only with a note, until the field
// is given a text anew.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "controls/advanced_combo_box.h"
#include "controls/advanced_edit.h"
#include "controls/line_field.h"
#include "controls_test_app.h"
#include "foundation/number_format.h"
#include "foundation/qt/qt_strings.h"
#include "text/language_constants.h"
#include "text/text_store.h"
#include "text/translations.h"

namespace {

std::string Value(size_t characters) {
  std::string value;
  for (size_t i = 0; i < characters; ++i) value += i % 3 == 0 ? "\xE2\x82\xAC" : "x";
  return value;
}

TEST(LineField, GivesEveryValueBackWholeAndHoldsOnlyWhatItCannotEdit) {
  ControlsTestApp();
  struct TCase {
    size_t Characters;
    bool Held;
  };
  const TCase cases[] = {{0, false},
                         {40000, false},
                         {kLineFieldEditableChars, false},
                         {kLineFieldEditableChars + 1, true},
                         {1000000, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Characters);
    const std::string value = Value(c.Characters);
    QLineEdit plain;
    TAdvancedEdit advanced;
    TAdvancedComboBox combo;
    QLineEdit* fields[] = {&plain, &advanced, combo.lineEdit()};
    for (QLineEdit* edit : fields) {
      SetLineFieldValue(edit, value);
      EXPECT_TRUE(LineFieldValue(edit) == value);
      EXPECT_EQ(LineFieldHoldsValue(edit), c.Held);
      EXPECT_EQ(edit->isReadOnly(), c.Held);
      if (c.Held) {
        EXPECT_EQ(edit->toolTip(), ToQString(LineFieldHeldNote(c.Characters)));
        EXPECT_LE(static_cast<size_t>(edit->text().size()), kLineFieldShownChars + 1);
      } else {
        EXPECT_EQ(static_cast<size_t>(edit->text().toUcs4().size()), c.Characters);
      }
    }
    EXPECT_TRUE(combo.Text() == value);
    // A text set anew ends the hold and gives the field back as it was.
    plain.setText("new");
    EXPECT_EQ(LineFieldValue(&plain), "new");
    EXPECT_FALSE(LineFieldHoldsValue(&plain));
    EXPECT_FALSE(plain.isReadOnly());
    EXPECT_TRUE(plain.toolTip().isEmpty());
  }
}

// The note of a held value is written as its language writes a remark with a
// label: its brackets and colon (a no-break space before the French one,
// full-width forms in Chinese and Japanese) and the count grouped by the
// program's number format.
TEST(LineField, TheNoteOfAHeldValueTakesItsLanguagesFormAndAGroupedCount) {
  ControlsTestApp();
  RegisterTranslations();
  const NumberFormat saved = GlobalNumberFormat();
  struct TCase {
    int32_t Language;
    NumberFormat Format;
    const char* Note;
  };
  // The French colon follows a no-break space; the French format here groups
  // with a narrow no-break space and the Arabic one with the Arabic separator.
  const TCase cases[] = {
      {SprLangEnglish, {".", ","}, "Read Only (Number of Characters: 800,000)"},
      {SprLangFrench, {",", "\u202F"}, "Lecture seule (Nombre de caractères\u00A0: 800\u202F000)"},
      {SprLangSimplifiedChinese, {".", ","}, "只读（字符数量：800,000）"},
      {SprLangJapanese, {".", ","}, "読み取り専用（文字の数：800,000）"},
      {SprLangArabic, {"٫", "٬"}, "للقراءة فقط (عدد الرموز: 800٬000)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Language);
    SetSprResGlobal(static_cast<uint32_t>(c.Language));
    SetGlobalNumberFormat(c.Format);
    EXPECT_EQ(LineFieldHeldNote(800000), c.Note);
    // The field shows it beside the held value.
    QLineEdit edit;
    SetLineFieldValue(&edit, Value(800000));
    EXPECT_EQ(edit.toolTip(), QString::fromUtf8(c.Note));
  }
  SetGlobalNumberFormat(saved);
  SetSprResGlobal(SprLangEnglish);
}

TEST(LineField, TakesATypedOrPastedTextBeyondQtsDefaultLimit) {
  ControlsTestApp();
  TAdvancedEdit edit;
  const QString pasted(40000, QChar('p'));
  edit.insert(pasted);
  EXPECT_EQ(edit.text(), pasted);
}

}  // namespace
