#pragma once
// The remembered page area. Pages are built when first shown, so the window's
// fixed frame would grow on the first visit of a larger page; the largest page
// size seen is kept in the settings as PageArea ("width,height,font key") and
// given to every page as its minimum at the next start with the same font.

#include <QSize>
#include <QString>

class QWidget;

namespace orv {

class SettingsStore;

class TPageArea {
 public:
  TPageArea(SettingsStore& store, const QWidget& window);

  // The area remembered for this key, read from the settings; invalid when
  // there is none (or it was remembered for another key).
  QSize Read();
  QSize Remembered() const { return remembered_; }
  // Keeps the area of the built pages; when some page was never built, the
  // remembered area may still be the larger. Written only when it changes.
  void Remember(QSize builtPages, bool allPagesBuilt);

 private:
  // Raised whenever a page's layout changes its size.
  static constexpr int kPageLayoutRevision = 2;
  // The window's font, its resolution and the page layout's revision.
  QString Key() const;

  SettingsStore& store_;
  const QWidget& window_;
  QSize remembered_;
};

}  // namespace orv
