#pragma once
// The committed seed corpus of the fuzz targets, one line per seed: what it is, how it is made
// (from a valid file, or as text), and what the reader must answer. make_seeds writes the files;
// corpus_test checks that the committed ones are still these bytes and get these answers.

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

enum class Reader { Bmp, PictureRecord, Parser };

struct Seed {
    Reader reader;
    std::string file;     // below corpus/<target>/
    std::string expected; // empty: the reader returns a picture (or data); otherwise a part of its error
    std::vector<std::uint8_t> bytes;
};

std::vector<Seed> seeds();

// The corpus folder name of a reader's fuzz target.
const char* targetName(Reader reader);

} // namespace fuzz
