/*
 * Wraps GL_TIME_ELAPSED queries; reading a result before it is available waits for the GPU to
 * finish.
 */
#include "gl/time_query.h"

void beginTimeQuery(GLuint query)
{
    glBeginQuery(GL_TIME_ELAPSED, query);
}

void endTimeQuery()
{
    glEndQuery(GL_TIME_ELAPSED);
}

GLuint64 timeQueryNanoseconds(GLuint query)
{
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &nanoseconds);
    return nanoseconds;
}
