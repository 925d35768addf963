#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the program reads shaders/ and models/ from (and the benchmark its
// bench/ as well). demo.txt is not data: it always stays in the working
// directory.

// The folders the program reads.
inline const std::vector<std::string> programDataFolders = {"shaders", "models"};

// The first of `candidates` that holds every one of `folders`; "" stands
// for the working directory. Nothing when none does. A data set is never
// mixed from two places.
std::optional<std::string> findDataDir(const std::vector<std::string>& candidates,
                                       const std::vector<std::string>& folders = programDataFolders);

// The places to look, in order: the working directory (""), the data
// directory installed beside this executable (<bin>/../share/zidevev), the
// installed data directory of the build's prefix, the source tree it was
// built from.
std::vector<std::string> dataDirCandidates();

// Finds the data directory among dataDirCandidates(). When it is not the
// working directory, one line on standard error says where the data comes
// from (or that it was found nowhere; the working directory is then used).
std::string locateDataDir(const std::vector<std::string>& folders = programDataFolders);

// `relativePath` (e.g. "shaders/base.vert") inside `dataDir`; unchanged for
// the working directory.
std::string dataFile(const std::string& dataDir, const std::string& relativePath);
