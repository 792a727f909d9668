/*
 * Tests two things: SprFlipChildren, which mirrors the x positions of a widget's descendants for a
 * right-to-left language and undoes that for a left-to-right one, and CellDisplayText, which
 * bounds a cell's shown text. Each flip also sets the panel's layout direction and what IsFlipped
 * reports. A repeat flip in the same direction reports false for a panel with children. Each
 * mirrored child is placed within its own parent's width.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/layout_direction.h"
#include "controls_test_app.h"
#include "text/language_constants.h"

// In a panel 300 wide, child x=10 w=50 moves to 300-10-50=240. Nested x=100 w=100 gives
// 300-100-100=100, so it stays put. Grandchild x=5 w=20 mirrors inside nested's width 100, giving
// 100-5-20=75.
TEST(FlipChildren, MirrorsOnceAndBack) {
  ControlsTestApp();
  QWidget panel;
  panel.resize(300, 100);
  auto* child = new QPushButton(QStringLiteral("A"), &panel);
  child->setGeometry(10, 20, 50, 25);
  auto* nested = new QWidget(&panel);
  nested->setGeometry(100, 50, 100, 40);
  auto* grandchild = new QLabel(QStringLiteral("x"), nested);
  grandchild->setGeometry(5, 5, 20, 20);

  EXPECT_TRUE(SprFlipChildren(&panel, SprLangArabic));
  EXPECT_EQ(child->geometry(), QRect(300 - 10 - 50, 20, 50, 25));
  EXPECT_EQ(nested->geometry(), QRect(100, 50, 100, 40));
  EXPECT_EQ(grandchild->geometry(), QRect(100 - 5 - 20, 5, 20, 20));
  EXPECT_EQ(panel.layoutDirection(), Qt::RightToLeft);
  EXPECT_TRUE(IsFlipped(&panel));

  // A second Arabic flip returns false, and x stays 240, so the mirroring is not applied twice.
  EXPECT_FALSE(SprFlipChildren(&panel, SprLangArabic));
  EXPECT_EQ(child->x(), 240);

  // Switching to German mirrors back, restoring x=10 and the grandchild's x=5.
  EXPECT_TRUE(SprFlipChildren(&panel, SprLangGerman));
  EXPECT_EQ(child->geometry(), QRect(10, 20, 50, 25));
  EXPECT_EQ(grandchild->x(), 5);
  EXPECT_EQ(panel.layoutDirection(), Qt::LeftToRight);
  // English after German finds the panel already left-to-right and reports false.
  EXPECT_FALSE(SprFlipChildren(&panel, SprLangEnglish));
}

// Under a layout, positions come from the layout direction, so the two labels swap order once the
// layout runs again.
TEST(FlipChildren, LaidOutChildrenFollowTheLayoutDirection) {
  ControlsTestApp();
  QWidget panel;
  auto* row = new QHBoxLayout(&panel);
  auto* first = new QLabel(QStringLiteral("first"));
  auto* second = new QLabel(QStringLiteral("second"));
  row->addWidget(first);
  row->addWidget(second);
  panel.resize(300, 40);
  panel.show();
  // Lets the layout place the children before their x positions are read.
  QApplication::processEvents();
  EXPECT_LT(first->x(), second->x());
  EXPECT_TRUE(SprFlipChildren(&panel, SprLangArabic));
  QApplication::processEvents();
  EXPECT_GT(first->x(), second->x());
}

// An empty container reports true on every Arabic flip yet is never marked, so a later English
// flip has nothing to undo and reports false.
TEST(FlipChildren, ContainerWithoutChildrenIsNeverMarked) {
  ControlsTestApp();
  QWidget empty;
  EXPECT_TRUE(SprFlipChildren(&empty, SprLangArabic));
  EXPECT_TRUE(SprFlipChildren(&empty, SprLangArabic));
  EXPECT_FALSE(IsFlipped(&empty));
  EXPECT_FALSE(SprFlipChildren(&empty, SprLangEnglish));
}

// A cell shows at most kCellDisplayMaxBytes of its value, cut before a whole
// character; shorter values show whole, isolated in a mirrored list.
TEST(CellDisplayText, ShowsABoundedPrefixOfWholeCharacters) {
  constexpr size_t kMax = kCellDisplayMaxBytes;
  struct TCase {
    const char* Name;
    std::string Value;
    size_t ShownBytes;
  };
  const std::string euro = "\xE2\x82\xAC";
  // Example for the three-byte case: if the bound were 10, the cut would come at 10 - 10 % 3 = 9
  // bytes.
  const TCase cases[] = {
      {"short", "abc", 3},
      {"exactly the bound", std::string(kMax, 'a'), kMax},
      {"one byte more", std::string(kMax + 1, 'a'), kMax},
      {"ten megabytes of zero bytes", std::string(size_t{10} << 20, '\0'), kMax},
      {"a character across the bound", std::string(kMax - 1, 'a') + euro + "b", kMax - 1},
      {"characters of three bytes",
       [&euro] {
         std::string s;
         while (s.size() < 2 * kMax) s += euro;
         return s;
       }(),
       kMax - kMax % 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString shown = CellDisplayText(c.Value, Qt::LeftToRight);
    // Compares UTF-8 bytes, so the result must be an exact byte prefix of the value.
    EXPECT_EQ(shown.toUtf8().toStdString(), c.Value.substr(0, c.ShownBytes));
    const QString mirrored = CellDisplayText(c.Value, Qt::RightToLeft);
    // The right-to-left form is the same text with exactly one code point added before it and one
    // after it.
    EXPECT_EQ(mirrored, QChar(0x2068) + shown + QChar(0x2069));
  }
}
