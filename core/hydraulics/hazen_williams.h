#pragma once
// The Hazen-Williams relation of a full circular pipe, in metres, cubic
// metres per second and metres, the one place the computation takes it from:
//   head loss       h = 10.666 × C^−1.85 × D^−4.87 × |Q|^1.85 × L
//   mean velocity   V = 0.35464 × C × D^0.63 × I^0.54  (I the gradient h / L)
// The functions multiply in the order written above, so that every stage
// that uses them gets the same value to the last bit. C^−1.85 and D^−4.87
// are passed in as powers, because the loop correction evaluates them with
// its checks once per link and call and keeps their product.

#include <cmath>

namespace kanromo::hazen_williams {

inline constexpr double kFactor = 10.666;
inline constexpr double kCExponent = -1.85;
inline constexpr double kDiameterExponent = -4.87;
// Also the n of the Hardy-Cross correction ΔQ = −Σh / (n × Σ h/Q).
inline constexpr double kFlowExponent = 1.85;

inline constexpr double kVelocityFactor = 0.35464;
inline constexpr double kVelocityDiameterExponent = 0.63;
inline constexpr double kVelocityGradientExponent = 0.54;

// 1 / 4.87 rounded: at the same flow, a link with gradient I at diameter Dt
// has the gradient It at diameter Dt × (I / It)^0.205 (the diameter design).
inline constexpr double kSizingExponent = 0.205;

// 10.666 × C^−1.85 × D^−4.87: the gradient of the link at a flow of 1 m3/s.
inline double resistance(double c_power, double diameter_power) { return kFactor * c_power * diameter_power; }

inline double resistance_of(double c, double diameter) {
    return resistance(std::pow(c, kCExponent), std::pow(diameter, kDiameterExponent));
}

// The hydraulic gradient (head loss per metre) at flow q, without sign.
inline double gradient(double resistance, double q) { return resistance * std::pow(std::fabs(q), kFlowExponent); }

// The head loss over a length at flow q, without sign.
inline double head_loss(double resistance, double q, double length) { return gradient(resistance, q) * length; }

// The mean velocity at a gradient (its sign does not matter).
inline double velocity(double c, double diameter, double gradient) {
    return kVelocityFactor * c * std::pow(diameter, kVelocityDiameterExponent) *
           std::pow(std::fabs(gradient), kVelocityGradientExponent);
}

}  // namespace kanromo::hazen_williams
