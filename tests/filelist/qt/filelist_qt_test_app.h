// The one QApplication of the file list window tests, driving modal windows
// and saving screenshots.
#pragma once

#include <QApplication>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

#include "qt_test_support.h"

QApplication& FileListQtTestApp();

// Saves the widget as SYLLABRIX_SCREENSHOT_DIR/filelist_<name>.png.
void SaveScreenshot(QWidget* widget, const std::string& name);

// Where the caption of a column and the text of one of its cells stand as
// the view paints them: -1 in the column's left half, 1 in its right half,
// 0 where nothing is drawn. Dark pixels count, whatever the font.
std::pair<int, int> CaptionAndCellSides(QTreeView* view, int column, int row);
