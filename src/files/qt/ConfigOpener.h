#pragma once
// Opening configurations: through the system's file dialog (ordinary mode)
// or from the file list (list mode), and the loading step that both share
// with start-up. The main window owns one ConfigOpener for the run.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace orv {

class T_Command_DEVICE;
class TFileList;
class TFormDialogSetKeyConfig;
namespace ui {
class TFormErrorMessage;
}

class ConfigOpener {
 public:
  // What the opener needs of the main window.
  struct Editor {
    std::function<void(const std::string& cp1251)> SetText;  // the text buffer Memo1
    std::function<void()> Redraw_All;
    std::function<void(const QString& path, int kind, bool modified, const QString& date, const QString& version)>
        FormatStaticTextStatus;
    std::function<void(const QString& path)> SetTitlePath;
    std::function<void()> RepaintPages;  // hide and show the page control again
  };
  static constexpr int kStatusSaved = 1;
  static constexpr int kStatusDevice = 2;

  ConfigOpener(QWidget* parent, T_Command_DEVICE& edited, Editor editor, ui::TFormErrorMessage& errorWindow,
               TFormDialogSetKeyConfig& keyDialog);

  // B_OpenClick in ordinary mode, and B_OpenDirectlyClick. True when a configuration was loaded.
  bool OpenFileDirectly();
  // Opens a chosen file as the file dialog would (".cry" enciphered, anything else plain).
  bool OpenFile(const QString& path);
  // ListFileConfigDblClick: the list's item `index`.
  bool OpenFromList(const TFileList& list, int index);

  // The loading step: text (cp1251) into target, the edited configuration's
  // key fix-up with `key`, then all pages redrawn.
  void LoadFormFromFile(T_Command_DEVICE& target, const std::string& text, const std::string& key);

  static const QStringList& OpenFilters();

 private:
  // path: the file system's bytes; shown: the same path for the status line and the title.
  bool Open(const std::string& path, const QString& shown, bool enciphered, QString key, int kind);
  bool ReadPlain(const std::string& path, std::string& text, std::int64_t& modified);
  void Finish(const QString& shown, std::int64_t modified, int kind);

  QWidget* parent_;
  T_Command_DEVICE& edited_;
  Editor editor_;
  ui::TFormErrorMessage& errorWindow_;
  TFormDialogSetKeyConfig& keyDialog_;
};

}  // namespace orv
