// The palette of seed colours: one opaque colour per entry, the default seed among them,
// and a distinct name for every entry in each language.
#include "providers/general_settings_provider.h"
#include "theme/palette_colors.h"

#include <gtest/gtest.h>

#include <set>

namespace kestova {
namespace {

TEST(PaletteColors, AreDistinctOpaqueColoursWithTheDefaultSeedSecond)
{
    std::set<Argb> seen;
    for (const PaletteColor &color : paletteColors()) {
        EXPECT_EQ(color.argb >> 24, 0xFFu) << std::hex << color.argb;
        EXPECT_TRUE(seen.insert(color.argb).second) << std::hex << color.argb;
    }
    // With nothing stored the page marks the default seed, so it must be an entry.
    EXPECT_EQ(paletteColors()[1].argb, GeneralSettings::defaultColor);
}

TEST(PaletteColors, HaveADistinctNameInEachLanguage)
{
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        std::set<QString> names;
        for (std::size_t i = 0; i < paletteSize; ++i) {
            const QString name = paletteColorName(i, language);
            EXPECT_FALSE(name.isEmpty()) << i;
            EXPECT_TRUE(names.insert(name).second) << qPrintable(name);
        }
    }
    for (std::size_t i = 0; i < paletteSize; ++i)
        EXPECT_NE(paletteColorName(i, u"ar"), paletteColorName(i, u"en")) << i;
    EXPECT_EQ(paletteColorName(0, u"en"), QStringLiteral("Green"));
    EXPECT_EQ(paletteColorName(0, u"ar"), QStringLiteral("أخضر"));
    // A language without names of its own reads the English ones.
    EXPECT_EQ(paletteColorName(0, u"fr"), QStringLiteral("Green"));
    EXPECT_EQ(paletteColorName(paletteSize, u"en"), QString());
}

} // namespace
} // namespace kestova
