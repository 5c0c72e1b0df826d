#pragma once
// Paths between the window and the core. The core keeps a path as the bytes
// of a std::string: the file system's own bytes on POSIX systems (any bytes,
// as QFile::encodeName gives them), UTF-8 on Windows, whose names are Unicode
// and whose adapters turn UTF-8 into UTF-16. QFile::encodeName would give the
// ANSI code page there, which cannot hold every name.

#include <QFile>
#include <QString>
#include <string>

namespace orv {

inline std::string PathBytes(const QString& path) {
#ifdef Q_OS_WIN
  return path.toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

inline QString PathFromBytes(const std::string& bytes) {
#ifdef Q_OS_WIN
  return QString::fromStdString(bytes);
#else
  return QFile::decodeName(QByteArray::fromStdString(bytes));
#endif
}

}  // namespace orv
