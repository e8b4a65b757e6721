/*
 * Registers a test identifier under the current user's registry several times over and reads the
 * values back, clearing the key before and after so that runs do not affect each other.
 */
#include "appusermodel.h"
#include "check.h"

#include <windows.h>

#include <string>

using namespace kovena;

namespace {

// Not the program's own identifier, so that a run on a real Windows desktop leaves it alone.
constexpr wchar_t testId[] = L"ru.kovena.desktop.check";

void removeRegistration()
{
    // The result is ignored on purpose: before the first registration there may be no key to
    // delete.
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(win::appUserModelKeyPrefix) + testId).c_str());
}

} // namespace

TEST_CASE(registrationNamesTheProgramForToasts)
{
    removeRegistration();
    CHECK(!win::appUserModelValue(testId, L"DisplayName").has_value());

    // The steps share one key, so each must overwrite the last; the third has to remove the icon
    // the second left.
    const struct {
        const char *name;
        std::wstring displayName;
        std::wstring icon;
    } steps[] = {
        {"first registration", L"Kovena", L"C:\\Program Files\\Kovena\\kovena.png"},
        {"again, renamed and moved", L"Ковена", L"D:\\Kovena\\kovena.png"},
        {"again, without an icon", L"Kovena", L""},
    };
    for (const auto &step : steps) {
        check::Row row(step.name);
        CHECK(win::registerAppUserModel(testId, step.displayName, step.icon));
        CHECK(win::appUserModelValue(testId, L"DisplayName") == step.displayName);
        if (step.icon.empty())
            CHECK(!win::appUserModelValue(testId, L"IconUri").has_value());
        else
            CHECK(win::appUserModelValue(testId, L"IconUri") == step.icon);
    }
    CHECK(!win::registerAppUserModel(L"", L"Kovena", L""));
    CHECK(!win::registerAppUserModel(testId, L"", L""));
    removeRegistration();
}
