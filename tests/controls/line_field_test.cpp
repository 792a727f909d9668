// The library's line fields: values of every length go back byte for byte;
// one too long to edit is held, shown read-only with a note, until the field
// is given a text anew.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "controls/advanced_combo_box.h"
#include "controls/advanced_edit.h"
#include "controls/line_field.h"
#include "controls_test_app.h"
#include "foundation/qt/qt_strings.h"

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

TEST(LineField, TakesATypedOrPastedTextBeyondQtsDefaultLimit) {
  ControlsTestApp();
  TAdvancedEdit edit;
  const QString pasted(40000, QChar('p'));
  edit.insert(pasted);
  EXPECT_EQ(edit.text(), pasted);
}

}  // namespace
