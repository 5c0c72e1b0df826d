#pragma once
// The save and open dialogs are built once and kept for the run: building
// Qt's file dialog (its standard icons above all) is most of the time it
// takes to appear. A kept dialog starts each use as a new one would: in the
// folder the program's file dialogs were last in (Qt's own rule for a new
// dialog), with no file name left from its last use.

#include <QFileDialog>
#include <functional>
#include <memory>

namespace orv {

class KeptFileDialog {
 public:
  // setUp gives a new dialog its lasting settings (mode, filters, suffix).
  KeptFileDialog(QWidget* parent, std::function<void(QFileDialog&)> setUp);
  ~KeptFileDialog();

  // The dialog, built on the first call, ready for the next use.
  QFileDialog& Prepare();
  // After a use: its folder is where the next use of any kept dialog starts.
  void Finished();

  // Whether the dialog has been built (for tests).
  bool Built() const { return dialog_ != nullptr; }

 private:
  QWidget* parent_;
  std::function<void(QFileDialog&)> setUp_;
  std::unique_ptr<QFileDialog> dialog_;
  bool used_ = false;
};

}  // namespace orv
