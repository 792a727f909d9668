// What the file-information benchmarks share: folders of sample files made
// of hard links (a few sources, thousands of names), the peers that read a
// whole folder in one process (exiftool -fast2, mediainfo --ParseSpeed=0),
// each timed on the formats it reads (those it reads not at all are left
// out of its run and named), the comparison of the fields both sides give
// for every file, and the flood files timed against the first of ffprobe,
// mediainfo, exiftool and (of audio files) mutagen-inspect that reads them,
// with the value ours finds behind a flood of tag items.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "paired_runs.h"

namespace fileinfo_bench {

namespace fs = std::filesystem;

// count names in files/ (made here), each a hard link to one of the sources
// in turn, so that the folder costs the disk only the sources. The names
// keep the sources' extensions.
inline std::vector<std::string> LinkFiles(const fs::path& sources, const std::vector<std::string>& names,
                                          const fs::path& files, int count) {
  fs::create_directories(files);
  std::vector<std::string> out;
  for (int i = 0; i < count && !names.empty(); ++i) {
    const std::string& source = names[static_cast<size_t>(i) % names.size()];
    const fs::path link = files / (std::to_string(i) + "_" + source);
    std::error_code ec;
    fs::create_hard_link(sources / source, link, ec);
    if (ec) return {};
    out.push_back(link.string());
  }
  return out;
}

// The fields of our readers, file by file, as the comparison reads them:
// "file name TAB field TAB value" (a value of 0 counts as not given; a text,
// a document's title, is written after "=").
class TOurFields {
 public:
  void Add(const std::string& file, const std::string& field, double value) {
    if (value != 0) FLines.push_back(fs::path(file).filename().string() + "\t" + field + "\t" + Number(value));
  }
  void AddText(const std::string& file, const std::string& field, std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    if (!text.empty()) FLines.push_back(fs::path(file).filename().string() + "\t" + field + "\t=" + text);
  }
  bool Empty() const { return FLines.empty(); }
  // Whether some file has the field.
  bool Gives(const std::string& field) const {
    return std::any_of(FLines.begin(), FLines.end(),
                       [&](const std::string& l) { return l.find("\t" + field + "\t") != std::string::npos; });
  }
  // The text of a field (of the first file that has it); empty: none.
  std::string Text(const std::string& field) const {
    for (const std::string& l : FLines)
      if (const size_t at = l.find("\t" + field + "\t="); at != std::string::npos)
        return l.substr(at + field.size() + 3);
    return {};
  }
  void Write(const std::string& path) const {
    std::ofstream out(path);
    for (const std::string& l : FLines) out << l << '\n';
  }

 private:
  static std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
  }
  std::vector<std::string> FLines;
};

// A peer over the whole folder, its output in a file of the work folder.
struct TFolderPeer {
  // The command over another folder (a part of the files, as hard links).
  using TCommandOver = std::function<std::string(const fs::path& folder)>;

  TFolderPeer(std::string name, std::string command, std::string output, TCommandOver over = {})
      : Name(std::move(name)), Command(std::move(command)), Output(std::move(output)), Over(std::move(over)) {}

  std::string Name;     // exiftool or mediainfo
  std::string Command;  // empty: not installed
  std::string Output;
  TCommandOver Over;  // empty: the tool cannot be pointed at another folder

  // The tool's name, without its options.
  std::string Tool() const { return Name.substr(0, Name.find(' ')); }
};

// exiftool at its fastest (-fast2: no scan past the header) over the folder,
// asked for the tags given, as JSON with plain numbers.
inline TFolderPeer Exiftool(const bench::TWorkDir& work, const fs::path& folder, const std::string& tags) {
  TFolderPeer p{"exiftool -fast2", "", work.File("exiftool.json")};
  if (bench::HaveTool("exiftool")) {
    p.Over = [tags, output = p.Output](const fs::path& over) {
      return "exiftool -fast2 -n -json -q -q " + tags + " " + bench::ShellQuote(over.string()) + " > " +
             bench::ShellQuote(output);
    };
    p.Command = p.Over(folder);
  }
  return p;
}

// mediainfo at its lowest parse depth over the folder, as JSON.
inline TFolderPeer Mediainfo(const bench::TWorkDir& work, const fs::path& folder) {
  TFolderPeer p{"mediainfo --ParseSpeed=0", "", work.File("mediainfo.json")};
  if (bench::HaveTool("mediainfo")) {
    p.Over = [output = p.Output](const fs::path& over) {
      return "mediainfo --ParseSpeed=0 --Output=JSON " + bench::ShellQuote(over.string()) + " > " +
             bench::ShellQuote(output);
    };
    p.Command = p.Over(folder);
  }
  return p;
}

// Reads a peer's JSON into the fields ours gives (duration in seconds,
// rate, channels, width, height, pages; of exiftool also a document's title
// and keywords and a tag's artist, asked for only where ours gives them; of
// mediainfo the title and artist (Performer) only with --texts=title,artist)
// and compares them file by file:
// where the peer gives a field, ours must give it too, within a tolerance
// for durations. A file counts as read only when the peer gives every field
// ours gives for it. Known differences of definition ("ext field tool why",
// one a line) excuse a value that differs, never a field missing; they are
// listed. Prints one line: agreement or what differs; exit status 1 when
// something differs, 2 when the peer does not read more than one file in a
// hundred (or reads none). Of an MPEG audio frame, exiftool -n gives the
// header's codes for the rate and the channels: they are read as such.
//
// Formats a tool reads not at all (no file of theirs with any of the fields)
// can be left out of its comparison, and of its timing: --choose=FILE
// writes them to FILE, one a line, and compares the rest; --leave-out=A,B
// leaves out the formats given (those chosen in an earlier run, over the
// whole folder). So can a format of which the tool leaves out only fields
// it is stated not to give ("unread ext field tool why" lines among the
// known differences; the reason is printed). Any other format of which the
// tool reads some files or fields is not left out: its unread files count
// against the tool. Nothing left: the line is the one over every file. Left
// out is never read: without --choose or --leave-out every format counts.
inline const char* ComparerScript() {
  return R"PY(
import json, os, re, sys
options = [a for a in sys.argv[1:] if a.startswith('--')]
arguments = [a for a in sys.argv[1:] if not a.startswith('--')]
tool, peer_json, ours_tsv, known_file = arguments[:4]
# The other tools of a peer made of several, as (tool, json) pairs.
partners = list(zip(arguments[4::2], arguments[5::2]))
choose_file, fixed_out, texts = None, set(), set()
for o in options:
    if o.startswith('--choose='): choose_file = o[len('--choose='):]
    elif o.startswith('--texts='): texts = set(o[len('--texts='):].split(','))
    elif o.startswith('--leave-out='): fixed_out = set(e for e in o[len('--leave-out='):].split(',') if e)
known, known_unread = {}, {}
for line in open(known_file, encoding='utf-8'):
    if line.strip():
        cells = line.rstrip('\n').split('\t')
        if cells[0] == 'unread': known_unread[tuple(cells[1:4])] = cells[4]
        else: known[tuple(cells[:3])] = cells[3]
def num(v):
    if isinstance(v, (int, float)): return float(v)
    if isinstance(v, str):
        m = re.fullmatch(r'\s*(\d+):(\d+):(\d+(?:\.\d+)?)\s*', v)
        if m: return int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
        try: return float(v)
        except ValueError: return None
    return None
def read_tool(tool, path):
  peer = {}
  data = json.load(open(path, encoding='utf-8'))
  if tool == 'exiftool':
    for d in data:
        f = {}
        # Of an MPEG audio frame, -n gives the header's codes: the rate's
        # index within the MPEG version's rates, and the channel mode (3:
        # one channel).
        rates = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}
        version, index, mode = d.get('MPEGAudioVersion'), d.get('SampleRate'), d.get('ChannelMode')
        if version in rates and index in (0, 1, 2) and mode in (0, 1, 2, 3):
            f['rate'], f['channels'] = float(rates[version][index]), 1.0 if mode == 3 else 2.0
        for field, tags in (('duration', ['Duration']), ('rate', ['SampleRate', 'AudioSampleRate']),
                            ('channels', ['Channels', 'AudioChannels', 'NumChannels']),
                            ('width', ['ImageWidth']), ('height', ['ImageHeight']), ('pages', ['PageCount'])):
            for t in tags:
                v = num(d.get(t))
                if v and field not in f: f[field] = v; break
        for field, tag in (('title', 'Title'), ('artist', 'Artist'), ('keywords', 'Keywords')):
            if d.get(tag) not in (None, ''): f[field] = str(d[tag])
        peer[os.path.basename(d['SourceFile'])] = f
  else:
    if isinstance(data, dict): data = [data]
    for m in data:
        tracks = m['media']['track']
        f = {}
        for t in tracks:
            kind = t.get('@type')
            if kind == 'General' and num(t.get('Duration')): f['duration'] = num(t['Duration'])
            if kind == 'General':
                for field, tag in (('title', 'Title'), ('artist', 'Performer')):
                    if field in texts and t.get(tag) not in (None, ''): f[field] = str(t[tag])
            if kind == 'Audio' and 'rate' not in f:
                if num(t.get('SamplingRate')): f['rate'] = num(t['SamplingRate'])
                if num(t.get('Channels')): f['channels'] = num(t['Channels'])
            if kind in ('Video', 'Image') and 'width' not in f:
                if num(t.get('Width')): f['width'] = num(t['Width'])
                if num(t.get('Height')): f['height'] = num(t['Height'])
        peer[os.path.basename(m['media']['@ref'])] = f
  return peer
peer = read_tool(tool, peer_json)
others = [read_tool(t, p) for t, p in partners]
ours = {}
for line in open(ours_tsv, encoding='utf-8'):
    name, field, value = line.rstrip('\n').split('\t', 2)
    ours.setdefault(name, {})[field] = value[1:] if value.startswith('=') else float(value)
def extension(name): return os.path.splitext(name)[1].lstrip('.')
# The fields the peer gives of a file; of a peer made of several tools, those
# of all of them together, but none when this tool gives none of the file's.
def given(name, fields):
    mine = set(peer.get(name, {}))
    if others and not any(f in mine for f in fields): return set()
    for o in others: mine |= set(o.get(name, {}))
    return mine
# Formats of which the tool gives no field of any file, and those of which
# it leaves out only fields it is known not to give (with the reasons).
unread_formats, stated = {}, {}
for name, fields in ours.items():
    ext = extension(name)
    unread_formats.setdefault(ext, True)
    have = given(name, fields) if name in peer else set()
    if have & set(fields): unread_formats[ext] = False
    missing = [f for f in sorted(fields) if f not in have]
    if all((ext, f, tool) in known_unread for f in missing):
        if missing: stated.setdefault(ext, set()).update(missing)
    else:
        stated[ext] = None
stated = dict((e, fs) for e, fs in stated.items() if fs)
def why_left_out(ext):
    whys = sorted(set(why for (e, f, who), why in known_unread.items() if e == ext and who == tool))
    return ' (' + '; '.join(whys) + ')' if whys else ''
left_out = set(fixed_out)
if choose_file is not None:
    left_out = set(e for e, none in unread_formats.items() if none) | set(stated)
    if all(extension(n) in left_out for n in ours): left_out = set()
    with open(choose_file, 'w') as out:
        for e in sorted(left_out): out.write(e + '\n')
def compare(left_out):
  compared, differ, used, skipped, unread, out_count = 0, {}, set(), {}, {}, {}
  for name, fields in ours.items():
    ext = extension(name)
    if ext in left_out:
        out_count[ext] = out_count.get(ext, 0) + 1
        continue
    if name not in peer:
        skipped[ext] = skipped.get(ext, 0) + 1
        continue
    # A file counts as read only when the peer gives every field the case
    # compares for it: a file listed with no fields, or without one of them,
    # has not been read, however fast. A known difference excuses a value,
    # not a field left out.
    have = given(name, fields)
    missing = tuple(f for f in sorted(fields) if f not in have)
    if missing:
        unread.setdefault((ext, missing), []).append(name)
        continue
    for field, theirs in peer[name].items():
        mine = fields.get(field)
        key = (ext, field, tool)
        if isinstance(theirs, str) or isinstance(mine, str): same = mine == theirs
        else: same = mine is not None and abs(mine - theirs) <= (max(0.1, theirs * 0.005) if field == 'duration' else 0)
        if not same and key in known and mine is not None:
            used.add(key); continue
        compared += 1
        if not same:
            shown = lambda v: 'none' if v is None else ('"%s"' % v if isinstance(v, str) else '%g' % v)
            differ.setdefault((ext, field, 'ours %s, %s %s' % (shown(mine), tool, shown(theirs))), []).append(name)
  return compared, differ, used, skipped, unread, out_count
compared, differ, used, skipped, unread, out_count = compare(left_out)
files = len(ours) - sum(out_count.values())
# A peer that leaves out more than a small share of the files, or lists them
# without the fields compared, does less work than ours: its time is no
# measure of the same reading.
not_read_count = sum(skipped.values()) + sum(len(v) for v in unread.values())
skip = ', '.join('%s %d' % (e, n) for e, n in sorted(skipped.items()))
no_fields = '; '.join('no %s: %s %d' % (', '.join(k[1]), k[0], len(v)) for k, v in sorted(unread.items()))
not_read = '; '.join(p for p in (('not: ' + skip) if skip else '', no_fields) if p)
formats_out = ', '.join('%s %d%s' % (e, n, why_left_out(e)) for e, n in sorted(out_count.items()))
out_note = ('; formats it does not read, left out of its run: ' + formats_out) if formats_out else ''
if files and not_read_count * 100 > files:
    print('%s reads only %d of %d files (%s)%s' % (tool, files - not_read_count, files, not_read, out_note))
    sys.exit(2)
if differ:
    parts = ['%s %s (%d files: %s)' % (k[0], k[1], len(v), k[2]) for k, v in sorted(differ.items())]
    print('fields DIFFER: ' + '; '.join(parts[:6]))
    sys.exit(1)
reasons = {}
for k in sorted(used): reasons.setdefault(known[k], []).append('%s %s' % (k[0], k[1]))
note = '; '.join('%s: %s' % (', '.join(keys), why) for why, keys in reasons.items())
print('%d files, %d fields the same%s%s%s' % (files, compared, (' (left out: ' + note + ')') if note else '',
                                              ('; files the peer does not read (' + not_read + ')') if not_read else '',
                                              out_note))
)PY";
}

// One line from the comparison (see ComparerScript); false when the fields
// differ or the comparison could not run. partners: the other tools of a
// peer made of several, whose fields count towards the files read;
// options: the comparison's own (--choose=FILE, --leave-out=A,B).
inline bool CompareFields(const bench::TWorkDir& work, const TFolderPeer& peer, const TOurFields& ours,
                          const std::vector<std::string>& knownDifferences, std::string& line,
                          const std::vector<TFolderPeer>& partners = {}, const std::vector<std::string>& options = {}) {
  const std::string oursFile = work.File("ours.tsv"), knownFile = work.File("known.tsv");
  ours.Write(oursFile);
  {
    std::ofstream known(knownFile);
    for (const std::string& k : knownDifferences) known << k << '\n';
  }
  std::vector<std::string> arguments = options;
  for (const std::string& a : {peer.Tool(), peer.Output, oursFile, knownFile}) arguments.push_back(a);
  for (const TFolderPeer& p : partners) {
    arguments.push_back(p.Tool());
    arguments.push_back(p.Output);
  }
  return bench::RunPythonCheck(work, "compare.py", ComparerScript(), arguments, line);
}

// From the peer's output over the whole folder: the formats (extensions) it
// reads not at all, or of which it leaves out only fields it is stated not
// to give, which its timing leaves out, and whether the files of the other
// formats compare (line: the comparison's, as CompareFields). Any other
// format the peer reads in part stays in, and its unread files count
// against the peer.
inline bool ChooseFormats(const bench::TWorkDir& work, const TFolderPeer& peer, const TOurFields& ours,
                          const std::vector<std::string>& knownDifferences, std::string& line,
                          std::vector<std::string>& leftOut) {
  const std::string chosen = work.File("left_out.txt");
  std::remove(chosen.c_str());
  const bool same = CompareFields(work, peer, ours, knownDifferences, line, {}, {"--choose=" + chosen});
  leftOut.clear();
  std::ifstream in(chosen);
  for (std::string ext; std::getline(in, ext);)
    if (!ext.empty()) leftOut.push_back(ext);
  return same;
}

// The files whose extension is not one of those given.
inline std::vector<std::string> FilesOutside(const std::vector<std::string>& files,
                                             const std::vector<std::string>& leftOut) {
  std::vector<std::string> kept;
  for (const std::string& f : files) {
    std::string ext = fs::path(f).extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    if (std::find(leftOut.begin(), leftOut.end(), ext) == leftOut.end()) kept.push_back(f);
  }
  return kept;
}

// A folder (made anew) of hard links to the files given, under their names.
inline bool LinkPart(const std::vector<std::string>& files, const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  for (const std::string& f : files) {
    fs::create_hard_link(f, folder / fs::path(f).filename(), ec);
    if (ec) return false;
  }
  return true;
}

// Our reading of a folder: read(fields, folder), or read(fields) for a
// reader of one folder only (folder is then always the whole one).
template <typename Read>
double ReadOver(const Read& read, TOurFields* fields, const fs::path& folder) {
  if constexpr (std::is_invocable_v<const Read&, TOurFields*, const fs::path&>)
    return read(fields, folder);
  else
    return read(fields);
}

template <typename Read>
inline constexpr bool kReadsAnyFolder = std::is_invocable_v<const Read&, TOurFields*, const fs::path&>;

// Reads the sample files once for their fields, then, for each folder peer:
// runs it once over the whole folder to see which formats it reads (those
// it reads not at all, or without a field it is stated not to give, are
// left out of its set and named in the note under its line; a format it
// reads in part otherwise makes it "not measured"); times ours
// against it (five runs each, alternating) on its set (the whole folder, or
// hard links to the files of the formats it reads in a folder of their
// own), and compares every field of that set after the runs. Adds a line a
// peer, each with the target. Returns the times against the peer that left
// ours the highest ratio (Failed when no peer was measured).
template <typename Read>
bench::TPairedTimes MeasureFolderPeers(const bench::TWorkDir& work, const std::string& what,
                                       const std::vector<std::string>& files, const Read& read,
                                       const std::vector<TFolderPeer>& peers,
                                       const std::vector<std::string>& knownDifferences, double target) {
  const std::string name = what + ", " + std::to_string(files.size()) + " files";
  const fs::path whole = files.empty() ? fs::path() : fs::path(files.front()).parent_path();
  TOurFields fields;
  if (files.empty() || ReadOver(read, &fields, whole) < 0) {
    const bench::TPairedTimes none = bench::NotMeasured(
        files.empty() ? "the sample files could not be made (tools missing?)" : "our reader failed on a sample file");
    bench::AddReportLine(name, peers.empty() ? "" : peers[0].Name, none, target);
    return none;
  }
  bench::TPairedTimes hardest = bench::NotMeasured("no peer measured");
  for (const TFolderPeer& peer : peers) {
    std::string line, caseName = name;
    auto measure = [&]() -> bench::TPairedTimes {
      if (peer.Command.empty()) return bench::NotMeasured(peer.Tool() + " is not installed");
      if (bench::TimeCommand(peer.Command, {peer.Output}) < 0) return bench::NotMeasured("");
      std::vector<std::string> leftOut;
      if (!ChooseFormats(work, peer, fields, knownDifferences, line, leftOut)) return bench::NotMeasured(line);
      fs::path folder = whole;
      std::string command = peer.Command;
      if (!leftOut.empty()) {
        if (!peer.Over || !kReadsAnyFolder<Read>)
          return bench::NotMeasured((peer.Over ? std::string("our reader") : peer.Tool()) +
                                    " cannot be run over a part of the folder: " + line);
        const std::vector<std::string> part = FilesOutside(files, leftOut);
        folder = work.Path() / ("part-" + peer.Tool());
        if (!LinkPart(part, folder)) return bench::NotMeasured("the folder of a part of the files could not be made");
        command = peer.Over(folder);
        caseName = what + ", " + std::to_string(part.size()) + " files";
      }
      bench::TPairedTimes t = bench::RunPaired(
          bench::kDefaultRepetitions, [&] { return ReadOver(read, nullptr, folder); },
          [&] { return bench::TimeCommand(command, {peer.Output}); });
      std::string options;
      for (const std::string& ext : leftOut) options += (options.empty() ? "" : ",") + ext;
      bench::CheckOutputs(t, [&] {
        return CompareFields(work, peer, fields, knownDifferences, line, {}, {"--leave-out=" + options}) ? std::string()
                                                                                                         : line;
      });
      return t;
    };
    const bench::TPairedTimes t = measure();
    if (bench::AddReportLine(caseName, peer.Name, t, target)) {
      bench::AddSummaryNote(std::string(36, ' ') + line);
      if (hardest.Failed ||
          bench::Min(t.Ours) / bench::Min(t.Peer) > bench::Min(hardest.Ours) / bench::Min(hardest.Peer))
        hardest = t;
    }
  }
  return hardest;
}

// The same as a benchmark's case: its counters (against the peer that left
// ours the highest ratio), or skipped as not measured.
template <typename Read>
bool CompareWithFolderPeers(benchmark::State& state, const bench::TWorkDir& work, const std::string& what,
                            const std::vector<std::string>& files, const Read& read,
                            const std::vector<TFolderPeer>& peers, const std::vector<std::string>& knownDifferences,
                            double target) {
  const bench::TPairedTimes t = MeasureFolderPeers(work, what, files, read, peers, knownDifferences, target);
  if (t.Failed) {
    state.SkipWithError("not measured");
    return false;
  }
  state.counters["ratio_min"] = bench::Min(t.Ours) / bench::Min(t.Peer);
  state.counters["ratio_med"] = bench::Median(t.Ours) / bench::Median(t.Peer);
  return true;
}

// A tool started once per file over the first files, for comparison only:
// what per-file probing costs beside our reading of the same files.
template <typename Ours>
void ComparePerFileTool(const std::string& name, const std::string& tool, const std::string& commandPrefix,
                        const std::vector<std::string>& files, size_t count, const Ours& oursOver) {
  const std::vector<std::string> some(files.begin(),
                                      files.begin() + static_cast<std::ptrdiff_t>(std::min(count, files.size())));
  bench::TPairedTimes t;
  if (!bench::HaveTool(tool)) {
    t = bench::NotMeasured(tool + " is not installed");
  } else {
    std::string command;
    for (const std::string& f : some) command += commandPrefix + " " + bench::ShellQuote(f) + " > /dev/null && ";
    command += "true";
    t = bench::RunPaired(
        3, [&] { return oursOver(some); }, [&] { return bench::TimeCommand(command); });
  }
  bench::AddReportLine(name + ", " + std::to_string(some.size()) + " files", tool + " per file", t, 0);
}

// Whether ffprobe read the file it was given, from its JSON and its errors:
// it must have found a stream with what a reader gives of it (an audio
// stream's sample rate, a picture's width and height), and, for each tag
// given (arguments "title=Last", "artist=End": what ours found behind a
// flood of tag items), that value among the file's tags. Prints why not, or
// what it read.
inline const char* FfprobeReadScript() {
  return R"PY(
import json, re, sys
out, err, status = sys.argv[1], sys.argv[2], int(sys.argv[3])
wanted = [a.split('=', 1) for a in sys.argv[4:]]
first_error = next((l.strip() for l in open(err, errors='replace') if l.strip()), '')
# Without the folders and the addresses of ffprobe's parts: the reason reads the same in every run.
first_error = re.sub(r' @ 0x[0-9a-fA-F]+', '', re.sub(r'\S*/', '', first_error))
if status != 0:
    print('ffprobe gives up on the file (exit status %d%s)' % (status, ': ' + first_error if first_error else ''))
    sys.exit(1)
try:
    data = json.load(open(out))
except ValueError:
    print('ffprobe wrote no JSON')
    sys.exit(1)
read = []
for s in data.get('streams', []):
    kind, codec = s.get('codec_type'), s.get('codec_name', '?')
    if kind == 'audio' and int(s.get('sample_rate') or 0) > 0:
        read.append('%s %s Hz' % (codec, s['sample_rate']))
    elif kind == 'video' and (s.get('width') or 0) > 0 and (s.get('height') or 0) > 0:
        read.append('%s %d x %d' % (codec, s['width'], s['height']))
if not read or not data.get('format'):
    found = ', '.join('%s %s' % (s.get('codec_type'), s.get('codec_name', '?')) for s in data.get('streams', []))
    print('ffprobe reads no stream of the file (%s%s)' % ('found: ' + found if found else 'none found',
                                                           '; ' + first_error if first_error else ''))
    sys.exit(1)
tags = dict((k.lower(), v) for k, v in (data['format'].get('tags') or {}).items())
for field, value in wanted:
    if tags.get(field) != value:
        theirs = 'the %s "%s"' % (field, tags[field]) if field in tags else 'no ' + field
        print('ffprobe gives %s (ours "%s")%s' % (theirs, value, ': ' + first_error if first_error else ''))
        sys.exit(1)
    read.append('the %s "%s"' % (field, value))
print('ffprobe reads ' + ', '.join(read))
)PY";
}

// A tool set beside our reader on one flood file: how to run it, and
// whether its last run read the file (line: what it read, or why not).
struct TFloodPeer {
  std::string Name;     // as the report line names it
  std::string Command;  // empty: not installed
  std::string Output;   // a file the command must write
  std::function<bool(int status, std::string& line)> Reads;
};

// The tags a flood of tag items can hide a value behind: a peer must give
// each of them that ours gives of the file, with the same value.
inline const std::vector<std::string>& TagFields() {
  static const std::vector<std::string> fields = {"title", "artist"};
  return fields;
}

// ffprobe on the file, read when it finds a stream, and the title and artist
// ours gives of it, if any (see FfprobeReadScript).
inline TFloodPeer FfprobeOn(const bench::TWorkDir& work, const std::string& path, const TOurFields& ours = {}) {
  TFloodPeer p{"ffprobe", "", work.File("ffprobe.json"), {}};
  if (!bench::HaveTool("ffprobe")) return p;
  const std::string err = work.File("ffprobe.err");
  p.Command = "ffprobe -v error -show_format -show_streams -of json " + bench::ShellQuote(path) + " > " +
              bench::ShellQuote(p.Output) + " 2> " + bench::ShellQuote(err);
  std::vector<std::string> arguments = {p.Output, err};
  for (const std::string& f : TagFields())
    if (ours.Gives(f)) arguments.push_back(f + "=" + ours.Text(f));
  p.Reads = [&work, arguments](int status, std::string& line) {
    std::vector<std::string> a = arguments;
    a.insert(a.begin() + 2, std::to_string(status));
    return bench::RunPythonCheck(work, "ffprobe_read.py", FfprobeReadScript(), a, line);
  };
  return p;
}

// mediainfo or exiftool (a folder peer pointed at the one file), read when
// it gives every field ours gives of the file, with the same values (a
// document's title and keywords only exiftool gives; a tag's title and
// artist both).
inline TFloodPeer FolderPeerOn(const bench::TWorkDir& work, const TFolderPeer& peer, const TOurFields& ours) {
  TFloodPeer p{peer.Name, peer.Command, peer.Output, {}};
  p.Reads = [&work, peer, ours](int status, std::string& line) {
    if (status != 0) {
      line = peer.Tool() + " fails on the file (exit status " + std::to_string(status) + ")";
      return false;
    }
    if (ours.Empty()) {
      line = "our reader gives no field of the file to compare with " + peer.Tool() + "'s";
      return false;
    }
    std::string texts;
    for (const std::string& f : TagFields())
      if (ours.Gives(f)) texts += (texts.empty() ? "" : ",") + f;
    return CompareFields(work, peer, ours, {}, line, {}, {"--texts=" + texts});
  };
  return p;
}

// Whether mutagen-inspect's listing of an audio file ("-- file", then "-
// WavPack, 6.00 seconds, 44100 Hz (...)", then the tag's items as
// "key=value", one a line) gives every field ours gives of it: the duration
// (printed to a hundredth of a second), the rate and the channels ("2 chn")
// from its stream line, the title and artist from its items (of APE, ID3
// and Vorbis comments). A field it never prints of a format is stated, with
// the reason, and not compared. Of a file ending in an APE tag it must list
// as many items as the tag's footer states: a listing that stops short has
// not read the tag, whatever it prints after. Prints what it read, or why
// not.
inline const char* MutagenReadScript() {
  return R"PY(
import os, re, struct, sys
listing, ours_tsv, path = sys.argv[1], sys.argv[2], sys.argv[3]
never = {'wv': {'channels': 'mutagen-inspect gives no channel count of WavPack'}}
ours = {}
for line in open(ours_tsv, encoding='utf-8'):
    name, field, value = line.rstrip('\n').split('\t', 2)
    ours[field] = value[1:] if value.startswith('=') else float(value)
lines = open(listing, encoding='utf-8', errors='replace').read().split('\n')
while lines and lines[-1] == '': lines.pop()
stream = next((l[2:] for l in lines if l.startswith('- ')), None)
if stream is None:
    first = next((l for l in lines if not l.startswith('-- ')), '')
    print('mutagen-inspect reads no stream of the file%s' % (' (' + first.strip('"') + ')' if first else ''))
    sys.exit(2)
items = [l.split('=', 1) for l in lines if '=' in l and not l.startswith('- ') and not l.startswith('-- ')]
theirs = {}
for field, pattern in (('duration', r'([\d.]+) seconds'), ('rate', r'(\d+) Hz'), ('channels', r'(\d+) chn')):
    m = re.search(pattern, stream)
    if m and float(m.group(1)): theirs[field] = float(m.group(1))
keys = {'title': ('title', 'tit2'), 'artist': ('artist', 'tpe1')}
for field, names in keys.items():
    for k, v in items:
        if k.lower() in names: theirs[field] = v
with open(path, 'rb') as f:
    f.seek(0, os.SEEK_END)
    f.seek(max(0, f.tell() - 32))
    footer = f.read(32)
if len(footer) == 32 and footer[:8] == b'APETAGEX':
    stated = struct.unpack('<I', footer[16:20])[0]
    if len(items) != stated:
        print('mutagen-inspect lists %d items of the APE tag, which states %d' % (len(items), stated))
        sys.exit(2)
ext = os.path.splitext(path)[1].lstrip('.').lower()
unstated = never.get(ext, {})
missing = [f for f in sorted(ours) if f not in theirs and f not in unstated]
if missing:
    print('mutagen-inspect gives no %s' % ', '.join(missing))
    sys.exit(2)
def shown(v): return '"%s"' % v if isinstance(v, str) else '%g' % v
differ = []
for f in sorted(ours):
    if f not in theirs: continue
    mine, other = ours[f], theirs[f]
    if isinstance(mine, str) or isinstance(other, str): same = mine == other
    elif f == 'duration': same = abs(mine - other) <= max(0.1, other * 0.005)
    else: same = mine == other
    if not same: differ.append('%s (ours %s, mutagen-inspect %s)' % (f, shown(mine), shown(other)))
if differ:
    print('fields DIFFER: ' + '; '.join(differ))
    sys.exit(1)
said = ', '.join('%s %s' % (f, shown(theirs[f])) for f in sorted(ours) if f in theirs)
left = '; '.join('%s: %s' % (f, unstated[f]) for f in sorted(ours) if f not in theirs)
print('mutagen-inspect lists %d items, %s%s' % (len(items), said, ' (not compared: ' + left + ')' if left else ''))
)PY";
}

// The audio formats mutagen-inspect reads the tags and stream of.
inline bool MutagenReads(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* e : {".mp3", ".flac", ".ogg", ".opus", ".wv", ".ape", ".mpc", ".m4a"})
    if (ext == e) return true;
  return false;
}

// A peer that lists the file with `tool args path` into out, read when
// its exit status is 0 and the python check (script, given the listing, our
// fields and the extra arguments) finds every field ours gives in it.
inline TFloodPeer ListingPeer(const bench::TWorkDir& work, const std::string& name, const std::string& tool,
                              const std::string& args, const std::string& path, const TOurFields& ours,
                              const std::string& scriptFile, const char* script,
                              const std::vector<std::string>& extra) {
  TFloodPeer p{name, "", work.File(tool + ".txt"), {}};
  if (!bench::HaveTool(tool)) return p;
  p.Command = tool + args + " " + bench::ShellQuote(path) + " > " + bench::ShellQuote(p.Output);
  p.Reads = [&work, tool, out = p.Output, ours, scriptFile, script, extra](int status, std::string& line) {
    if (status != 0) {
      line = tool + " fails on the file (exit status " + std::to_string(status) + ")";
      return false;
    }
    if (ours.Empty()) {
      line = "our reader gives no field of the file to compare with " + tool + "'s";
      return false;
    }
    const std::string oursFile = work.File("ours.tsv");
    ours.Write(oursFile);
    std::vector<std::string> args = {out, oursFile};
    args.insert(args.end(), extra.begin(), extra.end());
    return bench::RunPythonCheck(work, scriptFile, script, args, line);
  };
  return p;
}

// mutagen-inspect on an audio file, read when its listing gives every field
// ours gives, with the same values, and every item of an APE tag (see
// MutagenReadScript).
inline TFloodPeer MutagenOn(const bench::TWorkDir& work, const std::string& path, const TOurFields& ours) {
  return ListingPeer(work, "mutagen-inspect", "mutagen-inspect", "", path, ours, "mutagen_read.py", MutagenReadScript(),
                     {path});
}

// Whether icns2png's listing of an icon family (-l) gives the width and
// height ours gives of the file: those of its largest element (its lines
// "'type' WxH ..."). Prints how many elements it listed and the largest, or
// what differs.
inline const char* IcnsListScript() {
  return R"PY(
import re, sys
listing, ours_tsv = sys.argv[1], sys.argv[2]
ours = {}
for line in open(ours_tsv, encoding='utf-8'):
    name, field, value = line.rstrip('\n').split('\t', 2)
    ours[field] = float(value)
count, width, height, total = 0, 0, 0, None
for line in open(listing, errors='replace'):
    m = re.match(r"\s*'.{4}' (\d+)x(\d+) ", line)
    if m:
        count += 1
        width, height = max(width, int(m.group(1))), max(height, int(m.group(2)))
    m = re.match(r'(\d+) elements total found', line)
    if m: total = int(m.group(1))
if not count or total != count:
    print('icns2png lists no element of the file' if not count else
          'icns2png lists %d elements but counts %s' % (count, total))
    sys.exit(2)
theirs = {'width': float(width), 'height': float(height)}
if set(ours) - set(theirs):
    print('icns2png gives no %s' % ', '.join(sorted(set(ours) - set(theirs))))
    sys.exit(2)
differ = ['%s (ours %g, icns2png %g)' % (f, ours[f], theirs[f]) for f in sorted(ours) if ours[f] != theirs[f]]
if differ:
    print('fields DIFFER: ' + '; '.join(differ))
    sys.exit(1)
print('icns2png lists %d elements, the largest %d x %d' % (count, width, height))
)PY";
}

// icns2png listing an icon family's elements, read when its largest element
// has the width and height ours gives of the file (ours gives the largest).
inline TFloodPeer Icns2pngOn(const bench::TWorkDir& work, const std::string& path, const TOurFields& ours) {
  return ListingPeer(work, "icns2png -l", "icns2png", " -l", path, ours, "icns_list.py", IcnsListScript(), {});
}

namespace detail {

// ours() against the peer's command (which read the file in a first run),
// the peer's reading checked on every run's exit status and once more
// after the runs.
template <typename Ours>
bench::TPairedTimes TimeFlood(const TFloodPeer& peer, const Ours& ours) {
  bench::TPairedTimes t = bench::RunPaired(bench::kDefaultRepetitions, ours,
                                           [&] { return bench::TimeCommand(peer.Command, {peer.Output}); });
  bench::CheckOutputs(t, [&] {
    std::string line;
    return peer.Reads(0, line) ? std::string() : line;
  });
  return t;
}

}  // namespace detail

// A file made to flood a reader, read by ours() (its seconds) against one
// ffprobe process reading it. ffprobe runs once first: a file it gives up
// on (an error, or no stream it could read) has no time to set beside ours,
// as giving up early is no reading; then both sides are timed, ffprobe's
// exit status checked on every run and its reading once more after them.
template <typename Ours>
bench::TPairedTimes CompareFloodWithFfprobe(const bench::TWorkDir& work, const std::string& path, const Ours& ours) {
  const TFloodPeer ffprobe = FfprobeOn(work, path);
  if (ffprobe.Command.empty()) return bench::NotMeasured("ffprobe is not installed");
  std::string line;
  if (!ffprobe.Reads(bench::RunShell(ffprobe.Command), line)) return bench::NotMeasured(line);
  return detail::TimeFlood(ffprobe, ours);
}

// The times of a flood file against the peer that read it (named), and
// what it read (its check's line, with the fields it is stated not to give).
struct TFloodTimes {
  bench::TPairedTimes Times;
  std::string Peer;
  std::string Read;
};

// The longest first run of a flood peer (by default): one that has not
// finished the file by then is stopped, and the next one tried.
inline constexpr int kFloodPeerSeconds = 60;

// A flood file against the first of ffprobe, mediainfo --ParseSpeed=0,
// exiftool -fast2, of an icon family (.icns) icns2png -l, and of an audio
// file mutagen-inspect that reads it in a first run (of at most limit
// seconds): ffprobe when it finds a stream, the others when they give every
// field ours gives of the file (ours: those fields), and each with the same
// title and artist as ours, where ours gives one (the value behind a flood
// of tag items: a peer that finds the stream but not that value has not
// read the flood, and the next one is tried). Then both sides are timed as
// above. When none reads it, "not measured" with each one's reason.
template <typename Ours>
TFloodTimes CompareFloodWithPeers(const bench::TWorkDir& work, const std::string& path, const Ours& ours,
                                  const TOurFields& fields, int limit = kFloodPeerSeconds) {
  const std::string tags =
      "-ImageWidth -ImageHeight -PageCount -Duration -SampleRate -AudioSampleRate -Channels -AudioChannels "
      "-NumChannels -MPEGAudioVersion -ChannelMode" +
      std::string(fields.Gives("title") ? " -Title" : "") + (fields.Gives("artist") ? " -Artist" : "") +
      (fields.Gives("keywords") ? " -Keywords" : "");
  std::vector<TFloodPeer> peers = {FfprobeOn(work, path, fields), FolderPeerOn(work, Mediainfo(work, path), fields),
                                   FolderPeerOn(work, Exiftool(work, path, tags), fields)};
  if (fs::path(path).extension() == ".icns") peers.push_back(Icns2pngOn(work, path, fields));
  if (MutagenReads(path)) peers.push_back(MutagenOn(work, path, fields));
  std::string reasons;
  std::vector<std::string> missing;
  for (const TFloodPeer& peer : peers) {
    const std::string tool = peer.Name.substr(0, peer.Name.find(' '));
    std::string line;
    if (peer.Command.empty()) {
      missing.push_back(tool);
      line = tool + " is not installed";
    } else if (const int status = bench::RunShell("/usr/bin/timeout " + std::to_string(limit) + " /bin/sh -c " +
                                                  bench::ShellQuote(peer.Command));
               status == 124) {
      line = tool + " has not read the file after " + std::to_string(limit) + " s (stopped)";
    } else if (peer.Reads(status, line)) {
      return {detail::TimeFlood(peer, ours), peer.Name, line};
    }
    reasons += (reasons.empty() ? "" : "; ") + line;
  }
  if (missing.size() == peers.size()) {
    std::string names;
    for (size_t i = 0; i < missing.size(); ++i)
      names += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return {bench::NotMeasured(names + " are not installed"), "ffprobe", {}};
  }
  return {bench::NotMeasured("no peer reads the file: " + reasons), "ffprobe", {}};
}

// A malformed file, whose right reading is none (an MP4 box shorter than
// its own header, say: no valid file holds one, and the walk must end
// there): ours() (its seconds) against one ffprobe process on it, when ours
// gives no field of the file (ours: what it gives) and ffprobe, in a first
// run, finds no stream either. Giving up is both sides' work here; ffprobe's
// exit status is kept in a file, and after the runs ffprobe must still find
// no stream. A stream found, or a field of ours, is a reading the other side
// does not share: not measured. line: ffprobe's reason.
template <typename Ours>
bench::TPairedTimes CompareRejectionWithFfprobe(const bench::TWorkDir& work, const std::string& path, const Ours& ours,
                                                const TOurFields& fields, std::string& line) {
  line.clear();
  if (!fields.Empty()) return bench::NotMeasured("our reader gives fields of a malformed file");
  if (!bench::HaveTool("ffprobe")) return bench::NotMeasured("ffprobe is not installed");
  const std::string out = work.File("ffprobe.json"), err = work.File("ffprobe.err"),
                    status = work.File("ffprobe.status");
  const std::string command = "ffprobe -v error -show_format -show_streams -of json " + bench::ShellQuote(path) +
                              " > " + bench::ShellQuote(out) + " 2> " + bench::ShellQuote(err) + "; echo $? > " +
                              bench::ShellQuote(status);
  auto findsNothing = [&](std::string& why) {
    std::ifstream in(status);
    int code = -1;
    in >> code;
    if (code < 0) {
      why = "ffprobe did not run";
      return false;
    }
    if (bench::RunPythonCheck(work, "ffprobe_read.py", FfprobeReadScript(), {out, err, std::to_string(code)}, why)) {
      why = "a stream ffprobe finds where ours gives no field: " + why;
      return false;
    }
    // A rejection is an error exit with ffprobe's reason; a run that exits
    // cleanly or says nothing did not show that it looked at the file.
    std::ifstream message(err);
    std::string first;
    std::getline(message, first);
    if (code == 0 || first.empty()) {
      why = "ffprobe does not reject the file (exit status " + std::to_string(code) +
            (first.empty() ? ", no message)" : ")");
      return false;
    }
    return true;
  };
  if (bench::RunShell(command) != 0 || !findsNothing(line)) return bench::NotMeasured(line);
  bench::TPairedTimes t =
      bench::RunPaired(bench::kDefaultRepetitions, ours, [&] { return bench::TimeCommand(command, {status}); });
  bench::CheckOutputs(t, [&] {
    std::string why;
    return findsNothing(why) ? std::string() : why;
  });
  return t;
}

}  // namespace fileinfo_bench
