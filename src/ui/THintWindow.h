#pragma once
// The one hint window of the program, created at start and kept for the run.
// The drop-down lists of the grid editors show their items' descriptions in
// it, beside the list. It shows nothing while the setting hides hints; an open
// drop-down list suspending the pop-up hints does not affect it.

#include <QLabel>

namespace orv::ui {

class THintWindow : public QLabel {
  Q_OBJECT
 public:
  explicit THintWindow(QWidget* parent = nullptr);

  // The rectangle, at (0, 0), that text needs when word-wrapped within maxWidth.
  QRect CalcHintRect(int maxWidth, const QString& text) const;
  // Shows text in rect (screen coordinates); nothing while hints are hidden.
  void ActivateHint(const QRect& rect, const QString& text);
  // Takes the window down.
  void ReleaseHint();
  // The hint setting, as the hint display passes it on.
  static void SetHidden(bool hidden);
};

// The shared hint window (created on first use).
THintWindow& SharedHintWindow();
bool SharedHintWindowExists();

}  // namespace orv::ui
