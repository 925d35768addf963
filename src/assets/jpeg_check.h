#pragma once

#include <string>

// True for a file that the installed stb_image (Debian, git 2022-09-08) would
// take for a JPEG and then read or write outside its Huffman tables with:
//  - a DHT segment that declares more than 256 codes in one table, which
//    overruns the table's size list and values as they are filled;
//  - a scan that names a Huffman table no earlier DHT segment defined, whose
//    unset limits send the decoder's symbol lookup far past the table.
// Such a file is refused before the decoder sees it.
bool isUnsafeJpeg(const std::string& path);
