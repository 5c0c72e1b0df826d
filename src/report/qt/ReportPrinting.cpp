/*
 * Runs the print command: copies the configuration, normalises the copy's identifier, finds the
 * print module's entry (linked in or loaded with QLibrary), fills a PrintRequest whose callbacks
 * show messages and paint the copy, and calls the entry. A module that cannot be found or loaded,
 * or that refuses the request, ends in the error window. The loaded entry and its path are kept in
 * statics for the rest of the run.
 */
#include "report/qt/ReportPrinting.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

#include "ProgramInfo.h"
#include "files/FileNameMask.h"
#include "model/Cp1251.h"
#include "report/ConfigReport.h"
#include "report/qt/paint/PainterReportTarget.h"
#include "report/qt/paint/ReportPainting.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TFormOkMessage.h"

#ifdef ORV_PRINT_LINKED
// The print part's entry, linked in (src/report/qt/print/PrintDialogs.cpp).
extern "C" int orv_print_report(const orv::report::PrintRequest* request);
#endif

namespace orv::report {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

void ShowError(QWidget* parent, const QString& message, const QString& advice) {
  ui::TFormErrorMessage error(parent);
  error.SetMessages(message, advice, true, false);
  ui::ExecModal(error);
}

#ifdef ORV_PRINT_LINKED
// The print part is linked in (the Windows build, with its static Qt).
PrintEntry LoadPrintEntry(QString*) { return &orv_print_report; }
#else
// A module once loaded stays loaded for the rest of the run: its dialogs'
// code must outlive every object they made. A failure is not remembered, so
// a module installed meanwhile is found at the next print.
PrintEntry LoadPrintEntry(QString* problem) {
  static QString loadedPath;
  static PrintEntry loaded = nullptr;
  QStringList candidates;
  // When set, ORV_PRINT_MODULE replaces the whole candidate list.
  const QString given = qEnvironmentVariable("ORV_PRINT_MODULE");
  if (!given.isEmpty())
    candidates << given;
  else
    candidates = PrintModuleCandidates(QCoreApplication::applicationDirPath());
  QStringList tried;
  for (const QString& path : candidates) {
    // Paths that are not files are only recorded for the message; the first existing file decides,
    // so a load failure or a missing entry there returns without trying later candidates.
    if (!QFileInfo(path).isFile()) {
      tried << path;
      continue;
    }
    // An entry already resolved from this path is reused without loading again.
    if (loaded && path == loadedPath) return loaded;
    // The QLibrary object goes out of scope, but the library stays loaded because nothing unloads
    // it.
    QLibrary module(path);
    if (!module.load()) {
      *problem = module.errorString();
      return nullptr;
    }
    const auto entry = reinterpret_cast<PrintEntry>(module.resolve(kPrintEntryName));
    if (!entry) {
      *problem = Text("%1: нет точки входа %2").arg(path, QString::fromLatin1(kPrintEntryName));
      return nullptr;
    }
    // Only a success is remembered; failures leave loadedPath and loaded as they were.
    loadedPath = path;
    return loaded = entry;
  }
  *problem = Text("Файл модуля не найден (искали: %1)").arg(tried.join(QStringLiteral(", ")));
  return nullptr;
}
#endif

}  // namespace

QStringList PrintModuleCandidates(const QString& programDir) {
#ifdef Q_OS_WIN
  const QString file = QString::fromLatin1(kPrintModuleName) + QStringLiteral(".dll");
#else
  const QString file = QString::fromLatin1(kPrintModuleName) + QStringLiteral(".so");
#endif
  // cleanPath resolves the ".." parts joined from ORV_PRINT_MODULE_FROM_BIN, giving the installed
  // place first and the program's own folder second.
  return {QDir::cleanPath(programDir + "/" ORV_PRINT_MODULE_FROM_BIN "/" + file),
          QDir::cleanPath(programDir + "/" + file)};
}

QString ProposedReportFile(const QString& configurationPath) {
  if (configurationPath.isEmpty()) return {};
  const QFileInfo config(configurationPath);
  // Example: "/home/a/site.v2.cfg" gives "/home/a/site.v2.pdf", since completeBaseName drops only
  // the last suffix.
  return config.absoluteDir().filePath(config.completeBaseName() + QStringLiteral(".pdf"));
}

void PrintConfigurationReport(T_Command_DEVICE& device, const std::function<void()>& unloadAll, QWidget* parent,
                              const QString& configurationPath) {
  // unloadAll runs before the copy is taken, so the copy holds the stored values.
  if (unloadAll) unloadAll();
  // The report shows the identifier in its display form; the edited
  // configuration keeps its own, which a later save or check must see as it is.
  auto printed = std::make_shared<T_Command_DEVICE>(device);
  NormalizeIdentifierForPrint(*printed);

  QString problem;
  const PrintEntry print = LoadPrintEntry(&problem);
  if (!print) {
    ShowError(
        parent,
        Text("Печать недоступна: не удалось загрузить модуль печати %1.").arg(QString::fromLatin1(kPrintModuleName)),
        problem + Text(". Переустановите программу; формуляр можно сохранить в PDF командой orvcfg-cli report."));
    return;
  }

  PrintRequest request;
  request.jobName = PainterReportTarget::FromCp1251(PrintJobName(*printed));
  // The file-name hint goes through UTF-8 so that SafeFileName sees the job name's real
  // characters, with ".pdf" appended.
  request.fileNameHint = QString::fromStdString(SafeFileName(Cp1251ToUtf8(PrintJobName(*printed)), ".pdf"));
  request.proposedFile = ProposedReportFile(configurationPath);
  request.parent = parent;
  request.reportWritten = [parent](const QString& file) {
    ui::TFormOkMessage done(parent);
    done.SetMessages(Text("Операция выполнена"), Text("Формуляр записан в файл ") + QDir::toNativeSeparators(file),
                     false);
    ui::ExecModal(done);
  };
  request.execModal = [](QDialog& dialog) { return ui::ExecModal(dialog); };
  request.paint = [printed](QPainter& painter, QPagedPaintDevice& page) {
    PaintConfigurationReport(painter, page, *printed);
  };
  request.reportFailure = [parent] {
    ShowError(parent, Text("Не удалось начать печать формуляра конфигурации."),
              Text("Проверьте выбранный принтер и повторите печать."));
  };
  // Only a refused request is reported here; the other outcomes add no message in this function.
  if (print(&request) == kPrintRefused)
    ShowError(parent,
              Text("Печать недоступна: модуль печати %1 от другой версии программы.")
                  .arg(QString::fromLatin1(kPrintModuleName)),
              Text("Переустановите программу."));
}

}  // namespace orv::report
