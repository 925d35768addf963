/*
 * Ignores its arguments and only asks for the console notice.
 */
#include "gl/object_label.h"

#include "gl/said_once_web.h"

void labelObject(GlObject, GLuint, const std::string&)
{
    sayOnce(noDebugNames);
}
