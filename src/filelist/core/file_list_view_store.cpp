/*
 * Keeps the headless state of the file list view: entries, their information records, column
 * definitions, the shown header columns, row count and selection. Every definition lives in
 * ColumnInfos, and FColumnsVisible and FColumnsCustomizable hold indexes into it. RefreshColumns
 * copies the shown definitions into FGuiColumns and passes changes to the Platform hooks. Entries
 * and information records keep their texts in the shared FTexts blocks, which
 * CompactTextsIfWorthIt rewrites once enough of them are dropped. Rows map to entries directly, or
 * through FFilteredIndexes while the filter is on, and the stored selection stays sorted, unique
 * and below the row count.
 */
#include "filelist/core/file_list_view_store.h"

#include <algorithm>

#include "foundation/proportional_widths.h"

namespace {

// Compaction of the text blocks runs once the dropped texts may outweigh the
// live ones and a MiB.
constexpr size_t kCompactionFloor = size_t{1} << 20;

// The 75 built-in columns in the order that gives their definitions' indexes.
constexpr TFileListViewColumnType kBuiltInColumns[] = {
    flvColName,
    flvColSize,
    flvColDate,
    flvColExt,
    flvColType,
    flvColPath,
    flvColPathLength,
    flvColDateModified,
    flvColDateAccessed,
    flvColDateCreated,
    flvColDateAttrChanged,
    flvColVolumeName,
    flvColFolderLevel,
    flvColFolderDeepness,
    flvColFileCountAll,
    flvColFolderCountAll,
    flvColFileCountDirect,
    flvColFolderCountDirect,
    flvColFolderSizeDirect,
    flvColFolder,
    flvColNumbering,
    flvColStatus,
    flvColTextEncoding,
    flvColTextEncodingWithBOM,
    flvColTextBOM,
    flvColTextLineBreakType,
    flvColTextLineCount,
    flvColTextCharCount,
    flvColTextWordCount,
    flvColTextFirstChars,
    flvColAudioArtist,
    flvColAudioTitle,
    flvColAudioAlbum,
    flvColAudioTrack,
    flvColAudioDiscNumber,
    flvColAudioDuration,
    flvColAudioYear,
    flvColAudioGenre,
    flvColAudioComment,
    flvColAudioSampleRate,
    flvColAudioBitRate,
    flvColAudioChannels,
    flvColVideoWidth,
    flvColVideoHeight,
    flvColVideoAspectRatio,
    flvColVideoDuration,
    flvColVideoFPS,
    flvColVideoBitrate,
    flvColImageWidth,
    flvColImageHeight,
    flvColImageAspectRatio,
    flvColImageColorDepth,
    flvColImageColorSpace,
    flvColImageResHoriz,
    flvColImageResVert,
    flvColImageImgCount,
    flvColDocumentAuthor,
    flvColDocumentTitle,
    flvColDocumentPageCount,
    flvColAttributeHidden,
    flvColAttributeReadOnly,
    flvColAttributeHiddenExt,
    flvColAttributeLink,
    flvColCombinedWidth,
    flvColCombinedHeight,
    flvColCombinedAspectRatio,
    flvColCombinedDuration,
    flvColCheckSumMD5,
    flvColCheckSumCRC32,
    flvColCheckSumCRC32B,
    flvColCheckSumSHA1,
    flvColCheckSumSHA2_224,
    flvColCheckSumSHA2_256,
    flvColCheckSumSHA2_384,
    flvColCheckSumSHA2_512,
};
// Breaks the build if the table and the count part ways. In a fresh store the definition made for
// the table's i-th type gets index i, so Name is 0, Size 1, Date 2 and Path 5.
static_assert(std::size(kBuiltInColumns) == 75);

// The order in which the switches are set from the shown columns.
constexpr TFileListViewInfoKind kReadOutOrder[] = {
    TFileListViewInfoKind::Attribute, TFileListViewInfoKind::Text,     TFileListViewInfoKind::Image,
    TFileListViewInfoKind::Audio,     TFileListViewInfoKind::Video,    TFileListViewInfoKind::Document,
    TFileListViewInfoKind::Folder,    TFileListViewInfoKind::CheckSum, TFileListViewInfoKind::Volume,
};

}  // namespace

// Returns the new element's position: on a three-element array it returns 3.
int32_t AddColumTypeArrayElement(TFileListViewColumnTypeArr& AArray, TFileListViewColumnType AType) {
  AArray.push_back(AType);
  return static_cast<int32_t>(AArray.size()) - 1;
}

// The built-in definitions must exist before SetColumns, or the four default types would get
// fresh, empty definitions instead of the catalogue's.
TFileListViewStore::TFileListViewStore()
    : FileExtensionFilter(std::make_unique<TFileExtensionFilterObj>("", "", "")),
      FileNameFilter(std::make_unique<TFileNameFilterObj>("", false, true)) {
  // Folder reading starts on, set directly instead of through SetReadOut so that no reading is
  // started here.
  FReadOut[Kind(TFileListViewInfoKind::Folder)] = true;
  // Derives DateFormat from whatever patterns Locale holds by default.
  UseLocaleDatePatterns(Locale.ShortDateFormat, Locale.LongTimeFormat);
  // ColumnTypeToStr goes through this hook and returns an empty string while it is unset.
  CategoryOfColumnTypeProc = GetCategoryOfColumnTypeAsText;
  DefineBuiltInColumns();
  // With the built-in indexes, FColumnsVisible becomes {0, 2, 1, 5}, and RefreshColumns builds
  // four header columns from those definitions.
  SetColumns(flvColName, flvColDate, flvColSize, flvColPath);
  FColumnsRefreshLocked = false;
  FillEnglishTexts();
  // Export order is Name, Size, Date, Path, unlike the shown order, each record with 0 as its
  // second field.
  ExportColumns = {{flvColName, 0}, {flvColSize, 0}, {flvColDate, 0}, {flvColPath, 0}};
}

TFileListViewStore::~TFileListViewStore() = default;

void TFileListViewStore::UseLocaleDatePatterns(const std::string& shortDatePattern,
                                               const std::string& longTimePattern) {
  Locale.ShortDateFormat = shortDatePattern;
  Locale.LongTimeFormat = longTimePattern;
  // Locale keeps the raw patterns, while DateFormat gets both patterns in the view's tokens; the
  // second argument marks the time pattern.
  DateFormat = FileListViewDateFormat(LocalePatternToDateFormat(shortDatePattern, false),
                                      LocalePatternToDateFormat(longTimePattern, true));
}

void TFileListViewStore::DefineBuiltInColumns() {
  for (TFileListViewColumnType type : kBuiltInColumns) {
    const TFileListViewColumnTypeInfo& info = FLVColumnTypeInfo(type);
    // Each built-in column takes the catalogue's caption, width and alignment, custom index 0, tag
    // 0, no editing and the default format. It is neither customizable nor visible. Calling this
    // again overwrites the definitions instead of adding copies.
    SetColumnInfo(type, 0, info.Caption, info.Width, 0, info.Alignment, flvEditNone, flvFormatDefault, {}, false,
                  false);
  }
}

// --- Properties ----------------------------------------------------------------------

void TFileListViewStore::SetFilterOn(bool value) {
  // Assigning the current value does nothing. Switching off only resets the row count to every
  // entry.
  if (FFilterOn == value) return;
  FFilterOn = value;
  if (value) {
    FilterRefresh();
  } else {
    RefreshItemCount();
  }
}

void TFileListViewStore::SetColumnAutoSize(bool value) {
  // Only the width pass is re-run; captions and structure stay.
  if (FColumnAutoSize == value) return;
  FColumnAutoSize = value;
  RefreshColumns(false, true, false);
}

void TFileListViewStore::SetReadOut(TFileListViewInfoKind kind, bool value) {
  // Folder and volume information are read again on every switching on.
  const bool always = kind == TFileListViewInfoKind::Folder || kind == TFileListViewInfoKind::Volume;
  if (!always && FReadOut[Kind(kind)] == value) return;
  FReadOut[Kind(kind)] = value;
  // Only true triggers reading. False just clears the switch and leaves the information arrays as
  // they are.
  if (value) ReadOutMissing(kind, true);
}

void TFileListViewStore::Loaded() {
  // These load-time switches are the floor that
  // RefreshReadOutPropertiesBasedOnColumnsCurrentlyVisible never goes below.
  for (size_t k = 0; k < kFileListViewInfoKindCount; ++k) FReadOutAtLoad[k] = FReadOut[k];
}

// --- Entries and information -------------------------------------------------------------

int32_t TFileListViewStore::AppendItem(const TFileListViewItem& item) {
  return static_cast<int32_t>(FItems.Append(item));
}

void TFileListViewStore::SetItemChecked(int32_t index, bool checked) {
  // Negative or too large indexes are ignored, including the -1 that GetIndexOfListItem returns
  // for a row beyond the filtered list.
  if (index < 0 || index >= GetFileCount()) return;
  FItems.SetChecked(static_cast<size_t>(index), checked);
}

void TFileListViewStore::SetCustomColumnCounts(int32_t strCount, int32_t intCount) {
  // Negative counts clamp to zero: (-2, 3) gives 0 and 3.
  FCustomStrColumnCount = std::max(strCount, 0);
  FCustomIntColumnCount = std::max(intCount, 0);
}

void TFileListViewStore::ClearInfoArrays() {
  FolderInfos.clear();
  VolumeInfos.clear();
  TextInfos.clear();
  AudioInfos.clear();
  VideoInfos.clear();
  ImageInfos.clear();
  DocumentInfos.clear();
  AttributeInfos.clear();
  CheckSumInfos.clear();
  // Entries keep their own texts in the same blocks, so the blocks are emptied only once no entry
  // is left.
  if (FItems.empty()) FTexts.Clear();
}

void TFileListViewStore::CompactTextsIfWorthIt() {
  // Sums the bytes each text holder reports as no longer referenced.
  const size_t dropped = FItems.DroppedTextBytes() + VolumeInfos.DroppedTextBytes() + TextInfos.DroppedTextBytes() +
                         AudioInfos.DroppedTextBytes() + VideoInfos.DroppedTextBytes() + ImageInfos.DroppedTextBytes() +
                         DocumentInfos.DroppedTextBytes() + AttributeInfos.DroppedTextBytes() +
                         CheckSumInfos.DroppedTextBytes();
  // Example: 600 KiB dropped returns at once. 3 MiB dropped of 5 MiB added gives 6 ≥ 5 and
  // compacts. 2 MiB of 5 MiB gives 4 < 5 and returns.
  if (dropped < kCompactionFloor || dropped * 2 < FTexts.BytesAdded()) return;
  // The visitor walks each holder's text references so that Compact can move the live texts and
  // rewrite the references to the fresh blocks.
  FTexts.Compact(
      [this](auto&& fn) {
        FItems.ForEachTextRef(fn);
        VolumeInfos.ForEachTextRef(fn);
        TextInfos.ForEachTextRef(fn);
        AudioInfos.ForEachTextRef(fn);
        VideoInfos.ForEachTextRef(fn);
        ImageInfos.ForEachTextRef(fn);
        DocumentInfos.ForEachTextRef(fn);
        AttributeInfos.ForEachTextRef(fn);
        CheckSumInfos.ForEachTextRef(fn);
      },
      true);
  // The counters restart at zero because the dropped bytes are gone. Without this, every later
  // check would count them again and compact over and over.
  FItems.ResetDroppedTextBytes();
  VolumeInfos.ResetDroppedTextBytes();
  TextInfos.ResetDroppedTextBytes();
  AudioInfos.ResetDroppedTextBytes();
  VideoInfos.ResetDroppedTextBytes();
  ImageInfos.ResetDroppedTextBytes();
  DocumentInfos.ResetDroppedTextBytes();
  AttributeInfos.ResetDroppedTextBytes();
  CheckSumInfos.ResetDroppedTextBytes();
}

// --- Life cycle ---------------------------------------------------------------------------

void TFileListViewStore::ClearDataAndDefinitions() {
  // ColumnInfos and the information arrays are left untouched; only entries, the filter mapping,
  // the shown and customizable lists and the header go.
  FItems.clear();
  FFilteredIndexes.clear();
  FColumnsVisible.clear();
  FColumnsCustomizable.clear();
  FGuiColumns.clear();
  PlatformColumnsChanged();
  // The selection is emptied first, so the row count change has nothing to trim.
  PlatformSelectRows({});
  // Both branches give 0 here, because the entries were just cleared.
  SetRowCount(FFilterOn ? 0 : GetFileCount());
  PlatformRepaint();
}

// --- Column definitions ---------------------------------------------------------------------

int32_t TFileListViewStore::GetColumnInfoIndex(TFileListViewColumnType AColumnType, int32_t ACustomIndex,
                                               bool ACreate) {
  // Definitions are keyed by the pair of type and custom index, so one type with two custom
  // indexes gives two definitions. The search is linear.
  for (size_t i = 0; i < ColumnInfos.size(); ++i) {
    if (ColumnInfos[i].ColumnType == AColumnType && ColumnInfos[i].CustomIndex == ACustomIndex) {
      return static_cast<int32_t>(i);
    }
  }
  // Without ACreate a missing definition gives -1. Otherwise a default one is appended, for
  // example at index 75 right after construction.
  if (!ACreate) return -1;
  TFileListViewColumnInfo info;
  info.ColumnType = AColumnType;
  info.CustomIndex = ACustomIndex;
  ColumnInfos.push_back(std::move(info));
  return static_cast<int32_t>(ColumnInfos.size()) - 1;
}

int32_t TFileListViewStore::SetColumnInfo(TFileListViewColumnType AColumnType, int32_t ACustomIndex,
                                          const std::string& ACaption, int32_t AWidth, int32_t ATag,
                                          TAlignment AAlignment, TFileListViewEditType AEditType,
                                          TFileListViewFormatType AFormatType, const TStrArray& ADropDownValues,
                                          bool ACustomizable, bool AVisible) {
  // Creation is requested, so the index is valid and the index form below cannot return false
  // here.
  const int32_t index = GetColumnInfoIndex(AColumnType, ACustomIndex, true);
  ColumnInfos[static_cast<size_t>(index)].ColumnType = AColumnType;
  ColumnInfos[static_cast<size_t>(index)].CustomIndex = ACustomIndex;
  SetColumnInfo(index, ACaption, AWidth, ATag, AAlignment, AEditType, AFormatType, ADropDownValues, ACustomizable,
                AVisible);
  return index;
}

bool TFileListViewStore::SetColumnInfo(int32_t AIndex, const std::string& ACaption, int32_t AWidth, int32_t ATag,
                                       TAlignment AAlignment, TFileListViewEditType AEditType,
                                       TFileListViewFormatType AFormatType, const TStrArray& ADropDownValues,
                                       bool ACustomizable, bool AVisible) {
  // An index outside ColumnInfos returns false and changes nothing.
  if (AIndex < 0 || static_cast<size_t>(AIndex) >= ColumnInfos.size()) return false;
  TFileListViewColumnInfo& d = ColumnInfos[static_cast<size_t>(AIndex)];
  d.Alignment = AAlignment;
  d.Caption = ACaption;
  // Initial and current values are both reset, so a width taken back from the header by
  // RefreshColumnWidthCurrentFromGUI is overwritten. OrderInitial and OrderCurrent are not
  // touched.
  d.WidthInitial = AWidth;
  d.WidthCurrent = AWidth;
  d.VisibleInitial = AVisible;
  d.VisibleCurrent = AVisible;
  d.Tag = ATag;
  d.Customizable = ACustomizable;
  d.EditType = AEditType;
  d.FormatType = AFormatType;
  d.DropDownValues = ADropDownValues;
  return true;
}

void TFileListViewStore::SetColumns(const TFileListViewColumnTypeArr& AColumnTypes) {
  FColumnsVisible.clear();
  // Replaces the shown list; a type without a definition gets a fresh one. Custom index 0 is
  // always used, and FColumnsCustomizable is unchanged.
  for (TFileListViewColumnType type : AColumnTypes) FColumnsVisible.push_back(GetColumnInfoIndex(type, 0, true));
  RefreshColumns(true, true, true);
}

void TFileListViewStore::SetColumns(TFileListViewColumnType C1, TFileListViewColumnType C2, TFileListViewColumnType C3,
                                    TFileListViewColumnType C4, TFileListViewColumnType C5, TFileListViewColumnType C6,
                                    TFileListViewColumnType C7, TFileListViewColumnType C8,
                                    TFileListViewColumnType C9) {
  TFileListViewColumnTypeArr types;
  for (TFileListViewColumnType type : {C1, C2, C3, C4, C5, C6, C7, C8, C9}) {
    // flvColNone is skipped wherever it appears: (Name, None, Size) shows Name and Size.
    if (type != flvColNone) AddColumTypeArrayElement(types, type);
  }
  SetColumns(types);
}

bool TFileListViewStore::IsColumnVisible(TFileListViewColumnType AColumnType) const {
  // Entries outside ColumnInfos are ignored. Any custom index of the type counts as a match.
  return std::any_of(FColumnsVisible.begin(), FColumnsVisible.end(), [&](int32_t d) {
    return d >= 0 && static_cast<size_t>(d) < ColumnInfos.size() &&
           ColumnInfos[static_cast<size_t>(d)].ColumnType == AColumnType;
  });
}

bool TFileListViewStore::GetColumnTypeAndIndex(int32_t AColumn, TFileListViewColumnType& AColumnType,
                                               int32_t& ACustomIndex) const {
  // The outputs are reset before the checks, so a false result leaves flvColNone and 0.
  AColumnType = flvColNone;
  ACustomIndex = 0;
  if (AColumn < 0 || static_cast<size_t>(AColumn) >= FColumnsVisible.size()) return false;
  const int32_t d = FColumnsVisible[static_cast<size_t>(AColumn)];
  if (d < 0 || static_cast<size_t>(d) >= ColumnInfos.size()) return false;
  AColumnType = ColumnInfos[static_cast<size_t>(d)].ColumnType;
  ACustomIndex = ColumnInfos[static_cast<size_t>(d)].CustomIndex;
  return true;
}

void TFileListViewStore::RefreshColumns(bool ACaptions, bool AWidths, bool AStructure) {
  // While locked, nothing happens, not even a repaint; the caller must refresh after unlocking.
  if (FColumnsRefreshLocked) return;
  PlatformBeginUpdate();
  const size_t n = FColumnsVisible.size();
  // Unchecked: every entry of FColumnsVisible must be a valid definition index here.
  auto definition = [this](size_t i) -> const TFileListViewColumnInfo& {
    return ColumnInfos[static_cast<size_t>(FColumnsVisible[i])];
  };
  bool structureChanged = false;
  // Header columns are added or removed only when the structure is asked for. Four header columns
  // and six shown adds positions 4 and 5 from their definitions; six and four drops the last two.
  if (AStructure && FGuiColumns.size() != n) {
    while (FGuiColumns.size() < n) {
      const TFileListViewColumnInfo& d = definition(FGuiColumns.size());
      FGuiColumns.push_back({d.Caption, d.WidthCurrent, d.Alignment});
    }
    FGuiColumns.resize(n);
    structureChanged = true;
  }
  // Without a structure pass the two lists may differ in length; the loops stay within the shorter
  // one.
  const size_t shown = std::min(n, FGuiColumns.size());
  TIntArray widths;
  for (size_t i = 0; i < shown; ++i) {
    const TFileListViewColumnInfo& d = definition(i);
    if (ACaptions) FGuiColumns[i].Caption = d.Caption;
    if (AStructure) FGuiColumns[i].Alignment = d.Alignment;
    widths.push_back(d.WidthCurrent);
  }
  // The platform hears of column changes only for caption or structure work.
  if (ACaptions || AStructure || structureChanged) PlatformColumnsChanged();
  // Automatic widths depend on the captions, which they fit.
  if (AWidths || (ACaptions && FColumnAutoSize)) {
    // With automatic widths the columns share the control's width less 25
    // pixels, each at least as wide as its caption; a control narrower than
    // that leaves them as they are.
    if (FColumnAutoSize) {
      TIntArray captionWidths;
      for (size_t i = 0; i < shown; ++i) captionWidths.push_back(PlatformCaptionWidth(FGuiColumns[i].Caption));
      // With the default headless width of 400, the columns share 375 pixels.
      widths = ProportionalWidths(widths, PlatformClientWidth() - 25, captionWidths);
    }
    // Without automatic sizing, these are the definitions' current widths.
    for (size_t i = 0; i < shown; ++i) {
      FGuiColumns[i].Width = widths[i];
      PlatformSetColumnWidth(static_cast<int32_t>(i), widths[i]);
    }
  } else if (structureChanged) {
    // New header columns keep the widths they were created with, and kept ones their stored
    // widths.
    for (size_t i = 0; i < shown; ++i) PlatformSetColumnWidth(static_cast<int32_t>(i), FGuiColumns[i].Width);
  }
  PlatformEndUpdate();
  PlatformRepaint();
  // While check sums are switched on, every completed refresh asks for the missing ones.
  if (ReadOutCheckSums()) ReadOutMissing(TFileListViewInfoKind::CheckSum, true);
}

void TFileListViewStore::GetColumnCustomizableVisInfoInitial(TFileListViewColumnVisInfoArray& AList) const {
  AList.clear();
  // The table is indexed by order position. Negative positions, positions at or beyond the number
  // of definitions, and non-customizable definitions are skipped; if two definitions share a
  // position, the later one wins. Example: definition 10 at position 2 and definition 7 at
  // position 0 give the list {7, 10}.
  std::vector<int32_t> table(ColumnInfos.size(), -1);
  for (size_t d = 0; d < ColumnInfos.size(); ++d) {
    const TFileListViewColumnInfo& c = ColumnInfos[d];
    if (c.Customizable && c.OrderInitial >= 0 && static_cast<size_t>(c.OrderInitial) < table.size()) {
      table[static_cast<size_t>(c.OrderInitial)] = static_cast<int32_t>(d);
    }
  }
  for (int32_t d : table) {
    if (d >= 0) AList.push_back({d, ColumnInfos[static_cast<size_t>(d)].VisibleInitial});
  }
}

void TFileListViewStore::GetColumnCustomizableVisInfoCurrent(TFileListViewColumnVisInfoArray& AList) const {
  AList.clear();
  // Same as the initial form, with current order and visibility.
  std::vector<int32_t> table(ColumnInfos.size(), -1);
  for (size_t d = 0; d < ColumnInfos.size(); ++d) {
    const TFileListViewColumnInfo& c = ColumnInfos[d];
    if (c.Customizable && c.OrderCurrent >= 0 && static_cast<size_t>(c.OrderCurrent) < table.size()) {
      table[static_cast<size_t>(c.OrderCurrent)] = static_cast<int32_t>(d);
    }
  }
  for (int32_t d : table) {
    if (d >= 0) AList.push_back({d, ColumnInfos[static_cast<size_t>(d)].VisibleCurrent});
  }
}

void TFileListViewStore::SetColumnsCustomizableAndColumnsVisibleFromColumnVisInfoArray(
    const TFileListViewColumnVisInfoArray& AList, bool ARefreshColumns, bool ARefreshReadOutProperties) {
  // Both lists are rebuilt in AList's order. OrderCurrent counts only accepted records, so a
  // skipped record leaves no gap. Definitions missing from AList keep their old OrderCurrent and
  // VisibleCurrent.
  FColumnsCustomizable.clear();
  FColumnsVisible.clear();
  for (const TFileListViewColumnVisInfoRec& rec : AList) {
    // A list from elsewhere may name definitions that do not exist.
    if (rec.ColumnInfoIndex < 0 || static_cast<size_t>(rec.ColumnInfoIndex) >= ColumnInfos.size()) continue;
    TFileListViewColumnInfo& d = ColumnInfos[static_cast<size_t>(rec.ColumnInfoIndex)];
    d.VisibleCurrent = rec.Visible;
    d.OrderCurrent = static_cast<int32_t>(FColumnsCustomizable.size());
    FColumnsCustomizable.push_back(rec.ColumnInfoIndex);
    if (rec.Visible) FColumnsVisible.push_back(rec.ColumnInfoIndex);
  }
  // Columns are refreshed before the reading switches are recomputed.
  if (ARefreshColumns) RefreshColumns(true, true, true);
  if (ARefreshReadOutProperties) RefreshReadOutPropertiesBasedOnColumnsCurrentlyVisible();
}

void TFileListViewStore::RefreshReadOutPropertiesBasedOnColumnsCurrentlyVisible() {
  bool wanted[kFileListViewInfoKindCount];
  // Starts from the switches at load, so a kind that was on then is never switched off here.
  for (size_t k = 0; k < kFileListViewInfoKindCount; ++k) wanted[k] = FReadOutAtLoad[k];
  for (int32_t d : FColumnsVisible) {
    if (d < 0 || static_cast<size_t>(d) >= ColumnInfos.size()) continue;
    const TFileListViewInfoKinds needs = FLVColumnTypeInfo(ColumnInfos[static_cast<size_t>(d)].ColumnType).Needs;
    for (size_t k = 0; k < kFileListViewInfoKindCount; ++k) {
      // Each shown column adds the kinds of information its type needs, according to the
      // catalogue.
      if (needs & InfoKindBit(static_cast<TFileListViewInfoKind>(k))) wanted[k] = true;
    }
  }
  // Folder and volume are read again whenever they come out true, even if they already were.
  for (TFileListViewInfoKind kind : kReadOutOrder) SetReadOut(kind, wanted[Kind(kind)]);
}

// --- Column state ------------------------------------------------------------------------------

int32_t TFileListViewStore::PlatformColumnWidth(int32_t Position) const {
  // No bounds check: callers pass positions below the header's column count.
  return FGuiColumns[static_cast<size_t>(Position)].Width;
}

void TFileListViewStore::RefreshColumnWidthCurrentFromGUI() {
  // Copies the header's widths back into the shown definitions' WidthCurrent, position by
  // position.
  const size_t n = std::min(FGuiColumns.size(), FColumnsVisible.size());
  for (size_t i = 0; i < n; ++i) {
    const int32_t d = FColumnsVisible[i];
    if (d < 0 || static_cast<size_t>(d) >= ColumnInfos.size()) continue;
    ColumnInfos[static_cast<size_t>(d)].WidthCurrent = PlatformColumnWidth(static_cast<int32_t>(i));
  }
}

void TFileListViewStore::RefreshColumnInfosVisibleCurrentFromColumnsVisibleArray() {
  // A definition listed twice in FColumnsVisible simply stays visible.
  for (TFileListViewColumnInfo& d : ColumnInfos) d.VisibleCurrent = false;
  for (int32_t d : FColumnsVisible) {
    if (d >= 0 && static_cast<size_t>(d) < ColumnInfos.size())
      ColumnInfos[static_cast<size_t>(d)].VisibleCurrent = true;
  }
}

void TFileListViewStore::SetColumnCaption(TFileListViewColumnType AColumnType, const std::string& ACaption) {
  // Names the definition with custom index 0.
  SetColumnCaption(AColumnType, 0, ACaption);
}

void TFileListViewStore::SetColumnCaption(TFileListViewColumnType AColumnType, int32_t ACustomIndex,
                                          const std::string& ACaption) {
  // Without creation, a caption for a type that has no definition is dropped. The refresh updates
  // captions, and widths only under automatic sizing.
  const int32_t index = GetColumnInfoIndex(AColumnType, ACustomIndex, false);
  if (index < 0) return;
  ColumnInfos[static_cast<size_t>(index)].Caption = ACaption;
  RefreshColumns(true, false, false);
}

std::string TFileListViewStore::ColumnTypeToStr(TFileListViewColumnType AColumnType) const {
  // An empty string while no hook is set.
  return CategoryOfColumnTypeProc ? CategoryOfColumnTypeProc(AColumnType) : std::string();
}

void TFileListViewStore::ResizeInternal() {
  // Only automatic widths depend on the control's width.
  if (FColumnAutoSize) RefreshColumns(false, true, false);
}

// --- Rows and selection ----------------------------------------------------------------------------

void TFileListViewStore::SetRowCount(int32_t rows) {
  // An unchanged count returns without calling the hook.
  if (rows == FRowCount) return;
  const int32_t old = FRowCount;
  FRowCount = rows;
  // Shrinking drops the stored selected rows that no longer exist: {1, 4, 7} shrunk to 5 rows
  // leaves {1, 4}.
  if (rows < old) std::erase_if(FHeadlessSelection, [rows](int32_t r) { return r >= rows; });
  PlatformRowCountChanged(old, rows);
}

void TFileListViewStore::RefreshItemCount() {
  // With the filter on, the rows are the filtered entries.
  SetRowCount(FFilterOn ? static_cast<int32_t>(FFilteredIndexes.size()) : GetFileCount());
  PlatformRepaint();
  // An empty list drops every record and text and forgets the last selection. Otherwise each
  // refresh gives compaction a chance.
  if (FItems.empty()) {
    ClearInfoArrays();
    FLastSelectedIndex = -1;
  } else {
    CompactTextsIfWorthIt();
  }
}

void TFileListViewStore::PlatformSelectRows(const TIntArray& Rows) {
  // Keeps only rows within [0, FRowCount), sorted and unique: {5, 2, 2, -1, 9} with 6 rows gives
  // {2, 5}.
  FHeadlessSelection.clear();
  for (int32_t r : Rows) {
    if (r >= 0 && r < FRowCount) FHeadlessSelection.push_back(r);
  }
  std::sort(FHeadlessSelection.begin(), FHeadlessSelection.end());
  FHeadlessSelection.erase(std::unique(FHeadlessSelection.begin(), FHeadlessSelection.end()), FHeadlessSelection.end());
}

int32_t TFileListViewStore::GetIndexOfListItem(TFileListViewListItem Item) const {
  if (Item < 0) return -1;
  // With the filter off, a row is the entry's index, with no upper check here; callers compare it
  // with the file count.
  if (!FFilterOn) return Item;
  // A row beyond the filtered list shows no entry.
  return static_cast<size_t>(Item) < FFilteredIndexes.size() ? FFilteredIndexes[static_cast<size_t>(Item)] : -1;
}

void TFileListViewStore::SelectItemProc(TFileListViewListItem Item, bool Selected) {
  int32_t r = Item;
  // An out-of-range row is stored as the last selection as given, so -1 clears it. The check runs
  // on the row before filter mapping.
  if (r < 0 || r >= GetFileCount()) {
    FLastSelectedIndex = r;
    return;
  }
  if (FFilterOn) {
    // A row that maps to no entry returns without changing the last selection.
    if (static_cast<size_t>(r) >= FFilteredIndexes.size()) return;
    r = FFilteredIndexes[static_cast<size_t>(r)];
    if (r < 0 || r >= GetFileCount()) return;
  }
  FLastSelectedIndex = r;
  if (OnSelectFileListItem) {
    const auto i = static_cast<size_t>(r);
    // The event gets both the row and the entry index.
    OnSelectFileListItem(FSender, Item, Selected, r, FItems.ID(i), std::string(FItems.FileName(i)));
  }
}

TIntArray TFileListViewStore::GetSelectedItemIndexes() const {
  TIntArray indexes;
  // Rows that map to no entry are dropped. Sorting and removing duplicates make the indexes
  // ascending and unique.
  for (int32_t row : PlatformSelectedRows()) {
    const int32_t index = GetIndexOfListItem(row);
    if (index >= 0 && index < GetFileCount()) indexes.push_back(index);
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  return indexes;
}

void TFileListViewStore::ItemCheckedProc(TFileListViewListItem Item, bool Checked) {
  // A row that maps to no entry gives -1, which SetItemChecked ignores.
  SetItemChecked(GetIndexOfListItem(Item), Checked);
}

// --- Drag re-ordering -------------------------------------------------------------------------------

void TFileListViewStore::DropSelectedOnRow(TFileListViewListItem TargetRow) {
  // With re-ordering off, nothing happens, not even BeginUpdate.
  if (!FAllowItemRearranging) return;
  PlatformBeginUpdate();
  const size_t n = FItems.size();
  // Rows name entries through the filter while it is on.
  std::vector<uint8_t> selected(n, 0);
  for (int32_t index : GetSelectedItemIndexes()) selected[static_cast<size_t>(index)] = 1;
  // A row outside the rows becomes -1, which moves the block to the end.
  int32_t target = TargetRow >= 0 && TargetRow < FRowCount ? GetIndexOfListItem(TargetRow) : -1;
  if (target >= 0 && static_cast<size_t>(target) >= n) target = -1;
  std::vector<int32_t> moved;
  std::vector<int32_t> kept;
  // Counts the selected entries above the target, which shifts the target's place among the kept
  // ones.
  size_t before = 0;
  for (size_t i = 0; i < n; ++i) {
    if (selected[i]) {
      moved.push_back(static_cast<int32_t>(i));
      if (target >= 0 && i < static_cast<size_t>(target)) ++before;
    } else {
      kept.push_back(static_cast<int32_t>(i));
    }
  }
  size_t place = kept.size();
  if (target >= 0) {
    const auto t = static_cast<size_t>(target);
    // Example: six entries, selected {1, 3}, target 4. Kept is {0, 2, 4, 5} with two selected
    // entries above the target, so place = 4 − 2 + 1 = 3 and the order is {0, 2, 4, 1, 3, 5}: the
    // block lands below entry 4. With selected {3, 4} and target 1, place is 1 and the order is
    // {0, 3, 4, 1, 2, 5}: the block lands above entry 1.
    place = before == 0 ? t : t - before + 1;
    // Dropped on a selected row with nothing unselected below it, the block
    // would land past the end: it goes to the end.
    place = std::min(place, kept.size());
  }
  // The new order lists the old indexes: the kept entries before the place, then the moved block,
  // then the remaining kept entries.
  std::vector<int32_t> order(kept.begin(), kept.begin() + static_cast<ptrdiff_t>(place));
  order.insert(order.end(), moved.begin(), moved.end());
  order.insert(order.end(), kept.begin() + static_cast<ptrdiff_t>(place), kept.end());
  FItems.Permute(order);
  // The old selection would name other entries after the move, so it is cleared.
  PlatformSelectRows({});
  // The filtered indexes point at old positions, so they are rebuilt before the row count is
  // refreshed.
  if (FFilterOn) RebuildFilteredIndexes();
  RefreshItemCount();
  PlatformEndUpdate();
  // Fired after the update ends, so a handler sees the final rows.
  Notify(OnRearrangingDone);
}
