#pragma once

#include "tracking/changes_register.h"
#include "tracking/register_screen.h"

namespace tracking {

// The change manager: the change requests of a project allocated to the user, how far
// their analysis, fixing and testing have come, editing a request opened from the
// list, and the printed change request register.
using ChangesScreen = RegisterScreenOf<&changeRegister>;

} // namespace tracking
