/*
 * Pairs GLFW key codes with actions, one key to each. MoveLamp has no entry, as a click asks for
 * it. Reordering entries changes which press is taken first.
 */
#include "input/action.h"

#include "gl/gl.h"

const std::vector<ActionKey> desktopActionKeys = {
    {GLFW_KEY_R, Action::Record},          {GLFW_KEY_P, Action::Play},     {GLFW_KEY_ESCAPE, Action::Quit},
    {GLFW_KEY_F3, Action::Wireframe},      {GLFW_KEY_F4, Action::Bloom},   {GLFW_KEY_F1, Action::Figures},
    {GLFW_KEY_F6, Action::SettingsPanel},  {GLFW_KEY_F7, Action::ShaderEditor}, {GLFW_KEY_F5, Action::Reload},
    {GLFW_KEY_F2, Action::NextView},       {GLFW_KEY_F12, Action::Screenshot},
};
