// The count table as the field shows it: where the display's marks stand,
// worked out from the table's columns, is where the table writer put them;
// and through any sequence of edits, undo and redo, the marks the field
// keeps are exactly the display's units still in it, against a model of the
// field that tags every unit.
#include "wordgen/counter/shown_count_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/doc_txt.h"
#include "foundation/str_split.h"
#include "foundation/utf8.h"
#include "text/program_texts.h"
#include "text/text_store.h"
#include "wordgen/counter/counter.h"

namespace {

const NumberFormat kPoint{".", ","};

const std::string kFsi = "\xE2\x81\xA8", kPdi = "\xE2\x81\xA9", kLri = "\xE2\x81\xA6", kCircle = "\xE2\x97\x8C",
                  kAlm = "\xD8\x9C", kJoiner = "\xE2\x81\xA0", kAcute = "\xCC\x81", kFathatan = "\xD9\x8B",
                  kLineSeparator = "\xE2\x80\xA8", kParagraphSeparator = "\xE2\x80\xA9", kFrameMark = "\xEF\xB7\x90",
                  kAstral = "\xF0\x9D\x94\xB8", kLam = "\xD9\x84", kAlef = "\xD8\xA7",
                  kArabicWord = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";

struct TCountCase {
  const char* Name;
  std::string Text;
  TCountType Type;
  bool ShowNumber = true, ShowFrequency = true, ShowTotal = true;
};

const std::vector<TCountCase>& CountCases() {
  static const std::vector<TCountCase> cases = {
      {"English words", "the cat and the dog and the bird", ctWords},
      {"Arabic letters, a lone mark, lam with alef",
       kArabicWord + " " + kFathatan + " " + kLam + kAlef + " " + kArabicWord + kFathatan, ctLetters},
      {"marks after letters as words", "e" + kAcute + "te caf" + kAcute + " " + kLam + kAlef + kFathatan, ctWords},
      {"counted isolates, circles and joiners", "a" + kFsi + "b" + kPdi + " " + kCircle + kAcute + " " + kJoiner + kLri,
       ctLetters},
      {"separators and frame marks counted", "a" + kLineSeparator + "b " + kParagraphSeparator + " " + kFrameMark + "x",
       ctLetters, true, true, false},
      {"words with separators", "one" + kLineSeparator + "two three" + kParagraphSeparator + "four", ctWords},
      {"astral letters in groups", kAstral + "a" + kAstral + "b " + kAstral + kAstral, ctDigrams},
      {"groups with positions", "abcabc bca", ctTrigrams},
      {"items alone", "x y z x", ctLetters, false, false, true},
      {"items and percentages", "x y z x", ctLetters, false, true, false},
      {"items and numbers with the total", kArabicWord + " " + kArabicWord + " abc", ctWords, true, false, true},
  };
  return cases;
}

TCounterSettings SettingsOf(const TCountCase& c) {
  TCounterSettings s;
  s.CountType = c.Type;
  s.Exclude = false;
  s.ShowNumber = c.ShowNumber;
  s.ShowFrequency = c.ShowFrequency;
  s.ShowTotal = c.ShowTotal;
  s.CountPositions = c.Type == ctTrigrams;
  return s;
}

// A UTF-8 text as UTF-16 units, and back.
std::u16string Units(std::string_view text) {
  std::u16string out;
  for (size_t at = 0; at < text.size();) {
    const char32_t c = UTF8DecodeAt(text, at);
    if (c > 0xFFFF) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string Utf8(std::u16string_view units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    out += UTF8Encode(c);
  }
  return out;
}

// A unit of the field as the model knows it: the user's, a mark of the
// display (StandsFor 0) or a stand-in.
struct TUnit {
  char16_t Value = 0;
  bool Display = false;
  char32_t StandsFor = 0;
};
using TField = std::vector<TUnit>;

// The table as the writer writes it for the field, with the display's units
// tagged from the writer's own record of its marks, and the stand-ins where
// the rest differs from the table as counted.
TField WrittenField(const TCounterObj& counter, const TCounterSettings& s, std::string& shownText) {
  TStrArray2D rows = counter.GlobalErgAsStrArray2D(s, kPoint);
  if (s.ShowTotal && !rows.empty()) rows.push_back({SprText(377), IntToStr(counter.GlobalErg.Sum()), ""});
  for (TStrArray& row : rows)
    if (std::string shown = CellWithStandIns(row[0]); !shown.empty()) row[0] = shown;
  TDocTXT doc;
  doc.SetColAlignment(1, TDocTXT::taRightJustify);
  doc.SetColAlignment(2, TDocTXT::taRightJustify);
  doc.CellMarks = IsolatingMarks;
  doc.AddTable(rows);
  shownText = doc.AsText;
  std::vector<bool> markByte(doc.AsText.size(), false);
  for (const TTextMark& m : doc.MarkRanges)
    for (size_t b = m.Offset; b < m.Offset + m.Length; ++b) markByte[b] = true;
  const std::string stored = counter.CountAusgabe(s, kPoint);
  TField field;
  size_t storedAt = 0;
  for (size_t at = 0; at < doc.AsText.size();) {
    const size_t start = at;
    const char32_t c = UTF8DecodeAt(doc.AsText, at);
    char32_t standsFor = 0;
    if (!markByte[start]) {
      const char32_t original = storedAt < stored.size() ? UTF8DecodeAt(stored, storedAt) : 0;
      if (original != c) standsFor = original;
    }
    for (char16_t u : Units(doc.AsText.substr(start, at - start)))
      field.push_back({u, markByte[start] || standsFor != 0, standsFor});
  }
  return field;
}

std::u16string TextOf(const TField& field) {
  std::u16string text;
  for (const TUnit& u : field) text += u.Value;
  return text;
}

// What saves take: the user's units, each stand-in as what it stands for.
std::string StoredOf(const TField& field) {
  std::u16string units;
  std::string out;
  for (const TUnit& u : field) {
    if (!u.Display) {
      units += u.Value;
      continue;
    }
    out += Utf8(units);
    units.clear();
    if (u.StandsFor) out += UTF8Encode(u.StandsFor);
  }
  return out + Utf8(units);
}

// The field's lines as the marks ask for them.
class TModelField : public TCountFieldMarks::TField {
 public:
  explicit TModelField(const std::u16string& text) : FText(text) {
    FStarts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == u'\n') FStarts.push_back(i + 1);
  }
  size_t LineCount() const override { return FStarts.size(); }
  size_t LineOf(size_t position) const override {
    return static_cast<size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), position) - FStarts.begin()) - 1;
  }
  size_t LineStart(size_t line) const override { return FStarts[line]; }
  size_t LineUnits(size_t line) const override {
    const size_t end = line + 1 < FStarts.size() ? FStarts[line + 1] - 1 : FText.size();
    return end - FStarts[line];
  }
  char16_t UnitAt(size_t position) const override { return position < FText.size() ? FText[position] : 0; }

 private:
  const std::u16string& FText;
  std::vector<size_t> FStarts;
};

// The marks' view of the field against the model, line by line, and the
// stored text they give.
std::string Difference(const TCountFieldMarks& marks, const TField& field) {
  const std::u16string text = TextOf(field);
  TModelField lines(text);
  if (marks.LineCount() != lines.LineCount())
    return "lines: " + std::to_string(marks.LineCount()) + " against " + std::to_string(lines.LineCount());
  TFieldMarks got;
  std::string stored;
  for (size_t line = 0; line < lines.LineCount(); ++line) {
    marks.LineMarks(line, got);
    TFieldMarks expected;
    const size_t start = lines.LineStart(line);
    for (size_t i = 0; i < lines.LineUnits(line); ++i)
      if (field[start + i].Display)
        expected.push_back({static_cast<uint32_t>(i), field[start + i].StandsFor, field[start + i].Value});
    if (got != expected)
      return "marks of line " + std::to_string(line) + " '" + Utf8(text.substr(start, lines.LineUnits(line))) + "'";
    if (line > 0) stored += '\n';
    AppendWithoutMarks(Utf8(text.substr(start, lines.LineUnits(line))), got, stored);
  }
  if (stored != StoredOf(field)) return "stored text";
  return {};
}

// Where the layout says the marks stand is where the writer put them, and the
// shown table less its marks is the table as counted.
TEST(ShownCountTable, MarksStandWhereTheWriterPutThem) {
  InitSprResLocal();
  for (int32_t language : {0, 11}) {  // English and Arabic total words
    SetSprResGlobal(language);
    for (const TCountCase& c : CountCases()) {
      SCOPED_TRACE(std::string(c.Name) + ", language " + std::to_string(language));
      TCounterObj counter;
      const TCounterSettings s = SettingsOf(c);
      ASSERT_TRUE(counter.Count(c.Text, s, kPoint).Counted);
      const TShownCountTable shown = counter.ShownCountAusgabe(s, kPoint);
      std::string written;
      const TField field = WrittenField(counter, s, written);
      ASSERT_EQ(shown.Shown, written);
      EXPECT_EQ(shown.Stored(), counter.CountAusgabe(s, kPoint));
      EXPECT_EQ(StoredOf(field), counter.CountAusgabe(s, kPoint));
      TCountFieldMarks marks;
      marks.ShowTable(shown.Layout);
      EXPECT_EQ(Difference(marks, field), "");
      EXPECT_EQ(shown.Layout->RowCount(), static_cast<size_t>(std::count(written.begin(), written.end(), '\n')));
    }
  }
  SetSprResGlobal(0);
}

// A row that wraps or breaks in the field is one the user cannot read: a
// counted separator or frame mark shows as a stand-in, never as itself.
TEST(ShownCountTable, CountedSeparatorsShowAsStandIns) {
  InitSprResLocal();
  SetSprResGlobal(0);
  TCounterObj counter;
  const TCounterSettings s = SettingsOf(CountCases()[4]);
  ASSERT_TRUE(counter.Count(CountCases()[4].Text, s, kPoint).Counted);
  const TShownCountTable shown = counter.ShownCountAusgabe(s, kPoint);
  for (const std::string& breaking : {kLineSeparator, kParagraphSeparator, kFrameMark}) {
    EXPECT_EQ(shown.Shown.find(breaking), std::string::npos);
    EXPECT_NE(counter.CountAusgabe(s, kPoint).find(breaking), std::string::npos);
  }
  EXPECT_NE(shown.Shown.find("\xE2\x90\xA4"), std::string::npos);  // SYMBOL FOR NEWLINE
}

// One step of the model: edits (position, removed, what is inserted) made
// together, as one undo step of the field.
struct TModelEdit {
  size_t Position, Removed;
  std::u16string Inserted;
};

class TFieldModel {
 public:
  // widely: each edit is reported as the field may report it, over its whole
  // lines, and narrowed to the edit at the caret.
  TFieldModel(TField field, TCountFieldMarks& marks, bool widely = false)
      : FField(std::move(field)), FMarks(marks), FWidely(widely) {}

  const TField& Field() const { return FField; }
  std::u16string Text() const { return TextOf(FField); }

  void Step(const std::vector<TModelEdit>& edits) {
    FUndo.push_back(FField);
    FRedo.clear();
    FMarks.BeginStep();
    for (const TModelEdit& e : edits) {
      FField.erase(FField.begin() + static_cast<ptrdiff_t>(e.Position),
                   FField.begin() + static_cast<ptrdiff_t>(e.Position + e.Removed));
      TField inserted;
      for (char16_t u : e.Inserted) inserted.push_back({u, false, 0});
      FField.insert(FField.begin() + static_cast<ptrdiff_t>(e.Position), inserted.begin(), inserted.end());
      const std::u16string text = Text();
      const TModelField now(text);
      const TCountFieldMarks::TChange edit{e.Position, e.Removed, e.Inserted.size()};
      if (FWidely) {
        const size_t first = now.LineStart(now.LineOf(edit.Position));
        const size_t last = now.LineOf(edit.Position + edit.Added);
        const size_t end = now.LineStart(last) + now.LineUnits(last) + (last + 1 < now.LineCount() ? 1 : 0);
        const TCountFieldMarks::TChange reported{first, end - first - edit.Added + edit.Removed, end - first};
        EXPECT_EQ(FMarks.Narrowed(reported, edit.Position, edit.Position + edit.Added, now), edit);
      }
      EXPECT_TRUE(FMarks.Edit(e.Position, e.Removed, e.Inserted.size(), now));
    }
  }
  bool Undo() {
    if (FUndo.empty()) return false;
    FRedo.push_back(FField);
    FField = FUndo.back();
    FUndo.pop_back();
    EXPECT_TRUE(FMarks.Undo());
    return true;
  }
  bool Redo() {
    if (FRedo.empty()) return false;
    FUndo.push_back(FField);
    FField = FRedo.back();
    FRedo.pop_back();
    EXPECT_TRUE(FMarks.Redo());
    return true;
  }
  // What a copy of [begin, end) puts on the clipboard: the units less marks.
  std::u16string Copied(size_t begin, size_t end) const {
    TField part(FField.begin() + static_cast<ptrdiff_t>(begin), FField.begin() + static_cast<ptrdiff_t>(end));
    return Units(StoredOf(part));
  }

 private:
  TField FField;
  TCountFieldMarks& FMarks;
  bool FWidely;
  std::vector<TField> FUndo, FRedo;
};

// Random edits of every kind the field takes: rows deleted, moved (cut and
// pasted, or dragged: both in one step), doubled, typed at both ends, empty
// lines, typed and pasted isolates, runs of typing in one step, undo and
// redo. After every step the marks are exactly the display's units left.
TEST(ShownCountTable, MarksFollowEveryEditUndoAndRedo) {
  InitSprResLocal();
  const std::vector<std::u16string> typed = {u"x",    u"* ", u" <- check", u"\u2068x\u2069", u"\n",
                                             u"\n\n", u"",   u"\u2069",    u"ab\ncd",        u"\u25CC\u0301"};
  int checks = 0;
  for (int32_t language : {0, 11}) {
    SetSprResGlobal(language);
    for (const TCountCase& c : CountCases()) {
      TCounterObj counter;
      const TCounterSettings s = SettingsOf(c);
      ASSERT_TRUE(counter.Count(c.Text, s, kPoint).Counted);
      const TShownCountTable shown = counter.ShownCountAusgabe(s, kPoint);
      std::string written;
      for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(std::string(c.Name) + ", language " + std::to_string(language) + ", seed " + std::to_string(seed));
        TCountFieldMarks marks;
        marks.ShowTable(shown.Layout);
        // Every other run has each edit reported over its whole lines.
        TFieldModel model(WrittenField(counter, s, written), marks, seed % 2 == 0);
        std::mt19937 gen(seed);
        auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
        // The field's caret never stands inside a surrogate pair.
        auto whole = [](const std::u16string& text, size_t at) {
          return at > 0 && at < text.size() && text[at] >= 0xDC00 && text[at] < 0xE000 ? at - 1 : at;
        };
        for (int step = 0; step < 40; ++step) {
          const std::u16string text = model.Text();
          const TModelField lines(text);
          const size_t line = pick(lines.LineCount());
          const size_t start = lines.LineStart(line), units = lines.LineUnits(line);
          const size_t kind = pick(10);
          if (kind == 0) {
            model.Undo();
          } else if (kind == 1) {
            model.Redo();
          } else if (kind == 2) {  // a row deleted with its line break
            const size_t end = std::min(start + units + 1, text.size());
            model.Step({{start, end - start, u""}});
          } else if (kind == 3 || kind == 4) {  // a row moved: cut and pasted, or dragged in one step
            const size_t end = std::min(start + units + 1, text.size());
            const std::u16string moved = model.Copied(start, end);
            const size_t to = lines.LineStart(pick(lines.LineCount()));
            const size_t at = to > start ? (to >= end ? to - (end - start) : start) : to;
            if (kind == 3) {
              model.Step({{start, end - start, u""}});
              model.Step({{at, 0, moved}});
            } else {
              model.Step({{start, end - start, u""}, {at, 0, moved}});
            }
          } else if (kind == 5) {  // a row doubled: copied and pasted after itself
            const size_t end = std::min(start + units + 1, text.size());
            model.Step({{end, 0, model.Copied(start, end)}});
          } else if (kind == 6) {  // typed at the start or the end of a row
            model.Step({{pick(2) ? start : start + units, 0, typed[pick(typed.size())]}});
          } else if (kind == 7) {  // typing, a character at a time in one step
            const size_t at = whole(text, start + pick(units + 1));
            std::vector<TModelEdit> run;
            for (size_t k = 0; k < 3; ++k) run.push_back({at + k, 0, u"q"});
            model.Step(run);
          } else if (kind == 8) {  // a selection replaced by typed or pasted text
            const size_t from = whole(text, start + pick(units + 1));
            const size_t to = whole(text, std::min(text.size(), from + pick(2 * units + 2)));
            model.Step({{from, to - from, typed[pick(typed.size())]}});
          } else {  // Backspace or Delete of one unit
            if (text.empty()) continue;
            const size_t at = whole(text, pick(text.size()));
            model.Step({{at, text[at] >= 0xD800 && text[at] < 0xDC00 ? size_t{2} : size_t{1}, u""}});
          }
          ASSERT_EQ(Difference(marks, model.Field()), "") << "step " << step;
          // A line reported changed that is as it was (its layout changed):
          // no edit, wherever the caret stands.
          {
            const std::u16string now = model.Text();
            const TModelField nowLines(now);
            const size_t dirty = pick(nowLines.LineCount());
            const TCountFieldMarks::TChange reported{nowLines.LineStart(dirty), nowLines.LineUnits(dirty) + 1,
                                                     nowLines.LineUnits(dirty) + 1};
            const size_t caret = pick(now.size() + 1);
            EXPECT_EQ(marks.Narrowed(reported, caret, caret, nowLines).Added, 0u);
            EXPECT_EQ(marks.Narrowed(reported, 1, 0, nowLines).Removed, 0u);
          }
          ++checks;
        }
        // Back through every step to the table as counted, and forward again.
        while (model.Undo()) ASSERT_EQ(Difference(marks, model.Field()), "");
        EXPECT_EQ(StoredOf(model.Field()), counter.CountAusgabe(s, kPoint));
        while (model.Redo()) ASSERT_EQ(Difference(marks, model.Field()), "");
      }
    }
  }
  SetSprResGlobal(0);
  EXPECT_GT(checks, 10000);
}

// A change that does not fit the lines as known (the field was changed in a
// way the marks did not hear of) keeps every unit from its first line on as
// the user's, so that nothing is dropped from a save.
TEST(ShownCountTable, AChangeThatDoesNotFitKeepsTheText) {
  InitSprResLocal();
  SetSprResGlobal(0);
  TCounterObj counter;
  const TCounterSettings s = SettingsOf(CountCases()[0]);
  ASSERT_TRUE(counter.Count(CountCases()[0].Text, s, kPoint).Counted);
  const TShownCountTable shown = counter.ShownCountAusgabe(s, kPoint);
  TCountFieldMarks marks;
  marks.ShowTable(shown.Layout);
  std::u16string text = Units(shown.Shown);
  // Two lines more than the marks were told of, then an edit on the first row.
  text = u"a\nb\n" + text;
  text.insert(1, u"z");
  EXPECT_FALSE(marks.Edit(1, 0, 1, TModelField(text)));
  TFieldMarks got;
  for (size_t line = 0; line < marks.LineCount(); ++line) {
    marks.LineMarks(line, got);
    EXPECT_TRUE(got.empty()) << line;
  }
  EXPECT_EQ(marks.LineCount(), TModelField(text).LineCount());
}

}  // namespace

namespace {

// A field as it stood before a later edit reads, line by line and unit by
// unit, as the text it held then: for random texts and edits of every kind
// (line breaks added, taken out, in the text the edit replaced or not, at
// the start, at the end, none at all).
TEST(SplicedField, ReadsAsTheTextBeforeTheEdit) {
  std::mt19937 gen(3);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n)(gen); };
  auto text = [&](size_t length) {
    std::u16string t;
    for (size_t i = 0; i < length; ++i) t += pick(3) == 0 ? u'\n' : static_cast<char16_t>(u'a' + pick(25));
    return t;
  };
  for (int round = 0; round < 2000; ++round) {
    const std::u16string before = text(pick(12));
    const size_t at = pick(before.size()), removed = pick(before.size() - at);
    const std::u16string added = text(pick(5));
    std::u16string after = before;
    after.replace(at, removed, added);
    const TModelField now(after), then(before);
    // The field's own line breaks are LF; those of the text it reads may be U+2029.
    std::u16string replaced = before.substr(at, removed);
    if (round % 2) std::replace(replaced.begin(), replaced.end(), u'\n', u'\u2029');
    const TSplicedField spliced(now, at, added.size(), replaced);
    const std::string name = Utf8(before) + "|" + Utf8(after);
    ASSERT_EQ(spliced.LineCount(), then.LineCount()) << name;
    for (size_t line = 0; line < then.LineCount(); ++line) {
      ASSERT_EQ(spliced.LineStart(line), then.LineStart(line)) << name << " line " << line;
      ASSERT_EQ(spliced.LineUnits(line), then.LineUnits(line)) << name << " line " << line;
    }
    for (size_t position = 0; position <= before.size(); ++position) {
      ASSERT_EQ(spliced.LineOf(position), then.LineOf(position)) << name << " at " << position;
      if (position < before.size()) {
        const char16_t unit = spliced.UnitAt(position);
        ASSERT_EQ(unit == u'\u2029' ? u'\n' : unit, before[position]) << name << " at " << position;
      }
    }
  }
}

}  // namespace
