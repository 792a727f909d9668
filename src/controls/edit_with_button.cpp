/*
 * Provides line edits with a "..." button beside them: one for a plain text value, one for a font
 * name that opens the font chooser, one for a colour typed as hex, plus a separate date-time line
 * edit. TEditWithButtonBase builds the edit and the button; each subclass connects textChanged and
 * clicked to its own handlers, which then call optional callbacks. The setters return early when
 * the value is unchanged.
 */
#include "controls/edit_with_button.h"

#include <QColorDialog>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "controls/date_time_format.h"
#include "controls/font_chooser.h"
#include "controls/font_list_box.h"
#include "controls/line_field.h"
#include "foundation/number_format.h"
#include "foundation/numeral_systems.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_transform.h"

// Precise to the second; milliseconds are always 0.
TDateTime NowAsDateTime() {
  QDateTime now = QDateTime::currentDateTime();
  TDateTime date = 0, time = 0;
  TryEncodeDate(now.date().year(), now.date().month(), now.date().day(), date);
  TryEncodeTime(now.time().hour(), now.time().minute(), now.time().second(), 0, time);
  return ComposeDateTime(date, time);
}

// --- TEditWithButtonBase -----------------------------------------------------

TEditWithButtonBase::TEditWithButtonBase(QWidget* parent) : QWidget(parent) {
  // The edit is the focus proxy and the button takes no focus, so focus always lands in the edit.
  setFocusPolicy(Qt::NoFocus);
  FEdit = new QLineEdit(this);
  LiftLineFieldLimit(FEdit);
  FButton = new QToolButton(this);
  FButton->setText(QStringLiteral("..."));
  FButton->setFocusPolicy(Qt::NoFocus);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  row->addWidget(FEdit, 1);
  row->addWidget(FButton);
  setFocusProxy(FEdit);
  // The button is given the edit's height so the two line up in the row.
  FButton->setFixedHeight(FEdit->sizeHint().height());
  resize(100, FEdit->sizeHint().height());
}

QSize TEditWithButtonBase::sizeHint() const { return QSize(100, FEdit->sizeHint().height()); }

// Returns the width the whole control needs to show the current text without scrolling. That is
// the text width plus the text margins plus 4, grown by the style's frame, then the layout spacing
// and the button's width.
int32_t TEditWithButtonBase::WidthToShowText() const {
  QStyleOptionFrame option;
  option.initFrom(FEdit);
  option.lineWidth = FEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, FEdit);
  const QMargins margins = FEdit->textMargins();
  // The cursor's width and a little room keep the last character clear of the frame.
  const int textWidth = FEdit->fontMetrics().horizontalAdvance(FEdit->text()) + margins.left() + margins.right() + 4;
  const QSize edit =
      FEdit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(textWidth, FEdit->height()), FEdit);
  return edit.width() + layout()->spacing() + FButton->sizeHint().width();
}

// --- TEditWithButton ---------------------------------------------------------

TEditWithButton::TEditWithButton(QWidget* parent) : TEditWithButtonBase(parent) {
  connect(FEdit, &QLineEdit::textChanged, this, [this] {
    FValue = LineFieldValue(FEdit);
    // When LineFieldHoldsValue reports false, the tooltip shows the text as typed.
    if (!LineFieldHoldsValue(FEdit)) FEdit->setToolTip(FEdit->text());
    if (OnChange) OnChange(this);
  });
  connect(FButton, &QToolButton::clicked, this, [this] {
    if (OnButtonClick) OnButtonClick(this);
  });
}

void TEditWithButton::SetValue(const std::string& value) {
  // An unchanged value writes nothing and so calls no callback.
  if (value == FValue) return;
  FValue = value;
  SetLineFieldValue(FEdit, value);
  if (!LineFieldHoldsValue(FEdit)) FEdit->setToolTip(ToQString(value));
}

// --- TFontNameEditSpr --------------------------------------------------------

TFontNameEditSpr::TFontNameEditSpr(QWidget* parent) : TEditWithButtonBase(parent) {
  connect(FEdit, &QLineEdit::textChanged, this, [this] {
    FFontName = FromQString(FEdit->text());
    // Each edit updates the name and the tooltip, then calls OnChange.
    FEdit->setToolTip(FEdit->text());
    if (OnChange) OnChange(this);
  });
  connect(FButton, &QToolButton::clicked, this, [this] { FontDialogButtonClick(); });
}

void TFontNameEditSpr::SetFontName(const std::string& value) {
  if (value == FFontName) return;
  FFontName = value;
  // setText emits textChanged when the text differs, so a value set in code also reaches OnChange.
  FEdit->setText(ToQString(value));
  FEdit->setToolTip(ToQString(value));
}

void TFontNameEditSpr::FontDialogButtonClick() {
  TFontSelectDialogSpr chooser(true);
  chooser.InitialFont = FFontName;
  chooser.BiDiMode = layoutDirection();
  // The chooser writes the edit's text back into InitialFont when it closes, so the name is taken
  // only when the user pressed OK.
  if (chooser.Execute()) SetFontName(chooser.InitialFont);
}

// --- TColorEdit --------------------------------------------------------------

TColorDialogFunc TColorEdit::ColorDialog;

TColorEdit::TColorEdit(QWidget* parent) : TEditWithButtonBase(parent) {
  // The filter rejects keys that are not hex, and the constructor writes the starting FColor into
  // the text and the palette.
  FEdit->installEventFilter(this);
  connect(FEdit, &QLineEdit::textChanged, this, [this] { ColorEditChange(); });
  connect(FButton, &QToolButton::clicked, this, [this] { ColorDialogButtonClick(); });
  SetTColor(FColor);
}

void TColorEdit::SetTColor(TGraphicsColor colour) {
  // Only the low 24 bits are kept, for example 0x12345678 becomes 0x345678.
  FColor = colour & 0xFFFFFF;
  // FReact is off while the text is written, so ColorEditChange does not parse it back into
  // SetTColor.
  FReact = false;
  FEdit->setText(ToQString("#" + TColorToHex(FColor)));
  FReact = true;
  QPalette palette = FEdit->palette();
  palette.setColor(QPalette::Base, ToQColor(FColor));
  // The edit's background is the colour itself, and its text is black or white, whichever
  // contrasts more.
  palette.setColor(QPalette::Text, ToQColor(GetContrastColorBlackOrWhite(FColor)));
  FEdit->setPalette(palette);
}

void TColorEdit::SetHexColor(const std::string& text) {
  std::string trimmed = Trim(text);
  // Text that is not a hex colour is ignored, so a half-typed value leaves the current colour in
  // place.
  if (!IsHexColor(trimmed)) return;
  SetTColor(HexToTColorIfStringIsHexColor(trimmed, FColor));
}

void TColorEdit::ColorEditChange() {
  std::string text = FromQString(FEdit->text());
  if (FReact) SetHexColor(text);
  // OnChange fires only when the text holds a valid hex colour. That includes text written by
  // SetTColor, because FReact only stops the parsing.
  if (OnChange && IsHexColor(FromQString(FEdit->text()))) OnChange(this);
}

bool TColorEdit::eventFilter(QObject* watched, QEvent* e) {
  if (watched == FEdit && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    QString text = key->text();
    if (!text.isEmpty() && !(key->modifiers() & Qt::ControlModifier)) {
      char16_t c = text.at(0).unicode();
      // Printable characters for which HexDigitValue is negative are swallowed, "#" among them.
      // Backspace, characters below 32 and Ctrl shortcuts pass through, so Ctrl+V can still paste
      // any text.
      if (HexDigitValue(c) < 0 && c != 8 && c >= 32) return true;
    }
  }
  return TEditWithButtonBase::eventFilter(watched, e);
}

void TColorEdit::ColorDialogButtonClick() {
  TGraphicsColor colour = FColor;
  bool ok = false;
  // A ColorDialog hook, when set, replaces the Qt colour dialog. An invalid QColor means the user
  // cancelled.
  if (ColorDialog) {
    ok = ColorDialog(this, colour);
  } else {
    QColor chosen = QColorDialog::getColor(ToQColor(FColor), this);
    ok = chosen.isValid();
    if (ok) colour = RGBToColor(chosen.red(), chosen.green(), chosen.blue());
  }
  if (ok) SetTColor(colour);
}

// --- TDateTimeEdit -----------------------------------------------------------

TDateTimeEdit::TDateTimeEdit(QWidget* parent)
    : TDateTimeEdit(FromQString(QLocale::system().dateFormat(QLocale::ShortFormat)),
                    FromQString(QLocale::system().timeFormat(QLocale::LongFormat)), parent) {}

TDateTimeEdit::TDateTimeEdit(const std::string& shortDateFormat, const std::string& longTimeFormat, QWidget* parent)
    : QLineEdit(parent) {
  // The format and input mask are set before the first setText, so the first text already fits the
  // mask.
  SetDateTimeFormat(shortDateFormat, longTimeFormat);
  FDateTime = NowAsDateTime();
  // FReportedDateTime holds the last value sent through OnDateTimeChange, and EditingDone reports
  // only values that differ from it.
  FReportedDateTime = FDateTime;
  setText(ToQString(FormatDateTimeWith(FFormat, FDateTime)));
  connect(this, &QLineEdit::textChanged, this, [this] {
    ValueHasChangedInternal();
    if (OnChange) OnChange(this);
  });
  connect(this, &QLineEdit::editingFinished, this, [this] { EditingDone(); });
}

void TDateTimeEdit::SetDateTimeFormat(const std::string& shortDateFormat, const std::string& longTimeFormat) {
  FFormat = BuildDateTimeEditFormat(shortDateFormat, longTimeFormat);
  FMask = DateTimeEditMask(FFormat);
  setInputMask(ToQString(DateTimeEditQtInputMask(FFormat)));
  setToolTip(ToQString(FFormat));
}

void TDateTimeEdit::SetDateTime(TDateTime value) {
  if (value == FDateTime && !std::isnan(value) && !std::isnan(FDateTime)) return;
  FDateTime = value;
  // A value set in code also becomes the reported one, so it is never passed to OnDateTimeChange.
  FReportedDateTime = value;
  setText(ToQString(FormatDateTimeWith(FFormat, value)));
}

std::string TDateTimeEdit::GetDateTimeAsYYYYMMDDHHIISS() const {
  return DateTimeToYYYYMMDDHHMMSSStringWithoutSeparator(FDateTime);
}

void TDateTimeEdit::SetDateTimeFromYYYYMMDDHHIISS(const std::string& text) {
  SetDateTime(YYYYMMDDHHMMSSStringWithoutSeparatorToDateTime(text, FDateTime));
}

bool TDateTimeEdit::ValueHasChangedInternal() {
  TDateTime before = FDateTime;
  // Text that does not parse with the format keeps the previous value. The tooltip shows the
  // format followed by the numeric value.
  FDateTime = StrToDateTimeFormatDef(FromQString(text()), FFormat, FDateTime);
  setToolTip(ToQString(FFormat + " " + FormatFloatGeneral(FDateTime, GlobalNumberFormat())));
  return FDateTime != before;
}

void TDateTimeEdit::EditingDone() {
  ValueHasChangedInternal();
  // OnChange fires on every keystroke. OnDateTimeChange fires only when editing ends with a new
  // value. OnEditingDone fires every time editing ends.
  if (FDateTime != FReportedDateTime) {
    FReportedDateTime = FDateTime;
    if (OnDateTimeChange) OnDateTimeChange(this, FDateTime);
  }
  if (OnEditingDone) OnEditingDone(this);
}
