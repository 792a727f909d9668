/*
 * Free helpers that size and place Qt controls built in code. Widths are fitted to the caption
 * that CHControlCaption reads, measured by a TTextMeasurer. Rows are centred and stacks built from
 * the controls' heights and tops. A fixed-width font is sized to match a label's text height.
 * Popup-menu dividers are hidden where they would stand at the top, twice in a row or at the end.
 * The divider rule is worked out by DividerVisibility on plain entry states, which
 * CHSetVisibilityOfDividersFromPopupMenu then applies to the menu's actions.
 */
#include "controls/control_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <climits>

#include "foundation/font_helpers.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/qt/text_measurer.h"
#include "foundation/types.h"

std::string CHControlCaption(const QWidget* control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return FromQString(button->text());
  if (auto* label = qobject_cast<const QLabel*>(control)) return FromQString(label->text());
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return FromQString(edit->text());
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return FromQString(group->title());
  return {};
}

int32_t CHAdjustControlHorizontal(QWidget* control, const TTextMeasurer& canvas, int32_t minWidth, int32_t padding) {
  if (control == nullptr) return 0;
  int32_t textWidth = canvas.TextWidth(CHControlCaption(control));
  // A check box is never resized; only its needed width is returned. For example, a caption 60
  // wide with minWidth 75 returns max(75, 85) = 85, while a button with padding 10 would get 80.
  if (qobject_cast<QCheckBox*>(control) != nullptr) return std::max(minWidth, textWidth + 25);
  int32_t width = std::max(minWidth, textWidth + 2 * padding);
  control->resize(width, control->height());
  // The actual width is returned because resize stays within the widget's minimum and maximum
  // sizes.
  return control->width();
}

int32_t CHHeaderSectionWidth(const QHeaderView* header, const std::string& caption) {
  QStyleOptionHeader option;
  option.initFrom(header);
  option.orientation = Qt::Horizontal;
  option.text = ToQString(caption);
  option.fontMetrics = QFontMetrics(header->font());
  // With a sort indicator set, the style reserves room for the arrow, so the width also fits a
  // sorted column.
  if (header->isSortIndicatorShown()) option.sortIndicator = QStyleOptionHeader::SortDown;
  return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

void CHArrangeControlsVerticallyOnCenteredLine(const TControlArray& controls) {
  // t is the smallest top of all the controls. For example, heights 20 and 24 with top 10 move the
  // 20-high control to 10 + (24 - 20) / 2 = 12. An empty list moves nothing.
  int32_t h = GetHeightOfHighestControl(controls);
  int32_t t = GetTopPositionOfHighestControl(controls);
  for (QWidget* c : controls) {
    if (c != nullptr && c->height() != h) c->move(c->x(), t + (h - c->height()) / 2);
  }
}

int32_t GetHeightOfHighestControl(QWidget* c1, QWidget* c2, QWidget* c3, QWidget* c4, QWidget* c5) {
  return GetHeightOfHighestControl(TControlArray{c1, c2, c3, c4, c5});
}

int32_t GetHeightOfHighestControl(const TControlArray& controls) {
  int32_t h = 0;
  for (QWidget* c : controls) {
    if (c != nullptr) h = std::max(h, c->height());
  }
  return h;
}

int32_t GetTopPositionOfHighestControl(const TControlArray& controls) {
  int32_t t = INT32_MAX;
  for (QWidget* c : controls) {
    if (c != nullptr) t = std::min(t, c->y());
  }
  return t;
}

void CHSetTopPositionOfControlsDependingOnVisibilityAndControlOrder(QWidget* c1, QWidget* c2, QWidget* c3, QWidget* c4,
                                                                    QWidget* c5, QWidget* c6) {
  int32_t y = 0;
  for (QWidget* c : {c1, c2, c3, c4, c5, c6}) {
    // isHidden counts only controls hidden themselves, so the controls of a form not yet shown
    // still take their place in the stack.
    if (c == nullptr || c->isHidden()) continue;
    c->move(c->x(), y);
    y += c->height();
  }
}

void CHSetFontFixedWidth(QWidget* control) {
  std::string name = FHGetFixedWidthFont(NulMarker());
  // FHGetFixedWidthFont gives the NUL marker when no fixed-width font is found; then the control
  // keeps its font.
  if (control == nullptr || IsNulMarker(name)) return;
  QFont font = control->font();
  font.setFamily(ToQString(name));
  control->setFont(font);
}

void CHSetFontFixedWidthAndFontSize(QWidget* label, QWidget* c1, QWidget* c2, QWidget* c3, QWidget* c4, QWidget* c5) {
  std::string name;
  int32_t size = 0;
  CHGetFontFixedWidthAndFontSize(label, name, size);
  // All given controls get the one family and point size taken from the label, so their
  // fixed-width text is as tall as the label's.
  if (IsNulMarker(name)) return;
  for (QWidget* c : {c1, c2, c3, c4, c5}) {
    if (c == nullptr) continue;
    QFont font = c->font();
    font.setFamily(ToQString(name));
    font.setPointSize(size);
    c->setFont(font);
  }
}

void CHGetFontFixedWidthAndFontSize(QWidget* label, std::string& name, int32_t& size) {
  name = FHGetFixedWidthFont(NulMarker());
  // 12 stays the size when there is no label to measure.
  size = 12;
  if (IsNulMarker(name) || label == nullptr) return;
  // The size is the one at which the fixed-width font reaches the height of "Wg" in the label's
  // font, a string with a capital and a descender.
  size = FHGetFontSizeForHeight(name, TQtTextMeasurer(label->font()).TextHeight("Wg"));
}

void CHGetFontFixedWidthAndFontSize(QWidget* label, const TStrArray& installedFonts, std::string& name, int32_t& size) {
  name = FHGetFixedWidthFont(installedFonts, NulMarker());
  size = 12;
  if (IsNulMarker(name) || label == nullptr) return;
  size = FHGetFontSizeForHeight(name, TQtTextMeasurer(label->font()).TextHeight("Wg"));
}

std::vector<bool> DividerVisibility(const std::vector<TMenuEntryState>& entries) {
  std::vector<bool> visible(entries.size());
  // A divider is shown only when a visible entry came since the last divider or the start. Trace
  // [divider, A shown, divider, divider, B hidden, divider]: only the divider at index 2 is shown
  // in the loop, then hidden after it, leaving A alone.
  bool visibleSinceDivider = false;
  int64_t lastShown = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Divider) {
      visible[i] = visibleSinceDivider;
      // lastShown keeps the latest shown divider, so a trailing one can be hidden after the loop.
      if (visibleSinceDivider) lastShown = static_cast<int64_t>(i);
      visibleSinceDivider = false;
    } else {
      visible[i] = entries[i].Visible;
      if (entries[i].Visible) visibleSinceDivider = true;
    }
  }
  // Nothing visible followed the last shown divider, so it would end the menu.
  if (!visibleSinceDivider && lastShown >= 0) visible[static_cast<size_t>(lastShown)] = false;
  return visible;
}

void CHSetVisibilityOfDividersFromPopupMenu(QMenu* popup) {
  if (popup == nullptr) return;
  QList<QAction*> actions = popup->actions();
  std::vector<TMenuEntryState> entries;
  // Real separators and actions whose text is "-" both count as dividers.
  for (QAction* a : actions) entries.push_back({a->isSeparator() || a->text() == QLatin1String("-"), a->isVisible()});
  std::vector<bool> visible = DividerVisibility(entries);
  for (qsizetype i = 0; i < actions.size(); ++i) {
    if (entries[static_cast<size_t>(i)].Divider) actions[i]->setVisible(visible[static_cast<size_t>(i)]);
  }
}

void SetCheckedWithoutEvent(QWidget* control, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(control);
  // Only check boxes and radio buttons are set; a checkable push button is left unchanged.
  if (button == nullptr ||
      (qobject_cast<QCheckBox*>(control) == nullptr && qobject_cast<QRadioButton*>(control) == nullptr)) {
    return;
  }
  // The blocker silences the button's signals, such as toggled, for this scope only.
  QSignalBlocker blocker(button);
  button->setChecked(checked);
}

void GrowToFitTabTitles(QWidget* window, const QTabWidget* tabs, int32_t extra) {
  if (!window || !tabs) return;
  const int32_t needed = tabs->tabBar()->sizeHint().width() + extra;
  const QScreen* screen = window->screen();
  // Without a screen, the needed width is its own limit, so the window can still grow.
  const int32_t screenWidth = screen ? screen->availableGeometry().width() : needed;
  // The window only grows; a window wider than its tab titles keeps its width.
  if (needed > window->width()) window->resize(std::min(needed, screenWidth), window->height());
}
