// The settings page's palette of seed colours and their names.
#include "theme/palette_colors.h"

namespace kestova {

// The table is built at compile time and shared by all callers, so the returned reference and the
// name views inside it stay valid for the whole run.
const std::array<PaletteColor, paletteSize> &paletteColors()
{
    static constexpr std::array<PaletteColor, paletteSize> colors {{
        {0xFF5FBE1E, u"Green", u"أخضر"},
        {0xFF607D8B, u"Blue grey", u"رمادي مزرق"},
        {0xFFF44336, u"Red", u"أحمر"},
        {0xFFE91E63, u"Pink", u"وردي"},
        {0xFFE040FB, u"Purple", u"بنفسجي"},
        {0xFF3F51B5, u"Indigo", u"نيلي"},
        {0xFFE0A800, u"Amber", u"كهرماني"},
        {0xFF2196F3, u"Blue", u"أزرق"},
        {0xFF009688, u"Teal", u"أزرق مخضر"},
        {0xFFCDDC39, u"Lime", u"ليموني"},
        {0xFFFF6E40, u"Deep orange", u"برتقالي داكن"},
        {0xFF795548, u"Brown", u"بني"},
    }};
    return colors;
}

QString paletteColorName(std::size_t index, QStringView languageCode)
{
    // Array indexing below checks no bounds, so 12 or more has to leave here with a null string.
    if (index >= paletteSize)
        return {};
    const PaletteColor &color = paletteColors()[index];
    // The match is exact: "ar-EG" or "AR" gets the English name.
    return (languageCode == u"ar" ? color.arabicName : color.englishName).toString();
}

} // namespace kestova
