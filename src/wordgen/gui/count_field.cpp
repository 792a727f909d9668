#include "wordgen/gui/count_field.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <utility>

#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "wordgen/gui/field_text.h"
#include "wordgen/gui/text_memory.h"

namespace {

// The field's document as the marks ask for its lines.
class TDocumentLines : public TCountFieldMarks::TField {
 public:
  explicit TDocumentLines(const QTextDocument& document) : FDocument(document) {}
  size_t LineCount() const override { return static_cast<size_t>(FDocument.blockCount()); }
  size_t LineOf(size_t position) const override {
    const QTextBlock block = FDocument.findBlock(static_cast<int>(position));
    return static_cast<size_t>(block.isValid() ? block.blockNumber() : FDocument.blockCount() - 1);
  }
  size_t LineStart(size_t line) const override {
    return static_cast<size_t>(FDocument.findBlockByNumber(static_cast<int>(line)).position());
  }
  size_t LineUnits(size_t line) const override {
    return static_cast<size_t>(std::max(FDocument.findBlockByNumber(static_cast<int>(line)).length() - 1, 0));
  }
  char16_t UnitAt(size_t position) const override {
    return FDocument.characterAt(static_cast<int>(position)).unicode();
  }

 private:
  const QTextDocument& FDocument;
};

}  // namespace

TCountField::TCountField(TAdvancedMemo* field) : QObject(field), FField(field) {
  QTextDocument* document = field->document();
  FMarks.ShowText(static_cast<size_t>(document->blockCount()));
  FMarks.ForgetHistory(document->availableUndoSteps());
  connect(document, &QTextDocument::contentsChange, this, &TCountField::Changed);
  // A new undo step is announced before the change that makes it.
  connect(document, &QTextDocument::undoCommandAdded, this, [this] { FStepAnnounced = true; });
  // The field tells of its caret after it told of the change that moved it.
  connect(field, &QPlainTextEdit::cursorPositionChanged, this, &TCountField::RememberSelection);
  connect(field, &QPlainTextEdit::selectionChanged, this, &TCountField::RememberSelection);
  RememberSelection();
  field->SelectionText = [this](const QTextCursor& selection) {
    return ToQString(StoredText(selection.selectionStart(), selection.selectionEnd()));
  };
  field->OnUndoOrRedo = [this](bool undo) { UndoOrRedo(undo); };
  // A drag within the field: the text leaves its place and arrives at the
  // drop as two changes of one undo step, each as the document reports it,
  // so that the rows between them keep their marks.
  field->OnMoveWithin = [this](bool before) { FExactChange = before; };
  // An input method's text may replace units around the caret as well as
  // the selection: the field says what it does before it does it.
  field->OnInputMethodEdit = [this](const TInputMethodEdit* edit) { ExpectInputMethodEdit(edit); };
  field->installEventFilter(this);
}

TCountField::~TCountField() {
  FField->OnUndoOrRedo = nullptr;
  FField->OnMoveWithin = nullptr;
  FField->OnInputMethodEdit = nullptr;
  FField->SelectionText = nullptr;
}

void TCountField::RememberSelection() {
  const QTextCursor caret = FField->textCursor();
  FSelectionStart = caret.selectionStart();
  FSelectionEnd = caret.selectionEnd();
}

void TCountField::ExpectInputMethodEdit(const TInputMethodEdit* edit) {
  FToldEdit.reset();
  if (!edit) return;
  TToldEdit told;
  told.Count = edit->StepCount;
  for (int i = 0; i < edit->StepCount; ++i) {
    const TInputMethodEdit::TStep& step = edit->Steps[i];
    told.Steps[i] = {static_cast<size_t>(step.Position), static_cast<size_t>(step.Removed),
                     static_cast<size_t>(step.Added)};
  }
  if (told.Count == 2) {
    // The first step takes the selection out, before or after the units
    // the second replaces.
    const TInputMethodEdit::TStep &first = edit->Steps[0], &second = edit->Steps[1];
    const int from = second.Position < first.Position ? second.Position : second.Position - first.Added + first.Removed;
    QTextCursor replaced(FField->document());
    replaced.setPosition(from);
    replaced.setPosition(from + second.Removed, QTextCursor::KeepAnchor);
    const QString text = replaced.selectedText();
    told.SecondReplaced.assign(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
  }
  FToldEdit = std::move(told);
}

void TCountField::Changed(int position, int removed, int added) {
  if (FKnownChange) return;
  const QTextDocument* document = FField->document();
  const int64_t place = document->availableUndoSteps();
  const bool announced = FStepAnnounced;
  FStepAnnounced = false;
  // The edit the field told of comes as the first change it reports, with
  // as many units more or fewer and within it.
  std::optional<TToldEdit> told = std::exchange(FToldEdit, std::nullopt);
  if (told) {
    int64_t net = 0;
    for (int i = 0; i < told->Count; ++i)
      net += static_cast<int64_t>(told->Steps[i].Added) - static_cast<int64_t>(told->Steps[i].Removed);
    const TCountFieldMarks::TChange& last = told->Steps[std::max(told->Count - 1, 0)];
    if (net != int64_t{added} - removed ||
        (told->Count > 0 && (std::min(told->Steps[0].Position, last.Position) < static_cast<size_t>(position) ||
                             last.Position + last.Added > static_cast<size_t>(position + added))))
      told.reset();
  }
  // An undo or redo that came past UndoOrRedo (the document's own, called
  // by hand): fewer steps with one to redo is an undo, more without a new
  // one announced a redo.
  if (!told && !FExactChange && !announced) {
    if (place < FMarks.Place() && document->isRedoAvailable()) {
      FMarks.UndoTo(place);
      return;
    }
    if (place > FMarks.Place()) {
      FMarks.RedoTo(place);
      return;
    }
  }
  if (place != FMarks.Place()) FMarks.BeginStep();
  const TDocumentLines lines(*document);
  bool edited = false;
  if (told) {
    // Each step is told the field it left: the first, the field before the
    // second put its units in.
    if (told->Count == 2) {
      const TCountFieldMarks::TChange &first = told->Steps[0], &second = told->Steps[1];
      FMarks.Edit(first.Position, first.Removed, first.Added,
                  TSplicedField(lines, second.Position, second.Added, std::move(told->SecondReplaced)));
    }
    if (told->Count > 0) {
      const TCountFieldMarks::TChange& step = told->Steps[told->Count - 1];
      FMarks.Edit(step.Position, step.Removed, step.Added, lines);
    }
    for (int i = 0; i < told->Count; ++i) edited = edited || told->Steps[i].Removed != 0 || told->Steps[i].Added != 0;
  } else {
    const TCountFieldMarks::TChange edit = Narrowed(position, removed, added);
    FMarks.Edit(edit.Position, edit.Removed, edit.Added, lines);
    edited = edit.Removed != 0 || edit.Added != 0;
  }
  // A text put in without undo (setPlainText, clear) forgets the history;
  // its change counts like any other.
  if (!document->isUndoAvailable() && !document->isRedoAvailable())
    FMarks.ForgetHistory(place);
  else if (edited)
    FMarks.EndStepAt(place);
}

TCountFieldMarks::TChange TCountField::Narrowed(int position, int removed, int added) const {
  const TCountFieldMarks::TChange reported{static_cast<size_t>(position), static_cast<size_t>(removed),
                                           static_cast<size_t>(added)};
  if (FExactChange) return reported;
  // The user's edit: the selection before it (or the caret) gave way to
  // what the caret now stands after, or, where the field selected what came
  // (a drop), to that. The document may report more around it (the line an
  // input method wrote into, the first line when a text is put at the very
  // start). A selection that still stands where it stood saw no edit: the
  // change is elsewhere, or of its format alone (as Enter first makes).
  const QTextCursor caret = FField->textCursor();
  const bool selectionStands =
      caret.hasSelection() && caret.selectionStart() == FSelectionStart && caret.selectionEnd() == FSelectionEnd;
  const int to = caret.hasSelection() ? caret.selectionEnd() : caret.position();
  const int from = caret.hasSelection() ? caret.selectionStart() : std::min(FSelectionStart, to);
  if (selectionStands) return FMarks.Narrowed(reported, 1, 0, TDocumentLines(*FField->document()));
  return FMarks.Narrowed(reported, static_cast<size_t>(from), static_cast<size_t>(to),
                         TDocumentLines(*FField->document()));
}

void TCountField::SetDirection(Qt::LayoutDirection direction) {
  QTextDocument* table = FField->document();
  QTextOption option = table->defaultTextOption();
  option.setTextDirection(direction);
  // A plain text field aligns its lines as told, not by their direction: a
  // right-to-left table stands at the right edge, where its rows begin. Each
  // row stays one line, so that its cells stay in their columns, and the
  // field scrolls sideways in either direction.
  const bool rightToLeft = direction == Qt::RightToLeft;
  option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  table->setDefaultTextOption(option);
  FField->setLineWrapMode(QPlainTextEdit::NoWrap);
  FRightToLeft = rightToLeft;
  FitEdges();
}

void TCountField::FitEdges() {
  // Room beside the document, not in it: a document's margin is part of its
  // text's format, and changing it would be an edit of the whole table.
  const int room = FRightToLeft ? qCeil(QFontMetricsF(FField->font()).horizontalAdvance(QChar(0x25CC))) : 0;
  FField->SetLeadingRoom(room);
}

bool TCountField::HasRoomFor(const TShownCountTable& table) {
  const TMemoryNeed need = MemoryToShowCountTable(table.Layout ? table.Layout->RowCount() : 0, table.Shown.size()) +
                           TMemoryNeed{kFieldMemoryReserve, kFieldMemoryReserve};
  return Fits(need, MemoryRoom());
}

void TCountField::ShowTable(TShownCountTable table) {
  FKnownChange = true;
  try {
    SetFieldTextInPieces(*FField, table.Shown);
  } catch (...) {
    FKnownChange = false;
    FMarks.ShowText(static_cast<size_t>(FField->document()->blockCount()));
    throw;
  }
  FKnownChange = false;
  FMarks.ShowTable(std::move(table.Layout));
  FMarks.ForgetHistory(FField->document()->availableUndoSteps());
  FStepAnnounced = false;
}

std::string TCountField::StoredText() const { return StoredText(0, FField->document()->characterCount() - 1); }

std::string TCountField::StoredText(int begin, int end) const {
  const QTextDocument* document = FField->document();
  begin = std::clamp(begin, 0, std::max(document->characterCount() - 1, 0));
  end = std::clamp(end, begin, std::max(document->characterCount() - 1, 0));
  std::string out;
  TFieldMarks marks, inPart;
  QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  QTextBlock block = document->findBlock(begin);
  size_t line = block.isValid() ? static_cast<size_t>(block.blockNumber()) : 0;
  for (; block.isValid() && block.position() <= end; block = block.next(), ++line) {
    const int start = block.position(), units = block.length() - 1;
    const int from = std::max(begin - start, 0), to = std::min(end - start, units);
    if (from <= to) {
      FMarks.LineMarks(line, marks);
      inPart.clear();
      for (const TFieldMark& m : marks)
        if (static_cast<int>(m.Offset) >= from && static_cast<int>(m.Offset) < to)
          inPart.push_back({m.Offset - static_cast<uint32_t>(from), m.StandsFor});
      const QByteArray part = encoder.encode(QStringView(block.text()).mid(from, to - from));
      AppendWithoutMarks(std::string_view(part.constData(), static_cast<size_t>(part.size())), inPart, out);
    }
    // The line break after the block, where the range takes it.
    if (end > start + units) out += '\n';
  }
  return out;
}

bool TCountField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FField && event->type() == QEvent::FontChange) FitEdges();
  return QObject::eventFilter(watched, event);
}

void TCountField::UndoOrRedo(bool undo) {
  QTextDocument* document = FField->document();
  if (FField->isReadOnly() || !(undo ? document->isUndoAvailable() : document->isRedoAvailable())) return;
  FKnownChange = true;
  undo ? FField->undo() : FField->redo();
  FKnownChange = false;
  const int64_t place = document->availableUndoSteps();
  undo ? FMarks.UndoTo(place) : FMarks.RedoTo(place);
  FStepAnnounced = false;
}
