#pragma once
// The "Режимы" page: the SIM selection mode, the guard options and the
// general modes (main channel, backup-power input, accelerometer, SMS
// control, log file).

#include "editor/TPage.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSlider;

namespace orv {

class TModePage : public TPage {
 public:
  TModePage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_Mode(); }
  void UnLoad() override { UnLoad_Mode(); }
  void Entered(QWidget* control) override;

  void Redraw_Mode();
  void UnLoad_Mode();
  bool Check_Mode() { return Check(); }  // the page's rules (TPage::Check)

  // The channel rule of CB_Mode_LockNoIP, called with the state of one IP
  // channel (GPRS or LAN), also when the GPRS or LAN page switches a channel.
  // The box stays enabled in every case.
  void ApplyLockNoIPChannel(bool channelOn);
  void IPChannelSwitched(bool on) override { ApplyLockNoIPChannel(on); }
  // The SMS page shows the SMS control rule of the configuration here too.
  void SmsControlRuleDrawn(int rule) override;
  void TB_Mode_AccelChange();

 private:
  void Create_Mode();
  void SetReservedRowsEnabled(bool enabled);

  TFieldRow count_, delay_;
  QRadioButton* symmetric_ = nullptr;
  QRadioButton* reserved_ = nullptr;
  QLabel* masterLabel_ = nullptr;
  QComboBox* master_ = nullptr;
  QCheckBox* unlockMode_ = nullptr;
  QCheckBox* lockNoIP_ = nullptr;
  bool lockNoIPChoice_ = false;  // the user's last choice, kept while the box is switched by channels
  QCheckBox* logEnable_ = nullptr;
  QSlider* accel_ = nullptr;
  QLabel* accelText_ = nullptr;
  QComboBox* masterIP_ = nullptr;
  QComboBox* powerOffMode_ = nullptr;
  QComboBox* ruleSMS_ = nullptr;
};

}  // namespace orv
