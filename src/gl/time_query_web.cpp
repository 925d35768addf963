/*
 * Begin and end pass the same cached extension check, so without the extension neither reaches GL
 * and the two stay paired.
 */
#include "gl/time_query.h"

#include <GLES2/gl2ext.h>
#include <emscripten.h>

#include "gl/said_once_web.h"

namespace {

// clang-format off
EM_JS(int, contextHasTimerQueries, (), {
    return GLctx.getExtension('EXT_disjoint_timer_query_webgl2') ? 1 : 0;
});
// clang-format on

bool timerQueries()
{
    // Asked on first use and kept from then on, so the context must exist by then. Asking for the
    // extension also enables it.
    static const bool has = contextHasTimerQueries() != 0;
    if (!has)
        sayOnce("This browser has no EXT_disjoint_timer_query_webgl2: the figures panel shows no GPU times");
    return has;
}

} // namespace

void beginTimeQuery(GLuint query)
{
    if (timerQueries())
        glBeginQuery(GL_TIME_ELAPSED_EXT, query);
}

void endTimeQuery()
{
    if (timerQueries())
        glEndQuery(GL_TIME_ELAPSED_EXT);
}

GLuint64 timeQueryNanoseconds(GLuint query)
{
    GLuint nanoseconds = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &nanoseconds);
    return nanoseconds;
}
