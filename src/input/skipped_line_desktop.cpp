/*
 * Writes one message to standard error for each skipped line.
 */
#include "input/skipped_line.h"

#include <cstdio>

void reportSkippedLine(long lineNumber, const std::string& fileName)
{
    std::fprintf(stderr, "Skipping line %ld of %s: not a demo sample\n", lineNumber, fileName.c_str());
}
