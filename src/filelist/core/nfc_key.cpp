#include "filelist/core/nfc_key.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "foundation/utf8.h"

namespace {

// ICU sets its normaliser up once, behind an atomic flag of its own; ICU is
// not built for ThreadSanitizer, which then sees a reader thread use the
// object that another thread made without the two ever meeting, and reports
// a race. A static of our own is set up under a guard the checker sees, and
// PrepareNFCKey sets it up before any reader thread starts.
const icu::Normalizer2* NFCNormalizer() {
  static const icu::Normalizer2* const nfc = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? instance : nullptr;
  }();
  return nfc;
}

}  // namespace

void PrepareNFCKey() { NFCNormalizer(); }

std::string NFCKey(std::string_view text) {
  if (!HasNonASCII(text)) return std::string(text);
  const std::string valid = UTF8IsValid(text) ? std::string(text) : UTF8Repair(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = NFCNormalizer();
  if (nfc == nullptr) return valid;
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(valid);
  if (nfc->isNormalized(source, status) && U_SUCCESS(status)) return valid;
  status = U_ZERO_ERROR;
  const icu::UnicodeString composed = nfc->normalize(source, status);
  if (U_FAILURE(status)) return valid;
  std::string out;
  composed.toUTF8String(out);
  return out;
}
