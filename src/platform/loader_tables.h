#pragma once
// The program's relocation table is read once, by the dynamic loader before main, and never
// again; its pages stay resident for the whole run unless handed back.
#include <QtGlobal>

namespace qb {

struct ReleasedPages {
    const void* at = nullptr;
    qsizetype size = 0;  // 0: nothing could be released safely
};

// Hands the whole pages of the program's own relocation table back to the system; read again,
// they would come back from the file.
ReleasedPages releaseLoaderTables();

}  // namespace qb
