// The comparison of two files a table was saved to (XLSX, ODS, CSV or HTML),
// for the benchmarks that time our saving beside a peer writing the same
// table: their times count only when both wrote the same rows.
#pragma once

#include <string>

#include "paired_runs.h"

namespace table_compare {

// Reads both files back and compares them row by row and cell by cell: the
// texts, and the numbers with whether they are shown in percent where the
// format says so (XLSX, ODS); CSV and HTML hold texts only. Prints the first
// row that differs, or how many rows are the same.
inline const char* CompareTablesScript() {
  return R"PY(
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
}

// Why the two files hold different tables (empty: the same); what was
// compared goes into note, indented to stand under the case's summary line.
inline std::string TablesDiffer(const bench::TWorkDir& work, const std::string& ours, const std::string& theirs,
                                const std::string& peer, std::string& note) {
  std::string line;
  const bool same = bench::RunPythonCheck(work, "compare_tables.py", CompareTablesScript(), {ours, theirs, peer}, line);
  note = same ? std::string(36, ' ') + line : std::string();
  return same ? std::string() : line;
}

}  // namespace table_compare
