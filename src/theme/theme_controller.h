// Theme: the colours and display styles every view reads. It holds the light and dark
// themes of the seed colour, shows the one in force by the theme mode and the system's
// appearance, and moves every colour from the old theme to the new one over 200 ms,
// linearly, whenever one of them changes, so the whole window animates at once.
#pragma once

#include "qml/qml_provided.h"
#include "theme/my_theme.h"
#include "theme/theme_mode.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqml.h>

#include <array>

namespace kestova {

class ThemeController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    // Inputs, bound by the application root.
    Q_PROPERTY(quint32 seed READ seed WRITE setSeed NOTIFY inputsChanged)
    Q_PROPERTY(kestova::theme_modes::ThemeMode mode READ mode WRITE setMode NOTIFY inputsChanged)
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY inputsChanged)
    // Off until the window is up, so the first frame shows the final colours.
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY animatedChanged)
    // Whether a transition between two themes is under way.
    Q_PROPERTY(bool animating READ isAnimating NOTIFY animatingChanged)

    // The theme in force.
    Q_PROPERTY(bool dark READ dark NOTIFY inputsChanged)
    Q_PROPERTY(QFont displayLarge READ displayLarge CONSTANT)
    Q_PROPERTY(QFont displayMedium READ displayMedium CONSTANT)
    Q_PROPERTY(int animationDuration READ animationDuration CONSTANT)

    // The scrim of modal dialogs: the scrim role at the Material 3 scrim opacity.
    Q_PROPERTY(QColor modalScrim READ modalScrim NOTIFY colorsChanged)
    // The grey border of the result cards and the birth-date field, the same in both
    // themes and for every seed (the Material grey 400).
    Q_PROPERTY(QColor decorationBorder READ decorationBorder CONSTANT)
    // The scroll bars' handle at rest, under the pointer and dragged: black or white by
    // the theme in force, at once rather than over the colours' transition; and the
    // faint track of an interactive bar.
    Q_PROPERTY(QColor scrollBar READ scrollBar NOTIFY inputsChanged)
    Q_PROPERTY(QColor scrollBarHovered READ scrollBarHovered NOTIFY inputsChanged)
    Q_PROPERTY(QColor scrollBarPressed READ scrollBarPressed NOTIFY inputsChanged)
    Q_PROPERTY(QColor scrollBarTrack READ scrollBarTrack CONSTANT)

    // The primary for text: the seed where it reads against what lies beneath, else the
    // nearest tone of it that does. On the result cards' gradient, and on the window's
    // and the dialog's surfaces (text buttons, the dialog's marked day and year).
    Q_PROPERTY(QColor primaryTextOnCard READ primaryTextOnCard NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryText READ primaryText NOTIFY colorsChanged)

    // One property per colour role of the scheme.
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryFixed READ primaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryFixedDim READ primaryFixedDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryFixed READ onPrimaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryFixedVariant READ onPrimaryFixedVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryFixed READ secondaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryFixedDim READ secondaryFixedDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryFixed READ onSecondaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryFixedVariant READ onSecondaryFixedVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryFixed READ tertiaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryFixedDim READ tertiaryFixedDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryFixed READ onTertiaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryFixedVariant READ onTertiaryFixedVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY colorsChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY colorsChanged)

public:
    explicit ThemeController(QObject *parent = nullptr);
    static ThemeController *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<ThemeController>(engine, "Theme");
    }

    quint32 seed() const { return seed_; }
    void setSeed(quint32 seed);
    ThemeMode mode() const { return mode_; }
    void setMode(ThemeMode mode);
    bool systemDark() const { return systemDark_; }
    void setSystemDark(bool dark);
    bool animated() const { return animated_; }
    void setAnimated(bool animated);

    bool dark() const;
    QColor modalScrim() const
    {
        QColor color = scrim();
        color.setAlphaF(float(kScrimOpacity));
        return color;
    }
    static QColor decorationBorder() { return QColor::fromRgba(0xFFBDBDBDu); }
    QColor scrollBar() const { return scrollBarShade(0x40u); }
    QColor scrollBarHovered() const { return scrollBarShade(0x60u); }
    QColor scrollBarPressed() const { return scrollBarShade(0x80u); }
    static QColor scrollBarTrack() { return QColor::fromRgba(0x0E000000u); }
    QFont displayLarge() const;
    QFont displayMedium() const;
    static constexpr int animationDuration() { return 200; }

    // The theme the inputs select, without animation.
    const ThemeData &target() const { return target_; }
    bool isAnimating() const { return animation_.state() == QAbstractAnimation::Running; }

    QColor primaryTextOnCard() const { return shown_[kPrimaryTextOnCard]; }
    QColor primaryText() const { return shown_[kPrimaryText]; }

    QColor primary() const { return color(&ColorScheme::primary); }
    QColor onPrimary() const { return color(&ColorScheme::onPrimary); }
    QColor primaryContainer() const { return color(&ColorScheme::primaryContainer); }
    QColor onPrimaryContainer() const { return color(&ColorScheme::onPrimaryContainer); }
    QColor primaryFixed() const { return color(&ColorScheme::primaryFixed); }
    QColor primaryFixedDim() const { return color(&ColorScheme::primaryFixedDim); }
    QColor onPrimaryFixed() const { return color(&ColorScheme::onPrimaryFixed); }
    QColor onPrimaryFixedVariant() const { return color(&ColorScheme::onPrimaryFixedVariant); }
    QColor secondary() const { return color(&ColorScheme::secondary); }
    QColor onSecondary() const { return color(&ColorScheme::onSecondary); }
    QColor secondaryContainer() const { return color(&ColorScheme::secondaryContainer); }
    QColor onSecondaryContainer() const { return color(&ColorScheme::onSecondaryContainer); }
    QColor secondaryFixed() const { return color(&ColorScheme::secondaryFixed); }
    QColor secondaryFixedDim() const { return color(&ColorScheme::secondaryFixedDim); }
    QColor onSecondaryFixed() const { return color(&ColorScheme::onSecondaryFixed); }
    QColor onSecondaryFixedVariant() const { return color(&ColorScheme::onSecondaryFixedVariant); }
    QColor tertiary() const { return color(&ColorScheme::tertiary); }
    QColor onTertiary() const { return color(&ColorScheme::onTertiary); }
    QColor tertiaryContainer() const { return color(&ColorScheme::tertiaryContainer); }
    QColor onTertiaryContainer() const { return color(&ColorScheme::onTertiaryContainer); }
    QColor tertiaryFixed() const { return color(&ColorScheme::tertiaryFixed); }
    QColor tertiaryFixedDim() const { return color(&ColorScheme::tertiaryFixedDim); }
    QColor onTertiaryFixed() const { return color(&ColorScheme::onTertiaryFixed); }
    QColor onTertiaryFixedVariant() const { return color(&ColorScheme::onTertiaryFixedVariant); }
    QColor error() const { return color(&ColorScheme::error); }
    QColor onError() const { return color(&ColorScheme::onError); }
    QColor errorContainer() const { return color(&ColorScheme::errorContainer); }
    QColor onErrorContainer() const { return color(&ColorScheme::onErrorContainer); }
    QColor surface() const { return color(&ColorScheme::surface); }
    QColor onSurface() const { return color(&ColorScheme::onSurface); }
    QColor surfaceDim() const { return color(&ColorScheme::surfaceDim); }
    QColor surfaceBright() const { return color(&ColorScheme::surfaceBright); }
    QColor surfaceContainerLowest() const { return color(&ColorScheme::surfaceContainerLowest); }
    QColor surfaceContainerLow() const { return color(&ColorScheme::surfaceContainerLow); }
    QColor surfaceContainer() const { return color(&ColorScheme::surfaceContainer); }
    QColor surfaceContainerHigh() const { return color(&ColorScheme::surfaceContainerHigh); }
    QColor surfaceContainerHighest() const { return color(&ColorScheme::surfaceContainerHighest); }
    QColor onSurfaceVariant() const { return color(&ColorScheme::onSurfaceVariant); }
    QColor outline() const { return color(&ColorScheme::outline); }
    QColor outlineVariant() const { return color(&ColorScheme::outlineVariant); }
    QColor shadow() const { return color(&ColorScheme::shadow); }
    QColor scrim() const { return color(&ColorScheme::scrim); }
    QColor inverseSurface() const { return color(&ColorScheme::inverseSurface); }
    QColor inverseOnSurface() const { return color(&ColorScheme::inverseOnSurface); }
    QColor inversePrimary() const { return color(&ColorScheme::inversePrimary); }
    QColor surfaceTint() const { return color(&ColorScheme::surfaceTint); }

signals:
    void inputsChanged();
    void animatedChanged();
    void animatingChanged();
    void colorsChanged();

private:
    // The scheme's roles first, then the readable text colours.
    static constexpr std::size_t kPrimaryTextOnCard = kColorRoles.size();
    static constexpr std::size_t kPrimaryText = kPrimaryTextOnCard + 1;
    static constexpr std::size_t kShownCount = kPrimaryText + 1;

    QColor color(Argb ColorScheme::*role) const;
    // Black in the light theme, white in the dark one, at `alpha`.
    QColor scrollBarShade(quint32 alpha) const
    {
        return QColor::fromRgba((alpha << 24) | (dark() ? 0xFFFFFFu : 0u));
    }
    void retarget();
    void step(double progress);

    quint32 seed_;
    ThemeMode mode_ = ThemeMode::System;
    bool systemDark_ = false;
    bool animated_ = false;
    ThemeData target_;
    std::array<Argb, kShownCount> targetColors_ {};
    std::array<QColor, kShownCount> from_ {};
    std::array<QColor, kShownCount> shown_ {};
    QVariantAnimation animation_;
};

} // namespace kestova
