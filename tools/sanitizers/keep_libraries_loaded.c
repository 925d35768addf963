/*
 * Preloaded into the checked test runs. The GL driver and the X libraries
 * behind GLFW are loaded with dlopen and unloaded again when the window
 * system shuts down; a leak report made at exit then shows their frames as
 * "<unknown module>", and the memory they still hold looks lost. With
 * dlclose doing nothing, they stay mapped until the process ends, so what
 * they hold stays reachable and every frame keeps its library's name.
 */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
