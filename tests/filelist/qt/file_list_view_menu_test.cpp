// The file list view's popup menu, keys, header clicks and host controls,
// the file limit, list files through the view, and the list properties
// window, with screenshots for review.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "controls/list_view.h"
#include "filelist/core/file_list_popup_menu.h"
#include "filelist/core/file_list_test_items.h"
#include "filelist/qt/file_list_properties_window.h"
#include "filelist/qt/file_list_view.h"
#include "filelist_qt_test_app.h"
#include "foundation/qt/qt_strings.h"
#include "test_support.h"
#include "text/text_store.h"
#include "text/translations.h"

namespace {

using testsupport::TempDir;

// The shown top-level entries' captions, separators as "-".
std::string ShownEntries(QMenu* menu) {
  std::string text;
  for (QAction* a : menu->actions()) {
    // Entries hidden by the view's aboutToShow handling are left out, so the string lists only
    // what a user would see in the open menu.
    if (!a->isVisible()) continue;
    // The joiner goes only between entries, so an empty or one-entry menu gives no stray " | ".
    if (!text.empty()) text += " | ";
    text += a->isSeparator() ? std::string("-") : FromQString(a->text());
  }
  return text;
}

// Looks entries up by their integer "flvTag" property instead of position or caption, so lookups
// survive reordering and translated captions; an action without the property reads as 0, and
// nullptr comes back when no action carries the tag.
QAction* EntryByTag(QMenu* menu, int32_t tag) {
  for (QAction* a : menu->actions()) {
    if (a->property("flvTag").toInt() == tag) return a;
  }
  return nullptr;
}

// Types the name into the file dialog's name field, as a user does.
// selectFile() is no stand-in: it leaves the field alone once the field has
// the focus, which the shown dialog gives it whenever its window becomes
// active, before or after the test looks at it.
void TypeFileName(QFileDialog* dialog, const std::string& name) {
  // The line edit is found by its object name. If it is absent, ASSERT_NE ends only this helper,
  // and the calling test carries on with the failure recorded.
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setText(ToQString(name));
}

// Each test gets a view with five items, f0.txt to f4.txt, and counts how often the view reports a
// finished deletion.
class FileListViewMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(600, 300);
    // Sizes rise with the name, 100 for f0 up to 104 for f4, so sorting by size and sorting by
    // name give the same order; the header test relies on that.
    for (int i = 0; i < 5; ++i) view.AppendItem(MakeFileItem("/files/f" + std::to_string(i) + ".txt", 100 + i));
    // Every batch of appends in this file is followed by RefreshItemCount, and later checks
    // compare model()->rowCount() against the stored items.
    view.RefreshItemCount();
    // Each removal operation is expected to fire OnDeletionDone once, so the tests count
    // operations through deletionsDone.
    view.OnDeletionDone = [this](TFileListView*) { ++deletionsDone; };
  }
  // Tests switch the global language index, so it goes back to 0 here and does not leak into the
  // next test.
  void TearDown() override { SetSprResGlobal(0); }

  // sendEvent delivers the key press synchronously, so its effect is visible as soon as this
  // returns.
  void Key(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&view, &press);
  }

  // Declared before view, so the QApplication exists before the widget is constructed in member
  // order.
  QApplication& app = FileListQtTestApp();
  TFileListViewSpr view;
  int deletionsDone = 0;
};

TEST_F(FileListViewMenu, MenuEntriesFollowTheStateWhenTheMenuOpens) {
  // Until SetShowStandardPopupMenu(true) is called, the view has no standard menu at all.
  EXPECT_EQ(view.StandardPopUpMenu(), nullptr);
  view.SetShowStandardPopupMenu(true);
  QMenu* menu = view.StandardPopUpMenu();
  ASSERT_NE(menu, nullptr);
  // The 24 actions include separators and entries that stay hidden, so this count is larger than
  // what ShownEntries reports.
  EXPECT_EQ(menu->actions().size(), 24);
  view.SetSelectedRows({1});
  // Visibility is decided in the aboutToShow handler, so the signal is emitted by hand after each
  // state change instead of opening the menu.
  emit menu->aboutToShow();
  EXPECT_EQ(ShownEntries(menu),
            "Open... | - | Add Files... | Search Folder... | - | Remove selected | Remove not selected | Remove "
            "nonexistent Files | Remove all | - | Import File List... | Export File List... | - | Copy Files to "
            "Clipboard | Copy File Paths to Clipboard | Open containing Folder | - | File Properties... | List "
            "Properties... | ...");
  // With all five rows selected, "Remove selected" and "Remove not selected" both disappear while
  // "Remove all" stays.
  view.SetSelectedRows({0, 1, 2, 3, 4});
  emit menu->aboutToShow();
  EXPECT_FALSE(EntryByTag(menu, kPopupRemoveSelected)->isVisible());
  EXPECT_FALSE(EntryByTag(menu, kPopupRemoveNotSelected)->isVisible());
  EXPECT_TRUE(EntryByTag(menu, kPopupRemoveAll)->isVisible());

  // A status column offers the statuses present in both sub-menus.
  for (int i = 0; i < 5; ++i) {
    // Items are copied out, changed and written back with SetItem: rows 0 and 1 get status 0, rows
    // 2 to 4 get status 4.
    TFileListViewItem item = view.GetItem(i);
    item.Status = i < 2 ? 0 : 4;
    view.SetItem(i, item);
  }
  // The status sub-menus appear only once a status column is among the view's columns.
  view.SetColumns(flvColName, flvColStatus);
  emit menu->aboutToShow();
  for (int32_t tag : {kPopupRemoveFilesWithStatus, kPopupRemoveFilesWithNotStatus}) {
    QAction* entry = EntryByTag(menu, tag);
    ASSERT_TRUE(entry && entry->isVisible() && entry->menu());
    std::string shown;
    for (QAction* a : entry->menu()->actions()) {
      if (a->isVisible()) shown += FromQString(a->text()) + ";";
    }
    // Only the two statuses that occur in the list stay visible in each sub-menu, with status 0
    // captioned New and status 4 captioned Error.
    EXPECT_EQ(shown, "New;Error;");
  }
  // "Remove files with status Error" through its sub-entry.
  EntryByTag(menu, kPopupRemoveFilesWithStatus)->menu()->actions()[4]->trigger();
  EXPECT_EQ(ItemNames(view), (TStrArray{"f0.txt", "f1.txt"}));
  // Both remaining rows have status 0, so removing every row whose status is not 4 empties the
  // list; two removal operations mean two deletion reports.
  EntryByTag(menu, kPopupRemoveFilesWithNotStatus)->menu()->actions()[4]->trigger();
  EXPECT_EQ(view.GetFileCount(), 0);
  EXPECT_EQ(deletionsDone, 2);

  // Turning the option off drops the menu again.
  view.SetShowStandardPopupMenu(false);
  EXPECT_EQ(view.StandardPopUpMenu(), nullptr);
}

TEST_F(FileListViewMenu, EntriesRunTheirOperations) {
  view.SetShowStandardPopupMenu(true);
  QMenu* menu = view.StandardPopUpMenu();
  view.SetSelectedRows({1, 3});
  // Rows 1 and 3 are f1 and f3, which leaves f0, f2 and f4.
  EntryByTag(menu, kPopupRemoveSelected)->trigger();
  EXPECT_EQ(ItemNames(view), (TStrArray{"f0.txt", "f2.txt", "f4.txt"}));
  view.SetSelectedRows({0});
  // After the first removal, row 0 is f0, so removing everything else keeps only f0.
  EntryByTag(menu, kPopupRemoveNotSelected)->trigger();
  EXPECT_EQ(ItemNames(view), (TStrArray{"f0.txt"}));
  // The entries only run for a menu entry as sender.
  QPushButton notAnEntry;
  notAnEntry.setProperty("flvTag", kPopupRemoveAll);
  // A push button carrying a valid tag goes in as the sender; the unchanged count of 1 shows the
  // tag was ignored.
  view.PopupItemClickProc(&notAnEntry);
  view.PopupItemClickRemoveWithStatusProc(&notAnEntry);
  EXPECT_EQ(view.GetFileCount(), 1);
  // Nonexistent files go.
  EntryByTag(menu, kPopupRemoveNonexistentFiles)->trigger();
  EXPECT_EQ(view.GetFileCount(), 0);
  // Three operations reported a deletion: selected, not selected and nonexistent.
  EXPECT_EQ(deletionsDone, 3);
}

TEST_F(FileListViewMenu, CopyEntriesAndTheListFileDialogs) {
  RegisterTranslations();
  SetSprResGlobal(0);
  // Language index 0 with registered translations makes the dialog titles comparable against
  // StrRes.
  view.SetLanguage();
  view.SetShowStandardPopupMenu(true);
  QMenu* menu = view.StandardPopUpMenu();
  view.SetSelectedRows({1});
  // Only the selected row's path is copied, as plain text with no trailing newline.
  EntryByTag(menu, kPopupCopyFilePathsToClipboard)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "/files/f1.txt");

  TempDir dir;
  // Each file holds its own name. The space in "b c.txt" checks that paths are exported without
  // quoting.
  for (const char* name : {"a.txt", "b c.txt"}) testsupport::WriteFileBytes(dir.file(name), name);
  view.RemoveAll();
  view.AddFile(dir.file("a.txt"), false);
  view.AddFile(dir.file("b c.txt"), true);
  ASSERT_EQ(view.GetFileCount(), 2);
  // Export through the popup's save dialog, under the name typed there.
  const std::string list = dir.file("chosen.filelist");
  std::string title;
  // The handler is registered before the trigger, because the trigger opens the dialog and the
  // checks must run while it is up.
  OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
    title = FromQString(dialog->windowTitle());
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The save dialog offers the list format first and plain text second.
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"File List (*.filelist)", "Text File (*.txt)"}));
    TypeFileName(dialog, list);
    static_cast<QDialog*>(dialog)->accept();
  });
  EntryByTag(menu, kPopupExportFileList)->trigger();
  EXPECT_EQ(title, view.StrRes.StrExportFileList);
  // The export holds full paths in list order, each one ended by a newline, with the space in "b
  // c.txt" kept as it is.
  EXPECT_EQ(testsupport::ReadFileBytes(list), dir.file("a.txt") + "\n" + dir.file("b c.txt") + "\n");

  // Import through a host menu item's open dialog.
  view.RemoveAll();
  QAction import(nullptr);
  // A host-owned action is bound to the view's import operation, so triggering it opens the open
  // dialog.
  view.SetMenuItemImport(&import);
  OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
    title = FromQString(dialog->windowTitle());
    // ExistingFiles lets the user pick several existing list files at once.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    TypeFileName(dialog, list);
    static_cast<QDialog*>(dialog)->accept();
  });
  import.trigger();
  EXPECT_EQ(title, view.StrRes.StrImportFileList);
  TStrArray names;
  // Names come from the stored items. The model's row count is checked separately, so it must also
  // follow the import.
  for (size_t i = 0; i < view.Items().size(); ++i) names.emplace_back(view.Items().FileName(i));
  EXPECT_EQ(names, (TStrArray{dir.file("a.txt"), dir.file("b c.txt")}));
  EXPECT_EQ(view.model()->rowCount(), 2);
}

TEST_F(FileListViewMenu, CustomEntriesReportTheSelection) {
  // Entry 41 ends up at the front of the menu and entry 42 at the back. Only 42 is hidden while no
  // row is selected.
  view.PopUpCustomItems = {{41, "Top & more", 0, 0, false, false}, {42, "Bottom", 0, 1, true, false}};
  std::vector<std::tuple<int32_t, int32_t, int32_t, std::string>> clicks;
  view.OnPopUpClick = [&](TFileListView*, int32_t id, TFileListViewListItem, int32_t index, int32_t itemID,
                          const std::string& fileName) { clicks.emplace_back(id, index, itemID, fileName); };
  view.SetShowStandardPopupMenu(true);
  QMenu* menu = view.StandardPopUpMenu();
  // An ampersand in a custom caption is doubled, so Qt shows it literally instead of taking it as
  // a mnemonic marker.
  EXPECT_EQ(menu->actions().front()->text(), "Top && more");
  EXPECT_EQ(menu->actions().back()->text(), "Bottom");
  emit menu->aboutToShow();
  EXPECT_FALSE(menu->actions().back()->isVisible());
  // Triggered with no selection, this click reports index -1, item ID 0 and an empty file name.
  menu->actions().front()->trigger();
  view.SetSelectedRows({2});
  emit menu->aboutToShow();
  EXPECT_TRUE(menu->actions().back()->isVisible());
  // After row 2 is selected, the click reports index 2 and that row's path.
  menu->actions().back()->trigger();
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0], std::make_tuple(41, -1, 0, std::string()));
  EXPECT_EQ(std::get<0>(clicks[1]), 42);
  EXPECT_EQ(std::get<1>(clicks[1]), 2);
  EXPECT_EQ(std::get<3>(clicks[1]), "/files/f2.txt");
}

TEST_F(FileListViewMenu, CaptionsFollowTheLanguage) {
  view.SetShowStandardPopupMenu(true);
  QMenu* menu = view.StandardPopUpMenu();
  RegisterTranslations();
  SetSprResGlobal(1);
  // The menu already exists, so SetLanguage must re-caption existing entries, including sub-menu
  // entries.
  view.SetLanguage();
  // The translated text itself is not fixed here; it only has to differ from the English caption.
  EXPECT_NE(EntryByTag(menu, kPopupRemoveAll)->text(), "Remove all");
  // Entries that open a window get "..." appended to their resource string.
  EXPECT_EQ(FromQString(EntryByTag(menu, kPopupListProperties)->text()), view.StrRes.StrListProperties + "...");
  // Status sub-entries take their captions from the view's StatusTexts, in status order.
  EXPECT_EQ(FromQString(EntryByTag(menu, kPopupRemoveFilesWithStatus)->menu()->actions()[0]->text()),
            view.StatusTexts[0]);
  SetSprResGlobal(0);
  view.SetLanguage();
  // Switching back to index 0 restores the English captions, including the "..." form of the
  // filter entry.
  EXPECT_EQ(FromQString(EntryByTag(menu, kPopupFilter)->text()), view.StrRes.StrFilter + "...");
  EXPECT_EQ(FromQString(EntryByTag(menu, kPopupRemoveAll)->text()), view.StrRes.StrRemoveAll);
}

TEST_F(FileListViewMenu, Keys) {
  view.SetMultiSelect(true);
  // Each case starts with rows 1 and 3 selected. Alt and keypad Delete act like plain Delete,
  // Shift+Delete removes the unselected rows, and Ctrl+Delete removes everything. With AllowDelKey
  // off, nothing is removed. Ctrl+A or Meta+A selects all five rows, while Ctrl+Shift+A leaves the
  // selection at two.
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool allowDelKey;
    TStrArray left;
    size_t selected;
  } cases[] = {
      {Qt::Key_Delete, Qt::NoModifier, true, {"f0.txt", "f2.txt", "f4.txt"}, 0},
      {Qt::Key_Delete, Qt::AltModifier, true, {"f0.txt", "f2.txt", "f4.txt"}, 0},
      {Qt::Key_Delete, Qt::KeypadModifier, true, {"f0.txt", "f2.txt", "f4.txt"}, 0},
      {Qt::Key_Delete, Qt::ShiftModifier, true, {"f1.txt", "f3.txt"}, 0},
      {Qt::Key_Delete, Qt::ControlModifier, true, {}, 0},
      {Qt::Key_Delete, Qt::NoModifier, false, {"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt"}, 2},
      {Qt::Key_A, Qt::ControlModifier, true, {"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt"}, 5},
      {Qt::Key_A, Qt::MetaModifier, true, {"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt"}, 5},
      {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, true, {"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt"}, 2},
  };
  for (const auto& c : cases) {
    // A fresh view per case keeps one case's removals and selection from feeding into the next.
    TFileListViewSpr v;
    for (int i = 0; i < 5; ++i) v.AppendItem(MakeFileItem("/files/f" + std::to_string(i) + ".txt"));
    v.RefreshItemCount();
    v.SetMultiSelect(true);
    v.AllowDelKey = c.allowDelKey;
    v.SetSelectedRows({1, 3});
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
    QApplication::sendEvent(&v, &press);
    // Streaming the key and modifiers names the failing case in the output.
    EXPECT_EQ(ItemNames(v), c.left) << c.key << " " << c.modifiers.toInt();
    EXPECT_EQ(v.GetSelectedRows().size(), c.selected) << c.key << " " << c.modifiers.toInt();
  }
}

TEST_F(FileListViewMenu, HeaderClicksSortUpDownUp) {
  view.show();
  // The view is shown and pending events are processed, so the header is laid out before its
  // sections are clicked.
  FlushEvents();
  view.SetSelectedRows({2});
  QHeaderView* header = view.header();
  // Emitting sectionClicked runs the view's handler directly, without faking mouse input.
  const auto click = [header](int section) { emit header->sectionClicked(section); };
  click(2);  // Size
  // A header click clears the selection, and the first click on the Size column sorts ascending.
  EXPECT_TRUE(view.GetSelectedRows().empty());
  EXPECT_EQ(ItemNames(view).front(), "f0.txt");
  // A second click on the same column reverses the order, so f4 comes first.
  click(2);
  EXPECT_EQ(ItemNames(view).front(), "f4.txt");
  // Clicking another column starts ascending again, here by name.
  click(0);
  EXPECT_EQ(ItemNames(view).front(), "f0.txt");
  view.AllowSortingColumnHeaders = false;
  view.SetSelectedRows({1});
  // With header sorting turned off, a click still clears the selection but leaves the order alone.
  click(2);
  EXPECT_TRUE(view.GetSelectedRows().empty());
  EXPECT_EQ(ItemNames(view).front(), "f0.txt");
}

TEST_F(FileListViewMenu, HostControlsRunTheViewsOperations) {
  QPushButton removeAll;
  QAction removeSelected(nullptr), removeNotSelected(nullptr);
  // The controls stay owned by the test. The view only connects their clicks or triggers to its
  // own remove operations.
  view.SetButtonRemoveAll(&removeAll);
  view.SetMenuItemRemoveSelected(&removeSelected);
  view.SetMenuItemRemoveNotSelected(&removeNotSelected);
  EXPECT_EQ(view.ButtonRemoveAll(), &removeAll);
  view.SetSelectedRows({0});
  removeSelected.trigger();
  EXPECT_EQ(view.GetFileCount(), 4);
  view.SetSelectedRows({0});
  // After f0 was removed, row 0 is f1, so removing the unselected rows keeps only f1.
  removeNotSelected.trigger();
  EXPECT_EQ(ItemNames(view), (TStrArray{"f1.txt"}));
  // Assigning none later leaves the button wired.
  view.SetButtonRemoveAll(nullptr);
  EXPECT_EQ(view.ButtonRemoveAll(), nullptr);
  removeAll.click();
  EXPECT_EQ(view.GetFileCount(), 0);
  // Three deletion reports: remove selected, remove not selected and remove all.
  EXPECT_EQ(deletionsDone, 3);
  // Assigning the same control twice wires it once.
  view.AppendItem(MakeFileItem("/files/x.txt"));
  view.RefreshItemCount();
  int done = 0;
  // A fresh counter, so only the clicks after rebinding are counted.
  view.OnDeletionDone = [&done](TFileListView*) { ++done; };
  view.SetButtonRemoveAll(&removeAll);
  view.SetButtonRemoveAll(&removeAll);
  removeAll.click();
  EXPECT_EQ(done, 2);  // the old wiring and the new one
}

TEST_F(FileListViewMenu, LoweringTheFileLimitRemovesTheSurplusLikeAnyRemoval) {
  // Three more items make eight, f0 to f7.
  for (int i = 5; i < 8; ++i) view.AppendItem(MakeFileItem("/files/f" + std::to_string(i) + ".txt"));
  view.RefreshItemCount();
  std::vector<int32_t> asked;
  // The host is asked once for each surplus item, by index, and a false canDelete keeps that item.
  view.OnDeleteItem = [&](TFileListView*, TFileListViewListItem, int32_t index, int32_t, bool& canDelete) {
    asked.push_back(index);
    canDelete = view.Items().FileName(static_cast<size_t>(index)) != "/files/f6.txt";  // the host keeps one
  };
  // A limit of 5 with eight items asks about indices 5, 6 and 7 in that order. f6 is refused, so
  // six items remain, and the removal counts as one operation.
  view.SetFileLimit(5);
  EXPECT_EQ(view.FileLimit, 5);
  EXPECT_EQ(asked, (std::vector<int32_t>{5, 6, 7}));
  EXPECT_EQ(ItemNames(view), (TStrArray{"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt", "f6.txt"}));
  EXPECT_EQ(view.model()->rowCount(), 6);
  EXPECT_EQ(deletionsDone, 1);
  view.SetFileLimit(0);
  // Going to 0 and back to 5 counts as a change, so f6, now at index 5, is asked about again and
  // refused again.
  view.SetFileLimit(5);  // a change again: the kept one is asked once more
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked.back(), 5);
  // Setting the same limit again is no change, and nobody is asked.
  view.SetFileLimit(5);
  EXPECT_EQ(asked.size(), 4u);
  // Raising the limit removes nothing and brings nothing back.
  view.SetFileLimit(10);
  EXPECT_EQ(view.GetFileCount(), 6);
}

TEST_F(FileListViewMenu, ExportAndImportAThousandAwkwardFilesGiveTheSameList) {
  TempDir dir;
  // Ten name shapes are cycled over 1000 files. Each shape is formatted with its index, so all
  // names stay unique, and "%d" alone gives a name that is only the number.
  const char* const shapes[] = {"plain%d.txt",  " lead%d.txt",       "trail%d.txt ",        "quote\"%d\".txt",
                                "apos'%d'.txt", "bad\xff\xfe%d.txt", "nfd e\xcc\x81%d.txt", "in ner %d .md",
                                "%d",           "tab\t%d\t"};
  view.RemoveAll();
  // With duplicates disallowed, each add is checked against the list, but the unique names still
  // let all 1000 files in.
  view.AllowDublicates = false;
  TStrArray paths;
  for (int i = 0; i < 1000; ++i) {
    char name[64];
    // Each shape with a number below 1000 fits easily into the 64-byte buffer.
    std::snprintf(name, sizeof name, shapes[i % std::size(shapes)], i);
    paths.push_back(dir.file(name));
    testsupport::WriteFileBytes(paths.back(), "x");
    view.AddFile(paths.back(), false);
  }
  // The adds did not refresh the count, so this brings the item count in line before it is
  // checked.
  view.RefreshItemCountAndInitAddingDoneIfNotInUpdateState();
  ASSERT_EQ(view.GetFileCount(), 1000);
  const std::string list = dir.file("all.filelist");
  ASSERT_TRUE(view.FileListExportToFile(list));
  std::string expected;
  for (const std::string& p : paths) expected += p + "\n";
  // The export must hold every path byte for byte and in add order, including spaces, quotes and
  // tabs at the ends of names.
  EXPECT_EQ(testsupport::ReadFileBytes(list), expected);

  view.RemoveAll();
  ASSERT_TRUE(view.FileListImportFromFile(list, true));
  TStrArray names;
  for (size_t i = 0; i < view.Items().size(); ++i) names.emplace_back(view.Items().FileName(i));
  // Reading the list back must give the same paths in the same order, so import neither trims nor
  // re-encodes names.
  EXPECT_EQ(names, paths);
  EXPECT_EQ(view.model()->rowCount(), 1000);

  // A missing list file and an empty set of strings both make import report failure.
  EXPECT_FALSE(view.FileListImportFromFile(dir.file("none.filelist"), true));
  EXPECT_FALSE(view.FileListImportFromStrings({}, true));
}

TEST_F(FileListViewMenu, AListThatNamesItselfIsReadOnce) {
  TempDir dir;
  view.RemoveAll();
  const std::string a = dir.file("a.txt");
  const std::string list = dir.file("self.filelist");
  testsupport::WriteFileBytes(a, "a");
  testsupport::WriteFileBytes(list, a + "\n" + list + "\n");
  // Import still reports success even though one of the two named lists does not exist, and the
  // missing one adds nothing.
  EXPECT_TRUE(view.FileListImportFromStrings({list, dir.file("missing.filelist")}, true));
  TStrArray names;
  for (size_t i = 0; i < view.Items().size(); ++i) names.emplace_back(view.Items().FileName(i));
  // The list names a.txt and itself; the list file is an entry too.
  EXPECT_EQ(names, (TStrArray{a, list}));
}

// --- The list properties window ------------------------------------------------------------

class FileListPropertiesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Translations and language index 0 make the window's captions comparable against the English
    // strings below.
    RegisterTranslations();
    SetSprResGlobal(0);
    view.SetLanguage();
    view.resize(600, 300);
    // Text statistics are derived from the character count: 1800 chars give 46 lines and 300
    // words, and 700 give 18 lines and 116 words. A count or duration of zero leaves the item
    // without that info index.
    auto add = [this](const std::string& path, int64_t size, int32_t chars, double seconds) {
      TFileListViewItem item = MakeFileItem(path, size);
      if (chars > 0) {
        TFileListViewTextInfo t;
        t.Lines = chars / 40 + 1;
        t.Chars = chars;
        t.Words = chars / 6;
        item.TextInfoIndex = static_cast<int32_t>(view.TextInfos.Append(t));
      }
      if (seconds > 0) {
        TFileListViewAudioInfo a;
        a.Duration = seconds;
        item.AudioInfoIndex = static_cast<int32_t>(view.AudioInfos.Append(a));
      }
      view.AppendItem(item);
    };
    // Seven files with five extensions (txt, jpg, mp3, pdf, bin), which gives the five format rows
    // checked below.
    add("/m/notes.txt", 2048, 1800, 0);
    add("/m/readme.txt", 900, 700, 0);
    add("/m/holiday.jpg", 3500000, 0, 0);
    add("/m/song.mp3", 5200000, 0, 214.4);
    add("/m/talk.mp3", 12000000, 0, 1830.6);
    add("/m/paper.pdf", 480000, 0, 0);
    add("/m/data.bin", 64, 0, 0);
    view.RefreshItemCount();
  }
  void TearDown() override { SetSprResGlobal(0); }

  QApplication& app = FileListQtTestApp();
  TFileListViewSpr view;
};

TEST_F(FileListPropertiesWindow, PagesRowsButtonsAndClipboard) {
  TFileListViewListInfoCreator creator(view, 0);
  TFileListViewListInfoWindow window(creator, &view);
  EXPECT_EQ(window.windowTitle(), "List Properties");
  EXPECT_EQ(window.width(), 820);
  ASSERT_EQ(window.Pages()->count(), 2);
  EXPECT_EQ(window.Pages()->tabText(0), "File Types");
  EXPECT_EQ(window.Pages()->tabText(1), "File Formats");
  // The window opens on the by-type page, and the creator records that as the shown list type.
  EXPECT_EQ(creator.ShownListType, kListInfoByFileType);
  TVirtualListView* formats = window.FileFormatsList();
  // The formats table is already filled although its page is not current: five formats plus one
  // totals row.
  ASSERT_EQ(formats->GetItemCount(), 6);  // five formats and the totals
  // The totals row is pinned as a fixed bottom row.
  EXPECT_EQ(formats->FixedRowsBottom, 1);
  EXPECT_EQ(window.Button(kListInfoButtonText)->text(), "Copy as Text");
  EXPECT_EQ(window.Button(kListInfoButtonCSV)->text(), "Copy as CSV");
  EXPECT_EQ(window.Button(kListInfoButtonClose)->text(), "Close");

  window.Button(kListInfoButtonTSV)->click();
  const std::string typesTSV = FromQString(QGuiApplication::clipboard()->text());
  EXPECT_EQ(typesTSV.substr(0, typesTSV.find('\n')),
            "Type\tNumber\tSize\tDuration\tLines\tCharacters\tWords\tPercentage");
  // The totals row counts all seven files.
  EXPECT_NE(typesTSV.find("\nTotal\t7\t"), std::string::npos);

  window.Pages()->setCurrentIndex(1);
  // Changing the page switches the creator's list type, so the copy buttons now export the formats
  // table.
  EXPECT_EQ(creator.ShownListType, kListInfoByExtension);
  window.Button(kListInfoButtonCSV)->click();
  const std::string csv = FromQString(QGuiApplication::clipboard()->text());
  // The CSV copy is exactly the formats table's own CSV export.
  EXPECT_EQ(csv, formats->ExportAsCSV(true, true));
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "Format,Number,Size,Duration,Lines,Characters,Words,Percentage");
  // Both .mp3 files share one row captioned MP3.
  EXPECT_NE(csv.find("\nMP3,2,"), std::string::npos);
  EXPECT_NE(csv.find("\nTotal,7,"), std::string::npos);
  window.Button(kListInfoButtonText)->click();
  EXPECT_EQ(FromQString(QGuiApplication::clipboard()->text()), formats->ExportAsTXT(true, true));
  // Anything but a button does nothing.
  QGuiApplication::clipboard()->setText("kept");
  window.ListButtonClickProc(window.Pages());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(FileListPropertiesWindow, ThePopupEntryOpensTheWindowForReview) {
  view.SetShowStandardPopupMenu(true);
  // Row 3 is song.mp3.
  view.SetSelectedRows({3});
  view.show();
  QMenu* menu = view.StandardPopUpMenu();
  // popup() does not block, so the menu can be captured and then hidden.
  menu->popup(view.mapToGlobal(QPoint(40, 40)));
  FlushEvents();
  SaveScreenshot(menu, "popup_menu");
  menu->hide();
  bool shown = false;
  // The handler is set before the trigger. It captures both pages and then closes the window,
  // which lets the trigger return.
  OnNextModal([&shown](QWidget* modal) {
    shown = true;
    FlushEvents();
    SaveScreenshot(modal, "list_properties");
    auto* pages = modal->findChild<QTabWidget*>();
    // If no tab widget is found, the second capture simply repeats the first page.
    if (pages) pages->setCurrentIndex(1);
    FlushEvents();
    SaveScreenshot(modal, "list_properties_formats");
    modal->close();
  });
  EntryByTag(menu, kPopupListProperties)->trigger();
  EXPECT_TRUE(shown);

  // Mirrored Arabic.
  SetSprResGlobal(13);
  view.SetLanguage();
  // The window is expected to take its right-to-left direction from the view.
  view.setLayoutDirection(Qt::RightToLeft);
  // This time the menu opens nearer the right edge of the view.
  menu->popup(view.mapToGlobal(QPoint(300, 40)));
  FlushEvents();
  SaveScreenshot(menu, "popup_menu_ar");
  menu->hide();
  shown = false;
  OnNextModal([&shown](QWidget* modal) {
    shown = true;
    EXPECT_EQ(modal->layoutDirection(), Qt::RightToLeft);
    // Sizes keep reading left to right in the mirrored table.
    auto* table = modal->findChild<TVirtualListView*>();
    // Column 2 of row 0 is the Size cell in the column order seen in the TSV header, and it must
    // start with the given character.
    EXPECT_TRUE(table && table->model()->index(0, 2).data().toString().startsWith(QChar(0x2068)));
    FlushEvents();
    SaveScreenshot(modal, "list_properties_ar");
    // Each caption of the shown table stands on the side of its column where
    // its numbers or names stand, mirrored as they are.
    TVirtualListView* shownTable = nullptr;
    // The last visible table wins, so the table on the hidden page is skipped.
    for (TVirtualListView* t : modal->findChildren<TVirtualListView*>())
      if (t->isVisible()) shownTable = t;
    ASSERT_NE(shownTable, nullptr);
    for (int column = 0; column < shownTable->model()->columnCount(); ++column) {
      // Every column's caption must report a nonzero side, and it must match the side of row 0's
      // cell.
      const auto [caption, cell] = CaptionAndCellSides(shownTable, column, 0);
      EXPECT_NE(caption, 0) << column;
      EXPECT_EQ(caption, cell) << column;
    }
    modal->close();
  });
  // This time the window is opened through the view's method rather than the popup entry.
  view.ShowListPropertiesDialog();
  EXPECT_TRUE(shown);
}

}  // namespace
