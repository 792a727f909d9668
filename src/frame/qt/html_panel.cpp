/*
 * Lays out the panel's markup through the shared markup layout and paints the result with Qt,
 * mirroring positions when the panel runs right to left. Each layout pass builds a measurer from
 * the panel's font and its picture lookup, then keeps the link areas, hint areas and content
 * height. The mouse handlers test points against those kept areas: hovering sets the tooltip and
 * cursor, and a left click inside the panel opens a URL or reports a link ID. With auto-size on,
 * the panel either follows its content height itself or leaves that to a parent layout through
 * heightForWidth.
 */
#include "frame/qt/html_panel.h"

#include <QFile>
#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "foundation/number_format.h"
#include "foundation/qt/qt_strings.h"
#include "frame/core/url_rules.h"

namespace {

// Takes the font by value and applies the run's bold, italic, underline and strike-out flags, so
// the panel's own font is never changed.
QFont StyledFont(QFont font, const TMarkupFontStyle& style) {
  font.setBold(style.Bold);
  font.setItalic(style.Italic);
  font.setUnderline(style.Underline);
  font.setStrikeOut(style.StrikeOut);
  return font;
}

// The lowest byte is red, the next green and the next blue; higher bits are ignored.
QColor ToQColor(TGraphicsColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class TQtMarkupMeasurer : public TMarkupMeasurer {
 public:
  TQtMarkupMeasurer(const QFont& font, std::function<QPixmap(const std::string&)> picture)
      : FFont(font), FPicture(std::move(picture)) {}
  // Widths use the run's styled font, because bold or italic text is wider; heights use the plain
  // font.
  int32_t TextWidth(std::string_view text, const TMarkupFontStyle& style) const override {
    return QFontMetrics(StyledFont(FFont, style)).horizontalAdvance(ToQString(std::string(text)));
  }
  int32_t TextHeight(std::string_view text) const override {
    return QFontMetrics(FFont).boundingRect(ToQString(std::string(text))).height();
  }
  // Reports false when no picture is found, leaving width and height as they were.
  bool PictureSize(const std::string& name, int32_t& width, int32_t& height) const override {
    const QPixmap p = FPicture(name);
    if (p.isNull()) return false;
    width = p.width();
    height = p.height();
    return true;
  }

 private:
  QFont FFont;
  std::function<QPixmap(const std::string&)> FPicture;
};

}  // namespace

// Mouse tracking lets moves without a pressed button reach mouseMoveEvent, so hints and the hand
// cursor follow the pointer.
THTMLPanel::THTMLPanel(QWidget* parent) : QWidget(parent) {
  resize(250, 50);
  setMouseTracking(true);
}

void THTMLPanel::SetLinkColor(TGraphicsColor color) {
  Params.LinkColor = color;
  update();
}

std::string THTMLPanel::GetAutoCreatedHTML(const std::string& text) const {
  return ::GetAutoCreatedHTML(text, AutoCreateLinks, AutoCreateLineBreaks);
}

void THTMLPanel::SetHTML(const std::string& text) {
  // Links and line breaks are generated only when one of the two flags is on; otherwise the text
  // is stored as given.
  FHTML = (AutoCreateLinks || AutoCreateLineBreaks) ? GetAutoCreatedHTML(text) : text;
  // Runs a layout now, so the link areas, hint areas and content height match the new text before
  // the next paint or size query.
  PaintProc(true);
  updateGeometry();
  FitHeight();
  update();
}

void THTMLPanel::SetAutoSize(bool value) {
  FAutoSize = value;
  updateGeometry();
  FitHeight();
}

QPixmap THTMLPanel::FindPicture(const std::string& name) const {
  int32_t index = -1;
  // A non-negative number is taken as an index, and the name search is skipped. Example: name "2"
  // with two images gives index 2, which is out of range, so the lookup goes on to the resources
  // even if an image is named "2".
  if (!TryStrToInt(name, index) || index < 0) {
    index = -1;
    for (size_t i = 0; i < Images.size(); ++i)
      if (Images[i].Name == name) {
        index = static_cast<int32_t>(i);
        break;
      }
  }
  if (index >= 0 && static_cast<size_t>(index) < Images.size() && !Images[index].Picture.isNull())
    return Images[index].Picture;
  // The program's pictures: data resources in any format, then bitmaps.
  const QString base = QStringLiteral(":/pictures/") + ToQString(name);
  if (QFile::exists(base)) return QPixmap(base);
  if (QFile::exists(base + ".png")) return QPixmap(base + ".png");
  if (QFile::exists(base + ".bmp")) {
    QPixmap bitmap(base + ".bmp");
    // Pixels of the transparent colour become a mask; with the no-colour value the bitmap is drawn
    // opaque.
    if (TransparentColorBitmapRes != kHTMLPanelNoColor && !bitmap.isNull())
      bitmap.setMask(bitmap.createMaskFromColor(ToQColor(TransparentColorBitmapRes)));
    return bitmap;
  }
  return QPixmap();
}

TMarkupLayout THTMLPanel::Layout(int32_t width, int32_t height) const {
  TMarkupPanelParams p = Params;
  p.Width = width;
  p.Height = height;
  p.RightToLeft = layoutDirection() == Qt::RightToLeft;
  // The measurer looks pictures up through FindPicture, so layout and painting resolve picture
  // names the same way.
  TQtMarkupMeasurer measurer(font(), [this](const std::string& n) { return FindPicture(n); });
  // FRemembered is mutable, so this const layout can carry its state from one pass to the next.
  return LayoutMarkup(FHTML, p, measurer, FRemembered);
}

TMarkupLayout THTMLPanel::PaintProc(bool measureOnly) {
  TMarkupLayout layout = Layout(width(), height());
  FLinks = layout.Links;
  FHints = layout.Hints;
  FContentHeight = layout.ContentHeight;
  if (layout.ShowHint) setAttribute(Qt::WA_AlwaysShowToolTips);
  (void)measureOnly;
  return layout;
}

// Runs a full layout at the asked width, keeping the current height.
int THTMLPanel::heightForWidth(int width) const { return Layout(width, height()).ContentHeight; }

QSize THTMLPanel::sizeHint() const {
  if (!FAutoSize) return QWidget::sizeHint();
  return QSize(width(), heightForWidth(width()));
}

void THTMLPanel::FitHeight() {
  if (!FAutoSize || FFitting) return;
  // A parent layout sizes the panel through heightForWidth, so resizing here would work against
  // it.
  if (parentWidget() && parentWidget()->layout()) return;  // the layout asks heightForWidth
  const int32_t h = heightForWidth(width());
  if (h > 0 && h != height()) {
    // resize fires resizeEvent, which calls FitHeight again; the flag stops that nested call.
    FFitting = true;
    resize(width(), h);
    FFitting = false;
  }
}

void THTMLPanel::paintEvent(QPaintEvent*) {
  const TMarkupLayout layout = PaintProc(false);
  QPainter painter(this);
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  const QColor defaultColor = palette().color(QPalette::WindowText);
  for (const TMarkupDrawItem& item : layout.Items) {
    if (item.IsPicture) {
      const QPixmap picture = FindPicture(item.Text);
      // In a right-to-left panel, X counts from the right edge, so the picture's left edge is
      // width − X − picture width.
      painter.drawPixmap(rightToLeft ? width() - item.X - picture.width() : item.X, item.Y, picture);
      continue;
    }
    const QFont f = StyledFont(font(), item.Style);
    const QString text = ToQString(item.Text);
    const QFontMetrics metrics(f);
    painter.setFont(f);
    painter.setPen(item.Color.IsDefault ? defaultColor : ToQColor(item.Color.Value));
    // The layout placed the run by its top-left corner from the leading edge
    // and ordered the runs already: each is drawn whole in its own direction.
    const int advance = metrics.horizontalAdvance(text);
    // Mirrored like pictures: with width 200, X 10 and an advance of 50, the run is drawn from
    // 140. AlignAbsolute keeps AlignLeft meaning the physical left.
    painter.drawText(QRect(rightToLeft ? width() - item.X - advance : item.X, item.Y, advance, metrics.height()),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextDontClip |
                         (item.RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight),
                     text);
  }
}

void THTMLPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateGeometry();
  FitHeight();
}

QPoint THTMLPanel::LayoutPoint(const QPoint& point) const {
  // Mirrors around the last pixel column: with width 200, point x 0 becomes 199.
  return layoutDirection() == Qt::RightToLeft ? QPoint(width() - 1 - point.x(), point.y()) : point;
}

void THTMLPanel::HoverAt(const QPoint& widgetPoint) {
  const QPoint point = LayoutPoint(widgetPoint);
  std::string hint;
  for (const TMarkupArea& a : FHints)
    if (a.Bounds.Contains(point.x(), point.y())) hint = a.Text;
  setToolTip(ToQString(hint));
  bool overLink = false;
  for (const TMarkupArea& a : FLinks)
    if (a.Bounds.Contains(point.x(), point.y())) overLink = true;
  if (overLink)
    setCursor(Qt::PointingHandCursor);
  else if (cursor().shape() != Qt::ArrowCursor)
    unsetCursor();
}

void THTMLPanel::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  HoverAt(event->position().toPoint());
}

void THTMLPanel::ClickAt(const QPoint& widgetPoint) {
  const QPoint point = LayoutPoint(widgetPoint);
  // Only the first link area that contains the point is handled; the return skips the rest even
  // when the click kind does nothing.
  for (const TMarkupArea& a : FLinks) {
    if (!a.Bounds.Contains(point.x(), point.y())) continue;
    const TMarkupClick click = MarkupLinkClick(a.Text, URLAppendix, URLAppendixForURLPart);
    if (click.Kind == TMarkupClick::LinkID) {
      if (OnLinkClick) OnLinkClick(this, click.ID);
    } else if (click.Kind == TMarkupClick::OpenURL) {
      OpenURLInBrowser(click.URL);
    }
    return;
  }
}

void THTMLPanel::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // A release outside the panel does nothing, so pressing on a link and dragging away cancels the
  // click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    ClickAt(event->position().toPoint());
}

void THTMLPanel::wheelEvent(QWheelEvent* event) {
  // With no handler the event is ignored, so Qt passes the wheel on to the parent widget.
  if (OnMouseWheel) {
    OnMouseWheel(this, event->angleDelta().y());
    event->accept();
  } else {
    event->ignore();
  }
}
