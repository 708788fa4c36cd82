#pragma once

// The longest texts the register keeps for a project. The screens stop typing and
// pasting at these lengths; the stores and the history import refuse longer ones, so
// that no way in (a paste, a file, another program) stores a text that the screens
// and the reports cannot show.
namespace base {

inline constexpr int kProjectIdLength = 50;
inline constexpr int kProjectNameLength = 50;

} // namespace base
