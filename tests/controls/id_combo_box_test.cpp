/*
 * Tests TIDComboBox, whose entries carry a string id and an integer id, and TIDComboBoxWithEdit,
 * which shows a line edit for entries whose string id is a prefix for a typed value. It also tests
 * the code page, line break and CSV separator pickers built on them. Setters select quietly, while
 * a user pick, simulated by Pick, raises OnSelectionChange and then OnChange; TEvents records
 * both. The long-value cases read the custom field through LineFieldValue and LineFieldHoldsValue,
 * and check that values too long to edit are kept whole.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/encoding_pickers.h"
#include "controls/id_combo_box.h"
#include "controls/line_field.h"
#include "controls_test_app.h"
#include "foundation/qt/qt_strings.h"

namespace {

// What the user does: picks a line of the list.
void Pick(QComboBox* list, int index) {
  // setCurrentIndex alone behaves like a setter; the activated signal emitted after it is what
  // these tests treat as a user's pick.
  list->setCurrentIndex(index);
  emit list->activated(index);
}

struct TEvents {
  std::vector<std::pair<std::string, int32_t>> selections;
  int changes = 0;
  void Attach(TIDComboBox& box) {
    // Records the string id and integer id of each announced selection.
    box.OnSelectionChange = [this](QObject*, const std::string& s, int32_t i) { selections.emplace_back(s, i); };
    box.OnChange = [this](QObject*) { ++changes; };
  }
};

class IDCombo : public ::testing::Test {
 protected:
  void SetUp() override { ControlsTestApp(); }
};

}  // namespace

TEST_F(IDCombo, NewControlHoldsTheMarkerAndEmptyIdSelects) {
  TIDComboBox box;
  // A new box reports a string id of one NUL character and an integer id of -1, so it matches no
  // real id, not even the empty one.
  EXPECT_EQ(box.SelectedStrId(), std::string(1, '\0'));
  EXPECT_EQ(box.SelectedIntId(), -1);
  EXPECT_EQ(box.maxVisibleItems(), 16);
  box.AddElement("None", "", 0);
  box.AddElement("One", "one", 1);
  EXPECT_EQ(box.currentIndex(), -1);
  // Because the marker differs from "", the empty id selects "None".
  box.SetSelectedStrId("");
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(box.SelectedIntId(), 0);
  // An unknown id does not bring the marker back: SelectedStrId reads the empty string afterwards.
  box.SetSelectedStrId("missing");
  EXPECT_EQ(box.SelectedStrId(), "");
}

TEST_F(IDCombo, SettersRaiseNothingPicksRaiseSelectionThenChange) {
  TIDComboBox box;
  TEvents events;
  events.Attach(box);
  std::vector<std::string> order;
  // These handlers replace the ones that TEvents attached and record only the order of events.
  box.OnSelectionChange = [&](QObject*, const std::string&, int32_t) { order.push_back("selection"); };
  box.OnChange = [&](QObject*) { order.push_back("change"); };
  box.AddElement("A", "a", 1);
  // Both entries carry the integer id 1, so SetSelectedIntId(1) selects the first one, A.
  box.AddElement("B", "b", 1);
  box.SetSelectedIntId(1);
  EXPECT_EQ(box.currentIndex(), 0);
  box.SetSelectedStrId("b");
  EXPECT_EQ(box.currentIndex(), 1);
  box.SetSelectedIntId(1);  // already selected: nothing, though A carries it too
  EXPECT_EQ(box.currentIndex(), 1);
  EXPECT_TRUE(order.empty());
  Pick(&box, 0);
  EXPECT_EQ(order, (std::vector<std::string>{"selection", "change"}));
  EXPECT_EQ(box.SelectedStrId(), "a");
}

TEST_F(IDCombo, DeletingKeepsOrMovesTheSelection) {
  TIDComboBox box;
  TEvents events;
  events.Attach(box);
  box.AddElement("A", "a", 1);
  box.AddElement("B", "b", 2);
  box.AddElement("C", "c", 3);
  // B2 repeats B's ids.
  box.AddElement("B2", "b", 2);
  box.SetSelectedStrId("c");
  // Another element goes: the selection stays on C, no event.
  EXPECT_TRUE(box.DeleteElement("a", 1));
  EXPECT_EQ(box.currentText(), QStringLiteral("C"));
  EXPECT_EQ(box.SelectedStrId(), "c");
  EXPECT_TRUE(events.selections.empty());
  // Both matching elements go, walking from the end.
  EXPECT_TRUE(box.DeleteElement("b", 2));
  EXPECT_EQ(box.GetCount(), 1);
  EXPECT_EQ(box.currentText(), QStringLiteral("C"));
  // With no match the call returns false; the selection never moved, so OnChange never fired.
  EXPECT_FALSE(box.DeleteElement("x", 9));
  EXPECT_EQ(events.changes, 0);

  box.AddElement("D", "d", 4);
  box.AddElement("E", "e", 5);
  box.SetSelectedStrId("d");
  // The selected element goes: its successor is selected and announced.
  EXPECT_TRUE(box.DeleteElementInternal(1));
  EXPECT_EQ(box.currentText(), QStringLiteral("E"));
  ASSERT_EQ(events.selections.size(), 1u);
  EXPECT_EQ(events.selections[0], (std::pair<std::string, int32_t>{"e", 5}));
  // The last one selected: the new last element takes over.
  EXPECT_TRUE(box.DeleteElementInternal(1));
  EXPECT_EQ(box.SelectedStrId(), "c");
  // The only element: nothing left to select, no event, ids stay.
  EXPECT_TRUE(box.DeleteElementInternal(0));
  EXPECT_EQ(box.GetCount(), 0);
  EXPECT_EQ(events.selections.size(), 2u);
  EXPECT_EQ(box.SelectedStrId(), "c");
  EXPECT_FALSE(box.DeleteElementInternal(0));
}

TEST_F(IDCombo, SortByUpperCaseWithoutDiacriticsKeepsTheSelection) {
  TIDComboBox box;
  box.AddElement("zebra", "z", 1);
  box.AddElement("Äpfel", "ae", 2);
  box.AddElement("apple", "a", 3);
  box.AddElement("Birne", "b", 4);
  box.SetSelectedStrId("a");
  // The sort key drops diacritics and upper-cases the caption, so "Äpfel" gives APFEL, which comes
  // before APPLE. The selection follows its element, not its old index.
  box.SetSorted(true);
  std::vector<std::string> captions;
  for (int i = 0; i < box.count(); ++i) captions.push_back(FromQString(box.itemText(i)));
  EXPECT_EQ(captions, (std::vector<std::string>{"Äpfel", "apple", "Birne", "zebra"}));
  EXPECT_EQ(box.currentText(), QStringLiteral("apple"));
  EXPECT_EQ(box.GetIntId(box.currentIndex()), 3);
  EXPECT_EQ(IDComboBoxSortKey("Äpfel"), "APFEL");
  // Captions shown now (for example translated) are the key.
  box.SetFixedString(0, "xylophone");
  box.Sort();
  EXPECT_EQ(FromQString(box.itemText(3)), "zebra");
  EXPECT_EQ(FromQString(box.itemText(2)), "xylophone");
  EXPECT_EQ(box.GetIntId(box.currentIndex()), 3);
  // Indices out of range give -1 or "" rather than an error.
  EXPECT_EQ(box.GetSprId(9), -1);
  EXPECT_EQ(box.GetFixedString(-1), "");
}

TEST_F(IDCombo, WithEditPrefixMatchingAndChangePerEdit) {
  TIDComboBoxWithEdit box;
  // The last argument marks the entry that shows the edit; its string id "customstr-" is the
  // prefix that the typed text is appended to.
  box.AddElement("Comma", "comma", 11, false);
  box.AddElement("Custom String:", "customstr-", 30, true);
  int changes = 0;
  box.OnChange = [&](QObject*) { ++changes; };
  box.show();
  Pick(box.List(), 1);
  EXPECT_TRUE(box.Edit()->isVisible());
  EXPECT_EQ(changes, 1);
  // Each edit raises one change: one change for the pick plus two for the inserts makes three.
  box.Edit()->insert(QStringLiteral(";"));
  box.Edit()->insert(QStringLiteral(";"));
  EXPECT_EQ(box.SelectedStrId(), "customstr-;;");
  EXPECT_EQ(box.SelectedIntId(), 30);
  EXPECT_EQ(changes, 3);

  box.SetSelectedStrId("comma");
  EXPECT_FALSE(box.Edit()->isVisible());
  // By default the prefix matches without regard to case. The edit shows the text after the
  // prefix, and SelectedStrId returns the given string as it is, with no OnChange raised.
  box.SetSelectedStrId("CUSTOMSTR-ab");
  EXPECT_EQ(box.List()->currentIndex(), 1);
  EXPECT_TRUE(box.Edit()->isVisible());
  EXPECT_EQ(box.Edit()->text(), QStringLiteral("ab"));
  EXPECT_EQ(box.SelectedStrId(), "CUSTOMSTR-ab");
  EXPECT_EQ(changes, 3);
  // The loaded value belongs to the entry: picking away and back keeps it.
  Pick(box.List(), 0);
  Pick(box.List(), 1);
  EXPECT_EQ(box.SelectedStrId(), "customstr-ab");
  EXPECT_EQ(box.Edit()->text(), QStringLiteral("ab"));

  // With case-sensitive ids the upper-case prefix no longer matches; GetIndexOfIntIdAndStrId needs
  // both ids to match.
  box.CaseSensitiveStrIds = true;
  EXPECT_EQ(box.GetIndexOfStrId("CUSTOMSTR-ab"), -1);
  EXPECT_EQ(box.GetIndexOfStrId("customstr-"), 1);
  EXPECT_EQ(box.GetIndexOfIntIdAndStrId(11, "comma"), 0);
}

// The custom value's field keeps a value of any length: one it can edit
// (beyond Qt's default limit of 32,767 UTF-16 units) loses exactly the
// character a Backspace at its end takes; one too long to edit is held whole,
// read-only; each comes back byte for byte, also after a pick away and back.
TEST_F(IDCombo, WithEditTheCustomFieldKeepsLongValuesWhole) {
  // Builds a string of count pieces, cycling through kinds in order.
  auto repeated = [](size_t count, std::initializer_list<const char*> kinds) {
    std::string value;
    for (size_t i = 0; i < count; ++i) value += kinds.begin()[i % kinds.size()];
    return value;
  };
  struct TCase {
    const char* Name;
    std::string Value;
    std::string AfterBackspace;
  };
  // 40,000 is divisible by four, so the last piece is the four-byte one, and Backspace removes
  // those four bytes.
  const std::string mixed = repeated(40000, {"a", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"});
  // Each four-byte UTF-8 sequence becomes two UTF-16 units, so 32,767 of them need twice Qt's
  // default limit.
  const std::string emoji = repeated(32767, {"\xF0\x9F\x98\x80"});
  // Too long to edit: AfterBackspace equals Value, which marks the case as held.
  const std::string held = repeated(800000, {"a", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"});
  const TCase cases[] = {
      {"40,000 characters of one to four bytes", mixed, mixed.substr(0, mixed.size() - 4)},
      {"32,767 emoji", emoji, emoji.substr(0, emoji.size() - 4)},
      {"800,000 characters, held", held, held},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TIDComboBoxWithEdit box;
    box.AddElement("Comma", "comma", 11, false);
    box.AddElement("Custom String:", "customstr-", 30, true);
    int changes = 0;
    box.OnChange = [&changes](QObject*) { ++changes; };
    box.show();
    box.SetSelectedStrId("customstr-" + c.Value);
    EXPECT_TRUE(box.SelectedStrId() == "customstr-" + c.Value);
    EXPECT_TRUE(LineFieldValue(box.Edit()) == c.Value);
    const bool isHeld = c.AfterBackspace == c.Value;
    EXPECT_EQ(LineFieldHoldsValue(box.Edit()), isHeld);
    // A held value is shown read-only, so Backspace changes nothing and raises no OnChange.
    EXPECT_EQ(box.Edit()->isReadOnly(), isHeld);
    box.Edit()->setFocus();
    QTest::keyClick(box.Edit(), Qt::Key_End);
    QTest::keyClick(box.Edit(), Qt::Key_Backspace);
    EXPECT_TRUE(box.SelectedStrId() == "customstr-" + c.AfterBackspace) << box.SelectedStrId().size() << " bytes";
    EXPECT_EQ(changes, isHeld ? 0 : 1);
    Pick(box.List(), 0);
    Pick(box.List(), 1);
    EXPECT_TRUE(box.SelectedStrId() == "customstr-" + c.AfterBackspace);
    EXPECT_TRUE(LineFieldValue(box.Edit()) == c.AfterBackspace);
  }
}

TEST_F(IDCombo, WithEditIntIdLeavesTheEditAlone) {
  TIDComboBoxWithEdit box;
  box.AddElement("Comma", "comma", 11, false);
  box.AddElement("Custom String:", "customstr-", 30, true);
  box.show();
  // Selecting by integer id selects the entry but does not show the edit, and SelectedStrId is the
  // bare prefix.
  box.SetSelectedIntId(30);
  EXPECT_FALSE(box.Edit()->isVisible());
  EXPECT_EQ(box.SelectedStrId(), "customstr-");
}

TEST_F(IDCombo, CodePagePicker) {
  TCodePageComboBox picker;
  // By default there are 13 entries, with UTF-8 selected; captions use "WIN-" rather than
  // "WINDOWS".
  EXPECT_EQ(picker.count(), 13);
  EXPECT_EQ(picker.currentText(), QStringLiteral("UTF-8"));
  for (int i = 0; i < picker.count(); ++i) EXPECT_FALSE(picker.itemText(i).contains(QStringLiteral("WINDOWS")));
  EXPECT_TRUE(picker.itemText(picker.findText(QStringLiteral("WIN-1252"), Qt::MatchStartsWith)).startsWith("WIN-"));
  // ShowItems puts "Auto Detect" and "Keep" in front, and the selection stays on UTF-8.
  picker.ShowItems(true, true);
  EXPECT_EQ(picker.count(), 15);
  EXPECT_EQ(picker.itemText(0), QStringLiteral("Auto Detect"));
  EXPECT_EQ(picker.itemText(1), QStringLiteral("Keep"));
  EXPECT_EQ(picker.currentText(), QStringLiteral("UTF-8"));

  picker.SetCodePage(1252);
  EXPECT_EQ(picker.CodePage(), 1252);
  // A code page that is not listed leaves the value unchanged.
  picker.SetCodePage(54936);  // not listed
  EXPECT_EQ(picker.CodePage(), 1252);
  // A string it cannot read falls back to the UTF-8 entry, whose code page is 65001.
  picker.SetCodePageFromString("no such code page");
  EXPECT_EQ(picker.CodePage(), 65001);
  EXPECT_EQ(picker.currentText(), QStringLiteral("UTF-8"));

  std::vector<int32_t> picked;
  int changes = 0;
  picker.OnSelectionChange = [&](QObject*, int32_t cp) { picked.push_back(cp); };
  picker.OnChange = [&](QObject*) { ++changes; };
  // Index 0 is "Auto Detect"; picking it reports code page 2 once through each callback.
  Pick(&picker, 0);
  EXPECT_EQ(picker.CodePage(), 2);
  EXPECT_EQ(picked, std::vector<int32_t>{2});
  EXPECT_EQ(changes, 1);
  // Rebuilding leaves the leading entry unselected, the value stays.
  picker.SetShowItemKeep(false);
  EXPECT_EQ(picker.currentIndex(), -1);
  EXPECT_EQ(picker.CodePage(), 2);
  picker.SetCodePage(1250);
  EXPECT_EQ(picker.CodePage(), 1250);
  EXPECT_TRUE(picker.currentText().startsWith(QStringLiteral("WIN-1250")));
}

TEST_F(IDCombo, LineBreakPicker) {
  TLineBreakComboBox picker;
  EXPECT_EQ(picker.count(), 9);
  // The default 1310 is the CRLF entry.
  EXPECT_EQ(picker.LineBreak(), 1310);
  EXPECT_TRUE(picker.currentText().startsWith(QStringLiteral("CRLF")));
  // Hiding the extended items leaves 3 entries; showing all four groups gives 12, with "System" at
  // index 2.
  picker.SetShowExtendedItems(false);
  EXPECT_EQ(picker.count(), 3);
  picker.ShowItems(true, true, true, true);
  EXPECT_EQ(picker.count(), 12);
  EXPECT_EQ(picker.itemText(2), QStringLiteral("System"));
  // The string setters select the matching line.
  picker.SetLineBreakFromIsoString("lf");
  EXPECT_EQ(picker.LineBreak(), 10);
  EXPECT_EQ(picker.GetLineBreakAsIsoString(), "lf");
  EXPECT_TRUE(picker.currentText().startsWith(QStringLiteral("LF")));
  picker.SetLineBreak(1310);
  EXPECT_TRUE(picker.currentText().startsWith(QStringLiteral("CRLF")));
  // 7 and 9 have names of their own, and 5 falls back to the unknown strings.
  EXPECT_EQ(LineBreakIsoString(7), "nochar");
  EXPECT_EQ(LineBreakDisplayString(7), "NO LINEBREAK");
  EXPECT_EQ(LineBreakDisplayString(5), "UNKOWN");
  EXPECT_EQ(LineBreakIsoString(5), "unknown");
  EXPECT_EQ(LineBreakDisplayString(9), "TAB - Horizontal Tab (U+0009)");
}

TEST_F(IDCombo, AdvancedLineBreakPicker) {
  TAdvancedLineBreakComboBox picker;
  // By default there are nine entries, with LF selected.
  EXPECT_EQ(picker.GetCount(), 9);
  EXPECT_EQ(picker.SelectedIntId(), 10);
  EXPECT_EQ(picker.SelectedStrId(), "lf");
  TAdvancedLineBreakItems all;
  all.ShowItemCustomStr = all.ShowItemTab = all.ShowItemNoChar = all.ShowItemFixedLineLength = true;
  picker.ShowItems(all);
  // ShowItems rebuilds the list and drops the selection, so the id reads -1.
  EXPECT_EQ(picker.SelectedIntId(), -1);
  // The entry is found by its id 110, since its index depends on which items are shown.
  int custom = picker.GetIndexOfIntId(110);
  ASSERT_GE(custom, 0);
  EXPECT_EQ(picker.Items()[static_cast<size_t>(custom)].FixedString, "Custom String:");
  EXPECT_EQ(picker.Items()[static_cast<size_t>(custom)].StrId, "customstr-");
  picker.show();
  Pick(picker.List(), custom);
  // Setting the edit's text also updates the selected id.
  picker.Edit()->setText(QStringLiteral(";;"));
  EXPECT_EQ(picker.SelectedStrId(), "customstr-;;");
  EXPECT_EQ(picker.SelectedIntId(), 110);
  picker.SetSelectedStrId("crlf");
  EXPECT_EQ(picker.SelectedIntId(), 1310);
  EXPECT_FALSE(picker.Edit()->isVisible());
  int shown = picker.List()->currentIndex();
  picker.RefreshItems();
  // RefreshItems keeps the row on screen, yet SelectedIntId reads -1 afterwards.
  EXPECT_EQ(picker.List()->currentIndex(), shown);
  EXPECT_EQ(picker.SelectedIntId(), -1);
}

TEST_F(IDCombo, CSVPicker) {
  TCSVParamComboBox picker;
  // There are six separators by default, with comma selected.
  EXPECT_EQ(picker.GetCount(), 6);
  EXPECT_EQ(picker.SelectedIntId(), 11);
  EXPECT_EQ(picker.SelectedStrId(), "comma");
  std::vector<std::string> captions;
  for (const auto& item : picker.Items()) captions.push_back(item.FixedString);
  EXPECT_EQ(captions, (std::vector<std::string>{"Comma ,", "Semicolon ;", "Pipe |", "Hyphen -", "Space", "Tab"}));
  TCSVParamItems switches;
  switches.ShowItemsQuotes = switches.ShowItemCustomCP = switches.ShowItemFixedLength = true;
  picker.ShowItems(switches);
  // The switches add entries such as the custom code point (id 32), the double quote (id 21) and
  // the fixed length (id 40).
  int cp = picker.GetIndexOfIntId(32);
  ASSERT_GE(cp, 0);
  EXPECT_EQ(picker.Items()[static_cast<size_t>(cp)].FixedString, "Custom Code Point:");
  EXPECT_EQ(picker.Items()[static_cast<size_t>(picker.GetIndexOfIntId(21))].FixedString, "Double Quote \"");
  // "fixedlength-" is a prefix entry, so the "12" after it goes into the edit.
  picker.SetSelectedStrId("fixedlength-12");
  EXPECT_EQ(picker.SelectedIntId(), 40);
  EXPECT_EQ(picker.Edit()->text(), QStringLiteral("12"));
  // For id 11 the function supplies "Komma"; after RefreshItems, the symbol from the default
  // caption is still appended, giving "Komma ,".
  picker.ItemCaptionFunc = [](int32_t id) { return id == 11 ? std::string("Komma") : std::string(); };
  picker.RefreshItems();
  EXPECT_EQ(picker.Items()[0].FixedString, "Komma ,");
}

TEST_F(IDCombo, Screenshot) {
  QWidget window;
  // The pickers are created with window as their parent, which deletes them when it goes.
  auto* codePages = new TCodePageComboBox(&window);
  codePages->setGeometry(10, 10, 260, codePages->sizeHint().height());
  auto* lineBreaks = new TLineBreakComboBox(&window);
  lineBreaks->setGeometry(10, 45, 260, lineBreaks->sizeHint().height());
  auto* csv = new TCSVParamComboBox(&window);
  TCSVParamItems switches;
  switches.ShowItemCustomStr = true;
  csv->ShowItems(switches);
  csv->SetSelectedStrId("customstr-::");
  csv->setGeometry(10, 80, 260, 70);
  // A typed value too long to edit: its beginning, read-only, with the note.
  auto* held = new TCSVParamComboBox(&window);
  held->ShowItems(switches);
  // The 800,000 semicolons are too long to edit, so the field keeps the whole value and is
  // read-only.
  held->SetSelectedStrId("customstr-" + std::string(800000, ';'));
  held->setGeometry(10, 155, 260, 70);
  window.resize(280, 235);
  window.show();
  QApplication::processEvents();
  SaveScreenshot(&window, "encoding_pickers");
}
