#pragma once
// The window's layout is given in pixels of a 96-dpi screen; at another resolution every length
// but the stimulus's scales by dpi / 96.

#include <cmath>

namespace win32 {

class Scale {
public:
    explicit Scale(int dpi = 96) : dpi_(dpi) {}
    int dpi() const { return dpi_; }
    double factor() const { return dpi_ / 96.0; }
    // A 96-dpi length or position in device pixels.
    int operator()(int logical) const { return int(std::lround(logical * factor())); }
    // A device position back in 96-dpi pixels, rounding down.
    int logical(int device) const { return int(std::floor(device / factor())); }

private:
    int dpi_;
};

} // namespace win32
