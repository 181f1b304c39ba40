#include "berry.h"

#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

struct Local {
    double h, rho;
    Vec3 q, radial;
};

// Position relative to the fruit's axis, which bends towards `side` on the way up; the
// cross-section is a little oval.
Local local(const Berry& b, Vec3 p) {
    Local l;
    l.q = p - b.base;
    l.h = dot(l.q, b.axis);
    const double t = std::clamp(l.h / b.length, 0.0, 1.0);
    l.radial = l.q - b.axis * l.h - b.side * (b.bend * b.radius * t * t);
    const Vec3 other = cross(b.axis, b.side);
    const double a = dot(l.radial, b.side) / (1 - b.ovality), c = dot(l.radial, other) / (1 + b.ovality * 0.5);
    l.rho = std::sqrt(a * a + c * c);
    return l;
}

// Real fruit are never round: one cheek fuller than the other, faint ribs where the fruit grew
// against its neighbours, slow lumps over the whole body and mid-sized bumps, and fine ones that
// only the light needs to know of (the outline moves by a fraction of a pixel).
double irregularity(const Berry& b, const Local& l, bool fine) {
    const double t = std::clamp(l.h / b.length, 0.0, 1.0);
    const double middle = 4 * t * (1 - t);
    const double across = length(l.radial);
    const Vec3 out = across > 1e-9 ? l.radial / across : b.side;
    const double cheek = dot(out, b.cheekSide);
    // cos(n angle), the angle from one rib, by powers of its cosine and sine: no atan2.
    const double cosine = dot(out, b.ribSide), sine = dot(out, cross(b.axis, b.ribSide));
    double ribs = 1, im = 0;
    for (int i = 0; i < b.ribCount; ++i) {
        const double re = ribs * cosine - im * sine;
        im = ribs * sine + im * cosine;
        ribs = re;
    }
    const Vec3 q = l.q;
    const double slow = b.lumpiness * gradientNoise(q.x * 0.075, q.y * 0.075, q.z * 0.075, b.seed);
    const double bumps = 0.5 * b.lumpiness * gradientNoise(q.x * 0.19, q.y * 0.19, q.z * 0.19, b.seed + 3U);
    const double shape = 1 + (b.cheek * cheek + b.ribs * ribs) * middle + slow + bumps;
    return shape + (fine ? 0.010 * gradientNoise(q.x * 0.45, q.y * 0.45, q.z * 0.45, b.seed + 5U) : 0);
}

// The most `irregularity` can add.
double mostIrregularity(const Berry& b) { return 1 + b.cheek + b.ribs + 1.6 * b.lumpiness + 0.02; }

} // namespace

void tabulateOutline(Berry& b) {
    for (std::size_t i = 0; i < b.outline.size(); ++i) {
        const double t = double(i) / double(b.outline.size() - 1);
        double r;
        if (t < b.widest) {
            // Round shoulders from the small hulled end.
            const double u = (b.widest - t) / b.widest;
            r = b.shoulder + (1 - b.shoulder) * std::sqrt(1 - u * u);
        } else {
            // Full sides that narrow to a rounded tip.
            const double u = (t - b.widest) / (1 - b.widest);
            r = std::pow(std::max(1 - std::pow(u, b.fullness), 0.0), b.tip);
        }
        b.outline[i] = b.radius * r;
    }
}

double berryProfile(const Berry& b, double along) {
    const double at = std::clamp(along, 0.0, 1.0) * double(b.outline.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(at), b.outline.size() - 2);
    const double f = at - double(i);
    return b.outline[i] + (b.outline[i + 1] - b.outline[i]) * f;
}

namespace {

// Where the calyx was cut out: a shallow cone into the hulled end, this deep at the axis, mm,
// against the height above the end plane.
double hullCut(const Berry& b, double rho) {
    const double width = 0.55 * b.outline[0];
    return 0.12 * b.radius * std::max(1 - rho / width, 0.0);
}

// The distance field of the fruit whose outline is scaled by `swell`.
double field(const Berry& b, const Local& l, double swell) {
    const double t = l.h / b.length;
    double d;
    if (t >= 1) {
        d = length(l.q - b.axis * b.length - b.side * (b.bend * b.radius));
    } else {
        // The slope of the outline lengthens the true distance; the factor keeps steps safe.
        d = (l.rho - berryProfile(b, t) * swell) * 0.75;
        if (t < 0.15) {
            d = std::max(d, (hullCut(b, l.rho) - l.h) * 0.7);
        }
    }
    if (b.halved) {
        d = std::max(d, dot(l.q, b.cutNormal));
    }
    return d;
}

// The field swollen by the most the lumps can add: never more than the true distance, and cheap,
// so the march takes it until it is near the skin.
double berryFieldBound(const Berry& b, Vec3 p) { return field(b, local(b, p), mostIrregularity(b)); }

} // namespace

double berryField(const Berry& b, Vec3 p, bool fine) {
    const Local l = local(b, p);
    return field(b, l, irregularity(b, l, fine));
}

Vec3 berryNormal(const Berry& b, Vec3 p) {
    const double e = 0.02;
    const Vec3 n{berryField(b, p + Vec3{e, 0, 0}) - berryField(b, p - Vec3{e, 0, 0}),
                 berryField(b, p + Vec3{0, e, 0}) - berryField(b, p - Vec3{0, e, 0}),
                 berryField(b, p + Vec3{0, 0, e}) - berryField(b, p - Vec3{0, 0, e})};
    return normalize(n);
}

BerryPoint berryPoint(const Berry& b, Vec3 p) {
    const Local l = local(b, p);
    BerryPoint out;
    out.along = std::clamp(l.h / b.length, 0.0, 1.0);
    const Vec3 other = cross(b.axis, b.side);
    out.around = std::atan2(dot(l.radial, other), dot(l.radial, b.side));
    out.radius = berryProfile(b, out.along) * irregularity(b, l, true);
    const double body = (l.rho - out.radius) * 0.75;
    if (b.halved && dot(l.q, b.cutNormal) > body - 0.01) {
        out.onCut = true;
        out.face = b.cutNormal;
        out.across = dot(l.radial, cross(b.cutNormal, b.axis)) / std::max(out.radius, 1e-6);
    } else if ((hullCut(b, l.rho) - l.h) * 0.7 > body - 0.01) {
        // Where the calyx was cut out: seen end on, the same flesh as a cut.
        out.onCut = true;
        out.face = berryNormal(b, p);
        out.along = 0.03;
        out.across = l.rho / std::max(out.radius, 1e-6);
    }
    return out;
}

Sphere berryBounds(const Berry& b) {
    const Vec3 centre = b.base + b.axis * (b.length * 0.42);
    const double toTip = b.length * 0.58;
    const double toBase = std::sqrt(b.length * 0.42 * b.length * 0.42 + b.radius * b.radius);
    return {centre, std::max({toTip, toBase, b.radius * 1.15}) * 1.15 + 2};
}

void berryProxies(const Berry& b, Sphere out[3]) {
    const double at[3] = {0.2, 0.5, 0.78};
    for (int i = 0; i < 3; ++i) {
        out[i] = {b.base + b.axis * (b.length * at[i]), berryProfile(b, at[i]) * 0.95};
        if (b.halved) {
            // Only the lower half is there.
            out[i].centre = out[i].centre - b.cutNormal * (out[i].radius * 0.4);
            out[i].radius *= 0.65;
        }
    }
}

bool intersectBerry(const Berry& b, const Ray& ray, double tMax, double& tHit) {
    const Sphere s = berryBounds(b);
    const Vec3 oc = ray.origin - s.centre;
    const double half = dot(oc, ray.direction);
    const double disc = half * half - (dot(oc, oc) - s.radius * s.radius);
    if (disc <= 0) {
        return false;
    }
    const double root = std::sqrt(disc);
    double t = std::max(-half - root, 0.0);
    const double end = std::min(-half + root, tMax);
    double previous = t;
    for (int i = 0; i < 160 && t < end; ++i) {
        const Vec3 p = ray.origin + ray.direction * t;
        const double bound = berryFieldBound(b, p);
        if (bound > 0.4) {
            previous = t;
            t += bound;
            continue;
        }
        const double d = berryField(b, p, false);
        if (d < 0.004) {
            if (d < 0) {
                // Stepped in: close the gap from the last point known outside.
                double lo = previous, hi = t;
                for (int k = 0; k < 24; ++k) {
                    const double mid = 0.5 * (lo + hi);
                    (berryField(b, ray.origin + ray.direction * mid, false) < 0 ? hi : lo) = mid;
                }
                t = hi;
            }
            tHit = t;
            return true;
        }
        previous = t;
        t += std::max(d, 0.01);
    }
    return false;
}

} // namespace photograph
