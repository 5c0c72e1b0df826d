#include "report/qt/paint/ReportPdf.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <memory>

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
  // Fonts need a GUI application; without a display the offscreen platform serves.
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "orvcfg-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    error = "the report needs a GUI application for its fonts";
    return false;
  }

  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    error = "cannot write " + path + ": " + file.errorString().toStdString();
    return false;
  }
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(kPdfResolution);
    writer.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
    writer.setTitle(PainterReportTarget::FromCp1251(PrintJobName(config)));
    writer.setCreator(QStringLiteral("orvcfg"));
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      error = "cannot start the PDF document " + path;
      return false;
    }
    PaintConfigurationReport(painter, writer, config);
    painter.end();
  }
  if (!file.commit()) {
    error = "cannot write " + path + ": " + file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace orv::report
