#pragma once
// The file list view of list mode: the list ListFileConfig with its counter
// LabelPozList, the buttons B_OpenLIst, B_OpenDirectly and B_CancelOpenList,
// and the timer that reads the files not yet read. The main window puts it
// in the place of the pages and its own buttons (ButtonVisible(false)) and
// back (ButtonVisible(true)) when the panel says it is done.

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace orv {

class ConfigOpener;
class T_Command_DEVICE;
class TFileList;

class TFileListPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTimerInterval = 50;

  TFileListPanel(T_Command_DEVICE& scratch, ConfigOpener& opener, QWidget* parent = nullptr);
  ~TFileListPanel() override;

  // OpenFileList: fills the list from the folder and colours the counter red.
  void OpenFileList(const QString& folder);
  // Shows the panel: the list gets the focus, the first item is selected,
  // the test timer runs until the panel is hidden.
  void ShowList();

  const TFileList& List() const { return *list_; }
  QTimer* Timer() const { return timer_; }
  // The colour of the counter once every file is read.
  static QColor HotTrackColour();

  void ListFileConfigDblClick();
  void ListFileConfigColumnClick(int column);
  void TimerTestListConfigTimer();

 signals:
  void Finished();               // a configuration was opened, or "Отменить": back to the pages
  void OpenDirectlyRequested();  // "Выбрать файл \"вручную\""

 protected:
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillRows();
  void ListFileConfigSelectItem();
  void SetCounterColour(const QColor& colour);
  void ShowHeaderImages();

  std::unique_ptr<TFileList> list_;
  ConfigOpener& opener_;
  QTreeWidget* ListFileConfig;
  QLabel* LabelPozList;
  QPushButton* B_CancelOpenList;
  QPushButton* B_OpenLIst;
  QPushButton* B_OpenDirectly;
  QTimer* timer_;
};

}  // namespace orv
