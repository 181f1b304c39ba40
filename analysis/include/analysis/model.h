#pragma once
// The psychometric function psi(x) = guess + (1 - guess - lapse) * F((x - alpha) / sigma): the
// probability of a Y at level x. guess is the rate of Y at a plain green field (a false alarm),
// lapse the rate of N where the strawberries are plainly red-purple.

#include "analysis/sigmoid.h"

namespace analysis {

struct Parameters {
    double alpha = 0;
    double sigma = 1;
    double guess = 0;
    double lapse = 0;
};

// An asymptote is either estimated within [0, max] or held at a value the user gives.
struct Asymptote {
    bool free = true;
    double value = 0; // the value when held
    double max = 0.05;
};

// What is fitted: the shape of the rise, and which asymptotes are estimated.
struct Model {
    Sigmoid sigmoid = Sigmoid::Normal;
    Asymptote guess;
    Asymptote lapse;

    int freeParameters() const { return 2 + (guess.free ? 1 : 0) + (lapse.free ? 1 : 0); }
};

double psi(Sigmoid shape, const Parameters& p, double x);
// 1 - psi, computed from the other tail.
double psiComplement(Sigmoid shape, const Parameters& p, double x);

// The level where psi equals `probability`; NaN where the curve never reaches it.
double levelAt(Sigmoid shape, const Parameters& p, double probability);

// Where psi = 0.5: alpha itself only when guess equals lapse.
double thresholdOf(Sigmoid shape, const Parameters& p);
// From psi = 0.25 to psi = 0.75, in level units.
double widthOf(Sigmoid shape, const Parameters& p);
// d psi / dx, per level unit.
double slopeAt(Sigmoid shape, const Parameters& p, double x);

} // namespace analysis
