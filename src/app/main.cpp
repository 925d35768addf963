/*
 * Passes the command line to runDemo, whose result becomes the exit status.
 */
#include "app/demo_main.h"

int main(int argc, char** argv)
{
    return runDemo(argc, argv);
}
