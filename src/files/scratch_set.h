#pragma once
// The data files' own table set for work beside the program's sets: a file is parsed into it, a
// save or an export is packed from it, and a radio read or an import fills it for the document to
// take. It lives for the run and is reused, so that no such job pays for a fresh set of megabytes;
// after an open that succeeded it holds the former file image (the parsed set became the image by
// exchange). One job at a time uses it.
#include <memory>

struct Codeplug;

std::unique_ptr<Codeplug>& FilesScratchSet();
