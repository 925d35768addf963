#pragma once

// Keeps the memory that the program frees for its own next allocations,
// instead of giving blocks of megabytes back to the system at once. The
// start-up allocates and frees such blocks one after another (the model
// importer's read buffer of 16 MB for each OBJ file, the driver's render
// targets), and every page the system hands out anew costs a page fault:
// some 50 ms for each 16 MB on the development machine. Called first thing.
void keepFreedMemoryForReuse();
