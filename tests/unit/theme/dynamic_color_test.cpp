// Contrast arithmetic and the rules that place a role's tone against its background.
#include "theme/dynamic_color.h"
#include "theme/scheme_tonal_spot.h"

#include <gtest/gtest.h>

namespace kestova::color {
namespace {

TEST(Contrast, RatioRunsFromOneToTwentyOneWhateverTheOrder)
{
    EXPECT_DOUBLE_EQ(contrast::ratioOfTones(50, 50), 1.0);
    EXPECT_NEAR(contrast::ratioOfTones(0, 100), 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(contrast::ratioOfTones(30, 80), contrast::ratioOfTones(80, 30));
    // Tones outside 0..100 count as the nearest end.
    EXPECT_DOUBLE_EQ(contrast::ratioOfTones(-10, 120), contrast::ratioOfTones(0, 100));
}

struct SideCase {
    double tone, ratio;
    bool lighterExists, darkerExists;
};

class ContrastSides : public ::testing::TestWithParam<SideCase> { };

TEST_P(ContrastSides, FoundTonesMeetTheRatioAndImpossibleOnesAreMinusOne)
{
    const auto [tone, ratio, lighterExists, darkerExists] = GetParam();
    const double lighter = contrast::lighter(tone, ratio);
    const double darker = contrast::darker(tone, ratio);
    if (lighterExists) {
        EXPECT_GT(lighter, tone);
        EXPECT_GE(contrast::ratioOfTones(lighter, tone), ratio);
    } else {
        EXPECT_EQ(lighter, -1.0);
        EXPECT_EQ(contrast::lighterUnsafe(tone, ratio), 100.0);
    }
    if (darkerExists) {
        EXPECT_LT(darker, tone);
        EXPECT_GE(contrast::ratioOfTones(darker, tone), ratio);
    } else {
        EXPECT_EQ(darker, -1.0);
        EXPECT_EQ(contrast::darkerUnsafe(tone, ratio), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ContrastSides,
                         ::testing::Values(SideCase {50, 3, true, true},
                                           SideCase {90, 4.5, false, true},
                                           SideCase {10, 7, true, false},
                                           SideCase {50, 7, false, false},
                                           SideCase {-1, 1.5, false, false}));

TEST(ContrastCurve, InterpolatesBetweenItsFourLevels)
{
    const ContrastCurve curve {1, 3, 5, 9};
    EXPECT_EQ(curve.get(-2), 1);
    EXPECT_EQ(curve.get(-0.5), 2);
    EXPECT_EQ(curve.get(0), 3);
    EXPECT_EQ(curve.get(0.25), 4);
    EXPECT_EQ(curve.get(0.75), 7);
    EXPECT_EQ(curve.get(1), 9);
}

struct ForegroundCase {
    double background, ratio;
    enum Side { Lighter, Darker } expected;
    bool reachable;
};

class ForegroundTone : public ::testing::TestWithParam<ForegroundCase> { };

// Text goes light on backgrounds darker than tone 60 and dark otherwise, unless only
// the other side reaches the ratio; when neither does, it takes the better extreme.
TEST_P(ForegroundTone, PicksTheSideThatReachesTheRatio)
{
    const auto [background, ratio, expected, reachable] = GetParam();
    const double tone = DynamicColor::foregroundTone(background, ratio);
    if (expected == ForegroundCase::Lighter)
        EXPECT_GT(tone, background);
    else
        EXPECT_LT(tone, background);
    if (reachable)
        EXPECT_GE(contrast::ratioOfTones(tone, background), ratio);
    else
        EXPECT_TRUE(tone == 0.0 || tone == 100.0) << tone;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForegroundTone,
    ::testing::Values(ForegroundCase {90, 4.5, ForegroundCase::Darker, true},
                      ForegroundCase {10, 4.5, ForegroundCase::Lighter, true},
                      ForegroundCase {55, 3, ForegroundCase::Lighter, true},
                      ForegroundCase {60, 3, ForegroundCase::Darker, true},
                      // Tones are rounded before the choice: 59.6 counts as 60.
                      ForegroundCase {59.6, 3, ForegroundCase::Darker, true},
                      // Tone 55 prefers light text, but only dark text reaches 4.5 on it.
                      ForegroundCase {55, 4.5, ForegroundCase::Darker, true},
                      ForegroundCase {50, 7, ForegroundCase::Darker, false}));

// Roles of fixed tones, set per case, for the rules the tonal-spot roles never reach
// at standard contrast.
struct Fixture {
    static inline double firstTone = 0, secondTone = 0, ownTone = 0;
    static inline const DynamicColor first {"first", &DynamicScheme::neutralPalette,
                                            [](const DynamicScheme &) { return firstTone; }, true};
    static inline const DynamicColor second {"second", &DynamicScheme::neutralPalette,
                                             [](const DynamicScheme &) { return secondTone; },
                                             true};
    static const DynamicColor *onFirst(const DynamicScheme &) { return &first; }
    static const DynamicColor *onSecond(const DynamicScheme &) { return &second; }
    static double own(const DynamicScheme &) { return ownTone; }

    static DynamicScheme scheme(bool dark = false)
    {
        return kestova::schemeTonalSpot(0xFF6750A4, dark);
    }

    // A tone-delta pair on background `first`: `nearer` must stay nearer to it.
    static inline double nearerTone = 0, fartherTone = 0;
    static inline bool stayTogether = false;
    static ToneDeltaPair pair(const DynamicScheme &);
    static inline const DynamicColor nearer {"nearer",
                                             &DynamicScheme::neutralPalette,
                                             [](const DynamicScheme &) { return nearerTone; },
                                             true,
                                             onFirst,
                                             nullptr,
                                             ContrastCurve {1, 1, 1, 1},
                                             pair};
    static inline const DynamicColor farther {"farther",
                                              &DynamicScheme::neutralPalette,
                                              [](const DynamicScheme &) { return fartherTone; },
                                              true,
                                              onFirst,
                                              nullptr,
                                              ContrastCurve {1, 1, 1, 1},
                                              pair};
};

ToneDeltaPair Fixture::pair(const DynamicScheme &)
{
    return {&nearer, &farther, 10, TonePolarity::Nearer, stayTogether};
}

struct TwoBackgroundsCase {
    double first, second;
    bool lighter; // the text goes above both (else below both)
    bool reachable;
};

class TwoBackgrounds : public ::testing::TestWithParam<TwoBackgroundsCase> { };

// Text drawn on either of two backgrounds must clear both at once.
TEST_P(TwoBackgrounds, TextClearsBothBackgrounds)
{
    const auto [first, second, lighter, reachable] = GetParam();
    Fixture::firstTone = first;
    Fixture::secondTone = second;
    Fixture::ownTone = (first + second) / 2;
    const DynamicColor text {"text",
                             &DynamicScheme::neutralPalette,
                             Fixture::own,
                             false,
                             Fixture::onFirst,
                             Fixture::onSecond,
                             ContrastCurve {4.5, 4.5, 4.5, 4.5}};
    const double tone = text.getTone(Fixture::scheme());
    EXPECT_EQ(tone > std::max(first, second), lighter) << tone;
    if (reachable) {
        EXPECT_GE(contrast::ratioOfTones(tone, first), 4.5) << tone;
        EXPECT_GE(contrast::ratioOfTones(tone, second), 4.5) << tone;
    } else {
        EXPECT_EQ(tone, lighter ? 100.0 : 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoBackgrounds,
                         ::testing::Values(TwoBackgroundsCase {30, 40, true, true},
                                           TwoBackgroundsCase {90, 80, false, true},
                                           TwoBackgroundsCase {70, 95, false, true},
                                           TwoBackgroundsCase {45, 60, true, false}));

// No background role lands on tones 50 to 59, where neither light nor dark text
// reaches 4.5:1: it goes down to 49, or up to 60 when 49 would not contrast enough with
// what it sits on.
TEST(DynamicColor, BackgroundRolesSkipTheMiddleBand)
{
    struct Case {
        double own, under, ratio, expected;
    };
    for (const auto [own, under, ratio, expected] : {Case {55, 100, 1, 49}, Case {50, 98, 1, 49},
                                                     Case {55, 35, 2, 60}, Case {48, 100, 1, 48}}) {
        Fixture::firstTone = under;
        Fixture::ownTone = own;
        const DynamicColor role {"role",
                                 &DynamicScheme::neutralPalette,
                                 Fixture::own,
                                 true,
                                 Fixture::onFirst,
                                 nullptr,
                                 ContrastCurve {ratio, ratio, ratio, ratio}};
        EXPECT_EQ(role.getTone(Fixture::scheme()), expected) << own << " on " << under;
    }
}

struct PairCase {
    bool dark;
    double nearer, farther;
    bool stayTogether;
    double expectedNearer, expectedFarther;
};

class TonePair : public ::testing::TestWithParam<PairCase> { };

// A pair closer than its delta is pushed apart away from the background, and neither
// role is left in the 50..59 band.
TEST_P(TonePair, KeepsItsDeltaAndLeavesTheMiddleBand)
{
    const PairCase c = GetParam();
    Fixture::firstTone = c.dark ? 6 : 98;
    Fixture::nearerTone = c.nearer;
    Fixture::fartherTone = c.farther;
    Fixture::stayTogether = c.stayTogether;
    const DynamicScheme scheme = Fixture::scheme(c.dark);
    EXPECT_EQ(Fixture::nearer.getTone(scheme), c.expectedNearer);
    EXPECT_EQ(Fixture::farther.getTone(scheme), c.expectedFarther);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TonePair,
    ::testing::Values(
        PairCase {false, 90, 40, false, 90, 40}, // far enough apart already
        PairCase {false, 90, 85, false, 90, 80}, // light: the farther one goes darker
        PairCase {true, 30, 35, false, 30, 40}, // dark: the farther one goes lighter
        PairCase {false, 5, 3, false, 10, 0}, // no room below: the nearer one moves up
        PairCase {false, 55, 30, false, 49, 30}, // nearer in the band, light: down to 49
        PairCase {false, 55, 45, false, 49, 39}, // ... and the farther one follows
        PairCase {true, 52, 80, false, 60, 80}, // nearer in the band, dark: up to 60
        PairCase {false, 70, 55, false, 70, 49}, // farther in the band: it alone moves
        PairCase {false, 70, 55, true, 49, 39})); // unless the pair stays together

TEST(DynamicColor, ContainersStayTenTonesFromTheirAccents)
{
    using namespace roles;
    for (const bool dark : {false, true}) {
        const DynamicScheme scheme = kestova::schemeTonalSpot(0xFF6750A4, dark);
        for (const auto &[accent, container] :
             {std::pair {&primary, &primaryContainer}, std::pair {&secondary, &secondaryContainer},
              std::pair {&tertiary, &tertiaryContainer}, std::pair {&error, &errorContainer}})
            EXPECT_GE(std::abs(accent->getTone(scheme) - container->getTone(scheme)), 10.0)
                << accent->name << (dark ? " dark" : " light");
        EXPECT_NEAR(primaryFixed.getTone(scheme) - primaryFixedDim.getTone(scheme), 10.0, 1e-9);
    }
}

} // namespace
} // namespace kestova::color
