#include "gl/render_size.h"

FramebufferSize windowFramebufferSize;
