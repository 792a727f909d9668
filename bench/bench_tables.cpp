// The counter's table of 10^6 rows (item, count, percentage), saved in process
// from the caller's table as the main window saves it, each format beside its
// peer in the same run:
// - XLSX against libxlsxwriter in constant-memory mode writing the same cells
//   (a string, a number, a number shown in percent); target at most 1.0, and
//   a peak memory of at most twice libxlsxwriter's;
// - ODS against our own XLSX time (printed, no target);
// - HTML and CSV against Python's csv.writer writing the same rows to a file
//   in one process (the rows made first, the writing and the flush to the
//   disk timed); target at most 1.0 each, our safe write (temporary file,
//   fsync, rename) included, and a peak memory of at most the table's own
//   size plus 64 MB.
// After the runs both files are read back and compared row by row (texts,
// numbers and which are shown in percent): a peer that fails or wrote
// another table is not measured.
// Peak memory is measured in a fresh run of this program that makes the
// table and then saves it: the extra it needs is what the save costs beside
// the table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "documents/html_writer.h"
#include "documents/table_export.h"
#include "foundation/number_format.h"
#include "paired_runs.h"

#ifdef SYLLABRIX_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 1000000;
constexpr double kMB = 1024.0 * 1024.0;

bench::TWorkDir& Work() {
  static bench::TWorkDir dir("tables");
  return dir;
}

std::string WorkFile(const std::string& name) { return Work().File(name); }

// Row i of the table; the Python peer builds the same texts by the same rule.
std::string Item(int i) { return "syl" + std::to_string(i); }
int Count(int i) { return i % 1000; }
std::string PercentText(int i) { return std::to_string(i % 100) + "," + std::to_string(i % 10) + " %"; }
double PercentValue(int i) { return ((i % 100) + (i % 10) / 10.0) / 100.0; }

const TStrArray2D& Table() {
  static const TStrArray2D table = [] {
    TStrArray2D t;
    t.reserve(kRows);
    for (int i = 0; i < kRows; ++i) t.push_back({Item(i), std::to_string(Count(i)), PercentText(i)});
    return t;
  }();
  return table;
}

// The memory the table takes: the rows, their cells, and the texts too long
// to live inside their strings.
double TableBytes() {
  const TStrArray2D& t = Table();
  double bytes = static_cast<double>(t.capacity() * sizeof(TStrArray));
  for (const TStrArray& row : t) {
    bytes += static_cast<double>(row.capacity() * sizeof(std::string));
    for (const std::string& cell : row)
      if (cell.capacity() > 15) bytes += static_cast<double>(cell.capacity() + 1);
  }
  return bytes;
}

// The main window's hub for the counter's table.
void PrepareHub(TDocCSV& hub) {
  hub.UseTable(Table());
  hub.SeparatorFields().Write().SetFromChar(",");
  hub.SpreadSheetExportDynamicCellFormat = true;
  hub.SpreadSheetColumnSpecifications().AddColumn(csDataStr, csWidthDynamic, csAlignDefault, 0);
  hub.SpreadSheetColumnSpecifications().AddColumn(csDataNumber, csWidthDynamic, csAlignDefault, 0);
  hub.SpreadSheetColumnSpecifications().AddColumn(csDataPercentage, csWidthDynamic, csAlignDefault, 0);
}

template <typename Save>
double TimeOurs(const Save& save) {
  const auto start = bench::Clock::now();
  const bool ok = save();
  const double s = bench::SecondsSince(start);
  return ok ? s : -1;
}

bool SaveXlsx() {
  TDocCSV hub(NumberFormat{".", ","});
  PrepareHub(hub);
  return hub.SaveToFileXLSX(WorkFile("ours.xlsx"));
}

bool SaveOds() {
  TDocCSV hub(NumberFormat{".", ","});
  PrepareHub(hub);
  return hub.SaveToFileODS(WorkFile("ours.ods"));
}

bool SaveCsv() {
  TDocCSV hub(NumberFormat{".", ","});
  PrepareHub(hub);
  return hub.SaveToFileCSV(WorkFile("ours.csv"));
}

bool SaveHtml() {
  TDocHTML page;
  page.DocumentTitle = "Syllabrix";
  return page.SaveToFileWithTable(Table(), WorkFile("ours.html"));
}

#ifdef SYLLABRIX_HAVE_XLSXWRITER
bool RunLibxlsxwriter() {
  const TStrArray2D& table = Table();
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  std::string tmp = Work().Path().string();
  options.tmpdir = tmp.data();
  lxw_workbook* book = workbook_new_opt(WorkFile("libxlsxwriter.xlsx").c_str(), &options);
  if (!book) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet");
  lxw_format* percent = workbook_add_format(book);
  format_set_num_format(percent, "0.00%");
  // The widths our writer computes; libxlsxwriter is told them.
  worksheet_set_column(sheet, 0, 0, 13, nullptr);
  worksheet_set_column(sheet, 1, 2, 12, nullptr);
  for (int i = 0; i < kRows; ++i) {
    worksheet_write_string(sheet, static_cast<lxw_row_t>(i), 0, table[static_cast<size_t>(i)][0].c_str(), nullptr);
    worksheet_write_number(sheet, static_cast<lxw_row_t>(i), 1, Count(i), nullptr);
    worksheet_write_number(sheet, static_cast<lxw_row_t>(i), 2, PercentValue(i), percent);
  }
  return workbook_close(book) == LXW_NO_ERROR;
}
#endif

// Writes the same rows with csv.writer into a file, flushed to the disk as
// our save is, and prints the seconds of the writing alone with a ".".
std::string PythonCsvScript() {
  static const std::string script = [] {
    const std::string path = WorkFile("csv_writer.py");
    std::ofstream f(path);
    f << "import csv, os, sys, time\n"
         "n = int(sys.argv[2])\n"
         "rows = [('syl%d' % i, str(i % 1000), '%d,%d %%' % (i % 100, i % 10)) for i in range(n)]\n"
         "t0 = time.perf_counter()\n"
         "with open(sys.argv[1], 'w', newline='', encoding='utf-8') as f:\n"
         "    csv.writer(f, lineterminator='\\n').writerows(rows)\n"
         "    f.flush()\n"
         "    os.fsync(f.fileno())\n"
         "print(repr(time.perf_counter() - t0))\n";
    return path;
  }();
  return script;
}

double RunPythonCsv() {
  FILE* p =
      ::popen(("/usr/bin/python3 '" + PythonCsvScript() + "' '" + WorkFile("python.csv") + "' " + std::to_string(kRows))
                  .c_str(),
              "r");
  if (!p) return -1;
  char buf[128] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, p);
  if (::pclose(p) != 0) return -1;
  double seconds = 0;
  const std::string text(buf, n > 0 && buf[n - 1] == '\n' ? n - 1 : n);
  return TryStrToFloat(text, NumberFormat{".", ","}, seconds) ? seconds : -1;
}

// Compares two files the table was saved to, row by row and cell by cell:
// the texts, and the numbers with whether they are shown in percent where
// the format says so (XLSX, ODS); CSV and HTML hold texts only. Prints the
// first row that differs, or how many rows are the same.
const char* const kCompareTablesScript = R"PY(
import csv, html, io, re, sys, zipfile
import xml.etree.ElementTree as ET

# Rows of (kind, value) cells from a file the table was saved to: kind is
# 'text', 'number' or 'percent' where the file says so, 'text' throughout
# for CSV and HTML.
S = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
T = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
O = '{urn:oasis:names:tc:opendocument:xmlns:office:1.0}'
X = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'

def xlsx_rows(path):
    z = zipfile.ZipFile(path)
    names = z.namelist()
    shared = []
    if 'xl/sharedStrings.xml' in names:
        for _, el in ET.iterparse(z.open('xl/sharedStrings.xml')):
            if el.tag == S + 'si':
                shared.append(''.join(t.text or '' for t in el.iter(S + 't')))
                el.clear()
    percent_styles = set()
    if 'xl/styles.xml' in names:
        styles = ET.parse(z.open('xl/styles.xml')).getroot()
        formats = {int(f.get('numFmtId')): f.get('formatCode', '') for f in styles.iter(S + 'numFmt')}
        xfs = styles.find(S + 'cellXfs')
        for k, xf in enumerate(xfs if xfs is not None else []):
            fid = int(xf.get('numFmtId', '0'))
            if fid in (9, 10) or '%' in formats.get(fid, ''):
                percent_styles.add(k)
    for _, el in ET.iterparse(z.open('xl/worksheets/sheet1.xml')):
        if el.tag != S + 'row':
            continue
        row = []
        for c in el.iter(S + 'c'):
            t = c.get('t', 'n')
            v = c.find(S + 'v')
            if t == 's':
                row.append(('text', shared[int(v.text)]))
            elif t == 'inlineStr':
                row.append(('text', ''.join(x.text or '' for x in c.iter(S + 't'))))
            elif t == 'str':
                row.append(('text', v.text or ''))
            elif v is not None:
                kind = 'percent' if int(c.get('s', '0')) in percent_styles else 'number'
                row.append((kind, float(v.text)))
        el.clear()
        yield row

def ods_rows(path):
    z = zipfile.ZipFile(path)
    for _, el in ET.iterparse(z.open('content.xml')):
        if el.tag != T + 'table-row':
            continue
        row = []
        for c in el.findall(T + 'table-cell'):
            kind = c.get(O + 'value-type')
            n = int(c.get(T + 'number-columns-repeated', '1'))
            if kind is None:
                continue
            if kind in ('float', 'percentage'):
                cell = ('percent' if kind == 'percentage' else 'number', float(c.get(O + 'value')))
            else:
                cell = ('text', '\n'.join(''.join(p.itertext()) for p in c.findall(X + 'p')))
            row.extend([cell] * n)
        el.clear()
        for _ in range(int(el.get(T + 'number-rows-repeated', '1')) if row else 0):
            yield row

def csv_rows(path):
    with open(path, encoding='utf-8-sig', newline='') as f:
        for r in csv.reader(f):
            yield [('text', x) for x in r]

def html_rows(path):
    text = open(path, encoding='utf-8').read()
    for r in re.finditer(r'<tr\b[^>]*>(.*?)</tr>', text, re.S | re.I):
        cells = re.findall(r'<t[dh]\b[^>]*>(.*?)</t[dh]>', r.group(1), re.S | re.I)
        yield [('text', html.unescape(re.sub(r'<[^>]*>', '', c))) for c in cells]

def rows(path):
    ext = path.rsplit('.', 1)[-1].lower()
    return {'xlsx': xlsx_rows, 'ods': ods_rows, 'csv': csv_rows, 'html': html_rows}[ext](path)

def same(a, b):
    if a[0] != b[0]:
        return False
    if a[0] == 'text':
        return a[1] == b[1]
    return abs(a[1] - b[1]) <= 1e-9 * max(1.0, abs(a[1]))

def show(row):
    return ' | '.join('%s %s' % c for c in row) if row is not None else 'no row'

ours_file, peer_file, peer = sys.argv[1:4]
try:
    count = 0
    ours_rows, peer_rows = rows(ours_file), rows(peer_file)
    while True:
        a, b = next(ours_rows, None), next(peer_rows, None)
        if a is None and b is None:
            break
        count += 1
        if a is None or b is None or len(a) != len(b) or not all(same(x, y) for x, y in zip(a, b)):
            print('%s wrote another table: row %d ours %s, %s %s' % (peer, count, show(a), peer, show(b)))
            sys.exit(1)
    if count == 0:
        print('neither file holds a row')
        sys.exit(1)
    print('%d rows the same' % count)
except Exception as e:
    print('%s: the files could not be compared (%s)' % (peer, e))
    sys.exit(1)
)PY";

// After the runs: the table ours wrote against the peer's. Returns why they
// differ (empty: the same); what was compared goes into note.
std::string TablesDiffer(const std::string& ours, const std::string& theirs, const std::string& peer,
                         std::string& note) {
  std::string line;
  const bool same = bench::RunPythonCheck(Work(), "compare_tables.py", kCompareTablesScript,
                                          {WorkFile(ours), WorkFile(theirs), peer}, line);
  note = same ? std::string(36, ' ') + line : std::string();
  return same ? std::string() : line;
}

// The summary line of a case whose files were compared, and the comparison.
void ReportCompared(benchmark::State& state, const std::string& name, const std::string& peer,
                    bench::TPairedTimes& times, double target, const std::string& ours, const std::string& theirs) {
  std::string note;
  bench::CheckOutputs(times, [&] { return TablesDiffer(ours, theirs, peer, note); });
  bench::Report(state, name, peer, times, target);
  if (!note.empty()) bench::AddSummaryNote(note);
}

void AddMemoryNote(const char* what, double extraBytes, const std::string& target) {
  char line[256];
  std::snprintf(line, sizeof line, "%-34s peak memory beside the table %8.1f MB  (%s)", what, extraBytes / kMB,
                target.c_str());
  bench::AddSummaryNote(line);
}

double g_xlsxMedian = 0;

void BM_Xlsx(benchmark::State& state) {
#ifndef SYLLABRIX_HAVE_XLSXWRITER
  bench::Report(state, "XLSX 10^6 x 3", "libxlsxwriter",
                bench::NotMeasured("libxlsxwriter (libxlsxwriter-dev) was not installed when this was built"), 1.0);
  return;
#else
  for (auto _ : state) {
    auto times = bench::RunPaired(
        bench::kDefaultRepetitions, [] { return TimeOurs(SaveXlsx); }, [] { return TimeOurs(RunLibxlsxwriter); });
    ReportCompared(state, "XLSX 10^6 x 3", "libxlsxwriter", times, 1.0, "ours.xlsx", "libxlsxwriter.xlsx");
    g_xlsxMedian = bench::Median(times.Ours);
    const double ours = bench::FreshPeakBytes("xlsx");
    const double peer = bench::FreshPeakBytes("libxlsxwriter");
    char target[128];
    if (ours < 0 || peer <= 0)
      std::snprintf(target, sizeof target, "not measured: the run measuring %s failed", ours < 0 ? "ours" : "the peer");
    else
      std::snprintf(target, sizeof target, "libxlsxwriter %.1f MB, ratio %.2f, target at most 2: %s", peer / kMB,
                    ours / peer, ours <= 2 * peer ? "met" : "MISSED");
    AddMemoryNote("XLSX", ours, target);
  }
#endif
}

void BM_Ods(benchmark::State& state) {
  for (auto _ : state) {
    // Our XLSX save is the peer here; without libxlsxwriter it is measured now.
    auto times = bench::RunPaired(
        bench::kDefaultRepetitions, [] { return TimeOurs(SaveOds); }, [] { return TimeOurs(SaveXlsx); });
    ReportCompared(state, "ODS 10^6 x 3", "our XLSX", times, 0, "ours.ods", "ours.xlsx");
    const double extra = bench::FreshPeakBytes("ods");
    AddMemoryNote("ODS", extra, extra < 0 ? "not measured: the run measuring it failed" : "no target");
  }
}

template <bool (*Save)()>
void BM_AgainstPythonCsv(benchmark::State& state, const char* name, const char* peakWork, const char* ours) {
  for (auto _ : state) {
    auto times = bench::RunPaired(
        bench::kDefaultRepetitions, [] { return TimeOurs(Save); }, [] { return RunPythonCsv(); });
    ReportCompared(state, name, "python3 csv.writer", times, 1.0, ours, "python.csv");
    const double extra = bench::FreshPeakBytes(peakWork);
    char target[128];
    if (extra < 0)
      std::snprintf(target, sizeof target, "not measured: the run measuring it failed");
    else
      std::snprintf(target, sizeof target, "target at most 64 MB beside the table of %.1f MB: %s", TableBytes() / kMB,
                    extra <= 64 * kMB ? "met" : "MISSED");
    AddMemoryNote(name, extra, target);
  }
}

void BM_Html(benchmark::State& state) { BM_AgainstPythonCsv<SaveHtml>(state, "HTML 10^6 x 3", "html", "ours.html"); }
void BM_Csv(benchmark::State& state) { BM_AgainstPythonCsv<SaveCsv>(state, "CSV 10^6 x 3", "csv", "ours.csv"); }

BENCHMARK(BM_Xlsx)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Ods)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Html)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// A save measured for its peak that fails leaves the peak unmeasured.
static void MustSucceed(bool saved) {
  if (!saved) std::exit(1);
}

int main(int argc, char** argv) {
  // Each save's peak beside the table, in a process that makes the table
  // and saves it, nothing else.
  const auto table = [](const std::string&) { Table(); };
  bench::AddPeakWork(
      "xlsx", [](const std::string&) { MustSucceed(SaveXlsx()); }, table);
  bench::AddPeakWork(
      "ods", [](const std::string&) { MustSucceed(SaveOds()); }, table);
  bench::AddPeakWork(
      "html", [](const std::string&) { MustSucceed(SaveHtml()); }, table);
  bench::AddPeakWork(
      "csv", [](const std::string&) { MustSucceed(SaveCsv()); }, table);
#ifdef SYLLABRIX_HAVE_XLSXWRITER
  bench::AddPeakWork(
      "libxlsxwriter", [](const std::string&) { MustSucceed(RunLibxlsxwriter()); }, table);
#endif
  bench::RunPeakWorkIfAsked();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The table is made before anything is timed or measured.
  std::printf("Table: %d rows x 3 cells, %.1f MB\n", kRows, TableBytes() / kMB);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::PrintSummary();
  return 0;
}
