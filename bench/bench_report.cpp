// The configuration report of a full configuration (250 distinct keys)
// rendered to PDF, against a baseline that draws the same texts, lines and
// rectangles straight onto the same kind of PDF device with QPainter. The
// report's time includes its layout, measuring pass and page logic. Prints
// the ratio report / baseline at the end (of the medians when run with
// --benchmark_repetitions=N; --benchmark_enable_random_interleaving=true
// spreads the load of a shared machine over both).

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <variant>

#include "format/ConfigReader.h"
#include "report/ConfigReport.h"
#include "report/qt/paint/PainterReportTarget.h"
#include "report/qt/paint/ReportPainting.h"

namespace {

using namespace orv;
using namespace orv::report;

const T_Command_DEVICE& FullConfiguration() {
  static const T_Command_DEVICE device = [] {
    std::ifstream in(ORV_SAMPLE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    T_Command_DEVICE d;
    LoadConfigurationText(d, text.str());
    return d;
  }();
  return device;
}

// Both runs draw on the same kind of device: an A4 PDF at 600 dpi in memory.
void SetUpWriter(QPdfWriter& writer) {
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(600);
  writer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

// What the report draws, in device pixels, ready for QPainter.
struct TextOp {
  int x, baseline, font;
  QString text;
};
struct LineOp {
  int x1, y1, x2, y2, pen;
};
struct RectOp {
  QRect rect;
  int pen;
  bool filled;
  QColor fill;
};
struct PageOp {};
using DrawOp = std::variant<TextOp, LineOp, RectOp, PageOp>;

// Records the report's drawing, with the real fonts of a PDF device for the metrics.
class RecordingPainterTarget : public ReportTarget {
 public:
  RecordingPainterTarget(QPainter& painter, QPdfWriter& writer) : real_(painter, writer), writer_(writer) {}
  std::vector<DrawOp> ops;

  DeviceMetrics Metrics() override { return real_.Metrics(); }
  int TextWidth(FontStyle s, const std::string& t) override { return real_.TextWidth(s, t); }
  int TextHeight(FontStyle s, const std::string& t) override { return real_.TextHeight(s, t); }
  void TextOut(int x, int y, FontStyle style, const std::string& text) override {
    const QFontMetrics metrics(PainterReportTarget::ReportFont(style), &writer_);
    ops.push_back(TextOp{x, y - metrics.descent(), static_cast<int>(style), PainterReportTarget::FromCp1251(text)});
  }
  void Line(int x1, int y1, int x2, int y2, int pen) override { ops.push_back(LineOp{x1, y1, x2, y2, pen}); }
  void Rectangle(int x1, int y1, int x2, int y2, int pen, std::optional<Colour> fill) override {
    ops.push_back(RectOp{QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), pen, fill.has_value(),
                         fill ? QColor(fill->red, fill->green, fill->blue) : QColor()});
  }
  void NewPage() override { ops.push_back(PageOp{}); }

 private:
  PainterReportTarget real_;
  QPdfWriter& writer_;
};

const std::vector<DrawOp>& RecordedOps() {
  static const std::vector<DrawOp> ops = [] {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpWriter(writer);
    QPainter painter(&writer);
    RecordingPainterTarget target(painter, writer);
    ConfigReport(FullConfiguration(), PrintDateText()).Draw(target);
    painter.end();
    return target.ops;
  }();
  return ops;
}

void BM_ReportToPdf(benchmark::State& state) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      SetUpWriter(writer);
      QPainter painter(&writer);
      benchmark::DoNotOptimize(PaintConfigurationReport(painter, writer, FullConfiguration()));
      painter.end();
    }
    bytes = buffer.size();
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void BM_BaselineDirectPdf(benchmark::State& state) {
  const std::vector<DrawOp>& ops = RecordedOps();
  const QFont fonts[3] = {PainterReportTarget::ReportFont(FontStyle::Regular),
                          PainterReportTarget::ReportFont(FontStyle::Bold),
                          PainterReportTarget::ReportFont(FontStyle::BoldUnderline)};
  std::int64_t bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      SetUpWriter(writer);
      QPainter painter(&writer);
      painter.setBackgroundMode(Qt::TransparentMode);
      int font = -1;
      for (const DrawOp& op : ops) {
        if (const auto* t = std::get_if<TextOp>(&op)) {
          if (t->font != font) painter.setFont(fonts[font = t->font]);
          painter.setPen(Qt::black);
          painter.drawText(t->x, t->baseline, t->text);
        } else if (const auto* l = std::get_if<LineOp>(&op)) {
          painter.setPen(QPen(Qt::black, l->pen));
          painter.drawLine(l->x1, l->y1, l->x2, l->y2);
        } else if (const auto* r = std::get_if<RectOp>(&op)) {
          if (r->filled) painter.fillRect(r->rect, r->fill);
          if (r->pen > 0) {
            painter.setPen(QPen(Qt::black, r->pen));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r->rect);
          }
        } else {
          writer.newPage();
        }
      }
      painter.end();
    }
    bytes = buffer.size();
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["texts"] = static_cast<double>(
      std::count_if(ops.begin(), ops.end(), [](const DrawOp& op) { return std::holds_alternative<TextOp>(op); }));
}

// The layout alone: the same report on a target with the PDF's metrics that
// draws nothing (texts still converted to QString, as the painter target does).
class DiscardingTarget : public ReportTarget {
 public:
  DiscardingTarget(QPainter& painter, QPdfWriter& writer) : real_(painter, writer) {}
  DeviceMetrics Metrics() override { return real_.Metrics(); }
  int TextWidth(FontStyle s, const std::string& t) override { return real_.TextWidth(s, t); }
  int TextHeight(FontStyle s, const std::string& t) override { return real_.TextHeight(s, t); }
  void TextOut(int, int, FontStyle, const std::string& text) override {
    benchmark::DoNotOptimize(PainterReportTarget::FromCp1251(text));
  }
  void Line(int, int, int, int, int) override {}
  void Rectangle(int, int, int, int, int, std::optional<Colour>) override {}
  void NewPage() override {}

 private:
  PainterReportTarget real_;
};

void BM_ReportLayoutOnly(benchmark::State& state) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  SetUpWriter(writer);
  QPainter painter(&writer);
  DiscardingTarget target(painter, writer);
  const std::string date = PrintDateText();
  for (auto _ : state) benchmark::DoNotOptimize(ConfigReport(FullConfiguration(), date).Draw(target));
  painter.end();
}

BENCHMARK(BM_ReportLayoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineDirectPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the mean real and CPU time per iteration of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Times {
    double real = 0, cpu = 0;
  };
  std::map<std::string, Times> perIteration;

 private:
  std::set<std::string> medians_;

 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median wins over the single runs.
    for (const Run& run : runs) {
      const double n = static_cast<double>(run.iterations);
      if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians_.count(run.run_name.function_name)) {
        perIteration[run.run_name.function_name] = {run.real_accumulated_time / n, run.cpu_accumulated_time / n};
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        // Aggregates carry per-iteration times already, in the run's time unit.
        const double toSeconds = 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        perIteration[run.run_name.function_name] = {run.GetAdjustedRealTime() * toSeconds,
                                                    run.GetAdjustedCPUTime() * toSeconds};
        medians_.insert(run.run_name.function_name);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto report = reporter.perIteration.find("BM_ReportToPdf");
  const auto baseline = reporter.perIteration.find("BM_BaselineDirectPdf");
  if (report != reporter.perIteration.end() && baseline != reporter.perIteration.end() && baseline->second.real > 0 &&
      baseline->second.cpu > 0) {
    const auto& r = report->second;
    const auto& b = baseline->second;
    std::printf("report / baseline, CPU time:  %.2f (report %.2f ms, baseline %.2f ms per PDF)\n", r.cpu / b.cpu,
                r.cpu * 1e3, b.cpu * 1e3);
    std::printf("report / baseline, real time: %.2f (report %.2f ms, baseline %.2f ms per PDF)\n", r.real / b.real,
                r.real * 1e3, b.real * 1e3);
  }
  benchmark::Shutdown();
  return 0;
}
