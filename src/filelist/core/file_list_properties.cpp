/*
 * Builds a summary table of the current file list, grouped either by file type or by extension.
 * The constructor picks the grouping, or chooses one from the items when given 0. BuildTable
 * clears the counts, runs PrepareList to fill one data row per key and the totals, then turns them
 * into captioned columns, one row per key and a closing total row. The duration and text columns
 * appear only when their totals are above zero. Percentages are kept in ten-thousandths of the
 * whole.
 */
#include "filelist/core/file_list_properties.h"

#include <algorithm>
#include <cmath>

#include "filelist/core/file_list_view_core.h"

namespace {

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int64_t RoundHalfEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

}  // namespace

TFileListViewListInfoCreator::TFileListViewListInfoCreator(TFileListViewCore& AFileListView, int32_t AListType)
    : FileListView(&AFileListView) {
  // A list type of 0 means "choose from the items".
  ListType = AListType != 0 ? AListType : GetBestListTypeForCurrentList();
  ClearData();
}

void TFileListViewListInfoCreator::ClearData() {
  RowKeys.clear();
  RowData.clear();
  TotalCount = 0;
  TotalSize = 0;
  TotalDuration = 0;
  TotalLines = 0;
  TotalChars = 0;
  TotalWords = 0;
}

// Gives 1 for zero or one item, and when all items share both type and extension. A difference in
// type is checked first, so a list mixing types and extensions groups by type.
int32_t TFileListViewListInfoCreator::GetBestListTypeForCurrentList() const {
  const TFileListViewItemStore& items = FileListView->Items();
  if (items.size() <= 1) return 1;
  for (size_t i = 1; i < items.size(); ++i) {
    if (items.FileType(i) != items.FileType(0)) return kListInfoByFileType;
  }
  for (size_t i = 1; i < items.size(); ++i) {
    if (items.Ext(i) != items.Ext(0)) return kListInfoByExtension;
  }
  return 1;
}

// RowKeys and RowData always grow together, so the returned index is valid in both.
int32_t TFileListViewListInfoCreator::InitDataRow(int32_t AFileType, const std::string& AExt) {
  RowKeys.push_back({AFileType, AExt});
  RowData.emplace_back();
  return static_cast<int32_t>(RowKeys.size()) - 1;
}

void TFileListViewListInfoCreator::PrepareList() {
  const TFileListViewCore& view = *FileListView;
  const TFileListViewItemStore& items = view.Items();
  const bool byExt = ListType == kListInfoByExtension;
  // With Sort, rows are made up front in the order the view returns the keys, so the table follows
  // that order. Otherwise rows appear in the order their keys are first met.
  if (Sort) {
    if (byExt) {
      for (const std::string& ext : view.GetAllExtensionsInList(true)) InitDataRow(0, ext);
    } else {
      for (const TIntStr& type : view.GetAllFileTypesInList(true)) InitDataRow(type.Int, "");
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    // In type mode the key's extension stays empty, matching the "" stored by InitDataRow.
    const std::string ext = byExt ? std::string(items.Ext(i)) : std::string();
    const int32_t type = items.FileType(i);
    int32_t row = -1;
    for (size_t r = 0; r < RowKeys.size() && row < 0; ++r) {
      if (byExt ? RowKeys[r].Ext == ext : RowKeys[r].FileType == type) row = static_cast<int32_t>(r);
    }
    // A key not made up front gets its row here, on its first item.
    if (row < 0) row = byExt ? InitDataRow(0, ext) : InitDataRow(type, "");
    TFileListViewListInfoDataRec& d = RowData[static_cast<size_t>(row)];
    d.Count += 1;
    // A size that could not be read counts as none.
    d.Size += std::max<int64_t>(items.Size(i), 0);
    const int32_t audio = items.InfoIndex(i, TFileListViewInfoKind::Audio);
    // A negative or out-of-range index means the item has no record of that kind, and nothing is
    // added.
    if (audio >= 0 && static_cast<size_t>(audio) < view.AudioInfos.size()) {
      d.Duration += view.AudioInfos[static_cast<size_t>(audio)].Duration;
    }
    const int32_t video = items.InfoIndex(i, TFileListViewInfoKind::Video);
    if (video >= 0 && static_cast<size_t>(video) < view.VideoInfos.size()) {
      // Audio and video durations add into the same Duration figure.
      d.Duration += view.VideoInfos[static_cast<size_t>(video)].Duration;
    }
    const int32_t text = items.InfoIndex(i, TFileListViewInfoKind::Text);
    if (text >= 0 && static_cast<size_t>(text) < view.TextInfos.size()) {
      const auto& t = view.TextInfos[static_cast<size_t>(text)];
      d.Lines += t.Lines;
      d.Chars += t.Chars;
      d.Words += t.Words;
    }
  }
  // The totals are sums over the rows, so they always match the row figures.
  for (const TFileListViewListInfoDataRec& d : RowData) {
    TotalCount += d.Count;
    TotalSize += d.Size;
    TotalDuration += d.Duration;
    TotalLines += d.Lines;
    TotalChars += d.Chars;
    TotalWords += d.Words;
  }
}

TFileListViewListInfoTable TFileListViewListInfoCreator::BuildTable(int32_t listType) {
  const TFileListViewCore& view = *FileListView;
  auto caption = [&view](TFileListViewColumnType type) {
    return view.ExportFormat.ColumnCaptions[static_cast<size_t>(type - 1)].Caption;
  };
  // Clearing first lets BuildTable be called again, for example with the other list type, without
  // counts adding up.
  ClearData();
  ListType = listType;
  TFileListViewListInfoTable table;
  table.FirstCaption = caption(listType == kListInfoByExtension ? flvColExt : flvColType);
  PrepareList();
  const bool duration = TotalDuration > 0;
  const bool texts = TotalChars > 0;
  // The second number of each column matches the position of its figure in a row's Values, 0 to 6.
  // Hidden optional columns therefore still leave their slots.
  table.Columns.push_back({view.StrRes.StrNumber, 0, 75, TListInfoFormat::Default});
  table.Columns.push_back({caption(flvColSize), 1, 100, TListInfoFormat::FileSize});
  if (duration) {
    table.Columns.push_back({caption(flvColAudioDuration), 2, 100, TListInfoFormat::MsToTime});
    // WindowWidth grows by the same amounts as the added columns: 100 here, and 3 × 80 = 240 for
    // the text columns.
    table.WindowWidth += 100;
  }
  if (texts) {
    table.Columns.push_back({caption(flvColTextLineCount), 3, 80, TListInfoFormat::Default});
    table.Columns.push_back({caption(flvColTextCharCount), 4, 80, TListInfoFormat::Default});
    table.Columns.push_back({caption(flvColTextWordCount), 5, 80, TListInfoFormat::Default});
    table.WindowWidth += 240;
  }
  table.Columns.push_back({view.StrRes.StrPercentage, 6, 80, TListInfoFormat::Percent});

  for (size_t r = 0; r < RowData.size(); ++r) {
    const TFileListViewListInfoDataRec& d = RowData[r];
    TFileListViewListInfoRow row;
    row.Caption = listType == kListInfoByExtension ? RowKeys[r].Ext : view.GetFileTypeStr(RowKeys[r].FileType, true);
    // Duration is scaled by 1000 for the millisecond format, so 2.5 becomes 2500. The share is in
    // ten-thousandths: 3 of 8 items gives 0.375 × 10000 = 3750.
    row.Values = {d.Count,
                  d.Size,
                  duration ? RoundHalfEven(d.Duration * 1000) : 0,
                  texts ? d.Lines : 0,
                  texts ? d.Chars : 0,
                  texts ? d.Words : 0,
                  TotalCount > 0 ? RoundHalfEven(static_cast<double>(d.Count) / TotalCount * 10000) : 0};
    table.Rows.push_back(std::move(row));
  }
  // The total row always claims 10000, the whole, even when the list is empty.
  table.Rows.push_back({view.StrRes.StrTotal,
                        {TotalCount, TotalSize, duration ? RoundHalfEven(TotalDuration * 1000) : 0,
                         texts ? TotalLines : 0, texts ? TotalChars : 0, texts ? TotalWords : 0, 10000}});
  return table;
}

// Uses the combined format when the combined column or both duration columns are shown, otherwise
// the format of the one that is shown. When neither is shown it falls back to the combined format.
std::string GetPreferredTimeFormatStr(const TFileListViewStore& view) {
  const TFileListViewExportFormatInfo& f = view.ExportFormat;
  const bool audio = view.IsColumnVisible(flvColAudioDuration);
  const bool video = view.IsColumnVisible(flvColVideoDuration);
  if (view.IsColumnVisible(flvColCombinedDuration) || (audio && video)) return f.CombinedDurationFormat;
  if (audio) return f.AudioDurationFormat;
  if (video) return f.VideoDurationFormat;
  return f.CombinedDurationFormat;
}
