// libFuzzer target: the analysis' reader of copied sets and count tables on any bytes.
#include "parser_oracle.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::checkParsed(analysis::parseText(bytes, "fuzz input"));
    return 0;
}
