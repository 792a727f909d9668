// The view's English texts, status texts, column captions of the display
// options and its date format.
#include <cctype>

#include "filelist/core/file_list_view_store.h"
#include "foundation/file_types.h"

namespace {

// The first occurrence of from becomes to, unless the text holds to already.
void WidenFirst(std::string& text, const std::string& from, const std::string& to) {
  // A text already holding the wide form is left alone, so "dd" never becomes "ddd".
  if (text.find(to) != std::string::npos) return;
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

}  // namespace

std::string FileListViewDateFormat(const std::string& shortDateFormat, const std::string& longTimeFormat) {
  std::string format = shortDateFormat + " " + longTimeFormat;
  for (char& c : format) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Traced: "M/d/yyyy" with "h:mm:ss tt" lowercases to "m/d/yyyy h:mm:ss tt", and d widens to give
  // "m/dd/yyyy h:mm:ss tt". The minutes' "mm" then stops m from widening, and the existing "yyyy"
  // stops both year steps.
  WidenFirst(format, "d", "dd");
  WidenFirst(format, "m", "mm");
  // "yy" is widened before "y". Otherwise "yy" would become "yyyyy".
  WidenFirst(format, "yy", "yyyy");
  WidenFirst(format, "y", "yyyy");
  return format;
}

void TFileListViewStore::FillEnglishTexts() {
  StrRes = TFileListViewStrRes();
  StrRes.StrFileTypeNames.clear();
  StrRes.StrFileTypeNamesPlural.clear();
  // Names are stored at the index of their file type, which GetFileTypeStr relies on.
  for (int32_t type = 0; type < kFileTypeCount; ++type) {
    StrRes.StrFileTypeNames.push_back(FileTypeToStringEN(type, false));
    StrRes.StrFileTypeNamesPlural.push_back(FileTypeToStringEN(type, true));
  }
  StatusTexts = {"New",
                 "Changed",
                 "Not Changed",
                 "Processed",
                 "Error",
                 "Error - File not found",
                 "Error - Invalid Filename",
                 "Error - File already exists",
                 "Error - Loading Failed",
                 "Error - Processing Failed",
                 "Error - Saving Failed"};
  ExportFormat = TFileListViewExportFormatInfo();
  for (int32_t type = flvColName; type < flvColMax; ++type) {
    const auto t = static_cast<TFileListViewColumnType>(type);
    // Column types count from flvColName, so type − 1 indexes the caption array.
    ExportFormat.ColumnCaptions[static_cast<size_t>(type - 1)].Caption =
        t == flvColAttributeReadOnly ? "Locked" : FLVColumnTypeInfo(t).Caption;
  }
}

std::string TFileListViewStore::GetFileTypeStr(int32_t AFileType, bool APlural) const {
  const TStrArray& names = APlural ? StrRes.StrFileTypeNamesPlural : StrRes.StrFileTypeNames;
  // Unknown types give an empty name, while an unknown status gives "?".
  if (AFileType < 0 || static_cast<size_t>(AFileType) >= names.size()) return std::string();
  return names[static_cast<size_t>(AFileType)];
}

std::string TFileListViewStore::GetFileStatusAsString(int32_t AStatus) const {
  if (AStatus < 0 || static_cast<size_t>(AStatus) >= StatusTexts.size()) return "?";
  return StatusTexts[static_cast<size_t>(AStatus)];
}
