#include "ui/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtGlobal>
#include <array>
#include <unordered_map>

#include "model/Cp1251.h"

namespace orv::ui {
namespace {

// Byte 0x98 has no character in code page 1251; the core treats it the same way.
constexpr unsigned char kUnassigned = 0x98;

// Both directions of the code page, built once from Qt's "windows-1251"
// converters. Lookups per character keep a refused character exactly one '?'.
struct Tables {
  std::array<char16_t, 256> toUnicode{};
  std::unordered_map<char16_t, char> toByte;

  Tables() {
    QStringDecoder decoder("windows-1251");
    QStringEncoder encoder("windows-1251");
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    QString decoded;
    if (decoder.isValid() && encoder.isValid()) decoded = decoder.decode(all);
    const bool useQt = decoded.size() == 256 && !decoder.hasError();
    if (!useQt) qWarning("windows-1251 converter unavailable; using the built-in table");
    for (int i = 0; i < 256; ++i) {
      const char16_t u =
          useQt ? decoded.at(i).unicode() : static_cast<char16_t>(orv::Cp1251ToUnicode(static_cast<unsigned char>(i)));
      toUnicode[i] = (i == kUnassigned) ? u'\uFFFD' : u;
    }
    for (int i = 0; i < 256; ++i) {
      if (i == kUnassigned) continue;
      const char16_t u = toUnicode[i];
      if (useQt) {
        // The encoder must give the byte back; a mismatch would mean the two
        // directions disagree, and such a character is better refused.
        QStringEncoder check("windows-1251");
        const QByteArray back = check.encode(QString(QChar(u)));
        if (check.hasError() || back.size() != 1 || static_cast<unsigned char>(back[0]) != i) continue;
      }
      toByte.emplace(u, static_cast<char>(i));
    }
  }
};

const Tables& Codec() {
  static const Tables tables;
  return tables;
}

}  // namespace

QString FromCp1251(const std::string& bytes) {
  const auto& t = Codec();
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) out.append(QChar(t.toUnicode[static_cast<unsigned char>(c)]));
  return out;
}

std::string ToCp1251(const QString& text, bool* ok) {
  const auto& t = Codec();
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  bool all = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;  // a character outside the basic plane: one '?'
      out += '?';
      all = false;
      continue;
    }
    const auto it = t.toByte.find(c.unicode());
    if (it == t.toByte.end()) {
      out += '?';
      all = false;
    } else {
      out += it->second;
    }
  }
  if (ok) *ok = all;
  return out;
}

bool IsCp1251(QChar c) { return Codec().toByte.count(c.unicode()) != 0; }

bool IsCp1251(const QString& text) {
  for (QChar c : text)
    if (!IsCp1251(c)) return false;
  return true;
}

}  // namespace orv::ui

namespace orv::ui {

QString CrToLineBreaks(const QString& text) {
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

}  // namespace orv::ui
