#include "controls_test_app.h"

#include <QLabel>

QApplication& ControlsTestApp() { return EnsureTestApplication("controls_tests"); }

void SaveScreenshot(QWidget* widget, const std::string& name) { SaveWidgetScreenshot(widget, "controls_", name); }

QLabel* MessageLabel(QWidget* box, const QString& shown) {
  for (QLabel* label : box->findChildren<QLabel*>())
    if (label->text() == shown) return label;
  return nullptr;
}

qsizetype ShownIndex(const QString& shown, qsizetype writtenIndex) {
  const auto displayMark = [](QChar c) { return c == QChar(0x2060) || c == QChar(0x2066) || c == QChar(0x2069); };
  qsizetype n = 0;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (!displayMark(shown.at(i)) && n++ == writtenIndex) return i;
  return shown.size();
}

int DocumentPlace(const QString& text, qsizetype index) {
  int place = 0;
  for (qsizetype i = 0; i < index; ++i)
    if (!(text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')) ++place;
  return place;
}

// fontconfig keeps a few blocks of its cache to the end of the process. Weak,
// so that another test file of this binary may bring the same list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
