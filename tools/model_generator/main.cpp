// Writes the scene's model files: generate_models <output directory>.
// The output depends on nothing but this code, so it can be regenerated and
// compared byte for byte with the committed models/.
#include <iostream>

#include "models.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cout << "Usage: generate_models <output directory>" << std::endl;
        return 2;
    }
    const std::string outputDirectory = argv[1];
    const bool written = writeCrate(outputDirectory) && writeChair(outputDirectory) && writeFloor(outputDirectory);
    return written ? 0 : 1;
}
