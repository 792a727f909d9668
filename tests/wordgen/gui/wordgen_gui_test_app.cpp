/*
 * Provides the single QApplication shared by the main-window tests and a fixture that moves the
 * per-user configuration folder into a temporary folder for each test, then restores it. Helpers
 * feed text into a memo by paste or by a synthetic drag-and-drop, save screenshots, and measure or
 * fill the address space for tests under memory limits.
 */
#include "wordgen_gui_test_app.h"

#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "controls/application_language.h"
#include "controls/zoom_memo.h"
#include "foundation/config_files.h"
#include "qt_test_support.h"
#include "text/program_texts.h"
#include "text/text_store.h"

QApplication& WordGenTestApp() {
  // The static lambda runs only on the first call, so the text resources are set up once per
  // process.
  static QApplication* app = [] {
    QApplication* created = &EnsureTestApplication("wordgen_gui_tests");
    InitSprResLocal();
    SetSprResGlobal(0);
    return created;
  }();
  return *app;
}

void PasteWithKeys(TAdvancedMemo* field, const QString& text) {
  QApplication::clipboard()->setText(text);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void DropFromElsewhere(TAdvancedMemo* field, const QString& text, QPoint at) {
  QMimeData data;
  data.setText(text);
  // Enter, move and drop are sent in this order to the viewport, which receives the drag events of
  // a scroll area.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field->viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field->viewport(), &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field->viewport(), &drop);
}

void SaveScreenshot(QWidget* widget, const std::string& name) { SaveWidgetScreenshot(widget, "wordgen_", name); }

// The window with one of its menus open: offscreen, a popup is a window of its
// own, so it is drawn onto the window's picture where it stands.
void SaveScreenshotWithMenu(QWidget* window, QMenu* menu, const std::string& name) {
  QPixmap picture = window->grab();
  QPainter painter(&picture);
  // The popup's position is global; mapping it gives its offset inside the window's picture.
  const QPoint at = window->mapFromGlobal(menu->pos());
  painter.drawPixmap(at, menu->grab());
  painter.end();
  // The composed picture goes into a label on a holder widget because SaveScreenshot takes a
  // widget.
  QWidget holder;
  holder.resize(picture.size());
  QLabel* label = new QLabel(&holder);
  label->setPixmap(picture);
  label->resize(picture.size());
  SaveScreenshot(&holder, name);
}

void TWordGenFixture::SetUp() {
  WordGenTestApp();
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // The flag tells an unset variable from an empty one, so TearDown can unset it again rather than
  // leave it empty.
  FHadConfigHome = old != nullptr;
  FOldConfigHome = old ? old : "";
  setenv("XDG_CONFIG_HOME", ConfigHome.str().c_str(), 1);
}

TProgOptions TWordGenFixture::Options() {
  TProgOptions options;
  options.Dialogs = &Dialogs;
  // The lambda captures this, so the fixture must outlive every window built from these options.
  options.PrepareFrame = [this](TPwkProgObj& frame) {
    frame.SettingsObj().SetApplicationFolder(AppDir.str() + "/");
    frame.SplashScreenAutoShow = false;
  };
  return options;
}

void TWordGenFixture::Show(Tprog& w) {
  w.resize(515, 610);
  w.show();
  w.activateWindow();
  QApplication::processEvents();
}

void TWordGenFixture::SwitchLanguage(Tprog& window, int32_t language) {
  window.SP().SettingsObj().SetLanguage(language);
  window.SP().SettingsObj().OnLanguageChange(language);
  ASSERT_EQ(window.SP().Language(), language);
}

std::string TWordGenFixture::ConfigDir() const { return GetConfigPwqConfigDir("Syllabrix"); }

void TWordGenFixture::TearDown() {
  if (FHadConfigHome)
    setenv("XDG_CONFIG_HOME", FOldConfigHome.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  // Resets the same global that WordGenTestApp set, so a language switch in one test does not
  // carry into the next.
  SetSprResGlobal(0);
  SetApplicationLanguage(0);
}

// fontconfig keeps a few blocks of its cache to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

size_t AddressSpaceInUse() {
  size_t pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    // The first field of statm is the total size in pages; a failed read counts as 0.
    if (std::fscanf(f, "%zu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

void TakeFreeHeap() {
  // Starts at 1 MiB. A block that fits in space already held is kept and the same size is tried
  // again; one that grows the address space is freed and the size halves, ending after 4096.
  for (size_t size = size_t{1} << 20; size >= 4096;) {
    const size_t before = AddressSpaceInUse();
    void* block = std::malloc(size);
    if (block == nullptr) break;
    if (AddressSpaceInUse() > before) {
      // New address space: the free blocks of this size are taken.
      std::free(block);
      size /= 2;
    }
  }
}

std::string DifferentWords(size_t count) {
  std::string text;
  text.reserve(count * 7);
  for (size_t n = 1; n <= count; ++n) {
    // Writes n*7919 in base 26, lowest digit first. For n=1, 7919 = 11*676 + 18*26 + 15 gives
    // "psl".
    for (size_t v = n * 7919; v != 0; v /= 26) text.push_back(static_cast<char>('a' + v % 26));
    // A newline after every thousandth word keeps the lines bounded.
    text.push_back(n % 1000 == 0 ? '\n' : ' ');
  }
  return text;
}
