#pragma once

#include "tracking/register_description.h"

namespace tracking {

// The defect register (tocbm_bug): the defects of a project reported against a module
// and component of its work breakdown, with the phase and task in which each was
// found, and how far their analysis, fixing, review and testing have come. The
// printed register leaves review out.
const RegisterDescription& defectRegister();

} // namespace tracking
