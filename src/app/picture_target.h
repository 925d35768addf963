#pragma once

#include "capture/picture.h"
#include "effects/screen_quad.h"
#include "gl/gl.h"
#include "gl/render_size.h"

// The frame's finished picture, at the window's framebuffer size times the
// render scale: the composite and the panels draw into it, the window shows
// a copy of it (stretched, below a scale of 1), and screenshots and videos
// read it. The window's own back buffer is no place to read from: where
// another window covers it on a desktop without a compositor, its pixels
// are undefined.
//
// The picture is kept top row first, as window systems keep theirs (and as
// image files do): drawn into like that, it has the very pixels the window
// had when the frame was drawn there, and it is read back without turning
// its rows. So what draws into it draws upside down: full-screen passes with
// quad(), the panels with their vertices turned over.
class PictureTarget {
public:
    // A picture of `width` x `height` pixels; needs a current GL context.
    PictureTarget(int width, int height);
    ~PictureTarget(); // while the GL context exists
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    // Makes the picture `width` x `height` pixels (at least one each way),
    // shown over a window of `window` pixels, checked for completeness
    // (gl/framebuffer_check.h) at each change of size, after which its
    // contents are undefined.
    void fit(int width, int height, WindowSize window);
    // Binds it for drawing, with a viewport over all of it.
    void bindForDrawing() const;
    // The full-screen quad that draws an image into it the right way up.
    const ScreenQuad& quad() const { return upsideDownQuad; }
    // Copies it into the window's back buffer, stretched over all of it
    // when it is smaller (a render scale below 1), in a debug group of its own.
    void showOnWindow() const;

    // Where screenshots and videos read it, top row first.
    PictureSource source() const { return {framebufferName, size[0], size[1]}; }

private:
    GLuint framebufferName = 0;
    GLuint colorRenderbuffer = 0;
    int size[2] = {0, 0};
    WindowSize shownOn;
    ScreenQuad upsideDownQuad{ScreenQuad::Orientation::UpsideDown};
};
