#pragma once
// CRC-16 with the reflected polynomial 0xA001, initial value 0xFFFF and no
// final inversion (the CRC-16/MODBUS check value of "123456789" is 0x4B37).

#include <cstddef>
#include <cstdint>

namespace orv {

std::uint16_t Crc16(const std::uint8_t* data, std::size_t size);

}  // namespace orv
