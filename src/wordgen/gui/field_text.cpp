#include "wordgen/gui/field_text.h"

#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "wordgen/gui/text_memory.h"

namespace {

// Pieces of a text put into a field at a time.
constexpr size_t kFieldPieceBytes = size_t{1} << 20;

// The length of the first bytes of text that end on a whole character, at
// most about limit.
size_t PieceEnd(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text.size();
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end == 0 ? limit : end;
}

// Fields live on the GUI thread alone.
uint64_t gBlocksRead = 0;

}  // namespace

size_t FieldTextUTF8Size(const QTextDocument& document) {
  size_t bytes = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    ++gBlocksRead;
    bytes += UTF8Bound(block.text()) + (block == document.begin() ? 0 : 1);
  }
  return bytes;
}

TFieldTextSizeBounds FieldTextUTF8SizeBounds(const QTextDocument& document) {
  // The document counts an end after every block, the last one's too.
  const auto blocks = static_cast<uint64_t>(document.blockCount());
  const uint64_t units = static_cast<uint64_t>(document.characterCount()) - blocks;
  return {units + blocks - 1, 3 * units + blocks - 1};
}

uint64_t FieldTextBlocksRead() { return gBlocksRead; }

std::string FieldTextUTF8(const QTextDocument& document) {
  // The room first, so that the text is never copied to grow.
  std::string text(FieldTextUTF8Size(document), '\0');
  char* out = text.data();
  QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    ++gBlocksRead;
    if (block != document.begin()) *out++ = '\n';
    out = encoder.appendToBuffer(out, block.text());
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

void ForEachFieldTextPiece(const QTextDocument& document, const std::function<void(std::string_view piece)>& take) {
  // A buffer of its own, not a string: growing a string would first clear
  // what the encoder then writes over.
  size_t capacity = kFieldPieceBytes, used = 0;
  std::unique_ptr<char[]> buffer(new char[capacity]);
  QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    ++gBlocksRead;
    const QString line = block.text();
    // A UTF-16 unit takes three bytes at most, and the line feed before it one.
    const size_t most = static_cast<size_t>(line.size()) * 3 + 1;
    if (used > 0 && used + most > capacity) {
      take(std::string_view(buffer.get(), used));
      used = 0;
    }
    if (most > capacity) {
      capacity = most;
      buffer.reset(new char[capacity]);
    }
    if (block != document.begin()) buffer[used++] = '\n';
    used = static_cast<size_t>(encoder.appendToBuffer(buffer.get() + used, line) - buffer.get());
  }
  if (used > 0) take(std::string_view(buffer.get(), used));
}

bool SetFieldTextInPieces(QPlainTextEdit& field, std::string_view text, const TFieldPieceGuard& mayGoOn) {
  QTextDocument* document = field.document();
  const bool undo = document->isUndoRedoEnabled();
  // Turning undo off forgets the steps before, as setPlainText does.
  document->setUndoRedoEnabled(false);
  bool stopped = false;
  {
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setCharFormat(QTextCharFormat());
    // A field of ours takes the wrap for long lines before it lays them out.
    auto* memo = qobject_cast<TAdvancedMemo*>(&field);
    while (!text.empty()) {
      if (mayGoOn && !mayGoOn(text.size(), static_cast<size_t>(document->blockCount()))) {
        // Taken out again before the edit ends, so that the field never lays out a part of the text.
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        stopped = true;
        break;
      }
      const size_t end = PieceEnd(text, kFieldPieceBytes);
      const QString piece = ToQString(text.substr(0, end));
      if (memo) memo->PrepareForText(piece);
      cursor.insertText(piece);
      text.remove_prefix(end);
    }
    cursor.endEditBlock();
  }
  document->setUndoRedoEnabled(undo);
  document->setModified(false);
  field.setTextCursor(QTextCursor(document));
  return !stopped;
}

size_t UTF8Bound(QStringView text) {
  size_t bytes = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < 0x80) {
      bytes += 1;
    } else if (c < 0x800) {
      bytes += 2;
    } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      bytes += 4;
      ++i;
    } else {
      bytes += 3;
    }
  }
  return bytes;
}

TSelectionShape SelectionShape(const QTextCursor& selection) {
  TSelectionShape shape;
  if (selection.isNull() || !selection.hasSelection()) return shape;
  const QTextDocument* document = selection.document();
  const int start = selection.selectionStart(), end = selection.selectionEnd();
  shape.Units = static_cast<uint64_t>(end - start);
  shape.LineBreaks =
      static_cast<uint64_t>(document->findBlock(end).blockNumber() - document->findBlock(start).blockNumber());
  shape.FieldLines = static_cast<uint64_t>(document->blockCount());
  return shape;
}
