// The generated scheme against the reference schemes: every role, both brightnesses,
// exact ARGB equality.
#include "theme/scheme_tonal_spot.h"

#include "reference_schemes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace kestova {
namespace {

using testing::ReferenceScheme;

std::string hex(Argb argb)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", argb);
    return text;
}

const std::vector<ReferenceScheme> &references()
{
    static const std::vector<ReferenceScheme> schemes = testing::loadReferenceSchemes();
    return schemes;
}

std::string caseName(const ::testing::TestParamInfo<ReferenceScheme> &info)
{
    return hex(info.param.seed).substr(2)
        + (info.param.brightness == Brightness::Dark ? "_dark" : "_light");
}

// Guards the table below against a data file that silently lost cases: 25 seeds (the
// twelve palette colours, black, white, grey, the primaries and secondaries, and one
// seed with alpha), each in both brightnesses.
TEST(ReferenceSchemes, HoldEverySeedInBothBrightnesses)
{
    std::map<Argb, int> brightnesses;
    for (const ReferenceScheme &scheme : references())
        brightnesses[scheme.seed] |= scheme.brightness == Brightness::Dark ? 2 : 1;
    EXPECT_EQ(brightnesses.size(), 25u);
    for (const auto &[seed, seen] : brightnesses)
        EXPECT_EQ(seen, 3) << hex(seed);
    EXPECT_TRUE(brightnesses.contains(0x80ABCDEF));
}

class ReferenceSchemeTest : public ::testing::TestWithParam<ReferenceScheme> { };

TEST_P(ReferenceSchemeTest, EveryRoleMatchesTheReferenceExactly)
{
    const ReferenceScheme &reference = GetParam();
    const ColorScheme scheme = tonalSpotColorScheme(reference.seed, reference.brightness);
    EXPECT_EQ(scheme.brightness, reference.brightness);
    ASSERT_EQ(reference.roles.size(), kColorRoles.size()) << "the reference lacks roles";
    for (const ColorRole &role : kColorRoles) {
        const auto expected = reference.roles.find(std::string(role.name));
        ASSERT_NE(expected, reference.roles.end()) << role.name << " missing from the reference";
        EXPECT_EQ(hex(scheme.*role.member), hex(expected->second)) << role.name;
    }
}

INSTANTIATE_TEST_SUITE_P(AllSeeds, ReferenceSchemeTest, ::testing::ValuesIn(references()),
                         caseName);

} // namespace
} // namespace kestova
