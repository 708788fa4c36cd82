#pragma once

namespace kit {

// The property of a child window of the main window that names the screen it holds
// (its registered screen id). A window without it is not found as an open screen.
inline constexpr const char* kScreenIdProperty = "veltranoScreenId";

} // namespace kit
