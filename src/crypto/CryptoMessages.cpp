/*
 * Builds the cp1251 texts of the enciphered-file errors afresh on each call; the signature
 * statement joins two W literals with 41 spaces between them.
 */
#include "crypto/CryptoMessages.h"

#include "model/Cp1251.h"

namespace orv {

TCryMessage CrySignatureMessage() {
  return {W("Ошибка контрольной сигнатуры файла конфигурации - файл не относится к устройству") + std::string(41, ' ') +
              W("\"УОО ОРВЕЛА 4 IP/GPRS   \""),
          W("Проверьте источник файла")};
}

TCryMessage CrySizeMessage() {
  return {W("Ошибка размера файла конфигурации - файл не верный "), W("Проверьте источник файла")};
}

std::string CryWrongKeyWarning() { return W("(текущий ключ не верный)"); }

}  // namespace orv
