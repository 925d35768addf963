/*
 * Does nothing, so skipped lines leave no message here.
 */
#include "input/skipped_line.h"

void reportSkippedLine(long, const std::string&) {}
