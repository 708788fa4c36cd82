#pragma once

#include "data/query.h"
#include "support/screen_test.h"

// The register's tests use the shared screen fixture.
using RegisterTest = testing_support::ScreenTest;
