// Large texts in the window: the memory a text needs is judged before it is
// loaded, a text that does not fit is refused with its size and name while
// the fields keep what they held, and the fields' text goes in and out
// without a whole second copy.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextDocument>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "test_support.h"
#include "text/language_constants.h"
#include "text/text_store.h"
#include "wordgen/gui/field_text.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen/gui/text_memory.h"
#include "wordgen_gui_test_app.h"

namespace {

// Texts whose lines a text field splits in every way it knows.
const std::vector<std::pair<std::string, uint64_t>>& LineCases() {
  static const std::vector<std::pair<std::string, uint64_t>> cases = {
      {"", 0},
      {"a", 0},
      {"a\n", 1},
      {"\n\n", 2},
      {"a\r\nb", 1},
      {"a\rb", 1},
      {"\r", 1},
      {"\r\r\n\n", 3},
      {"\n\r", 2},
      {"a\xE2\x80\xA9"
       "b",
       1},                                  // PARAGRAPH SEPARATOR
      {"\xEF\xB7\x90\xEF\xB7\x91", 2},      // the frame marks
      {"\xE2\x80\xA8\xC2\xA0\xE2\x80", 0},  // LINE SEPARATOR, no-break space, a cut character
      {"\xEF\xB7\x92 \xE2\x81\xA9", 0},     // their neighbours
  };
  return cases;
}

TEST(TextMemory, TheLineCounterFindsEveryLineATextFieldBegins) {
  WordGenTestApp();
  for (const auto& [text, breaks] : LineCases()) {
    SCOPED_TRACE(::testing::PrintToString(text));
    // The field's own count of its lines.
    QTextDocument document;
    document.setPlainText(ToQString(text));
    EXPECT_EQ(static_cast<uint64_t>(document.blockCount() - 1), breaks);
    // Split anywhere, even inside a CR LF or a character.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      TFieldLineCounter counter;
      counter.Feed(std::string_view(text).substr(0, cut));
      counter.Feed(std::string_view(text).substr(cut));
      EXPECT_EQ(counter.Finish(), breaks) << cut;
    }
    TFieldLineCounter bytewise;
    for (char c : text) bytewise.Feed(std::string_view(&c, 1));
    EXPECT_EQ(bytewise.Finish(), breaks);
  }
}

TEST(TextMemory, TheShapeOfAFileAndWhatItNeeds) {
  testsupport::TempDir dir;
  std::string text;
  while (text.size() < (size_t{3} << 20)) text += "line\r\n";
  text += "\rlast";
  testsupport::WriteFileBytes(dir.file("t.txt"), text);
  const TTextFileShape shape = ScanTextFileShape(dir.file("t.txt"));
  EXPECT_EQ(shape.Bytes, text.size());
  EXPECT_EQ(shape.LineBreaks, (size_t{3} << 20) / 6 + 1);
  EXPECT_EQ(MemoryToLoadAndCount(shape),
            shape.Bytes * kFieldBytesPerFileByte + (shape.LineBreaks + 1) * kFieldBytesPerLine + kFieldMemoryReserve);
  EXPECT_EQ(ScanTextFileShape(dir.file("missing")).Bytes, 0u);
  EXPECT_THROW(ScanTextFileShape(dir.str()), EFileError);
  // No size wraps round to a small need.
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  EXPECT_EQ(MemoryToLoadAndCount({kMax / 2, 0}), kMax);
  EXPECT_EQ(MemoryToLoadAndCount({0, kMax}), kMax);
}

TEST(TextMemory, MemAvailableIsReadFromMeminfo) {
  constexpr uint64_t kUnknown = std::numeric_limits<uint64_t>::max();
  const struct {
    const char* Meminfo;
    uint64_t Bytes;
  } cases[] = {
      {"MemTotal:       24000000 kB\nMemFree:         1000 kB\nMemAvailable:   19531250 kB\n", 19531250ull * 1024},
      {"MemAvailable:\t0 kB", 0},
      {"MemTotal: 5 kB\n", kUnknown},
      {"MemAvailable: kB\n", kUnknown},
      {"XMemAvailable: 5 kB\n", kUnknown},
      {"MemAvailable: 99999999999999999999999 kB\n", kUnknown},
      {"", kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(MemAvailableOf(c.Meminfo), c.Bytes) << c.Meminfo;
  // The process's own figure stays below the machine's.
  EXPECT_GT(MemoryAvailable(), 0u);
}

TEST(TextMemory, TheRefusalNamesTheSizeAndTheFile) {
  SetSprResGlobal(0);
  EXPECT_EQ(TextTooLargeText("/tmp/big.txt", 209715200),
            "This text of 209,715,200 bytes needs more memory to be loaded and counted than is available. Nothing "
            "was changed.\n\n/tmp/big.txt");
  EXPECT_EQ(TextTooLargeText("", 999),
            "This text of 999 bytes needs more memory to be loaded and counted than is available. Nothing was "
            "changed.");
}

// The syllable list is never counted: its refusal says where the text was to
// go, in every language, and the counter's input keeps the one that names counting.
TEST(TextMemory, EachDestinationHasItsOwnRefusal) {
  WordGenTestApp();
  const struct {
    int32_t Language;
    TTextDestination Destination;
    const char* Refusal;
  } kCases[] = {
      {SprLangEnglish, TTextDestination::CounterInput,
       "This text of 1,048,576 bytes needs more memory to be loaded and counted than is available. Nothing was "
       "changed."},
      {SprLangEnglish, TTextDestination::SyllableList,
       "This text of 1,048,576 bytes needs more memory to be loaded into the syllable list than is available. "
       "Nothing was changed."},
      {SprLangGerman, TTextDestination::CounterInput,
       "Dieser Text mit 1,048,576 Byte braucht zum Laden und Zählen mehr Arbeitsspeicher, als verfügbar ist. Es "
       "wurde nichts geändert."},
      {SprLangGerman, TTextDestination::SyllableList,
       "Dieser Text mit 1,048,576 Byte braucht zum Laden in die Silbenliste mehr Arbeitsspeicher, als verfügbar "
       "ist. Es wurde nichts geändert."},
      {SprLangJapanese, TTextDestination::CounterInput,
       "このテキスト（1,048,576 バイト）の読み込みとカウントには、使用可能な量を超えるメモリが必要です。何も変更"
       "されていません。"},
      {SprLangJapanese, TTextDestination::SyllableList,
       "このテキスト（1,048,576 バイト）を音節リストに読み込むには、使用可能な量を超えるメモリが必要です。何も変"
       "更されていません。"},
      {SprLangPolish, TTextDestination::CounterInput,
       "Do wczytania i zliczenia tego tekstu (rozmiar w bajtach: 1,048,576) brakuje dostępnej pamięci. Nic nie "
       "zostało zmienione."},
      {SprLangPolish, TTextDestination::SyllableList,
       "Do wczytania tego tekstu (rozmiar w bajtach: 1,048,576) do listy sylab brakuje dostępnej pamięci. Nic nie "
       "zostało zmienione."},
      {SprLangSimplifiedChinese, TTextDestination::SyllableList,
       "可用内存不足，无法将此文本（1,048,576 字节）加载到音节列表中。未进行任何更改。"},
      {SprLangArabic, TTextDestination::SyllableList,
       "يتطلب تحميل هذا النص (حجمه بالبايت: 1,048,576) إلى قائمة المقاطع ذاكرةً أكبر من الذاكرة المتاحة. لم يتغير "
       "شيء."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.Language) +
                 (c.Destination == TTextDestination::SyllableList ? " syllable list" : " counter input"));
    SetSprResGlobal(static_cast<uint32_t>(c.Language));
    EXPECT_EQ(TextTooLargeText("/tmp/lines.txt", 1048576, c.Destination),
              std::string(c.Refusal) + "\n\n/tmp/lines.txt");
  }
  // Every offered language words the two apart.
  for (uint32_t language = 0; language < SprLangKorean; ++language) {
    SetSprResGlobal(language);
    EXPECT_NE(TextTooLargeText("", 1, TTextDestination::SyllableList),
              TextTooLargeText("", 1, TTextDestination::CounterInput))
        << language;
  }
  SetSprResGlobal(0);
}

// Texts with characters that toPlainText gives as others.
const std::vector<std::string>& FieldCases() {
  static const std::vector<std::string> cases = {
      "",
      "\n",
      "a\n\nb\n",
      "no\xC2\xA0"
      "break\xE2\x80\xA8line",
      "\xF0\x9F\x98\x80 \xD8\xA8\xE2\x81\xA8x\xE2\x81\xA9 \xE2\x82\xAC",
      "tab\tend \xEF\xB7\x90 x",
  };
  return cases;
}

// The field is read with the characters it holds: a no-break space and a
// line separator stay what they are.
TEST(FieldText, TheFieldIsReadAsItHoldsItsText) {
  WordGenTestApp();
  QPlainTextEdit field;
  for (const std::string& text : FieldCases()) {
    SCOPED_TRACE(::testing::PrintToString(text));
    field.setPlainText(ToQString(text));
    // The frame marks are the one thing the field takes as a line break.
    const std::string expected = StringReplaceFast(StringReplaceFast(text, "\xEF\xB7\x90", "\n"), "\xEF\xB7\x91", "\n");
    EXPECT_EQ(FieldTextUTF8(*field.document()), expected);
    EXPECT_EQ(FieldTextUTF8Size(*field.document()), expected.size());
  }
}

TEST(FieldText, ATextPutInPiecesIsTheTextSetPlainTextPuts) {
  WordGenTestApp();
  // Over two pieces, with characters of every length across their borders.
  std::string text;
  while (text.size() < (size_t{5} << 19)) text += "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 x\n";
  for (const std::string& t : {text, std::string("short\n\nlines"), std::string()}) {
    QPlainTextEdit ours;
    QPlainTextEdit theirs;
    ours.setPlainText(QStringLiteral("old text"));
    ours.textCursor().insertText(QStringLiteral(" typed"));
    ours.document()->setModified(true);
    int changes = 0;
    QObject::connect(ours.document(), &QTextDocument::contentsChange, [&changes](int, int, int) { ++changes; });
    SetFieldTextInPieces(ours, t);
    theirs.setPlainText(ToQString(t));
    EXPECT_EQ(ours.toPlainText(), theirs.toPlainText());
    EXPECT_EQ(ours.document()->blockCount(), theirs.document()->blockCount());
    EXPECT_EQ(changes, 1);
    // As after setPlainText: nothing to undo, the caret at the start, not modified.
    EXPECT_FALSE(ours.document()->isUndoAvailable());
    EXPECT_EQ(ours.textCursor().position(), 0);
    EXPECT_FALSE(ours.document()->isModified());
    // Edits after it can be undone.
    ours.textCursor().insertText(QStringLiteral("z"));
    EXPECT_TRUE(ours.document()->isUndoAvailable());
  }
}

class LargeText : public TWordGenFixture {};

// Under an address-space limit that leaves 512 MB, a text of 64 MB in lines of
// 67 bytes needs more (its lines alone take about 800 MB in a field): the
// load is refused before it begins, with the message, on the counter tab and
// on the syllable list alike; every field keeps what it held, and the program
// goes on: a small text still loads and counts. The syllable list, which is
// never counted, says so in words of its own.
TEST_F(LargeText, ATextLargerThanTheMemoryLeftIsRefusedAndTheFieldsKeepWhatTheyHeld) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  testsupport::TempDir dir;
  const std::string big = dir.file("big text.txt");
  {
    std::string text;
    text.reserve((size_t{64} << 20) + 100);
    while (text.size() < (size_t{64} << 20))
      text += "Der Mond ist aufgegangen, die goldnen Sternlein prangen am Himmel.\n";
    text.resize(size_t{64} << 20);
    testsupport::WriteFileBytes(big, text);
  }
  testsupport::WriteFileBytes(dir.file("small.txt"), "xy\r\nyz\rz");
  Tprog w(Options());
  Show(w);
  w.SP().SettingsObj().Controls()[kSettingCountType].Value = "1";
  w.SP().SettingsObj().Controls()[kSettingCountType].ValueInt = 1;
  w.pc()->setCurrentWidget(w.tab_counter());
  w.m_counter_in()->setPlainText("ab ab cd");
  w.bt_countClick(nullptr);
  const QString input = w.m_counter_in()->toPlainText();
  const QString output = w.m_counter_out()->toPlainText();
  const QString syllables = w.m_silben()->toPlainText();
  ASSERT_FALSE(output.isEmpty());
  ASSERT_FALSE(syllables.isEmpty());
  const std::string refusal =
      "This text of 67,108,864 bytes needs more memory to be loaded and counted than is available. Nothing was "
      "changed.\n\n" +
      big;
  const std::string listRefusal =
      "This text of 67,108,864 bytes needs more memory to be loaded into the syllable list than is available. "
      "Nothing was changed.\n\n" +
      big;
  // Each step answers with its own code, so that a failure names it.
  const int code = testsupport::ExitCodeUnderMemoryLimit(size_t{512} << 20, [&]() -> int {
    Dialogs.OpenAnswers = {big};
    w.Item("pm_counter_in_load")->trigger();
    if (Dialogs.Messages.size() != 1) return 10;
    if (Dialogs.Messages[0].Kind != TMessageKind::Error || Dialogs.Messages[0].Caption != SprText(7)) return 11;
    if (Dialogs.Messages[0].Text != refusal) return 12;
    if (w.m_counter_in()->toPlainText() != input || w.m_counter_out()->toPlainText() != output) return 13;
    if (w.m_silben()->toPlainText() != syllables) return 14;
    // The syllable list loads the same way.
    Dialogs.OpenAnswers = {big};
    w.Item("m_silbenliste_load")->trigger();
    if (Dialogs.Messages.size() != 2 || Dialogs.Messages[1].Text != listRefusal) return 15;
    if (w.m_silben()->toPlainText() != syllables || w.m_counter_in()->toPlainText() != input) return 16;
    // A text that fits loads, with its line breaks as the field's, and counts.
    Dialogs.OpenAnswers = {dir.file("small.txt")};
    w.Item("pm_counter_in_load")->trigger();
    if (Dialogs.Messages.size() != 2 || w.m_counter_in()->toPlainText() != QStringLiteral("xy\nyz\nz")) return 17;
    w.bt_countClick(nullptr);
    if (Dialogs.Messages.size() != 2 || w.m_counter_out()->toPlainText() == output ||
        !w.m_counter_out()->toPlainText().contains(QStringLiteral("Z")))
      return 18;
    return 0;
  });
  EXPECT_EQ(code, 0);
  // The file is as it was.
  EXPECT_EQ(std::filesystem::file_size(big), size_t{64} << 20);
}

// A megabyte of line breaks takes more than 512 MB in a field, more than the
// limit leaves: in every language tried, the syllable list refuses it with
// its own words and the counter's input with the words that name counting,
// and both fields keep what they held.
TEST_F(LargeText, TheSyllableListAndTheCounterInputRefuseInTheirOwnWords) {
  testsupport::TempDir dir;
  const std::string lines = dir.file("lines.txt");
  testsupport::WriteFileBytes(lines, std::string(size_t{1} << 20, '\n'));
  Tprog w(Options());
  Show(w);
  w.m_counter_in()->setPlainText("ab ab cd");
  const QString input = w.m_counter_in()->toPlainText();
  const QString syllables = w.m_silben()->toPlainText();
  for (int32_t language :
       {SprLangEnglish, SprLangGerman, SprLangArabic, SprLangJapanese, SprLangSimplifiedChinese, SprLangPolish}) {
    SCOPED_TRACE(language);
    SwitchLanguage(w, language);
    const std::string seen = dir.file("seen-" + std::to_string(language));
    // The child tells what it was shown through a file, so that a difference reads as text here.
    const int code = testsupport::ExitCodeUnderMemoryLimit(size_t{512} << 20, [&]() -> int {
      Dialogs.Messages.clear();
      for (const char* sender : {"m_silbenliste_load", "pm_counter_in_load"}) {
        Dialogs.OpenAnswers = {lines};
        w.Item(sender)->trigger();
      }
      std::string shown;
      for (const TScriptedProgDialogs::TMessage& m : Dialogs.Messages)
        shown += (m.Kind == TMessageKind::Error ? "error|" : "other|") + m.Caption + "|" + m.Text + "\n---\n";
      testsupport::WriteFileBytes(seen, shown);
      if (w.m_silben()->toPlainText() != syllables || w.m_counter_in()->toPlainText() != input) return 10;
      return 0;
    });
    EXPECT_EQ(code, 0);
    const std::string caption = "error|" + SprText(7) + "|";
    EXPECT_EQ(testsupport::ReadFileBytes(seen),
              caption + TextTooLargeText(lines, size_t{1} << 20, TTextDestination::SyllableList) + "\n---\n" + caption +
                  TextTooLargeText(lines, size_t{1} << 20, TTextDestination::CounterInput) + "\n---\n");
  }
}

}  // namespace
