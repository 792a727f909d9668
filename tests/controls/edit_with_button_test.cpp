/*
 * Tests the edit-with-button controls (plain, colour and font name), the derivation of date-time
 * edit formats from locale patterns, and TDateTimeEdit. Events are counted through callbacks such
 * as OnChange. Typing is simulated by sending one key event per character, and dialogs are
 * answered either through OnNextModal or by replacing the TColorEdit::ColorDialog hook. The format
 * tests check BuildDateTimeEditFormat, DateTimeEditMask and FormatDateTimeWith against fixed
 * cases, against a fixture file, and against every pair of date and time patterns in Qt's locales.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <cmath>
#include <fstream>
#include <set>

#include "controls/date_time_format.h"
#include "controls/edit_with_button.h"
#include "controls/font_chooser.h"
#include "controls_test_app.h"
#include "foundation/qt/qt_strings.h"
#include "qt_test_support.h"

namespace {

class Edits : public ::testing::Test {
 protected:
  void SetUp() override { ControlsTestApp(); }
};

// Each press carries no key code, only the character as text, so it goes through the edit's key
// handling and any filtering as typing would; setText skips that handling.
void Type(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &e);
  }
}

}  // namespace

TEST_F(Edits, EditWithButtonValueAndRightToLeft) {
  TEditWithButton edit;
  int changes = 0, clicks = 0;
  edit.OnChange = [&](QObject*) { ++changes; };
  edit.OnButtonClick = [&](QObject*) { ++clicks; };
  edit.SetValue("/home");
  EXPECT_EQ(edit.Edit()->text(), QStringLiteral("/home"));
  EXPECT_EQ(edit.Edit()->toolTip(), QStringLiteral("/home"));
  // OnChange fires once for a new value; setting the same value again fires nothing.
  EXPECT_EQ(changes, 1);
  edit.SetValue("/home");
  EXPECT_EQ(changes, 1);
  edit.Button()->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(edit.Button()->text(), QStringLiteral("..."));

  edit.resize(200, edit.height());
  edit.show();
  QApplication::processEvents();
  EXPECT_GT(edit.Button()->x(), edit.Edit()->x());
  edit.setLayoutDirection(Qt::RightToLeft);
  QApplication::processEvents();
  // In right-to-left layout the control is mirrored: the button sits at x 0 and the edit starts
  // one pixel past the button's width.
  EXPECT_EQ(edit.Button()->x(), 0);
  EXPECT_EQ(edit.Edit()->x(), edit.Button()->width() + 1);
  SaveScreenshot(&edit, "edit_with_button_rtl");
}

TEST_F(Edits, ColourEditNormalisesAndFilters) {
  TColorEdit edit;
  // A new colour edit starts at white, shown with black text.
  EXPECT_EQ(edit.Edit()->text(), QStringLiteral("#FFFFFF"));
  EXPECT_EQ(edit.GetHexColor(), "FFFFFF");
  EXPECT_EQ(edit.Edit()->palette().color(QPalette::Text), QColor(Qt::black));
  int changes = 0;
  edit.OnChange = [&](QObject*) { ++changes; };
  // Surrounding spaces are trimmed. For black, the text turns white on a black background so it
  // stays readable.
  edit.SetHexColor("  000000  ");
  EXPECT_EQ(edit.GetTColor(), 0u);
  EXPECT_EQ(edit.Edit()->palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(edit.Edit()->palette().color(QPalette::Base), QColor(Qt::black));
  // A five-digit string is rejected, and the colour stays 0.
  edit.SetHexColor("12345");
  EXPECT_EQ(edit.GetTColor(), 0u);

  // Typing: only hexadecimal digits arrive; six of them are taken at once.
  edit.Edit()->clear();
  changes = 0;
  // Of "zq1a-2B 3c", only 1, a, 2, B, 3 and c get through; they are upper-cased and prefixed with
  // "#", giving "#1A2B3C".
  Type(edit.Edit(), QStringLiteral("zq1a-2B 3c"));
  EXPECT_EQ(edit.Edit()->text(), QStringLiteral("#1A2B3C"));
  EXPECT_EQ(edit.GetTColor(), RGBToColor(0x1A, 0x2B, 0x3C));
  EXPECT_GT(changes, 0);
  // A pasted invalid text changes nothing and raises nothing.
  changes = 0;
  // setText skips the key filter, yet the invalid text leaves the stored colour and fires no
  // OnChange.
  edit.Edit()->setText(QStringLiteral("#xyz"));
  EXPECT_EQ(edit.GetTColor(), RGBToColor(0x1A, 0x2B, 0x3C));
  EXPECT_EQ(changes, 0);

  // Replacing the hook lets the button run without a real dialog. Resetting it to nullptr right
  // after the click keeps other tests unaffected.
  TColorEdit::ColorDialog = [](QWidget*, TGraphicsColor& c) {
    c = RGBToColor(1, 2, 3);
    return true;
  };
  edit.Button()->click();
  TColorEdit::ColorDialog = nullptr;
  EXPECT_EQ(edit.GetHexColor(), "010203");
  edit.show();
  QApplication::processEvents();
  QImage image = edit.grab().toImage();
  // Six pixels in from the edit's right edge, at mid-height, the control shows the chosen colour.
  EXPECT_EQ(image.pixel(edit.Edit()->width() - 6, edit.height() / 2), qRgb(1, 2, 3));
  SaveScreenshot(&edit, "colour_edit");
}

TEST_F(Edits, FontNameEditTakesTheChoosersChoice) {
  TFontNameEditSpr edit;
  edit.SetFontName("DejaVu Sans");
  // The chooser's controls are found by object name; its name field opens on the current font
  // name.
  OnNextModal([](QWidget* modal) {
    auto* name = modal->findChild<QLineEdit*>(QStringLiteral("FontNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("DejaVu Sans"));
    name->setText(QStringLiteral("DejaVu Serif"));
    modal->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
  });
  edit.Button()->click();
  EXPECT_EQ(edit.FontName(), "DejaVu Serif");
  OnNextModal([](QWidget* modal) {
    modal->findChild<QLineEdit*>(QStringLiteral("FontNameEdit"))->setText(QStringLiteral("Other"));
    modal->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  });
  // FontDialogButtonClick opens the same chooser as the button does, and Cancel keeps the earlier
  // name.
  edit.FontDialogButtonClick();
  EXPECT_EQ(edit.FontName(), "DejaVu Serif");
}

TEST(DateTimeFormat, DerivedFromSystemFormats) {
  // Each case gives a Qt date pattern, a Qt time pattern, the expected edit format (where "mm" is
  // the month and "nn" the minutes) and its mask.
  struct TCase {
    const char* date;
    const char* time;
    const char* format;
    const char* mask;
  } cases[] = {
      {"dd.MM.yyyy", "HH:mm:ss", "dd.mm.yyyy hh:nn:ss", "!99.99.9999 99:99:99;1;_"},
      {"d.M.yy", "H:mm:ss", "dd.mm.yyyy hh:nn:ss", "!99.99.9999 99:99:99;1;_"},
      {"M/d/yy", "h:mm:ss AP t", "mm/dd/yyyy hh:nn:ss", "!99/99/9999 99:99:99;1;_"},
      {"yyyy-MM-dd", "HH:mm", "yyyy-mm-dd hh:nn", "!9999-99-99 99:99;1;_"},
      {"dddd, d MMMM yyyy", "HH:mm:ss", "dd mm yyyy hh:nn:ss", "!99 99 9999 99:99:99;1;_"},
      // The C locale's month name.
      {"d MMM yyyy", "HH:mm:ss t", "dd mm yyyy hh:nn:ss", "!99 99 9999 99:99:99;1;_"},
      // Letters of literal text are no fields.
      {"yyyy/M/d", "HH.mm:ss 'h' t", "yyyy/mm/dd hh.nn:ss", "!9999/99/99 99.99:99;1;_"},
      {"d.MM.yy 'г'.", "H-'a' 'horo' 'kaj' m:ss t", "dd.mm.yyyy hh-   nn:ss", "!99.99.9999 99-   99:99;1;_"},
  };
  // The cases show the rules: d and M widen to dd and mm, yy to yyyy, H and h to hh; AP, t,
  // weekdays and quoted literals are dropped, while the spaces between literals stay; a month name
  // becomes mm. In the mask, each field letter becomes 9.
  for (const TCase& c : cases) {
    std::string format = BuildDateTimeEditFormat(c.date, c.time);
    EXPECT_EQ(format, c.format) << c.date;
    EXPECT_EQ(DateTimeEditMask(format), c.mask);
  }
  // The Qt input mask is the same pattern without the leading "!" and without the ";1" part.
  EXPECT_EQ(DateTimeEditQtInputMask("dd.mm.yyyy hh:nn:ss"), "99.99.9999 99:99:99;_");
  // The fourteen digits run from year to second.
  TDateTime v = YYYYMMDDHHMMSSStringWithoutSeparatorToDateTime("20240131235958", 0);
  EXPECT_EQ(FormatDateTimeWith("dd.mm.yyyy hh:nn:ss", v), "31.01.2024 23:59:58");
}

TEST(DateTimeFormat, FormatsOfPatternsWithoutLiteralLettersStayAsTheyWere) {
  // Each data line holds the date pattern, the time pattern and the expected format, separated by
  // tabs; the last field runs to the end of the line.
  std::ifstream in(std::string(SYLLABRIX_SOURCE_TESTS) + "/controls/data/locale_date_edit_formats_written_before.tsv",
                   std::ios::binary);
  ASSERT_TRUE(in) << "fixture missing";
  int patterns = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t first = line.find('\t');
    const size_t second = line.find('\t', first + 1);
    // A line with fewer than two tabs fails the test rather than being read wrongly.
    ASSERT_NE(second, std::string::npos) << line;
    EXPECT_EQ(BuildDateTimeEditFormat(line.substr(0, first), line.substr(first + 1, second - first - 1)),
              line.substr(second + 1))
        << line;
    ++patterns;
  }
  // The minimum count guards against a truncated fixture.
  EXPECT_GE(patterns, 80);
}

// Every short and long date and time pattern of Qt's locales gives a format
// whose fields have fixed widths, so that the mask fits what the edit shows
// and what it shows reads back as the same date-time.
TEST(DateTimeFormat, EveryLocalesPatternsGiveFixedWidthFields) {
  const std::set<std::pair<std::string, std::string>> pairs = EveryLocalesDateAndTimePatterns();
  ASSERT_GT(pairs.size(), 50u);
  const struct {
    int Year, Month, Day, Hour, Minute, Second;
  } values[] = {{2026, 1, 1, 10, 0, 0}, {2026, 1, 5, 23, 59, 59}, {2026, 12, 31, 0, 0, 0}};
  for (const auto& [date, time] : pairs) {
    SCOPED_TRACE(date + " | " + time);
    const std::string format = BuildDateTimeEditFormat(date, time);
    // Each field a run of its own width; no other letter.
    for (size_t i = 0; i < format.size();) {
      const char c = format[i];
      size_t run = 1;
      while (i + run < format.size() && format[i + run] == c) ++run;
      if (std::string("dmhns").find(c) != std::string::npos) {
        EXPECT_EQ(run, 2u) << format;
      } else if (c == 'y') {
        EXPECT_EQ(run, 4u) << format;
      } else {
        EXPECT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << format;
      }
      i += run;
    }
    EXPECT_NE(format.find("yyyy"), std::string::npos) << format;
    EXPECT_NE(format.find("mm"), std::string::npos) << format;
    EXPECT_NE(format.find("dd"), std::string::npos) << format;
    for (const auto& p : values) {
      TDateTime day = 0;
      TDateTime clock = 0;
      ASSERT_TRUE(TryEncodeDate(p.Year, p.Month, p.Day, day));
      ASSERT_TRUE(TryEncodeTime(p.Hour, p.Minute, p.Second, 0, clock));
      const std::string text = FormatDateTimeWith(format, day + clock);
      // A text as long as its format shows that every field is padded to its full width.
      ASSERT_EQ(text.size(), format.size()) << format << " -> " << text;
      for (size_t i = 0; i < text.size(); ++i) {
        if (std::string("dmyhns").find(format[i]) != std::string::npos) {
          EXPECT_TRUE(text[i] >= '0' && text[i] <= '9') << format << " -> " << text;
        } else {
          EXPECT_EQ(text[i], format[i]) << format << " -> " << text;
        }
      }
      // The date always reads back; the time as far as the format holds it.
      const TDateTime back = StrToDateTimeFormatDef(text, format, -1);
      ASSERT_NE(back, -1) << format << " -> " << text;
      EXPECT_EQ(FormatDateTimeWith(format, back), text);
      // The whole-day part of the parsed value must equal the encoded date, even when the format
      // drops the seconds.
      EXPECT_EQ(std::floor(back), day) << format << " -> " << text;
    }
  }
}

TEST_F(Edits, DateTimeEditRoundTripAndTypedInput) {
  TDateTimeEdit edit("d.M.yy", "H:mm:ss");
  // The short Qt patterns "d.M.yy" and "H:mm:ss" widen to the fixed-width edit format.
  EXPECT_EQ(edit.DateTimeFormat(), "dd.mm.yyyy hh:nn:ss");
  EXPECT_EQ(edit.GetDateTimeAsYYYYMMDDHHIISS().size(), 14u);
  edit.SetDateTimeFromYYYYMMDDHHIISS("20240229123456");
  EXPECT_EQ(edit.GetDateTimeAsYYYYMMDDHHIISS(), "20240229123456");
  EXPECT_EQ(edit.text(), QStringLiteral("29.02.2024 12:34:56"));
  // An unparsable string leaves the value unchanged.
  edit.SetDateTimeFromYYYYMMDDHHIISS("not a date");
  EXPECT_EQ(edit.GetDateTimeAsYYYYMMDDHHIISS(), "20240229123456");
  EXPECT_TRUE(edit.toolTip().startsWith(QStringLiteral("dd.mm.yyyy hh:nn:ss ")));

  std::vector<TDateTime> announced;
  int changes = 0, done = 0;
  edit.OnDateTimeChange = [&](QObject*, TDateTime v) { announced.push_back(v); };
  edit.OnChange = [&](QObject*) { ++changes; };
  edit.OnEditingDone = [&](QObject*) { ++done; };
  // setText parses the text at once and raises OnChange, but OnDateTimeChange waits for
  // EditingDone.
  edit.setText(QStringLiteral("01.03.2025 08:09:10"));
  EXPECT_EQ(edit.GetDateTimeAsYYYYMMDDHHIISS(), "20250301080910");
  EXPECT_GT(changes, 0);
  edit.EditingDone();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], edit.GetDateTime());
  EXPECT_EQ(done, 1);
  edit.EditingDone();  // nothing new
  EXPECT_EQ(announced.size(), 1u);
  // A value set by code is not announced.
  edit.SetDateTimeFromYYYYMMDDHHIISS("20200101000000");
  edit.EditingDone();
  EXPECT_EQ(announced.size(), 1u);
}
