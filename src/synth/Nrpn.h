#pragma once

#include <cstdint>

namespace mm2
{
/** Hands the 3 or 4 control changes of one NRPN to `send (status, controller, value)`, in order.
    `channel` is 1-based; values above 127 need `wide`. */
template <typename Sender>
void nrpn (int channel, int number, int value, bool wide, Sender&& send)
{
    const auto status = (uint8_t) (0xB0 | ((channel - 1) & 0x0F));
    send (status, (uint8_t) 99, (uint8_t) ((number >> 7) & 0x7F));
    send (status, (uint8_t) 98, (uint8_t) (number & 0x7F));
    if (wide)
    {
        send (status, (uint8_t) 6, (uint8_t) ((value >> 7) & 0x7F));
        send (status, (uint8_t) 38, (uint8_t) (value & 0x7F));
    }
    else
    {
        send (status, (uint8_t) 6, (uint8_t) (value & 0x7F));
    }
}
} // namespace mm2
