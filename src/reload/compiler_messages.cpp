#include "reload/compiler_messages.h"

#include <regex>
#include <sstream>

namespace {

// Each driver's way of naming the line: the groups of the severity (where
// it comes first), the line and the rest of the message.
struct LineForm {
    std::regex pattern;
    int severity; // 0: none before the line
    int line;
    int rest;
};

const LineForm lineForms[] = {
    {std::regex(R"(^\s*\d+:(\d{1,7})\(\d+\):\s*(.*)$)"), 0, 1, 2},                // Mesa
    {std::regex(R"(^\s*((?:ERROR|WARNING):)\s*\d+:(\d{1,7}):\s*(.*)$)"), 1, 2, 3}, // ANGLE
    {std::regex(R"(^\s*\d+\((\d{1,7})\)\s*:\s*(.*)$)"), 0, 1, 2},                 // NVIDIA
};

CompilerMessage messageOf(const std::string& logLine)
{
    CompilerMessage message;
    const size_t fileEnd = logLine.find(": ");
    const std::string said = fileEnd == std::string::npos ? logLine : logLine.substr(fileEnd + 2);
    if (fileEnd != std::string::npos)
        message.file = logLine.substr(0, fileEnd);
    message.text = said;
    for (const LineForm& form : lineForms) {
        std::smatch match;
        if (!std::regex_match(said, match, form.pattern))
            continue;
        message.line = std::stoi(match[size_t(form.line)].str());
        message.text = (form.severity ? match[size_t(form.severity)].str() + " " : "") + match[size_t(form.rest)].str();
        break;
    }
    return message;
}

} // namespace

std::vector<CompilerMessage> compilerMessages(const std::string& log)
{
    std::vector<CompilerMessage> messages;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            messages.push_back(messageOf(line));
    return messages;
}
