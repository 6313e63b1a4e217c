#include "platform/loader_tables.h"

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace qb {

#if defined(__linux__)
namespace {

struct Table {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool safe = false;  // in a segment nothing ever writes to
};

int findTable(dl_phdr_info* info, size_t, void* out) {
    // The first object listed is the program itself.
    auto* table = static_cast<Table*>(out);
    const ElfW(Dyn)* dyn = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            dyn = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    if (!dyn) return 1;
    std::uintptr_t rela = 0, size = 0;
    for (; dyn->d_tag != DT_NULL; ++dyn) {
        if (dyn->d_tag == DT_RELA) rela = dyn->d_un.d_ptr;
        else if (dyn->d_tag == DT_RELASZ) size = dyn->d_un.d_val;
        // Relocations applied to read-only pages would be undone by dropping them.
        else if (dyn->d_tag == DT_TEXTREL) return 1;
    }
    if (!rela || !size) return 1;
    // The loader may have rebased the entry in place.
    if (rela < info->dlpi_addr) rela += info->dlpi_addr;
    table->begin = rela;
    table->end = rela + size;
    bool readOnly = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        const std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
        const std::uintptr_t to = from + ph.p_memsz;
        const bool overlaps = from < table->end && table->begin < to;
        if (ph.p_type == PT_LOAD && from <= table->begin && table->end <= to) readOnly = (ph.p_flags & PF_W) == 0;
        // Written by the loader, then sealed: its pages hold the relocated values.
        if (ph.p_type == PT_GNU_RELRO && overlaps) return 1;
    }
    table->safe = readOnly;
    return 1;
}

}  // namespace

ReleasedPages releaseLoaderTables() {
    Table table;
    dl_iterate_phdr(findTable, &table);
    if (!table.safe) return {};
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Whole pages only: the ends share theirs with tables still in use.
    const std::uintptr_t begin = (table.begin + page - 1) & ~(page - 1);
    const std::uintptr_t end = table.end & ~(page - 1);
    if (end <= begin) return {};
    if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) != 0) return {};
    return {reinterpret_cast<const void*>(begin), qsizetype(end - begin)};
}
#else
ReleasedPages releaseLoaderTables() {
    return {};
}
#endif

}  // namespace qb
