/*
 * Tests the directory tree listing helpers, the lazily filled TDirTreeView, the folder and file
 * icon cache and TDirSelectDialog against a temporary folder tree. The fixture builds the tree
 * with a dot folder, a folder that one test makes unreadable and a symlink that points back to its
 * own ancestor. Each test drives a widget, then uses WaitFor until IsLoading turns false before it
 * checks any child items, because listing runs in the background. Dialog tests queue their actions
 * with OnNextModal before calling Execute, since Execute blocks in its modal loop until a button
 * closes it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <filesystem>

#include "controls/directory_chooser.h"
#include "controls/directory_model.h"
#include "controls/directory_tree.h"
#include "controls_test_app.h"

namespace fs = std::filesystem;

namespace {

// Sorts the captions so comparisons do not depend on the order in which the tree inserted the
// children.
TStrArray Names(QTreeWidgetItem* node) {
  TStrArray names;
  for (int i = 0; i < node->childCount(); ++i) names.push_back(node->child(i)->text(0).toStdString());
  std::sort(names.begin(), names.end());
  return names;
}

class DirTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ControlsTestApp();
    ASSERT_TRUE(FDir.isValid());
    Root = FDir.path().toStdString();
    // alpha has subfolders and beta has none, so the expander checks can tell the two apart;
    // ".hidden" must be skipped by listings, and "locked" loses its permissions in one test.
    for (const char* d : {"alpha/one/deep", "alpha/two", "beta", ".hidden/inner", "locked/secret"})
      fs::create_directories(Root + "/" + d);
    // alpha/one/loop points at alpha, its own ancestor, so following it would recurse without end;
    // the listing has to flag it instead.
    fs::create_directory_symlink(Root + "/alpha", Root + "/alpha/one/loop");
  }
  // Gives "locked" its permissions back so QTemporaryDir can delete the tree; if the folder was
  // removed, the call simply fails.
  void TearDown() override { chmod((Root + "/locked").c_str(), 0755); }
  QTemporaryDir FDir;
  std::string Root;
};

TEST_F(DirTreeTest, ListingSkipsHiddenAndMarksLinkLoops) {
  TDirTreeListing top = ListDirTreeLevel(Root);
  ASSERT_TRUE(top.Readable);
  TStrArray names;
  for (const auto& e : top.Entries) names.push_back(e.Name);
  std::sort(names.begin(), names.end());
  // ".hidden" is absent from the expected names, so dot folders are left out of listings.
  EXPECT_EQ(names, (TStrArray{"alpha", "beta", "locked"}));
  TDirTreeListing one = ListDirTreeLevel(Root + "/alpha/one");
  bool sawLoop = false;
  for (const auto& e : one.Entries)
    if (e.Name == "loop") {
      sawLoop = true;
      EXPECT_TRUE(e.LoopLink);
      // A loop link reports no subfolders, which keeps the tree from offering an expander for it.
      EXPECT_FALSE(e.HasSubDirs);
    }
  EXPECT_TRUE(sawLoop);
  // A missing folder yields an unreadable listing, not an empty readable one.
  EXPECT_FALSE(ListDirTreeLevel(Root + "/missing").Readable);
  TStrArray parts;
  // The parts are the components below the root; a trailing slash on the root is accepted, "/" as
  // root gives the top component, and a path outside the root returns false.
  EXPECT_TRUE(DirTreePathParts("/r/", "/r/a/b", parts));
  EXPECT_EQ(parts, (TStrArray{"a", "b"}));
  EXPECT_TRUE(DirTreePathParts("/", "/r", parts));
  EXPECT_EQ(parts, TStrArray{"r"});
  EXPECT_FALSE(DirTreePathParts("/r", "/s/a", parts));
}

TEST_F(DirTreeTest, FillsFoldersOnlyWhenExpanded) {
  TDirTreeView tree;
  tree.SetRoot(Root);
  QTreeWidgetItem* top = tree.topLevelItem(0);
  ASSERT_NE(top, nullptr);
  // The root node's path ends with a slash.
  EXPECT_EQ(tree.GetPathFromNode(top), Root + "/");
  ASSERT_TRUE(WaitFor([&] { return !tree.IsLoading(); }));
  EXPECT_EQ(Names(top), (TStrArray{"alpha", "beta", "locked"}));
  QTreeWidgetItem* alpha = nullptr;
  QTreeWidgetItem* beta = nullptr;
  for (int i = 0; i < top->childCount(); ++i) {
    if (top->child(i)->text(0) == "alpha") alpha = top->child(i);
    if (top->child(i)->text(0) == "beta") beta = top->child(i);
  }
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->childCount(), 0);  // not listed before it is expanded
  // alpha still shows an expander before it is listed, because its parent's listing recorded that
  // it has subfolders; beta, which has none, shows none.
  EXPECT_EQ(alpha->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  EXPECT_EQ(beta->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
  tree.expandItem(alpha);
  ASSERT_TRUE(WaitFor([&] { return !tree.IsLoading(); }));
  EXPECT_EQ(Names(alpha), (TStrArray{"one", "two"}));
  EXPECT_EQ(tree.GetPathFromNode(alpha->child(0)), Root + "/alpha/" + alpha->child(0)->text(0).toStdString());

  // The loop link is shown but can never be expanded.
  tree.SetPath(Root + "/alpha/one");
  // SetPath loads each level on the way down in the background, so the test waits until GetPath
  // reports the target.
  ASSERT_TRUE(WaitFor([&] { return tree.GetPath() == Root + "/alpha/one"; }));
  QTreeWidgetItem* one = tree.selectedItems().first();
  // alpha/one holds two entries, "deep" and "loop".
  ASSERT_TRUE(WaitFor([&] { return !tree.IsLoading() && one->childCount() == 2; }));
  for (int i = 0; i < one->childCount(); ++i)
    if (one->child(i)->text(0) == "loop") {
      tree.expandItem(one->child(i));
      ASSERT_TRUE(WaitFor([&] { return !tree.IsLoading(); }));
      EXPECT_EQ(one->child(i)->childCount(), 0);
      EXPECT_FALSE(one->child(i)->isExpanded());
    }
  // A path that does not exist leaves the current selection where it was.
  tree.SetPath(Root + "/missing");
  EXPECT_EQ(tree.GetPath(), Root + "/alpha/one");
}

TEST_F(DirTreeTest, UnreadableFolderShowsNoChildrenAndNeverBlocks) {
  TDirTreeView tree;
  tree.SetRoot(Root);
  ASSERT_TRUE(WaitFor([&] { return !tree.IsLoading(); }));
  QTreeWidgetItem* locked = nullptr;
  for (int i = 0; i < tree.topLevelItem(0)->childCount(); ++i)
    if (tree.topLevelItem(0)->child(i)->text(0) == "locked") locked = tree.topLevelItem(0)->child(i);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  // Root reads every folder, so there the folder goes away instead: either
  // way its listing fails after the tree has shown it.
  if (geteuid() == 0) {
    fs::remove_all(Root + "/locked");
  } else {
    // Mode 0 makes the listing fail for any user other than root.
    chmod((Root + "/locked").c_str(), 0);
  }
  tree.expandItem(locked);
  ASSERT_TRUE(WaitFor([&] { return !tree.IsLoading(); }));
  // After the failed listing, the node is collapsed and its expander removed, so the user cannot
  // expand it into the same failure again.
  EXPECT_EQ(locked->childCount(), 0);
  EXPECT_FALSE(locked->isExpanded());
  EXPECT_EQ(locked->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
}

TEST_F(DirTreeTest, IconsAreCachedPerExtension) {
  TSysIconsImageList icons;
  // The extension is compared without regard to case: "PDF" and "pdf" share one cache entry, so
  // the second lookup must not ask the platform again.
  int32_t a = icons.GetIndexForFile("report.PDF");
  int32_t requests = icons.PlatformRequests();
  int32_t b = icons.GetIndexForFile("notes.pdf");
  EXPECT_EQ(a, b);
  // Also when the platform has no icon for it (as offscreen): the answer is
  // kept, not asked for again with every file.
  EXPECT_EQ(icons.PlatformRequests(), requests);
  // All folders share one index, whatever their path.
  int32_t folder = icons.GetIndexForFolder("/");
  EXPECT_EQ(icons.GetIndexForFolder(Root), folder);
}

TEST_F(DirTreeTest, ChooserReturnsTheChosenFolderAndFalseOnCancel) {
  // false gives the plain folder chooser, without the side panel or the filter button.
  TDirSelectDialog dialog(false);
  dialog.InitialDir = Root;
  bool checked = false;
  OnNextModal([&](QWidget*) {
    EXPECT_FALSE(dialog.SidePanel()->isVisible());
    EXPECT_FALSE(dialog.FilterButton()->isVisible());
    // Typing a path into the edit moves the tree's selection to that folder.
    dialog.PathEdit()->setText(QString::fromStdString(Root + "/beta"));
    WaitFor([&] { return dialog.Tree()->GetPath() == Root + "/beta"; });
    checked = dialog.Tree()->GetPath() == Root + "/beta";
    dialog.OkButton()->click();
  });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_TRUE(checked);
  EXPECT_EQ(dialog.SelectedDir, Root + "/beta");

  TDirSelectDialog cancelled(false);
  cancelled.InitialDir = Root;
  OnNextModal([&](QWidget*) { cancelled.CancelButton()->click(); });
  // Cancel makes Execute return false.
  EXPECT_FALSE(cancelled.Execute());
}

TEST_F(DirTreeTest, FileSearchVariantFiltersAndMultiSelect) {
  // true gives the file-search variant, with the side panel and the filter options.
  TDirSelectDialog dialog(true);
  dialog.InitialDir = Root + "/alpha";
  dialog.FilterOptions = dsfoVisible;
  dialog.ShowFilterFileType = true;
  dialog.ShowOptionOnlyTextFiles = true;
  dialog.FilterExtensionGeneral = "jpg,png,gif";
  dialog.FilterExtensionCurrent = "png";
  dialog.NumberOfFilters = 3;
  dialog.MultiSelect = true;
  OnNextModal([&](QWidget* modal) {
    EXPECT_TRUE(dialog.SidePanel()->isVisible());
    EXPECT_FALSE(dialog.TopSubDirsCheck()->isVisible());
    // The button's caption shows NumberOfFilters.
    EXPECT_EQ(dialog.FilterButton()->text(), "Filter (3)");
    // Only FilterExtensionCurrent is checked out of the general list; the file type panel starts
    // on "all".
    EXPECT_EQ(dialog.ExtensionPanel()->GetCheckedStringValuesAsCSVString(","), "png");
    EXPECT_EQ(dialog.FileTypePanel()->GetCheckedStringValuesAsCSVString(","), "all");
    WaitFor([&] { return !dialog.Tree()->IsLoading() && dialog.Tree()->GetPath() == Root + "/alpha"; });
    SaveScreenshot(modal, "directory_chooser");
    int width = modal->width();
    dialog.FilterButton()->click();
    EXPECT_EQ(modal->width(), width + 300);  // widens again, as the button always does
    // After the click, the filter button hides itself.
    EXPECT_FALSE(dialog.FilterButton()->isVisible());
    // The side check mirrors the top one, so unchecking it also unchecks the top check, and
    // SearchSubDirs reads false after Execute returns.
    dialog.SideSubDirsCheck()->setChecked(false);
    EXPECT_FALSE(dialog.TopSubDirsCheck()->isChecked());
    // With MultiSelect, the edit text is split at "|" into SelectedDirs and empty parts are
    // dropped; SelectedDir takes the first part.
    dialog.PathEdit()->setText("a||b");
    EXPECT_EQ(dialog.SelectedDirs, (TStrArray{"a", "b"}));
    EXPECT_EQ(dialog.SelectedDir, "a");
    // A part made only of spaces counts as empty too.
    dialog.PathEdit()->setText("| |");
    EXPECT_TRUE(dialog.SelectedDirs.empty());
    dialog.PathEdit()->setText(QString::fromStdString(Root + "/beta"));
    dialog.CancelButton()->click();
  });
  // Even on cancel, SelectedDir holds the last text from the edit, and SearchSubDirs holds the
  // unchecked box.
  EXPECT_FALSE(dialog.Execute());
  EXPECT_FALSE(dialog.SearchSubDirs);
  EXPECT_EQ(dialog.SelectedDir, Root + "/beta");
}

}  // namespace
