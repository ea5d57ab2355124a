// The application's themes: the seed shows as primary and secondary exactly, every
// other role is the reference scheme's, and both carry the two display styles.
#include "theme/my_theme.h"

#include "reference_schemes.h"

#include <gtest/gtest.h>

#include <string>

namespace kestova {
namespace {

using testing::ReferenceScheme;

// Checks the application's themes against reference schemes read from a data file, building each
// theme by the case's brightness and comparing it role by role. The schemes load once, on the
// first call, and the static vector keeps the returned reference valid for later callers.
const std::vector<ReferenceScheme> &references()
{
    static const std::vector<ReferenceScheme> schemes = testing::loadReferenceSchemes();
    return schemes;
}

class MyThemeTest : public ::testing::TestWithParam<ReferenceScheme> { };

TEST_P(MyThemeTest, SeedReplacesPrimaryAndSecondaryAndNothingElse)
{
    const ReferenceScheme &reference = GetParam();
    const ThemeData theme = reference.brightness == Brightness::Dark
        ? MyTheme::dark(reference.seed)
        : MyTheme::light(reference.seed);
    EXPECT_EQ(theme.brightness(), reference.brightness);
    for (const ColorRole &role : kColorRoles) {
        const std::string name(role.name);
        // The seed is expected with its alpha untouched. For other roles `at` throws if the data
        // lacks the name, which fails the case.
        const Argb expected
            = name == "primary" || name == "secondary" ? reference.seed : reference.roles.at(name);
        EXPECT_EQ(theme.colorScheme.*role.member, expected) << name;
    }
}

// GoogleTest evaluates this list while registering tests, so a load error surfaces before any test
// body runs.
INSTANTIATE_TEST_SUITE_P(AllSeeds, MyThemeTest, ::testing::ValuesIn(references()));

TEST(MyTheme, BothThemesOverrideTheTwoDisplayStyles)
{
    // Unset fields are compared too, so displayLarge may set its second field alone.
    const TextStyleOverride displayLarge {std::nullopt, 18.0, std::nullopt};
    const TextStyleOverride displayMedium {QStringLiteral("OpenSans"), 20.0, 500};
    for (const ThemeData &theme : {MyTheme::light(0xFF607D8B), MyTheme::dark(0xFF607D8B)}) {
        EXPECT_EQ(theme.displayLarge, displayLarge);
        EXPECT_EQ(theme.displayMedium, displayMedium);
    }
}

} // namespace
} // namespace kestova
