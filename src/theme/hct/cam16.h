// CAM16 colour appearance under the standard viewing conditions of dynamic colour:
// D65 white, an adapting luminance of 200/pi cd/m^2 times the Y of L* 50, a mid-grey
// (L* 50) background and an average surround. Hue and chroma of this model are the
// H and C of HCT.
#pragma once

#include "color_math.h"

namespace kestova::color {

struct ViewingConditions {
    double n = 0; // background luminance relative to white
    double aw = 0; // achromatic response of white
    double nbb = 0;
    double ncb = 0;
    double c = 0; // impact of the surround
    double nc = 0; // chromatic induction factor
    Vec3 rgbD {}; // degree-of-adaptation gains of the three cone responses
    double fl = 0; // luminance-level adaptation factor
    double flRoot = 0; // fl^0.25
    double z = 0; // base exponential nonlinearity

    static ViewingConditions make(const Vec3 &whitePoint, double adaptingLuminance,
                                  double backgroundLstar, double surround,
                                  bool discountingIlluminant);
    // The conditions every HCT colour is defined under; computed once.
    static const ViewingConditions &standard();
};

// The CAM16 cone space (M16 matrix) from XYZ.
const Mat3 &coneFromXyzMatrix();

class Cam16 {
public:
    static Cam16 fromArgb(Argb argb);
    static Cam16 fromXyz(const Vec3 &xyz, const ViewingConditions &vc);
    // Lightness J, chroma C and hue h (degrees) to the rest of the appearance values.
    static Cam16 fromJch(double j, double chroma, double hue);

    double hue() const { return hue_; }
    double chroma() const { return chroma_; }
    double j() const { return j_; } // lightness
    double q() const { return q_; } // brightness
    double m() const { return m_; } // colourfulness
    double s() const { return s_; } // saturation

    // The XYZ that shows these appearance values under `vc`, and its sRGB colour
    // (clamped to the gamut) under the standard conditions.
    Vec3 xyzIn(const ViewingConditions &vc) const;
    Argb toArgb() const;

private:
    Cam16(double hue, double chroma, double j, double q, double m, double s)
        : hue_(hue)
        , chroma_(chroma)
        , j_(j)
        , q_(q)
        , m_(m)
        , s_(s)
    {
    }

    double hue_, chroma_, j_, q_, m_, s_;
};

} // namespace kestova::color
