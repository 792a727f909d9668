#include "foundation/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "foundation/code_pages.h"
#include "foundation/code_pages_internal.h"
#include "foundation/posix_files.h"
#include "foundation/str_transform.h"
#include "foundation/utf8.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void RaiseFileError(const std::string& fileName, int err) {
  throw EFileError(fileName, fileName + ": " + std::strerror(err), err);
}

// A file opened for reading. Open gives false for a file that does not
// exist and raises EFileError for one that exists but cannot be read. Only
// regular files are read: a device or a pipe could deliver data without end.
class InputFile {
 public:
  bool Open(const std::string& fileName) {
    FName = fileName;
    // Without O_NONBLOCK, opening a named pipe waits for a writer, for ever.
    FFd.Reset(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!FFd.valid()) {
      if (errno == ENOENT || errno == ENOTDIR) return false;
      RaiseFileError(fileName, errno);
    }
    struct stat st {};
    if (::fstat(FFd.get(), &st) != 0) RaiseFileError(fileName, errno);
    if (S_ISDIR(st.st_mode)) RaiseFileError(fileName, EISDIR);
    if (!S_ISREG(st.st_mode)) RaiseFileError(fileName, EINVAL);
    const int flags = ::fcntl(FFd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(FFd.get(), F_SETFL, flags & ~O_NONBLOCK) < 0) RaiseFileError(fileName, errno);
    FSizeHint = static_cast<size_t>(st.st_size);
    return true;
  }

  // The size when the file was opened; only a first guess, since a file may
  // shrink or grow while it is read. What the reads deliver is what counts.
  size_t SizeHint() const { return FSizeHint; }

  // Fills as much of the buffer as the file has left; 0 at the end.
  size_t Read(char* to, size_t n) {
    size_t got = 0;
    while (got < n) {
      ssize_t r = ::read(FFd.get(), to + got, n - got);
      if (r < 0) {
        if (errno == EINTR) continue;
        RaiseFileError(FName, errno);
      }
      if (r == 0) break;
      got += static_cast<size_t>(r);
    }
    return got;
  }

  // The first n bytes (fewer for a shorter file); the position is unchanged.
  std::string Head(size_t n) {
    std::string head(n, '\0');
    size_t got = 0;
    while (got < n) {
      ssize_t r = ::pread(FFd.get(), head.data() + got, n - got, static_cast<off_t>(got));
      if (r < 0) {
        if (errno == EINTR) continue;
        RaiseFileError(FName, errno);
      }
      if (r == 0) break;
      got += static_cast<size_t>(r);
    }
    head.resize(got);
    return head;
  }

  void Rewind(size_t position) {
    if (::lseek(FFd.get(), static_cast<off_t>(position), SEEK_SET) < 0) RaiseFileError(FName, errno);
  }

  // Everything from the current position.
  std::string ReadRest() {
    std::string bytes;
    bytes.reserve(FSizeHint);
    bytes.resize(FSizeHint);
    bytes.resize(Read(bytes.data(), bytes.size()));
    char more[65536];
    while (size_t r = Read(more, sizeof more)) bytes.append(more, r);
    return bytes;
  }

 private:
  std::string FName;
  TFileDescriptor FFd;
  size_t FSizeHint = 0;
};

constexpr size_t kPiece = size_t{1} << 18;

// Single-byte, UTF-16 and UTF-32 files are decoded piece by piece: the file
// is never held in memory beside its text.
std::string LoadInPieces(InputFile& file, int32_t codePage) {
  const size_t skip = CodePageMarkLength(file.Head(4), codePage);
  file.Rewind(skip);
  TCodePageDecoder decoder(codePage);
  std::string out;
  // Room that is never written costs no memory.
  out.reserve(decoder.MaxOutputSize(file.SizeHint() > skip ? file.SizeHint() - skip : 0));
  std::unique_ptr<char[]> buffer(new char[kPiece]);
  while (size_t r = file.Read(buffer.get(), kPiece)) decoder.Feed(std::string_view(buffer.get(), r), out);
  decoder.Finish(out);
  return out;
}

// A character that a UTF-7 reader inside a base64 run takes as part of it.
bool ContinuesUTF7Run(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '-';
}

bool CopyFileContent(int from, int to) {
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(from, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) return true;
    if (!WriteAllToFd(to, std::string_view(buf, static_cast<size_t>(r)))) return false;
  }
}

// Replaces path by the path that its chain of symbolic links ends at, whether
// that exists or not; false for a chain that loops or cannot be read.
bool FollowLinks(fs::path& path) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit for one lookup
  std::error_code ec;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    const fs::file_status status = fs::symlink_status(path, ec);
    // A missing file is what a dangling link leads to; other errors refuse.
    if (!fs::is_symlink(status)) return status.type() != fs::file_type::none;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return false;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return false;
}

thread_local int tLastFileWriteError = 0;

// Why fs::exists did not find a folder: ENOENT, or ENOTDIR where a file
// stands on its path.
int MissingFolderReason(const fs::path& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) != 0 ? errno : ENOENT;
}

// WriteFileSafelyBy without its record of the reason: every failure leaves
// the reason in errno, from the call that failed or set where no call did.
TFileWriteResult WriteFileSafelyUnrecorded(const std::string& fileName, const TFileContentWriter& writeContent,
                                           bool append, bool createFolders) {
  if (fileName.empty()) {
    errno = ENOENT;
    return TFileWriteResult::CannotCreate;
  }
  std::error_code ec;
  fs::path target(fileName);
  // Writing through a link keeps the link; renaming over it would replace it.
  // A dangling link names the file to create, but never a folder to create.
  const bool viaLink = fs::is_symlink(fs::symlink_status(target, ec));
  if (viaLink && !FollowLinks(target)) return TFileWriteResult::CannotCreate;
  if (target.parent_path().empty()) target = fs::path(".") / target;
  const fs::path folder = target.parent_path();
  if (!fs::exists(folder, ec)) {
    if (!createFolders || viaLink) {
      errno = MissingFolderReason(folder);
      return TFileWriteResult::CannotCreate;
    }
    fs::create_directories(folder, ec);
    if (ec) {
      errno = ec.value();
      return TFileWriteResult::CannotCreate;
    }
  }

  struct stat old {};
  bool hasOld = ::stat(target.c_str(), &old) == 0;
  if (hasOld && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    return TFileWriteResult::CannotCreate;
  }
  if (hasOld && IsWriteProtectedFile(target.c_str(), old)) return TFileWriteResult::CannotCreate;

  // O_NONBLOCK: should the target turn into a pipe after the check above,
  // opening it must not wait for a writer.
  TFileDescriptor source(append && hasOld ? ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1);
  if (append && hasOld && !source.valid()) return TFileWriteResult::CannotCreate;
  if (source.valid()) {
    struct stat st {};
    if (::fstat(source.get(), &st) != 0 || !S_ISREG(st.st_mode)) return TFileWriteResult::CannotCreate;
    const int flags = ::fcntl(source.get(), F_GETFL);
    if (flags < 0 || ::fcntl(source.get(), F_SETFL, flags & ~O_NONBLOCK) < 0) return TFileWriteResult::CannotCreate;
  }

  std::string tempName;
  TFileDescriptor temp(CreateTempFileBeside(target.parent_path(), target.filename().string(), tempName));
  if (!temp.valid()) return TFileWriteResult::CannotCreate;
  // Removing the temporary file keeps the reason of the failure.
  auto discard = [&](TFileWriteResult r) {
    const int reason = errno;
    temp.Close();
    ::unlink(tempName.c_str());
    errno = reason;
    return r;
  };
  if (hasOld) {
    // Best effort: the replacement keeps the old file's permissions and owner.
    ::fchmod(temp.get(), old.st_mode & 07777);
    [[maybe_unused]] int ignored = ::fchown(temp.get(), old.st_uid, old.st_gid);
  }
  if (source.valid() && !CopyFileContent(source.get(), temp.get())) return discard(TFileWriteResult::WriteError);
  // A writer that makes its content as it goes may run out of memory on the
  // way: the part it wrote goes with the temporary file, and the old file stays.
  bool written = false;
  try {
    written = writeContent(temp.get());
  } catch (...) {
    discard(TFileWriteResult::WriteError);
    throw;
  }
  if (!written) return discard(TFileWriteResult::WriteError);
  if (!temp.SyncAndClose()) return discard(TFileWriteResult::WriteError);
  if (::rename(tempName.c_str(), target.c_str()) != 0) return discard(TFileWriteResult::CannotCreate);
  return TFileWriteResult::Written;
}

}  // namespace

TFileWriteResult WriteFileSafely(const std::string& fileName, std::string_view bytes, bool append, bool createFolders) {
  return WriteFileSafelyBy(
      fileName, [bytes](int fd) { return WriteAllToFd(fd, bytes); }, append, createFolders);
}

TFileWriteResult WriteFileSafelyBy(const std::string& fileName, const TFileContentWriter& writeContent, bool append,
                                   bool createFolders) {
  errno = 0;
  const TFileWriteResult result = WriteFileSafelyUnrecorded(fileName, writeContent, append, createFolders);
  tLastFileWriteError = result == TFileWriteResult::Written ? 0 : errno;
  return result;
}

int LastFileWriteError() { return tLastFileWriteError; }

void SetLastFileWriteError(int errorNumber) { tLastFileWriteError = errorNumber; }

std::string FileErrorReason(int errorNumber) {
  if (errorNumber == 0) return std::string();
  char buffer[256];
  // The GNU strerror_r: thread-safe, and it returns the text, which need not be in buffer.
  return ::strerror_r(errorNumber, buffer, sizeof buffer);
}

std::string FileFailureText(std::string_view message, std::string_view fileName, int errorNumber) {
  std::string text(message);
  if (!fileName.empty()) {
    if (!text.empty()) text += "\n\n";
    text += fileName;
  }
  const std::string reason = FileErrorReason(errorNumber);
  if (!reason.empty()) {
    if (!text.empty()) text += '\n';
    text += reason;
  }
  return text;
}

std::string LoadString(const std::string& fileName) {
  InputFile file;
  if (!file.Open(fileName)) return "";
  // The file is read straight into what will be the text of a UTF-8 or ASCII
  // file while detection looks at it; once detection has decided on a code
  // page that is decoded piece by piece, the bytes read so far are dropped.
  TCodePageDetector detector;
  std::string bytes;
  bytes.reserve(file.SizeHint());
  char probe[65536];
  for (;;) {
    const size_t old = bytes.size();
    size_t r = 0;
    if (bytes.capacity() > old) {
      const size_t want = std::min(kPiece, bytes.capacity() - old);
      bytes.resize(old + want);
      r = file.Read(bytes.data() + old, want);
      bytes.resize(old + r);
    } else {
      // The file has grown past its size at opening, or is just full: grow
      // only when there really is more.
      r = file.Read(probe, sizeof probe);
      bytes.append(probe, r);
    }
    if (r == 0) break;
    if (detector.Decided()) continue;
    detector.Feed(std::string_view(bytes).substr(old));
    bool hasBOM = false;
    if (detector.Decided() && TCodePageDecoder::DecodesInPieces(detector.Result(hasBOM))) {
      std::string().swap(bytes);
      return LoadInPieces(file, detector.Result(hasBOM));
    }
  }
  bool hasBOM = false;
  return CodePageBytesToUTF8(std::move(bytes), detector.Result(hasBOM));
}

std::string LoadString(const std::string& fileName, int32_t codePage) {
  InputFile file;
  if (!file.Open(fileName)) return "";
  if (TCodePageDecoder::DecodesInPieces(codePage)) return LoadInPieces(file, codePage);
  return CodePageBytesToUTF8(file.ReadRest(), codePage);
}

bool ForEachFilePiece(const std::string& fileName, const std::function<void(std::string_view piece)>& piece) {
  InputFile file;
  if (!file.Open(fileName)) return false;
  std::unique_ptr<char[]> buffer(new char[kPiece]);
  while (size_t r = file.Read(buffer.get(), kPiece)) piece(std::string_view(buffer.get(), r));
  return true;
}

namespace {

// The length of the bytes of a UTF-8 piece that end on a whole sequence: a
// lead byte among the last three whose sequence is cut off waits for the
// next piece. A byte that is no continuation byte begins a new character
// whatever came before it, so the pieces read as the whole text reads.
size_t WholeUTF8End(std::string_view bytes) {
  const size_t n = bytes.size();
  for (size_t back = 1; back <= std::min<size_t>(n, 3); ++back) {
    const auto b = static_cast<unsigned char>(bytes[n - back]);
    if ((b & 0xC0) == 0x80) continue;
    return UTF8SeqLen(b) > back ? n - back : n;
  }
  return n;
}

// The UTF-8 form of UTF-16 units that may end with the first half of a pair:
// that half waits in pending for the next units.
void AppendUTF16Units(std::u16string& units, char16_t& pending, std::string& out) {
  if (pending != 0) units.insert(units.begin(), pending);
  pending = 0;
  if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) {
    pending = units.back();
    units.pop_back();
  }
  out += UTF16ToUTF8(units);
  units.clear();
}

// Where a piece of GB 18030 may be cut: after its last byte below 0x30, which
// is a character of its own; failing one, after the last whole character by
// the lengths that lead bytes announce.
size_t GB18030PieceEnd(std::string_view bytes) {
  for (size_t i = bytes.size(); i > 0; --i)
    if (static_cast<unsigned char>(bytes[i - 1]) < 0x30) return i;
  size_t end = 0;
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    size_t len = 1;
    if (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size())
      len =
          static_cast<unsigned char>(bytes[i + 1]) >= 0x30 && static_cast<unsigned char>(bytes[i + 1]) <= 0x39 ? 4 : 2;
    else if (b >= 0x81 && b <= 0xFE)
      len = 2;
    if (i + len > bytes.size()) break;
    i += len;
    end = i;
  }
  return end;
}

}  // namespace

bool ForEachTextPiece(const std::string& fileName, const std::function<void(std::string_view piece)>& piece,
                      int32_t* codePageRead) {
  InputFile file;
  if (!file.Open(fileName)) return false;
  std::unique_ptr<char[]> buffer(new char[kPiece]);
  TCodePageDetector detector;
  while (!detector.Decided()) {
    const size_t r = file.Read(buffer.get(), kPiece);
    if (r == 0) break;
    detector.Feed(std::string_view(buffer.get(), r));
  }
  bool hasBOM = false;
  const int32_t codePage = detector.Result(hasBOM);
  if (codePageRead) *codePageRead = codePage;
  const size_t skip = CodePageMarkLength(file.Head(4), codePage);
  std::string text;
  // The bytes of the file that wait for the rest of their character.
  std::string carry;
  auto readNext = [&]() -> std::string_view {
    const size_t r = file.Read(buffer.get(), kPiece);
    return std::string_view(buffer.get(), r);
  };
  auto hand = [&] {
    if (!text.empty()) piece(text);
    text.clear();
  };
  if (TCodePageDecoder::DecodesInPieces(codePage)) {
    file.Rewind(skip);
    TCodePageDecoder decoder(codePage);
    for (std::string_view bytes = readNext(); !bytes.empty(); bytes = readNext()) {
      decoder.Feed(bytes, text);
      hand();
    }
    decoder.Finish(text);
    hand();
    return true;
  }
  switch (codePage) {
    case cpUTF8:
    case cpUTF8BOM:
      file.Rewind(skip);
      for (std::string_view bytes = readNext();; bytes = readNext()) {
        carry.append(bytes);
        const size_t end = bytes.empty() ? carry.size() : WholeUTF8End(carry);
        const std::string_view whole = std::string_view(carry).substr(0, end);
        if (UTF8IsValid(whole)) {
          if (!whole.empty()) piece(whole);
        } else {
          text = UTF8Repair(whole);
          hand();
        }
        carry.erase(0, end);
        if (bytes.empty()) break;
      }
      return true;
    case cpUTF7ANSI:
    case cpUTF7: {
      file.Rewind(0);
      TUTF7Decoder decoder;
      std::u16string units;
      char16_t pending = 0;
      // The mark is U+FEFF encoded with the text (see CodePageBytesToUTF8).
      const std::string head = file.Head(4);
      bool dropMark = head.starts_with("+/v") && (head[3] == '8' || head[3] == '9' || head[3] == '+' || head[3] == '/');
      for (std::string_view bytes = readNext(); !bytes.empty(); bytes = readNext()) {
        decoder.Feed(bytes, units);
        if (dropMark && !units.empty()) {
          if (units[0] == 0xFEFF) units.erase(0, 1);
          dropMark = false;
        }
        AppendUTF16Units(units, pending, text);
        hand();
      }
      if (pending != 0) text = UTF16ToUTF8(std::u16string(1, pending));
      hand();
      return true;
    }
    case cpGB18030:
      if (skip > 0) {
        file.Rewind(skip);
        for (std::string_view bytes = readNext();; bytes = readNext()) {
          carry.append(bytes);
          const size_t end = bytes.empty() ? carry.size() : GB18030PieceEnd(carry);
          bool invalid = false;
          if (end > 0) text = code_pages_detail::GB18030ToUTF8(std::string_view(carry).substr(0, end), invalid);
          hand();
          carry.erase(0, end);
          if (bytes.empty()) break;
        }
        return true;
      }
      break;
    default: break;
  }
  // The ids without a conversion read as their bytes stand, mark and all.
  file.Rewind(0);
  for (std::string_view bytes = readNext(); !bytes.empty(); bytes = readNext()) piece(bytes);
  return true;
}

bool SaveString(std::string_view text, const std::string& fileName, int32_t codePage, bool writeBOM, bool append) {
  // A mark belongs at the start of a file only, never in the middle of one
  // that is appended to.
  bool atStart = true;
  if (append) {
    struct stat st {};
    if (::stat(fileName.c_str(), &st) == 0 && st.st_size > 0) atStart = false;
  }
  const bool mark = writeBOM && atStart;
  std::string out;
  if (mark && codePage == cpUTF7) {
    std::string withMark = "\xEF\xBB\xBF";
    withMark += text;
    out = UTF8ToCodePageBytes(withMark, codePage);
  } else {
    if (mark) out = CodePageBOM(codePage);
    if (out.empty())
      out = UTF8ToCodePageBytes(text, codePage);
    else
      out += UTF8ToCodePageBytes(text, codePage);
  }
  // UTF-7 leaves a base64 run at the end of a text open. Text appended to
  // such a file must close it first, or its first characters would be read
  // as part of the old run and the new text lost.
  if (!atStart && (codePage == cpUTF7ANSI || codePage == cpUTF7) && !out.empty() && ContinuesUTF7Run(out[0])) {
    try {
      InputFile old;
      if (old.Open(fileName) && UTF7EndsInRun(old.ReadRest())) out.insert(0, "-");
    } catch (const EFileError&) {
      // An old file that cannot be read cannot be appended to either; the
      // write below reports that.
    }
  }
  switch (WriteFileSafely(fileName, out, append)) {
    case TFileWriteResult::Written: return true;
    case TFileWriteResult::CannotCreate: return false;
    case TFileWriteResult::WriteError: break;
  }
  throw EFileError(fileName, fileName + ": the file could not be written", LastFileWriteError());
}

bool IsBinaryFile(const std::string& fileName) { return IsBinaryStr(LoadString(fileName)); }

int32_t GetCodePage(const std::string& fileName, bool addBOMFlag) {
  InputFile file;
  if (!file.Open(fileName)) return 0;
  TCodePageDetector detector;
  std::unique_ptr<char[]> buffer(new char[kPiece]);
  while (!detector.Decided()) {
    const size_t r = file.Read(buffer.get(), kPiece);
    if (r == 0) break;
    detector.Feed(std::string_view(buffer.get(), r));
  }
  bool hasBOM = false;
  const int32_t cp = detector.Result(hasBOM);
  return addBOMFlag && hasBOM ? cp + 100000 : cp;
}

bool GetCodePageAndBOM(const std::string& fileName, int32_t& codePage, bool& hasBOM) {
  int32_t v = GetCodePage(fileName, true);
  hasBOM = v > 100000;
  codePage = hasBOM ? v - 100000 : v;
  return true;
}
