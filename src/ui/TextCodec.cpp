#include "ui/TextCodec.h"

#include "model/Cp1251.h"

namespace orv::ui {

// The code page's own table (model/Cp1251) in both directions: the same
// characters as Qt's "windows-1251" converter (a test holds them equal),
// without building converters at start-up. Byte 0x98 has no character and
// U+FFFD no byte, so a refused character stays exactly one '?'.

QString FromCp1251(const std::string& bytes) {
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* to = out.data();
  for (char c : bytes) *to++ = QChar(static_cast<char16_t>(orv::Cp1251ToUnicode(static_cast<unsigned char>(c))));
  return out;
}

std::string ToCp1251(const QString& text, bool* ok) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  bool all = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;  // one '?' for the pair
    const int byte = c.isSurrogate() ? -1 : orv::UnicodeToCp1251(c.unicode());
    if (byte < 0) {
      out += '?';
      all = false;
    } else {
      out += static_cast<char>(byte);
    }
  }
  if (ok) *ok = all;
  return out;
}

bool IsCp1251(QChar c) { return !c.isSurrogate() && orv::UnicodeToCp1251(c.unicode()) >= 0; }

bool IsCp1251(const QString& text) {
  for (QChar c : text)
    if (!IsCp1251(c)) return false;
  return true;
}

QString CrToLineBreaks(const QString& text) {
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

}  // namespace orv::ui
