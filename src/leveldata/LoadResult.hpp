#pragma once
// What a load of level or tutorial files came to. On failure `message` names
// the file, the key and the bad text (or, for a document that does not parse,
// the file and the position); on success it is the summary line, if any.
#include <string>

struct LoadResult final {
    bool ok = true;
    std::string message;
    int levelsLoaded = 0;      // entries of mapDataList after the call
    bool fileMissing = false;  // the fault is a file that does not exist

    explicit operator bool() const { return ok; }
};
