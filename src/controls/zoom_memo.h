// A multi-line memo whose font the user zooms with Ctrl and the mouse wheel,
// and which reports caret moves, scrolling and copy requests.
#pragma once

#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QInputMethodEvent;
class QKeyEvent;
class QTextLayout;
class TMemoDocumentLayout;

// The caret's line and column (both from 0, in characters) for a caret
// standing caretChars characters into a UTF-8 text. CR and LF are counted
// apart and the larger count wins, so CR LF, LF and CR texts give alike lines.
struct TCaretLineColumn {
  int32_t Line = 0;
  int32_t Column = 0;
  bool operator==(const TCaretLineColumn&) const = default;
};
TCaretLineColumn MemoCaretLineAndColumn(std::string_view text, int32_t caretChars);

// Sums wheel angle deltas until a whole notch (120) is reached, so touchpads
// that send small deltas zoom as a wheel does. Returns +1, -1 or 0 steps.
class TWheelStepAccumulator {
 public:
  int32_t Add(int32_t angleDelta);
  void Reset() { FSum = 0; }

 private:
  int32_t FSum = 0;
};

// Whether the text holds more than limit UTF-16 units in a row without a
// breakable white space (a no-break space does not break; line ends do),
// where lines that wrap at word boundaries find no place to break.
bool HoldsUnbrokenRun(QStringView text, qsizetype limit);

// Whether a key press, given to a text field with a selection, takes the
// selection out: typed text (a line end and a tab too), Backspace, Delete
// and every deletion the toolkit maps a key to (of a word, to the end of
// the line, of the whole line).
bool ReplacesSelection(const QKeyEvent* e);
// What such a key takes out of the text at the cursor, where it takes its
// selection out (a null cursor otherwise): the selection, and for the line
// deletions the caret's line too, with the line ends on both sides of it
// (Ctrl+K on X11 takes out from the selection's anchor to the end of the
// caret's line).
QTextCursor TakenOutByKey(const QTextCursor& cursor, const QKeyEvent* e);

// What an input method's event does to the text at the cursor, as the
// toolkit's field carries it out: text brought or newly composed takes the
// selection out; then the range the event's replacement names, counted from
// the caret (where the selection began, once it is out), gives way to the
// committed text. A bound of that range beyond the text leaves the caret
// where it stood, as the field's cursor does.
struct TInputMethodEdit {
  // The edits in the order the field makes them, each at its place in the
  // text as the edit before left it: units [Position, Position + Removed)
  // give way to Added units. None, one, or two where the selection and the
  // replaced range lie apart.
  struct TStep {
    int Position = 0;
    int Removed = 0;
    int Added = 0;
  };
  TStep Steps[2];
  int StepCount = 0;
  // Everything it takes out lies in [TakenFrom, TakenTo) of the text before
  // the event (empty where nothing goes).
  int TakenFrom = 0;
  int TakenTo = 0;
};
TInputMethodEdit InputMethodEditOf(const QTextCursor& cursor, const QInputMethodEvent* e);

// Autorepeated key presses that come faster than a field handles them (a
// caret move in a line of megabytes takes a fraction of a second) would
// queue up for minutes, and a close request behind them: a press handled
// more than kLateMs later than it was sent, counted from the first press of
// its key, is passed over, so that the key repeats as fast as the field follows.
class TKeyRepeatCatchUp {
 public:
  static constexpr int64_t kLateMs = 200;
  // Whether the press sent at timestamp (the window system's clock) and
  // handled at now (a clock of ours), both in milliseconds, is to be handled.
  bool Take(bool autoRepeat, uint64_t timestamp, int64_t now);

 private:
  // The first press of the key that repeats.
  bool FPressed = false;
  uint64_t FFirstTimestamp = 0;
  int64_t FFirstNow = 0;
};

// The memory a memo takes at its peak while it is given a UTF-8 text and
// shows it: the text as UTF-16 twice, the document's blocks and the layout of
// their lines, which a memo that does not wrap makes for every line. Measured
// on texts of 50 MB in lines of 25 bytes to 400 KB: 13 to 15 bytes for each
// byte, some 600 for each line.
inline constexpr uint64_t kMemoBytesPerTextByte = 16;
inline constexpr uint64_t kMemoBytesPerLine = 640;
uint64_t MemoryToShowInMemo(std::string_view text);

using TAdvancedMemoCaretChangeNotification = std::function<void(QObject* Sender, int32_t ALine, int32_t APos)>;
using TAdvancedMemoFirstVisibleLineChangeNotification = std::function<void(QObject* Sender, int32_t AFirstVisibleLine)>;
using TAdvancedMemoCopyToClipboardProc =
    std::function<void(QObject* Sender, std::string& AClipboardText, bool& ACanCopy)>;
using TAdvancedMemoZoomNotification = std::function<void(QObject* Sender, int32_t ANewFontSize)>;

class TAdvancedMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TAdvancedMemo(QWidget* parent = nullptr);

  TAdvancedMemoCaretChangeNotification OnCaretChange;
  TAdvancedMemoFirstVisibleLineChangeNotification OnFirstVisibleLineChange;
  TAdvancedMemoCopyToClipboardProc OnCopyToClipboard;
  TAdvancedMemoZoomNotification OnZoom;
  bool DoFirstVisibleLineChangeNotificationOnMouseDown = true;
  bool DoFirstVisibleLineChangeNotificationOnKeyUp = true;
  bool AllowFontSizeChangeWithMouseWheel = true;
  // When set, the plain text that copies, cuts, drags and the selection
  // clipboard take of the selection, as the clipboard's only form: a field
  // gives the text it holds (see SelectionAsHeld), one whose display adds
  // marks to its text gives the text without them. Otherwise they take Qt's
  // own forms of the selection.
  std::function<QString(const QTextCursor& selection)> SelectionText;
  // The selection's text as the field holds it, every character as it is
  // and only its block ends as line ends (Qt's own plain text turns no-break
  // spaces into blanks and line separators into line ends).
  static QString SelectionAsHeld(const QTextCursor& selection);

  int32_t GetFirstVisibleLine() const;
  void DoFirstVisibleLineChange();
  void DoCaretChange();

  // The memo's text and caret in UTF-8 and characters.
  std::string Text() const;
  void SetText(const std::string& text);
  // SetText when showing the text leaves MemoryHeadroom() to spare; false,
  // with the memo as it was, when it would not. Qt is not made to survive an
  // allocation that fails inside it, so a large text is measured first.
  bool SetTextWithinMemory(const std::string& text);
  // Text into text when making it leaves MemoryHeadroom() to spare; false,
  // with text as it was, when it would not.
  bool TextWithinMemory(std::string& text) const;
  int32_t SelStart() const;
  void SetSelStart(int32_t chars);

  // Copy and cut as the keyboard and the context menu run them, through the
  // copy hook.
  void CopyToClipboard();
  void CutToClipboard();
  // The context menu's Delete: the selection taken out, judged as a cut.
  void DeleteSelection();
  // Called when a copy, cut or drag of the selection is refused for want of
  // memory: the clipboard and the text are as they were, and a drag carries
  // nothing (it is told once it is over). (The selection clipboard then
  // takes an empty text.)
  std::function<void()> OnCopyRefused;
  // When set, whether the clipboard has room for the selection's text that
  // SelectionText made: a window that copies texts of its own judges the
  // field's copies as it judges those. Otherwise the memo judges the room
  // before the text is made, by the selection's length.
  std::function<bool(const QString& text)> ClipboardTakes;

  // When set, asked before a paste, a drop, a cut, the menu's Delete, an
  // input method's text or a key typed over the selection or deleting it
  // changes the text: text is what goes in (empty for a deletion), replaced
  // what goes (a paste's, a cut's or a key's selection in this field, with
  // the caret's line for a line deletion; an input method's with the text
  // around the caret it replaces, the least range that holds both; a drag's
  // that moves it here, from this field or another; without a selection
  // where nothing goes). False refuses the change (the hook says why), and
  // the fields stay as they were, their text, history and marks.
  // Qt does not survive running out of memory inside a field's document, and
  // taking out a selection of many lines adds a step to the history for each,
  // so a window measures first.
  std::function<bool(const QString& text, const QTextCursor& replaced)> PasteFits;
  // Called when the toolkit ran out of memory while it put a pasted or
  // dropped text in all the same.
  std::function<void()> OnPasteFailed;
  // Called around the edit of a drop that moves text within the field
  // (true before, false after): it takes the text out and puts it in at the
  // drop, as one step of the history.
  std::function<void(bool before)> OnMoveWithin;
  // Called around an input method's event that the field takes: with what
  // it is about to do to the text before, with null once it is done.
  std::function<void(const TInputMethodEdit* edit)> OnInputMethodEdit;

  // Takes a text dropped at a point of the viewport as a drop event of the
  // window system brings it (source: the widget the drag started in, if it
  // started in this program): judged, it goes in at the drop; a move within
  // the field takes the selection out first. False when it does not go in.
  bool TakeDrop(const QString& text, QPoint at, Qt::DropAction action, const QObject* source);

  // Undo and redo, the one way the keys, the context menu and the program
  // take: a field that keeps something beside its text through its history
  // (the count table's marks, a syllable list's letter-case rules) runs them
  // in this hook, which then replaces the memo's own.
  std::function<void(bool undo)> OnUndoOrRedo;
  void UndoOrRedo(bool undo);

  // Room beside the text at the edge where its lines begin (the right edge
  // in a right-to-left window), outside the document, so that it is no
  // change of the text.
  void SetLeadingRoom(int pixels);

  // Qt lays out a line whole. Wrapping at word boundaries, each screen line
  // of a run without a place to break is first sought to the run's end, so a
  // run of megabytes takes hours; unwrapped, every caret move measures the
  // whole line, and a line wider than Qt's coordinates reach is cut off.
  // While the field holds such lines, it wraps them at any character, at its
  // width, beside a scroll bar that is there from the start (one that came
  // only once they are laid out would narrow the field and have them laid
  // out again); its text stays as it is.
  static constexpr qsizetype kLongRunChars = 10000;    // in a field that wraps its lines
  static constexpr qsizetype kLongLineChars = 100000;  // in a field that does not
  // Takes the wrap for the long lines of a text about to be put in, so that
  // the field lays them out once (it hears of an edit's lines only once they
  // are in, and then lays them out anew).
  void PrepareForText(QStringView text);
  // Whether the field wraps differently from its settings for such lines.
  bool WrapsLongLines() const { return FLineWrapSet != FLineWrapWanted || FWordWrapSet != FWordWrapWanted; }
  // Qt gives a line's shaping up once it has laid the line out or drawn it,
  // and takes the whole line apart anew for every later question about it:
  // each blink of the caret, each caret move, click and repaint of a line of
  // megabytes cost a large part of a second. In the field that has the
  // window's focus, the line that holds the caret, when it is this long,
  // keeps its layout whole (some 33 bytes a character, as much as laying it
  // out takes anyway), so that only an edit lays it out anew. The line the
  // caret leaves gives it up, and so does the field the focus leaves for
  // another of the window (a window that only stops being active, for a
  // question's box or a menu, keeps it for its return).
  static constexpr qsizetype kKeepLayoutChars = 10000;
  // Each new width lays such lines out anew, a second or more for a line of
  // megabytes: while the width keeps changing (a window or a splitter being
  // dragged), the field lays them out once it has kept a width this long.
  static constexpr int kResizeSettleMs = 100;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;

 private:
  // False when the handler vetoed the copy; text is what the handler put on
  // the clipboard itself (empty when the memo copies as usual).
  bool AskCopyHook(std::string& text);
  // Whether a copy of the selection leaves MemoryHeadroom() to spare: Qt
  // does not survive running out of memory inside it.
  bool SelectionFitsInMemory() const;
  // The copy of the selection as the clipboard is to take it; null, when it
  // does not fit in memory.
  std::unique_ptr<QMimeData> CopyOfSelection() const;
  // The copy of a selection into data (none without a selection); false,
  // with the refusal told, when it does not fit.
  bool CopyWithinMemory(std::unique_ptr<QMimeData>& data) const;

  // Whether the field judges its pastes (a window's hooks are set).
  bool JudgesPastes() const { return PasteFits || OnPasteFailed; }
  // What a paste of the data takes, read from it once (formats: what it
  // named): the text alone where the field judges its pastes, else what the
  // toolkit's plain-text paste reads (a Markdown form named first, and the
  // text); a copy without a format where it gives nothing the field takes;
  // null where it names no format.
  std::unique_ptr<QMimeData> PasteCopyOf(const QMimeData* source, const QStringList& formats) const;
  // Puts such a copy in, as a paste.
  void PasteCopy(const QMimeData& copy);

  // Looks at the lines an edit touched, before the field lays them out.
  void WatchLongLines(int position, int added);
  // Looks at every line, once the edits of the moment are done.
  void RecheckLongLines();
  void FitWrapToLongLines(bool longLine, bool longRun);
  void SettleResize();
  void KeepCaretLineLayout();
  void DropKeptLayout();

  TMemoDocumentLayout* FDocumentLayout;
  int32_t FLastFirstVisibleLine = -1;
  TWheelStepAccumulator FWheel;
  bool FLongLine = false;
  bool FLongRun = false;
  // The wrap modes the field is set to, and those it had when it last set them
  // itself (a mode set from outside since then is the one wanted).
  LineWrapMode FLineWrapWanted = WidgetWidth;
  QTextOption::WrapMode FWordWrapWanted = QTextOption::WrapAtWordBoundaryOrAnywhere;
  LineWrapMode FLineWrapSet = WidgetWidth;
  QTextOption::WrapMode FWordWrapSet = QTextOption::WrapAtWordBoundaryOrAnywhere;
  Qt::ScrollBarPolicy FScrollBarWanted = Qt::ScrollBarAsNeeded;
  Qt::ScrollBarPolicy FScrollBarSet = Qt::ScrollBarAsNeeded;
  QTimer FLongLineRecheck;
  QTimer FResizeSettle;
  bool FResizePending = false;
  // The width of the field's lines while a new width waits to settle.
  int FLaidOutWidth = -1;
  // While the field changes its wrap for long lines.
  bool FFittingWrap = false;
  // The line whose layout is kept; the layout is null once the line is gone
  // (its mark, which the document deletes with it, says so).
  struct TKeptLayout {
    QTextLayout* Layout = nullptr;
    QTextBlock Block;
  };
  std::shared_ptr<TKeptLayout> FKept = std::make_shared<TKeptLayout>();
  TKeyRepeatCatchUp FKeyRepeat;
  // Set while the mouse may start a drag, and when the drag's text was refused.
  bool FMouseMoving = false;
  mutable bool FDragRefused = false;
  QElapsedTimer FKeyClock;
  // While the field's menu is made: where the copy its Paste pastes goes.
  std::unique_ptr<QMimeData>* FMenuPaste = nullptr;
};
