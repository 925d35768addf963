// demo_resave FROM TO: reads the demo file FROM with the program's reader
// and writes its samples to TO with the program's writer, as the desktop
// saves a recording of the same samples.
#include <cstdio>
#include <vector>

#include "input/demo_file.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo_resave FROM TO\n");
        return 2;
    }
    std::FILE* file = openDemoToRead(argv[1]);
    if (file == nullptr) {
        std::fprintf(stderr, "Couldn't read %s\n", argv[1]);
        return 1;
    }
    const std::vector<DemoFrame> frames = readDemo(file, argv[1]).samples;
    std::fclose(file);
    saveDemo(frames, argv[2]);
    return 0;
}
