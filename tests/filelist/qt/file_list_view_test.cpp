// The file list view as a window: rows from the store, selection, check
// marks and drag through the row filter, automatic widths, the columns
// dialog, the localised view and screenshots for review.
#include "filelist/qt/file_list_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QThread>

#include "controls/control_helpers.h"
#include "controls/dialogs.h"
#include "controls/layout_direction.h"
#include "controls/list_view.h"
#include "filelist/core/file_list_test_items.h"
#include "filelist/qt/file_list_columns_dialog.h"
#include "filelist/qt/file_list_view_model.h"
#include "filelist_qt_test_app.h"
#include "foundation/qt/qt_strings.h"
#include "test_support.h"
#include "text/text_store.h"
#include "text/translations.h"

namespace {

// The whole caption (the shown one is elided to the section's width).
std::string HeaderText(const TFileListView& view, int section) {
  return FromQString(view.model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString());
}

std::string CellText(const TFileListView& view, int row, int column) {
  return FromQString(view.model()->index(row, column).data().toString());
}

class FileListViewWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(700, 400);
    view.Locale.Number = NumberFormat{".", ","};
    for (const char* name : {"a.txt", "b.doc", "c.txt", "d.doc", "e.txt", "f.doc", "g.txt"}) {
      view.AppendItem(MakeFileItem(std::string("/files/") + name, 2048));
    }
    view.RefreshItemCount();
  }
  void TearDown() override { SetSprResGlobal(0); }

  // Returns the centre of the row's first cell in viewport coordinates, which is the widget
  // DragDropProc is given in these tests as the place of the drop.
  QPoint RowPoint(int row) const { return view.visualRect(view.model()->index(row, 0)).center(); }

  // The application exists before the first widget.
  QApplication& app = FileListQtTestApp();
  TFileListView view;
};

TEST_F(FileListViewWidget, RowsComeFromTheStore) {
  // The default column set has four columns: Name is section 0, Size is section 2, and section 3
  // starts 300 pixels wide. Section 3 is the one whose caption later proves to be Path.
  ASSERT_EQ(view.model()->columnCount(), 4);
  EXPECT_EQ(HeaderText(view, 0), "Name");
  EXPECT_EQ(HeaderText(view, 2), "Size");
  EXPECT_EQ(view.header()->sectionSize(3), 300);
  EXPECT_EQ(view.model()->rowCount(), 7);
  EXPECT_EQ(CellText(view, 2, 0), "c.txt");
  // A size of 2048 bytes is 2048 / 1024 = 2 kilobytes. It shows with three decimals and the "."
  // separator that SetUp puts into Locale.Number.
  EXPECT_EQ(CellText(view, 2, 2), "2.000 KB");
  // Only the AlignRight bit is compared, so a vertical flag in the same alignment value does not
  // fail the check.
  EXPECT_EQ(view.model()->index(2, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
            Qt::AlignRight);
  // With no SetCheckboxes call, CheckStateRole gives an invalid variant, so the rows carry no
  // check box at all.
  EXPECT_FALSE(view.model()->index(0, 0).data(Qt::CheckStateRole).isValid());
  // A caption wider than its column ends in an ellipsis, its first letters
  // kept; one pixel more and it is whole. The widths come from the header's
  // own font and style, and its minimum section size is lowered where the
  // font would otherwise let the caption fit in the narrowest section.
  EXPECT_EQ(view.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
  QHeaderView* header = view.header();
  // The width at which the header can draw "Path" whole. It is measured with the header's own font
  // and style, so the test holds on any platform font.
  const int whole = CHHeaderSectionWidth(header, "Path");
  ASSERT_GT(whole, 1);
  // The minimum is only ever lowered. Otherwise resizeSection could clamp whole - 1 back up, and
  // the ASSERT below would stop the test.
  header->setMinimumSectionSize(std::min(header->minimumSectionSize(), whole - 1));
  header->resizeSection(3, whole - 1);
  ASSERT_EQ(header->sectionSize(3), whole - 1);
  const QString shown = view.model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString();
  // One pixel short, the caption is either fully dropped or ends in U+2026, the horizontal
  // ellipsis.
  EXPECT_TRUE(shown.isEmpty() || shown.endsWith(QChar(0x2026))) << FromQString(shown);
  EXPECT_NE(shown, "Path");
  header->resizeSection(3, whole);
  EXPECT_EQ(view.model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Path");
  // SetColumns replaces the whole set. The numbering column counts from 1, so row 6 shows "7", and
  // Ext shows g.txt's extension as "TXT".
  view.SetColumns(flvColNumbering, flvColExt);
  EXPECT_EQ(view.model()->columnCount(), 2);
  EXPECT_EQ(CellText(view, 6, 0), "7");
  EXPECT_EQ(CellText(view, 6, 1), "TXT");
}

// A web page whose title is a line of megabytes: the cell shows its first
// bytes, the view keeps the whole title, and the row lays out at once.
TEST(FileListViewCells, ACellOfMegabytesShowsABoundedPrefix) {
  FileListQtTestApp();
  testsupport::TempDir dir;
  std::string title;
  while (title.size() < (size_t{2} << 20)) title += "lorem ipsum dolor ";
  const std::string path = dir.file("long.html");
  testsupport::WriteFileBytes(path, "<html><head><title>" + title + "</title></head><body>x</body></html>");
  TFileListView view;
  // The progress dialog stays off, so the file search opens no window the test would have to
  // answer.
  view.ShowFileSearchProgressDialog = false;
  view.SetColumns(TFileListViewColumnTypeArr{flvColName, flvColDocumentTitle});
  // Called after SetColumns, so the document title column just chosen is among the visible columns
  // that decide which properties are read out.
  view.RefreshReadOutPropertiesBasedOnColumnsCurrentlyVisible();
  view.AddFilesFromStringList({path}, true);
  QElapsedTimer waited;
  waited.start();
  // Events are pumped in 10 ms slices with a 1 ms sleep until reading is done or sixty seconds
  // pass. The ASSERT below then fails the test rather than letting it hang.
  while (!view.GetReadingOutDone() && waited.elapsed() < 60000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  ASSERT_TRUE(view.GetReadingOutDone());
  ASSERT_EQ(view.model()->rowCount(), 1);
  // The full text kept by the view may be one byte shorter than the written title, whose last
  // character is a space.
  EXPECT_GE(view.GetCellDisplayText(0, 1).size(), title.size() - 1);
  const std::string shown = CellText(view, 0, 1);
  // The shown text never exceeds kCellDisplayMaxBytes. It may stop up to three bytes short of that
  // bound.
  EXPECT_GE(shown.size(), kCellDisplayMaxBytes - 3);
  EXPECT_LE(shown.size(), kCellDisplayMaxBytes);
  // The shown text must be an exact prefix of the full text, not a rewritten or ellipsised form of
  // it.
  EXPECT_EQ(shown, view.GetCellDisplayText(0, 1).substr(0, shown.size()));
  view.resize(600, 300);
  view.show();
  // A positive row height shows the megabyte row was measured. The grab below forces a full paint
  // of it, and its image is thrown away.
  EXPECT_GT(view.sizeHintForRow(0), 0);
  (void)view.grab();
}

TEST_F(FileListViewWidget, TheFilterMapsRowsForSelectionCheckMarksAndDrag) {
  view.SetMultiSelect(true);
  view.SetCheckboxes(true);
  // Keeping paths that contain ".txt" leaves a, c, e and g. Rows 0 to 3 then stand for entries 0,
  // 2, 4 and 6.
  view.AddFilter({flvColPath, ".txt", kFlvFilterContains, false, kFlvFilterKindText});
  view.SetFilterOn(true);
  FlushEvents();
  ASSERT_EQ(view.model()->rowCount(), 4);
  EXPECT_EQ(CellText(view, 1, 0), "c.txt");
  // Selecting a row reports its entry.
  std::vector<std::pair<int32_t, std::string>> selected;
  // Only selections, not deselections, are recorded, each with the entry's index in the store and
  // its full path.
  view.OnSelectFileListItem = [&](TFileListView*, TFileListViewListItem, bool on, int32_t index, int32_t,
                                  const std::string& fileName) {
    if (on) selected.emplace_back(index, fileName);
  };
  // Row 1 of the filtered view is entry 2 (c.txt). The callback, LastSelectedIndex and
  // GetSelectedItemIndexes all answer with 2, not 1.
  view.selectionModel()->select(view.model()->index(1, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], std::make_pair(2, std::string("/files/c.txt")));
  EXPECT_EQ(view.LastSelectedIndex(), 2);
  EXPECT_EQ(view.GetSelectedItemIndexes(), (TIntArray{2}));
  // Ticking the box of row 2 marks entry 4 (e.txt), nothing else.
  view.model()->setData(view.model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
  // Every entry is checked: only entry 4 carries the mark, so no row index leaked through
  // unmapped.
  for (int32_t i = 0; i < view.GetFileCount(); ++i) EXPECT_EQ(view.Items().Checked(i), i == 4) << i;
  EXPECT_EQ(view.model()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  // Dragging rows 1 and 2 (c, e) onto row 0 (a) moves those entries.
  view.SetSelectedRows({1, 2});
  view.DragDropProc(view.viewport(), RowPoint(0));
  EXPECT_EQ(ItemNames(view), (TStrArray{"c.txt", "e.txt", "a.txt", "b.doc", "d.doc", "f.doc", "g.txt"}));
  EXPECT_EQ(CellText(view, 0, 0), "c.txt");
  EXPECT_EQ(CellText(view, 2, 0), "a.txt");
  // e.txt is now entry 1 and still checked, so the check mark moved with its entry.
  EXPECT_TRUE(view.Items().Checked(1));
  // Below the last row: to the end of all entries, never past it.
  view.SetSelectedRows({0});
  // Two pixels above the bottom of the 400-pixel viewport lies below the four filtered rows. Row 0
  // (c.txt) therefore goes behind entry 6, the last of all seven.
  view.DragDropProc(view.viewport(), QPoint(5, view.viewport()->height() - 2));
  EXPECT_EQ(ItemNames(view), (TStrArray{"e.txt", "a.txt", "b.doc", "d.doc", "f.doc", "g.txt", "c.txt"}));
  EXPECT_EQ(view.model()->rowCount(), 4);
  EXPECT_EQ(CellText(view, 3, 0), "c.txt");
}

TEST_F(FileListViewWidget, DragIsTakenOnlyFromTheViewItself) {
  QWidget other;
  // DragOverProc accepts a drag only when its source is this view's own viewport. Another widget
  // and a null source are refused.
  EXPECT_TRUE(view.DragOverProc(view.viewport()));
  EXPECT_FALSE(view.DragOverProc(&other));
  EXPECT_FALSE(view.DragOverProc(nullptr));
  int rearranged = 0;
  view.OnRearrangingDone = [&](TFileListView*) { ++rearranged; };
  view.SetSelectedRows({3});
  // A drop from another widget leaves the entries alone and does not call OnRearrangingDone.
  view.DragDropProc(&other, RowPoint(0));
  EXPECT_EQ(rearranged, 0);
  // With no filter, row 3 is d.doc. Dropped on row 0, it moves to the front, and the callback runs
  // exactly once.
  view.DragDropProc(view.viewport(), RowPoint(0));
  EXPECT_EQ(rearranged, 1);
  EXPECT_EQ(ItemNames(view).front(), "d.doc");
  // Turning rearranging off makes DragOverProc refuse even the view's own viewport and switches
  // off Qt's drag on the view.
  view.SetAllowItemRearranging(false);
  EXPECT_FALSE(view.DragOverProc(view.viewport()));
  EXPECT_FALSE(view.dragEnabled());
}

TEST_F(FileListViewWidget, WidthsFollowTheControlAndTheUser) {
  view.SetColumns(flvColName, flvColSize);
  view.show();
  view.resize(525, 300);
  FlushEvents();
  // At width 525 the two sections take 300 and 200, 500 in all, which is 25 under the width and
  // split 3 : 2. At 275 the same rule gives 250, and Name's three fifths is 150.
  view.SetColumnAutoSize(true);
  EXPECT_EQ(view.header()->sectionSize(0), 300);
  EXPECT_EQ(view.header()->sectionSize(1), 200);
  view.resize(275, 300);
  FlushEvents();
  EXPECT_EQ(view.header()->sectionSize(0), 150);
  // With automatic widths off, the width the test sets on the header next stands as the user's.
  view.SetColumnAutoSize(false);
  // A width the user dragged reaches the definition.
  view.header()->resizeSection(1, 133);
  // Copies the header's section widths into ColumnInfos. Size's entry is then found through
  // GetColumnInfoIndex and read back as WidthCurrent 133.
  view.RefreshColumnWidthCurrentFromGUI();
  EXPECT_EQ(view.ColumnInfos[static_cast<size_t>(view.GetColumnInfoIndex(flvColSize, 0, false))].WidthCurrent, 133);
}

// A text drawn by the text engine, on white, for comparison.
QImage EngineImage(const QFont& font, const QString& text, QSize size) {
  // Same size, format, white fill, black pen and origin (3, 2) as CachedImage, so the two images
  // can be compared pixel for pixel with ==.
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  layout.draw(&painter, QPointF(3, 2));
  return image;
}

// Draws the prepared run at the same (3, 2) origin EngineImage uses, so any difference in glyph
// placement shows as differing pixels.
QImage CachedImage(TPlainGlyphRun& run, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  run.Draw(&painter, 3, 2);
  return image;
}

TEST(FileListViewCells, CachedGlyphsDrawAsTheTextEngine) {
  FileListQtTestApp();
  const QFont font = QApplication::font();
  // Four pixels over the font's height leave room for the 2-pixel top offset of both drawings.
  const QSize size(420, QFontMetrics(font).height() + 4);
  TPlainGlyphRun run;
  struct TCase {
    const char16_t* Text;
    bool Cached;  // false: left to the text engine whatever the font
  };
  // Right-to-left Arabic, a combining acute accent, a tab and a soft hyphen must be refused
  // whatever the font. The empty text counts as cached.
  const TCase cases[] = {
      {u"Artist One - Morning.mp3", true},
      {u"1,003.275 KB  17.05.2024 00:00", true},
      {u"AVATAR To Wa Ye LT \"A\" r. y.", true},
      {u"Ärger über Öl, Łódź, Ǆ.txt", true},
      {u"office affluent fjord", true},
      {u"مرحبا.txt", false},
      {u"e\u0301te.txt", false},
      {u"tab\there", false},
      {u"soft\u00ADhyphen", false},
      {u"", true},
  };
  for (const TCase& c : cases) {
    const QString text = QString::fromUtf16(c.Text);
    // Prepare reports whether the run took the text. When it returns false, the text is left to
    // the text engine.
    const bool cached = run.Prepare(font, text);
    if (!c.Cached) {
      EXPECT_FALSE(cached) << FromQString(text);
      continue;
    }
    // Ligatures go to the text engine, so only texts without them must be cached.
    if (!text.contains(u"f")) {
      EXPECT_TRUE(cached) << FromQString(text);
    }
    if (!cached) continue;
    // The cached width must match QFontMetricsF's advance within a hundredth of a pixel, so column
    // widths and elision computed either way agree.
    EXPECT_NEAR(run.Width(), QFontMetricsF(font).horizontalAdvance(text), 0.01) << FromQString(text);
    EXPECT_TRUE(CachedImage(run, size) == EngineImage(font, text, size)) << FromQString(text);
  }
  // Too wide: cut on the right as the text engine cuts it.
  const QString wide = QStringLiteral("/home/user/Music/folder17/Artist - A Very Long Title.mp3");
  // The widths include a fractional 80.5 and the neighbours 151 and 150, so a cut that is off by
  // one pixel or rounds the room shows up.
  for (qreal room : {300.0, 151.0, 150.0, 80.5, 30.0}) {
    const QString elided = QFontMetricsF(font).elidedText(wide, Qt::ElideRight, room);
    ASSERT_TRUE(run.PrepareElided(font, wide, room)) << room;
    EXPECT_LE(run.Width(), room);
    EXPECT_TRUE(CachedImage(run, size) == EngineImage(font, elided, size)) << room << " " << FromQString(elided);
  }
  // Another font: the cache follows it.
  QFont bold = font;
  bold.setBold(true);
  // The same run object is prepared again with a bold font, and its pixels must match bold engine
  // output, not the earlier font's.
  ASSERT_TRUE(run.Prepare(bold, QStringLiteral("Size 1234")));
  EXPECT_TRUE(CachedImage(run, size) == EngineImage(bold, QStringLiteral("Size 1234"), size));
  QFont underlined = font;
  underlined.setUnderline(true);
  // An underlined font is refused, leaving underlined text to the engine.
  EXPECT_FALSE(run.Prepare(underlined, QStringLiteral("Size")));
}

// Name, Size, Date and Path customizable, in that default order; Date hidden.
void MakeCustomizable(TFileListView& view) {
  // Order counts up from 0 in the loop's order: Name 0, Size 1, Date 2, Path 3. These initial
  // values are what the dialog's Reset returns to.
  int32_t order = 0;
  for (TFileListViewColumnType type : {flvColName, flvColSize, flvColDate, flvColPath}) {
    // A reference into ColumnInfos, so the flags are changed on the view's own definitions.
    TFileListViewColumnInfo& d = view.ColumnInfos[static_cast<size_t>(view.GetColumnInfoIndex(type, 0, false))];
    d.Customizable = true;
    d.OrderInitial = order;
    d.OrderCurrent = order++;
    d.VisibleInitial = type != flvColDate;
  }
}

// Collects the text of one cell of every row of the dialog's list, in row order.
TStrArray ListTexts(TVirtualListView* list, size_t cell) {
  TStrArray texts;
  for (size_t i = 0; i < list->VirtualItems.size(); ++i) texts.emplace_back(list->VirtualItems.Str(i, cell));
  return texts;
}

TEST_F(FileListViewWidget, ColumnsDialogAppliesOnlyOnOK) {
  // Language 0 is set before SetLanguage, so the captions and the "Reset" button text compared
  // below are the English ones.
  SetSprResGlobal(0);
  TFileListViewSpr spr;
  spr.SetLanguage();
  spr.resize(800, 300);
  MakeCustomizable(spr);
  spr.header()->resizeSection(3, 222);  // Path, dragged by the user
  // Cancel: nothing changes but the shown columns' flags.
  OnNextModal<QDialog>([](QDialog* modal) { modal->reject(); });
  spr.ExecuteColumnsDialog();
  // After Cancel the visible columns are still the ones before, and Path's dragged width of 222 is
  // untouched.
  EXPECT_EQ(spr.ColumnsVisible(), (TIntArray{0, 2, 1, 5}));
  EXPECT_EQ(spr.header()->sectionSize(3), 222);
  // The dialog lists the columns in their order with their categories; the
  // user hides Name, shows Date and drags Path to the top.
  OnNextModal<QDialog>([&](QDialog* dialog) {
    TVirtualListView* list = dialog->findChild<TVirtualListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(FromQString(dialog->windowTitle()), "Columns");
    EXPECT_EQ(ListTexts(list, 0), (TStrArray{"Name", "Size", "Date", "Path"}));
    // The second cell is each column's category, and Name and Path share "File Name".
    EXPECT_EQ(ListTexts(list, 1), (TStrArray{"File Name", "File Property", "File Date", "File Name"}));
    SaveScreenshot(dialog, "columns_dialog");
    list->ItemCheckedProc(0, false);
    list->ItemCheckedProc(2, true);
    list->SetSelectedRows({3});
    list->DropSelectedOnRow(0);
    dialog->accept();
  });
  spr.ExecuteColumnsDialog();
  const int32_t name = spr.GetColumnInfoIndex(flvColName, 0, false);
  const int32_t size = spr.GetColumnInfoIndex(flvColSize, 0, false);
  const int32_t date = spr.GetColumnInfoIndex(flvColDate, 0, false);
  const int32_t path = spr.GetColumnInfoIndex(flvColPath, 0, false);
  // The customizable order follows the dialog's rows after the move. The visible list is the same
  // order without the hidden Name.
  EXPECT_EQ(spr.ColumnsCustomizable(), (TIntArray{path, name, size, date}));
  EXPECT_EQ(spr.ColumnsVisible(), (TIntArray{path, size, date}));
  EXPECT_EQ(HeaderText(spr, 0), "Path");
  // The width the user gave Path stays.
  EXPECT_EQ(spr.header()->sectionSize(0), 222);
  // Reset refills the dialog with the defaults but applies nothing until OK.
  OnNextModal<QDialog>([&](QDialog* dialog) {
    TVirtualListView* list = dialog->findChild<TVirtualListView*>();
    QPushButton* reset = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
      // The button is found by its English text, which the language set at the test's start
      // guarantees.
      if (b->text() == "Reset") reset = b;
    }
    ASSERT_NE(reset, nullptr);
    reset->click();
    EXPECT_EQ(ListTexts(list, 0), (TStrArray{"Name", "Size", "Date", "Path"}));
    // Reset puts back the initial order and unchecks Date, whose VisibleInitial is false. The
    // reject below must leave the applied columns as they were after OK.
    EXPECT_FALSE(list->VirtualItems.Checked(2));
    dialog->reject();
  });
  spr.ExecuteColumnsDialog();
  EXPECT_EQ(spr.ColumnsVisible(), (TIntArray{path, size, date}));
}

TEST_F(FileListViewWidget, LocalisedCaptionsInTwoLanguages) {
  // The translations are registered before any language switch, so SprText resolves in languages 1
  // and 6.
  RegisterTranslations();
  TFileListViewSpr spr;
  spr.SetColumns(flvColName, flvColSize, flvColAudioSampleRate, flvColTextBOM);
  // Each expected caption comes from SprText under the same global language, so the test holds for
  // whatever wording a language has.
  for (uint32_t language : {1u, 6u}) {
    SetSprResGlobal(language);
    spr.SetLanguage();
    EXPECT_EQ(HeaderText(spr, 0), SprText(241)) << language;
    EXPECT_EQ(HeaderText(spr, 1), SprText(246)) << language;
    EXPECT_EQ(HeaderText(spr, 2), SprText(740)) << language;
    EXPECT_EQ(HeaderText(spr, 3), "BOM") << language;
    // The BOM column's long name joins two resource texts with a space, while its caption stays
    // "BOM" in every language.
    EXPECT_EQ(spr.ColumnTypeToStr(flvColTextBOM), SprText(577) + " " + SprText(335)) << language;
    EXPECT_EQ(spr.StrRes.StrColumns, SprText(589)) << language;
  }
  // The loop ended in language 6, where the Size caption is not the English word.
  EXPECT_NE(HeaderText(spr, 1), "Size");
  // Language 1 and language 6 give different captions for the sample-rate column, so switching
  // really changes the text.
  SetSprResGlobal(1);
  spr.SetLanguage();
  const std::string german = HeaderText(spr, 2);
  SetSprResGlobal(6);
  spr.SetLanguage();
  EXPECT_NE(HeaderText(spr, 2), german);
}

// With automatic widths and short rows, every caption shows whole: in English
// and in German, whose captions are longer, the sections are wide enough for
// the caption and the header's margins, and the view still fits its window.
TEST_F(FileListViewWidget, AutomaticWidthsKeepCaptionsWhole) {
  RegisterTranslations();
  TFileListViewSpr spr;
  // Five columns over two short rows, so the captions rather than the cells decide how wide the
  // sections must be.
  spr.SetColumns(flvColName, flvColNumbering, flvColAudioSampleRate, flvColFolderCountDirect, flvColSize);
  for (const char* name : {"a.mp3", "b.wav"}) spr.AppendItem(MakeFileItem(std::string("/f/") + name, 10));
  spr.RefreshItemCount();
  spr.resize(480, 200);
  spr.show();
  const QHeaderView* header = spr.header();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (uint32_t language : {0u, 1u}) {
    SetSprResGlobal(language);
    spr.SetLanguage();
    spr.SetColumnAutoSize(true);
    FlushEvents();
    int total = 0;
    for (int section = 0; section < header->count(); ++section) {
      const QString caption = ToQString(HeaderText(spr, section));
      // A section needs the larger of the header's own measure and the caption's advance plus the
      // style's header margin on both sides.
      const int needed = std::max(CHHeaderSectionWidth(header, FromQString(caption)),
                                  QFontMetrics(header->font()).horizontalAdvance(caption) + 2 * margin);
      EXPECT_GE(header->sectionSize(section), needed) << language << " " << FromQString(caption);
      // DisplayRole equals the full caption, so no section elides its text.
      EXPECT_EQ(FromQString(spr.model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString()),
                FromQString(caption))
          << language;
      total += header->sectionSize(section);
    }
    // The sections together leave at least 25 pixels of the 480-pixel width, the same gap seen in
    // WidthsFollowTheControlAndTheUser.
    EXPECT_LE(total, spr.width() - 25) << language;
    SaveScreenshot(&spr, language == 0 ? "auto_widths_captions_en" : "auto_widths_captions_de");
  }
}

// Thirty files of every kind with their information, and a column of each kind.
void FillThirtyFiles(TFileListView& view) {
  const char* names[] = {"Artist One - Morning.mp3",
                         "Band - Long Road.flac",
                         "Choir - Evening.ogg",
                         "holiday.jpg",
                         "scan 0042.png",
                         "diagram.svg",
                         "trailer.mkv",
                         "lecture.mp4",
                         "clip.avi",
                         "report 2024.pdf",
                         "letter.odt",
                         "notes.txt",
                         "readme.md",
                         "script.py",
                         "table.csv",
                         "archive.zip",
                         "backup.tar",
                         "font.ttf",
                         "tool.sh",
                         "page.html",
                         "data.json",
                         "song.wav",
                         "photo.jpeg",
                         "movie.webm",
                         "manual.docx",
                         "sheet.xlsx",
                         "playlist.m3u",
                         "unknown.xyz",
                         "Projects",
                         "Music"};
  // TryEncodeDate sets day, and item n is dated n × 0.37 days later. For example, n = 10 is 3.7
  // days after it.
  TDateTime day = 0;
  TryEncodeDate(2024, 5, 17, day);
  int n = 0;
  for (const char* name : names) {
    // Sizes grow by 73311 per item: n = 29 (Music) gets 1000 + 29 × 73311 = 2,127,019 bytes, the
    // largest of the thirty.
    TFileListViewItem item =
        MakeFileItem(std::string("/home/user/Documents/") + name, 1000 + n * 73311, day + n * 0.37);
    // The last two names become folders with extension DIR, file type 0 and a FolderInfos entry
    // whose index Append returns.
    if (std::string(name) == "Projects" || std::string(name) == "Music") {
      item.IsFolder = true;
      item.Ext = "DIR";
      item.FileType = 0;
      item.FolderInfoIndex = static_cast<int32_t>(view.FolderInfos.Append({12 + n, 3, 2, 1, 2, 40960}));
    }
    if (item.FileType == ftAudio) {
      TFileListViewAudioInfo a;
      a.Read = true;
      // The artist is the part before " - ". For a name with no " - ", find gives npos and substr
      // keeps the whole name.
      a.Artist = std::string(name).substr(0, std::string(name).find(" - "));
      a.Title = "Title " + std::to_string(n);
      a.Album = "Album";
      a.Track = std::to_string(n % 12 + 1);
      a.Year = "2019";
      a.Genre = "Folk";
      a.Duration = 180 + n * 17;
      a.SampleRate = 44100;
      a.BitRate = 256;
      a.Channels = aicStereo;
      // Put with -1 returns the new entry's index, which the item keeps to reach its audio
      // information.
      item.AudioInfoIndex = view.AudioInfos.Put(-1, a);
    }
    if (item.FileType == ftImage) {
      TFileListViewImageInfo m;
      m.Read = true;
      m.Width = 1600 + n;
      m.Height = 1200;
      m.ColorDepth = 24;
      m.ColorSpace = "RGB";
      m.ImageCount = 1;
      m.ResolutionHoriz = m.ResolutionVert = 72;
      m.ResolutionUnit = resolutionUnitInch;
      item.ImageInfoIndex = view.ImageInfos.Put(-1, m);
    }
    if (item.FileType == ftVideo) {
      TFileListViewVideoInfo v;
      v.Width = 1920;
      v.Height = 1080;
      v.Duration = 95.5 + n;
      v.FPS = 25;
      v.Bitrate = 4500;
      item.VideoInfoIndex = view.VideoInfos.Put(-1, v);
    }
    if (item.FileType == ftDocument) {
      TFileListViewDocumentInfo d;
      d.Author = "M. Writer";
      d.Title = "Document " + std::to_string(n);
      d.PageCount = 3 + n;
      item.DocumentInfoIndex = view.DocumentInfos.Put(-1, d);
    }
    if (!item.IsFolder) {
      TFileListViewTextInfo t;
      // Every third file gets 65001 and the others 0. Line breaks alternate between 10 and 1310 by
      // parity.
      t.Encoding = n % 3 == 0 ? 65001 : 0;
      t.LineBreak = n % 2 == 0 ? 10 : 1310;
      t.Lines = 10 + n;
      t.Chars = 400 + n * 9;
      t.Words = 60 + n;
      t.FirstChars = "First words of " + std::string(name);
      // Files with n % 4 == 3 (3, 7, 11, …) get no text information, so their text columns stay
      // empty.
      if (n % 4 != 3) item.TextInfoIndex = view.TextInfos.Put(-1, t);
    }
    TFileListViewAttributeInfo attributes;
    // Hidden for n = 0, 7, 14, 21 and 28. Read-only for every fifth n, counting from 0.
    attributes.Hidden = n % 7 == 0;
    attributes.ReadOnly = n % 5 == 0;
    attributes.DateModified = day + n * 0.37;
    item.AttributeInfoIndex = view.AttributeInfos.Put(-1, attributes);
    TFileListViewCheckSumInfo sums;
    sums[0] = "9E107D9D372BB6826BD81D3542A419D" + std::to_string(n % 10);
    item.CheckSumInfoIndex = view.CheckSumInfos.Put(-1, sums);
    // Status cycles through 0 to 3, and every third entry starts checked.
    item.Status = n % 4;
    item.CustomStrValues = {"tag " + std::to_string(n)};
    item.CustomIntValues = {n * 61};
    item.Checked = n % 3 == 0;
    view.AppendItem(item);
    ++n;
  }
  view.RefreshItemCount();
}

TEST(FileListViewScreenshots, ThirtyFilesWithEveryKindOfColumn) {
  FileListQtTestApp();
  SetSprResGlobal(0);
  TFileListViewSpr view;
  view.SetLanguage();
  // The same number format as the fixture, and dates written day first with hours and minutes.
  view.Locale.Number = NumberFormat{".", ","};
  view.DateFormat = "dd.mm.yyyy hh:nn";
  view.SetCheckboxes(true);
  view.SetCustomColumnCounts(1, 1);
  view.SetColumnInfo(flvColCustomStr, 0, "Tag", 70, 0, taLeftJustify, flvEditText, flvFormatDefault, {}, false, false);
  view.SetColumnInfo(flvColCustomInt, 0, "Seconds", 70, 0, taRightJustify, flvEditNone, flvFormatSecToMSorHMS, {},
                     false, false);
  view.SetColumnInfo(flvColCustomDynamicContent, 0, "Host", 60, 0, taLeftJustify, flvEditNone, flvFormatDefault, {},
                     false, false);
  // The dynamic column shows "#" and three times the entry's index, so entry 5 shows "#15".
  view.OnFetchDynamicColumnContent = [](TFileListView*, int32_t index, int32_t, const std::string&, int32_t&,
                                        std::string& content) { content = "#" + std::to_string(index * 3); };
  FillThirtyFiles(view);
  TFileListViewColumnTypeArr columns = {flvColName,
                                        flvColNumbering,
                                        flvColSize,
                                        flvColDate,
                                        flvColType,
                                        flvColExt,
                                        flvColFolder,
                                        flvColFileCountAll,
                                        flvColTextEncoding,
                                        flvColTextLineBreakType,
                                        flvColTextLineCount,
                                        flvColTextFirstChars,
                                        flvColImageWidth,
                                        flvColImageColorDepth,
                                        flvColAudioArtist,
                                        flvColAudioTitle,
                                        flvColAudioDuration,
                                        flvColAudioSampleRate,
                                        flvColVideoWidth,
                                        flvColVideoFPS,
                                        flvColDocumentAuthor,
                                        flvColDocumentPageCount,
                                        flvColAttributeHidden,
                                        flvColDateModified,
                                        flvColCheckSumMD5,
                                        flvColCombinedDuration,
                                        flvColStatus};
  TFileListViewColumnVisInfoArray list;
  // Twenty-seven built-in columns here plus the three custom ones below make the 30 columns
  // checked later.
  for (TFileListViewColumnType type : columns) list.push_back({view.GetColumnInfoIndex(type, 0, true), true});
  for (TFileListViewColumnType type : {flvColCustomStr, flvColCustomInt, flvColCustomDynamicContent}) {
    list.push_back({view.GetColumnInfoIndex(type, 0, false), true});
  }
  view.SetColumnsCustomizableAndColumnsVisibleFromColumnVisInfoArray(list, true, false);
  view.SetMultiSelect(true);
  view.resize(3400, 720);
  view.show();
  view.SetSelectedRows({4, 5});
  FlushEvents();
  EXPECT_EQ(view.model()->rowCount(), 30);
  EXPECT_EQ(view.model()->columnCount(), 30);
  SaveScreenshot(&view, "view_30_files");
  // The same list sorted by size, descending, in a narrower window.
  view.SortDown(flvColSize, 0);
  view.SetColumns(flvColName, flvColSize, flvColDate, flvColType, flvColPath);
  view.resize(900, 720);
  FlushEvents();
  EXPECT_EQ(CellText(view, 0, 0), "Music");
  SaveScreenshot(&view, "view_30_files_sorted");
  // Each caption stands on the side of its column where the column's texts
  // stand: sizes on the right, names and dates on the left, and the other
  // way round in the mirrored list.
  auto captionsBesideTheirCells = [&view](int sizeSide) {
    for (int column = 0; column < view.model()->columnCount(); ++column) {
      const auto [caption, cell] = CaptionAndCellSides(&view, column, 2);
      EXPECT_NE(caption, 0) << column;
      EXPECT_EQ(caption, cell) << column;
      EXPECT_EQ(cell == sizeSide, column == 1) << column;
    }
  };
  // In the left-to-right list, sizes lie in the right half, which CaptionAndCellSides reports as
  // 1.
  captionsBesideTheirCells(1);
  // German, mirrored Arabic.
  RegisterTranslations();
  SetSprResGlobal(1);
  view.SetLanguage();
  FlushEvents();
  SaveScreenshot(&view, "view_30_files_de");
  SetSprResGlobal(13);
  view.SetLanguage();
  // Language 13 with right-to-left layout mirrors the columns, so sizes move to the left half and
  // report -1.
  view.setLayoutDirection(Qt::RightToLeft);
  FlushEvents();
  SaveScreenshot(&view, "view_30_files_ar");
  captionsBesideTheirCells(-1);
  // The plain TEST has no TearDown, so it puts the global language back itself.
  SetSprResGlobal(0);
}

}  // namespace
