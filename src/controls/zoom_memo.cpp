#include "controls/zoom_memo.h"

#include <QMimeData>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

#include "foundation/available_memory.h"
#include "foundation/field_lines.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/utf8.h"

uint64_t MemoryToShowInMemo(std::string_view text) {
  TFieldLineCounter lines;
  lines.Feed(text);
  const uint64_t blocks = lines.Finish() + 1;
  return static_cast<uint64_t>(text.size()) * kMemoBytesPerTextByte + blocks * kMemoBytesPerLine;
}

TCaretLineColumn MemoCaretLineAndColumn(std::string_view text, int32_t caretChars) {
  TCaretLineColumn result;
  if (caretChars <= 0) return result;
  int32_t crCount = 0, lfCount = 0, chars = 0, sinceBreak = 0;
  size_t pos = 0;
  while (pos < text.size() && chars < caretChars) {
    char32_t cp = UTF8DecodeAt(text, pos);
    ++chars;
    if (cp == U'\r' || cp == U'\n') {
      (cp == U'\r' ? crCount : lfCount)++;
      sinceBreak = 0;
    } else {
      ++sinceBreak;
    }
  }
  result.Line = std::max(crCount, lfCount);
  result.Column = sinceBreak;
  return result;
}

int32_t TWheelStepAccumulator::Add(int32_t angleDelta) {
  // A change of direction drops what was gathered the other way.
  if ((angleDelta > 0 && FSum < 0) || (angleDelta < 0 && FSum > 0)) FSum = 0;
  FSum += angleDelta;
  if (FSum >= 120) {
    FSum -= 120;
    return 1;
  }
  if (FSum <= -120) {
    FSum += 120;
    return -1;
  }
  return 0;
}

bool TKeyRepeatCatchUp::Take(bool autoRepeat, uint64_t timestamp, int64_t now) {
  if (!autoRepeat || !FPressed) {
    FPressed = true;
    FFirstTimestamp = timestamp;
    FFirstNow = now;
    return true;
  }
  // The window system's clock runs apart from ours: only the time passed on each is compared.
  const int64_t late = (now - FFirstNow) - static_cast<int64_t>(timestamp - FFirstTimestamp);
  return late <= kLateMs;
}

namespace {

bool TypesText(const QKeyEvent* e) {
  if (e->matches(QKeySequence::InsertParagraphSeparator) || e->matches(QKeySequence::InsertLineSeparator)) return true;
  // The toolkit's rule for a key's text that a text field takes: a
  // formatting mark (a joiner, typed with Ctrl+Shift on some systems), or
  // without Ctrl (Ctrl with Alt is AltGr) a printable character, one of
  // private use, one beyond the BMP, a tab.
  const QString text = e->text();
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  if (first.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers modifiers = e->modifiers();
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
         (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) || first == u'\t';
}

bool DeletesToLine(const QKeyEvent* e) {
  return e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteCompleteLine);
}

}  // namespace

bool ReplacesSelection(const QKeyEvent* e) {
  return e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->matches(QKeySequence::Delete) ||
         e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfWord) || DeletesToLine(e) ||
         TypesText(e);
}

QTextCursor TakenOutByKey(const QTextCursor& cursor, const QKeyEvent* e) {
  if (!cursor.hasSelection() || !ReplacesSelection(e)) return {};
  if (!DeletesToLine(e)) return cursor;
  // The caret's line with the line ends on both sides of it, and the selection.
  QTextDocument* document = cursor.document();
  const QTextBlock line = cursor.block();
  QTextCursor taken(document);
  taken.setPosition(std::min(cursor.selectionStart(), std::max(line.position() - 1, 0)));
  taken.setPosition(
      std::max(cursor.selectionEnd(), std::min(line.position() + line.length(), document->characterCount() - 1)),
      QTextCursor::KeepAnchor);
  return taken;
}

namespace {

// The units a text takes in a document: a line end of CR and LF becomes one
// block end, as every other line end does.
int UnitsInDocument(QStringView text) {
  int units = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++units)
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  return units;
}

}  // namespace

TInputMethodEdit InputMethodEditOf(const QTextCursor& cursor, const QInputMethodEvent* e) {
  TInputMethodEdit edit;
  if (cursor.isNull()) return edit;
  const QTextBlock block = cursor.block();
  const QString composing = block.isValid() && block.layout() ? block.layout()->preeditAreaText() : QString();
  const QString& commit = e->commitString();
  const bool bringsInput = !commit.isEmpty() || e->preeditString() != composing || e->replacementLength() > 0;
  const int selectionFrom = cursor.selectionStart(), selectionTo = cursor.selectionEnd();
  const int selected = bringsInput ? selectionTo - selectionFrom : 0;
  int64_t anchor = selected > 0 ? selectionFrom : cursor.anchor();
  int64_t position = selected > 0 ? selectionFrom : cursor.position();
  edit.TakenFrom = edit.TakenTo = static_cast<int>(position);
  if (selected > 0) {
    edit.Steps[edit.StepCount++] = {selectionFrom, selected, 0};
    edit.TakenTo = selectionTo;
  }
  if (commit.isEmpty() && e->replacementLength() == 0) return edit;
  // The replaced range, as the field's cursor finds it in the text that the
  // selection left: a place beyond the text moves it not at all.
  const int64_t length = cursor.document()->characterCount() - selected;
  const auto within = [length](int64_t at) { return at >= 0 && at < length; };
  if (within(position + e->replacementStart())) anchor = position = position + e->replacementStart();
  if (within(position + e->replacementLength())) position += e->replacementLength();
  const int from = static_cast<int>(std::min(anchor, position)), to = static_cast<int>(std::max(anchor, position));
  const int added = UnitsInDocument(commit);
  if (from == to && added == 0) return edit;
  // Where the selection went, the two edits meet in one.
  if (selected > 0 && from <= selectionFrom && to >= selectionFrom) {
    edit.Steps[0] = {from, to - from + selected, added};
    edit.TakenFrom = from;
    edit.TakenTo = to + selected;
    return edit;
  }
  edit.Steps[edit.StepCount++] = {from, to - from, added};
  if (from < to) {
    // In the text before the event.
    const int before = from < selectionFrom || selected == 0 ? from : from + selected;
    const int beforeTo = to <= selectionFrom || selected == 0 ? to : to + selected;
    edit.TakenFrom = selected > 0 ? std::min(edit.TakenFrom, before) : before;
    edit.TakenTo = selected > 0 ? std::max(edit.TakenTo, beforeTo) : beforeTo;
  }
  return edit;
}

bool HoldsUnbrokenRun(QStringView text, qsizetype limit) {
  qsizetype run = 0;
  for (const QChar c : text) {
    const bool breaks = c.unicode() < 0x80 ? c == u' ' || (c >= u'\t' && c <= u'\r')
                                           : c.isSpace() && c.decompositionTag() != QChar::NoBreak;
    run = breaks ? 0 : run + 1;
    if (run > limit) return true;
  }
  return false;
}

namespace {

// Marks the line whose layout a memo keeps: the document deletes it with the
// line, and the memo then knows that the layout is gone.
class TKeptLayoutMark : public QTextBlockUserData {
 public:
  explicit TKeptLayoutMark(std::function<void()> gone) : FGone(std::move(gone)) {}
  ~TKeptLayoutMark() override { FGone(); }

 private:
  std::function<void()> FGone;
};

}  // namespace

// Qt's plain text layout aligns an unwrapped line within a width that does
// not follow the field's as it is resized: a line wider than that and aligned
// right overflows at the left, where no scrolling reaches, and the rows of a
// right-to-left table stand out of view. Here unwrapped lines aligned right
// share one right edge: the field's, or, when the widest line laid out so far
// with its margins is wider, that line's, which the scroll bar reaches.
class TMemoDocumentLayout : public QPlainTextDocumentLayout {
 public:
  explicit TMemoDocumentLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {
    // A wider line moves the edge, and the lines shown before with it.
    connect(this, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
      if (SharesRightEdge()) emit update();
    });
  }

  void SetViewWidth(qreal width) {
    if (width == FViewWidth) return;
    FViewWidth = width;
    if (SharesRightEdge()) emit update();
  }

  QRectF blockBoundingRect(const QTextBlock& block) const override {
    const QRectF laidOut = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (!SharesRightEdge()) return laidOut;
    QTextLayout* layout = block.layout();
    const qreal margin = document()->documentMargin();
    const qreal width = std::max(FViewWidth, documentSize().width()) - 2 * margin;
    if (layout->lineCount() == 0 || layout->lineAt(0).width() == width) return laidOut;
    // The lines laid out as the toolkit lays them out, at the shared width.
    qreal y = layout->lineAt(0).y();
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width);
      line.setPosition(QPointF(margin, y));
      y += line.height();
      if (line.leading() < 0) y += std::ceil(line.leading());
    }
    layout->endLayout();
    return QPlainTextDocumentLayout::blockBoundingRect(block);
  }

 private:
  qreal FViewWidth = 0;

  bool SharesRightEdge() const {
    const QTextOption option = document()->defaultTextOption();
    return option.wrapMode() == QTextOption::NoWrap && (option.alignment() & (Qt::AlignRight | Qt::AlignHCenter));
  }
};

TAdvancedMemo::TAdvancedMemo(QWidget* parent) : QPlainTextEdit(parent) {
  auto* text = new QTextDocument(this);
  FDocumentLayout = new TMemoDocumentLayout(text);
  text->setDocumentLayout(FDocumentLayout);
  setDocument(text);
  // The document tells of an edit before it lays out what changed.
  connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
    WatchLongLines(position, added);
    KeepCaretLineLayout();
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TAdvancedMemo::KeepCaretLineLayout);
  FLongLineRecheck.setSingleShot(true);
  FLongLineRecheck.setInterval(0);
  connect(&FLongLineRecheck, &QTimer::timeout, this, &TAdvancedMemo::RecheckLongLines);
  FResizeSettle.setSingleShot(true);
  FResizeSettle.setInterval(kResizeSettleMs);
  connect(&FResizeSettle, &QTimer::timeout, this, &TAdvancedMemo::SettleResize);
  FKeyClock.start();
}

void TAdvancedMemo::KeepCaretLineLayout() {
  const QTextBlock block = textCursor().block();
  QTextLayout* layout = window()->focusWidget() == this && block.isValid() && block.length() > kKeepLayoutChars
                            ? block.layout()
                            : nullptr;
  if (layout == FKept->Layout) return;
  DropKeptLayout();
  if (!layout) return;
  layout->setCacheEnabled(true);
  *FKept = {layout, block};
  // The memo may be gone before its document.
  QTextBlock(block).setUserData(new TKeptLayoutMark([kept = std::weak_ptr<TKeptLayout>(FKept), layout] {
    if (const std::shared_ptr<TKeptLayout> k = kept.lock(); k && k->Layout == layout) *k = {};
  }));
}

void TAdvancedMemo::DropKeptLayout() {
  if (!FKept->Layout) return;
  const TKeptLayout kept = *FKept;
  *FKept = {};
  kept.Layout->setCacheEnabled(false);
  // Qt lets a layout's shaping go when it has drawn the layout: drawing none
  // of its lines lets it go now, not when the line is next shown.
  if (kept.Layout->lineCount() > 0) {
    QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&none);
    kept.Layout->draw(&painter, QPointF(0, 2), {}, QRectF(0, 0, 1, 1));
  }
  QTextBlock(kept.Block).setUserData(nullptr);
}

void TAdvancedMemo::focusInEvent(QFocusEvent* e) {
  KeepCaretLineLayout();
  QPlainTextEdit::focusInEvent(e);
}

void TAdvancedMemo::focusOutEvent(QFocusEvent* e) {
  // The field finds the caret's place to hide it with the layout still kept.
  QPlainTextEdit::focusOutEvent(e);
  if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) DropKeptLayout();
}

void TAdvancedMemo::resizeEvent(QResizeEvent* e) {
  FDocumentLayout->SetViewWidth(e->size().width());
  // (A field about to take long lines is laid out at once while it is still
  // empty.) The width that taking or leaving the wrap for long lines gives,
  // with or without the scroll bar, is taken at once: it only drops the lines
  // laid out so far, before the text's first layout, which is then made once.
  // A change of height alone lays nothing out anew.
  if (!FFittingWrap && (FLongLine || FLongRun) && document()->characterCount() > kLongRunChars &&
      e->size().width() != e->oldSize().width()) {
    if (!FResizePending) FLaidOutWidth = e->oldSize().width();
    FResizePending = true;
    FResizeSettle.start();
    return;
  }
  QPlainTextEdit::resizeEvent(e);
}

void TAdvancedMemo::SettleResize() {
  if (!FResizePending) return;
  FResizePending = false;
  // Back at the width the lines were laid out at (a scroll bar that came and
  // went), they stay as they are.
  if (viewport()->width() == FLaidOutWidth) return;
  // A long line laid out at another width puts other text at the lines shown:
  // a view at the end stays at the end, the caret that was in view stays in
  // view, or else the text at the top.
  const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
  const bool caretShown = viewport()->rect().intersects(cursorRect());
  const int top = cursorForPosition(QPoint(0, 0)).position();
  QResizeEvent e(viewport()->size(), QSize(FLaidOutWidth, viewport()->height()));
  QPlainTextEdit::resizeEvent(&e);
  if (atEnd) {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    if (caretShown) ensureCursorVisible();
    return;
  }
  if (caretShown) {
    ensureCursorVisible();
    return;
  }
  const QTextBlock block = document()->findBlock(top);
  const QTextLine line = block.layout()->lineForTextPosition(top - block.position());
  if (line.isValid()) verticalScrollBar()->setValue(block.firstLineNumber() + line.lineNumber());
}

namespace {

// Whether the line is longer than a field that does not wrap shows well, and
// whether it holds a run that a field wrapping at word boundaries cannot break.
void ExamineLine(const QTextBlock& block, bool& longLine, bool& longRun) {
  const qsizetype length = block.length() - 1;
  if (length > TAdvancedMemo::kLongLineChars) longLine = true;
  if (!longRun && length > TAdvancedMemo::kLongRunChars && HoldsUnbrokenRun(block.text(), TAdvancedMemo::kLongRunChars))
    longRun = true;
}

}  // namespace

void TAdvancedMemo::WatchLongLines(int position, int added) {
  bool longLine = FLongLine, longRun = FLongRun;
  const int end = position + added;
  for (QTextBlock block = document()->findBlock(position); block.isValid() && block.position() <= end;
       block = block.next())
    ExamineLine(block, longLine, longRun);
  // Wrapping at any character must come before the layout; the usual wrap
  // comes back once no such line is left.
  if (longLine != FLongLine || longRun != FLongRun) FitWrapToLongLines(longLine, longRun);
  if (FLongLine || FLongRun) FLongLineRecheck.start();
}

void TAdvancedMemo::PrepareForText(QStringView text) {
  // Lines as the document makes its blocks of them: CR, LF, the paragraph
  // separator and the frame marks each end one.
  qsizetype longest = 0, line = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\n' || u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1) {
      longest = std::max(longest, line);
      line = 0;
    } else {
      ++line;
    }
  }
  longest = std::max(longest, line);
  const bool longLine = FLongLine || longest > kLongLineChars;
  const bool longRun = FLongRun || HoldsUnbrokenRun(text, kLongRunChars);
  if (longLine != FLongLine || longRun != FLongRun) FitWrapToLongLines(longLine, longRun);
  // Should the text not come after all.
  if (FLongLine || FLongRun) FLongLineRecheck.start();
}

void TAdvancedMemo::RecheckLongLines() {
  bool longLine = false, longRun = false;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block.length() <= kLongRunChars) continue;
    ExamineLine(block, longLine, longRun);
    if (longLine && longRun) break;
  }
  FitWrapToLongLines(longLine, longRun);
}

void TAdvancedMemo::FitWrapToLongLines(bool longLine, bool longRun) {
  if (lineWrapMode() != FLineWrapSet) FLineWrapWanted = lineWrapMode();
  if (wordWrapMode() != FWordWrapSet) FWordWrapWanted = wordWrapMode();
  if (verticalScrollBarPolicy() != FScrollBarSet) FScrollBarWanted = verticalScrollBarPolicy();
  FLongLine = longLine;
  FLongRun = longRun;
  const LineWrapMode line = longLine && FLineWrapWanted == NoWrap ? WidgetWidth : FLineWrapWanted;
  const QTextOption::WrapMode word = longRun && line != NoWrap ? QTextOption::WrapAnywhere : FWordWrapWanted;
  const Qt::ScrollBarPolicy scrollBar =
      (longLine || longRun) && line != NoWrap ? Qt::ScrollBarAlwaysOn : FScrollBarWanted;
  FLineWrapSet = line;
  FWordWrapSet = word;
  FScrollBarSet = scrollBar;
  // Each change lays the text out anew: the order that lays it out once, and
  // never at word boundaries while a long run is there.
  FFittingWrap = true;
  if (line == NoWrap) setLineWrapMode(line);
  setWordWrapMode(word);
  setLineWrapMode(line);
  setVerticalScrollBarPolicy(scrollBar);
  FFittingWrap = false;
}

int32_t TAdvancedMemo::GetFirstVisibleLine() const {
  QTextBlock block = firstVisibleBlock();
  return block.isValid() ? block.blockNumber() : 0;
}

void TAdvancedMemo::DoFirstVisibleLineChange() {
  if (!OnFirstVisibleLineChange) return;
  int32_t line = GetFirstVisibleLine();
  if (line == FLastFirstVisibleLine) return;
  FLastFirstVisibleLine = line;
  OnFirstVisibleLineChange(this, line);
}

void TAdvancedMemo::DoCaretChange() {
  if (!OnCaretChange) return;
  TCaretLineColumn lc = MemoCaretLineAndColumn(Text(), SelStart());
  OnCaretChange(this, lc.Line, lc.Column);
}

std::string TAdvancedMemo::Text() const { return FromQString(toPlainText()); }

void TAdvancedMemo::SetText(const std::string& text) { setPlainText(ToQString(text)); }

bool TAdvancedMemo::TextWithinMemory(std::string& text) const {
  // The document's text as UTF-16, its conversion (three bytes for each unit
  // at most until it knows its size) and the copy that is kept.
  constexpr uint64_t kBytesPerUnit = 8;
  if (!MemoryAvailableFor(static_cast<uint64_t>(document()->characterCount()) * kBytesPerUnit)) return false;
  try {
    std::string made = Text();
    text.swap(made);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool TAdvancedMemo::SetTextWithinMemory(const std::string& text) {
  if (!MemoryAvailableFor(MemoryToShowInMemo(text))) return false;
  SetText(text);
  return true;
}

int32_t TAdvancedMemo::SelStart() const {
  QTextCursor cursor = textCursor();
  QString before = toPlainText().left(cursor.selectionStart());
  return static_cast<int32_t>(before.toUcs4().size());
}

void TAdvancedMemo::SetSelStart(int32_t chars) {
  QString text = toPlainText();
  qsizetype units = 0;
  for (int32_t i = 0; i < chars && units < text.size(); ++i)
    units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
  QTextCursor cursor = textCursor();
  cursor.setPosition(static_cast<int>(units));
  setTextCursor(cursor);
}

bool TAdvancedMemo::AskCopyHook(std::string& text) {
  text.clear();
  if (!OnCopyToClipboard) return true;
  bool canCopy = true;
  OnCopyToClipboard(this, text, canCopy);
  return canCopy;
}

bool TAdvancedMemo::CopyWithinMemory(std::unique_ptr<QMimeData>& data) const {
  // Made before the copy hook is asked, as Qt's own copy makes it: a copy
  // that does not fit leaves the clipboard as it was.
  if (!textCursor().hasSelection()) return true;
  data = CopyOfSelection();
  if (data) return true;
  if (OnCopyRefused) OnCopyRefused();
  return false;
}

void TAdvancedMemo::CopyToClipboard() {
  std::unique_ptr<QMimeData> data;
  if (!CopyWithinMemory(data)) return;
  std::string own;
  if (!AskCopyHook(own)) return;
  if (!own.empty())
    QApplication::clipboard()->setText(ToQString(own));
  else if (data)
    QApplication::clipboard()->setMimeData(data.release());
}

void TAdvancedMemo::CutToClipboard() {
  std::unique_ptr<QMimeData> data;
  if (!CopyWithinMemory(data)) return;
  std::string own;
  if (!AskCopyHook(own)) return;
  // As Qt's cut: a field that cannot be edited copies nothing of its own.
  if (own.empty() && (!data || isReadOnly())) return;
  // Taking the selection out is judged before the clipboard changes.
  if (!isReadOnly() && textCursor().hasSelection() && PasteFits && !PasteFits(QString(), textCursor())) return;
  // The handler's text is what the clipboard keeps; the selection goes
  // without being copied over it.
  if (own.empty())
    QApplication::clipboard()->setMimeData(data.release());
  else
    QApplication::clipboard()->setText(ToQString(own));
  if (!isReadOnly()) textCursor().removeSelectedText();
}

void TAdvancedMemo::DeleteSelection() {
  QTextCursor selection = textCursor();
  if (isReadOnly() || !selection.hasSelection()) return;
  if (PasteFits && !PasteFits(QString(), selection)) return;
  selection.removeSelectedText();
}

void TAdvancedMemo::inputMethodEvent(QInputMethodEvent* e) {
  if (isReadOnly() || (!PasteFits && !OnInputMethodEdit)) {
    QPlainTextEdit::inputMethodEvent(e);
    return;
  }
  // Text an input method brings, or begins to compose, takes the selection
  // out as a key typed over it does, and with it what its replacement names
  // around the caret.
  const TInputMethodEdit edit = InputMethodEditOf(textCursor(), e);
  if (PasteFits && edit.TakenFrom < edit.TakenTo) {
    QTextCursor taken(document());
    taken.setPosition(edit.TakenFrom);
    taken.setPosition(edit.TakenTo, QTextCursor::KeepAnchor);
    if (!PasteFits(e->commitString(), taken)) {
      e->accept();
      return;
    }
  }
  if (OnInputMethodEdit) OnInputMethodEdit(&edit);
  const auto done = qScopeGuard([this] {
    if (OnInputMethodEdit) OnInputMethodEdit(nullptr);
  });
  QPlainTextEdit::inputMethodEvent(e);
}

void TAdvancedMemo::UndoOrRedo(bool undo) {
  if (OnUndoOrRedo) {
    OnUndoOrRedo(undo);
    return;
  }
  undo ? QPlainTextEdit::undo() : QPlainTextEdit::redo();
}

void TAdvancedMemo::SetLeadingRoom(int pixels) {
  // The scroll area mirrors its margins in a right-to-left window.
  if (viewportMargins() != QMargins(pixels, 0, 0, 0)) setViewportMargins(pixels, 0, 0, 0);
}

void TAdvancedMemo::keyPressEvent(QKeyEvent* e) {
  if (!FKeyRepeat.Take(e->isAutoRepeat(), e->timestamp(), FKeyClock.elapsed())) {
    e->accept();
    return;
  }
  const bool undo = e->matches(QKeySequence::Undo);
  if (undo || e->matches(QKeySequence::Redo)) {
    UndoOrRedo(undo);
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::Copy)) {
    CopyToClipboard();
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::Cut)) {
    CutToClipboard();
    e->accept();
    return;
  }
  // A key that types over the selection, or deletes it (or more), takes it
  // out as a paste over it does.
  if (PasteFits && !isReadOnly()) {
    if (const QTextCursor taken = TakenOutByKey(textCursor(), e);
        !taken.isNull() && !PasteFits(TypesText(e) ? e->text() : QString(), taken)) {
      e->accept();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(e);
  // The view follows the caret to the end of the text: in a line wrapped into
  // many lines, Qt's own following can stop a line short of it.
  if (e->matches(QKeySequence::MoveToEndOfDocument) || e->matches(QKeySequence::SelectEndOfDocument))
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TAdvancedMemo::keyReleaseEvent(QKeyEvent* e) {
  DoCaretChange();
  if (DoFirstVisibleLineChangeNotificationOnKeyUp) DoFirstVisibleLineChange();
  QPlainTextEdit::keyReleaseEvent(e);
}

void TAdvancedMemo::mousePressEvent(QMouseEvent* e) {
  if (DoFirstVisibleLineChangeNotificationOnMouseDown) DoFirstVisibleLineChange();
  DoCaretChange();
  QPlainTextEdit::mousePressEvent(e);
}

void TAdvancedMemo::wheelEvent(QWheelEvent* e) {
  if (!AllowFontSizeChangeWithMouseWheel || !(e->modifiers() & Qt::ControlModifier)) {
    QPlainTextEdit::wheelEvent(e);
    return;
  }
  e->accept();
  int32_t step = FWheel.Add(e->angleDelta().y());
  if (step == 0) return;
  QFont f = font();
  int32_t size = f.pointSize();
  if (size <= 0) {
    double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    size = static_cast<int32_t>(std::lround(QFontInfo(f).pixelSize() * 72.0 / dpi));
  }
  int32_t newSize = size + step;
  if (newSize <= 0) return;
  f.setPointSize(newSize);
  setFont(f);
  if (OnZoom) OnZoom(this, newSize);
}

bool TAdvancedMemo::SelectionFitsInMemory() const {
  // The selection in UTF-8 (three bytes for a unit at most), as a QString,
  // in the copy's data and in the clipboard's own copy of it.
  constexpr uint64_t kBytesPerUnit = 9;
  const QTextCursor cursor = textCursor();
  return MemoryAvailableFor(static_cast<uint64_t>(cursor.selectionEnd() - cursor.selectionStart()) * kBytesPerUnit);
}

std::unique_ptr<QMimeData> TAdvancedMemo::CopyOfSelection() const {
  // Qt's own copy makes a document of the selection, and its HTML when
  // asked: it is judged before any of it is made. A copy of the field's own
  // making is judged once its text is made, the way the window judges it.
  const bool judgedMade = SelectionText && ClipboardTakes;
  if (!judgedMade && !SelectionFitsInMemory()) return nullptr;
  try {
    if (!SelectionText) return std::unique_ptr<QMimeData>(QPlainTextEdit::createMimeDataFromSelection());
    auto data = std::make_unique<QMimeData>();
    data->setText(SelectionText(textCursor()));
    if (judgedMade && !ClipboardTakes(data->text())) return nullptr;
    return data;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

QString TAdvancedMemo::SelectionAsHeld(const QTextCursor& selection) {
  QString text = selection.selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

QMimeData* TAdvancedMemo::createMimeDataFromSelection() const {
  std::unique_ptr<QMimeData> data = CopyOfSelection();
  if (!data && FMouseMoving) FDragRefused = true;
  return data ? data.release() : new QMimeData;
}

void TAdvancedMemo::mouseMoveEvent(QMouseEvent* e) {
  // A drag starts here, and runs to its drop before the move returns: a drag
  // whose text was refused says so once it is over.
  FDragRefused = false;
  {
    const QScopedValueRollback<bool> moving(FMouseMoving, true);
    QPlainTextEdit::mouseMoveEvent(e);
  }
  if (std::exchange(FDragRefused, false) && OnCopyRefused) OnCopyRefused();
}

void TAdvancedMemo::dropEvent(QDropEvent* e) {
  const QMimeData* source = e->mimeData();
  if (isReadOnly() || !source || !source->hasText()) {
    QPlainTextEdit::dropEvent(e);
    return;
  }
  // The drag's caret at the drop goes, as when a drag leaves.
  QDragLeaveEvent leave;
  QPlainTextEdit::dragLeaveEvent(&leave);
  // Another program hands its text over anew each time it is asked: the
  // text judged is the text that goes in.
  if (TakeDrop(source->text(), e->position().toPoint(), e->dropAction(), e->source())) {
    e->acceptProposedAction();
  } else {
    e->setDropAction(Qt::IgnoreAction);
    e->ignore();
  }
}

bool TAdvancedMemo::TakeDrop(const QString& text, QPoint at, Qt::DropAction action, const QObject* source) {
  // Qt puts a drop in while it holds the document's edit open, and then seeks
  // the caret's line in a layout that does not know the new text yet: a drop
  // that leaves the caret beyond the lines laid out before (onto a paragraph
  // longer than the view) read through a line that is not there. The field
  // puts the text in itself, the way a paste goes in.
  if (isReadOnly()) return false;
  const QTextCursor selection = textCursor();
  const bool within = source == viewport() && action == Qt::MoveAction && selection.hasSelection();
  QTextCursor target = cursorForPosition(at);
  // Onto itself: nothing moves.
  if (within && target.position() > selection.selectionStart() && target.position() < selection.selectionEnd())
    return false;
  // A move takes the dragged selection out of its field: here, or the field
  // of this window the drag came from, once the drop is done.
  QTextCursor replaced;
  if (within) {
    replaced = selection;
  } else if (action == Qt::MoveAction && source) {
    if (const auto* from = qobject_cast<const TAdvancedMemo*>(source->parent()); from && !from->isReadOnly())
      replaced = from->textCursor();
  }
  if (PasteFits && !PasteFits(text, replaced)) return false;
  PrepareForText(text);
  bool done = true;
  try {
    if (within) {
      if (OnMoveWithin) OnMoveWithin(true);
      QTextCursor out = selection;
      out.beginEditBlock();
      out.removeSelectedText();
      out.endEditBlock();
    }
    // The caret goes to the drop, and follows the text that goes in there.
    setTextCursor(target);
    QTextCursor in = textCursor();
    if (within)
      in.joinPreviousEditBlock();
    else
      in.beginEditBlock();
    in.insertText(text);
    in.endEditBlock();
  } catch (const std::bad_alloc&) {
    // Refused, so that the field a drag came from keeps its text (one moved
    // within the field is in its history).
    done = false;
    if (OnPasteFailed) OnPasteFailed();
  }
  if (within && OnMoveWithin) OnMoveWithin(false);
  ensureCursorVisible();
  return done;
}

namespace {

// Whether data of these formats holds text as the toolkit's field asks
// (plain text, or a URI list that reads as its text).
bool FormatsHoldText(const QStringList& formats) {
  return formats.contains(QLatin1String("text/plain")) || formats.contains(QLatin1String("text/uri-list"));
}

}  // namespace

std::unique_ptr<QMimeData> TAdvancedMemo::PasteCopyOf(const QMimeData* source, const QStringList& formats) const {
  if (formats.isEmpty()) return nullptr;
  // What the toolkit's plain-text paste takes: the text, or a Markdown form
  // where the data names that first. A field that judges its pastes takes
  // the text alone.
  auto copy = std::make_unique<QMimeData>();
  const QString text = source->text();
  const QLatin1String markdown("text/markdown");
  if ((text.isNull() || !JudgesPastes()) && formats.first() == markdown)
    copy->setData(markdown, source->data(markdown));
  if (!text.isNull()) copy->setText(text);
  return copy;
}

void TAdvancedMemo::PasteCopy(const QMimeData& copy) {
  const QString text = copy.text();
  if (copy.formats().isEmpty()) {
    // Nothing the field takes (an image, HTML alone, or an owner that left
    // before it gave its text): the caret is shown, as after any paste.
    ensureCursorVisible();
    return;
  }
  const bool judged = JudgesPastes() && !text.isNull();
  if (judged && PasteFits && !PasteFits(text, textCursor())) return;
  // Pasted lines are laid out once.
  if (!text.isNull()) PrepareForText(text);
  if (!judged) {
    QPlainTextEdit::insertFromMimeData(&copy);
    return;
  }
  try {
    QPlainTextEdit::insertFromMimeData(&copy);
  } catch (const std::bad_alloc&) {
    if (OnPasteFailed) OnPasteFailed();
  }
}

void TAdvancedMemo::insertFromMimeData(const QMimeData* source) {
  // Another program's clipboard or selection answers each question anew, and
  // its owner may leave between two of them (a copy meant to be pasted once
  // ends as soon as it has handed its text over): from then on the data has
  // no formats at all, not even those it named before, as a clipboard that
  // nobody owns has none. The toolkit's own paste reads the first of the
  // formats and fails on none. A paste reads what it takes once, and hands
  // the toolkit only that copy.
  if (!source) return;
  if (const std::unique_ptr<QMimeData> copy = PasteCopyOf(source, source->formats())) PasteCopy(*copy);
}

bool TAdvancedMemo::canInsertFromMimeData(const QMimeData* source) const {
  if (!FMenuPaste || !source) return QPlainTextEdit::canInsertFromMimeData(source);
  // The field's menu asks whether to offer Paste, and the toolkit's answer
  // reads the clipboard's text, which an owner that serves its copy once
  // hands over then and leaves: the menu reads the clipboard once, offers
  // Paste by what it read, as the toolkit does, and its Paste pastes that.
  const QStringList formats = source->formats();
  *FMenuPaste = PasteCopyOf(source, formats);
  // A field of plain text offers it for a text that is not empty.
  return *FMenuPaste && FormatsHoldText(formats) && !(*FMenuPaste)->text().isEmpty();
}

void TAdvancedMemo::contextMenuEvent(QContextMenuEvent* e) {
  auto pasted = std::make_shared<std::unique_ptr<QMimeData>>();
  QMenu* menu;
  {
    const QScopedValueRollback<std::unique_ptr<QMimeData>*> asking(FMenuPaste, pasted.get());
    menu = createStandardContextMenu(e->pos());
  }
  // The menu's own copy and cut would pass by the copy hook, its delete by
  // the judgement of what it takes out, its undo and redo by the undo hook.
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-undo") || action->objectName() == QLatin1String("edit-redo")) {
      const bool undo = action->objectName() == QLatin1String("edit-undo");
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, [this, undo] { UndoOrRedo(undo); });
    } else if (action->objectName() == QLatin1String("edit-copy")) {
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, &TAdvancedMemo::CopyToClipboard);
    } else if (action->objectName() == QLatin1String("edit-cut")) {
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, &TAdvancedMemo::CutToClipboard);
    } else if (action->objectName() == QLatin1String("edit-paste")) {
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, [this, pasted] {
        if (*pasted) PasteCopy(**pasted);
      });
    } else if (action->objectName() == QLatin1String("edit-delete")) {
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, &TAdvancedMemo::DeleteSelection);
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}
