#pragma once

#include "gl/gl.h"

// Queries of the time the GPU takes over the commands between a begin and
// its end (GL_TIME_ELAPSED). The page has them through
// EXT_disjoint_timer_query_webgl2; in a browser without it the queries time
// nothing and never have a result, and the console says so once.

// Begins timing into `query`; one query times at a time.
void beginTimeQuery(GLuint query);
void endTimeQuery();
// The query's time in nanoseconds, once GL_QUERY_RESULT_AVAILABLE says it
// has one (the page's WebGL reads 32 bits: up to four seconds).
GLuint64 timeQueryNanoseconds(GLuint query);
