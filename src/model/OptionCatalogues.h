#pragma once
// Constant option catalogues: a stored code and a name|description text per
// row, in drop-down list order. Texts are cp1251.

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

struct CatalogueRow {
  std::int32_t Code;
  std::string Text;       // name|description (CR between description lines)
  std::string ShortName;  // key rights only: the report's short name
  std::int32_t Mode;      // dial types only: the dial mode of the row
};

const std::vector<CatalogueRow>& LoopTypes();
const std::vector<CatalogueRow>& RelayModes();
const std::vector<CatalogueRow>& KeyRights();
const std::vector<CatalogueRow>& SmsPhoneTypes();
const std::vector<CatalogueRow>& DialModes();
const std::vector<CatalogueRow>& DialTypes();
const std::vector<CatalogueRow>& CsdProtocols();

// Text lookups give an empty text for an unknown code; position lookups give
// the stated value outside the catalogue.
const std::string& LoopTypeText(std::int32_t code);
std::int32_t LoopTypeAt(int position);  // 0 outside
const std::string& RelayModeText(std::int32_t code);
std::int32_t RelayModeAt(int position);  // 255 outside
const std::string& KeyRightText(std::int32_t code);
const std::string& KeyRightShortName(std::int32_t code);
std::int32_t KeyRightAt(int position);  // 255 outside
const std::string& SmsPhoneTypeText(std::int32_t code);
std::int32_t SmsPhoneTypeAt(int position);  // 0 outside
const std::string& DialTypeText(std::int32_t code, std::int32_t dialMode);
std::int32_t DialTypeAt(int n, std::int32_t dialMode);  // -1 outside
const std::string& DialModeText(std::int32_t code);
std::int32_t DialModeAt(int position);  // -1 outside
const std::string& CsdProtocolText(std::int32_t code);

// The parts of a name|description text.
std::string OptionName(const std::string& text);
std::string OptionDescription(const std::string& text);

}  // namespace orv
