/*
 * Checks how the settings object SO stores and finds named profiles, the start file and files
 * picked by the user, working through the fixture's scripted dialogs. Each Dialogs.Answers entry
 * is used by one dialog in order, with NulMarker() standing for Cancel. Asked, Messages and
 * LastItems record what was shown. The tests check the files left on disk, the values read back
 * through ReadString and ReadInt, and the callbacks SO fires. The exit-save test points
 * XDG_CONFIG_HOME at other folders to break saving in set ways.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <iostream>
#include <memory>

#include "failing_folders.h"
#include "foundation/letter_case.h"
#include "frame_core_fixture.h"

namespace {

namespace fs = std::filesystem;

// Adds file helpers for the tests. Touch writes a small settings file with section t, key k and
// value v, so loading it sets the control named k to "v".
class SettingsProfiles : public TSettingsFixture {
 protected:
  void Touch(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    testsupport::WriteFileBytes(path, "[t]\nk=v\n");
  }
  // Walks the folder recursively and lists folders as well as files. Sorting keeps comparisons
  // independent of directory order. The error_code overload yields an empty list for a missing
  // folder instead of throwing.
  std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The first flag takes the application folder and the second the configuration folder. Only the
// lowercase "start.sxs" is left out, while "Start" stays. The extension matches in any case,
// subfolders and a folder named .sxs are skipped, and "Work" and "work" count as one name, spelled
// as in the configuration folder.
TEST_F(SettingsProfiles, Listing) {
  // Both folders under one base, so that the configuration folder's paths sort first.
  const std::string app = ConfigHome.str() + "/zz-app/";
  SO.SetApplicationFolder(app);
  Touch(ConfigDir() + "Work.sxs");
  Touch(ConfigDir() + "start.sxs");
  Touch(ConfigDir() + "Start.sxs");
  Touch(ConfigDir() + "notes.txt");
  Touch(ConfigDir() + "sub/deep.sxs");
  fs::create_directories(ConfigDir() + "folder.sxs");
  Touch(app + "work.sxs");
  Touch(app + "alpha.SXS");
  Touch(app + "start.sxs");
  EXPECT_EQ(SO.GetSavedProfileNames(true, true), (TStrArray{"alpha", "Start", "Work"}));
  EXPECT_EQ(SO.GetSavedProfileNames(true, false), (TStrArray{"alpha", "work"}));
  EXPECT_EQ(SO.GetSavedProfileNames(false, true), (TStrArray{"Start", "Work"}));
  // Files are not merged by name: Work, Start, work and alpha give four.
  const TStrArray files = SO.GetSavedProfileFiles(true, true);
  ASSERT_EQ(files.size(), 4u);
  EXPECT_TRUE(std::is_sorted(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return UTF8LowerCase(a) < UTF8LowerCase(b);
  }));
  EXPECT_TRUE(SO.GetSavedProfileNames(false, false).empty());
}

TEST_F(SettingsProfiles, SaveProfileCancelEmptyAndNamed) {
  int changes = 0;
  SO.OnProfilesChange = [&] { ++changes; };
  // Cancel, empty and blank answers each end the save with no file, no message and no change
  // callback.
  Dialogs.Answers = {NulMarker(), "", "  "};
  for (int i = 0; i < 3; ++i) SO.SaveTabButtonClickSaveSettings("bt_save_save_profile");
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(Dialogs.Messages.empty());
  EXPECT_EQ(Dialogs.Asked, (std::vector<std::string>(3, "Select Name")));
  EXPECT_TRUE(FilesIn(ConfigHome.str()).empty());
  EXPECT_TRUE(FilesIn(AppDir.str()).empty());
  // The cancel marker never becomes a file name.
  EXPECT_FALSE(fs::exists(ConfigDir() + std::string(1, '\0') + ".sxs"));

  Dialogs.Answers = {"Work"};
  SO.SaveTabButtonClickSaveSettings("bt_save_save_profile");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(fs::is_regular_file(ConfigDir() + "Work.sxs"));
  EXPECT_EQ(SO.GetSavedProfileNames(true, true), (TStrArray{"Work"}));
  // Switches the save target from the configuration folder to the application folder.
  SO.SetSaveToAppDir(true);
  Dialogs.Answers = {"Home"};
  SO.SaveTabButtonClickSaveSettings("bt_save_save_profile");
  EXPECT_TRUE(fs::is_regular_file(AppPath("Home.sxs")));
}

TEST_F(SettingsProfiles, ProfileNamesThatWouldLeaveTheFolderAreRefused) {
  int changes = 0;
  SO.OnProfilesChange = [&] { ++changes; };
  testsupport::TempDir outside;
  Touch(ConfigDir() + "keep.txt");
  // Each name would leave the folder, or, for "start", would overwrite the start file. Each one
  // gives exactly one error naming it.
  const std::string refused[] = {"../escape", "a/b", "a\\b", "..", outside.str() + "/x", "start"};
  for (const std::string& name : refused) {
    Dialogs.Messages.clear();
    Dialogs.Answers = {name};
    SO.SaveTabButtonClickSaveSettings("bt_save_save_profile");
    ASSERT_EQ(Dialogs.Messages.size(), 1u) << name;
    EXPECT_EQ(Dialogs.Messages[0].Kind, TSOMessageKind::Error) << name;
    EXPECT_EQ(Dialogs.Messages[0].Text, "File could not be created.\n\n" + name) << name;
  }
  // Only the folders above keep.txt and keep.txt itself remain, so none of the refused names wrote
  // anything.
  EXPECT_EQ(FilesIn(ConfigHome.str()),
            (std::vector<std::string>{ConfigHome.str() + "/Pellwick", ConfigHome.str() + "/Pellwick/SyllabrixTest",
                                      ConfigDir() + "keep.txt"}));
  EXPECT_TRUE(FilesIn(outside.str()).empty());
  EXPECT_FALSE(fs::exists(SO.ConfigFolder() + "start.sxs"));
  // "Start" is another file than the start file.
  Dialogs.Answers = {"Start"};
  SO.SaveTabButtonClickSaveSettings("bt_save_save_profile");
  EXPECT_TRUE(fs::is_regular_file(ConfigDir() + "Start.sxs"));
}

TEST_F(SettingsProfiles, LoadProfile) {
  // With no stored profile there is only a message and no choice dialog.
  SO.SaveTabButtonClickLoadSettings("bt_save_load_profile");
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Text, "At the moment, you do not have any stored settings.");
  EXPECT_TRUE(Dialogs.Asked.empty());

  SO.AddTab(11, "t");
  const int id = SO.AddInputEditToTab(0, "k", "default", -1, false, 0, 0);
  Touch(ConfigDir() + "Work.sxs");
  int loads = 0;
  SO.OnLoadSettings = [&](TConfigSaver&) { ++loads; };
  // Cancel and a blank answer, one for each of the next two calls; neither loads.
  Dialogs.Answers = {NulMarker(), " "};
  SO.SaveTabButtonClickLoadSettings("bt_save_load_profile");
  SO.SaveTabButtonClickLoadSettings("bt_save_load_profile");
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(Dialogs.LastItems, (TStrArray{"Work"}));
  Dialogs.Answers = {"Work"};
  SO.SaveTabButtonClickLoadSettings("bt_save_load_profile");
  EXPECT_EQ(loads, 1);
  // The value v comes from Touch's file.
  EXPECT_EQ(SO.ReadString(id, ""), "v");
  EXPECT_EQ(Dialogs.Messages.back().Text, "The settings have been loaded successfully.");
  fs::remove(ConfigDir() + "Work.sxs");
  Dialogs.Answers = {"Gone"};
  // A profile must exist for the choice dialog to open at all, so that the missing "Gone" reaches
  // the file-not-found message.
  Touch(ConfigDir() + "Other.sxs");
  SO.SaveTabButtonClickLoadSettings("bt_save_load_profile");
  EXPECT_EQ(Dialogs.Messages.back().Text,
            "File not found.\n\n" + SO.ConfigFolder() + "Gone.sxs\n" + std::strerror(ENOENT));
}

TEST_F(SettingsProfiles, StartFileAndChosenFiles) {
  SO.AddTab(11, "t");
  const int id = SO.AddInputEditToTab(0, "k", "a", -1, false, 0, 0);
  SO.Controls()[id].Value = "b";
  // The start file is written in the configuration folder and loaded back over the changed value
  // c.
  SO.SaveTabButtonClickSaveSettings("bt_save_save_start");
  EXPECT_TRUE(fs::is_regular_file(ConfigDir() + "start.sxs"));
  SO.Controls()[id].Value = "c";
  SO.SaveTabButtonClickLoadSettings("bt_save_load_start");
  EXPECT_EQ(SO.ReadString(id, ""), "b");

  // The first answer saves, creating the chosen folder; the empty second answer cancels, and the
  // first file stays.
  Dialogs.Answers = {AppDir.file("chosen/file.sxs"), ""};
  SO.SaveTabButtonClickSaveSettings("bt_save_save_file");
  SO.SaveTabButtonClickSaveSettings("bt_save_save_file");
  EXPECT_TRUE(fs::is_regular_file(AppDir.file("chosen/file.sxs")));
  EXPECT_EQ(Dialogs.Asked.back(), "Save Settings");
  SO.Controls()[id].Value = "d";
  Dialogs.Answers = {AppDir.file("chosen/file.sxs")};
  SO.SaveTabButtonClickLoadSettings("bt_save_load_file");
  EXPECT_EQ(Dialogs.Asked.back(), "Load Settings");
  EXPECT_EQ(SO.ReadString(id, ""), "b");
}

TEST_F(SettingsProfiles, ResetLeavesFilesAlone) {
  SO.AddTab(11, "t");
  const int id = SO.AddInputEditToTab(0, "k", "a", -1, false, 0, 0);
  SO.Controls()[id].Value = "b";
  SO.Controls()[id].ValueInt = 5;
  // Writes the start file first, so that the test can check that a reset leaves it byte for byte
  // as it was.
  ASSERT_TRUE(SO.SaveSettings(cslConfigDir, "start.sxs", false));
  const std::string before = testsupport::ReadFileBytes(ConfigDir() + "start.sxs");
  SO.CodePage = 1252;
  SO.SetAutoSaveOnExit(true);
  void* sender = nullptr;
  SO.OnResetSettings = [&](void* s) { sender = s; };
  SO.ResetSettings();
  EXPECT_EQ(SO.ReadString(id, ""), "a");
  // The control's own 0 is read, not the fallback 9: the reset zeroes ValueInt.
  EXPECT_EQ(SO.ReadInt(id, 9), 0);
  EXPECT_EQ(SO.CodePage, 65001);
  // The exit-save switch survives a reset, and the callback receives SO as sender.
  EXPECT_TRUE(SO.AutoSaveOnExit());
  EXPECT_EQ(sender, &SO);
  EXPECT_EQ(testsupport::ReadFileBytes(ConfigDir() + "start.sxs"), before);
  EXPECT_EQ(FilesIn(ConfigDir()).size(), 1u);
}

TEST_F(SettingsProfiles, SaveOnExitOnlyWhenSwitchedOn) {
  // No save without the switch, and none in batch mode even with it. Otherwise the start file is
  // written silently, into the application folder once that is chosen.
  SO.ProgCloseQueryProc();
  EXPECT_FALSE(fs::exists(ConfigDir() + "start.sxs"));
  SO.SetAutoSaveOnExit(true);
  SO.BatchMode = true;
  SO.ProgCloseQueryProc();
  EXPECT_FALSE(fs::exists(ConfigDir() + "start.sxs"));
  SO.BatchMode = false;
  SO.ProgCloseQueryProc();
  EXPECT_TRUE(fs::is_regular_file(ConfigDir() + "start.sxs"));
  EXPECT_TRUE(Dialogs.Messages.empty());
  SO.SetSaveToAppDir(true);
  SO.ProgCloseQueryProc();
  EXPECT_TRUE(fs::is_regular_file(AppPath("start.sxs")));
}

// A save on exit that fails says which file and why, and shows nothing of its
// own: the window decides whether to close. The start file of the last save
// stays as it was, and no temporary file is left beside it.
TEST_F(SettingsProfiles, AFailedSaveOnExitNamesTheFileAndTheReasonAndKeepsTheOldFile) {
  SO.AddTab(11, "t");
  const int id = SO.AddInputEditToTab(0, "k", "", -1, false, 0, 0);
  SO.SetAutoSaveOnExit(true);
  enum class TBreak { FolderForFile, FileForFolder, ReadOnlySystem, FullSystem };
  const struct {
    const char* Name;
    TBreak How;
    int Reason;
  } kCases[] = {{"a folder where the file goes", TBreak::FolderForFile, EISDIR},
                {"a file where the folder goes", TBreak::FileForFolder, ENOTDIR},
                {"a read-only file system", TBreak::ReadOnlySystem, EROFS},
                {"a full file system", TBreak::FullSystem, ENOSPC}};
  for (const auto& c : kCases) {
    // Each case gets its own configuration home. The read-only and full cases need a small file
    // system of their own and are skipped where one cannot be made.
    SCOPED_TRACE(c.Name);
    // The configuration home of each case on its own file system where one is needed.
    testsupport::TempDir home;
    std::unique_ptr<testsupport::TSmallFileSystem> system;
    if (c.How == TBreak::ReadOnlySystem || c.How == TBreak::FullSystem) {
      system = std::make_unique<testsupport::TSmallFileSystem>(home.str());
      if (!system->Unavailable().empty()) {
        std::cout << "[ SKIPPED  ] " << c.Name << ": " << system->Unavailable() << "\n";
        continue;
      }
    }
    setenv("XDG_CONFIG_HOME", home.str().c_str(), 1);
    const std::string start = ConfigDir() + "start.sxs";
    SO.Controls()[id].Value = "old";
    // A first successful save gives the old file that a failed save must keep.
    TSettingsExitSave saved = SO.ProgCloseQueryProc();
    ASSERT_FALSE(saved.Failed);
    EXPECT_EQ(saved.FileName, start);
    const std::string old = testsupport::ReadFileBytes(start);
    ASSERT_NE(old.find("k=old"), std::string::npos);
    switch (c.How) {
      case TBreak::FolderForFile:
        fs::remove(start);
        fs::create_directory(start);
        break;
      case TBreak::FileForFolder:
        fs::remove_all(ConfigDir());
        // ConfigDir ends with a slash, so parent_path names the configuration folder itself, now
        // replaced by a plain file.
        testsupport::WriteFileBytes(fs::path(ConfigDir()).parent_path().string(), "not a folder");
        break;
      case TBreak::ReadOnlySystem: ASSERT_TRUE(system->MakeReadOnly()) << system->Unavailable(); break;
      case TBreak::FullSystem: ASSERT_TRUE(system->Fill()) << system->Unavailable(); break;
    }
    // A value this large makes the write need more room than the full file system has.
    SO.Controls()[id].Value = std::string(100000, 'n');
    saved = SO.ProgCloseQueryProc();
    EXPECT_TRUE(saved.Failed);
    EXPECT_EQ(saved.FileName, start);
    EXPECT_EQ(saved.ErrorNumber, c.Reason) << std::strerror(saved.ErrorNumber);
    EXPECT_TRUE(Dialogs.Messages.empty());
    if (c.How == TBreak::ReadOnlySystem || c.How == TBreak::FullSystem) {
      EXPECT_EQ(testsupport::ReadFileBytes(start), old);
      EXPECT_EQ(FilesIn(ConfigDir()), std::vector<std::string>{start});
      // Makes the file system writable again so the case's folders can be removed.
      if (c.How == TBreak::ReadOnlySystem) system->MakeWritable();
    }
  }
  // ConfigDir follows XDG_CONFIG_HOME, so the fixture's home is put back for later tests.
  setenv("XDG_CONFIG_HOME", ConfigHome.str().c_str(), 1);
}

TEST_F(SettingsProfiles, StartAndCommandLineFiles) {
  SO.AddTab(11, "t");
  const int id = SO.AddInputEditToTab(0, "k", "default", -1, false, 0, 0);
  const int other = SO.AddInputEditToTab(0, "o", "default", -1, false, 0, 0);
  fs::create_directories(ConfigDir());
  testsupport::WriteFileBytes(ConfigDir() + "start.sxs", "[t]\nk=start\no=start\n");
  testsupport::WriteFileBytes(AppPath("a.sxs"), "[t]\nk=a\no=a\n");
  testsupport::WriteFileBytes(AppPath("b.SXS"), "[t]\nk=b\n");
  std::vector<std::string> loaded;
  // Records the k value of each file as it loads, showing the order: start file first, then the
  // listed files.
  SO.OnLoadSettings = [&](TConfigSaver& d) { loaded.push_back(d.ReadString("t", "k", "")); };
  // With this off, a key missing from a later file keeps the earlier value: b.SXS has no o, so o
  // stays "a".
  SO.LoadDefaultValueIfNoKey = false;
  // notes.txt is skipped because only the .sxs extension, in any case, is loaded.
  EXPECT_TRUE(SO.LoadStartOrParameterSettings({AppPath("a.sxs"), "notes.txt", AppPath("b.SXS")}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"start", "a", "b"}));
  EXPECT_EQ(SO.ReadString(id, ""), "b");
  EXPECT_EQ(SO.ReadString(other, ""), "a");
  loaded.clear();
  // Batch mode skips the start file unless BatchLoadStartSettingsInBatchMode is set. An empty list
  // loads nothing and still returns true. A missing file makes the call return false after the
  // start file has loaded.
  SO.BatchMode = true;
  EXPECT_TRUE(SO.LoadStartOrParameterSettings({AppPath("a.sxs")}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"a"}));
  loaded.clear();
  EXPECT_TRUE(SO.LoadStartOrParameterSettings(TStrArray{}));
  EXPECT_TRUE(loaded.empty());
  SO.BatchLoadStartSettingsInBatchMode = true;
  EXPECT_FALSE(SO.LoadStartOrParameterSettings({AppPath("missing.sxs")}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"start"}));
}

}  // namespace
