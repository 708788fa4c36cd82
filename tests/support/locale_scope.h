#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace testsupport {

// The decimal-comma locales that number text must not depend on. scripts/test makes
// them when the machine lacks them.
inline const char* const kDecimalCommaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};

// Switches the process's C locale (as QApplication does from the environment) for the
// life of the object, and puts the previous one back.
class CLocaleScope
{
public:
    explicit CLocaleScope(const char* name)
    {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        m_previous = previous ? previous : "C";
        m_active = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~CLocaleScope() { std::setlocale(LC_ALL, m_previous.c_str()); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

// Whether a missing locale fails the test (under scripts/test, which makes them) or
// only skips it (a developer's machine without them).
inline bool localesRequired()
{
    const char* required = std::getenv("VELTRANO_REQUIRE_LOCALES");
    return required && std::string(required) == "1";
}

} // namespace testsupport

// Enters `name` for the rest of the scope, or skips (fails under scripts/test) when
// the machine does not have it.
#define VELTRANO_ENTER_LOCALE(scope, name)                                                         \
    testsupport::CLocaleScope scope(name);                                                         \
    if (!scope.active()) {                                                                         \
        if (testsupport::localesRequired())                                                        \
            FAIL() << "locale " << name << " is missing";                                          \
        GTEST_SKIP() << "locale " << name << " is missing";                                        \
    }
