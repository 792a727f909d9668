// The real text of the counter's benchmark: the manual pages and
// documentation of this machine, as their words come (markup included), for
// a vocabulary and word frequencies that no generator imitates.
//
// The regular files of each folder in path order (links skipped), read
// through zlib: a gzip file decompressed, any other as it is. A file holding
// a NUL, or more than one byte in a hundred beyond ASCII (a translation, an
// image, another compression), is left out; in the rest every byte but a
// printable ASCII character, a tab or a line feed becomes a blank, so that
// the awks in the C locale read the characters the counter reads. The same
// packages give the same text.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

// A folder of documents; with ManualPages only its folders named man* (the
// English manual pages, not the translations beside them).
struct TDocumentFolder {
  std::string Root;
  bool ManualPages = false;
};

// The bytes of a file, decompressed where it is a gzip file; false when it
// cannot be read.
inline bool ReadDocumentFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[1 << 16];
  int n = 0;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  const bool ok = n == 0;
  gzclose(f);
  return ok;
}

// The regular files of a folder in path order.
inline std::vector<std::string> DocumentFiles(const TDocumentFolder& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder.Root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (folder.ManualPages && it.depth() == 0 && it->path().filename().string().rfind("man", 0) != 0) {
      it.disable_recursion_pending();
      continue;
    }
    std::error_code entryError;
    if (!it->is_symlink(entryError) && it->is_regular_file(entryError)) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct TRealText {
  // Exactly the bytes asked for; empty when the folders hold fewer.
  std::string Text;
  // The files taken from each folder.
  std::vector<size_t> Files;
  // The bytes the folders gave (when fewer than asked, all they hold).
  size_t Found = 0;
};

// The first bytes of the documents of the folders, in their order.
inline TRealText MakeRealText(const std::vector<TDocumentFolder>& folders, size_t bytes) {
  TRealText made;
  std::string& out = made.Text;
  out.reserve(bytes);
  std::string file;
  for (const TDocumentFolder& folder : folders) {
    made.Files.push_back(0);
    if (out.size() >= bytes) continue;
    for (const std::string& path : DocumentFiles(folder)) {
      if (out.size() >= bytes) break;
      if (!ReadDocumentFile(path, file) || file.empty() || file.find('\0') != std::string::npos) continue;
      const auto beyond = std::count_if(file.begin(), file.end(), [](char c) { return (c & 0x80) != 0; });
      if (static_cast<size_t>(beyond) * 100 > file.size()) continue;
      for (char& c : file)
        if (!((c >= ' ' && c <= '~') || c == '\t' || c == '\n')) c = ' ';
      out += file;
      ++made.Files.back();
    }
  }
  made.Found = std::min(out.size(), bytes);
  if (out.size() < bytes)
    out.clear();
  else
    out.resize(bytes);
  return made;
}

}  // namespace bench
