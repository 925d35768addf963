/*
 * Reads captured standard error line by line and turns the first line holding a sanitizer's marker
 * into a failed assertion that quotes it.
 */
#include "support/sanitizer_report.h"

#include <sstream>

testing::AssertionResult hasNoSanitizerReport(const std::string& standardError)
{
    std::istringstream lines(standardError);
    std::string line;
    while (std::getline(lines, line)) {
        // UndefinedBehaviorSanitizer does not put its name in its messages, so "runtime error:"
        // stands for it.
        for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
            if (line.find(marker) != std::string::npos)
                return testing::AssertionFailure() << "sanitizer report on standard error: " << line;
    }
    return testing::AssertionSuccess();
}
