// The screen attributes the program's own screens are drawn in, named by
// their colours: foreground on background (bits 0-3 and 4-6 of the byte).
#pragma once

namespace session::attr {

inline constexpr int kBlackOnBlack = 0x00;       // black on black
inline constexpr int kLightGreenOnBlack = 0x0A;  // light green on black
inline constexpr int kLightCyanOnBlack = 0x0B;   // light cyan on black
inline constexpr int kLightRedOnBlack = 0x0C;    // light red on black
inline constexpr int kYellowOnBlack = 0x0E;      // yellow on black
inline constexpr int kWhiteOnBlack = 0x0F;       // white on black
inline constexpr int kLightCyanOnBlue = 0x1B;    // light cyan on blue
inline constexpr int kLightRedOnBlue = 0x1C;     // light red on blue
inline constexpr int kYellowOnBlue = 0x1E;       // yellow on blue
inline constexpr int kWhiteOnBlue = 0x1F;        // white on blue
inline constexpr int kBlackOnRed = 0x40;         // black on red
inline constexpr int kYellowOnRed = 0x4E;        // yellow on red
inline constexpr int kWhiteOnRed = 0x4F;         // white on red
inline constexpr int kBlueOnMagenta = 0x51;      // blue on magenta
inline constexpr int kBlackOnLightGrey = 0x70;   // black on light grey
inline constexpr int kBlueOnLightGrey = 0x71;    // blue on light grey

}  // namespace session::attr

// The PC's sixteen colours by name, as the colour map and set_colour take them.
namespace session::colour {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

}  // namespace session::colour
