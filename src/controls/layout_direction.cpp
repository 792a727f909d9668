/*
 * Mirrors a widget tree for right-to-left languages and prepares list cell text for such lists.
 * FlipChildren walks the children recursively: it switches each container's Qt layout direction,
 * and moves by hand those children that no layout places. It also toggles a dynamic property on
 * the container, which IsFlipped reads, so that asking again for the present direction changes
 * nothing. CellDisplayText shortens very long values and wraps them in Unicode direction isolates.
 */
#include "controls/layout_direction.h"

#include <QLayout>
#include <QVariant>

#include "foundation/qt/qt_strings.h"
#include "text/language_constants.h"

namespace {

// Name of the dynamic Qt property that records the mirrored state on each container.
constexpr const char* kFlippedProperty = "syllabrixFlipped";

// Searches nested layouts too, because a child placed by a sub-layout is positioned by Qt and must
// not also be moved by hand.
bool LayoutManages(QLayout* layout, QWidget* child) {
  if (layout == nullptr) return false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == child) return true;
    if (item->layout() != nullptr && LayoutManages(item->layout(), child)) return true;
  }
  return false;
}

QList<QWidget*> OwnChildren(QWidget* container) {
  QList<QWidget*> result;
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Windows of their own and Qt's internal parts (scroll area viewports
    // and bars) are not the container's content.
    if (child->isWindow() || child->objectName().startsWith(QLatin1String("qt_"))) continue;
    result.push_back(child);
  }
  return result;
}

void FlipChildren(QWidget* container, bool rightToLeft) {
  QList<QWidget*> children = OwnChildren(container);
  if (children.isEmpty()) return;
  // The property is toggled rather than set, so mirroring twice in opposite directions returns the
  // container to unmarked.
  container->setProperty(kFlippedProperty, !IsFlipped(container));
  container->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  for (QWidget* child : children) {
    if (!LayoutManages(container->layout(), child)) {
      // Reflects the x position within the parent's width. For example, in a 400-pixel-wide
      // parent, a 100-pixel child at x 20 moves to 400 - 20 - 100 = 280.
      child->move(container->width() - child->x() - child->width(), child->y());
    }
    FlipChildren(child, rightToLeft);
  }
}

}  // namespace

bool IsFlipped(const QWidget* container) { return container->property(kFlippedProperty).toBool(); }

bool SprFlipChildren(QWidget* container, uint32_t language) {
  const bool rightToLeft = SprGetBiDiModeOfLanguage(static_cast<int32_t>(language)) == bdRightToLeft;
  return FlipChildrenToDirection(container, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

bool FlipChildrenToDirection(QWidget* container, Qt::LayoutDirection direction) {
  if (container == nullptr) return false;
  const bool rightToLeft = direction == Qt::RightToLeft;
  // Returns false, without touching anything, when the container already stands in the wanted
  // direction.
  if (rightToLeft == IsFlipped(container)) return false;
  FlipChildren(container, rightToLeft);
  return true;
}

QString CellTextInDirection(const QString& text, Qt::LayoutDirection listDirection) {
  if (listDirection != Qt::RightToLeft || text.isEmpty()) return text;
  // U+2068 (first strong isolate) and U+2069 (pop directional isolate) enclose the text, so its
  // own characters set its direction inside the mirrored row.
  return QChar(0x2068) + text + QChar(0x2069);
}

QString CellDisplayText(std::string_view value, Qt::LayoutDirection listDirection) {
  if (value.size() > kCellDisplayMaxBytes) {
    size_t cut = kCellDisplayMaxBytes;
    // Back to the first byte of a character, unless the bytes are no UTF-8.
    for (size_t back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80; ++back) --cut;
    value = value.substr(0, cut);
  }
  return CellTextInDirection(ToQString(value), listDirection);
}
