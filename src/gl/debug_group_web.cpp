/*
 * Opens no group; constructing one only asks for the console notice.
 */
#include "gl/debug_group.h"

#include "gl/said_once_web.h"

DebugGroup::DebugGroup(const std::string&)
{
    sayOnce(noDebugNames);
}

DebugGroup::~DebugGroup() = default;
