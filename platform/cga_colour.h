// The two orders of the eight colours: CGA's (the attribute byte and
// PCBoard's @X codes: 1 blue, 4 red) and ANSI's (SGR 30-37 and 40-47: 1
// red, 4 blue). They differ by swapping 1 with 4 and 3 with 6, so one table
// turns either order into the other.
#ifndef PLATFORM_CGA_COLOUR_H_
#define PLATFORM_CGA_COLOUR_H_

namespace platform {

inline constexpr int kCgaAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace platform

#endif  // PLATFORM_CGA_COLOUR_H_
