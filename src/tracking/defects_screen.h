#pragma once

#include "tracking/defects_register.h"
#include "tracking/register_screen.h"

namespace tracking {

// The defect manager: the defects of a project allocated to the user, reported
// against a module and component of its work breakdown, how far their analysis,
// fixing, review and testing have come, correction of a defect opened from the list,
// and the printed defect register.
using DefectsScreen = RegisterScreenOf<&defectRegister>;

} // namespace tracking
