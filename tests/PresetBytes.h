#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/** The bytes of a Thorne 1 preset holding these parameter values and this click-sample name. */
inline std::string thorneOnePresetBytes (const std::vector<float>& values, const std::string& clickName = {})
{
    std::string bytes;
    auto put32 = [&bytes] (uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((char) ((v >> (8 * i)) & 0xff));
    };

    bytes += "PHXF";
    put32 (1);       // not read
    bytes += "Thrn"; // header text
    bytes.append (8, '\0');
    put32 ((uint32_t) values.size());

    for (auto value : values)
    {
        uint32_t bits;
        std::memcpy (&bits, &value, 4);
        put32 (bits);
    }

    put32 (0x54484e31); // first code, "THN1" reversed
    bytes.append (8, '\0');
    put32 (0x434c4b31); // second code
    put32 ((uint32_t) clickName.size());
    bytes += clickName;
    return bytes;
}
