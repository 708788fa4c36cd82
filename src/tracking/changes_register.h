#pragma once

#include "tracking/register_description.h"

namespace tracking {

// The change request register (toccm_chgmgr): the requests of a project, each with an
// identifier as typed (not unique), a module of the work breakdown and a change
// category, and how far their analysis, fixing and testing have come, the cancelled
// requests included. Modules and categories pile up as other projects are chosen.
const RegisterDescription& changeRegister();

} // namespace tracking
