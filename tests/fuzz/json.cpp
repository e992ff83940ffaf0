/*
 * Fuzzes a skeleton's JSON beside the atlas of a baked one.
 */
#include "bench.h"

void fuzz::try_input(std::string_view input) { try_skeleton(input, ".json"); }
