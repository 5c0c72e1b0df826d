#include "editor/TPageArea.h"

#include <QWidget>

#include "files/Settings.h"

namespace orv {
namespace {
constexpr char kPageAreaName[] = "PageArea";  // "width,height,font key"
}  // namespace

TPageArea::TPageArea(SettingsStore& store, const QWidget& window) : store_(store), window_(window) {}

QString TPageArea::Key() const {
  // The layout revision retires areas remembered for pages laid out otherwise.
  return window_.font().toString() + "@" + QString::number(window_.logicalDpiX()) + "x" +
         QString::number(window_.logicalDpiY()) + "/" + QString::number(kPageLayoutRevision);
}

QSize TPageArea::Read() {
  if (!store_.Exists(kPageAreaName)) return remembered_;
  const QString value = QString::fromStdString(store_.ReadString(kPageAreaName));
  const int first = value.indexOf(',');
  const int second = first < 0 ? -1 : value.indexOf(',', first + 1);
  if (second < 0 || value.mid(second + 1) != Key()) return remembered_;
  // Numbers out of all reason (an edited file) are cut to a sane size.
  remembered_ = QSize(value.left(first).toInt(), value.mid(first + 1, second - first - 1).toInt())
                    .boundedTo(QSize(4096, 4096))
                    .expandedTo(QSize(0, 0));
  return remembered_;
}

void TPageArea::Remember(QSize builtPages, bool allPagesBuilt) {
  QSize area = builtPages;
  if (!allPagesBuilt) area = area.expandedTo(remembered_);
  if (area.isEmpty() || area == remembered_) return;
  store_.WriteString(kPageAreaName,
                     QStringLiteral("%1,%2,%3").arg(area.width()).arg(area.height()).arg(Key()).toStdString());
  store_.Flush();
  remembered_ = area;
}

}  // namespace orv
