#include "report/qt/paint/ReportPdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

#include "files/ReplaceFile.h"
#include "report/ConfigReport.h"
#include "report/qt/paint/PainterReportTarget.h"
#include "report/qt/paint/ReportPainting.h"

namespace orv::report {
namespace {

// A PDF page has no non-printable margin; these margins stand for the one
// of a typical printer, so the report keeps twice this distance from the
// paper edge, as it does on paper.
constexpr double kPdfMarginMm = 5.0;
constexpr int kPdfResolution = 600;

}  // namespace

bool WriteReportPdf(const T_Command_DEVICE& config, const std::string& path, std::string& error) {
  // Refused before anything is started or drawn: a device, a FIFO or a folder is never replaced by the report.
  std::string reason;
  if (!MayReplace(path, reason)) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  // Fonts need a GUI application; without a display the offscreen platform serves.
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Run from cron or ssh, Qt would warn of things the report never uses
    // (no XDG_RUNTIME_DIR, fonts it looks for); the tool's standard error
    // carries its own messages only, and Qt's critical ones.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "orvcfg-cli: %s\n", message.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "orvcfg-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    error = "the report needs a GUI application for its fonts";
    return false;
  }

  // Drawn into memory, then written under the exact bytes of the path (a
  // name that is not UTF-8 would not survive a QString).
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(kPdfResolution);
    writer.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
    writer.setTitle(PainterReportTarget::FromCp1251(PrintJobName(config)));
    writer.setCreator(QStringLiteral("orvcfg"));
    QPainter painter;
    if (!painter.begin(&writer)) {
      error = "cannot start the PDF document " + path;
      return false;
    }
    PaintConfigurationReport(painter, writer, config);
    painter.end();
  }
  if (!WriteFileReplacing(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())), reason)) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace orv::report
