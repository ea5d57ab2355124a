// Theme: the scheme in force and its 200 ms linear transitions.
#include "theme_controller.h"

#include "theme/palette_colors.h"
#include "theme/readable_color.h"

#include <QEasingCurve>

namespace kestova {
namespace {

// Each channel moves on its own, alpha included: red 0.2 towards 0.6 at t = 0.5 gives 0.4.
QColor lerp(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The index found here is also the role's slot in shown_, because retarget() fills targetColors_
// in kColorRoles order.
std::size_t roleIndex(Argb ColorScheme::*role)
{
    for (std::size_t i = 0; i < kColorRoles.size(); ++i) {
        if (kColorRoles[i].member == role)
            return i;
    }
    return 0;
}

} // namespace

ThemeController::ThemeController(QObject *parent)
    : QObject(parent)
    , seed_(kDefaultSeedColor)
{
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(animationDuration());
    animation_.setEasingCurve(QEasingCurve::Linear);
    connect(&animation_, &QAbstractAnimation::stateChanged, this,
            &ThemeController::animatingChanged);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { step(value.toDouble()); });
    // No colour has been shown yet, so this sets the first theme without a transition.
    retarget();
    step(1.0);
}

void ThemeController::setSeed(quint32 seed)
{
    if (seed == seed_)
        return;
    seed_ = seed;
    // Retargeting comes before the signal, so a listener that reads target() already gets the new
    // theme.
    retarget();
    emit inputsChanged();
}

void ThemeController::setMode(ThemeMode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    retarget();
    emit inputsChanged();
}

void ThemeController::setSystemDark(bool dark)
{
    if (dark == systemDark_)
        return;
    systemDark_ = dark;
    // Under a fixed light or dark mode this finds the same theme and leaves the colours alone, yet
    // the input itself has changed and is still announced.
    retarget();
    emit inputsChanged();
}

void ThemeController::setAnimated(bool animated)
{
    if (animated == animated_)
        return;
    animated_ = animated;
    emit animatedChanged();
}

bool ThemeController::dark() const
{
    return mode_ == ThemeMode::Dark || (mode_ == ThemeMode::System && systemDark_);
}

QFont ThemeController::displayLarge() const
{
    QFont font;
    // Only the size is overridden (18 px); family and weight stay those of the default font.
    if (MyTheme::displayLargeOverride.fontSize)
        font.setPixelSize(int(*MyTheme::displayLargeOverride.fontSize));
    return font;
}

QFont ThemeController::displayMedium() const
{
    const TextStyleOverride &style = MyTheme::displayMediumOverride;
    QFont font(style.fontFamily.value_or(QString()));
    if (style.fontSize)
        font.setPixelSize(int(*style.fontSize));
    if (style.fontWeight)
        font.setWeight(QFont::Weight(*style.fontWeight));
    return font;
}

QColor ThemeController::color(Argb ColorScheme::*role) const
{
    return shown_[roleIndex(role)];
}

void ThemeController::retarget()
{
    const ThemeData next = dark() ? MyTheme::dark(seed_) : MyTheme::light(seed_);
    // Setting an equal theme again must not restart a transition under way. An invalid first
    // colour marks the call from the constructor, which has to go through.
    if (shown_[0].isValid() && next == target_)
        return;
    target_ = next;
    const ColorScheme &scheme = target_.colorScheme;
    for (std::size_t i = 0; i < kColorRoles.size(); ++i)
        targetColors_[i] = scheme.*kColorRoles[i].member;
    // Contrast is worked out for the final scheme only; during a transition the text colours are
    // blended like the others.
    targetColors_[kPrimaryTextOnCard]
        = readableText(scheme.primary, cardBackdrops(scheme), kDrawnTextContrast).argb;
    targetColors_[kPrimaryText]
        = readableText(scheme.primary, surfaceBackdrops(scheme), kDrawnTextContrast).argb;
    // Starting from the colours on screen, not the old target, keeps a change in mid-transition
    // from jumping.
    from_ = shown_;
    // Calling start() on a running animation does nothing, so it is stopped first to give the new
    // transition its full 200 ms.
    animation_.stop();
    if (animated_ && shown_[0].isValid())
        animation_.start();
    else
        step(1.0);
}

void ThemeController::step(double progress)
{
    for (std::size_t i = 0; i < kShownCount; ++i) {
        const QColor to = QColor::fromRgba(targetColors_[i]);
        // With no earlier colour to blend from, the target is taken whole at any progress.
        shown_[i] = from_[i].isValid() ? lerp(from_[i], to, progress) : to;
    }
    emit colorsChanged();
}

} // namespace kestova
