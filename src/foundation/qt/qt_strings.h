// The one crossing between the core's UTF-8 strings and Qt's QString.
#pragma once

#include <QString>
#include <QStringDecoder>
#include <string>
#include <string_view>

// A U+FEFF that begins the text is a character of it: Qt's own conversion
// takes it for a byte-order mark and drops it.
inline QString ToQString(std::string_view s) {
  if (s.substr(0, 3) != "\xEF\xBB\xBF") return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
  return decoder.decode(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
}

// A caption shown as written on a button, a box or a panel: every "&" doubled,
// so that none of them becomes a mnemonic.
inline QString ToQStringAsWritten(std::string_view s) { return ToQString(s).replace(u'&', QStringLiteral("&&")); }

inline std::string FromQString(const QString& s) {
  QByteArray bytes = s.toUtf8();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
