// make-photograph OUT.bmp: renders the substitute photograph and writes it as the unfiltered
// picture's bitmap file.

#include "photograph.h"

#include "stimuli/bmp.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-photograph OUT.bmp\n");
        return 2;
    }
    const std::vector<std::uint8_t> bytes = stimuli::writeBmp(photograph::renderPhotograph(), stimuli::kUnfilteredPixelsPerMetre);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make-photograph: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
