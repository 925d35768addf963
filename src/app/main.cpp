#include "app/demo_main.h"

int main()
{
    return runDemo();
}
