/*
 * Reads a video file's container format, picture size, duration, frame rate, aspect ratio and bit
 * rate. GetVideoData first tries the reader that the upper-cased extension selects, and if none
 * matches or that reader fails, GuessVideoInfoFormat inspects the first 16 bytes and the reader
 * for the guessed format runs. Each GetVideoDataFrom* method runs one container reader and copies
 * its results into the members, setting Format only on success. Aspect ratio and bit rate are then
 * derived from whatever the readers left, and any exception is turned into Error text.
 */
#include "fileinfo/video_info.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "fileinfo/asf_reader.h"
#include "fileinfo/buffered_stream.h"
#include "fileinfo/iso_media_boxes.h"
#include "fileinfo/ogg_reader.h"
#include "fileinfo/reader_errors.h"
#include "fileinfo/realmedia_reader.h"
#include "foundation/paths.h"

namespace video_info_detail {

// Folders are no files; pipes and devices are, and then fail to open at once.
bool IsExistingFile(const std::string& fileName) {
  // The error_code overloads keep a path that cannot be examined from throwing; exists then
  // reports false and the name is refused.
  std::error_code ec;
  return !fileName.empty() && std::filesystem::exists(fileName, ec) && !std::filesystem::is_directory(fileName, ec);
}

}  // namespace video_info_detail

using video_info_detail::IsExistingFile;

namespace {

// Only ASCII letters change, so the bytes of a UTF-8 extension pass through untouched.
std::string UpperASCII(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Positions holding 0 in the pattern are not compared.
bool MaskedEquals(const uint8_t* data, const uint8_t* pattern, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (pattern[i] != 0 && data[i] != pattern[i]) return false;
  return true;
}

int64_t FileSizeOf(const std::string& fileName) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(fileName, ec);
  // A size that cannot be read gives 0, which makes the derived bit rate 0.
  return ec ? 0 : static_cast<int64_t>(size);
}

}  // namespace

TVideoInfoFormat GuessVideoInfoFormat(const std::string& FileName) {
  if (!IsExistingFile(FileName)) return vifUnknown;
  std::unique_ptr<TStream> s = OpenStreamForReadingOrRaise(FileName);
  // Files under 20 bytes are never guessed, even though only 16 bytes are compared.
  if (s->GetSize() < 20) return vifUnknown;
  // Zeroed first, so a short read leaves zeros instead of stale bytes.
  uint8_t b[16] = {};
  s->Read(b, 16);
  static const uint8_t kMKV[] = {0x1A, 0x45, 0xDF, 0xA3};
  static const uint8_t kRM[] = {0x2E, 0x52, 0x4D, 0x46};
  static const uint8_t kASF[] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
  static const uint8_t kFLV[] = {0x46, 0x4C, 0x56};
  static const uint8_t kOGG[] = {0x4F, 0x67, 0x67, 0x53};
  // The zero bytes in a pattern are skipped by MaskedEquals, so the four between the two compared
  // runs here, and those inside kASF, may hold anything.
  static const uint8_t kAVI[] = {0x52, 0x49, 0x46, 0x46, 0, 0, 0, 0, 0x41, 0x56, 0x49, 0x20};
  // The first byte alone picks the one signature that is compared; if that signature fails, no
  // other format is tried.
  switch (b[0]) {
    case 0x1A: return std::memcmp(b, kMKV, sizeof kMKV) == 0 ? vifMKV : vifUnknown;
    case 0x2E: return MaskedEquals(b, kRM, sizeof kRM) ? vifRM : vifUnknown;
    case 0x30: return MaskedEquals(b, kASF, sizeof kASF) ? vifWMV : vifUnknown;
    case 0x46: return std::memcmp(b, kFLV, sizeof kFLV) == 0 ? vifFLV : vifUnknown;
    case 0x4F: return std::memcmp(b, kOGG, sizeof kOGG) == 0 ? vifOGV : vifUnknown;
    case 0x52: return MaskedEquals(b, kAVI, sizeof kAVI) ? vifAVI : vifUnknown;
    case 0x00: {
      struct TBrand {
        char Key;
        uint8_t Pattern[8];
      };
      static const TBrand kBrands[] = {
          {'4', {0x66, 0x74, 0x79, 0x70, 0x4D, 0x34, 0x56, 0x00}},
          {'S', {0x66, 0x74, 0x79, 0x70, 0x4D, 0x53, 0x4E, 0x56}},
          {'g', {0x66, 0x74, 0x79, 0x70, 0x33, 0x67, 0x00, 0x00}},
          {'p', {0x66, 0x74, 0x79, 0x70, 0x6D, 0x70, 0x34, 0x00}},
          {'s', {0x66, 0x74, 0x79, 0x70, 0x69, 0x73, 0x6F, 0x00}},
          {'s', {0x66, 0x74, 0x79, 0x70, 0x69, 0x73, 0x6D, 0x6C}},  // isml, a fragmented .ismv
          {'t', {0x66, 0x74, 0x79, 0x70, 0x71, 0x74, 0x20, 0x20}},
      };
      // kBrands patterns cover bytes 4 to 11, and b[9] picks which patterns apply, so a pattern
      // ending in zeros accepts any trailing bytes there.
      if (b[4] == 'f') {
        bool keyed = false;
        for (const TBrand& brand : kBrands) {
          if (b[9] != static_cast<uint8_t>(brand.Key)) continue;
          if (MaskedEquals(b + 4, brand.Pattern, 8)) return vifMP4;
          keyed = true;
        }
        // A key that matched but whose patterns all failed gives unknown, not the MPG check below.
        if (keyed) return vifUnknown;
      }
      return b[2] == 0x01 ? vifMPG : vifUnknown;
    }
    default: return vifUnknown;
  }
}

// A non-empty name is read at once; the result is then only visible through the members.
TVideoInfo::TVideoInfo(const std::string& FileName) {
  Tag = 0;
  ReadFramesPerSecondMKV = false;
  Reset();
  if (!FileName.empty()) GetVideoData(FileName);
}

void TVideoInfo::Reset() {
  Format = vifUnknown;
  Width = Height = Duration = 0;
  DurationExact = FramesPerSecond = 0;
  AspectRatioFactor = 0;
  AspectRatioStr.clear();
  Bitrate = 0;
  Error.clear();
}

bool TVideoInfo::GetVideoData(const std::string& FileName) {
  bool result = false;
  Reset();
  // Only the text after the last extension separator counts, upper-cased so that ".Mkv" and ".MKV"
  // choose the same reader.
  const std::string ext = UpperASCII(ExtractFileExtWithoutExtensionSeparator(FileName));
  if (!IsExistingFile(FileName)) return false;
  try {
    using TReader = bool (TVideoInfo::*)(const std::string&);
    struct TExtReader {
      const char* Ext;
      TReader Reader;
    };
    static const TExtReader kByExtension[] = {
        {"AVI", &TVideoInfo::GetVideoDataFromAVI},  {"FLV", &TVideoInfo::GetVideoDataFromFLV},
        {"MP4", &TVideoInfo::GetVideoDataFromMP4},  {"M4V", &TVideoInfo::GetVideoDataFromMP4},
        {"MP4V", &TVideoInfo::GetVideoDataFromMP4}, {"F4V", &TVideoInfo::GetVideoDataFromMP4},
        {"MOV", &TVideoInfo::GetVideoDataFromMP4},  {"3GP", &TVideoInfo::GetVideoDataFromMP4},
        {"3G2", &TVideoInfo::GetVideoDataFromMP4},  {"3GPP", &TVideoInfo::GetVideoDataFromMP4},
        {"DIVX", &TVideoInfo::GetVideoDataFromMP4}, {"MKV", &TVideoInfo::GetVideoDataFromMKV},
        {"WEBM", &TVideoInfo::GetVideoDataFromMKV}, {"WMV", &TVideoInfo::GetVideoDataFromWMV},
        {"OGV", &TVideoInfo::GetVideoDataFromOGV},  {"RM", &TVideoInfo::GetVideoDataFromRM},
        {"RV", &TVideoInfo::GetVideoDataFromRM},    {"RMVB", &TVideoInfo::GetVideoDataFromRM},
        {"MPG", &TVideoInfo::GetVideoDataFromMPG},  {"MPEG", &TVideoInfo::GetVideoDataFromMPG},
    };
    // The first matching entry alone is run; no later entry shares its extension.
    for (const TExtReader& entry : kByExtension)
      if (ext == entry.Ext) {
        result = (this->*entry.Reader)(FileName);
        break;
      }
    // Also taken when the extension reader failed, so a file named .mp4 that holds Matroska still
    // gets read by its content; the same reader may run twice.
    if (!result) {
      // Indexed directly by the guessed format's value, so the order has to follow that enum; the
      // null entry is never called because the guess is checked against vifUnknown first.
      static const TReader kByFormat[] = {nullptr,
                                          &TVideoInfo::GetVideoDataFromAVI,
                                          &TVideoInfo::GetVideoDataFromMP4,
                                          &TVideoInfo::GetVideoDataFromFLV,
                                          &TVideoInfo::GetVideoDataFromMKV,
                                          &TVideoInfo::GetVideoDataFromWMV,
                                          &TVideoInfo::GetVideoDataFromOGV,
                                          &TVideoInfo::GetVideoDataFromRM,
                                          &TVideoInfo::GetVideoDataFromMPG};
      const TVideoInfoFormat guess = GuessVideoInfoFormat(FileName);
      if (guess != vifUnknown) result = (this->*kByFormat[guess])(FileName);
    }
    if (Width > 0 && Height > 0) {
      // The long side over the short side, whatever the orientation: 1920×1080 and 1080×1920 both
      // give 1.777….
      AspectRatioFactor = static_cast<double>(std::max(Width, Height)) / std::min(Width, Height);
      AspectRatioStr = RatioString(Width, Height, ratioTypeInteger, false, ":");
    }
    if (DurationExact > 0)
      Bitrate = RoundToInt32(static_cast<double>(FileSizeOf(FileName)) / 1024.0 / DurationExact * 8.0);
  } catch (const std::exception& e) {
    // result keeps what it held when the exception came, usually false, and the members keep any
    // values already copied.
    Error = ReaderErrorText(e);
  }
  return result;
}

bool TVideoInfo::GetVideoDataFromMP4(const std::string& FileName) {
  if (!IsExistingFile(FileName)) return false;
  auto reader = std::make_unique<TMediaInfoMP4>();
  // Only timing and picture size are taken from this reader, so it is asked to skip the tag texts.
  reader->ReadMetaData = false;
  if (!reader->GetData(FileName)) return false;
  // A file whose tracks hold no picture is no video, rather than one of 0×0,
  // whatever its brand; where no track can be found, a sound brand's file
  // holds none either.
  if (reader->TrackCount > 0 && !reader->HasVideoTrack) return false;
  if (reader->MediaKind == 1 && reader->Width == 0 && reader->Height == 0) return false;
  DurationExact = reader->DurationExact;
  // Duration is DurationExact rounded to whole seconds; the other readers do the same.
  Duration = RoundToInt32(DurationExact);
  Width = reader->Width;
  Height = reader->Height;
  FramesPerSecond = reader->VideoFramesPerSecond;
  Format = vifMP4;
  return true;
}

// This reader supplies no frame rate, so FramesPerSecond stays 0 from Reset.
bool TVideoInfo::GetVideoDataFromWMV(const std::string& FileName) {
  if (!IsExistingFile(FileName)) return false;
  auto reader = std::make_unique<TMediaInfoASF>();
  if (!reader->ReadFromFile(FileName)) return false;
  DurationExact = reader->Duration;
  Duration = RoundToInt32(DurationExact);
  Width = reader->Width;
  Height = reader->Height;
  Format = vifWMV;
  return true;
}

bool TVideoInfo::GetVideoDataFromOGV(const std::string& FileName) {
  if (!IsExistingFile(FileName)) return false;
  auto reader = std::make_unique<TMediaInfoOGG>();
  if (!reader->ReadFromFile(FileName)) return false;
  // The play time, picture size and frame rate are those of the video stream as this reader
  // reports them.
  DurationExact = reader->GetVideoPlayTime();
  Duration = RoundToInt32(DurationExact);
  Width = reader->GetVideoWidth();
  Height = reader->GetVideoHeight();
  FramesPerSecond = reader->GetVideoFrameRate();
  Format = vifOGV;
  return true;
}

bool TVideoInfo::GetVideoDataFromRM(const std::string& FileName) {
  if (!IsExistingFile(FileName)) return false;
  auto reader = std::make_unique<TMediaInfoRM>();
  // As for MP4, the tag texts are not needed here.
  reader->ReadMetaData = false;
  if (!reader->GetData(FileName)) return false;
  DurationExact = reader->DurationExact;
  Duration = RoundToInt32(DurationExact);
  Width = reader->Width;
  Height = reader->Height;
  FramesPerSecond = reader->VideoFramesPerSecond;
  Format = vifRM;
  return true;
}
