#include "controls/line_field.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>
#include <limits>

#include "foundation/number_format.h"
#include "foundation/qt/qt_strings.h"
#include "text/caption_grammar.h"
#include "text/text_store.h"

namespace {

constexpr StrResGlobal kReadOnlySlot = 347;
constexpr StrResGlobal kNumberOfCharactersSlot = 409;

// The value a field holds in place of its text, as a child of the field.
class THeldValue : public QObject {
 public:
  THeldValue(QLineEdit* edit, std::string value, QString shown)
      : QObject(edit), Value(std::move(value)), Shown(std::move(shown)), FEdit(edit) {
    FWasReadOnly = edit->isReadOnly();
    FOldToolTip = edit->toolTip();
  }
  // Gives the field back what it was before it held a value.
  void Release() {
    if (FReleased) return;
    FReleased = true;
    FEdit->setReadOnly(FWasReadOnly);
    FEdit->setToolTip(FOldToolTip);
    delete Note;
    Note = nullptr;
    deleteLater();
  }
  bool Released() const { return FReleased; }

  std::string Value;
  QString Shown;
  QAction* Note = nullptr;

 private:
  QLineEdit* FEdit;
  bool FWasReadOnly = false;
  bool FReleased = false;
  QString FOldToolTip;
};

THeldValue* HeldValueOf(const QLineEdit* edit) {
  for (QObject* child : edit->children())
    if (auto* held = dynamic_cast<THeldValue*>(child); held && !held->Released()) return held;
  return nullptr;
}

// The characters of UTF-8 text: its bytes that begin one.
size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The first count characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count) {
  size_t end = 0, seen = 0;
  while (end < text.size()) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
    ++end;
  }
  return text.substr(0, end);
}

}  // namespace

void LiftLineFieldLimit(QLineEdit* edit) {
  if (edit != nullptr) edit->setMaxLength(std::numeric_limits<int>::max());
}

std::string LineFieldHeldNote(size_t characters) {
  // In the language of the store's texts, its colon and brackets, and the
  // count grouped as the interface writes numbers.
  const uint32_t language = SprStoreLanguage();
  const std::string count = IntToStrGrouped(
      static_cast<int64_t>(std::min<size_t>(characters, std::numeric_limits<int64_t>::max())), GlobalNumberFormat());
  return SprBracketCaption(SprText(kReadOnlySlot), SprColonCaption(SprText(kNumberOfCharactersSlot), count, language),
                           language);
}

void SetLineFieldValue(QLineEdit* edit, const std::string& value) {
  if (edit == nullptr) return;
  LiftLineFieldLimit(edit);
  if (THeldValue* old = HeldValueOf(edit)) old->Release();
  const size_t characters = CharacterCount(value);
  if (characters <= kLineFieldEditableChars) {
    edit->setText(ToQString(value));
    return;
  }
  const QString shown = ToQString(FirstCharacters(value, kLineFieldShownChars)) + QChar(0x2026);
  auto* held = new THeldValue(edit, value, shown);
  const QString note = ToQString(LineFieldHeldNote(characters));
  edit->setText(shown);
  edit->setCursorPosition(0);
  edit->setReadOnly(true);
  edit->setToolTip(note);
  held->Note = edit->addAction(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation),
                               QLineEdit::TrailingPosition);
  held->Note->setToolTip(note);
  // A text set anew, by code or by the user, ends the hold.
  QObject::connect(edit, &QLineEdit::textChanged, held, [held](const QString& text) {
    if (!held->Released() && text != held->Shown) held->Release();
  });
}

std::string LineFieldValue(const QLineEdit* edit) {
  if (edit == nullptr) return {};
  if (const THeldValue* held = HeldValueOf(edit)) return held->Value;
  return FromQString(edit->text());
}

bool LineFieldHoldsValue(const QLineEdit* edit) { return edit != nullptr && HeldValueOf(edit) != nullptr; }
