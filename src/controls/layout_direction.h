// Mirroring a container's children when the language reads the other way.
#pragma once

#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Mirrors the children of container (all levels) when the language's reading
// direction differs from the way the container stands now: absolutely placed
// children move to x := parent width - x - width, laid-out ones follow Qt's
// layout direction. The container remembers that it is mirrored, so a second
// call with the same direction does nothing. True when it mirrored. A
// container without children is left alone and never marked.
bool SprFlipChildren(QWidget* container, uint32_t language);

// The same for a layout direction instead of a language: code-built windows
// that open after the language was chosen take the application's direction.
bool FlipChildrenToDirection(QWidget* container, Qt::LayoutDirection direction);

// Whether the container stands mirrored now.
bool IsFlipped(const QWidget* container);

// A cell text as a mirrored list shows it: isolated so that it keeps the
// direction of its own characters (sizes, dates and paths read left to right,
// Arabic names right to left). Unchanged in a left-to-right list.
QString CellTextInDirection(const QString& text, Qt::LayoutDirection listDirection);

// The most of a cell's text that a list shows: more than any column is wide,
// and little enough that laying out a row costs nothing however long the value
// (a damaged file can be one line of megabytes). The value itself stays whole.
inline constexpr size_t kCellDisplayMaxBytes = 4096;

// The cell text a list shows for the value: its first kCellDisplayMaxBytes
// bytes at most, cut before a whole character, in the list's direction.
QString CellDisplayText(std::string_view value, Qt::LayoutDirection listDirection);
