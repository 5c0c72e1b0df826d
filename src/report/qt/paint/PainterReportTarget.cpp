#include "report/qt/paint/PainterReportTarget.h"

#include <QFontInfo>
#include <QPageLayout>
#include <QPen>

#include "model/Cp1251.h"

namespace orv::report {
namespace {

// Whether a byte's width in a text may differ from its width alone (tab, line
// breaks, the soft hyphen and other controls): texts holding one are measured whole.
bool WidthDependsOnContext(unsigned char c) { return c < 0x20 || c == 0x7F || c == 0xAD; }

}  // namespace

QFont PainterReportTarget::ReportFont(FontStyle style) {
  QFont font(QStringLiteral("Courier New"), 11);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setBold(style != FontStyle::Regular);
  font.setUnderline(style == FontStyle::BoldUnderline);
  return font;
}

QString PainterReportTarget::FromCp1251(const std::string& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (unsigned char c : text) {
    const char32_t cp = Cp1251ToUnicode(c);
    out.append(QChar(static_cast<char16_t>(cp)));  // every cp1251 character lies in the BMP
  }
  return out;
}

PainterReportTarget::PainterReportTarget(QPainter& painter, QPagedPaintDevice& device)
    : painter_(painter),
      device_(device),
      fonts_{ReportFont(FontStyle::Regular), ReportFont(FontStyle::Bold), ReportFont(FontStyle::BoldUnderline)},
      metrics_{QFontMetrics(fonts_[0], &device), QFontMetrics(fonts_[1], &device), QFontMetrics(fonts_[2], &device)},
      metricsF_{QFontMetricsF(fonts_[0], &device), QFontMetricsF(fonts_[1], &device),
                QFontMetricsF(fonts_[2], &device)} {
  painter_.setBackgroundMode(Qt::TransparentMode);
  for (int i = 0; i < 3; ++i) {
    byCharacter_[i] = QFontInfo(fonts_[i]).fixedPitch();
    advance_[i].fill(-1);
  }
}

DeviceMetrics PainterReportTarget::Metrics() {
  DeviceMetrics m;
  m.dpiX = device_.logicalDpiX();
  m.dpiY = device_.logicalDpiY();
  // The painter's origin already lies at the corner of the printable area;
  // the margins of the page layout are the printer's non-printable offsets.
  const QRect paint = device_.pageLayout().paintRectPixels(device_.logicalDpiX());
  m.printableWidth = paint.width();
  m.printableHeight = paint.height();
  m.offsetX = paint.left();
  m.offsetY = paint.top();
  return m;
}

int PainterReportTarget::TextWidth(FontStyle style, const std::string& text) {
  const int index = static_cast<int>(style);
  if (byCharacter_[index]) {
    // The advances are multiples of 1/64 pixel, so their sum is exact and
    // rounds as Qt rounds the width of the whole text.
    qreal width = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (WidthDependsOnContext(c)) break;
      qreal& advance = advance_[index][c];
      if (advance < 0) advance = metricsF_[index].horizontalAdvance(QChar(static_cast<char16_t>(Cp1251ToUnicode(c))));
      width += advance;
    }
    if (i == text.size()) return qRound(width);
  }
  return metrics_[index].horizontalAdvance(FromCp1251(text));
}

int PainterReportTarget::TextHeight(FontStyle style, const std::string&) {
  // The cell height of the font, as a printer canvas reports it for any text.
  return metrics_[static_cast<int>(style)].height();
}

void PainterReportTarget::UseFont(FontStyle style) {
  const int index = static_cast<int>(style);
  if (index == currentFont_) return;
  painter_.setFont(fonts_[index]);
  currentFont_ = index;
}

void PainterReportTarget::TextOut(int x, int y, FontStyle style, const std::string& text) {
  UseFont(style);
  painter_.setPen(Qt::black);
  // y is the bottom of the text cell; Qt draws from the baseline.
  painter_.drawText(x, y - metrics_[static_cast<int>(style)].descent(), FromCp1251(text));
}

void PainterReportTarget::Line(int x1, int y1, int x2, int y2, int penWidth) {
  painter_.setPen(QPen(Qt::black, penWidth));
  painter_.drawLine(x1, y1, x2, y2);
}

void PainterReportTarget::Rectangle(int x1, int y1, int x2, int y2, int penWidth, std::optional<Colour> fill) {
  const QRect rect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  if (fill) painter_.fillRect(rect, QColor(fill->red, fill->green, fill->blue));
  if (penWidth > 0) {
    painter_.setPen(QPen(Qt::black, penWidth));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(rect);
  }
}

void PainterReportTarget::NewPage() { device_.newPage(); }

}  // namespace orv::report
