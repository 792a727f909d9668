#include "controls/dialogs.h"

#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <memory>
#include <vector>

#include "controls/dialog_layout.h"
#include "controls/layout_direction.h"
#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/qt/text_measurer.h"
#include "foundation/web_addresses.h"

// Resources of a static library are registered by hand.
static void InitControlsResources() { Q_INIT_RESOURCE(controls); }

QIcon ControlsGlyph(const char* name) {
  static bool loaded = (InitControlsResources(), true);
  (void)loaded;
  return QIcon(QStringLiteral(":/controls/") + QLatin1String(name));
}

namespace {

TDialogHandler* gDialogHandler = nullptr;

// Escape and the window's close ask the cancel button, when there is one.
class TCodeBuiltDialog : public QDialog {
 public:
  TCodeBuiltDialog()
      : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {}
  int32_t EscapeResult = kModalResultCancel;

 protected:
  void reject() override { done(EscapeResult); }
};

QRect ToQRect(const TDialogRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

QPushButton* AddButton(QDialog* dialog, const std::string& caption, const char* glyph, const char* name,
                       const TDialogRect& place, int32_t result) {
  auto* button = new QPushButton(ToQString(caption), dialog);
  button->setObjectName(QLatin1String(name));
  button->setIcon(ControlsGlyph(glyph));
  button->setGeometry(ToQRect(place));
  QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
  return button;
}

QLabel* AddMessage(QDialog* dialog, const TDialogLayout& layout) {
  auto* label = new QLabel(MessageShownText(layout.MessageText, dialog->font(), layout.Message.Width), dialog);
  label->setObjectName(QLatin1String(kDialogMessageName));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(ToQRect(layout.Message));
  return label;
}

void SetClientSize(QDialog* dialog, const TDialogLayout& layout, bool fixed) {
  if (fixed) {
    dialog->setFixedSize(layout.ClientWidth, layout.ClientHeight);
  } else {
    dialog->resize(layout.ClientWidth, layout.ClientHeight);
  }
}

void CentreOn(QDialog* dialog, QWidget* over) {
  QRect area;
  if (over != nullptr && over != dialog) {
    area = over->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

// The layouts place the parts from the left; a right-to-left window (it takes
// the application's direction) shows them mirrored.
void MirrorForDirection(QDialog* dialog) { FlipChildrenToDirection(dialog, dialog->layoutDirection()); }

QWidget* MainWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && qobject_cast<QDialog*>(top) == nullptr) return top;
  }
  return nullptr;
}

void ShowNotificationWindow(const std::string& caption, const std::string& message, const std::string& button) {
  auto dialog = std::make_unique<TCodeBuiltDialog>();
  dialog->setWindowTitle(ToQString(caption));
  TDialogLayout layout = LayoutNotificationDialog(message, button, TQtTextMeasurer(dialog->font()));
  SetClientSize(dialog.get(), layout, true);
  CentreOn(dialog.get(), nullptr);
  AddMessage(dialog.get(), layout);
  QPushButton* ok =
      AddButton(dialog.get(), button, "icon_ok_small", kDialogOkButtonName, layout.ConfirmButton, kModalResultOK);
  ok->setDefault(true);
  ok->setFocus();
  MirrorForDirection(dialog.get());
  dialog->exec();
}

int32_t ShowConfirmationWindow(const std::string& caption, const std::string& question, const std::string& yes,
                               const std::string& no, const std::string& cancel) {
  bool hasCancel = !IsNulMarker(cancel);
  auto dialog = std::make_unique<TCodeBuiltDialog>();
  dialog->setWindowTitle(ToQString(caption));
  TDialogLayout layout = LayoutConfirmationDialog(question, yes, no, cancel, TQtTextMeasurer(dialog->font()));
  SetClientSize(dialog.get(), layout, true);
  CentreOn(dialog.get(), MainWindow());
  AddMessage(dialog.get(), layout);
  QPushButton* yesButton =
      AddButton(dialog.get(), yes, "icon_ok_small", kDialogYesButtonName, layout.ConfirmButton, kModalResultYes);
  AddButton(dialog.get(), no, "icon_cancel_small", kDialogNoButtonName, layout.NoButton, kModalResultNo);
  dialog->EscapeResult = kModalResultNo;
  if (hasCancel) {
    AddButton(dialog.get(), cancel, "icon_cancel_small", kDialogCancelButtonName, layout.CancelButton,
              kModalResultCancel);
    dialog->EscapeResult = kModalResultCancel;
  }
  yesButton->setDefault(true);
  yesButton->setFocus();
  MirrorForDirection(dialog.get());
  return dialog->exec();
}

int32_t ShowQuestionBox(const std::string& caption, const std::string& question, const std::string& yes,
                        const std::string& no, const std::string& cancel) {
  QMessageBox box(QMessageBox::Question, ToQString(caption), QString(), QMessageBox::NoButton, MainWindow());
  SetMessageBoxText(box, question);
  QPushButton* yesButton = box.addButton(ToQString(yes), QMessageBox::YesRole);
  yesButton->setObjectName(QLatin1String(kDialogYesButtonName));
  QPushButton* noButton = box.addButton(ToQString(no), QMessageBox::NoRole);
  noButton->setObjectName(QLatin1String(kDialogNoButtonName));
  QPushButton* cancelButton = nullptr;
  if (!IsNulMarker(cancel)) {
    cancelButton = box.addButton(ToQString(cancel), QMessageBox::RejectRole);
    cancelButton->setObjectName(QLatin1String(kDialogCancelButtonName));
  }
  box.setDefaultButton(yesButton);
  box.setEscapeButton(cancelButton != nullptr ? cancelButton : noButton);
  box.exec();
  // The platform box answers 26, 27 and 22 for its buttons; 20 is taken off.
  QAbstractButton* clicked = box.clickedButton();
  int32_t platformResult = 20 + kModalResultCancel;
  if (clicked == yesButton) platformResult = 26;
  if (clicked == noButton) platformResult = 27;
  if (cancelButton != nullptr && clicked == cancelButton) platformResult = 22;
  if (cancelButton == nullptr && clicked == nullptr) platformResult = 27;
  return platformResult - 20;
}

// The memo follows all four sides of the long-text window, the buttons its
// bottom right corner (bottom left in a right-to-left window). The gaps are
// those of the left-to-right layout.
struct TAnchor {
  QWidget* widget;
  int32_t rightGap;
  int32_t bottomGap;
};

class TResizeFollower : public QObject {
 public:
  TResizeFollower(QDialog* dialog, QWidget* memo, int32_t rightGap, int32_t bottomGap, std::vector<TAnchor> anchors)
      : QObject(dialog),
        FDialog(dialog),
        FMemo(memo),
        FLeftGap(memo->x()),
        FRightGap(rightGap),
        FBottomGap(bottomGap),
        FAnchors(std::move(anchors)) {
    dialog->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == FDialog && e->type() == QEvent::Resize) {
      const int w = FDialog->width(), h = FDialog->height();
      const bool rightToLeft = FDialog->layoutDirection() == Qt::RightToLeft;
      const int memoWidth = w - FRightGap - FLeftGap;
      FMemo->setGeometry(rightToLeft ? FRightGap : FLeftGap, FMemo->y(), memoWidth, h - FBottomGap - FMemo->y());
      for (const TAnchor& a : FAnchors)
        a.widget->move(rightToLeft ? a.rightGap - a.widget->width() : w - a.rightGap, h - a.bottomGap);
    }
    return false;
  }

 private:
  QDialog* FDialog;
  QWidget* FMemo;
  int32_t FLeftGap, FRightGap, FBottomGap;
  std::vector<TAnchor> FAnchors;
};

// Characters a copy may keep or drop without a change that shows: the marks
// the message box adds (joiners, isolates) and the soft hyphen, the
// zero-width space, the direction marks and the byte order mark.
bool IsInvisibleMark(QChar c) {
  switch (c.unicode()) {
    case 0x00AD:
    case 0x200B:
    case 0x200E:
    case 0x200F:
    case 0x2060:
    case 0x2066:
    case 0x2067:
    case 0x2068:
    case 0x2069:
    case 0xFEFF: return true;
    default: return false;
  }
}

bool IsVisibleASCII(QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; }

// A text as a copy of it reads, whatever the copy changed on the way: the
// label's copy turns U+00A0 into a blank and every line or paragraph end into
// "\n", a document holds "\r\n" as one paragraph end, and the invisible marks
// may stay or go. Each folded character remembers the characters of the text
// it stands for, [Begin, End).
struct TFoldedText {
  QString Text;
  std::vector<qsizetype> Begin, End;
};

TFoldedText Fold(const QString& text) {
  TFoldedText folded;
  folded.Text.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text.at(i);
    if (IsInvisibleMark(c)) continue;
    const qsizetype begin = i;
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      c = u'\n';
    } else if (c == QChar::Nbsp || c == QChar(0x202F) || c == QChar(0x2007)) {
      c = u' ';
    }
    folded.Text += c;
    folded.Begin.push_back(begin);
    folded.End.push_back(i + 1);
  }
  return folded;
}

// What is copied from a message box is the text as it was given, not as shown
// with the marks that keep addresses whole and in order: a selection of the
// label (Ctrl+C, the mouse selection) or, where the platform's box copies
// itself whole on Ctrl+C, the whole box with its title and buttons. Only the
// copies the box makes are touched: a change of the clipboard or the
// selection is the box's when it comes while the box or one of its parts (a
// menu of the label, where the toolkit gives it one) handles the user's key
// or mouse, and when the platform, where it can tell, says the data is this
// program's. Another program's copy is neither read nor changed.
class TCopyAsWritten : public QObject {
 public:
  explicit TCopyAsWritten(QMessageBox* box) : QObject(box), FBox(box) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::dataChanged, this, [this] { Restore(QClipboard::Clipboard); });
    connect(clipboard, &QClipboard::selectionChanged, this, [this] { Restore(QClipboard::Selection); });
    Watch(box);
  }
  QString Written;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::ChildAdded:
        // A menu of the label (where the toolkit gives one) is made when it is asked for.
        if (QObject* child = static_cast<QChildEvent*>(e)->child(); child->isWidgetType()) Watch(child);
        break;
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        // A copy the event makes comes while the event is handled; the
        // next turn of the event loop ends what the box may copy.
        if (!FHandlingInput) {
          FHandlingInput = true;
          QMetaObject::invokeMethod(
              this, [this] { FHandlingInput = false; }, Qt::QueuedConnection);
        }
        break;
      default: break;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  void Watch(QObject* object) {
    object->installEventFilter(this);
    for (QObject* child : object->children())
      if (child->isWidgetType()) Watch(child);
  }

  // Whether the clipboard's data of that mode is the box's own copy.
  bool CopiedHere(QClipboard::Mode mode) const {
    if (!FHandlingInput || !FBox->isVisible()) return false;
    // The platforms with other programs say whose the data is; those
    // without (offscreen, minimal) say no one's.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return true;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
  }

  void Restore(QClipboard::Mode mode) {
    if (FRestoring || !CopiedHere(mode)) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString copied = clipboard->text(mode);
    if (copied.isEmpty()) return;
    const QString restored = AsWritten(copied, FBox->text());
    if (restored == copied) return;
    const QScopedValueRollback<bool> restoring(FRestoring, true);
    clipboard->setText(restored, mode);
  }

  QString AsWritten(const QString& copied, const QString& shown) const {
    const TFoldedText copy = Fold(copied), message = Fold(shown);
    if (copy.Text.isEmpty() || message.Text.isEmpty()) return WithoutAddedMarks(copied, shown);
    // The whole message within the copy (the box's own copy adds its title
    // and buttons): the marks at its ends are the message's too.
    const qsizetype whole = copy.Text.indexOf(message.Text);
    if (whole >= 0) {
      qsizetype begin = copy.Begin[whole], end = copy.End[whole + message.Text.size() - 1];
      while (begin > 0 && IsInvisibleMark(copied.at(begin - 1))) --begin;
      while (end < copied.size() && IsInvisibleMark(copied.at(end))) ++end;
      return copied.left(begin) + Written + copied.mid(end);
    }
    qsizetype begin = -1, end = -1;
    if (!SelectedPart(copy.Text, shown, begin, end)) {
      // The first place of the message that reads as the copy does, with as
      // many of the marks before and after it as the copy holds.
      const qsizetype at = message.Text.indexOf(copy.Text);
      if (at < 0) return WithoutAddedMarks(copied, shown);
      begin = message.Begin[at];
      end = message.End[at + copy.Text.size() - 1];
      for (qsizetype n = copy.Begin.front(); n > 0 && begin > 0 && IsInvisibleMark(shown.at(begin - 1)); --n) --begin;
      for (qsizetype n = copied.size() - copy.End.back(); n > 0 && end < shown.size() && IsInvisibleMark(shown.at(end));
           --n)
        ++end;
    }
    // The shown text is the written one with marks put in: walked side by
    // side, a character of both is the user's, one of the shown text alone a mark.
    QString part;
    qsizetype j = 0;
    for (qsizetype i = 0; i < end; ++i) {
      const bool written = j < Written.size() && shown.at(i) == Written.at(j);
      if (written && i >= begin) part += Written.at(j);
      if (written) ++j;
    }
    return part;
  }

  // The part of the shown text [begin, end) that the label has selected, when
  // the copy is that selection. It tells apart places that read the same, a
  // blank and a no-break space among them.
  bool SelectedPart(const QString& copy, const QString& shown, qsizetype& begin, qsizetype& end) const {
    const QLabel* label = nullptr;
    for (const QLabel* child : FBox->findChildren<QLabel*>())
      if (child->text() == shown && child->hasSelectedText()) label = child;
    if (label == nullptr) return false;
    const QString selected = label->selectedText();
    if (Fold(selected).Text != copy) return false;
    // The label's document holds each character at a place of its own but
    // "\r\n", one paragraph end.
    const qsizetype from = label->selectionStart(), to = from + selected.size();
    qsizetype place = 0;
    begin = end = -1;
    for (qsizetype i = 0; i <= shown.size(); ++i) {
      if (place == from && begin < 0) begin = i;
      if (place == to) {
        end = i;
        break;
      }
      if (i < shown.size() && !(shown.at(i) == u'\r' && i + 1 < shown.size() && shown.at(i + 1) == u'\n')) ++place;
    }
    return begin >= 0 && end >= begin;
  }

  // A copy that is not of the message, as far as can be told, still loses the
  // joiners the box put between the characters of an address, and the
  // isolates it put around one when the written text holds none.
  QString WithoutAddedMarks(const QString& copied, const QString& shown) const {
    const bool addedIsolates = (shown.contains(QChar(0x2066)) || shown.contains(QChar(0x2069))) &&
                               !Written.contains(QChar(0x2066)) && !Written.contains(QChar(0x2069));
    QString kept;
    kept.reserve(copied.size());
    for (qsizetype i = 0; i < copied.size(); ++i) {
      const QChar c = copied.at(i);
      if (c == QChar(0x2060) && i > 0 && i + 1 < copied.size() && IsVisibleASCII(copied.at(i - 1)) &&
          IsVisibleASCII(copied.at(i + 1)))
        continue;
      if (addedIsolates && (c == QChar(0x2066) || c == QChar(0x2069))) continue;
      kept += c;
    }
    return kept;
  }

  QMessageBox* FBox;
  // Set while the box handles a key or the mouse, until the event loop's next turn.
  bool FHandlingInput = false;
  // Set while the box puts the written text on the clipboard.
  bool FRestoring = false;
};

// Room that a title bar takes beside its text: the window's icon and its
// buttons, and the margins the window manager keeps.
constexpr int32_t kTitleBarAllowance = 130;

// The title as the title bar shows it: the platform adds the program's name
// after a dash to the title of every window but the one named as the program.
QString TitleAsShown(const QString& title) {
  const QString program = QGuiApplication::applicationDisplayName();
  if (title.isEmpty() || program.isEmpty() || title == program) return title;
  return title + QStringLiteral(" \u2014 ") + program;
}

// The width a title bar needs for the title: measured bold in the window's
// font and in the system's title font, whichever is wider, with a tenth more
// for a window manager whose title font is larger than both.
int32_t TitleTextWidth(const QString& title, const QWidget* dialog) {
  int32_t widest = 0;
  for (QFont font : {dialog->font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    font.setBold(true);
    widest = std::max(widest, static_cast<int32_t>(QFontMetrics(font).horizontalAdvance(TitleAsShown(title))));
  }
  return widest + widest / 10;
}

// A fixed-size window shows its whole title: the layout grows to the title's
// width, the message and the input with it, the buttons keeping their place
// at the right edge.
void WidenForTitle(TDialogLayout& layout, const QString& title, const QWidget* dialog) {
  const int32_t wanted = TitleBarWidth(title, dialog);
  const int32_t grow = wanted - layout.ClientWidth;
  if (grow <= 0) return;
  layout.ClientWidth += grow;
  layout.Message.Width += grow;
  layout.Input.Width += grow;
  for (TDialogRect* button : {&layout.ConfirmButton, &layout.NoButton, &layout.CancelButton})
    if (button->Width > 0) button->Left += grow;
}

std::string ShowInputWindow(const std::string& caption, const std::string& prompt, const std::string& okCaption,
                            const std::string& cancelCaption, const std::string& defaultText, const TStrArray& items,
                            int32_t kind, bool password) {
  auto dialog = std::make_unique<TCodeBuiltDialog>();
  dialog->setWindowTitle(ToQString(caption));
  QWidget* input = nullptr;
  QLineEdit* edit = nullptr;
  QComboBox* combo = nullptr;
  TAdvancedMemo* memo = nullptr;
  if (kind == kInputKindComboBox) {
    combo = new QComboBox(dialog.get());
    for (const std::string& item : items) combo->addItem(ToQString(item));
    if (combo->count() > 0) combo->setCurrentIndex(0);
    input = combo;
  } else if (kind == kInputKindMemo) {
    memo = new TAdvancedMemo(dialog.get());
    memo->SetText(defaultText);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    input = memo;
  } else {
    edit = new QLineEdit(ToQString(defaultText), dialog.get());
    if (password) {
      edit->setEchoMode(QLineEdit::Password);
      // The dialogs mask with "*", whatever the style's own choice.
      edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    input = edit;
  }
  input->setObjectName(QLatin1String(kDialogInputName));
  TDialogLayout layout = LayoutInputDialog(prompt, okCaption, cancelCaption, items, kind, input->sizeHint().height(),
                                           TQtTextMeasurer(dialog->font()));
  WidenForTitle(layout, dialog->windowTitle(), dialog.get());
  AddMessage(dialog.get(), layout);
  input->setGeometry(ToQRect(layout.Input));
  QPushButton* ok =
      AddButton(dialog.get(), okCaption, "icon_ok_small", kDialogOkButtonName, layout.ConfirmButton, kModalResultOK);
  QPushButton* cancel = nullptr;
  if (!cancelCaption.empty()) {
    cancel = AddButton(dialog.get(), cancelCaption, "icon_cancel_small", kDialogCancelButtonName, layout.CancelButton,
                       kModalResultCancel);
  }
  ok->setDefault(true);
  SetClientSize(dialog.get(), layout, kind != kInputKindMemo);
  if (kind == kInputKindMemo) {
    dialog->setMinimumSize(layout.ClientWidth, layout.ConfirmButton.Top);
    std::vector<TAnchor> anchors;
    anchors.push_back(
        {ok, layout.ClientWidth - layout.ConfirmButton.Left, layout.ClientHeight - layout.ConfirmButton.Top});
    if (cancel != nullptr) {
      anchors.push_back(
          {cancel, layout.ClientWidth - layout.CancelButton.Left, layout.ClientHeight - layout.CancelButton.Top});
    }
    new TResizeFollower(dialog.get(), memo, layout.ClientWidth - layout.Input.Right(),
                        layout.ClientHeight - layout.Input.Bottom(), std::move(anchors));
  }
  CentreOn(dialog.get(), MainWindow());
  MirrorForDirection(dialog.get());
  input->setFocus();
  if (dialog->exec() != kModalResultOK) return NulMarker();
  if (combo != nullptr) return FromQString(combo->currentText());
  if (memo != nullptr) return memo->Text();
  return FromQString(edit->text());
}

}  // namespace

QString MessageShownText(const std::string& text, const QFont& font, int lineWidth) {
  const QFontMetrics metrics(font);
  // A left-to-right program shows the text as it stands: the fewer marks, the fewer to copy.
  return ToQString(JoinWebAddresses(
      QGuiApplication::isRightToLeft() ? IsolateWebAddresses(text) : text,
      [&](std::string_view address) { return metrics.horizontalAdvance(ToQString(address)) <= lineWidth; }));
}

QString MessageBoxShownText(const std::string& text) {
  return MessageShownText(text, QApplication::font("QMessageBox"), kMessageBoxLineWidth);
}

void SetMessageBoxText(QMessageBox& box, const std::string& text) {
  box.setTextFormat(Qt::PlainText);
  box.setText(MessageBoxShownText(text));
  TCopyAsWritten* copy = nullptr;
  for (QObject* child : box.children())
    if ((copy = dynamic_cast<TCopyAsWritten*>(child)) != nullptr) break;
  if (copy == nullptr) copy = new TCopyAsWritten(&box);
  copy->Written = ToQString(text);
}

int32_t TitleBarWidth(const QString& title, const QWidget* window) {
  return TitleTextWidth(title, window) + kTitleBarAllowance;
}

void WidenMessageBoxForTitle(QMessageBox& box) {
  // The box sizes itself to its layout's smallest width when it is shown: a
  // spacer across the layout's columns is the width it may not go below.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const QMargins margins = grid->contentsMargins();
  const int32_t width = TitleBarWidth(box.windowTitle(), &box) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

TDialogHandler* SetDialogHandler(TDialogHandler* handler) {
  TDialogHandler* previous = gDialogHandler;
  gDialogHandler = handler;
  return previous;
}

void NotificationDialog(const std::string& caption, const std::string& message, const std::string& buttonCaption) {
  if (gDialogHandler != nullptr) {
    gDialogHandler->Notification(caption, message, buttonCaption);
    return;
  }
  ShowNotificationWindow(caption, message, buttonCaption);
}

void NotificationDialogOrMemo(const std::string& caption, const std::string& text, int32_t limit) {
  if (static_cast<int64_t>(text.size()) < limit) {
    NotificationDialog(caption, "\"" + text + "\"", "OK");
  } else {
    InputMemo(caption, "", "", "", text);
  }
}

void SV(const std::string& text) { NotificationDialogOrMemo("String", text, 400); }

bool ConfirmationDialog(const std::string& caption, const std::string& question, const std::string& yesCaption,
                        const std::string& noCaption, bool ownWindow) {
  int32_t result = ownWindow ? ConfirmationDialogGeneral(caption, question, yesCaption, noCaption, NulMarker())
                             : ConfirmationDialogSystem(caption, question, yesCaption, noCaption, NulMarker());
  return result == kModalResultYes;
}

int32_t ConfirmationDialog(const std::string& caption, const std::string& question, const std::string& yesCaption,
                           const std::string& noCaption, const std::string& cancelCaption, bool ownWindow) {
  return ownWindow ? ConfirmationDialogGeneral(caption, question, yesCaption, noCaption, cancelCaption)
                   : ConfirmationDialogSystem(caption, question, yesCaption, noCaption, cancelCaption);
}

int32_t ConfirmationDialogGeneral(const std::string& caption, const std::string& question,
                                  const std::string& yesCaption, const std::string& noCaption,
                                  const std::string& cancelCaption) {
  if (gDialogHandler != nullptr) {
    return gDialogHandler->Confirmation(caption, question, yesCaption, noCaption, cancelCaption, false);
  }
  return ShowConfirmationWindow(caption, question, yesCaption, noCaption, cancelCaption);
}

int32_t ConfirmationDialogSystem(const std::string& caption, const std::string& question, const std::string& yesCaption,
                                 const std::string& noCaption, const std::string& cancelCaption) {
  if (gDialogHandler != nullptr) {
    return gDialogHandler->Confirmation(caption, question, yesCaption, noCaption, cancelCaption, true);
  }
  return ShowQuestionBox(caption, question, yesCaption, noCaption, cancelCaption);
}

std::string InputEdit(const std::string& caption, const std::string& prompt, const std::string& okCaption,
                      const std::string& cancelCaption, const std::string& defaultText, bool password) {
  return InputGeneral(caption, prompt, okCaption, cancelCaption, defaultText, {}, kInputKindEdit, password);
}

std::string InputComboBox(const std::string& caption, const std::string& prompt, const std::string& okCaption,
                          const std::string& cancelCaption, const std::string& defaultText, const TStrArray& items) {
  return InputGeneral(caption, prompt, okCaption, cancelCaption, defaultText, items, kInputKindComboBox, false);
}

std::string InputMemo(const std::string& caption, const std::string& prompt, const std::string& okCaption,
                      const std::string& cancelCaption, const std::string& defaultText) {
  return InputGeneral(caption, prompt, okCaption, cancelCaption, defaultText, {}, kInputKindMemo, false);
}

std::string InputGeneral(const std::string& caption, const std::string& prompt, const std::string& okCaption,
                         const std::string& cancelCaption, const std::string& defaultText, const TStrArray& items,
                         int32_t kind, bool password) {
  if (gDialogHandler != nullptr) {
    return gDialogHandler->Input(caption, prompt, okCaption, cancelCaption, defaultText, items, kind, password);
  }
  return ShowInputWindow(caption, prompt, okCaption, cancelCaption, defaultText, items, kind, password);
}
