/*
 * Serves the file list's cells to Qt and paints plain text cells quickly. data, headerData and
 * flags read straight from the TFileListView, mapping each row through GetIndexOfListItem to a
 * store item, and setData sends check box clicks back to the view. For text-only cells the
 * delegate uses TPlainGlyphRun, which caches glyph indices and advances from a QRawFont for a
 * fixed set of Latin characters. It asks QTextLayout once per character pair for the kerning, so
 * repeated paints need no shaping. A character outside the set, a font with decorations or extra
 * spacing, or a pair the layout does not render as the two cached glyphs makes Prepare fail. The
 * delegate then falls back to QTextLayout with Qt's own elision.
 */
#include "filelist/qt/file_list_view_model.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/control_helpers.h"
#include "controls/directory_tree.h"
#include "controls/layout_direction.h"
#include "filelist/qt/file_list_view.h"
#include "foundation/qt/qt_strings.h"

TFileListViewModel::TFileListViewModel(TFileListView* view) : TOwnerDataModel(view), FView(view) {}

QVariant TFileListViewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Out-of-range items give empty data for every role.
  const int32_t item = FView->GetIndexOfListItem(index.row());
  if (item < 0 || item >= FView->GetFileCount()) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: return CellDisplayText(FView->GetCellDisplayText(item, column), FView->layoutDirection());
    case Qt::DecorationRole: {
      if (column != 0 || !FView->ShowFileIcons()) return {};
      const int32_t icon = FView->Items().IconIndex(static_cast<size_t>(item));
      // An icon index outside the image list gives no decoration rather than a wrong icon.
      if (icon < 0 || icon >= FView->SysIcons()->Count()) return {};
      return FView->SysIcons()->Icon(icon);
    }
    case Qt::CheckStateRole:
      if (column != 0 || !FView->Checkboxes()) return {};
      return FView->Items().Checked(static_cast<size_t>(item)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
      // Columns beyond GuiColumns get Qt's default alignment.
      if (column >= static_cast<int>(FView->GuiColumns().size())) return {};
      return QVariant::fromValue(QtAlignmentOf(FView->GuiColumns()[static_cast<size_t>(column)].Alignment));
    }
    default: return {};
  }
}

bool TFileListViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0) return false;
  // Only column 0's check state is writable; the core hears of it through ItemCheckedProc, and
  // dataChanged repaints the box.
  FView->ItemCheckedProc(index.row(), value.toInt() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

QVariant TFileListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(FView->GuiColumns().size())) {
    return {};
  }
  const TFileListViewGuiColumn& c = FView->GuiColumns()[static_cast<size_t>(section)];
  if (role == Qt::DisplayRole) {
    // A caption wider than its column ends in an ellipsis rather than losing
    // its first letters under right alignment; the tooltip shows it whole.
    const QHeaderView* header = FView->header();
    // A caption that fits its section is returned whole.
    if (header->sectionSize(section) >= CHHeaderSectionWidth(header, c.Caption)) return ToQString(c.Caption);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The text room is the section width less the header margin on each side and 2 more pixels,
    // e.g. 80 − 2×4 − 2 = 70 for a margin of 4.
    const int room = header->sectionSize(section) - 2 * margin - 2;
    return QFontMetrics(header->font()).elidedText(ToQString(c.Caption), Qt::ElideRight, std::max(room, 0));
  }
  if (role == Qt::ToolTipRole) return ToQString(c.Caption);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(QtHeaderAlignmentOf(c.Alignment, FView->header()->layoutDirection()));
  return {};
}

Qt::ItemFlags TFileListViewModel::flags(const QModelIndex& index) const {
  // The invalid (root) index accepts drops while rearranging is allowed, so a drop below the last
  // row is taken.
  if (!index.isValid()) return FView->AllowItemRearranging() ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  if (FView->AllowItemRearranging()) f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  // Only column 0 carries the check box, matching data and setData.
  if (index.column() == 0 && FView->Checkboxes()) f |= Qt::ItemIsUserCheckable;
  return f;
}

namespace {

// Characters drawn from the cache: ASCII, Latin-1 and Latin Extended-A and -B
// without the control characters and the soft hyphen.
constexpr char16_t kPlainEnd = 0x250;

constexpr char16_t kEllipsis = 0x2026;
// Bound of the pair cache: 65536 entries.
constexpr size_t kMaxPairs = 1 << 16;

// The slot of a character in the tables, or -1 for one the text engine draws.
int PlainSlot(char16_t c) {
  // The ellipsis takes the extra slot at kPlainEnd, which is why the tables hold kPlainEnd + 1
  // entries.
  if (c == kEllipsis) return kPlainEnd;
  // E.g. 'A' (0x41) maps to slot 0x41. DEL, the C1 controls 0x80–0x9F, the soft hyphen and
  // anything from 0x250 up give -1.
  return c < kPlainEnd && c >= 0x20 && (c < 0x7F || c >= 0xA0) && c != 0xAD ? c : -1;
}

}  // namespace

void TPlainGlyphRun::Load(const QFont& font) {
  FFont = font;
  FLoaded = true;
  FUsable = false;
  // Glyph 0 marks a slot with no glyph, which Prepare rejects.
  FGlyph.assign(kPlainEnd + 1, 0);
  FAdvance.assign(kPlainEnd + 1, 0);
  FPairs.clear();
  // Spacing, capitals and lines the text engine adds are left to it.
  if (font.underline() || font.strikeOut() || font.overline() || font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
      font.capitalization() != QFont::MixedCase) {
    // FUsable stays false, so every Prepare with this font fails and the delegate uses the text
    // engine.
    return;
  }
  FRaw = QRawFont::fromFont(font);
  if (!FRaw.isValid()) return;
  QString chars;
  for (char16_t c = 0; c < kPlainEnd; ++c) {
    if (PlainSlot(c) >= 0) chars += QChar(c);
  }
  chars += QChar(kEllipsis);
  const QList<quint32> glyphs = FRaw.glyphIndexesForString(chars);
  // If the font does not give one glyph per character, the cache is left unusable rather than
  // partly filled.
  if (glyphs.size() != chars.size()) return;
  const QList<QPointF> advances = FRaw.advancesForGlyphIndexes(glyphs);
  if (advances.size() != glyphs.size()) return;
  for (qsizetype k = 0; k < chars.size(); ++k) {
    const auto slot = static_cast<size_t>(PlainSlot(chars[k].unicode()));
    FGlyph[slot] = glyphs[k];
    // Only the horizontal advance is kept, since a cell is drawn on one baseline.
    FAdvance[slot] = advances[k].x();
  }
  FUsable = true;
}

float TPlainGlyphRun::PairShift(char16_t a, char16_t b) {
  // Both UTF-16 units are packed into one key, e.g. 'A','V' gives 0x00410056.
  const uint32_t key = (static_cast<uint32_t>(a) << 16) | b;
  const auto found = FPairs.find(key);
  if (found != FPairs.end()) return found->second;
  // NaN marks a pair that cannot come from the cache; it is stored too, so the layout is not run
  // again for it.
  float shift = std::numeric_limits<float>::quiet_NaN();
  const QChar pair[2] = {QChar(a), QChar(b)};
  QTextLayout layout(QString(pair, 2), FFont);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() == 1) {
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> positions = runs[0].positions();
    const auto first = static_cast<size_t>(PlainSlot(a));
    const auto second = static_cast<size_t>(PlainSlot(b));
    if (glyphs.size() == 2 && positions.size() == 2 && glyphs[0] == FGlyph[first] && glyphs[1] == FGlyph[second] &&
        runs[0].rawFont() == FRaw) {
      // Kerning is the gap between the glyph origins less the first advance, e.g. positions 0 and
      // 6.5 with an advance of 7 give −0.5.
      shift = static_cast<float>(positions[1].x() - positions[0].x() - FAdvance[first]);
    }
  }
  // Texts mixing many letters could grow the table without end: past a
  // bound it starts anew.
  if (FPairs.size() >= kMaxPairs) FPairs.clear();
  FPairs.emplace(key, shift);
  return shift;
}

bool TPlainGlyphRun::Prepare(const QFont& font, const QString& text) {
  // The tables hold one font at a time and are rebuilt whenever the font changes.
  if (!FLoaded || font != FFont) Load(font);
  if (!FUsable) return false;
  const qsizetype n = text.size();
  FGlyphs.resize(n);
  FPositions.resize(n);
  qreal x = 0;
  for (qsizetype k = 0; k < n; ++k) {
    const char16_t c = text[k].unicode();
    const int slot = PlainSlot(c);
    // Glyph 0 means the font lacks the character.
    if (slot < 0 || FGlyph[static_cast<size_t>(slot)] == 0) return false;
    if (k > 0) {
      const float shift = PairShift(text[k - 1].unicode(), c);
      // One pair the cache cannot place rejects the whole text, so it is drawn wholly by one
      // method.
      if (std::isnan(shift)) return false;
      x += shift;
    }
    FGlyphs[k] = FGlyph[static_cast<size_t>(slot)];
    FPositions[k] = QPointF(x, 0);
    x += FAdvance[static_cast<size_t>(slot)];
  }
  // The width is the pen position after the last glyph, kerning included.
  FWidth = x;
  return true;
}

bool TPlainGlyphRun::PrepareElided(const QFont& font, const QString& text, qreal room) {
  if (!Prepare(font, text)) return false;
  if (FWidth <= room) return true;
  // As the text engine elides on the right: the longest start that leaves
  // room for the ellipsis, measured with the kerning inside the text.
  const qreal ellipsis = FAdvance[kPlainEnd];
  qsizetype keep = 0;
  while (keep + 1 < text.size() && FPositions[keep + 1].x() + ellipsis <= room) ++keep;
  // If not even one character fits beside the ellipsis, the delegate falls back to Qt's elision.
  if (keep == 0) return false;
  // Prepare runs again so the kerning between the last kept character and the ellipsis is
  // included.
  return Prepare(font, text.left(keep) + QChar(kEllipsis));
}

void TPlainGlyphRun::Draw(QPainter* painter, qreal x, qreal y) const {
  QGlyphRun run;
  run.setRawFont(FRaw);
  run.setGlyphIndexes(FGlyphs);
  run.setPositions(FPositions);
  // y is the top of the line; adding the ascent puts the glyphs on the baseline.
  painter->drawGlyphRun(QPointF(x, y + FRaw.ascent()), run);
}

TFileListViewDelegate::TFileListViewDelegate(TFileListView* view) : QStyledItemDelegate(view), FView(view) {}

void TFileListViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const int column = index.column();
  // The first column draws a check box or an icon when it has one.
  bool plain = column > 0 && column < static_cast<int>(FView->GuiColumns().size());
  if (column == 0 && !FView->Checkboxes()) {
    const int32_t item = FView->GetIndexOfListItem(index.row());
    // Column 0 counts as plain only when it shows neither a check box nor a valid icon.
    plain = !FView->ShowFileIcons() || item < 0 || item >= FView->GetFileCount() ||
            FView->Items().IconIndex(static_cast<size_t>(item)) < 0 ||
            FView->Items().IconIndex(static_cast<size_t>(item)) >= FView->SysIcons()->Count();
  }
  // Focused cells and cells with a check box or icon are painted by the style, which also draws
  // the focus frame.
  if (!plain || (option.state & QStyle::State_HasFocus)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The colour group follows the widget's state: disabled, active window or inactive window.
  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return;
  const QStyle* style = option.widget != nullptr ? option.widget->style() : FView->style();
  // The horizontal inset is the style's focus frame margin plus one pixel on each side.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
  const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
  // visualAlignment swaps left and right under right-to-left layout.
  const Qt::Alignment alignment = QStyle::visualAlignment(
      option.direction, QtAlignmentOf(FView->GuiColumns()[static_cast<size_t>(column)].Alignment));
  painter->save();
  painter->setLayoutDirection(option.direction);
  painter->setFont(option.font);
  painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  const QFontMetrics& metrics = option.fontMetrics;
  // The line is centred vertically in the cell using the font's height.
  const qreal y = room.top() + (room.height() - metrics.height()) / 2;
  auto left = [&](qreal width) {
    // QRect::right() is the last pixel inside, hence the + 1 before subtracting the width.
    if (alignment & Qt::AlignRight) return room.right() + 1 - width;
    if (alignment & Qt::AlignHCenter) return room.left() + (room.width() - width) / 2;
    return static_cast<qreal>(room.left());
  };
  // The glyph cache handles only right-side elision; other elide modes take the text engine path.
  if (option.textElideMode == Qt::ElideRight && FGlyphs.PrepareElided(option.font, text, room.width())) {
    FGlyphs.Draw(painter, left(FGlyphs.Width()), y);
    painter->restore();
    return;
  }
  // The text is shaped once: measured and drawn from one layout.
  QTextLayout layout(text, option.font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  qreal width = line.naturalTextWidth();
  // Only a text that overflows is elided and laid out again, so the usual case shapes it once.
  if (width > room.width()) {
    layout.setText(metrics.elidedText(text, option.textElideMode, room.width()));
    layout.beginLayout();
    line = layout.createLine();
    layout.endLayout();
    width = line.naturalTextWidth();
  }
  layout.draw(painter, QPointF(left(width), y));
  painter->restore();
}
