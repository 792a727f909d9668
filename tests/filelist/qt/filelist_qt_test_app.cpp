#include "filelist_qt_test_app.h"

#include <QHeaderView>
#include <QImage>

QApplication& FileListQtTestApp() { return EnsureTestApplication("filelist_qt_tests"); }

void SaveScreenshot(QWidget* widget, const std::string& name) { SaveWidgetScreenshot(widget, "filelist_", name); }

namespace {

// The side of rect (in image coordinates) on which its dark pixels lie.
int InkSide(const QImage& image, const QRect& rect) {
  int64_t sum = 0;
  int64_t count = 0;
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qGray(image.pixel(x, y)) < 96) {
        sum += x;
        ++count;
      }
  if (count == 0) return 0;
  return 2 * sum < count * (2 * inside.left() + inside.width()) ? -1 : 1;
}

}  // namespace

std::pair<int, int> CaptionAndCellSides(QTreeView* view, int column, int row) {
  const QImage image = view->grab().toImage();
  QHeaderView* header = view->header();
  const QPoint headerAt = header->viewport()->mapTo(view, QPoint(header->sectionViewportPosition(column), 0));
  const QRect caption(headerAt, QSize(header->sectionSize(column), header->height()));
  const QRect cell = view->visualRect(view->model()->index(row, column));
  const QRect cellInView(view->viewport()->mapTo(view, cell.topLeft()), cell.size());
  // A pixel off each edge, where the header draws its section lines.
  return {InkSide(image, caption.adjusted(2, 1, -2, -1)), InkSide(image, cellInView.adjusted(1, 0, -1, 0))};
}

// fontconfig keeps a few blocks of its cache to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
