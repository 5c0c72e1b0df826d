// The Qt drawing target on a PDF: the report's font, its origin at twice the
// page margin, text cells hanging from their bottom, and nothing outside the
// usable area of any page. Positions are read back with pdftotext -bbox.

#include <QBuffer>
#include <QFontInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "format/ConfigReader.h"
#include "report/qt/paint/PainterReportTarget.h"
#include "report/qt/paint/ReportPdf.h"

using namespace orv;

namespace {

struct Word {
  int page;
  double xMin, yMin, xMax, yMax;
  QString text;
};

std::vector<Word> PdfWords(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  p.waitForFinished();
  const QString xhtml = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression item(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  std::vector<Word> words;
  int page = -1;
  for (auto it = item.globalMatch(xhtml); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      ++page;
      continue;
    }
    words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), m.captured(5)});
  }
  return words;
}

constexpr double kPagePointsHigh = 841.89;        // A4
constexpr double kMarginPoints = 5.0 / 25.4 * 72;  // the PDF's 5 mm page margin
constexpr double kTolerance = 0.6;                 // points: pixel rounding at 600 dpi and glyph boxes

}  // namespace

class ReportPdfGeometryTest : public QObject {
  Q_OBJECT

 private slots:
  void theReportFontIsFixedPitch() {
    for (auto style : {report::FontStyle::Regular, report::FontStyle::Bold}) {
      const QFontInfo info(report::PainterReportTarget::ReportFont(style));
      QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
      QCOMPARE(info.pointSize(), 11);
    }
  }

  // A text's width is summed from its characters' advances where that gives
  // Qt's width of the whole text: every byte between letters, texts of every
  // byte in a random mix, at the PDF's and the printer's resolutions; bytes
  // whose width depends on their neighbours (tab, line breaks, soft hyphen)
  // are measured whole.
  void textWidthsAreQtsWidthsOfTheWholeText() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    for (const int dpi : {600, 1200, 96}) {
      pdf.setResolution(dpi);
      QPainter painter(&pdf);
      report::PainterReportTarget target(painter, pdf);
      std::vector<std::string> texts = {"", "Ключи", "Пароль Wi-Fi", "a\tb", "x\xADy", "line\r\nnext", "\x98\x7F"};
      for (int c = 0; c < 256; ++c) texts.push_back(std::string("a") + char(c) + "b");
      unsigned seed = 7;
      for (int t = 0; t < 2000; ++t) {
        std::string text;
        for (int i = 0, n = 1 + t % 37; i < n; ++i) text += char((seed = seed * 1103515245u + 12345u) >> 16);
        texts.push_back(text);
      }
      for (auto style : {report::FontStyle::Regular, report::FontStyle::Bold, report::FontStyle::BoldUnderline}) {
        const QFontMetrics whole(report::PainterReportTarget::ReportFont(style), &pdf);
        for (const std::string& text : texts)
          QCOMPARE(target.TextWidth(style, text),
                   whole.horizontalAdvance(report::PainterReportTarget::FromCp1251(text)));
      }
    }
  }

  void textLiesWhereTheLayoutPutsIt() {
    std::ifstream in(ORV_FIXTURES_DIR "/full.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    T_Command_DEVICE device;
    LoadConfigurationText(device, text.str());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("geometry.pdf"));
    std::string error;
    QVERIFY2(report::WriteReportPdf(device, pdf.toStdString(), error), error.c_str());

    const std::vector<Word> words = PdfWords(pdf);
    QVERIFY(words.size() > 1000);
    const double origin = 2 * kMarginPoints;  // the margin, and the same again as the report's origin
    // The header's cell: from the origin down by one line (11 points and the font's leading).
    const Word& header = words.front();
    QCOMPARE(header.text, QStringLiteral("Конфигурация"));
    QVERIFY(qAbs(header.xMin - origin) < kTolerance);
    QVERIFY(qAbs(header.yMin - origin) < kTolerance);
    QVERIFY(header.yMax - header.yMin > 11.0);
    QVERIFY(header.yMax - header.yMin < 14.0);

    // Every word of every page within the usable height; key numbers in the first column.
    int pages = 0, keyRows = 0;
    const double cellInset = 11.0 * 0.6 / 4;  // a quarter of a character of the 11-point font
    for (const Word& w : words) {
      pages = std::max(pages, w.page + 1);
      QVERIFY2(w.yMin > origin - kTolerance, qPrintable(w.text));
      QVERIFY2(w.yMax < kPagePointsHigh - origin + kTolerance, qPrintable(w.text));
      static const QRegularExpression keyNumber(QStringLiteral("^[0-9]{3}$"));
      if (keyNumber.match(w.text).hasMatch() && qAbs(w.xMin - origin - cellInset) < kTolerance) ++keyRows;
    }
    QVERIFY(pages >= 4);
    QCOMPARE(keyRows, 250);
  }
};

QTEST_MAIN(ReportPdfGeometryTest)
#include "report_pdf_geometry_test.moc"
