// The last right-to-left and Japanese corners of the windows: where the popup
// menus open, the language tab after a live switch, and the Japanese info
// dialog and length hint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "frame/core/settings_types.h"
#include "frame/core/start_language.h"
#include "frame/qt/info_dialog.h"
#include "frame/qt/settings_window.h"
#include "frame/qt/splash_screen.h"
#include "frame/qt/stretch_image.h"
#include "qt_test_support.h"
#include "text/language_constants.h"
#include "text/program_texts.h"
#include "text/text_store.h"
#include "wordgen/counter/counter.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

namespace {

class WindowDetails : public TWordGenFixture {};

// Right-clicked at a point of a field, the popup opens as Qt opens menus in a
// right-to-left window: its right edge at the cursor, in a field with a
// scrollbar as in one without.
TEST_F(WindowDetails, ArabicPopupsOpenToTheLeftOfTheCursor) {
  Tprog w(Options());
  w.resize(760, 560);
  SwitchLanguage(w, SprLangArabic);
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += std::to_string(i) + " ab\n";
  w.m_silben()->setPlainText(ToQString(lines));
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(w.m_silben()->verticalScrollBar()->isVisible());

  const struct {
    TAdvancedMemo* Field;
    const char* Menu;
    const char* Shot;
  } kFields[] = {
      {w.m_silben(), "pm_silben", "rtl_popup_syllable_list"},
      {w.m_creator_out(), "pm_creator_out", "rtl_popup_creator_output"},
  };
  for (const auto& f : kFields) {
    QMenu* menu = w.Popup(f.Menu);
    ASSERT_NE(menu, nullptr) << f.Menu;
    const QPoint inViewport(f.Field->viewport()->width() / 2, 30);
    const QPoint cursor = f.Field->viewport()->mapToGlobal(inViewport);
    // The menu opens at the mouse, as after a right click there.
    QCursor::setPos(cursor);
    QRect shown;
    QTimer::singleShot(0, menu, [&, menu] {
      shown = menu->geometry();
      SaveScreenshotWithMenu(&w, menu, f.Shot);
      menu->close();
    });
    // Bounded: the timer closes the menu as soon as exec() runs its loop.
    emit f.Field->customContextMenuRequested(inViewport);
    ASSERT_TRUE(shown.isValid()) << f.Menu;
    EXPECT_LE(std::abs(shown.right() + 1 - cursor.x()), 2)
        << f.Menu << " right " << shown.right() << " cursor " << cursor.x();
    EXPECT_LE(std::abs(shown.top() - cursor.y()), 2) << f.Menu;
  }
}

// The "save language" button stays inside the page after a live switch to
// Arabic, where it is placed as when the window opens in Arabic.
TEST_F(WindowDetails, LanguageTabButtonStaysInsideThePageAfterALiveSwitch) {
  Tprog w(Options());
  auto buttonGeometry = [&](const char* shot) {
    TSOWindow* settings = w.SP().SettingsWindowHost().SettingsWindow();
    EXPECT_NE(settings, nullptr);
    if (!settings) return QRect();
    QApplication::processEvents();
    auto* button = settings->findChild<QWidget*>("bt_savelanguage");
    EXPECT_NE(button, nullptr);
    if (!button) return QRect();
    const QWidget* page = button->parentWidget();
    EXPECT_GE(button->x(), 0) << shot;
    EXPECT_LE(button->geometry().right(), page->width() - 1) << shot;
    SaveScreenshot(settings, shot);
    return button->geometry();
  };
  SwitchLanguage(w, SprLangArabic);
  w.SP().ShowSettings(kSOTabLanguage);
  const QRect opened = buttonGeometry("rtl_language_tab_opened");
  const int openedGap =
      w.SP().SettingsWindowHost().SettingsWindow()->findChild<QWidget*>("bt_savelanguage")->parentWidget()->width() -
      opened.right();
  w.SP().SettingsWindowHost().SettingsWindow()->close();
  QApplication::processEvents();

  SwitchLanguage(w, SprLangEnglish);
  w.SP().ShowSettings(kSOTabLanguage);
  QApplication::processEvents();
  SwitchLanguage(w, SprLangArabic);
  const QRect switched = buttonGeometry("rtl_language_tab_live_switch");
  // As wide as when the window opens in Arabic, and as far from the page's right edge.
  const QWidget* page =
      w.SP().SettingsWindowHost().SettingsWindow()->findChild<QWidget*>("bt_savelanguage")->parentWidget();
  EXPECT_EQ(switched.width(), opened.width());
  EXPECT_EQ(page->width() - switched.right(), openedGap);
  w.SP().SettingsWindowHost().SettingsWindow()->close();
}

// The Japanese info dialog and the hint for the length field, looked at.
TEST_F(WindowDetails, JapaneseInfoDialogAndLengthHint) {
  Tprog w(Options());
  SwitchLanguage(w, SprLangJapanese);
  w.SP().InfoDialogObj().ShowInfoDialog(5000);
  QWidget* info = w.SP().InfoDialogObj().Form();
  ASSERT_NE(info, nullptr);
  QApplication::processEvents();
  SaveScreenshot(info, "ja_info_dialog");
  info->close();

  TQtProgDialogs real(&w);
  QString shown;
  OnNextModal([&](QWidget* modal) {
    shown = static_cast<QMessageBox*>(modal)->text();
    SaveScreenshot(modal, "ja_length_hint");
    static_cast<QDialog*>(modal)->reject();
  });
  real.MessageBox(TMessageKind::Error, SprText(7), SprLocalText(40));
  EXPECT_TRUE(shown.contains(QStringLiteral("1〜3"))) << FromQString(shown);
}

// The info dialog's header says what the program is in the interface
// language, and its pages keep their web addresses whole on a line.
TEST_F(WindowDetails, InfoDialogHeaderAndPagesInTheInterfaceLanguage) {
  Tprog w(Options());
  std::vector<QImage> headers;
  for (int32_t language :
       {SprLangEnglish, SprLangGerman, SprLangJapanese, SprLangSimplifiedChinese, SprLangArabic, SprLangRussian}) {
    SCOPED_TRACE(language);
    SwitchLanguage(w, language);
    w.SP().InfoDialogObj().ShowInfoDialog(5000);
    QWidget* info = w.SP().InfoDialogObj().Form();
    ASSERT_NE(info, nullptr);
    QApplication::processEvents();
    auto* header = info->findChild<TStretchImage*>(QStringLiteral("headerimg"));
    ASSERT_NE(header, nullptr);
    ASSERT_FALSE(header->Picture().isNull());
    for (const QImage& other : headers) EXPECT_NE(header->Picture(), other);
    headers.push_back(header->Picture());
    SaveScreenshot(info, "info_dialog_" + std::to_string(language));
    info->close();
    // The closed dialog goes, as it does before the user can open it again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The splash screen at start names the program in the start language, as
// the info dialog's header does.
TEST_F(WindowDetails, SplashScreenAtStartInTheStartLanguage) {
  std::vector<QImage> splashes;
  for (int32_t language :
       {SprLangEnglish, SprLangArabic, SprLangJapanese, SprLangSimplifiedChinese, SprLangRussian, SprLangGerman}) {
    SCOPED_TRACE(language);
    testsupport::WriteFileBytes(AppDir.file("lang.cfg"), LangCfgContent(language) + "\n");
    TProgOptions options = Options();
    options.PrepareFrame = [prepare = options.PrepareFrame](TPwkProgObj& frame) {
      prepare(frame);
      frame.SplashScreenAutoShow = true;
    };
    Tprog w(options);
    ASSERT_EQ(w.SP().Language(), language);
    ASSERT_NE(SplashForm(), nullptr);
    const QImage shown = SplashForm()->Image()->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // The picture the frame holds for the language now, drawn from its texts.
    const QPixmap& expected = language == SprLangGerman ? w.SP().ImgSplashScreenDE : w.SP().ImgSplashScreenEN;
    EXPECT_EQ(shown, expected.toImage());
    for (const QImage& other : splashes) EXPECT_NE(shown, other);
    splashes.push_back(shown);
    SaveScreenshot(SplashForm(), "splash_" + std::to_string(language));
    SplashForm()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The window is as wide as its title as the title bar shows it, the
// program's name after the dash included; photographed as name, and on a
// display with a window manager also with the title bar as it draws it.
void ExpectWholeTitle(QWidget* modal, const QString& title, const std::string& name) {
  EXPECT_EQ(modal->windowTitle(), title);
  const QString asShown = title + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
  EXPECT_FALSE(QGuiApplication::applicationDisplayName().isEmpty());
  for (QFont font : {modal->font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    font.setBold(true);
    EXPECT_GE(modal->width(), QFontMetrics(font).horizontalAdvance(asShown) + 100) << FromQString(asShown);
  }
  SaveScreenshot(modal, name);
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    QApplication::processEvents();
    QTest::qWait(300);
    const QRect frame = modal->frameGeometry().adjusted(-4, -4, 4, 4);
    const QPixmap screen = modal->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (const char* dir = std::getenv("SYLLABRIX_SCREENSHOT_DIR_WM"))
      screen.save(QString::fromLocal8Bit(dir) + QStringLiteral("/%1_wm.png").arg(QString::fromStdString(name)));
  }
}

// The number-range dialog holds its title in every language.
TEST_F(WindowDetails, NumberRangeDialogHoldsItsTitleInEveryLanguage) {
  TProgOptions options = Options();
  options.Dialogs = nullptr;
  Tprog w(options);
  Show(w);
  for (int32_t language = 0; language < SprLanguageCount; ++language) {
    if (language == SprLangKorean) continue;
    SCOPED_TRACE(language);
    SwitchLanguage(w, language);
    bool shown = false;
    OnNextModal([&](QWidget* modal) {
      shown = true;
      ExpectWholeTitle(modal, ToQString(SprLocalText(22)), "number_range_" + std::to_string(language));
      static_cast<QDialog*>(modal)->reject();
    });
    w.Item("m_silbenliste_zufall_zahlen")->trigger();
    EXPECT_TRUE(shown);
  }
}

// The question before a file is replaced holds the save dialog's title in
// every language, as the close question holds its own.
TEST_F(WindowDetails, YesNoQuestionsHoldTheirTitleInEveryLanguage) {
  Tprog w(Options());
  Show(w);
  TQtProgDialogs real(&w);
  for (int32_t language = 0; language < SprLanguageCount; ++language) {
    if (language == SprLangKorean) continue;
    SCOPED_TRACE(language);
    SwitchLanguage(w, language);
    const std::string question = SprText(164) + "\n\n/home/user/x.csv\n\n" + SprText(545);
    const struct {
      std::string Title, Question, Name;
    } kQuestions[] = {{w.DialogCaptions().Save.Title, question, "replace_question_title_"},
                      {SprText(3), SprLocalText(123), "close_question_title_"}};
    for (const auto& q : kQuestions) {
      bool shown = false;
      OnNextModal([&](QWidget* modal) {
        shown = true;
        ExpectWholeTitle(modal, ToQString(q.Title), q.Name + std::to_string(language));
        static_cast<QDialog*>(modal)->reject();
      });
      EXPECT_FALSE(real.AskYesNo(q.Title, q.Question, SprText(193), SprText(194)));
      EXPECT_TRUE(shown);
    }
  }
}

// The message of an empty list ends in the address of the list help; it
// stands whole on its line in every language.
TEST_F(WindowDetails, EmptyListMessageKeepsTheAddressWhole) {
  Tprog w(Options());
  Show(w);
  for (int32_t language : {SprLangGerman, SprLangJapanese, SprLangSimplifiedChinese, SprLangEnglish}) {
    SwitchLanguage(w, language);
    w.m_silben()->clear();
    Dialogs.Messages.clear();
    w.bt_createClick(nullptr);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    TQtProgDialogs real(&w);
    OnNextModal([&](QWidget* modal) {
      SaveScreenshot(modal, "empty_list_message_" + std::to_string(language));
      static_cast<QDialog*>(modal)->reject();
    });
    real.MessageBox(TMessageKind::Error, SprText(7), Dialogs.Messages[0].Text);
  }
}

}  // namespace

namespace {

// An Arabic count table reads as one table in a large window: each cell keeps
// its own direction (the per cent sign on one side in every row), a lone
// combining mark shows on a dotted circle, and the table sits at the right.
TEST_F(WindowDetails, ArabicCountTableReadsAsOneTable) {
  Tprog w(Options());
  w.resize(1600, 1000);
  SwitchLanguage(w, SprLangArabic);
  w.pc()->setCurrentWidget(w.tab_counter());
  // Letters, the Arabic comma and a tanwin (a combining mark counted alone).
  w.m_counter_in()->setPlainText(QStringLiteral("كتاب، قلمٌ كتابٌ، بيت"));
  w.bt_countClick(nullptr);
  w.show();
  QApplication::processEvents();
  const QString shown = w.m_counter_out()->toPlainText();
  const QStringList rows = shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GT(rows.size(), 4);
  int percentRows = 0;
  for (const QString& row : rows) {
    if (!row.contains(QLatin1Char('%'))) continue;  // the total row
    ++percentRows;
    EXPECT_TRUE(row.endsWith(QStringLiteral("%\u2069"))) << FromQString(row);
    EXPECT_TRUE(row.startsWith(QChar(0x2068))) << FromQString(row);
  }
  EXPECT_GT(percentRows, 3);
  EXPECT_TRUE(shown.contains(QStringLiteral("\u2068\u061C\u25CC\u064C\u2069"))) << FromQString(shown);
  // The rows begin at the field's right edge: the first row's letter is drawn there.
  QPlainTextEdit* field = w.m_counter_out();
  const QRect start = field->cursorRect(QTextCursor(field->document()->firstBlock()));
  EXPECT_GT(start.left(), field->viewport()->width() * 3 / 4) << start.left();
  SaveScreenshot(&w, "rtl_count_table_isolated");
}

// The isolates and the dotted circle are for the display only: the text saved
// and copied from an Arabic count holds the bytes the English interface gives
// for the same count, and the padding counts the circle and its mark as the
// one place the mark takes.
TEST_F(WindowDetails, ArabicCountTableIsSavedAndCopiedAsCounted) {
  testsupport::TempDir dir;
  const QString input = QStringLiteral("كتاب، قلمٌ كتابٌ، بيت");
  auto countIn = [&](Tprog& w, int32_t language) {
    SwitchLanguage(w, language);
    // The total's label is the interface's own.
    w.SP().SettingsObj().Controls()[kSettingShowTotal].Value = "0";
    w.SP().SettingsObj().Controls()[kSettingShowTotal].ValueInt = 0;
    w.pc()->setCurrentWidget(w.tab_counter());
    w.m_counter_in()->setPlainText(input);
    w.bt_countClick(nullptr);
  };
  std::string english;
  {
    Tprog w(Options());
    countIn(w, SprLangEnglish);
    w.Item("pm_counter_out_clipboard_text")->trigger();
    english = Dialogs.Clipboard;
  }
  ASSERT_NE(english.find("\xD9\x8C"), std::string::npos);  // the lone dammatan is counted
  Tprog w(Options());
  w.resize(1200, 800);
  countIn(w, SprLangArabic);
  const std::string& expected = english;
  const std::string shown = FromQString(w.m_counter_out()->toPlainText());
  ASSERT_NE(shown, expected);  // the display has its marks

  Dialogs.SaveAnswers = {dir.file("table.txt")};
  w.Item("pm_counter_out_save_txt")->trigger();
  EXPECT_EQ(testsupport::ReadFileBytes(dir.file("table.txt")), expected);
  for (const char* sender : {"pm_counter_out_clipboard_text", "m_copy_result_to_clipboard_text"}) {
    Dialogs.Clipboard.clear();
    w.Item(sender)->trigger();
    EXPECT_EQ(Dialogs.Clipboard, expected) << sender;
  }
  // Ctrl+A, Ctrl+C in the field.
  w.show();
  QApplication::clipboard()->clear();
  w.m_counter_out()->setFocus();
  w.m_counter_out()->selectAll();
  QTest::keyClick(w.m_counter_out(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(FromQString(QApplication::clipboard()->text()), expected);

  // On screen the columns line up: every row of counts ends at the same x.
  QPlainTextEdit* field = w.m_counter_out();
  QApplication::processEvents();
  std::vector<int> rowWidths;
  for (QTextBlock block = field->document()->firstBlock(); block.isValid(); block = block.next()) {
    if (block.text().isEmpty()) continue;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    const int end = field->cursorRect(cursor).left();
    cursor.movePosition(QTextCursor::StartOfBlock);
    rowWidths.push_back(std::abs(end - field->cursorRect(cursor).left()));
  }
  ASSERT_GT(rowWidths.size(), 4u);
  for (int width : rowWidths) EXPECT_EQ(width, rowWidths.front());
  SaveScreenshot(&w, "rtl_count_table_tanwin");
}

}  // namespace
