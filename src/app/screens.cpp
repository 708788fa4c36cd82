#include "app/screens.h"

namespace app {

void registerScreens(ScreenRegistry& /*registry*/)
{
    // Each screen adds itself here as it is built.
}

} // namespace app
