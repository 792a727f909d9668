/*
 * Runs the Qt frame object TPwkProgObj through start-up, settings, window sizes, languages,
 * save-on-exit, relayed events, menu captions and batch mode, and checks each path through the
 * files, widgets and callbacks it touches. Each test builds a frame on a QMainWindow or on no
 * window and passes it to the fixture's Prepare. It writes input files with
 * testsupport::WriteFileBytes and sets arguments with SetArguments before calling Initialize,
 * because Initialize reads both. TRecordingFrame logs the order of the start-up virtual methods.
 * TScriptedHandler answers the controls' dialogs from a queue, so a name prompt can be cancelled
 * or filled.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "controls/dialogs.h"
#include "frame_qt_test_app.h"

namespace {

namespace fs = std::filesystem;

// Records the start-up steps as they run.
class TRecordingFrame : public TPwkProgObj {
 public:
  using TPwkProgObj::TPwkProgObj;
  // Names of the overridden steps in call order. SetLanguage adds the language number and
  // HandleParams adds the argument count, so the expected list checks those values as well.
  std::vector<std::string> Steps;
  // Overrides that also call the base method keep the real behaviour and only log it.
  void SetStartLanguage() override {
    Steps.push_back("SetStartLanguage");
    TPwkProgObj::SetStartLanguage();
  }
  void SetApplicationTitle() override {
    Steps.push_back("SetApplicationTitle");
    TPwkProgObj::SetApplicationTitle();
  }
  void SetLanguage(int32_t l) override {
    Steps.push_back("SetLanguage" + std::to_string(l));
    TPwkProgObj::SetLanguage(l);
  }
  // The splash screen, the info dialog set-up, both menu steps and the tray icon are logged but
  // not run, so no windows, menus or tray icon are built during the ordering test.
  void ShowSplashScreen() override { Steps.push_back("ShowSplashScreen"); }
  void HandleParams(const TStrArray& a, bool b) override {
    Steps.push_back("HandleParams" + std::to_string(a.size()));
    TPwkProgObj::HandleParams(a, b);
  }
  void InfoDialogSetUp() override { Steps.push_back("InfoDialogSetUp"); }
  void CreateMenusOnOwnerForm() override { Steps.push_back("CreateMenusOnOwnerForm"); }
  void ResetAndCreateProfileMenusOnOwnerForm() override { Steps.push_back("ResetAndCreateProfileMenusOnOwnerForm"); }
  void CreateTrayIcon() override { Steps.push_back("CreateTrayIcon"); }
};

class Frame : public TFrameFixture {};

TEST_F(Frame, InitializeRunsItsStepsInOrder) {
  QMainWindow window;
  window.resize(300, 200);
  TRecordingFrame frame(&window);
  Prepare(frame);
  // Every system-integration tab flag and the code page tab are switched on here. The checks at
  // the end show that only the code page tab survives Initialize.
  frame.SplashScreenAutoShow = true;
  frame.SettingsTabAutoStart = true;
  frame.SettingsTabFileAssociations = true;
  frame.SettingsTabContextMenu = true;
  frame.SettingsTabProgramShortCut = true;
  frame.SetSettingsTabCodePage(true);
  // The start profile sits in the configuration folder, and cmd.sxs is named first on the command
  // line. Both are loaded, start.sxs before cmd.sxs, which gives "Load:start" then "Load:cmd".
  fs::create_directories(ConfigDir());
  testsupport::WriteFileBytes(ConfigDir() + "start.sxs", "[t]\nk=start\n");
  testsupport::WriteFileBytes(AppDir.file("cmd.sxs"), "[t]\nk=cmd\n");
  // The lang.cfg beside the program picks the start language. With lang=de, the expected list
  // shows language number 1 for it.
  testsupport::WriteFileBytes(AppDir.file("lang.cfg"), "lang=de");
  // Three arguments give "HandleParams3". The -batch switch has no effect because
  // EnableBatchProcessor is left off, as the BatchMode check below confirms.
  SetArguments({AppDir.file("cmd.sxs"), "-batch", "word"});
  // Logs the settings object's own language hook separately. The list then shows each frame
  // language switch reaching the settings object right after the frame's own step.
  frame.SettingsObj().WindowHooks.SetLanguage = [&](int32_t l) {
    frame.Steps.push_back("SettingsObj.SetLanguage" + std::to_string(l));
  };
  // Every settings load logs key k of section t, so each entry names the file that was read.
  frame.OnSettingsLoad = [&](TConfigSaver& d) { frame.Steps.push_back("Load:" + d.ReadString("t", "k", "")); };
  frame.SettingsAddTab(StrResGlobal{11}, "t");
  // An input edit bound to key k on tab 0. Its value after start-up shows which profile was loaded
  // last.
  const int id = frame.SettingsAddInputEditToTab(0, "k", "default", -1, false, 0, 0);

  ASSERT_TRUE(frame.Initialize());
  // Expected order: the start language comes before the title. The settings object's set-up and
  // both profile loads come before the splash. HandleParams follows the info dialog set-up and
  // loads the command-line profile a second time. The language is applied once more after the
  // menus are built.
  const std::vector<std::string> expected = {
      "SetStartLanguage",
      "SetLanguage1",
      "SettingsObj.SetLanguage1",
      "SetApplicationTitle",
      "SettingsObj.SetLanguage1",  // the settings object's own set-up
      "Load:start",
      "Load:cmd",
      "ShowSplashScreen",
      "InfoDialogSetUp",
      "HandleParams3",
      "Load:cmd",
      "CreateMenusOnOwnerForm",
      "ResetAndCreateProfileMenusOnOwnerForm",
      "SetLanguage1",
      "SettingsObj.SetLanguage1",
  };
  EXPECT_EQ(frame.Steps, expected);
  EXPECT_TRUE(frame.Initialized());
  EXPECT_TRUE(frame.SettingsObj().ProgObjInitialized);
  EXPECT_FALSE(frame.BatchMode);  // batch mode is not enabled in this program
  // The edit holds "cmd" because the command-line profile is loaded after the start profile, and
  // again during HandleParams.
  EXPECT_EQ(frame.ReadString(id, ""), "cmd");
  // The system-integration options never reach the settings object here.
  EXPECT_FALSE(frame.SettingsTabAutoStart || frame.SettingsTabFileAssociations || frame.SettingsTabContextMenu ||
               frame.SettingsTabProgramShortCut);
  // The settings object gets the program name, the start file name and the version from the frame
  // during Initialize.
  const TSettingsObj& so = frame.SettingsObj();
  EXPECT_FALSE(so.TabAutoStart || so.TabFileAssociations || so.TabContextMenu || so.TabProgramShortCut);
  EXPECT_TRUE(so.TabCodePage);
  EXPECT_EQ(so.ProgName, "SyllabrixFrameTest");
  EXPECT_EQ(so.StartFileName(), "start.sxs");
  EXPECT_EQ(so.ProgVersionAsYYMMDD, frame.GetProgVersionAsYYMMDD());
  EXPECT_EQ(frame.Language(), 1);
  EXPECT_TRUE(Dialogs.Messages.empty());
}

// OnOpenFiles receives only arguments that name existing files or folders. A key=value pair and a
// plain word offer nothing, so offers stays 0.
TEST_F(Frame, OpenFilesOnlyWithFilesOrFolders) {
  TPwkProgObj frame(nullptr);
  Prepare(frame);
  int offers = 0;
  frame.OnOpenFiles = [&](const TStrArray& files, const TStrArray&) {
    ++offers;
    EXPECT_EQ(files, (TStrArray{AppDir.file("a.txt")}));
  };
  testsupport::WriteFileBytes(AppDir.file("a.txt"), "x");
  SetArguments({"x=1", "plain"});
  ASSERT_TRUE(frame.Initialize());
  EXPECT_EQ(offers, 0);
  // A fresh frame takes the second argument list. It shares the handler, so offers keeps counting
  // and reaches 1 for the one existing file.
  TPwkProgObj second(nullptr);
  Prepare(second);
  second.OnOpenFiles = frame.OnOpenFiles;
  SetArguments({AppDir.file("a.txt")});
  ASSERT_TRUE(second.Initialize());
  EXPECT_EQ(offers, 1);
}

// ProgCompilationDate has the ten-character form YYYY/MM/DD. The year is its first four
// characters. YYMMDD joins characters 2–3, 5–6 and 8–9. The version text starts with the two-digit
// year and a dot.
TEST_F(Frame, VersionTextsFollowTheBuildDate) {
  TPwkProgObj frame(nullptr);
  const std::string date = frame.ProgCompilationDate();
  ASSERT_EQ(date.size(), 10u);
  EXPECT_EQ(date[4], '/');
  EXPECT_EQ(frame.ProgCompilationYear(), date.substr(0, 4));
  EXPECT_EQ(frame.GetProgVersionAsYYMMDD(), date.substr(2, 2) + date.substr(5, 2) + date.substr(8, 2));
  EXPECT_EQ(frame.ProgVersion().substr(0, 3), date.substr(2, 2) + ".");
}

// Every caption taker here accepts an integer variant of any width, or a double, as a text number.
// A string or empty variant is refused with -1 or false. Every mapped number in this test equals
// 947 plus the value, e.g. 5 gives 952 and 1.0 gives 948. StrResGlobal{11} passes through
// unchanged.
TEST_F(Frame, ProgramTextCaptions) {
  TPwkProgObj frame(nullptr);
  EXPECT_EQ(frame.SettingsAddTab(TSettingsVariant(int32_t{5}), "a"), 0);
  EXPECT_EQ(frame.SettingsObj().Tabs()[0].CaptionText, 952);
  EXPECT_EQ(frame.SettingsAddTab(TSettingsVariant(std::string("five")), "b"), -1);
  // The refused string tab was never added, so only one custom tab counts.
  EXPECT_EQ(frame.SettingsObj().GetCustomTabCount(), 1);
  EXPECT_EQ(frame.SettingsAddTab(StrResGlobal{11}, "c"), 1);
  EXPECT_EQ(frame.SettingsObj().Tabs()[1].CaptionText, 11);
  const int id = frame.SettingsAddInputEditToTab(0, TSettingsVariant(uint8_t{3}), false, "k", "x", -1, false, 0, 0);
  EXPECT_EQ(frame.SettingsObj().Controls()[id].CaptionText, 950);
  EXPECT_EQ(frame.SettingsAddInputEditToTab(0, TSettingsVariant(), false, "k2", "x", -1, false, 0, 0), -1);
  EXPECT_TRUE(frame.SettingsAddDescriptionToCustomControl(id, TSettingsVariant(int64_t{7})));
  EXPECT_EQ(frame.SettingsObj().Controls()[id].DescriptionText, 954);
  EXPECT_FALSE(frame.SettingsAddDescriptionToCustomControl(id, TSettingsVariant(std::string("x"))));
  // The group is made first and its item names it. The group then lists the item's ID in ItemIDs.
  const int group = frame.SettingsAddInputRadioButtonGroupToTab(0, "g", 1, -1);
  const int item =
      frame.SettingsAddInputRadioButtonGroupItemToTab(0, group, 1, "one", TSettingsVariant(1.0), false, 0, 0);
  EXPECT_EQ(frame.SettingsObj().Controls()[item].CaptionText, 948);
  EXPECT_EQ(frame.SettingsObj().Controls()[group].ItemIDs, (TIntArray{item}));
  // The string variant is dropped rather than stored, so of three texts only two numbers remain: 2
  // gives 949 and 0 gives 947.
  frame.InfoDialogSetHelpTexts(TSettingsVariant(int32_t{2}), TSettingsVariant(std::string("x")),
                               TSettingsVariant(int32_t{0}));
  EXPECT_EQ(frame.InfoDialogHelpTexts, (TIntArray{949, 947}));
}

// Before the call, the prepared frame leaves out maximized=0 because that is the default value.
// After SetSettingsSaveNoDefaultValues(false) the key is written. A fixed-size window writes only
// its position and its maximized state, not width or height.
TEST_F(Frame, WindowSizeKeys) {
  QMainWindow window;
  window.resize(320, 240);
  window.move(40, 30);
  TPwkProgObj frame(&window);
  Prepare(frame);
  TConfigSaver normal;
  frame.SaveWindowSizeSettings(normal);
  EXPECT_EQ(normal.AsString(), "[windowsize]\ntop=30\nleft=40\nwidth=320\nheight=240\n");
  frame.SetSettingsSaveNoDefaultValues(false);
  TConfigSaver all;
  frame.SaveWindowSizeSettings(all);
  EXPECT_EQ(all.AsString(), "[windowsize]\nmaximized=0\ntop=30\nleft=40\nwidth=320\nheight=240\n");
  window.setFixedSize(200, 100);
  TConfigSaver fixed;
  frame.SaveWindowSizeSettings(fixed);
  EXPECT_EQ(fixed.AsString(), "[windowsize]\nmaximized=0\ntop=30\nleft=40\n");
}

// OnWindowSizeLoad runs for the windowsize section before OnSettingsLoad runs for the whole file.
TEST_F(Frame, WindowSizeIsRestored) {
  QMainWindow window;
  window.resize(320, 240);
  TPwkProgObj frame(&window);
  Prepare(frame);
  std::vector<std::string> events;
  frame.OnWindowSizeLoad = [&](const std::string& section, TConfigSaver&) { events.push_back("size:" + section); };
  frame.OnSettingsLoad = [&](TConfigSaver&) { events.push_back("load"); };
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Setting left to the screen width puts the window's left edge on the right screen border. The
  // restore moves it elsewhere; the test checks only that it moved, not where it went.
  testsupport::WriteFileBytes(AppDir.file("w.sxs"), "[windowsize]\ntop=20\nleft=" + std::to_string(screen.width()) +
                                                        "\nwidth=410\nheight=330\n");
  ASSERT_TRUE(frame.SettingsObj().LoadSettings(AppDir.file("w.sxs"), false));
  EXPECT_EQ(events, (std::vector<std::string>{"size:windowsize", "load"}));
  EXPECT_TRUE(frame.WindowSizeLoaded());
  EXPECT_EQ(window.size(), QSize(410, 330));
  EXPECT_EQ(window.y(), 20);
  EXPECT_NE(window.x(), screen.width());  // too close to the right edge on one monitor
  // With maximized=1 the window is maximized, and the stored width of 100 is not applied.
  testsupport::WriteFileBytes(AppDir.file("m.sxs"), "[windowsize]\nmaximized=1\nwidth=100\n");
  ASSERT_TRUE(frame.SettingsObj().LoadSettings(AppDir.file("m.sxs"), false));
  EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(window.size().width() == 100, false);
  // Without keeping window sizes the section is neither read nor written.
  QMainWindow other;
  other.resize(300, 200);
  TPwkProgObj second(&other);
  Prepare(second);
  // Setting windowsize=0 in the settings section turns size keeping off. The windowsize section in
  // the same file is then not applied, and a later save writes no such section.
  testsupport::WriteFileBytes(AppDir.file("off.sxs"), "[windowsize]\nwidth=410\n[settings]\nwindowsize=0\n");
  ASSERT_TRUE(second.SettingsObj().LoadSettings(AppDir.file("off.sxs"), false));
  EXPECT_FALSE(second.SettingsSaveWindowSize());
  EXPECT_EQ(other.size(), QSize(300, 200));
  ASSERT_TRUE(second.SettingsObj().SaveSettings(cslFileName, AppDir.file("none.sxs"), false));
  EXPECT_EQ(testsupport::ReadFileBytes(AppDir.file("none.sxs")).find("[windowsize]"), std::string::npos);
}

// A window a little narrower than the primary screen is maximized, while a 200×150 window is left
// alone.
TEST_F(Frame, AutoMaximiseOnlyWhenTooBig) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QMainWindow small, big;
  small.resize(200, 150);
  big.resize(screen.width() - 10, 200);
  TPwkProgObj smallFrame(&small), bigFrame(&big);
  smallFrame.MaximizeIfOwnerFormIsTooBigForScreen();
  bigFrame.MaximizeIfOwnerFormIsTooBigForScreen();
  EXPECT_FALSE(small.windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(big.windowState() & Qt::WindowMaximized);
}

// The program folder's lang.cfg has an empty value, so the configuration folder's fr is used,
// which gives language 6 here. The title is ProgName at first and switches to ProgNameDE after
// language 1 is chosen.
TEST_F(Frame, StartLanguageAndTitle) {
  QMainWindow window;
  TPwkProgObj frame(&window);
  Prepare(frame);
  frame.ProgNameDE = "Silbenmacher";
  fs::create_directories(ConfigDir());
  testsupport::WriteFileBytes(ConfigDir() + "lang.cfg", "lang=fr");
  testsupport::WriteFileBytes(AppDir.file("lang.cfg"), "lang=");
  ASSERT_TRUE(frame.Initialize());
  EXPECT_EQ(frame.Language(), 6);
  EXPECT_EQ(window.windowTitle().toStdString(), "SyllabrixFrameTest");
  frame.SettingsObjLanguageChange(1);
  EXPECT_EQ(window.windowTitle().toStdString(), "Silbenmacher");
  // The offered languages limit the choice.
  TPwkProgObj limited(nullptr);
  Prepare(limited);
  // The language found at start-up is not among the two offered here, so the frame falls back to
  // language 0.
  limited.SetLanguages({langEN, langDE});
  ASSERT_TRUE(limited.Initialize());
  EXPECT_EQ(limited.Language(), 0);
}

// Menus and entries are re-captioned by object name. m_settings_tab0 takes its tab's caption, text
// 204, which shows as "Save". An entry with an unknown name keeps its text. The doubled ampersand
// in the info menu's title shows one literal ampersand in a Qt menu.
TEST_F(Frame, LanguageSwitchRecaptionsThenTellsTheMainWindow) {
  QMainWindow window;
  auto* settings = window.menuBar()->addMenu("x");
  settings->setObjectName("m_settings");
  auto* prefs = settings->addAction("x");
  prefs->setObjectName("MacPreferences");
  auto* tab = settings->addAction("x");
  tab->setObjectName("m_settings_tab0");
  auto* info = window.menuBar()->addMenu("x");
  info->setObjectName("m_info");
  auto* plain = settings->addAction("keep");
  plain->setObjectName("m_unknown");
  TPwkProgObj frame(&window);
  Prepare(frame);
  frame.SettingsAddTab(StrResGlobal{204}, "t");
  std::string titleWhenTold;
  int told = -1;
  frame.OnLanguageChange = [&](int32_t l) {
    told = l;
    titleWhenTold = prefs->text().toStdString();
  };
  frame.SetLanguage(0);
  EXPECT_EQ(prefs->text().toStdString(), "Preferences");
  EXPECT_EQ(settings->title().toStdString(), "Settings");
  EXPECT_EQ(tab->text().toStdString(), "Save");
  EXPECT_EQ(info->title().toStdString(), "Info && Help");
  EXPECT_EQ(plain->text().toStdString(), "keep");
  // The frame's own SetLanguage does not raise OnLanguageChange. A change from the settings object
  // does, and by then the menu already carries the new caption, as titleWhenTold shows.
  EXPECT_EQ(told, -1);  // the frame's own switch raises nothing
  // A choice in the settings window arrives through the settings object.
  frame.SettingsObj().SetLanguage(1);
  frame.SettingsObj().OnLanguageChange(1);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(titleWhenTold, SprText(11));
  EXPECT_EQ(frame.Language(), 1);
}

// Language 13 turns the window and its children right-to-left and mirrors each child's x: 400 − 10
// − 100 = 290. Choosing 13 again keeps 290. Going back to 0 restores 10, and language 1 stays
// left-to-right.
TEST_F(Frame, ArabicFlipsTheLayoutAndBack) {
  QMainWindow window;
  auto* central = new QWidget(&window);
  window.setCentralWidget(central);
  window.resize(400, 300);
  central->resize(400, 300);
  auto* placed = new QPushButton("placed", central);
  placed->setGeometry(10, 10, 100, 30);
  TPwkProgObj frame(&window);
  Prepare(frame);
  frame.SetLanguage(13);
  EXPECT_EQ(window.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(placed->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(placed->x(), 400 - 10 - 100);
  frame.SetLanguage(13);  // mirrored once only
  EXPECT_EQ(placed->x(), 290);
  frame.SetLanguage(0);
  EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(placed->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(placed->x(), 10);
  frame.SetLanguage(1);
  EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
}

// Closing the window writes start.sxs only after SetSettingsAutoSaveOnExit(true). The first close
// leaves the configuration folder without the file.
TEST_F(Frame, SaveOnExitWhenTheMainWindowCloses) {
  QMainWindow window;
  TPwkProgObj frame(&window);
  Prepare(frame);
  ASSERT_TRUE(frame.Initialize());
  window.show();
  window.close();
  EXPECT_FALSE(fs::exists(ConfigDir() + "start.sxs"));
  frame.SetSettingsAutoSaveOnExit(true);
  window.show();
  window.close();
  EXPECT_TRUE(fs::is_regular_file(ConfigDir() + "start.sxs"));
  EXPECT_FALSE(window.isVisible());
}

// Settings that could not be saved on exit are never lost without a word: the
// frame says so with the file and the reason, and a program that asks the
// user keeps its window open on No.
TEST_F(Frame, ASaveOnExitThatFailsIsToldAndTheProgramMayKeepTheWindow) {
  QMainWindow window;
  TPwkProgObj frame(&window);
  Prepare(frame);
  ASSERT_TRUE(frame.Initialize());
  frame.SetSettingsAutoSaveOnExit(true);
  // A file where the configuration folder goes.
  const std::string folder = fs::path(ConfigDir()).parent_path().string();
  fs::create_directories(fs::path(folder).parent_path());
  testsupport::WriteFileBytes(folder, "not a folder");
  const std::string start = ConfigDir() + "start.sxs";
  // Without a question of the program's: the failure is shown, and the window closes.
  window.show();
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Kind, TSOMessageKind::Error);
  EXPECT_EQ(Dialogs.Messages[0].Caption, "Error");
  // The message joins a fixed sentence, a blank line, the full file name and the system text for
  // the error number.
  EXPECT_EQ(Dialogs.Messages[0].Text, "File could not be created.\n\n" + start + "\n" + std::strerror(ENOTDIR));
  // The program's question: No keeps the window, yes closes it.
  Dialogs.Messages.clear();
  std::vector<std::pair<std::string, int>> asked;
  bool answer = false;
  // Once this callback is set, it replaces the error message. Returning false makes close return
  // false and keeps the window open.
  frame.OnSettingsNotSavedOnExit = [&](const std::string& fileName, int errorNumber) {
    asked.emplace_back(fileName, errorNumber);
    return answer;
  };
  window.show();
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  answer = true;
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  // Both failed attempts pass the same file name and ENOTDIR, and the blocking file is left as it
  // was.
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{start, ENOTDIR}, {start, ENOTDIR}}));
  EXPECT_TRUE(Dialogs.Messages.empty());
  EXPECT_EQ(testsupport::ReadFileBytes(folder), "not a folder");
  // Once the folder can be made, the save succeeds and nothing is asked.
  fs::remove(folder);
  window.show();
  EXPECT_TRUE(window.close());
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(fs::is_regular_file(start));
}

// Events raised on the settings object reach the frame's callbacks. ResetSettings raises
// OnSettingsReset. The code page, the BOM flag and the auto-save flag set on the settings object
// read back through the frame.
TEST_F(Frame, RelaysOfTheSettingsObject) {
  TPwkProgObj frame(nullptr);
  Prepare(frame);
  std::vector<std::string> got;
  frame.OnCodePageChange = [&](int32_t c, bool b) { got.push_back("cp" + std::to_string(c) + (b ? "b" : "")); };
  frame.OnSettingsCustomInputChange = [&](int32_t id, const std::string& v, int32_t n) {
    got.push_back("in" + std::to_string(id) + v + std::to_string(n));
  };
  frame.OnSettingsButtonClick = [&](int32_t id) { got.push_back("bt" + std::to_string(id)); };
  frame.OnSettingsReset = [&](void*) { got.push_back("reset"); };
  TSettingsObj& so = frame.SettingsObj();
  so.OnCodePageChange(1252, true);
  so.OnCustomControlChange(3, "x", 4);
  so.OnButtonClick(9);
  frame.ResetSettings();
  so.SetAutoSaveOnExit(true);
  EXPECT_EQ(got, (std::vector<std::string>{"cp1252b", "in3x4", "bt9", "reset"}));
  EXPECT_EQ(frame.CodePage(), 1252);
  EXPECT_TRUE(frame.CodePageWriteBOM());
  EXPECT_TRUE(frame.SettingsAutoSaveOnExit());
}

// With no pictures set, the result stays null. Language 1 falls back to ImgHeaderEN until
// ImgHeaderDE is set, and language 0 keeps using the EN picture.
TEST_F(Frame, HeaderPictureByLanguage) {
  TPwkProgObj frame(nullptr);
  QPixmap header(5, 5);
  header.fill(Qt::red);
  QPixmap result;
  frame.InfoDialogFetchHeaderImage(1, result);
  EXPECT_TRUE(result.isNull());
  frame.ImgHeaderEN = QPixmap(3, 3);
  frame.InfoDialogFetchHeaderImage(1, result);
  EXPECT_EQ(result.width(), 3);
  frame.ImgHeaderDE = header;
  frame.InfoDialogFetchHeaderImage(1, result);
  EXPECT_EQ(result.width(), 5);
  frame.InfoDialogFetchHeaderImage(0, result);
  EXPECT_EQ(result.width(), 3);
}

}  // namespace

namespace {

// The controls' dialogs answered from a script.
struct TScriptedHandler : TDialogHandler {
  // Answers for Input prompts, taken front first.
  std::deque<std::string> Inputs;
  // Caption and message of each notification, joined as "caption: message".
  std::vector<std::string> Notes;
  void Notification(const std::string& caption, const std::string& message, const std::string&) override {
    Notes.push_back(caption + ": " + message);
  }
  int32_t Confirmation(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, bool) override {
    // Every confirmation is answered with Cancel.
    return kModalResultCancel;
  }
  std::string Input(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                    const TStrArray&, int32_t, bool) override {
    // An empty queue answers with NulMarker. The frame takes that as a cancelled prompt, as the
    // first save and the first load show.
    if (Inputs.empty()) return NulMarker();
    std::string s = Inputs.front();
    Inputs.pop_front();
    return s;
  }
};

class FrameWithRealDialogs : public TFrameFixture {};

TEST_F(FrameWithRealDialogs, CancelledNameDialogSavesNothing) {
  TScriptedHandler handler;
  TScopedDialogHandler scope(&handler);
  TPwkProgObj frame(nullptr);
  Prepare(frame);
  frame.SetUserDialogs(nullptr);  // the frame's own windows, through the controls' dialogs
  TSettingsObj& so = frame.SettingsObj();
  // No name is queued, so the prompt is cancelled and nothing is created, not even the
  // configuration folder.
  so.SaveTabButtonClickSaveSettings("bt_save_save_profile");
  EXPECT_FALSE(fs::exists(ConfigDir()));
  handler.Inputs = {"Work"};
  so.SaveTabButtonClickSaveSettings("bt_save_save_profile");
  EXPECT_TRUE(fs::is_regular_file(ConfigDir() + "Work.sxs"));
  EXPECT_EQ(handler.Notes, (std::vector<std::string>{"Information: The settings have been saved successfully."}));
  // The load prompt finds the queue empty again, so no load happens and no note is added.
  so.SaveTabButtonClickLoadSettings("bt_save_load_profile");  // cancelled
  handler.Inputs = {"Work"};
  so.SaveTabButtonClickLoadSettings("bt_save_load_profile");
  EXPECT_EQ(handler.Notes.back(), "Information: The settings have been loaded successfully.");
  EXPECT_EQ(handler.Notes.size(), 2u);
}

// Managed combo boxes save their current text under section and key. ResetSettings restores the
// given defaults, and LoadSettings sets the saved text again. An editable box stores free text.
TEST_F(FrameWithRealDialogs, ManagedComboBoxes) {
  QMainWindow window;
  auto* list = new QComboBox(&window);
  list->addItems({"English", "German", "French"});
  auto* pattern = new QComboBox(&window);
  pattern->setEditable(true);
  TPwkProgObj frame(&window);
  Prepare(frame);
  frame.SettingsAddManagedControl(list, "main", "list", "German");
  frame.SettingsAddManagedControl(pattern, "main", "pattern", "<NAME>");
  list->setCurrentText("French");
  pattern->setCurrentText("word-<NAME>");
  ASSERT_TRUE(frame.SettingsObj().SaveSettings(cslFileName, AppDir.file("c.sxs"), false));
  TConfigSaver doc;
  ASSERT_TRUE(doc.LoadFromFile(AppDir.file("c.sxs")));
  EXPECT_EQ(doc.ReadString("main", "list", ""), "French");
  EXPECT_EQ(doc.ReadString("main", "pattern", ""), "word-<NAME>");
  frame.ResetSettings();
  EXPECT_EQ(list->currentText().toStdString(), "German");
  EXPECT_EQ(pattern->currentText().toStdString(), "<NAME>");
  ASSERT_TRUE(frame.SettingsObj().LoadSettings(AppDir.file("c.sxs"), false));
  EXPECT_EQ(list->currentText().toStdString(), "French");
  EXPECT_EQ(pattern->currentText().toStdString(), "word-<NAME>");
  // A list keeps its choice when the file names no item of it.
  testsupport::WriteFileBytes(AppDir.file("d.sxs"), "[main]\nlist=Klingon\n");
  // A non-editable list whose items do not include the stored text keeps its current choice.
  ASSERT_TRUE(frame.SettingsObj().LoadSettings(AppDir.file("d.sxs"), false));
  EXPECT_EQ(list->currentText().toStdString(), "French");
}

// With AllowMultipleInstances off, Initialize still succeeds, marks nothing for closing and still
// shows the main form.
TEST_F(FrameWithRealDialogs, SingleInstanceHandlingNeverEndsTheStart) {
  TPwkProgObj frame(nullptr);
  Prepare(frame);
  frame.AllowMultipleInstances = false;
  EXPECT_TRUE(frame.Initialize());
  EXPECT_FALSE(frame.InstanceWillBeClosed);
  EXPECT_TRUE(frame.ApplicationShowMainForm);
}

}  // namespace

namespace {

class FrameBatch : public TFrameFixture {};

// With EnableBatchProcessor on, -batch makes Initialize return false. The main form and the splash
// screen stay hidden. OnBatchProcess receives the files and the key=value options, and the frame
// is not marked initialized.
TEST_F(FrameBatch, BatchModeOnlyWhenTheProgramAllowsIt) {
  testsupport::WriteFileBytes(AppDir.file("in.txt"), "x");
  SetArguments({"-batch", AppDir.file("in.txt"), "save-ext=csv"});
  TPwkProgObj frame(nullptr);
  Prepare(frame);
  frame.SplashScreenAutoShow = true;
  frame.EnableBatchProcessor = true;
  TStrArray files;
  std::string ext;
  frame.OnBatchProcess = [&](const TStrArray& f, const TStrArray&, const TStrArray&, const TKeyValueArrayObj& o) {
    files = f;
    ext = o.GetValueOrDefaultIfKeyNotExist("save-ext", "");
  };
  EXPECT_FALSE(frame.Initialize());
  EXPECT_TRUE(frame.BatchMode);
  EXPECT_TRUE(frame.SettingsObj().BatchMode);
  EXPECT_FALSE(frame.ApplicationShowMainForm);
  EXPECT_FALSE(frame.SplashScreenAutoShow);
  EXPECT_EQ(files, (TStrArray{AppDir.file("in.txt")}));
  EXPECT_EQ(ext, "csv");
  EXPECT_FALSE(frame.Initialized());
}

TEST_F(FrameBatch, HideSwitchOnlyWhenEnabled) {
  // -hide takes effect only after EnableParameterHide is set. -tray changes nothing shown in this
  // test.
  SetArguments({"-hide", "-tray"});
  TPwkProgObj frame(nullptr);
  Prepare(frame);
  ASSERT_TRUE(frame.Initialize());
  EXPECT_TRUE(frame.ApplicationShowMainForm);
  TPwkProgObj hidden(nullptr);
  Prepare(hidden);
  hidden.EnableParameterHide = true;
  ASSERT_TRUE(hidden.Initialize());
  EXPECT_FALSE(hidden.ApplicationShowMainForm);
}

}  // namespace
