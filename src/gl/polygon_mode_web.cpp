#include "gl/polygon_mode.h"

#include <emscripten.h>

#include "gl/said_once_web.h"

namespace {

// clang-format off
// Through WEBGL_polygon_mode; 0 when the browser has none. Filled, the
// polygons need no extension, which is enabled (and the browser warns of
// it) only once wireframe is asked for.
EM_JS(int, setPolygonModeOfContext, (int wireframe), {
    if (!wireframe && !GLctx.polygonModeExtension)
        return 1;
    GLctx.polygonModeExtension = GLctx.polygonModeExtension || GLctx.getExtension('WEBGL_polygon_mode');
    const extension = GLctx.polygonModeExtension;
    if (!extension)
        return 0;
    extension.polygonModeWEBGL(GLctx.FRONT_AND_BACK, wireframe ? extension.LINE_WEBGL : extension.FILL_WEBGL);
    return 1;
});
// clang-format on

} // namespace

bool drawAsWireframe(bool on)
{
    if (setPolygonModeOfContext(on ? 1 : 0) == 1)
        return true;
    sayOnce("This browser has no WEBGL_polygon_mode: wireframe draws each mesh's edges as lines");
    return false;
}
