#pragma once
// The code page 1251 boundary between the configuration (cp1251 bytes in
// std::string) and the widgets (QString).

#include <QString>
#include <string>

namespace orv::ui {

QString FromCp1251(const std::string& bytes);
// A text of the program's own, written in its source as UTF-8.
inline QString FromUtf8(const char* utf8) { return QString::fromUtf8(utf8); }
// Characters without a cp1251 byte become '?' and clear *ok.
std::string ToCp1251(const QString& text, bool* ok = nullptr);
bool IsCp1251(QChar c);
bool IsCp1251(const QString& text);

}  // namespace orv::ui

namespace orv::ui {

// Program texts separate lines with CR (0Dh); widgets break lines at LF.
QString CrToLineBreaks(const QString& text);

}  // namespace orv::ui
