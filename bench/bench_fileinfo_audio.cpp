// Reading the information of a folder of audio files (about a megabyte each,
// a mix of MP3 CBR and VBR, FLAC, Ogg Vorbis, Opus, WAV, WavPack and M4A) as
// the file list reads it, next to the tools that read a whole folder in one
// process: mediainfo at its lowest parse depth (--ParseSpeed=0) and exiftool
// -fast2, each on the formats it reads (those it reads not at all, or of
// which it is stated not to give a field, are left out of its set and
// named). Both sides run five times on the set, alternating; the verdict is
// on the minima against each peer (target at most 0.05). After the runs the
// duration, sample rate and channels of every file of the set are compared
// with the peer's; a peer that is missing, fails, reads a format in part or
// disagrees is not measured (known differences of definition are listed).
// ffprobe, which reads one file a
// start, is timed over the first 50 files for comparison only. The note
// gives what our readers read per file (their read-ahead included).
//
// The sample files are hard links to eight sources, in a folder removed
// however the run ends. Needs sox, lame, flac, vorbis-tools, opus-tools,
// wavpack, ffmpeg, mediainfo and exiftool; SYLLABRIX_BENCH_AUDIO_FILES sets
// the file count (default 2000).
//
// Floods: files made to flood the readers (an unknown-size Matroska segment
// of two-byte Void elements, a real M4A file with 64 MB of empty boxes
// before its movie box, a real WavPack file whose APE tag holds two million
// empty items before its title, a 16 MB FLAC comment block with an artist
// after it, a million empty ID3v2 frames before a title), each read by the
// audio reader and by the first of ffprobe, mediainfo, exiftool and
// mutagen-inspect that reads it (ffprobe finds a stream, the others give the
// duration, rate and channels as ours gives them; each gives the title or
// artist ours finds behind a flood of tag items, and mutagen-inspect lists
// every item of the APE tag), named; the
// ratio of the two times on the same file (target at most 1.0), "not
// measured" with each one's reason where none reads it, and the reader's
// peak memory. An M4A file of 4-byte boxes is malformed (no box is shorter
// than its 8-byte header; the walk ends at the first): it is timed against
// ffprobe only when neither side finds anything in it. The real files need
// ffmpeg, sox and wavpack; mutagen-inspect is in python3-mutagen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tests/fileinfo/flood_files.h"
#include "../tests/fileinfo/heap_peak.h"
#include "fileinfo/audio_info.h"
#include "fileinfo_peers.h"
#include "paired_runs.h"

namespace {

namespace fs = std::filesystem;

int64_t ProcessReadBytes() { return heappeak::ProcessIoCount("rchar:"); }

bench::TWorkDir& Work() {
  static bench::TWorkDir dir("audio");
  return dir;
}

fs::path Folder() { return Work().Path() / "files"; }

// The sample files; empty when the encoders are missing.
const std::vector<std::string>& Files() {
  static const std::vector<std::string> files = [] {
    const fs::path sources = Work().Path() / "sources";
    fs::create_directories(sources);
    // About a megabyte in each format.
    const std::string make = "cd " + bench::ShellQuote(sources.string()) +
                             " && sox -q -n -r 44100 -c 2 -b 16 long.wav synth 62 sine 440 sine 660"
                             " && sox -q -n -r 44100 -c 2 -b 16 short.wav synth 6 sine 440"
                             " && lame --quiet -b 128 --tt T --ta A long.wav cbr.mp3"
                             " && lame --quiet -V 4 --tt T --ta A long.wav vbr.mp3"
                             " && flac --silent -8 --tag=TITLE=T short.wav -o a.flac"
                             " && oggenc --quiet -q 4 -t T long.wav -o a.ogg"
                             " && opusenc --quiet --bitrate 128 long.wav a.opus"
                             " && wavpack -q -y short.wav -o a.wv"
                             " && ffmpeg -v error -y -i long.wav -c:a aac -b:a 128k a.m4a && rm long.wav";
    if (bench::RunShell(make + " > /dev/null 2>&1") != 0) return std::vector<std::string>{};
    const char* count = std::getenv("SYLLABRIX_BENCH_AUDIO_FILES");
    return fileinfo_bench::LinkFiles(sources,
                                     {"cbr.mp3", "vbr.mp3", "a.flac", "a.ogg", "a.opus", "short.wav", "a.wv", "a.m4a"},
                                     Folder(), count ? std::max(1, std::atoi(count)) : 2000);
  }();
  return files;
}

int32_t ChannelCount(TAudioInfoChannels channels) { return channels == aicMono ? 1 : channels == aicStereo ? 2 : 0; }

// Every file of a folder, as the file list reads them.
double ReadFolder(fileinfo_bench::TOurFields* fields, const fs::path& folder) {
  const auto start = bench::Clock::now();
  int ok = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    TAudioInfo info;
    if (!info.GetAudioData(entry.path().string())) return -1;
    ++ok;
    if (fields) {
      fields->Add(entry.path().string(), "duration", info.DurationExact);
      fields->Add(entry.path().string(), "rate", info.SampleRate);
      fields->Add(entry.path().string(), "channels", ChannelCount(info.Channels));
    }
  }
  const double s = bench::SecondsSince(start);
  return ok > 0 ? s : -1;
}

double ReadFiles(const std::vector<std::string>& files) {
  const auto start = bench::Clock::now();
  for (const std::string& f : files) {
    TAudioInfo info;
    if (!info.GetAudioData(f)) return -1;
  }
  return bench::SecondsSince(start);
}

// Differences of definition (a value that differs), and fields a tool
// gives of no file of a format ("unread": the format is left out of that
// tool's run, with the reason).
const std::vector<std::string> kKnownDifferences = {
    "wv\tduration\tmediainfo\tmediainfo takes the length of the first block",
    "ogg\tduration\texiftool\texiftool -fast2 estimates it without reading the end",
    "unread\topus\tduration\texiftool\texiftool gives no duration of Opus",
    "unread\twv\tduration\texiftool\texiftool gives no duration of WavPack",
};

void BM_AudioFolder(benchmark::State& state) {
  const auto& files = Files();
  for (auto _ : state) {
    fileinfo_bench::CompareWithFolderPeers(
        state, Work(), "audio information", files, ReadFolder,
        {fileinfo_bench::Mediainfo(Work(), Folder()),
         fileinfo_bench::Exiftool(Work(), Folder(),
                                  "-Duration -SampleRate -AudioSampleRate -Channels -AudioChannels -NumChannels "
                                  "-MPEGAudioVersion -ChannelMode")},
        kKnownDifferences, 0.05);
    if (files.empty()) return;
    fileinfo_bench::ComparePerFileTool("audio information", "ffprobe", "ffprobe -v error -show_format -show_streams",
                                       files, 50, ReadFiles);
  }
  const int64_t before = ProcessReadBytes();
  ReadFolder(nullptr, Folder());
  char note[160];
  std::snprintf(note, sizeof note, "%-34s our readers read %.0f bytes per file", "",
                static_cast<double>(ProcessReadBytes() - before) / static_cast<double>(files.size()));
  bench::AddSummaryNote(note);
}
BENCHMARK(BM_AudioFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

// A short file made by tools in the work folder (the command writes it as
// name), its bytes; why not in why (a tool missing, or the command failing).
std::string MadeByTools(const std::vector<std::string>& tools, const std::string& command, const std::string& name,
                        std::string& why) {
  for (const std::string& t : tools)
    if (!bench::HaveTool(t)) {
      why = t + " is not installed";
      return {};
    }
  const fs::path dir = Work().Path() / "flood-sources";
  fs::create_directories(dir);
  if (bench::RunShell("cd " + bench::ShellQuote(dir.string()) + " && " + command + " > /dev/null 2>&1") != 0) {
    why = "the source file could not be made: " + command;
    return {};
  }
  std::ifstream in(dir / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A real M4A file of seven seconds (an AAC track, its movie box after its
// media data, as ffmpeg writes it) with bytes of empty "free" boxes of the
// given size before the movie box: a reader walks them all to find the
// track. The media data keeps its offsets.
std::string M4aWithBoxes(size_t bytes, uint32_t boxSize, std::string& why) {
  const std::string m4a = MadeByTools({"ffmpeg"},
                                      "ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=7:sample_rate=44100"
                                      " -ac 2 -c:a aac -b:a 128k source.m4a",
                                      "source.m4a", why);
  // The top-level boxes: the movie box last, after the media data.
  size_t at = 0, moov = std::string::npos;
  bool mdat = false;
  while (at + 8 <= m4a.size()) {
    const uint32_t size = static_cast<uint32_t>(static_cast<uint8_t>(m4a[at])) << 24 |
                          static_cast<uint32_t>(static_cast<uint8_t>(m4a[at + 1])) << 16 |
                          static_cast<uint32_t>(static_cast<uint8_t>(m4a[at + 2])) << 8 |
                          static_cast<uint8_t>(m4a[at + 3]);
    const std::string type = m4a.substr(at + 4, 4);
    if (size < 8 || size > m4a.size() - at) break;
    if (type == "mdat") mdat = true;
    if (type == "moov" && at + size == m4a.size()) moov = at;
    at += size;
  }
  if (m4a.empty()) return {};
  if (!mdat || moov == std::string::npos) {
    why = "ffmpeg wrote no movie box after the media data";
    return {};
  }
  const std::string box = floodfiles::BE32(boxSize) + "free" + std::string(boxSize - 8, '\0');
  std::string s = m4a.substr(0, moov);
  s.reserve(bytes + m4a.size());
  while (s.size() < bytes) s += box;
  return s + m4a.substr(moov);
}

// A real WavPack file of six seconds with an APE tag of count empty items,
// keys "K0000000", "K0000001", ... (an APE key has 2 to 255 characters, and
// a peer lists each distinct key), then a Title "Last" (header and footer,
// as wavpack writes a tag).
std::string WavPackWithApeItems(uint32_t count, std::string& why) {
  const std::string wv = MadeByTools({"sox", "wavpack"},
                                     "sox -q -n -r 44100 -c 2 -b 16 source.wav synth 6 sine 440 && "
                                     "wavpack -q -y source.wav -o source.wv",
                                     "source.wv", why);
  if (wv.empty()) return {};
  std::string items;
  items.reserve(static_cast<size_t>(count) * 17 + 32);
  char key[16];
  for (uint32_t i = 0; i < count; ++i) {
    std::snprintf(key, sizeof key, "K%07u", i);
    items += floodfiles::LE32(0) + floodfiles::LE32(0) + key + std::string(1, '\0');
  }
  items += floodfiles::LE32(4) + floodfiles::LE32(0) + std::string("Title\0", 6) + "Last";
  // Header and footer differ only in their flags.
  auto frame = [&](uint32_t flags) {
    return "APETAGEX" + floodfiles::LE32(2000) + floodfiles::LE32(static_cast<uint32_t>(items.size() + 32)) +
           floodfiles::LE32(count + 1) + floodfiles::LE32(flags) + std::string(8, '\0');
  };
  return wv + frame(0xA0000000u) + items + frame(0x80000000u);
}

struct TFloodCase {
  const char* Name;
  const char* File;
  std::string (*Make)(std::string& why);
  // The file is malformed: the right reading is none (see
  // CompareRejectionWithFfprobe).
  bool Malformed = false;
  // The flood is of tag items with this tag ("title", "artist") behind them:
  // a peer must give its value as ours does.
  const char* Behind = nullptr;
};

const TFloodCase kFloods[] = {
    {"Matroska, 32 MB of Void elements", "voids.mka",
     [](std::string&) { return floodfiles::MatroskaVoids(32 << 20); }},
    {"M4A, 64 MB of 8-byte boxes", "boxes.m4a", [](std::string& why) { return M4aWithBoxes(64 << 20, 8, why); }},
    // No valid file holds a box smaller than its own 8-byte header: the walk
    // ends at the first, and the file has nothing to read.
    {"M4A, 64 MB of 4-byte boxes (malformed)", "tiny.m4a",
     [](std::string&) { return floodfiles::Mp4Boxes(64 << 20, 4); }, true},
    {"WavPack, 2 million APE items", "items.wv",
     [](std::string& why) { return WavPackWithApeItems(2000000, why); }, false, "title"},
    {"FLAC, 16 MB comment block", "comments.flac",
     [](std::string&) { return floodfiles::FlacComments((16 << 20) - 1); }, false, "artist"},
    {"MP3, 1 million ID3v2 frames", "frames.mp3", [](std::string&) { return floodfiles::Id3v2Frames(1000000); },
     false, "title"},
};

void BM_Flood(benchmark::State& state) {
  const TFloodCase& c = kFloods[state.range(0)];
  const std::string name = std::string("Flood: ") + c.Name;
  const std::string path = Work().File(c.File);
  {
    std::string why;
    const std::string bytes = c.Make(why);
    if (bytes.empty()) {
      bench::Report(state, name, "ffprobe", bench::NotMeasured(why), 1.0);
      return;
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // What our reader gives of the file: what a peer must give too.
  fileinfo_bench::TOurFields fields;
  {
    TAudioInfo info;
    info.GetAudioData(path);
    fields.Add(path, "duration", info.DurationExact);
    fields.Add(path, "rate", info.SampleRate);
    fields.Add(path, "channels", ChannelCount(info.Channels));
    if (c.Behind) fields.AddText(path, c.Behind, std::string(c.Behind) == "title" ? info.Title : info.Artist);
  }
  if (c.Behind && fields.Text(c.Behind).empty()) {
    bench::Report(state, name, "ffprobe",
                  bench::NotMeasured(std::string("our reader finds no ") + c.Behind + " behind the flood"), 1.0);
    return;
  }
  auto ours = [&] {
    const auto start = bench::Clock::now();
    TAudioInfo info;
    benchmark::DoNotOptimize(info.GetAudioData(path));
    return bench::SecondsSince(start);
  };
  fileinfo_bench::TFloodTimes t;
  std::string note;
  for (auto _ : state) {
    if (c.Malformed) {
      std::string line;
      t = {fileinfo_bench::CompareRejectionWithFfprobe(Work(), path, ours, fields, line), "ffprobe (no stream)", {}};
      note = "ours gives no field; " + line;
    } else {
      t = fileinfo_bench::CompareFloodWithPeers(Work(), path, ours, fields);
      note = t.Read;
    }
  }
  state.counters["peak_mem_mb"] = bench::FreshPeakBytes("audio", path) / (1 << 20);
  bench::Report(state, name, t.Peer, t.Times, 1.0);
  if (!t.Times.Failed && !note.empty()) bench::AddSummaryNote(std::string(36, ' ') + note);
  std::error_code ec;
  fs::remove(path, ec);
}
BENCHMARK(BM_Flood)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // One file's reading in a process that does nothing else.
  bench::AddPeakWork("audio", [](const std::string& file) {
    TAudioInfo info;
    info.GetAudioData(file);
  });
  return bench::RunAndSummarize(argc, argv);
}
