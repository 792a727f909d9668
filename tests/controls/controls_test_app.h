// The one QApplication of the control tests, and helpers for driving modal
// windows, finding a message box's text and saving screenshots.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "qt_test_support.h"

class QLabel;

QApplication& ControlsTestApp();

// Saves the widget as SYLLABRIX_SCREENSHOT_DIR/controls_<name>.png.
void SaveScreenshot(QWidget* widget, const std::string& name);

// The label of an open message box that shows the text.
QLabel* MessageLabel(QWidget* box, const QString& shown);

// The place in a message box's shown text of the written text's character at
// index: the shown text is the written one with the display's marks (word
// joiners and isolates) put in, and the written text holds none of its own.
qsizetype ShownIndex(const QString& shown, qsizetype writtenIndex);

// The place of a character of a label's text in the label's document, which
// holds "\r\n" as one paragraph end.
int DocumentPlace(const QString& text, qsizetype index);
