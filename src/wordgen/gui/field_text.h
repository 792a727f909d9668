// A plain text field's text in UTF-8 and back, without holding a large text
// twice: QPlainTextEdit's own way through one QString of the whole text
// keeps that QString beside the field's document (two bytes a character) and
// its UTF-8 copy beside both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <QStringView>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;
struct TSelectionShape;

// The field's characters as it holds them, its lines joined by LF, converted
// a line at a time. (toPlainText would also give no-break spaces as blanks
// and line separators as line feeds.)
std::string FieldTextUTF8(const QTextDocument& document);
// Its length in bytes.
size_t FieldTextUTF8Size(const QTextDocument& document);
// The least and the most that length can be, known without reading the
// text: each UTF-16 unit of it takes one to three bytes (two of a surrogate
// pair four), each block end one.
struct TFieldTextSizeBounds {
  uint64_t Least = 0;
  uint64_t Most = 0;
};
TFieldTextSizeBounds FieldTextUTF8SizeBounds(const QTextDocument& document);
// The blocks that the readers of a field's whole text here (its size, its
// text, its pieces) have read since the program started: a step that must
// not read the whole field can be seen to read none.
uint64_t FieldTextBlocksRead();
// The bytes a text takes in UTF-8, counted without making it (a lone
// surrogate as the replacement character, which takes the most).
size_t UTF8Bound(QStringView text);
// The same text handed to take a piece at a time (pieces of about a MB, a
// line at least), never held whole.
void ForEachFieldTextPiece(const QTextDocument& document, const std::function<void(std::string_view piece)>& take);

// Asked before each piece goes in, with the bytes still to come and the
// field's blocks so far; false stops the text from going in.
using TFieldPieceGuard = std::function<bool(size_t restBytes, size_t blocks)>;

// Replaces the field's text as setPlainText does (no undo step, the caret at
// the start, not modified, one change), from valid UTF-8 with LF line
// breaks, converted a piece at a time. false, with the field empty, when the
// guard stopped it.
bool SetFieldTextInPieces(QPlainTextEdit& field, std::string_view text, const TFieldPieceGuard& mayGoOn = {});

// The shape of the text a cursor has selected (none without a selection).
TSelectionShape SelectionShape(const QTextCursor& selection);
