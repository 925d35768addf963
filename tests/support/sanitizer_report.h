#pragma once

#include <string>

#include <gtest/gtest.h>

// Succeeds when a program's standard error holds no report of
// AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer; otherwise
// fails with the first report line.
testing::AssertionResult hasNoSanitizerReport(const std::string& standardError);
