// Code page 437 bytes of the box characters the programs draw on the
// screen and write into bulletins. Files keep them as these single bytes;
// the terminal shows them as their Unicode equivalents.
#ifndef COMMON_BOX_CHARACTERS_H_
#define COMMON_BOX_CHARACTERS_H_

namespace common {

inline constexpr char kBoxHorizontal = static_cast<char>(196);
inline constexpr char kBoxVertical = static_cast<char>(179);
inline constexpr char kBoxTopLeft = static_cast<char>(218);
inline constexpr char kBoxTopRight = static_cast<char>(191);
inline constexpr char kBoxBottomLeft = static_cast<char>(192);
inline constexpr char kBoxBottomRight = static_cast<char>(217);
inline constexpr char kBoxTeeRight = static_cast<char>(195);  // ├
inline constexpr char kBoxTeeLeft = static_cast<char>(180);   // ┤
inline constexpr char kBoxTeeDown = static_cast<char>(194);   // ┬
inline constexpr char kBoxTeeUp = static_cast<char>(193);     // ┴
inline constexpr char kBoxDoubleHorizontal = static_cast<char>(205);

}  // namespace common

#endif  // COMMON_BOX_CHARACTERS_H_
