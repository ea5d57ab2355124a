// The toolkit's texts: filled in both languages, loaded by their delegate, switched together.
#include "l10n/l10n.h"
#include "l10n/toolkit_localizations.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <memory>

namespace kestova {
namespace {

// Looks up the toolkit's texts for Arabic and English and compares the two tables property by
// property through Qt's meta-object. It then loads them through the delegates that
// AppLocalizations lists, and finally through a context whose locale is switched. Because the
// first test walks the properties at run time, a new QString property is checked without a change
// here.
TEST(ToolkitTables, FillEveryTextInBothLanguagesAndCarryTheReadingDirection)
{
    const auto en = lookupToolkitLocalizations(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const auto ar = lookupToolkitLocalizations(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
    EXPECT_EQ(en->textDirection(), Qt::LeftToRight);
    EXPECT_EQ(ar->textDirection(), Qt::RightToLeft);

    const QMetaObject &meta = ToolkitLocalizations::staticMetaObject;
    int texts = 0;
    // Starting at propertyOffset skips properties inherited from the base class, such as QObject's
    // objectName, which would be empty in both tables.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.metaType() != QMetaType::fromType<QString>())
            continue;
        ++texts;
        const QString english = property.read(en.get()).toString();
        const QString arabic = property.read(ar.get()).toString();
        EXPECT_FALSE(english.isEmpty()) << property.name();
        EXPECT_FALSE(arabic.isEmpty()) << property.name();
        EXPECT_NE(english, arabic) << property.name() << " is not translated";
    }
    // Without this the test would pass with no text compared, for instance if the properties
    // changed type and the filter skipped them.
    EXPECT_GT(texts, 0);
}

TEST(ToolkitTables, AreLoadedThroughTheSecondDelegateAndRefuseOtherLanguages)
{
    const auto &delegates = AppLocalizations::delegates();
    // Ends the test on a wrong size, because the next lines index both places. The order of the
    // list is part of what is checked.
    ASSERT_EQ(delegates.size(), 2);
    EXPECT_EQ(delegates[0], &AppLocalizations::delegate());
    EXPECT_EQ(delegates[1], &ToolkitLocalizations::delegate());

    for (const LocalizationsDelegate *delegate : delegates) {
        EXPECT_TRUE(delegate->isSupported(QLocale(QLocale::Arabic, QLocale::Egypt)));
        EXPECT_TRUE(delegate->isSupported(QLocale(QLocale::English, QLocale::UnitedStates)));
        EXPECT_FALSE(delegate->isSupported(QLocale(QLocale::French)));
        EXPECT_THROW((void)delegate->load(QLocale(QLocale::French)), UnsupportedLocaleError);
        EXPECT_FALSE(delegate->shouldReload(*delegate));
    }
}

TEST(ToolkitTables, SwitchWithTheContext)
{
    LocalizationContext ctx;
    EXPECT_EQ(ctx.toolkitLocalizations()->localeName(), u"ar");
    ctx.setLocale(QLocale(QLocale::English));
    EXPECT_EQ(ctx.toolkitLocalizations()->localeName(), u"en");
    EXPECT_EQ(ctx.toolkitLocalizations()->cancelButtonLabel(), u"Cancel");
}

} // namespace
} // namespace kestova
