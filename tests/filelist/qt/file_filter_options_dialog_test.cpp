/*
 * Tests the filter options dialog: the pure size calculation, the defaults of its properties and
 * texts, and how each showing puts the properties into controls and copies them back. The tests
 * also cover the extension and file-type grids, reuse of one window across showings, screenshots
 * in English, German and Arabic, and the file list and folder chooser opening their windows in the
 * interface's language. Each modal test first registers a callback with OnNextModal and then calls
 * ShowModal or the file list's opener. The callback inspects and drives the controls, then ends
 * the modal loop by clicking OK or Cancel, closing or rejecting. The fixture resets the text store
 * to language 0 after each test because several tests switch it.
 */
#include "filelist/qt/file_filter_options_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

#include "controls/dialogs.h"
#include "controls/directory_tree.h"
#include "controls/options_panel.h"
#include "filelist/core/file_extension_filter.h"
#include "filelist/core/file_types_spr.h"
#include "filelist/qt/file_list_view.h"
#include "filelist_qt_test_app.h"
#include "foundation/file_types.h"
#include "foundation/qt/qt_strings.h"
#include "text/text_store.h"
#include "text/translations.h"

namespace {

// Pins the numbers behind the modal results and the three update choices, so a renumbering stops
// the build here rather than inside a comparison below.
static_assert(kModalResultOK == 1 && kModalResultCancel == 2);
static_assert(anaOptAlways == 0 && anaOptNever == 1 && anaOptAsk == 2);

class FileFilterOptionsDialog : public ::testing::Test {
 protected:
  // Runs before any dialog or view in a test is constructed.
  void SetUp() override { FileListQtTestApp(); }
  // Tests switch the store to German (1) or Arabic (13); without this reset a later test would
  // build its texts in that language.
  void TearDown() override { SetSprResGlobal(0); }
};

// The button's caption as stored, so an ampersand escaped as "&&" stays visible to the
// expectations.
std::string Text(const QAbstractButton* b) { return FromQString(b->text()); }

TStrArray Captions(const TOptionsPanel* grid) {
  TStrArray captions;
  // Captions in the panel's option order, which is the order the expectations list them in.
  for (const TOptionsPanelOption& o : grid->Options()) captions.push_back(o.Caption);
  return captions;
}

// The file types in the order of the dialogs' type grid.
constexpr int32_t kGridOrder[] = {ftAudio,       ftText,       ftArchive, ftVideo,   ftDocument, ftExecutable, ftImage,
                                  ftSpreadsheet, ftSourceCode, ftFont,    ftWebsite, ftPlaylist, ftOther};

// A file list in the interface's language that offers the type filter, laid
// out from right to left in Arabic (13).
void PrepareForLanguage(TFileListViewSpr& view, uint32_t language) {
  view.SetLanguage();
  view.ShowFilterFileType = true;
  // Only Arabic is mirrored; the folder chooser test expects the opened window's direction to
  // follow this view's.
  if (language == 13) view.setLayoutDirection(Qt::RightToLeft);
}

// A dialog's type grid, whose captions must be the interface's names of the
// types in grid order; null when the dialog has none.
TOptionsPanel* CheckedTypeGrid(const QWidget* modal) {
  // With several panels of exactly 13 options, the last one found is taken.
  TOptionsPanel* types = nullptr;
  for (TOptionsPanel* grid : modal->findChildren<TOptionsPanel*>())
    if (grid->Options().size() == std::size(kGridOrder)) types = grid;
  // No caption check without a grid; the caller's ASSERT_NE reports the absence.
  if (!types) return nullptr;
  TStrArray expected;
  // Expected captions come from the store in its current language, so the check holds for every
  // language the callers switch to.
  for (const int32_t type : kGridOrder) expected.push_back(FileTypeToStringPluralSpr(type));
  EXPECT_EQ(Captions(types), expected);
  return types;
}

void SetAll(TOptionsPanel* grid, bool checked) {
  // Goes through each option's own control, the same path a user's tick takes.
  for (const TOptionsPanelOption& o : grid->Options()) o.Control->setChecked(checked);
}

TEST(FilterOptionsGeometry, ScaledAndFittedIntoTheScreen) {
  // At 96 pixels per inch the scale is 1.0; showing the type grid only raises the minimum height
  // from 350 to 500.
  EXPECT_EQ(FilterOptionsDialogGeometry(false, 96, 1920, 1080), (TFilterOptionsGeometry{400, 550, 250, 350, 1.0}));
  EXPECT_EQ(FilterOptionsDialogGeometry(true, 96, 1920, 1080), (TFilterOptionsGeometry{400, 550, 250, 500, 1.0}));
  // 144 pixels per inch: everything 1.5 times, then 1.4 inches (202 pixels)
  // kept free of the screen's height.
  EXPECT_EQ(FilterOptionsDialogGeometry(false, 144, 1000, 800), (TFilterOptionsGeometry{600, 598, 375, 525, 1.5}));
  // A small screen at 96: the margin is 134 pixels in both directions.
  EXPECT_EQ(FilterOptionsDialogGeometry(false, 96, 500, 600), (TFilterOptionsGeometry{366, 466, 250, 350, 1.0}));
  // The boundary case: 534 − 134 = 400 and 684 − 134 = 550, exactly the unshrunk size, so nothing
  // is cut.
  EXPECT_EQ(FilterOptionsDialogGeometry(false, 96, 534, 684), (TFilterOptionsGeometry{400, 550, 250, 350, 1.0}));
}

TEST_F(FileFilterOptionsDialog, Defaults) {
  // Only constructed, never shown, so every value below is the constructor's own.
  TFileFilterOptionsDialog d;
  EXPECT_TRUE(d.SearchSubDirs);
  EXPECT_FALSE(d.ApplyFilterForSingleFiles);
  EXPECT_FALSE(d.AddHiddenFiles);
  EXPECT_FALSE(d.AddOnlyTextFiles);
  EXPECT_FALSE(d.ShowOptionOnlyTextFiles);
  EXPECT_FALSE(d.ShowFilterFileType);
  EXPECT_EQ(d.FilterNameStr, "");
  EXPECT_TRUE(d.FilterNameMatchCase);
  EXPECT_FALSE(d.FilterNameIsRegEx);
  EXPECT_EQ(d.FilterExtensionCurrent, "");
  EXPECT_EQ(d.FilterExtensionGeneral, "");
  EXPECT_EQ(d.FilterFileType, "all");
  EXPECT_EQ(d.UpdateFileListAfterFilterChange, anaOptAsk);
  EXPECT_EQ(d.BidiMode, Qt::LeftToRight);
  // Each text property paired with its default; several start empty and must be set by the host.
  const std::pair<const std::string*, const char*> texts[] = {
      {&d.StrCaption, ""},
      {&d.StrOk, "OK"},
      {&d.StrCancel, "Cancel"},
      {&d.StrSearchSubDirs, "Search Subfolders"},
      {&d.StrOptionen, "Options"},
      {&d.StrName, "Name"},
      {&d.StrExtension, "Extension"},
      {&d.StrFormat, "Format"},
      {&d.StrFileType, "File Type"},
      {&d.StrFonts, "Fonts"},
      {&d.StrImages, "Images"},
      {&d.StrVideos, "Videos"},
      {&d.StrAudioFiles, "Audio Files"},
      {&d.StrTextFiles, "Text Files"},
      {&d.StrDocuments, "Documents"},
      {&d.StrArchives, "Archives"},
      {&d.StrOthers, "Others"},
      {&d.StrExecutables, "Executables"},
      {&d.StrSpreadsheets, "Spreadsheets"},
      {&d.StrWebsites, "Websites"},
      {&d.StrSourceCodes, "Source Codes"},
      {&d.StrPlaylists, "Playlists"},
      {&d.StrMatchCase, "Match Case"},
      {&d.StrInterpretAsRegex, "Interpret as Regular Expression"},
      {&d.StrIncludeHiddenFilesAndFolders, "Include Hidden Files and Folders"},
      {&d.StrOnlyTextFiles, "Only Text Files"},
      {&d.StrApplyFilterOnlyForFolderSearch, ""},
      {&d.StrApplyFilterAlsoForSingleFiles, ""},
      {&d.StrExtensionFilterDesc, ""},
      {&d.StrUpdateFileListAfterFilterChange, "Update File List after Filter Change"},
      {&d.StrAlways, "Always"},
      {&d.StrNever, "Never"},
      {&d.StrAsk, "Ask"},
      {&d.StrSettings, "Settings"},
      {&d.StrUpdateN, "Update"},
      {&d.StrApplicationApply, "Application"},
      {&d.StrActivateAll, "Activate All"},
      {&d.StrDeactivateAll, "Deactivate All"},
  };
  for (const auto& [text, expected] : texts) EXPECT_EQ(*text, expected);
  // No window exists until the first ShowModal builds it.
  EXPECT_EQ(d.Window(), nullptr);
}

// Every text lands on its control; a typed blacklist comes back unchanged
// and works as one once applied.
TEST_F(FileFilterOptionsDialog, FreeTextExtensionAndTexts) {
  TFileFilterOptionsDialog d;
  d.StrCaption = "Filter";
  d.StrExtensionFilterDesc = "txt, doc or -exe";
  d.StrApplyFilterOnlyForFolderSearch = "Folder search only";
  d.StrApplyFilterAlsoForSingleFiles = "Also single files";
  d.StrMatchCase = "Match & Case";
  d.FilterNameStr = "report";
  d.FilterExtensionCurrent = "txt";
  bool checked = false;
  // The callback runs once the window is modal; clicking OK inside it ends the loop, and only then
  // does ShowModal return.
  OnNextModal([&](QWidget* modal) {
    EXPECT_EQ(modal, d.Window());
    EXPECT_EQ(FromQString(modal->windowTitle()), "Filter");
    // Without the type grid the minimum is the 250 × 350 computed at 96 pixels per inch.
    EXPECT_EQ(modal->minimumHeight(), 350);
    EXPECT_EQ(modal->minimumWidth(), 250);
    ASSERT_EQ(d.Pages()->count(), 2);
    EXPECT_EQ(FromQString(d.Pages()->tabText(0)), "Filter");
    EXPECT_EQ(FromQString(d.Pages()->tabText(1)), "Settings");
    EXPECT_EQ(FromQString(d.NameEdit()->text()), "report");
    ASSERT_NE(d.ExtensionEdit(), nullptr);
    // With no general extensions there is a free-text field instead of an extension grid; the type
    // grid is absent because ShowFilterFileType is false.
    EXPECT_EQ(d.ExtensionGrid(), nullptr);
    EXPECT_EQ(d.FileTypeGrid(), nullptr);
    EXPECT_EQ(FromQString(d.ExtensionEdit()->toolTip()), "txt, doc or -exe");
    EXPECT_EQ(Text(d.MatchCaseCheck()), "Match && Case");
    EXPECT_EQ(Text(d.RegexCheck()), "Interpret as Regular Expression");
    EXPECT_EQ(Text(d.SubDirsCheck()), "Search Subfolders");
    EXPECT_EQ(Text(d.HiddenCheck()), "Include Hidden Files and Folders");
    // Hidden because ShowOptionOnlyTextFiles is false.
    EXPECT_FALSE(d.OnlyTextCheck()->isVisibleTo(modal));
    EXPECT_EQ(Text(d.FolderSearchOnlyRadio()), "Folder search only");
    EXPECT_EQ(Text(d.SingleFilesRadio()), "Also single files");
    EXPECT_EQ(Text(d.AlwaysRadio()), "Always");
    EXPECT_EQ(Text(d.NeverRadio()), "Never");
    EXPECT_EQ(Text(d.AskRadio()), "Ask");
    EXPECT_EQ(Text(d.OkButton()), "OK");
    EXPECT_EQ(Text(d.CancelButton()), "Cancel");
    EXPECT_TRUE(d.OkButton()->isDefault());
    // The focus starts on OK, matching its default role.
    EXPECT_EQ(modal->focusWidget(), d.OkButton());
    // The bold headings of each page, from the top.
    std::vector<std::string> headings;
    for (int page = 0; page < d.Pages()->count(); ++page) {
      std::vector<std::pair<int, std::string>> onPage;
      // Bold labels of one page, sorted by their y position, so the list reads page by page from
      // top to bottom.
      for (QLabel* label : d.Pages()->widget(page)->findChildren<QLabel*>())
        if (label->font().bold()) onPage.emplace_back(label->y(), FromQString(label->text()));
      std::sort(onPage.begin(), onPage.end());
      for (const auto& heading : onPage) headings.push_back(heading.second);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Name", "Extension", "Options", "Application", "Update"}));
    d.ExtensionEdit()->setText("  -exe ");
    d.NameEdit()->setText(" annual ");
    d.MatchCaseCheck()->setChecked(false);
    // Proves the callback ran; an ASSERT inside it would only leave the lambda.
    checked = true;
    d.OkButton()->click();
  });
  EXPECT_EQ(d.ShowModal(), kModalResultOK);
  ASSERT_TRUE(checked);
  EXPECT_EQ(d.FilterExtensionCurrent, "-exe");
  EXPECT_EQ(d.FilterNameStr, " annual ");  // not trimmed
  EXPECT_FALSE(d.FilterNameMatchCase);
  EXPECT_EQ(d.FilterFileType, "all");
  TFileExtensionFilterObj filter;
  // A leading minus turns the extension into a blacklist entry, upper-cased to "EXE".
  filter.SetCurrentExtensionsFromCSVString(d.FilterExtensionCurrent);
  EXPECT_EQ(filter.BlacklistedExtensions(), (TStrArray{"EXE"}));
}

TEST_F(FileFilterOptionsDialog, ExtensionAndFileTypeGrids) {
  TFileFilterOptionsDialog d;
  d.FilterExtensionGeneral = "txt; md ,html";
  d.FilterExtensionCurrent = "md";
  d.ShowFilterFileType = true;
  d.FilterFileType = "image,audio";
  d.StrImages = "Bilder, Grafiken";
  std::string allTicked, noneTicked;
  OnNextModal([&](QWidget* modal) {
    EXPECT_EQ(modal->minimumHeight(), 500);
    EXPECT_EQ(d.ExtensionEdit(), nullptr);
    TOptionsPanel* ext = d.ExtensionGrid();
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->Columns(), 4);
    EXPECT_EQ(Captions(ext), (TStrArray{"txt", "md", "html"}));
    // The current extension arrives pre-ticked in the grid.
    EXPECT_EQ(ext->GetCheckedStringValuesAsCSVString(","), "md");
    TOptionsPanel* types = d.FileTypeGrid();
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->Columns(), 3);
    // A caption may hold a comma; it is no list of captions.
    EXPECT_EQ(Captions(types), (TStrArray{"Audio Files", "Text Files", "Archives", "Videos", "Documents", "Executables",
                                          "Bilder, Grafiken", "Spreadsheets", "Source Codes", "Fonts", "Websites",
                                          "Playlists", "Others"}));
    TStrArray values;
    for (const TOptionsPanelOption& o : types->Options()) values.push_back(o.Value);
    EXPECT_EQ(values, (TStrArray{"audio", "text", "archive", "video", "document", "executable", "image", "spreadsheet",
                                 "sourcecode", "font", "website", "playlist", "other"}));
    EXPECT_EQ(types->GetCheckedStringValuesAsCSVString(","), "audio,image");
    ASSERT_NE(types->PopupMenu(), nullptr);
    // Ticking every extension reads back as "all"; unticking all reads back as "".
    SetAll(ext, true);
    allTicked = ext->GetCheckedStringValuesAsCSVString(",");
    SetAll(ext, false);
    noneTicked = ext->GetCheckedStringValuesAsCSVString(",");
    types->Options()[1].Control->setChecked(true);
    types->Options()[0].Control->setChecked(false);
    d.OkButton()->click();
  });
  EXPECT_EQ(d.ShowModal(), kModalResultOK);
  EXPECT_EQ(allTicked, "all");
  EXPECT_EQ(noneTicked, "");
  // Empty because the last state of the grid was the one with nothing ticked.
  EXPECT_EQ(d.FilterExtensionCurrent, "");
  EXPECT_EQ(d.FilterFileType, "text,image");
  // Unticking every extension and ticking all of them mean the same: every
  // general extension is allowed.
  for (const std::string& result : {allTicked, noneTicked}) {
    // Only the general list restricts, so TXT, MD and HTML pass and DOC, which is not in it,
    // fails.
    TFileExtensionFilterObj filter("", d.FilterExtensionGeneral, "");
    filter.SetCurrentExtensionsFromCSVString(result);
    EXPECT_TRUE(filter.CurrentExtensions().empty()) << result;
    for (const char* ext : {"TXT", "MD", "HTML"}) EXPECT_TRUE(filter.ExtensionAllowedU(ext, false)) << ext;
    EXPECT_FALSE(filter.ExtensionAllowedU("DOC", false));
  }
}

TEST_F(FileFilterOptionsDialog, FileTypesLeftAloneWhenNotShown) {
  TFileFilterOptionsDialog d;
  // Without the type grid, OK must leave this value exactly as the caller set it.
  d.FilterFileType = "text";
  OnNextModal([&](QWidget*) {
    EXPECT_EQ(d.FileTypeGrid(), nullptr);
    d.OkButton()->click();
  });
  EXPECT_EQ(d.ShowModal(), kModalResultOK);
  EXPECT_EQ(d.FilterFileType, "text");
}

TEST_F(FileFilterOptionsDialog, SettingsPageAndCancel) {
  TFileFilterOptionsDialog d;
  d.ApplyFilterForSingleFiles = true;
  d.UpdateFileListAfterFilterChange = anaOptNever;
  d.ShowOptionOnlyTextFiles = true;
  d.AddOnlyTextFiles = true;
  OnNextModal([&](QWidget* modal) {
    EXPECT_TRUE(d.OnlyTextCheck()->isVisibleTo(modal));
    EXPECT_TRUE(d.OnlyTextCheck()->isChecked());
    EXPECT_TRUE(d.SingleFilesRadio()->isChecked());
    EXPECT_FALSE(d.FolderSearchOnlyRadio()->isChecked());
    EXPECT_TRUE(d.NeverRadio()->isChecked());
    // The two groups are separate: a choice in one leaves the other.
    d.AlwaysRadio()->click();
    EXPECT_TRUE(d.SingleFilesRadio()->isChecked());
    EXPECT_FALSE(d.NeverRadio()->isChecked());
    d.FolderSearchOnlyRadio()->click();
    EXPECT_TRUE(d.AlwaysRadio()->isChecked());
    d.SubDirsCheck()->setChecked(false);
    d.HiddenCheck()->setChecked(true);
    d.OnlyTextCheck()->setChecked(false);
    d.RegexCheck()->setChecked(true);
    d.CancelButton()->click();
  });
  // Cancel returns 2, yet every control value below has still been copied back into the
  // properties.
  EXPECT_EQ(d.ShowModal(), kModalResultCancel);
  // Cancel, too, copies the controls into the properties; only the caller's
  // look at the result keeps them from being applied.
  EXPECT_FALSE(d.ApplyFilterForSingleFiles);
  EXPECT_EQ(d.UpdateFileListAfterFilterChange, anaOptAlways);
  EXPECT_FALSE(d.SearchSubDirs);
  EXPECT_TRUE(d.AddHiddenFiles);
  EXPECT_FALSE(d.AddOnlyTextFiles);
  EXPECT_TRUE(d.FilterNameIsRegEx);
}

TEST_F(FileFilterOptionsDialog, SecondShowUsesTheSameWindow) {
  TFileFilterOptionsDialog d;
  d.FilterNameStr = "first";
  // Closing the window ends the loop as Cancel; the window is kept for the next showing.
  OnNextModal([&](QWidget* modal) { modal->close(); });  // closing counts as Cancel
  EXPECT_EQ(d.ShowModal(), kModalResultCancel);
  QDialog* window = d.Window();
  ASSERT_NE(window, nullptr);
  d.FilterNameStr = "second";
  OnNextModal([&](QWidget* modal) {
    EXPECT_EQ(modal, window);
    EXPECT_EQ(FromQString(d.NameEdit()->text()), "first");
    d.OkButton()->click();
  });
  EXPECT_EQ(d.ShowModal(), kModalResultOK);
  EXPECT_EQ(d.FilterNameStr, "first");
}

// The texts a language-aware host gives the dialog, from the store's slots
// in the current language.
void FillFromStore(TFileFilterOptionsDialog& d) {
  // Each text is read from a numbered store slot in the store's current language; the type names
  // come from the same plural names the grid check uses.
  d.StrCaption = SprText(93);
  d.StrName = SprText(241);
  d.StrInterpretAsRegex = SprText(111);
  d.StrExtension = SprText(308);
  d.StrOptionen = SprText(26);
  d.StrIncludeHiddenFilesAndFolders = SprText(357);
  d.StrFormat = SprText(304);
  d.StrMatchCase = SprText(108);
  d.StrSearchSubDirs = SprText(282);
  d.StrOk = SprText(192);
  d.StrCancel = SprText(200);
  d.StrSettings = SprText(11);
  d.StrImages = FileTypeToStringPluralSpr(ftImage);
  d.StrAudioFiles = FileTypeToStringPluralSpr(ftAudio);
  d.StrTextFiles = FileTypeToStringPluralSpr(ftText);
  d.StrVideos = FileTypeToStringPluralSpr(ftVideo);
  d.StrDocuments = FileTypeToStringPluralSpr(ftDocument);
  d.StrArchives = FileTypeToStringPluralSpr(ftArchive);
  d.StrFonts = FileTypeToStringPluralSpr(ftFont);
  d.StrOthers = FileTypeToStringPluralSpr(ftOther);
  d.StrFileType = SprText(243);
  d.StrExecutables = FileTypeToStringPluralSpr(ftExecutable);
  d.StrSpreadsheets = FileTypeToStringPluralSpr(ftSpreadsheet);
  d.StrWebsites = FileTypeToStringPluralSpr(ftWebsite);
  d.StrSourceCodes = FileTypeToStringPluralSpr(ftSourceCode);
  d.StrPlaylists = FileTypeToStringPluralSpr(ftPlaylist);
}

// Lets pending layout requests run, as they do before a user sees a page.
void Settle() {
  // Several rounds, so that events posted while handling earlier ones also run before anything is
  // measured or captured.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Both pages of the window; check looks at the window first.
void Screenshots(TFileFilterOptionsDialog& d, const std::string& name,
                 const std::function<void(QWidget* modal)>& check = {}) {
  OnNextModal([&](QWidget* modal) {
    // The optional check sees the filter page before its screenshot is taken.
    if (check) check(modal);
    SaveScreenshot(modal, name + "_filter");
    // Switches to the second tab and lets it lay out before its screenshot.
    d.Pages()->setCurrentIndex(1);
    Settle();
    SaveScreenshot(modal, name + "_settings");
    d.OkButton()->click();
  });
  EXPECT_EQ(d.ShowModal(), kModalResultOK);
}

TEST_F(FileFilterOptionsDialog, Screenshots) {
  {
    TFileFilterOptionsDialog d;
    d.StrCaption = "Filter";
    d.StrApplyFilterOnlyForFolderSearch = "Apply Filter only when searching Folders";
    d.StrApplyFilterAlsoForSingleFiles = "Apply Filter also for single Files";
    d.FilterNameStr = "report";
    d.FilterExtensionGeneral = "txt,md,html,htm,rtf,doc,docx,odt,pdf";
    d.FilterExtensionCurrent = "txt,md";
    d.ShowFilterFileType = true;
    d.ShowOptionOnlyTextFiles = true;
    Screenshots(d, "filter_options_en");
  }
  {
    TFileFilterOptionsDialog d;
    d.StrCaption = "Filter";
    d.StrExtensionFilterDesc = "txt, doc";
    Screenshots(d, "filter_options_en_plain");
  }
  // From here on, FillFromStore yields German texts (language 1).
  RegisterTranslations();
  SetSprResGlobal(1);
  {
    TFileFilterOptionsDialog d;
    FillFromStore(d);
    d.ShowFilterFileType = true;
    d.FilterFileType = "image,audio,video";
    Screenshots(d, "filter_options_de");
  }
  {
    // At its smallest the window wraps its captions and scrolls.
    TFileFilterOptionsDialog d;
    FillFromStore(d);
    d.ShowFilterFileType = true;
    d.ShowOptionOnlyTextFiles = true;
    d.FilterExtensionGeneral = "txt,md,html,htm,rtf,doc";
    OnNextModal([&](QWidget* modal) {
      // At the 96 pixels per inch of the geometry test, the minimum with the type grid shown is
      // 250 × 500.
      modal->resize(modal->minimumSize());
      Settle();
      EXPECT_EQ(modal->size(), QSize(250, 500));
      SaveScreenshot(modal, "filter_options_de_smallest");
      d.OkButton()->click();
    });
    EXPECT_EQ(d.ShowModal(), kModalResultOK);
  }
  // Arabic, whose window must be mirrored.
  SetSprResGlobal(13);
  {
    TFileFilterOptionsDialog d;
    FillFromStore(d);
    d.BidiMode = Qt::RightToLeft;
    d.ShowFilterFileType = true;
    d.FilterExtensionGeneral = "txt,md,html";
    d.FilterExtensionCurrent = "txt";
    Screenshots(d, "filter_options_ar", [&](QWidget* modal) {
      EXPECT_EQ(modal->layoutDirection(), Qt::RightToLeft);
      // Mirrored: OK stands right of Cancel.
      EXPECT_GT(d.OkButton()->mapTo(modal, QPoint(0, 0)).x(), d.CancelButton()->mapTo(modal, QPoint(0, 0)).x());
    });
  }
}

// The window as the file list opens it in German and in Arabic: every
// heading and every file-type box in the interface's language, the five
// types the shared grid names in English among them.
TEST_F(FileFilterOptionsDialog, FileListOpensItInTheInterfacesLanguage) {
  RegisterTranslations();
  // English names that must not appear among the captions or the headings; "Web Pages" is listed
  // too, though the grid never uses it.
  const std::vector<std::string> english = {"File Type", "Executables",  "Spreadsheets", "Websites",
                                            "Web Pages", "Source Codes", "Playlists"};
  for (const auto& [language, name] :
       {std::pair{1u, "de"}, std::pair{4u, "es"}, std::pair{7u, "ru"}, std::pair{13u, "ar"}}) {
    SCOPED_TRACE(name);
    SetSprResGlobal(language);
    TFileListViewSpr view;
    PrepareForLanguage(view, language);
    bool shown = false;
    // The file list builds its own dialog; the typed OnNextModal hands that dialog to the
    // callback.
    OnNextModal<QDialog>([&](QDialog* modal) {
      shown = true;
      TOptionsPanel* types = CheckedTypeGrid(modal);
      ASSERT_NE(types, nullptr);
      TStrArray headings;
      for (QLabel* label : modal->findChildren<QLabel*>())
        if (label->font().bold()) headings.push_back(FromQString(label->text()));
      // The file-type heading from the store must be among the bold labels.
      EXPECT_NE(std::find(headings.begin(), headings.end(), SprText(243)), headings.end());
      TStrArray shownTexts = Captions(types);
      shownTexts.insert(shownTexts.end(), headings.begin(), headings.end());
      for (const std::string& text : shownTexts)
        EXPECT_EQ(std::find(english.begin(), english.end(), text), english.end()) << text;
      Settle();
      // The window is as wide as the longest captions need: the grid is seen
      // whole, without the sideways scroll bar.
      auto* pages = modal->findChild<QTabWidget*>();
      ASSERT_NE(pages, nullptr);
      // The first tab is a scroll area; a viewport at least as wide as its content's minimum hint
      // means no sideways scroll bar.
      auto* page = qobject_cast<QScrollArea*>(pages->widget(0));
      ASSERT_NE(page, nullptr);
      EXPECT_GE(page->viewport()->width(), page->widget()->minimumSizeHint().width());
      SaveScreenshot(modal, std::string("filter_options_file_list_") + name);
      // Rejecting ends the modal loop so ShowFileFilterOptionsDialog returns.
      modal->reject();
    });
    view.ShowFileFilterOptionsDialog();
    // Fails if the opener never showed a modal window, which the callback's own ASSERTs could not
    // detect.
    EXPECT_TRUE(shown);
  }
}

// The folder chooser of the file search names the file types as the filter
// window does, in the interface's language: the source-code box among "…
// files" reads as one of them, not as "source codes" or in English.
TEST_F(FileFilterOptionsDialog, FolderChooserNamesTheFileTypesInTheInterfacesLanguage) {
  RegisterTranslations();
  // English (0) is included here, so the chooser is also checked for English type names.
  const std::pair<uint32_t, const char*> languages[] = {{0, "en"}, {1, "de"}, {4, "es"}, {7, "ru"}, {13, "ar"}};
  for (const auto& [language, name] : languages) {
    SCOPED_TRACE(name);
    SetSprResGlobal(language);
    TFileListViewSpr view;
    PrepareForLanguage(view, language);
    bool shown = false;
    OnNextModal<QDialog>([&](QDialog* modal) {
      shown = true;
      EXPECT_EQ(modal->layoutDirection(), language == 13 ? Qt::RightToLeft : Qt::LeftToRight);
      TOptionsPanel* types = CheckedTypeGrid(modal);
      ASSERT_NE(types, nullptr);
      // The side panel with the filters, as its button opens it.
      QPushButton* filters = nullptr;
      for (QPushButton* button : modal->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().endsWith(QStringLiteral("..."))) filters = button;
      ASSERT_NE(filters, nullptr);
      // Opening the side panel is what makes the type grid visible and widens the window.
      filters->click();
      Settle();
      EXPECT_TRUE(types->isVisible());
      // Long names widen the window rather than squeeze the folder tree, and
      // the grid is seen whole.
      auto* tree = modal->findChild<TDirTreeView*>();
      ASSERT_NE(tree, nullptr);
      // The tree keeps at least 200 pixels however long the type names in the side panel are.
      EXPECT_GE(tree->width(), 200);
      const QRect grid(types->mapTo(modal, QPoint(0, 0)), types->size());
      // The grid's whole rectangle, mapped into window coordinates, must lie inside the window.
      EXPECT_TRUE(modal->rect().contains(grid));
      EXPECT_GE(types->width(), types->minimumSizeHint().width());
      SaveScreenshot(modal, std::string("directory_chooser_file_list_") + name);
      modal->reject();
    });
    view.ExecuteFileFinderDialog();
    EXPECT_TRUE(shown);
  }
}

}  // namespace
