#pragma once
// Reads a compiled resource file (.res): a row of entries, each a header naming type, name and
// language, then the data, both padded to 4 bytes.

#include "byte_cursor.h"
#include "resource_set.h"

namespace windows_test {

Parsed<ResourceSet> readResFile(Bytes bytes);

} // namespace windows_test
