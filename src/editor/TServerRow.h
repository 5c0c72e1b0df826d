#pragma once
// One message-server row of the GPRS and LAN pages: "IP" or "DNS", the IP
// field, the DNS name field and the UDP port. A stored address of digits and
// "," is an IP address; anything else is a DNS name stored with "," for ".".

#include <QString>
#include <string>

class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace orv {

class TIpField;

struct TServerRow {
  QRadioButton* IpChoice = nullptr;
  TIpField* Ip = nullptr;
  QRadioButton* DnsChoice = nullptr;
  QLineEdit* Dns = nullptr;
  QLineEdit* Port = nullptr;

  // Builds the controls of server `element` (of item gs) into the grid at
  // `row`: IP radio and field, DNS radio and field; the port field goes to
  // the page, which adds it with its label. Names, hints, limits and filters
  // come from the table of fields (E_GPRS_IP_Server1, its radio RB_GPRS_IP_Server1 ...).
  static TServerRow Build(QGridLayout* grid, int row, int element);

  void Load(const std::string& address, int port);
  // The address in its stored form: an empty name stores the zero address.
  std::string Address() const;
  int PortNumber() const;  // an empty field gives 0
  bool IsIp() const;
  // The IP field is enabled only with "IP" chosen, the DNS field only with "DNS".
  void EnableFields(bool allowed) const;
};

}  // namespace orv
