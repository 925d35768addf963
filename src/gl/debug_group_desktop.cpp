/*
 * Pushes a debug group when constructed and pops it when destroyed, so groups nest by scope.
 */
#include "gl/debug_group.h"

#include "gl/gl.h"

DebugGroup::DebugGroup(const std::string& name)
{
    glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, GLsizei(name.size()), name.c_str());
}

DebugGroup::~DebugGroup()
{
    glPopDebugGroup();
}
